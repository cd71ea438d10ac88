/*
 * Drives run_scene_house_1 and checks that the waking ends only when the player sprite shows frame
 * 4 within a limited stretch of the clock. The tests set the sprite's frame by hand and then tick,
 * since the scene reads the frame to decide when to move on. The end is recognised by the clock,
 * flag, hold, save slot and camera all being reset.
 */
#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"

namespace house_1_waking_test {

using namespace cutscene_test;

class WakingTest : public ::testing::Test, public RoomSceneFixture {
public:
    WakingTest() {
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "1+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        // The held camera and save slot 2 give the ending something to undo; woken expects 0 and
        // -1.
        set_value(*view, kReferenceCameraHeld, 1);
        set_global(frames, kGlobalSaveSlot, 2);
    }
    void tick() override {
        ++frames.loop_count;
        run_scene_house_1(frames);
        frames.commit_new_instances();
    }
    // The frame the player sprite shows, counted from 1.
    void show_frame(int n) { player_sprite->frame = static_cast<std::uint16_t>(n - 1); }
    bool woken() {
        return clock() == 0 && !flag(frames, LevelFlag::kRoomScenes) && value(*player, kMotherCutscene) == 0 &&
               global(frames, kGlobalSaveSlot) == -1 && value(*view, kReferenceCameraHeld) == 0;
    }
};

TEST_F(WakingTest, TheWakingEndsOnlyWhenTheStandingFrameShowsInsideItsWindow) {
    tick();
    EXPECT_EQ(value(*player, kMotherCutscene), 1.0);
    tick_until(131);
    EXPECT_EQ(value(*view_camera, kScrollShake), 30.0);

    show_frame(4);
    tick_until(300);
    EXPECT_FALSE(woken()) << "the standing frame before the landing does not count";

    // Frame 19 is the landing: it carries the clock from about 300 to at least 380.
    show_frame(19);
    tick();
    EXPECT_GE(clock(), 380.0);
    show_frame(5);
    tick_until(400);
    EXPECT_FALSE(woken());
    show_frame(4);
    tick();
    EXPECT_TRUE(woken());
    EXPECT_EQ(string(*view, kReferenceStrAutoplay), "x");
    for (int k : {kScrollForceY, kScrollY, kScrollGoY}) EXPECT_EQ(value(*view_camera, k), 360.0);
}

TEST_F(WakingTest, AStandingFrameTooLateLeavesTheSceneRunning) {
    tick();
    tick_until(300);
    show_frame(19);
    tick();
    show_frame(5);
    // Frame 4 ended the scene shortly after 400, but from 450 on it comes too late.
    tick_until(450);
    show_frame(4);
    tick();
    EXPECT_FALSE(woken());
    EXPECT_GT(clock(), 450.0);
}

TEST_F(WakingTest, TheClockRunsThroughADialoguePause) {
    tick();
    set_value(*view, kReferenceDialoguePause, 1);
    const double before = clock();
    tick();
    EXPECT_GT(clock(), before);
}

}  // namespace house_1_waking_test
