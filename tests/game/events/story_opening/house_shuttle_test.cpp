#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object198.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "tests/support/level_frame.h"

namespace house_shuttle_test {

class ShuttleTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    ShuttleTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        working(frames).insert(kBaseFxVolume, 9);  // effects are heard
    }
    void tick() { level_frame::logged([&] { run_house_shuttle_room(frames); }); }
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(ShuttleTest, TheBurnUpEndsInOneExplosionAndTheRocketGoesInTheSameTick) {
    Sprite& rocket = place(kEffectsList, 500, 600);
    set_value(rocket, kEffectsType, -1451);
    w.insert(kBurnup, 8.995);
    frames.commit_new_instances();
    tick();
    EXPECT_FALSE(w.has(kBurnup));
    EXPECT_TRUE(is_destroyed(rocket));
    const std::vector<Sprite*> spawned = made(kEffectsList);
    ASSERT_EQ(spawned.size(), 1u) << "the explosion and no trail";
    EXPECT_EQ(spawned[0]->get_x(), 564);
    EXPECT_EQ(spawned[0]->get_y(), 600);
    EXPECT_EQ(value(*spawned[0], kEffectsMoveSpeed), 1800);
}

TEST_F(ShuttleTest, TheBurnUpTintsTheRocketAndTrailsBeforeItsEnd) {
    Sprite& rocket = place(kEffectsList, 500, 600);
    set_value(rocket, kEffectsType, -1451);
    w.insert(kBurnup, 2.5);
    tick();
    EXPECT_FALSE(is_destroyed(rocket));
    EXPECT_EQ(rocket.blend_color.g, 255 - 40);
    EXPECT_EQ(made(kEffectsList).size(), 2u) << "smoke and fire, no blast before 5 s";
}

TEST_F(ShuttleTest, LaunchingTwoKeepsRumblingAndOneRumblesOnceMore) {
    level_frame::TestSoundBank bank;
    bank.add_sound(108);
    w.insert(kLaunching, 2.7);
    tick();
    EXPECT_EQ(w.number(kLaunching), 2);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), 46 - 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    EXPECT_EQ(w.number(kSoundDown), -2);

    level_frame::TestSoundBank::reset_channels();
    w.set(kLaunching, 1);
    frames.frame_time += 0.2;
    tick();
    EXPECT_FALSE(w.has(kLaunching));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), 46 - 1) << "the last rumble";
    level_frame::TestSoundBank::reset_channels();
    frames.frame_time += 0.2;
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), -1);
}

TEST_F(ShuttleTest, StarsAboveFullStopGrowingAtFullAlpha) {
    auto& stars = place<PatternBackdrop>(kStarFieldList);
    w.insert(kStarz, 150);
    tick();
    EXPECT_EQ(stars.blend_color.a, 255);
    EXPECT_EQ(w.number(kStarz), 150);

    w.set(kStarz, 50);
    set_value(stars, kStarFieldScroll, -512);
    tick();
    EXPECT_EQ(stars.blend_color.a, 127);
    EXPECT_NEAR(w.number(kStarz), 50 + 40.0 / 60, 1e-9);
    EXPECT_NEAR(value(stars, kStarFieldScroll), -7.0 / 60, 1e-9) << "wrapped by 512";
}

// Below 90 degrees the speed is held to the remaining angle, so the view
// eases into 180 degrees without passing it.
TEST_F(ShuttleTest, TheTurnEasesIntoItsAngleWithoutOvershoot) {
    p.insert(kSpaceHomeward, 1);
    auto& stars = place<PatternBackdrop>(kStarFieldList);
    w.insert(kTurn, 0);
    double top_speed = 0;
    for (int ticks = 1; ticks <= 900; ++ticks) {
        const double before = w.has(kTurn2) ? w.number(kTurn) : 180;
        tick();
        const double speed = w.number(kTurn2);
        top_speed = std::max(top_speed, speed);
        if (before < 90) {
            EXPECT_LE(speed, before) << "tick " << ticks;
        }
        EXPECT_LE(stars.pattern_angle, 180.0f);
    }
    EXPECT_TRUE(w.has(kTurn2));
    EXPECT_NEAR(stars.pattern_angle, 180.0f, 0.01f);
    EXPECT_GE(top_speed, 30);
    EXPECT_LT(top_speed, 30 + 15.0 / 60 + 1e-9);

    w.set(kTurn, 0.5);
    w.set(kTurn2, 30);
    frame_delta = 1.0;  // a tick that lags a whole second
    tick();
    EXPECT_FALSE(w.has(kTurn)) << "removed once it reaches 0";
    EXPECT_EQ(stars.pattern_angle, 180.0f);
}

TEST_F(ShuttleTest, AStoredFadeSkipsTheSkyAndTheSceneButNotTheRest) {
    set_global(frames, kGlobalRoomStarted, 0);
    p.insert(kSpaceFade, 1);
    w.insert(kLaunching, 2);
    tick();
    EXPECT_TRUE(made<PatternBackdrop>(kGameOverOverlayList).empty());
    EXPECT_TRUE(made<PatternBackdrop>(kStarFieldList).empty());
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);

    p.remove(kSpaceFade);
    frames.working().clear();
    tick();
    EXPECT_EQ(made<PatternBackdrop>(kGameOverOverlayList).size(), 1u);
    EXPECT_EQ(made<PatternBackdrop>(kStarFieldList).size(), 1u);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_TRUE(w.has(kClouds));
}

TEST_F(ShuttleTest, EachFlightLeavesForItsRoom) {
    struct Case {
        bool homeward;
        StoreKey key;
        const char* transition;
    };
    for (const Case& c : {Case{false, kGoRoom, "1,midway,3+,1,1,1"}, Case{false, kGoRoom2, "1,midway,3+,1,1,1"},
                          Case{true, kGoRoom2, "1,midway,3+,1,1,1"}, Case{true, kGoRoom, "4,blocky,2+,1,1,1"}}) {
        frames.progress().clear();
        if (c.homeward) p.insert(kSpaceHomeward, 1);
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        w.insert(c.key, 0);
        tick();
        EXPECT_FALSE(w.has(c.key));
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), c.transition) << c.key.text;
    }
}

}  // namespace house_shuttle_test
