#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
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

// Scene 4: the couple at the altar. The walker sets off from clock 4 to x
// 4550, turns once it has arrived, and the next step's window brings the
// bride in; the credits end at 11.6.
TEST_F(EndingScenesTest, SceneFourWalksToTheAltarThenEndsTheCredits) {
    Sprite& groom = actor(1);
    Sprite& bride = actor(2);
    play(4, 0, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollForceX), 4480);
    EXPECT_EQ(value(camera(frames), kScrollForceY), 360);
    EXPECT_EQ(key(kCreditSeeds), 0);
    EXPECT_EQ(groom.exact_x, 4432);
    EXPECT_EQ(groom.exact_y, 560);
    EXPECT_EQ(string(groom, kDemoStrAnimation), "Walk");
    EXPECT_EQ(bride.exact_x, 4604);
    EXPECT_EQ(string(bride, kDemoStrAnimation), "Marry");

    play(4, 0, 4);
    tick();
    EXPECT_EQ(value(groom, kDemoMoveX), 4550);
    EXPECT_EQ(value(groom, kDemoSpeedX), 90);
    EXPECT_EQ(step(), 0) << "not arrived";
    set_value(groom, kDemoStopped, 1);
    tick();
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(string(groom, kDemoStrAnimation), "Turn");
    EXPECT_EQ(value(groom, kDemoAnimStart), 4);
    EXPECT_EQ(value(groom, kDemoAnimEnd), 4);
    EXPECT_DOUBLE_EQ(clock(), level_frame::kTick);

    play(4, 1, 3);
    tick();
    EXPECT_EQ(string(groom, kDemoStrAnimation), "Marry");
    EXPECT_EQ(bride.exact_x, 4604 - 640);
    EXPECT_DOUBLE_EQ(clock(), 4 + level_frame::kTick) << "once";
    EXPECT_FALSE(working(frames).has(kCreditEnd));
    play(4, 1, 11.6);
    tick();
    EXPECT_EQ(step(), 2);
    EXPECT_TRUE(working(frames).has(kCreditEnd)) << "the credits end";
}

// Scene 5: the sky at 5760, and the dancer's windows, each once, turning
// her round at 10 and back at 15; the scene ends from 23.
TEST_F(EndingScenesTest, SceneFivesDancerTakesHerCuesAndTurns) {
    Sprite& dancer = actor(4);
    Sprite& sky = place(kSkySpriteList);
    set_value(sky, kObject236Role, kSkyRoleSky);
    play(5, 0, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollForceX), 5760);
    EXPECT_EQ(key(kCreditSeeds), 1);
    EXPECT_EQ(string(dancer, kDemoStrAnimation), "Teegan Ending 2");
    EXPECT_TRUE(sky.is_visible());
    EXPECT_EQ(sky.exact_x, 5760);
    EXPECT_EQ(sky.exact_y, 0);

    struct Case {
        double at;
        const char* animation;
        double next, start, end, direction;
    };
    const Case cases[] = {
        {2, "Teegan Ending", 0, 4, 10, 1},   {6.5, "Teegan Ending 2", 2, 0, 10, 1},
        {10, "Teegan Ending", 0, 4, 10, -1}, {13, "Teegan Ending 2", 2, 0, 10, -1},
        {15, "Teegan Ending 2", 2, 0, 10, 1},
    };
    set_value(dancer, kDemoDirection, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        play(5, 0, c.at);
        tick();
        EXPECT_EQ(string(dancer, kDemoStrAnimation), c.animation);
        EXPECT_EQ(value(dancer, kDemoNextAnim), c.next);
        EXPECT_EQ(value(dancer, kDemoAnimStart), c.start);
        EXPECT_EQ(value(dancer, kDemoAnimEnd), c.end);
        EXPECT_EQ(value(dancer, kDemoDirection), c.direction);
        EXPECT_DOUBLE_EQ(clock(), c.at + 1 + level_frame::kTick);
        EXPECT_EQ(step(), 0);
    }
    play(5, 0, 23);
    tick();
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(working(frames).has(kSceneTransition));
}

// Scene 6: the four sit round the machine; at 5.1 they run to their places
// (the second to x 7280), each at its own speed, and at 2 of the next step
// they celebrate, each but the first at its own pace.
TEST_F(EndingScenesTest, SceneSixsFourRunToTheirPlacesAndCelebrate) {
    Sprite* four[4];
    for (int k = 0; k < 4; ++k) four[k] = &actor(5 + k);
    play(6, 0, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollForceX), 7040);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "0,1376");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), 7);
    EXPECT_EQ(string(*four[1], kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(*four[1], kDemoForceFrame), 4);
    EXPECT_EQ(value(*four[2], kDemoDirection), -1);
    EXPECT_EQ(string(*four[3], kDemoStrAnimation), "Gas Walk");
    EXPECT_EQ(value(*four[3], kDemoAnimStart), 3);
    const std::vector<Sprite*> machines = live_instances(kEffectsList, value_equals(kEffectsCutscene, kCutsceneSceneProp));
    ASSERT_EQ(machines.size(), 1u);
    EXPECT_EQ(machines[0]->exact_x, 7360);
    EXPECT_EQ(machines[0]->exact_y, 512);

    play(6, 0, 5.1);
    tick();
    EXPECT_EQ(step(), 1);
    EXPECT_DOUBLE_EQ(clock(), level_frame::kTick);
    const double move_x[] = {7184, 7280, 7456, 7536};
    const double speed_x[] = {500, 350, 370, 470};
    const double frame2[] = {2, 1, 2, 1};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(5 + k);
        EXPECT_EQ(string(*four[k], kDemoStrAnimation), "Stills");
        EXPECT_EQ(value(*four[k], kDemoMoveX), move_x[k]);
        EXPECT_EQ(value(*four[k], kDemoSpeedX), speed_x[k]);
        EXPECT_EQ(value(*four[k], kDemoForceFrame2), frame2[k]);
    }

    set_value(*four[0], kDemoAnimSpeed, 9);
    play(6, 1, 2);
    tick();
    const double pace[] = {9, 12, 11, 14};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(5 + k);
        EXPECT_EQ(string(*four[k], kDemoStrAnimation), "Celebrate");
        EXPECT_EQ(value(*four[k], kDemoAnimSpeed), pace[k]);
    }
    EXPECT_DOUBLE_EQ(clock(), 3 + level_frame::kTick) << "once";
    play(6, 1, 12);
    tick();
    EXPECT_EQ(step(), 2);
}

}  // namespace ending_scenes_test
