#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace starworm_entrances_test {

using starworm_fixture::kCentre;
using starworm_fixture::kCentreY;
using starworm_fixture::kFloor;

// The two openings (animations 9 and 10) with the keys they read besides
// the animations' own.
class EntranceTest : public starworm_fixture::HandAttackTest {
protected:
    EntranceTest() {
        w.insert(kBattleRed, 255);
        w.insert(kBattleShakes, 0);
        p.insert(kPolroChoice, 0);
        p.insert(kGoal, -1);
        p.insert(kSpeed, 0);
        sounds.hear(frames, {12, 15, 29, 63, 112});
    }
    // Ticks while the animation runs (at most `limit`); how many ran.
    int run(double animation, int limit) {
        int ticks = 0;
        while (w.number(kBattleAnim) == animation && ticks < limit) {
            animate();
            ++ticks;
        }
        return ticks;
    }
    Sprite& tube(double state) {
        Sprite& t = effect_of_type(kFuelTubeEffect);
        set_value(t, kTubeState, state);
        return t;
    }
};

// ---------------------------------------------------------------------------
// The first entrance.

// Nothing in the animation ends it: it waits until the opening scene writes
// "wanim" 0, and the clock holds only at exactly 10000.
TEST_F(EntranceTest, TheFirstEntranceWaitsForTheSceneToEndIt) {
    start(9, 0, 0);
    EXPECT_EQ(run(9, 1500), 1500);
    EXPECT_EQ(w.number(kBattleAnim), 9);
    EXPECT_GT(w.number(kBattleAnimAdd), 1130);
    w.set(kBattleAnimAdd, 10000);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 10000);
    w.set(kBattleAnim, 0);  // the scene's "temp" line
    animate();
    EXPECT_NE(w.number(kBattleAnimVar1), 0) << "the idle runs";
}

TEST_F(EntranceTest, TheFirstTickPutsTheBodyDeepBelowWithItsPartsOnTheirGoals) {
    set_value(*left, kRigEasingRate, 25);
    start(9, 0, 0);
    animate();
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 480);
    EXPECT_EQ(value(*left, kRigEasingRate), 0);
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 40 * level_frame::kTick);
}

struct TintCase {
    double clock;
    double red;
    std::uint8_t green;
};

// Before 800 the red is forced back to 32 on every tick; after, it is left
// to the tint's recovery.
TEST_F(EntranceTest, TheRedTintIsForcedBackBefore800) {
    for (const TintCase& c : {TintCase{700, 32, 32}, TintCase{799, 32, 32}, TintCase{850, 200, 200}}) {
        start(9, 0, c.clock);
        w.set(kBattleRed, 200);
        animate();
        EXPECT_EQ(w.number(kBattleRed), c.red) << c.clock;
        EXPECT_EQ(left->blend_color.r, 255);
        EXPECT_EQ(left->blend_color.g, c.green);
        EXPECT_EQ(left->blend_color.b, c.green);
    }
}

// From 550 each tube still hanging flies off, once; the sounds (63 at 0.8,
// -6 dB on channel 42 and 112 at 1.25, -4 dB on channel 41) play only on a
// tick that found one.
TEST_F(EntranceTest, EachFuelTubeIsSwitchedOnOnce) {
    Sprite& hanging = tube(kTubeHanging);
    Sprite& beyond = tube(3);
    start(9, 0, 540);
    animate();
    EXPECT_EQ(value(hanging, kTubeState), kTubeHanging) << "not before 550";
    start(9, 0, 560);
    animate();
    EXPECT_EQ(value(hanging, kTubeState), kTubeFlying);
    EXPECT_EQ(value(beyond, kTubeState), 3);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(63), 41);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(112), 40);
    EXPECT_EQ(level_frame::TestSoundBank::heard(63), (level_frame::TestSoundBank::Heard{63, 0.8, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(112), (level_frame::TestSoundBank::Heard{112, 1.25, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(level_frame::TestSoundBank::heard().size(), 0.0))
        << "none panned";
    level_frame::TestSoundBank::reset_channels();
    set_value(hanging, kTubeState, 5);
    animate();
    EXPECT_EQ(value(hanging, kTubeState), 5) << "once";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(63), -1);
}

// Each hit (kind 1, heading -90, value 11 at 2) rises at 200 + r(200) and
// spreads 256 + r(128); the first is drawn at the tops.
TEST_F(EntranceTest, TheBurstComesOnceAt600WithFourHitsFromTheFloor) {
    start(9, 0, 599.9);
    level_frame::TestSoundBank::reset_channels();
    random_seed = level_frame::seed_for({{128, 127}, {200, 199}});
    const std::vector<Sprite*> bursts = animate(kRandomsList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.75, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(w.number(kBattleAnimAdd), 760);
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY);
    EXPECT_EQ(value(*left, kRigEasingRate), 2);
    EXPECT_EQ(value(camera(frames), kScrollSlideY), 1048);
    EXPECT_EQ(value(camera(frames), kScrollShake), 30);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    ASSERT_EQ(bursts.size(), 4u);
    const double xs[] = {kCentre + 224, kCentre + 64, kCentre - 64, kCentre - 224};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bursts[i]->get_x(), xs[i]);
        EXPECT_EQ(bursts[i]->get_y(), kFloor);
        EXPECT_EQ(layer_index_of(*bursts[i]), kLayerBack);
        EXPECT_TRUE(in_range(value(*bursts[i], kRandomsValue4), 200, 399));
        EXPECT_TRUE(in_range(value(*bursts[i], kRandomsValue5), 256, 383));
        EXPECT_EQ(value(*bursts[i], kRandomsValue2), 1);
        EXPECT_EQ(value(*bursts[i], kRandomsValue9), -90);
        EXPECT_EQ(value(*bursts[i], kRandomsValue11), 2);
    }
    EXPECT_EQ(value(*bursts[0], kRandomsValue4), 399);
    EXPECT_EQ(value(*bursts[0], kRandomsValue5), 383);
    EXPECT_TRUE(animate(kRandomsList).empty());
}

// From 760 the body bobs, the head and hands by the phase a quarter turn
// behind.
TEST_F(EntranceTest, FromThe760MarkTheBodyBobs) {
    start(9, 0, 800);
    w.set(kBattleAnimSine, 86);
    animate();
    const double sine = 86 + 240 * level_frame::kTick;
    EXPECT_DOUBLE_EQ(w.number(kBattleBodyY), kCentreY + 20 * sin_degrees(sine));
    EXPECT_DOUBLE_EQ(value(*left, kRigGoalY), kCentreY + 80 + 20 * sin_degrees(sine - 90));
    Sprite& head = *parts_numbered(kBattlePartHead)[0];
    EXPECT_DOUBLE_EQ(value(head, kRigGoalY), kCentreY + 80 + 20 * sin_degrees(sine - 90));
}

// ---------------------------------------------------------------------------
// The second entrance.

TEST_F(EntranceTest, TheSecondEntranceHoldsTheBedAtFrame15) {
    Sprite& robin = player_sprite(frames);
    for (double clock : {100.0, 300.0, 700.0}) {
        robin.set_animation("Bed");
        robin.force_frame(18);
        robin.resume_animation();
        start(10, 0, clock);
        animate();
        EXPECT_EQ(robin.get_frame(), 15) << clock;
    }
    robin.force_frame(12);
    start(10, 0, 100);
    animate();
    EXPECT_EQ(robin.get_frame(), 12) << "earlier frames run on";
}

struct ChoiceCase {
    double choice;
    double clock_after;
    double anim_after;
    bool anger;
};

// The reaction window: anger at -1, the fight at once at 1, nothing at 0.
// The anger's sound is heard from the player (its offset from the view's
// middle, 544 here, over 22).
TEST_F(EntranceTest, ThePlayerAnswersTheChoiceAboutPolro) {
    for (const ChoiceCase& c : {ChoiceCase{-1, 750, 10, true}, ChoiceCase{1, 0, 0, false},
                                ChoiceCase{0, 690 + 60 * level_frame::kTick, 10, false}}) {
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Stand");
        set_value(player(), kMotherAniLock, 0);
        p.set(kPolroChoice, c.choice);
        start(10, 0, 690);
        level_frame::TestSoundBank::reset_channels();
        animate();
        EXPECT_EQ(level_frame::TestSoundBank::heard(12),
                  (c.anger ? level_frame::TestSoundBank::Heard{12, 1.5, 0} : level_frame::TestSoundBank::Heard{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (c.anger ? std::vector<double>{(static_cast<float>(player().exact_x) - 544.0f) / 22.0f}
                           : std::vector<double>{}));
        EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), c.clock_after) << c.choice;
        EXPECT_EQ(w.number(kBattleAnim), c.anim_after);
        EXPECT_EQ(robin.is_animation("Anger"), c.anger);
        EXPECT_EQ(value(player(), kMotherAniLock), c.anger ? 1 : 0);
    }
}

// Without a reaction the animation runs its whole course: the dark lifts,
// the body jolts, the player stands up, and the fight starts at 850.
TEST_F(EntranceTest, TheSecondEntranceRunsItsCourseWithoutAReaction) {
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Bed");
    set_value(player(), kMotherY, 1300.6);
    set_value(player(), kMotherAniLock, 1);
    start(10, 0, 0);
    animate();
    EXPECT_EQ(value(*left, kRigParentAngleJ), -35) << "the hands spread to their sides";
    EXPECT_EQ(value(*right, kRigDistanceM), -200);
    const int ticks = run(10, 2000);
    EXPECT_EQ(w.number(kBattleAnim), 0);
    // 850 units at one a tick, less the jumps at 380, 450 and 580.
    EXPECT_NEAR(ticks, 850 - 20 - 50 - 70 - 1, 2);
    EXPECT_EQ(p.number(kGoal), 0);
    EXPECT_EQ(p.number(kSpeed), 20);
    EXPECT_TRUE(robin.is_animation("Stand"));
    EXPECT_EQ(robin.get_y(), 1301);
    EXPECT_EQ(value(player(), kMotherAniLock), 0);
    EXPECT_EQ(value(*left, kRigParentAngleJ), 0) << "closed at the jolt";
    EXPECT_EQ(w.number(kBattleAnimAdd), 0) << "the rest pose's reset";
}

// The jolt flashes an effect of type 3 at (1250, 980) on the collisions
// layer, frame 27, once.
TEST_F(EntranceTest, TheJoltComesOnce) {
    start(10, 0, 449.5);
    level_frame::TestSoundBank::reset_channels();
    const std::vector<Sprite*> flash = animate(kEffectsList);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->get_x(), 1250);
    EXPECT_EQ(flash[0]->get_y(), 980);
    EXPECT_EQ(layer_index_of(*flash[0]), kLayerCollisions);
    EXPECT_EQ(value(*flash[0], kEffectsType), 3);
    EXPECT_EQ(flash[0]->get_frame(), 27);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}, {12, 0.7, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
    EXPECT_EQ(w.number(kBattleAnimAdd), 500);
    EXPECT_EQ(w.number(kBattleBodyX), kCentre + 15);
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY - 20);
    EXPECT_EQ(value(*left, kRigEasingRate), 15);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    set_value(*left, kRigEasingRate, 3);
    w.set(kBattleAnimAdd, 460);
    EXPECT_TRUE(animate(kEffectsList).empty());
    EXPECT_EQ(value(*left, kRigEasingRate), 3) << "not on the next tick";
}

}  // namespace starworm_entrances_test
