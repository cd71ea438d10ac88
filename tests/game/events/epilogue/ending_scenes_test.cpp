#include <gtest/gtest.h>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"

namespace ending_scenes_test {

using epilogue_test::EpilogueFixture;

class EndingScenesTest : public EpilogueFixture {
protected:
    EndingScenesTest() {
        set_flag(frames, LevelFlag::kEndingSequence, true);
        tick();
    }
    // The scene at that step and clock, from the next tick on.
    void play(double part, double step, double clock) {
        Store w = working(frames);
        w.set(kEndPart, part);
        w.set(kEndTime2, step);
        w.set(kEndTime1, clock);
    }
    double clock() { return key(kEndTime1); }
    double step() { return key(kEndTime2); }
};

// A scene's first tick holds the camera, sets the seeds, shows its sky and
// tells its actors what to do.
TEST_F(EndingScenesTest, AScenesFirstTickSetsItUp) {
    Sprite& walker = actor(1);
    Sprite& sitter = actor(2);
    Sprite& sky = place(kSkySpriteList);
    set_value(sky, kObject236Role, kSkyRoleSky);
    play(3, 0, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollForceX), 3200);
    EXPECT_EQ(value(camera(frames), kScrollForceY), 360);
    EXPECT_EQ(key(kCreditSeeds), 1);
    EXPECT_EQ(walker.exact_x, 3152);
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(walker, kDemoAnimSpeed), 8);
    EXPECT_EQ(string(sitter, kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(sitter, kDemoForceFrame), 5);
    EXPECT_TRUE(sky.is_visible());
    EXPECT_EQ(sky.exact_x, 3040);
    EXPECT_DOUBLE_EQ(clock(), level_frame::kTick);
}

// Scene 3, step 2: the window moves the clock one second on, and each actor
// there one more.
TEST_F(EndingScenesTest, AWindowJumpsTheClockOncePerActorThere) {
    struct Case {
        int actors;
        double after;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{2, 5}}) {
        SCOPED_TRACE(c.actors);
        for (int id = 1; id <= c.actors; ++id) actor(id);
        play(3, 2, 2.2);
        tick();
        EXPECT_NEAR(clock(), c.after + 0.2 + level_frame::kTick, 1e-9);
        each_instance<FrameObject>(frames, kDemoList, [](FrameObject& o) { o.destroy(); });
        frames.process_destroy_queue();
    }
}

// Rules wait for an actor to arrive; an actor that has not arrived by the
// end of its window keeps the scene where it is.
TEST_F(EndingScenesTest, RulesWaitForAnActorToArrive) {
    Sprite& walker = actor(1);
    play(3, 0, 4.5);
    tick();
    EXPECT_EQ(value(walker, kDemoMoveX), 3312);
    EXPECT_EQ(step(), 0);
    set_value(walker, kDemoStopped, 1);
    tick();
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Default");
    EXPECT_DOUBLE_EQ(clock(), level_frame::kTick);
}

// Scene 9: the walker's arrival moves the clock to 40, and on that very
// tick the other actor steps back.
TEST_F(EndingScenesTest, AnArrivalCutsSceneNineShort) {
    Sprite& grabber = actor(14);
    Sprite& other = actor(1400, 3520);
    play(9, 0, 10);
    tick();
    EXPECT_EQ(other.exact_x, 3520);
    set_value(grabber, kDemoStopped, 1);
    tick();
    EXPECT_DOUBLE_EQ(clock(), 40 + level_frame::kTick);
    EXPECT_EQ(other.exact_x, 3520 - 640);
    tick();
    EXPECT_EQ(other.exact_x, 3520 - 640) << "once";
}

// Scene 12 runs its clock at 0.8 of the tick; its first window moves the
// clock to 5, where the next window fires in the same tick.
TEST_F(EndingScenesTest, SceneTwelvesWindowsFollowOneAnother) {
    Sprite& priest = actor(34);
    play(12, 0, 4.5);
    tick();
    EXPECT_DOUBLE_EQ(clock(), 6 + 0.8 * level_frame::kTick);
    EXPECT_EQ(string(priest, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(priest, kDemoNextAnim), 2);
}

// Scene 8 stands still without its actor, its clock running; the end of a
// scene asks for one cross-fade.
TEST_F(EndingScenesTest, SceneEightWaitsForItsActorAndScenesEndInAFade) {
    play(8, 0, 7.5);
    tick();
    EXPECT_EQ(step(), 0);
    EXPECT_DOUBLE_EQ(clock(), 7.5 + level_frame::kTick);
    actor(13);
    tick();
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(clock(), level_frame::kTick);
    play(8, 1, 10);
    tick();
    EXPECT_EQ(step(), 2);
    EXPECT_TRUE(working(frames).has(kSceneTransition));
}

// Scene 1 sinks through the sky: each step begins by taking its threshold
// off the clock, and its end starts scene 2 in the same tick.
TEST_F(EndingScenesTest, SceneOneCarriesItsOvershootAndHandsOverDirectly) {
    play(1, 0, 4.01);
    tick();
    EXPECT_EQ(step(), 1);
    EXPECT_NEAR(clock(), 0.01 + level_frame::kTick, 1e-9);
    EXPECT_EQ(value(camera(frames), kScrollForceX), 640);
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), 1);
    play(1, 5, 12);
    tick();
    EXPECT_EQ(key(kEndPart), 2);
    EXPECT_EQ(value(camera(frames), kScrollForceX), 1920) << "scene 2's first tick ran";
    EXPECT_DOUBLE_EQ(clock(), level_frame::kTick);
}

// Scene 7: each spark faces the way its ash faces (the n-th spark the n-th
// ash, round the ashes), and the sparks' values show and hide the ashes.
TEST_F(EndingScenesTest, SceneSevensSparksFollowTheAshes) {
    Sprite& left_ash = place(type_list("N_Ash"));
    left_ash.set_width(-32);
    Sprite& right_ash = place(type_list("N_Ash"));
    right_ash.set_width(32);
    std::vector<Sprite*> sparks;
    for (int i = 0; i < 3; ++i) {
        Sprite& spark = place(kEffectsList);
        set_value(spark, kEffectsType, kEnergyOrbEffect);
        sparks.push_back(&spark);
    }
    play(7, 1, 0.5);
    tick();
    EXPECT_EQ(sparks[0]->get_scaled_width(), -64);
    EXPECT_EQ(sparks[1]->get_scaled_width(), 64);
    EXPECT_EQ(sparks[2]->get_scaled_width(), -64) << "round the ashes";
    left_ash.set_visible(false);
    set_value(*sparks[1], kEffectsVariable4, 1);
    tick();
    EXPECT_TRUE(left_ash.is_visible());
    set_value(*sparks[2], kEffectsVariable3, 1);
    tick();
    EXPECT_FALSE(left_ash.is_visible()) << "hiding comes after showing";
    EXPECT_FALSE(right_ash.is_visible());
}

}  // namespace ending_scenes_test
