/*
 * Drives the house 3+ room scene tick by tick and checks what it does to actors, camera, dialogue
 * boxes and view state. The constructor arms the scene through the area, the room, the level flag
 * and the view's scene number. Each tick runs the scene alone, so nothing else moves the actors: a
 * test zeroes an actor's speed to play the part of an arrival, and the scene clock reacts to that.
 */
#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/scroll.h"

namespace house_3_scene_test {

using namespace cutscene_test;

class House3Test : public ::testing::Test, public RoomSceneFixture {
public:
    House3Test() {
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "3+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        progress(frames).insert(kVillage17, 12);
        door = add(create_object_260(100, 512), 2);
        set_value(*view, kReferenceRoomScene, 1);
    }

    void tick() override {
        ++frames.loop_count;
        run_scene_house_3(frames);
        // Sprites the scene creates during the tick have to be committed before the checks can
        // look them up.
        frames.commit_new_instances();
    }
    Sprite& actor(double id) { return *first_actor(frames, id); }
    // Leaving takes four changes at once: the transition text, the scene number and the clock back
    // at 0, and the level flag cleared.
    bool left_for_blocky_13() {
        return string(*controller, kLevelControllerStrTransition) == "99,blocky,13+,1,1" &&
               value(*view, kReferenceRoomScene) == 0 && clock() == 0 && !flag(frames, LevelFlag::kRoomScenes);
    }

    Sprite* door = nullptr;
};

TEST_F(House3Test, TheMeetingRunsFromTheEntranceToTheFadeAndBackToBlocky13) {
    tick();
    EXPECT_FALSE(door->is_visible());
    EXPECT_EQ(view_camera->exact_x, 640.0);
    EXPECT_EQ(value(*view_camera, kScrollMode), 1.0);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    EXPECT_EQ(value(actor(1), kDemoMoveX), 448.0);
    EXPECT_EQ(value(actor(2), kDemoMoveX), 398.0);
    EXPECT_NE(first_actor(frames, 3), nullptr);

    tick_until(40);
    EXPECT_LT(clock(), 150.0) << "the entrance waits for a visitor";
    // Actor 1 has now arrived while actor 2 still has its speed. The next tick takes the clock
    // from below 150 to at least 150, so one arrival is enough.
    set_value(actor(1), kDemoSpeedX, 0);
    tick();
    EXPECT_GE(clock(), 150.0);
    EXPECT_EQ(string(actor(1), kDemoStrAnimation), "Default");
    EXPECT_EQ(value(actor(1), kDemoDirection), 1.0);
    EXPECT_EQ(string(actor(2), kDemoStrAnimation), "Walk") << "a visitor still walking is left alone";
    EXPECT_EQ(value(actor(2), kDemoDirection), -1.0);
    EXPECT_EQ(value(actor(3), kDemoDirection), -1.0);

    tick_until(176);
    EXPECT_NE(box_of_line(238), nullptr);
    tick_until(191);
    EXPECT_EQ(value(actor(3), kDemoMoveX), 653.0);
    // The same wait applies to actor 3: its arrival carries the clock to 380 or beyond within a
    // single tick.
    set_value(actor(3), kDemoSpeedX, 0);
    tick();
    EXPECT_NE(box_of_line(239), nullptr);
    EXPECT_GE(clock(), 380.0);

    tick_until(616);
    EXPECT_EQ(value(actor(1), kDemoSpeedX), 100.0);
    EXPECT_EQ(value(actor(2), kDemoSpeedX), 80.0);
    tick_until(700);
    const Sprite* overlay = first_instance_where<Sprite>(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; });
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(overlay->get_scaled_width(), 1024.0f);
    EXPECT_EQ(overlay->blend_color.a, 255);
    tick_until(720);
    tick();
    EXPECT_TRUE(left_for_blocky_13());
    EXPECT_EQ(progress(frames).number(kVillage17), 12.0) << "only a skip moves the story on";
    EXPECT_EQ(value(actor(3), kDemoDestroy), 1.0);
}

TEST_F(House3Test, WithoutTheFirstVisitorTheSecondStaysButTheFadeComes) {
    tick();
    set_value(actor(2), kDemoSpeedX, 0);
    tick();
    // Processing the destroy queue removes actor 1 before the scene looks again. Actor 2 was
    // stopped beforehand, so a speed still at 0 by 640 shows it was not sent off as in the full
    // run at 616.
    actor(1).destroy();
    frames.process_destroy_queue();
    tick_until(640);
    EXPECT_EQ(value(actor(2), kDemoSpeedX), 0.0);
    EXPECT_NE(first_instance_where<Sprite>(frames, kEffectsList,
                                           [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; }),
              nullptr);
}

TEST_F(House3Test, ASkipLeavesAtOnceAndMovesTheStoryOn) {
    tick();
    Sprite* prompt = add(create_object_220(0, 0), 9);
    set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
    // A confirmed prompt stands for the player's skip. Progress then goes from the constructor's
    // 12 to 15.
    set_value(*prompt, kHudItemConfirmed, 1);
    tick();
    EXPECT_TRUE(left_for_blocky_13());
    EXPECT_EQ(progress(frames).number(kVillage17), 15.0);
    EXPECT_EQ(value(actor(1), kDemoDestroy), 1.0);
}

TEST_F(House3Test, NothingRunsUnlessArmed) {
    // Area, room and flag stay set, so the scene number alone holds the scene back.
    set_value(*view, kReferenceRoomScene, 0);
    tick();
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(first_actor(frames, 1), nullptr);
}

}  // namespace house_3_scene_test
