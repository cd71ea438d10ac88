/*
 * Checks how the Inti machine is built and how its parts are placed. Routine b makes the eighteen
 * parts and a boss controller, and, while the stage is still to be fought, a hit body and a hidden
 * hit effect. Routine a moves the parts of one id round an anchor. Both run only with the same set
 * of gates open, so the fixture starts with the area, room and pause they need, and the gate tests
 * open everything again before closing one gate at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "level_frame_support.h"

namespace story_isi_routine_test {

class IntiBuildTest : public ::testing::Test, public level_test::LevelFixture {
protected:
    IntiBuildTest() {
        level_frame::install_test_content({{kPartList, {level_test::animation("Inti", 14), level_test::animation("Inti Drum", 11)}}});
        Sprite& controller = level_controller(frames);
        set_string(controller, kLevelControllerStrArea, "isi");
        set_string(controller, kLevelControllerStrRoom, "29+");
        set_global(frames, kGlobalPause, 0);
    }

    void build() { call_routine(frames, kStoryIsiRoutineB); }
    // Undoes whatever a gate closure may have changed, so that closures don't pile up from one
    // pass to the next. kMenusOff has to be removed, not set to 0, because the key's presence
    // alone closes the gate.
    void open_gates() {
        frames.level_group_flags.fill(1);
        working(frames).remove(kMenusOff);
        set_string(level_controller(frames), kLevelControllerStrArea, "isi");
        set_string(level_controller(frames), kLevelControllerStrRoom, "29+");
        set_global(frames, kGlobalPause, 0);
    }
    // The parts made, by their id.
    std::vector<Sprite*> parts() {
        // A slot stays null when no part has that id, and a second part with the same id would
        // replace the first. Ids out of range are left out.
        std::vector<Sprite*> by_id(kIntiPartCount, nullptr);
        for (Sprite* part : made(kPartList)) {
            const int id = double_to_int(value(*part, kPartKind));
            if (id >= 0 && id < kIntiPartCount) by_id[static_cast<std::size_t>(id)] = part;
        }
        return by_id;
    }
};

TEST_F(IntiBuildTest, EighteenPartsTheControllerAndTheHitBodyUntilTheStageIsOver) {
    build();
    const std::vector<Sprite*> by_id = parts();
    // Eighteen parts and no empty slot together prove that each id from 0 to 17 was used exactly
    // once.
    ASSERT_EQ(made(kPartList).size(), 18u);
    for (int id = 0; id < kIntiPartCount; ++id) ASSERT_NE(by_id[static_cast<std::size_t>(id)], nullptr) << id;
    // The counter is left at the last id, not at the number of parts.
    EXPECT_EQ(global(frames, kGlobalCounter), 17);

    const Sprite& drum = *by_id[0];
    EXPECT_TRUE(drum.is_animation("Inti Drum"));
    EXPECT_TRUE(drum.is_visible());
    EXPECT_EQ(drum.exact_x, 1280);
    EXPECT_EQ(drum.exact_y, 384);
    const Sprite& hub = *by_id[11];
    EXPECT_TRUE(hub.is_animation("Inti"));
    EXPECT_FALSE(hub.is_visible());
    // The hidden hub's place is checked through its stored rest position, 192 above the drum's
    // 384.
    EXPECT_EQ(value(hub, kIntiRestX), 1280);
    EXPECT_EQ(value(hub, kIntiRestY), 192);
    EXPECT_EQ(by_id[10]->get_frame(), 2);
    EXPECT_EQ(by_id[8]->get_frame(), 3);
    // The stage's parts behind the player are on the sprites' layer, and
    // the pictures of the right-hand ones are turned over.
    for (int id : {4, 5, 6, 7, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(layer_of(*by_id[static_cast<std::size_t>(id)]), kLayerSprites) << id;
    for (int id = 0; id < kIntiPartCount; ++id) {
        // A mirrored part has a negative x scale. Id 11, the hub, is odd but isn't turned over.
        const bool mirrored = id == 5 || id == 7 || id == 9 || id == 13 || id == 15 || id == 17;
        EXPECT_EQ(by_id[static_cast<std::size_t>(id)]->scale_x < 0, mirrored) << id;
    }
    EXPECT_EQ(value(*by_id[12], kPartAngle), -22);
    EXPECT_EQ(value(*by_id[17], kPartAngle), 20);

    const std::vector<Sprite*> controllers = made(kBossControllerList);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_FALSE(controllers[0]->is_visible());
    const std::vector<Sprite*> bodies = made(kNpcList);
    ASSERT_EQ(bodies.size(), 1u);
    // The machine is hit through one separate enemy on the collisions layer, not through its drawn
    // parts.
    EXPECT_EQ(value(*bodies[0], kNpcType), kIntiHitBody);
    EXPECT_EQ(value(*bodies[0], kNpcHealth), 1000);
    EXPECT_EQ(string(*bodies[0], kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(layer_of(*bodies[0]), kLayerCollisions);
    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(value(*effects[0], kEffectsType), kIntiHitEffect);
    EXPECT_FALSE(effects[0]->is_visible());
}

TEST_F(IntiBuildTest, AfterTheStageOnlyTheMachinesFramesChangeAndNoHitBodyIsMade) {
    // Stored as 0 on purpose: the key being there is what marks the stage as over, whatever its
    // value.
    progress(frames).insert(kIsiBoss, 0);
    build();
    const std::vector<Sprite*> by_id = parts();
    ASSERT_EQ(made(kPartList).size(), 18u);
    // Parts 10 and 11 show the finished machine; before the stage ends, part 10 is on frame 2.
    EXPECT_EQ(by_id[10]->get_frame(), 14);
    EXPECT_EQ(by_id[11]->get_frame(), 13);
    EXPECT_EQ(by_id[4]->get_frame(), 1) << "the stage's parts stay at frame 1";
    // Parts 4 and 5 miss the changes made for the fight: 4 stays on the front layer and 5 is not
    // turned over. Part 9 is mirrored in both states.
    EXPECT_EQ(layer_of(*by_id[4]), kLayerFront);
    EXPECT_EQ(by_id[9]->scale_x < 0, true);
    EXPECT_EQ(by_id[5]->scale_x < 0, false);
    EXPECT_TRUE(made(kNpcList).empty());
    EXPECT_TRUE(made(kEffectsList).empty());
    EXPECT_EQ(made(kBossControllerList).size(), 1u);
}

// Each gate of the two routines closed in turn.
const std::vector<std::pair<const char*, std::function<void(Frames&)>>>& gate_closures() {
    // Area and room must match exactly: "Isi" fails on its capital and "29" on the missing plus
    // sign. Menus off closes its gate even with the value 0.
    static const std::vector<std::pair<const char*, std::function<void(Frames&)>>> closures = {
        {"level groups", [](Frames& f) { set_flag(f, LevelFlag::kLevelGroups, false); }},
        {"story", [](Frames& f) { set_flag(f, LevelFlag::kStoryDispatch, false); }},
        {"menus off", [](Frames& f) { working(f).insert(kMenusOff, 0); }},
        {"area", [](Frames& f) { set_string(level_controller(f), kLevelControllerStrArea, "Isi"); }},
        {"room", [](Frames& f) { set_string(level_controller(f), kLevelControllerStrRoom, "29"); }},
        {"paused", [](Frames& f) { set_global(f, kGlobalPause, 1); }},
    };
    return closures;
}

TEST_F(IntiBuildTest, NothingIsBuiltWithAGateClosed) {
    for (const auto& [name, close_gate] : gate_closures()) {
        SCOPED_TRACE(name);
        open_gates();
        close_gate(frames);
        build();
        EXPECT_TRUE(frames.new_instances.empty());
    }
}

// Routine a places the parts of one id round the anchor through the ring
// routine, behind the same gates as routine b.
TEST_F(IntiBuildTest, RoutineAPlacesThePartsOfItsIdOnlyWithEveryGateOpen) {
    // Starts away from the target, so that a part that was not moved is easy to tell from one that
    // was.
    Sprite& arm = place(kPartList, 5, 5);
    set_value(arm, kPartKind, kIntiLeftArm);
    set_value(arm, kPartRingRadius, 4);
    set_value(arm, kPartAngle, 7);
    Sprite& other = place(kPartList, 5, 5);
    set_value(other, kPartKind, kIntiRightArm);
    for (const auto& [name, close_gate] : gate_closures()) {
        SCOPED_TRACE(name);
        open_gates();
        close_gate(frames);
        // The anchor is 100, 200, the distance 96 and the direction 90 degrees, which points down
        // as y grows downwards.
        call_story_isi_routine_a(frames, kIntiLeftArm, 100, 200, 0, 96, 90);
        EXPECT_EQ(arm.exact_x, 5);
        EXPECT_EQ(arm.exact_y, 5);
    }
    open_gates();
    call_story_isi_routine_a(frames, kIntiLeftArm, 100, 200, 0, 96, 90);
    EXPECT_EQ(arm.exact_x, 100);
    // 200 + 96 + the ring radius of 4 gives 300.
    EXPECT_EQ(arm.exact_y, 300) << "96 + the part's own distance, straight down";
    // The sprite's angle comes from the part's own angle, not from the 90 of its direction.
    EXPECT_FLOAT_EQ(arm.angle, 7);
    EXPECT_EQ(other.exact_x, 5);
}

}  // namespace story_isi_routine_test
