// The start-of-frame events and the per-tick entry of frame "Level".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/definitions/values/object233.h"
#include "input/language_screen.h"
#include "game/events/level/level_frame_support.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "support/scratch_files.h"

namespace level_glue_test {

using level_test::LevelFixture;
using scratch::u32;

class LevelGlueTest : public ::testing::Test, public LevelFixture {
protected:
    // dialogue_path outlives the fixture, so the usual path is put back here for the tests that
    // run afterwards.
    ~LevelGlueTest() override { dialogue_path = "data\\dia"; }
};

TEST_F(LevelGlueTest, TheFrameStartsWithTheMapKeptTheDialogueLoadedAndEverythingCommitted) {
    std::filesystem::create_directories("data");
    // One row, one line: "hello".
    scratch::write_bytes("data/l3_diafra", "ARR1.0" + u32(1) + u32(1) + u32(1) + u32(2) + scratch::text("hello"));
    // The path has a backslash although the file was written with a forward slash; the load must
    // find it all the same, and the log shows the path as given.
    dialogue_path = "data\\l3_diafra";
    Array& dialogue = put(create_object_261);
    // Cleared first, so that the 1 checked below can only come from the start of the frame.
    set_value(level_controller(frames), kLevelControllerOnMap, 0);
    Sprite& waiting = *create_Effects(0, 0);
    // Left waiting on purpose: the start of the frame has to commit it to the effects list.
    frames.add_instance(&waiting, kLayerFront);

    testing::internal::CaptureStdout();
    start_level_frame(frames);
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_NE(log.find("Load ./data\\l3_diafra"), std::string::npos) << log;
    EXPECT_EQ(dialogue.get_2d(1, 1).to_string(), "hello");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerOnMap), 1.0);
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_EQ(frames.list(kEffectsList).first_instance(), &waiting);
}

// Global 69 is copied to global 68 only when the mode is exactly 1, giving 9. Modes 0 and 2 leave
// the 3.
TEST_F(LevelGlueTest, InDeveloperModeTheFirstRoomLoadsThePickedCheckpoint) {
    for (double developer : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(developer);
        set_global(frames, kGlobalDeveloperMode, developer);
        // Reset on each pass, since the pass with mode 1 overwrites it.
        set_global(frames, 68, 3);
        set_global(frames, 69, 9);
        start_level_frame(frames);
        EXPECT_EQ(global(frames, 68), developer == 1.0 ? 9.0 : 3.0);
    }
}

TEST_F(LevelGlueTest, FallenEffectsOfType7GoOnceFarBelowTheView) {
    // The start room, for the room load of the first tick.
    scratch::InFreshFolder folder{"LevelGlueTest_FallenEffects"};
    std::filesystem::create_directories("data/lvl/house");
    scratch::write_bytes("data/lvl/house/29+.lvl", scratch::bare_room_file());
    set_global(frames, kGlobalPlayHeight, 720);
    // The events place the reference object with the view; with the camera
    // held, a first tick (which also starts the room) settles it.
    set_flag(frames, LevelFlag::kCameraAndMinimap, false);
    run_level_tick(frames);
    // The heights in the table are offsets from this y, read after the first tick has settled the
    // reference object.
    const int top = reference_object(frames).y;
    struct Case {
        double type;
        int y;
        bool goes;
    };
    // With a play height of 720 the limit lies 3720 below the reference object: 3720 goes and 3719
    // stays. Type 8 stays even at 4900.
    const Case cases[] = {{7, 3720, true}, {7, 4900, true}, {7, 3719, false}, {8, 4900, false}};
    std::vector<Sprite*> effects;
    for (const Case& c : cases) {
        Sprite& e = put(create_Effects, 0, top + c.y);
        set_value(e, kEffectsType, c.type);
        effects.push_back(&e);
    }
    ObjectList& list = frames.list(kEffectsList);
    // The selection is narrowed to the type 8 effect, which leaves out every sprite that should
    // go. The tick must find those anyway and still hand back a selection of one.
    keep_if(list, [](FrameObject& e) { return value(e, kEffectsType) == 8.0; });
    run_level_tick(frames);
    // Had the reference object moved in the second tick, the offsets above would no longer test
    // the limit, so the test stops here.
    ASSERT_EQ(reference_object(frames).y, top);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((effects[i]->flags & FrameObject::kDestroyed) != 0, cases[i].goes);
    }
    EXPECT_EQ(list.selected_count(), 1) << "the caller's selection stays";
}

}  // namespace level_glue_test
