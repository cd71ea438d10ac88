#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object165.h"
#include "game/definitions/values/object166.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object75.h"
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
    Sprite& sky() {
        Sprite& s = place(kSkySpriteList);
        set_value(s, kObject236Role, kSkyRoleSky);
        s.set_visible(false);
        return s;
    }
    static bool tinted(const FrameObject& o, int r, int g, int b) {
        return o.blend_color.r == r && o.blend_color.g == g && o.blend_color.b == b;
    }
    // The black sheet over the whole view that fades off at `fade` a second.
    void expect_sky_cover(double fade) {
        const Sprite& cover = cutscene_effect(kCutsceneEndingSky);
        const Sprite& ref = reference_object(frames);
        expect_black_sheet(cover, kLayerTop, ref.exact_x, ref.exact_y, 1280, 720);
        EXPECT_EQ(value(cover, kEffectsType), 16);
        EXPECT_EQ(value(cover, kEffectsSubOpacity), fade);
    }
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
    expect_sky_cover(100);
    each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
    play(1, 5, 12);
    tick();
    expect_sky_cover(40);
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

// Scenes 2 and 10 to 16: each first tick holds the camera and sets the
// seeds; the clock runs at the tick (scenes 12 on at 0.8 of it) and the
// scene ends in a cross-fade at its own time, not a tick before.
TEST_F(EndingScenesTest, TheQuietScenesHoldTheirCameraAndEndOnTime) {
    struct Case {
        double part, camera_x, camera_y, seeds, rate, end;
    };
    const Case cases[] = {
        {2, 1920, 360, 0, 1, 14},      {10, 4480, 1208, 1, 1, 12},    {11, 5760, 1208, 0, 1, 12},
        {13, 3200, 2056, 1, 0.8, 14},  {14, 8320, 1208, 0, 0.8, 14},  {15, 4480, 2056, 0, 0.8, 10},
        {16, 1920, 2056, 1, 0.8, 9},
    };
    const Store w = working(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        w.remove(kSceneTransition);
        play(c.part, 0, 0);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollForceX), c.camera_x);
        EXPECT_EQ(value(camera(frames), kScrollForceY), c.camera_y);
        EXPECT_EQ(key(kCreditSeeds), c.seeds);
        EXPECT_DOUBLE_EQ(clock(), c.rate * level_frame::kTick);
        play(c.part, 0, c.end - 0.001);
        tick();
        EXPECT_EQ(step(), 0);
        EXPECT_FALSE(w.has(kSceneTransition));
        play(c.part, 0, c.end);
        tick();
        EXPECT_EQ(step(), 1);
        EXPECT_TRUE(w.has(kSceneTransition));
    }
}

// Scene 2: the banner shows, the walker starts at (2240, 656) and the hills
// roll: the front row by "end_var", the back row by 0.7 of it, "end_var"
// growing 45 a second.
TEST_F(EndingScenesTest, SceneTwoWalksPastTheRollingHills) {
    Sprite& walker = actor(1);
    Sprite& view = sky();
    Sprite* banner = nullptr;
    each_instance(frames, kViewPieceList, [&](Sprite& p) {
        if (value(p, kViewPieceKind) == kViewPieceEndingBanner) banner = &p;
    });
    ASSERT_NE(banner, nullptr) << "made by the ending's first tick";
    banner->set_visible(false);
    const Store w = working(frames);
    play(2, 0, 0);
    w.set(kEndingVar, 20);
    tick();
    EXPECT_TRUE(banner->is_visible());
    EXPECT_EQ(walker.exact_x, 2240);
    EXPECT_EQ(walker.exact_y, 656);
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(walker, kDemoDirection), 1);
    EXPECT_EQ(value(walker, kDemoAnimSpeed), 8);
    EXPECT_TRUE(view.is_visible());
    EXPECT_EQ(view.get_frame(), 5);
    EXPECT_EQ(view.exact_x, 1600);
    EXPECT_EQ(view.exact_y, 0);
    // (The offsets wrap at the test pictures' 32 pixels, which hides the
    // rows' upward offsets of -32 and -64.)
    int rows = 0;
    each_instance<PatternBackdrop>(frames, kForegroundList, [&](PatternBackdrop& b) {
        ++rows;
        EXPECT_EQ(b.pattern_offset_x, 20);
    });
    each_instance<PatternBackdrop>(frames, kObject166List, [&](PatternBackdrop& b) {
        ++rows;
        EXPECT_FLOAT_EQ(b.pattern_offset_x, 14);
    });
    EXPECT_EQ(rows, 2) << "the stage's two rows of hills";
    EXPECT_DOUBLE_EQ(key(kEndingVar), 20 + 45 * level_frame::kTick);
}

// Scene 3 after the walk: the sitter turns at 1, the kiss at 4 (the sitter
// stepping 640 back), each once; the scene ends from 13.
TEST_F(EndingScenesTest, SceneThreeEndsInAKiss) {
    Sprite& walker = actor(1);
    Sprite& sitter = actor(2, 3504);
    set_value(sitter, kDemoDirection, -1);
    play(3, 3, 1);
    tick();
    EXPECT_EQ(value(sitter, kDemoDirection), 1);
    EXPECT_DOUBLE_EQ(clock(), 2 + level_frame::kTick);
    play(3, 3, 4);
    tick();
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Kiss");
    EXPECT_EQ(value(walker, kDemoNextAnim), 0);
    EXPECT_EQ(sitter.exact_x, 3504 - 640);
    EXPECT_DOUBLE_EQ(clock(), 5 + level_frame::kTick);
    play(3, 3, 12.9);
    tick();
    EXPECT_EQ(step(), 3);
    play(3, 3, 13);
    tick();
    EXPECT_EQ(step(), 4);
    EXPECT_TRUE(working(frames).has(kSceneTransition));
}

// Scenes 10 to 12 set their stage: rain with a lighter subtraction, then a
// darker one; the grave in scene 12; and their actors' first poses.
TEST_F(EndingScenesTest, TheRainyScenesSetTheirStageAndActors) {
    progress(frames).insert(kSubtractive, 0);
    Sprite& night = place(kObject222List);
    night.set_visible(false);
    Sprite& rain = place(kSlowRainList);
    rain.set_visible(false);
    Sprite& view = sky();
    Sprite& near = actor(15);
    Sprite& far = actor(19);
    play(10, 0, 0);
    tick();
    EXPECT_EQ(progress(frames).number(kSubtractive), 10);
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), 1);
    EXPECT_TRUE(night.is_visible());
    EXPECT_EQ(night.exact_x, 4480);
    EXPECT_EQ(night.exact_y, 968);
    EXPECT_TRUE(rain.is_visible());
    EXPECT_EQ(view.get_frame(), 6);
    EXPECT_TRUE(tinted(view, 102, 152, 166));
    EXPECT_EQ(view.exact_x, 4480);
    EXPECT_EQ(view.exact_y, 848);
    EXPECT_EQ(string(near, kDemoStrAnimation), "Ending");
    EXPECT_EQ(value(near, kDemoDirection), 1);
    EXPECT_EQ(string(far, kDemoStrAnimation), "Ending");
    EXPECT_EQ(value(far, kDemoDirection), -1);

    play(11, 0, 0);
    tick();
    EXPECT_EQ(progress(frames).number(kSubtractive), 20);

    Sprite& saluting = actor(31);
    play(12, 0, 0);
    tick();
    const std::vector<Sprite*> graves = live_instances(kEffectsList, value_equals(kEffectsCutscene, kCutsceneSceneProp));
    ASSERT_EQ(graves.size(), 1u);
    EXPECT_EQ(graves[0]->exact_x, 7552);
    EXPECT_EQ(graves[0]->exact_y, 1368);
    EXPECT_EQ(graves[0]->get_animation_name(), "Chrome Grave");
    EXPECT_EQ(string(saluting, kDemoStrAnimation), "Salute");
    EXPECT_EQ(value(saluting, kDemoForceFrame), 6);
    EXPECT_EQ(value(saluting, kDemoAnimEnd), 6);
}

// Scenes 13 and 16 look over the hills every tick: the sky on frame 7 and
// the two strips below it. Scene 13's pair stays only with enough of their
// story, and stands up once at 3.5.
TEST_F(EndingScenesTest, TheHillScenesShowTheHillsAndThePairNeedsItsStory) {
    struct View {
        double part, sky_x, strip_x;
    };
    Sprite& view = sky();
    Sprite& strip = place(type_list("Object238"));
    Sprite& lower = place(type_list("Object237"));
    for (const View& v : {View{13, 3060, 2560}, View{16, 1720, 1280}}) {
        SCOPED_TRACE(v.part);
        for (Sprite* o : {&view, &strip, &lower}) o->set_visible(false);
        play(v.part, 0, 0.5);
        tick();
        EXPECT_TRUE(view.is_visible());
        EXPECT_EQ(view.get_frame(), 7);
        EXPECT_EQ(view.exact_x, v.sky_x);
        EXPECT_EQ(view.exact_y, 1696);
        EXPECT_TRUE(strip.is_visible());
        EXPECT_EQ(strip.exact_x, v.strip_x);
        EXPECT_EQ(strip.exact_y, 1996);
        EXPECT_TRUE(lower.is_visible());
        EXPECT_EQ(lower.exact_x, v.strip_x);
        EXPECT_EQ(lower.exact_y, 2096);
    }

    progress(frames).insert(kHannibalAlistair, 0);
    for (double story : {2.0, 3.0}) {
        SCOPED_TRACE(story);
        progress(frames).set(kHannibalAlistair, story);
        Sprite& pair = actor(35);
        play(13, 0, 0);
        tick();
        EXPECT_EQ(value(pair, kDemoDestroy), story < 3 ? 1 : 0);
        set_value(pair, kDemoId, 0);
    }
    Sprite& pair = actor(35);
    play(13, 0, 3.5);
    tick();
    EXPECT_EQ(string(pair, kDemoStrAnimation), "Sitting Pair");
    EXPECT_EQ(value(pair, kDemoNextAnim), 2);
    EXPECT_EQ(value(pair, kDemoAnimSpeed), 7);
    EXPECT_EQ(value(pair, kDemoForceFrame), 3);
    EXPECT_DOUBLE_EQ(clock(), 4.5 + 0.8 * level_frame::kTick);
}

// Scene 14 drifts the stage's door (frame 26: 2 degrees and 8 pixels left a
// second) and wreath (frame 27: shown, 1 degree and 4 pixels), and scrolls
// the stars 2 a second.
TEST_F(EndingScenesTest, SceneFourteenDriftsTheDoorAndTheWreath) {
    Sprite* door = nullptr;
    Sprite* wreath = nullptr;
    each_instance(frames, kObject75List, [&](Sprite& o) {
        if (o.get_frame() == 26) door = &o;
        if (o.get_frame() == 27) wreath = &o;
    });
    PatternBackdrop* stars = nullptr;
    each_instance<PatternBackdrop>(frames, kStarFieldList, [&](PatternBackdrop& b) { stars = &b; });
    ASSERT_NE(door, nullptr);
    ASSERT_NE(wreath, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(door->exact_x, 8770) << "as the stage built them";
    EXPECT_EQ(wreath->exact_x, 8285);
    wreath->set_visible(false);
    const float door_angle = door->get_angle();
    const float wreath_angle = wreath->get_angle();
    set_value(*stars, kStarFieldScroll, 10);
    play(14, 0, 1);
    tick();
    const double t = level_frame::kTick;
    EXPECT_FLOAT_EQ(door->get_angle(), static_cast<float>(door_angle + 2 * t));
    EXPECT_DOUBLE_EQ(door->exact_x, 8770 - 8 * t);
    EXPECT_TRUE(wreath->is_visible());
    EXPECT_FLOAT_EQ(wreath->get_angle(), static_cast<float>(wreath_angle + t));
    EXPECT_DOUBLE_EQ(wreath->exact_x, 8285 - 4 * t);
    EXPECT_DOUBLE_EQ(value(*stars, kStarFieldScroll), 10 + 2 * t);
    EXPECT_FLOAT_EQ(stars->pattern_offset_x, static_cast<float>(10 + 2 * t));
    EXPECT_EQ(stars->pattern_offset_y, 0);
}

// Scene 15 takes the machine's builder away on every tick unless the
// machine was built in the story.
TEST_F(EndingScenesTest, SceneFifteenRemovesTheBuilderOfAMachineNeverBuilt) {
    Sprite& builder = actor(2300);
    play(15, 0, 1);
    tick();
    EXPECT_EQ(value(builder, kDemoDestroy), 1);
    set_value(builder, kDemoDestroy, 0);
    tick();
    EXPECT_EQ(value(builder, kDemoDestroy), 1) << "every tick";
    set_value(builder, kDemoDestroy, 0);
    progress(frames).insert(kMechinaDone, 1);
    tick();
    EXPECT_EQ(value(builder, kDemoDestroy), 0);
}

// Scene 1 sinks a screen at a time: each step holds the camera lower, sets
// the weather and carries the night sky 640 left and 720 down, tinting it;
// the last screen hides the far sky and the upper sky, shows the snow.
TEST_F(EndingScenesTest, SceneOneSinksThroughTheSkyAScreenAtATime) {
    Sprite& night = place(kObject222List, 1000, 100);
    Sprite& view = sky();
    view.set_visible(true);
    Sprite& leaf = place(kEffectsList);
    leaf.set_animation("Leaf");
    // Two snow layers under a sprite placed after them: the last screen
    // brings each to the front in list order.
    Sprite& snow1 = place(kBackSnowList);
    Sprite& snow2 = place(kBackSnowList);
    place(kEffectsList);
    for (Sprite* o : {&snow1, &snow2}) o->set_visible(false);
    struct Step {
        double step, force_y, look;
        const char* weather;
        int r, g, b;
    };
    const Step steps[] = {
        {1, 1080, 4, "0,1376", 255, 255, 255},
        {2, 1800, 7, "0,2196", 124, 49, 168},
        {3, 2520, 11, "0,2716", 54, 110, 103},
    };
    tint_with(night, Color::white());
    int moved = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        play(1, s.step, 6.25);
        tick();
        ++moved;
        EXPECT_EQ(step(), s.step + 1);
        EXPECT_DOUBLE_EQ(clock(), 0.25 + level_frame::kTick) << "the overshoot carries";
        EXPECT_EQ(value(camera(frames), kScrollForceY), s.force_y);
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), s.look);
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), s.weather);
        EXPECT_EQ(night.exact_x, 1000 - 640 * moved);
        EXPECT_EQ(night.exact_y, 100 + 720 * moved);
        EXPECT_TRUE(tinted(night, s.r, s.g, s.b));
        if (s.step == 1) {
            EXPECT_TRUE(is_destroyed(leaf)) << "the leaves go";
            EXPECT_EQ(view.get_frame(), 5);
        }
    }
    EXPECT_FALSE(view.is_visible());
    each_instance<FrameObject>(frames, type_list("Object207"), [](FrameObject& o) { EXPECT_FALSE(o.is_visible()); });
    int snow = 0;
    each_instance<FrameObject>(frames, kBackSnowList, [&](FrameObject& o) {
        ++snow;
        EXPECT_TRUE(o.is_visible());
    });
    EXPECT_EQ(snow, 2);
    EXPECT_EQ(snow2.layer->front(), &snow2);
    EXPECT_EQ(snow2.prev, &snow1);

    // On the last screen the band keeps to the view and the moon to its
    // middle, 170 down.
    play(1, 4, 1);
    tick();
    const Sprite& ref = reference_object(frames);
    const std::vector<Sprite*> band = live_instances(kSkySpriteList, value_equals(kObject236Role, kSkyRoleEndingBand));
    const std::vector<Sprite*> moon = live_instances(kSkySpriteList, value_equals(kObject236Role, kSkyRoleEndingMoon));
    ASSERT_EQ(band.size(), 1u);
    ASSERT_EQ(moon.size(), 1u);
    EXPECT_EQ(band[0]->exact_x, ref.exact_x);
    EXPECT_EQ(band[0]->exact_y, ref.exact_y);
    EXPECT_EQ(moon[0]->exact_x, ref.exact_x + 640);
    EXPECT_EQ(moon[0]->exact_y, ref.exact_y + 170);
}

// Scene 1's last screen at 6: the snow and the night sky hidden, the strip
// over the top of the view spawned and the sky overlay shown.
TEST_F(EndingScenesTest, SceneOnesTitleHidesTheSnowAndShowsTheOverlays) {
    Sprite& snow = place(kBackSnowList);
    Sprite& night = place(kObject222List);
    Sprite& overlay = place(kEffectsList);
    set_value(overlay, kEffectsCutscene, kCutsceneSkyOverlay);
    overlay.set_visible(false);
    play(1, 4, 6.25);
    tick();
    EXPECT_EQ(step(), 5);
    EXPECT_DOUBLE_EQ(clock(), 0.25 + level_frame::kTick);
    EXPECT_FALSE(snow.is_visible());
    EXPECT_FALSE(night.is_visible());
    EXPECT_TRUE(overlay.is_visible());
    const std::vector<Sprite*> strips = live_instances(kEffectsList, value_equals(kEffectsCutscene, kCutsceneSkyStrip));
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(layer_index_of(*strips[0]), kLayerTop);
    expect_black_sheet(*strips[0], kLayerTop, strips[0]->exact_x, strips[0]->exact_y, 1280, 64);
}

// Scene 1's title picture: hidden until 4, centred on the view, fading from
// 8 (half at 9) and gone from 10.
TEST_F(EndingScenesTest, SceneOnesTitlePictureShowsThenFades) {
    Sprite& picture = place(kScreenPictureList);
    set_value(picture, kScreenPictureKind, kEndingTitlePicture);
    picture.set_visible(false);
    struct Case {
        double clock;
        bool shown;
        int alpha;
    };
    for (const Case& c : {Case{3.9, false, 255}, Case{4, true, 255}, Case{9, true, 127}}) {
        SCOPED_TRACE(c.clock);
        play(1, 5, c.clock);
        tick();
        const Sprite& ref = reference_object(frames);
        EXPECT_EQ(picture.is_visible(), c.shown);
        EXPECT_EQ(picture.blend_color.a, c.alpha);
        EXPECT_EQ(picture.exact_x, ref.exact_x + 640 + picture.get_scaled_width() / 2);
        EXPECT_EQ(picture.exact_y, ref.exact_y + 360 - picture.get_scaled_height() / 2);
    }
    play(1, 5, 10);
    tick();
    EXPECT_TRUE(is_destroyed(picture));
}

// Scene 6's bolt at 4, once: a flash over the right half of the view, the
// machine on its second frame and running, and its bolt made where it
// stands; the first tick had placed the night sky over it, dusk-tinted.
TEST_F(EndingScenesTest, SceneSixsMachineFiresItsBolt) {
    Sprite& night = place(kObject222List, 100, 100);
    play(6, 0, 0);
    tick();
    EXPECT_EQ(night.exact_x, 7040);
    EXPECT_EQ(night.exact_y, -200);
    EXPECT_TRUE(tinted(night, 124, 49, 168));
    const std::vector<Sprite*> machines = live_instances(kEffectsList, value_equals(kEffectsCutscene, kCutsceneSceneProp));
    ASSERT_EQ(machines.size(), 1u);
    Sprite& machine = *machines[0];
    EXPECT_EQ(machine.get_frame(), 1);

    const std::size_t before = live_instances(kEffectsList, [](const Sprite&) { return true; }).size();
    play(6, 0, 4);
    tick();
    EXPECT_EQ(machine.get_frame(), 2);
    EXPECT_FALSE(machine.sprite_flags & Sprite::kStopped) << "resumed";
    const Sprite& ref = reference_object(frames);
    const std::vector<Sprite*> made = live_instances(kEffectsList, [](const Sprite&) { return true; });
    ASSERT_EQ(made.size(), before + 2);
    bool flash = false;
    bool bolt = false;
    for (std::size_t i = before; i < made.size(); ++i) {
        // 640 x 720 at 80% (alpha 204), for two seconds.
        flash = flash || (made[i]->exact_x == ref.exact_x + 640 && made[i]->exact_y == ref.exact_y &&
                          made[i]->get_frame() == 23 && made[i]->get_scaled_width() == 640 &&
                          made[i]->get_scaled_height() == 720 && made[i]->blend_color.a == 204 &&
                          value(*made[i], kEffectsDeath) == 2);
        // Pointing up, playing at 9 and gone when done.
        bolt = bolt || (made[i]->exact_x == 7360 && made[i]->exact_y == 512 && made[i]->get_angle() == 270 &&
                        made[i]->speed == 9 && value(*made[i], kEffectsAnimDestroy) == 1);
    }
    EXPECT_TRUE(flash);
    EXPECT_TRUE(bolt);
    EXPECT_DOUBLE_EQ(clock(), 5 + level_frame::kTick) << "once";
}

// Scene 7: the first tick hides the ashes, switches the statue's effect off
// and sets the sky; at 2.5 and at 8 a spark rises 50 above the third actor,
// facing its way, the first to show the ashes' leaving (-1), the second
// their return (1); from 6 to 7 the second actor is told every tick.
TEST_F(EndingScenesTest, SceneSevensSparksComeFromTheThirdActor) {
    Sprite& ash = place(type_list("N_Ash"));
    Sprite& statue = place(type_list("N_Nobel"));
    Sprite& view = sky();
    Sprite& speaker = actor(10);
    Sprite& listener = actor(11);
    actor(12, 7600, 500);
    play(7, 0, 0);
    tick();
    EXPECT_FALSE(ash.is_visible());
    EXPECT_TRUE(statue.flags & FrameObject::kEffectOff);
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), 7);
    EXPECT_EQ(view.get_frame(), 7);
    EXPECT_EQ(view.exact_x, 7880);
    EXPECT_EQ(string(speaker, kDemoStrAnimation), "Ending");
    EXPECT_EQ(value(speaker, kDemoAnimSpeed), 13);
    EXPECT_EQ(value(speaker, kDemoAnimEnd), 2);
    EXPECT_EQ(value(listener, kDemoDirection), -1);

    struct Case {
        double at;
        double variable3;
    };
    for (const Case& c : {Case{2.5, -1}, Case{8, 1}}) {
        SCOPED_TRACE(c.at);
        for (Sprite* e : effects_of(kEnergyOrbEffect)) e->destroy();
        frames.process_destroy_queue();
        play(7, 1, c.at);
        tick();
        const std::vector<Sprite*> sparks = effects_of(kEnergyOrbEffect);
        ASSERT_EQ(sparks.size(), 1u);
        EXPECT_EQ(sparks[0]->exact_x, 7600);
        EXPECT_EQ(sparks[0]->exact_y, 500 - 50);
        EXPECT_EQ(value(*sparks[0], kEffectsVariable3), c.variable3);
        EXPECT_EQ(sparks[0]->get_animation_name(), "Default2");
        EXPECT_EQ(sparks[0]->get_frame(), 81);
        EXPECT_LT(sparks[0]->get_scaled_width(), 0) << "facing the thrower's way, left";
        EXPECT_DOUBLE_EQ(clock(), c.at + 1 + level_frame::kTick);
    }
    for (double at : {6.0, 6.5}) {
        set_string(listener, kDemoStrAnimation, "Default");
        play(7, 1, at);
        tick();
        EXPECT_EQ(string(listener, kDemoStrAnimation), "Ending") << at;
    }
}

// Scene 8: the briefcase opens 64 right of the fourth actor, and at 3,
// 4.1, 5.3 and 7 a paper flies from it (64 right, 32 up), each at its own
// speed and direction; the fourth moves the scene to its next step.
TEST_F(EndingScenesTest, SceneEightsPapersFlyFromTheBriefcase) {
    Sprite& snow = place(kBackSnowList);
    snow.set_visible(false);
    Sprite& owner = actor(13, 1900, 800);
    play(8, 0, 0);
    tick();
    EXPECT_TRUE(snow.is_visible());
    const std::vector<Sprite*> cases = live_instances(kEffectsList, value_equals(kEffectsCutscene, kCutsceneSceneProp));
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0]->exact_x, 1900 + 64);
    EXPECT_EQ(cases[0]->exact_y, 800);
    EXPECT_EQ(cases[0]->get_animation_name(), "Briefcase");
    EXPECT_EQ(string(owner, kDemoStrAnimation), "Ending");
    EXPECT_EQ(value(owner, kDemoAnimEnd), 6);

    struct Paper {
        double at, speed, direction, step_after;
    };
    const Paper papers[] = {{3, 350, -160, 0}, {4.1, 400, -140, 0}, {5.3, 360, -170, 0}, {7, 410, -150, 1}};
    for (const Paper& p : papers) {
        SCOPED_TRACE(p.at);
        const auto flying = [] {
            return [](const Sprite& e) { return value(e, kEffectsCutscene) == kCutsceneSceneProp && value(e, kEffectsMoveSpeed) > 0; };
        };
        const std::size_t before = live_instances(kEffectsList, flying()).size();
        play(8, 0, p.at);
        tick();
        const std::vector<Sprite*> now = live_instances(kEffectsList, flying());
        ASSERT_EQ(now.size(), before + 1);
        const Sprite& paper = *now.back();
        EXPECT_EQ(paper.exact_x, 1900 + 64);
        EXPECT_EQ(paper.exact_y, 800 - 32);
        EXPECT_EQ(value(paper, kEffectsMoveSpeed), p.speed);
        EXPECT_EQ(value(paper, kEffectsMoveDir), p.direction);
        // A sheet of the briefcase's pictures, spinning, for a hundred seconds.
        EXPECT_EQ(paper.get_animation_name(), "Default3");
        EXPECT_EQ(paper.get_frame(), 41);
        EXPECT_EQ(value(paper, kEffectsAngle), 800);
        EXPECT_EQ(value(paper, kEffectsDeath), 100);
        EXPECT_EQ(step(), p.step_after);
    }
}

// Scene 9's first tick: the grab's props shown and brought forward, the
// rain moved to the front layer and shown, the gas bubbles shown, the
// grabber sent walking from 3360 to 3500 and the other actor put at 3520
// (its height kept); the sky on frame 10.
TEST_F(EndingScenesTest, SceneNineSetsUpTheGrab) {
    Sprite& prop = place(kObject135List);
    prop.set_visible(false);
    Sprite& fast_rain = place(kFastRainList);
    fast_rain.set_visible(false);
    Sprite& slow_rain = place(kSlowRainList);
    slow_rain.set_visible(false);
    Sprite& bubble = place(kObject162List);
    set_value(bubble, kObject162Kind, kKindGasBubble);
    bubble.set_visible(false);
    Sprite& view = sky();
    Sprite& grabber = actor(14, 100, 600);
    Sprite& other = actor(1400, 100, 610);
    play(9, 0, 0);
    tick();
    EXPECT_TRUE(prop.is_visible());
    EXPECT_EQ(prop.exact_x, 3200);
    EXPECT_EQ(prop.exact_y, 848);
    EXPECT_EQ(layer_index_of(fast_rain), kLayerFront);
    EXPECT_TRUE(fast_rain.is_visible());
    EXPECT_TRUE(slow_rain.is_visible());
    EXPECT_TRUE(bubble.is_visible());
    EXPECT_EQ(grabber.exact_x, 3360);
    EXPECT_EQ(grabber.exact_y, 600);
    EXPECT_EQ(string(grabber, kDemoStrAnimation), "Grab Elite");
    EXPECT_EQ(value(grabber, kDemoAnimSpeed), 5);
    EXPECT_EQ(value(grabber, kDemoMoveX), 3500);
    EXPECT_EQ(value(grabber, kDemoSpeedX), 20);
    EXPECT_EQ(other.exact_x, 3520);
    EXPECT_EQ(other.exact_y, 610);
    EXPECT_EQ(view.get_frame(), 10);
    EXPECT_EQ(view.exact_x, 3360);
    EXPECT_EQ(view.exact_y, 848);
}

}  // namespace ending_scenes_test
