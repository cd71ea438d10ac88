/*
 * Checks small jobs done behind the title: prompt pictures, checkpoint saving, the map icon
 * signal, the effects volume and icon placement. The fixture starts the frame and runs one tick,
 * so a test begins with the start already handled. A test then writes its input into globals,
 * stores or sprites and either calls the routine directly or lets a tick reach it. Results are
 * read back from the same frame state, so the order of writes and calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object233.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/scratch_files.h"
#include "tests/support/start_frame.h"

namespace title_services_test {

using level_frame::placeholder_animation;

class TitleServicesTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        level_frame::install_test_content({{226,
                                            {placeholder_animation("kb", 1, 0, -1), placeholder_animation("xb", 1, 0, -1),
                                             placeholder_animation("ps", 1, 0, -1)}}});
        // Set before the frame is entered, so that the start and the first tick already see this
        // load mode.
        set_global(frames, kGlobalLoadMode, 1);
        enter_start();
        tick();
    }

    Sprite& add(Sprite* sprite) {
        // The commit follows at once so that a routine called directly afterwards, with no tick
        // between, finds the sprite in its list.
        frames.add_instance(sprite, 5);
        frames.commit_new_instances();
        return *sprite;
    }
};

// The demonstration build's prompts by global 80, which J flips.
TEST_F(TitleServicesTest, PromptsTakeTheControllerFamilyOfGlobal80) {
    struct Case {
        double family;
        const char* shown;
        const char* after;
    };
    // Family 1 gives "ps" and family 0 gives "xb" from any of the three starting pictures; with
    // family 2 a "kb" prompt stays "kb".
    const Case cases[] = {
        {1, "kb", "ps"}, {1, "xb", "ps"}, {1, "ps", "ps"}, {0, "kb", "xb"}, {0, "ps", "xb"}, {0, "xb", "xb"},
        {2, "kb", "kb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + " " + c.shown);
        Sprite& prompt = add(create_object_226(0, 0));
        prompt.set_animation(c.shown);
        set_global(frames, kGlobalToggleJ, c.family);
        update_prompt_style(frames);
        EXPECT_TRUE(prompt.is_animation(c.after));
        // Destroying only queues the sprite; the queue is processed here so that the next case
        // starts without this prompt.
        prompt.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(TitleServicesTest, TheTitleTickRunsThePromptStyleInTheDemonstrationBuild) {
    Sprite& prompt = add(create_object_226(0, 0));
    prompt.set_animation("kb");
    set_global(frames, kGlobalToggleJ, 1);
    // Global 80 already asks for "ps", but the build switch is still unset, so the prompt must
    // keep "kb" until the second tick.
    tick();
    EXPECT_TRUE(prompt.is_animation("kb"));
    set_global(frames, kGlobalBuildSwitch, 1);
    tick();
    EXPECT_TRUE(prompt.is_animation("ps"));
}

// A checkpoint request goes to frame "START"'s save writer.
TEST_F(TitleServicesTest, ACheckpointRequestSavesTheCheckpoint) {
    scratch::InFreshFolder folder("TitleServicesTest_Checkpoint");
    std::filesystem::create_directories("data");
    // The presence of the key is the request, so its value 0 does not matter; the tick removes it
    // once it is served.
    working(frames).insert(kMakeCheckpoint, 0);
    tick();
    EXPECT_FALSE(working(frames).has(kMakeCheckpoint));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1.0);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
}

TEST_F(TitleServicesTest, ChangedMapIconsSignalTheMapEveryTickWhileTheCopyIsAbsent) {
    progress(frames).insert_text(kMapIcons, "1,2");
    Sprite& controller = level_controller(frames);
    for (int i = 0; i < 2; ++i) {
        // Zeroed on each pass, so a 1001 found afterwards was written by this pass and not left by
        // the one before.
        set_value(controller, kLevelControllerLastCell, 0);
        update_title_checkpoints(frames);
        EXPECT_EQ(value_cell(controller, kLevelControllerMapCell).get_number(), 1000.0);
        EXPECT_EQ(value(controller, kLevelControllerLastCell), 1001.0);
    }
    // Once the copy exists, an update brings it level with the icons, "1,2", and the next update
    // finds no difference and sends no signal.
    working(frames).insert_text(kMapIcons2, "");
    update_title_checkpoints(frames);
    EXPECT_EQ(working(frames).text(kMapIcons2), "1,2");
    set_value(controller, kLevelControllerLastCell, 0);
    update_title_checkpoints(frames);
    EXPECT_EQ(value(controller, kLevelControllerLastCell), 0.0) << "the copy is up to date";
}

// The effects level of the settings is the effects gate: at level 0 no
// sound plays.
TEST_F(TitleServicesTest, TheEffectsGateFollowsTheEffectsLevel) {
    for (double level : {0.0, 6.0}) {
        settings(frames).set(kSetting3, level);
        update_title_checkpoints(frames);
        EXPECT_EQ(working(frames).number(kBaseFxVolume), level);
    }
    // With both the setting and the working value gone, the level falls back to 9, which is also
    // written into the settings.
    frames.settings().remove("setting3");
    working(frames).table().remove("basefx_vol");
    update_title_checkpoints(frames);
    EXPECT_EQ(working(frames).number(kBaseFxVolume), 9.0);
    EXPECT_EQ(settings(frames).number(kSetting3), 9.0);
}

TEST_F(TitleServicesTest, TheComponentIconGoesBesideThePointGiven) {
    Sprite& icon = add(create_object_220(0, 0));
    set_value(icon, kHudItemKind, 2022);
    set_value(icon, kHudItemTag, 4);
    Sprite& other = add(create_object_220(0, 0));
    set_value(other, kHudItemKind, 2022);
    set_value(other, kHudItemTag, 5);
    // The three arguments are the tag and the point: tag 4 picks the first icon and puts it at 100
    // - 26 = 74 and 50 + 2 = 52, while the icon with tag 5 stays put.
    call_routine(frames, Routine{place_component_icon, 3}, 4, 100, 50);
    EXPECT_EQ(icon.x, 74);
    EXPECT_EQ(icon.y, 52);
    EXPECT_EQ(other.x, 0);
}

}  // namespace title_services_test
