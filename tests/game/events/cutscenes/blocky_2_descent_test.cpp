/*
 * Checks the camera descent in room 2+ of blocky up to its request for the house room, both when
 * it runs to the end and when it is skipped. The tests step run_scene_blocky_2 frame by frame and
 * read the camera depth, the scene clock, two scene timers and the transition string. A first tick
 * has to come before a test moves the camera or the clock, since the descent starts from the state
 * that tick leaves.
 */
#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"

namespace blocky_2_descent_test {

using namespace cutscene_test;

class DescentTest : public ::testing::Test, public RoomSceneFixture {
public:
    DescentTest() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "2+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
    }
    void tick() override {
        ++frames.loop_count;
        run_scene_blocky_2(frames);
        frames.commit_new_instances();
    }
    std::string transition() { return string(*controller, kLevelControllerStrTransition); }
};

// With a long tick the camera overshoots each depth within one step: it
// must stop exactly there and the clock jump on.
TEST_F(DescentTest, TheCameraStopsExactlyAtEachDepthAndEachStopJumpsTheClock) {
    tick();
    EXPECT_EQ(view_camera->exact_y, 384.0);
    EXPECT_FALSE(player_sprite->is_visible());
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "birds,-3,1,1");
    set_value(*view, kReferenceSceneClock, 100);
    // Half a second per tick makes the step larger than the 22 pixels left between 990 and the
    // stop at 1012.
    frame_delta = 0.5;
    view_camera->set_y(990);
    tick();
    // Stopped at 1012, then on the same tick the slower phase: 30 x 0.5.
    EXPECT_EQ(view_camera->exact_y, 1027.0);
    EXPECT_GE(clock(), 700.0);
    EXPECT_LT(clock(), 800.0);
    // At 30 per second this tick would carry the camera 15 pixels, from 1140 to 1155, which is 3
    // past the stop, so 1152 shows that the depth is clamped.
    view_camera->set_y(1140);
    tick();
    EXPECT_EQ(view_camera->exact_y, 1152.0);
    EXPECT_GE(clock(), 800.0);
    EXPECT_LT(clock(), 900.0);
}

TEST_F(DescentTest, TheDescentFadesToBlackThenRequestsHouseRoom1) {
    tick();
    // The limit on ticks turns a stalled clock into a failed expectation instead of an endless
    // loop.
    for (int n = 0; n < 3000 && clock() < 905; ++n) tick();
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 0.0) << "the gull count is cleared at the end";
    EXPECT_EQ(transition(), "99,house,1+,1,0");
    const Sprite* overlay = first_instance_where<Sprite>(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; });
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->blend_color.a, 255);
    EXPECT_FLOAT_EQ(overlay->get_scaled_width(), 1024.0f);
    const double over = clock();
    tick();
    EXPECT_EQ(clock(), over) << "the descent stops once over";
}

TEST_F(DescentTest, ASkipRequestsTheHouseAtOnceWithTheGullsCleared) {
    tick();
    for (int n = 0; n < 300; ++n) tick();
    EXPECT_GT(value(*view, kReferenceSceneTimer2), 0.0) << "gulls have been sent";
    // The test supplies its own confirmed prompt, so the skip is taken on the very next tick,
    // after the gull count has been seen above 0 and can be shown to be cleared.
    Sprite* prompt = add(create_object_220(0, 0), 9);
    set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
    set_value(*prompt, kHudItemConfirmed, 1);
    tick();
    EXPECT_EQ(transition(), "99,house,1+,1,0");
    EXPECT_EQ(clock(), 905.0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer1), 0.0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 0.0);
}

}  // namespace blocky_2_descent_test
