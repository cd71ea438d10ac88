// The tag-team fighters' moves, each driven from a chosen step with the
// fight not yet running (a fighter in a move completes it whatever the
// fight's phase): the dive's aim, the slams, the blade's return, the
// charged shot, the joint attack's dangerous fall, and leaving the ring and
// coming back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/scroll.h"
#include "game/events/epilogue/tagteam.h"
#include "game/events/level/call_thunks.h"
#include "runtime/random.h"
#include "tests/game/events/epilogue/tagteam_fixture.h"

namespace tagteam_moves_test {

using tagteam_test::kCentre;
using tagteam_test::kFloor;
using tagteam_test::TagteamFixture;
using level_frame::Sounds;

class TagteamMovesTest : public TagteamFixture {
protected:
    TagteamMovesTest() { tick(); }

    // Fighter k in that state at that step, its body following its anchor.
    void in_move(int k, double state, double clock) {
        set_value(corner(k), kCornerState, state);
        set_value(corner(k), kCornerClock, clock);
        set_value(body(k), kNpcEnabled, 0);
    }
    double clock(int k) { return value(corner(k), kCornerClock); }

    Sprite& effect(double type, double x, double y) {
        Sprite& e = place(kEffectsList, static_cast<int>(x), static_cast<int>(y));
        set_value(e, kEffectsType, type);
        return e;
    }
};

// The dive aims at the player but keeps to its facing's quarter.
TEST_F(TagteamMovesTest, TheDiveAngleIsLimitedByTheFacing) {
    struct Case {
        const char* name;
        double direction;
        double player_x;
        double player_y;
        double low;
        double high;
    };
    const Case cases[] = {
        {"right, player behind", 1, kCentre - 600, kFloor, 85, 85},
        {"right, player above ahead", 1, kCentre + 300, kFloor - 500, 30, 30},
        {"left, player behind", -1, kCentre + 600, kFloor, 95, 95},
        {"right, player below ahead", 1, kCentre + 150, kFloor, 30.01, 84.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor(1).set_position(kCentre, kFloor - 300);
        set_value(anchor(1), kDemoDirection, c.direction);
        player().set_position(c.player_x, c.player_y);
        in_move(1, kCornerDive, 3);
        set_value(corner(1), kCornerArcSpeed, 1);
        set_value(corner(1), kCornerArcProgress, 0.5);
        tick();
        EXPECT_EQ(clock(1), 4 + 1) << "it stopped at the top and began to hang";
        EXPECT_EQ(value(corner(1), kCornerArcSpeed), 0);
        EXPECT_EQ(corner(1).get_animation_name(), "Sword Flip");
        const double angle = value(corner(1), kCornerDiveAngle);
        EXPECT_GE(angle, c.low);
        EXPECT_LE(angle, c.high);
    }
}

// The dive lands on the floor and the move ends at its mark.
TEST_F(TagteamMovesTest, TheDiveFallsToTheFloorAndEnds) {
    anchor(1).set_position(kCentre, kFloor - 100);
    in_move(1, kCornerDive, 30);
    set_value(corner(1), kCornerDiveAngle, 90);
    Sounds heard;
    for (int t = 0; t < 4; ++t) {
        level_frame::TestSoundBank::reset_channels();
        tick();
        for (const auto& h : level_frame::TestSoundBank::heard()) heard.push_back(h);
    }
    EXPECT_EQ(heard, (Sounds{{23, 1.25, 0}, {29, 0.9, 2}})) << "the landing";
    EXPECT_DOUBLE_EQ(anchor(1).exact_y, kFloor);
    EXPECT_DOUBLE_EQ(anchor(1).exact_x, kCentre) << "straight down";
    EXPECT_GE(clock(1), 200);
    EXPECT_EQ(corner(1).get_animation_name(), "Slam");
    EXPECT_EQ(corner(1).get_frame(), 5) << "the slam from its fifth frame";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10) << "the landing shakes the view";
    ticks(30);
    EXPECT_EQ(value(corner(1), kCornerState), kCornerIdle);
}

// Only fighter 2's shockwave slam knocks the player over, and only on the
// ground; both send two shockwaves apart along the floor.
TEST_F(TagteamMovesTest, OnlyFighterTwosSlamKnocksAGroundedPlayerOver) {
    struct Case {
        int fighter;
        double air;
        bool knocked;
        double wave_speed;
    };
    const Case cases[] = {{1, 0, false, 800}, {2, 0, true, 300}, {2, 1, false, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fighter " << c.fighter << " air " << c.air);
        set_value(player(), kMotherMove1, 0);
        set_value(player(), kMotherAir, c.air);
        in_move(c.fighter, kCornerShockwave, 2);
        set_value(corner(c.fighter), kCornerArcSpeed, 0);
        const std::size_t before = live_instances(kRandomsList, value_equals(kRandomsValue2, kShockWaveEmitter)).size();
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{90, 0.85, 0}, {29, 0.9, 2}})) << "the landing";
        EXPECT_EQ(value(player(), kMotherMove1) == kStateStagger, c.knocked);
        if (c.knocked) {
            EXPECT_EQ(value(player(), kMotherMove3), 215);
        }
        const auto waves = live_instances(kRandomsList, value_equals(kRandomsValue2, kShockWaveEmitter));
        ASSERT_EQ(waves.size() - before, 2u);
        EXPECT_EQ(value(*waves[before], kRandomsValue3), c.wave_speed);
        EXPECT_EQ(value(*waves[before + 1], kRandomsValue3), -c.wave_speed);
        // Emitters that the level-wide effects run along the floor, not
        // hit boxes that never move.
        EXPECT_EQ(value(*waves[before], kRandomsType), kEmitterType);
        EXPECT_EQ(value(*waves[before + 1], kRandomsType), kEmitterType);
        // Each from 32 either side of the fighter's feet, on the sprites'
        // layer, living 50 and hurting for 10.
        EXPECT_EQ(waves[before]->exact_x, anchor(c.fighter).exact_x + 32);
        EXPECT_EQ(waves[before + 1]->exact_x, anchor(c.fighter).exact_x - 32);
        for (std::size_t i = before; i < waves.size(); ++i) {
            EXPECT_EQ(waves[i]->exact_y, anchor(c.fighter).exact_y);
            EXPECT_EQ(layer_index_of(*waves[i]), kLayerSprites);
            EXPECT_EQ(value(*waves[i], kRandomsValue6), 50);
            EXPECT_EQ(value(*waves[i], kRandomsValue7), 10);
        }
        EXPECT_EQ(value(camera(frames), kScrollShake), 20);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
        set_value(corner(c.fighter), kCornerState, kCornerIdle);
    }
}

// The leap slam's hit box is there on every tick of the fall, the landing's
// too, and no more after it.
TEST_F(TagteamMovesTest, TheFallingSlamHurtsOnEveryFallingTick) {
    anchor(1).set_position(kCentre, kFloor - 90);
    in_move(1, kCornerLeapSlam, 30);
    restart_animation(corner(1), "Slam");
    std::size_t seen = player_hits(10).size();
    Sounds heard;
    for (int t = 1; t <= 4; ++t) {
        SCOPED_TRACE(t);
        level_frame::TestSoundBank::reset_channels();
        tick();
        for (const auto& h : level_frame::TestSoundBank::heard()) heard.push_back(h);
        const auto hits = player_hits(10);
        ASSERT_EQ(hits.size(), seen + 1);
        EXPECT_EQ(hits.back()->get_width(), 128);
        EXPECT_EQ(hits.back()->get_height(), 112);
        EXPECT_EQ(corner(1).get_frame(), t < 4 ? 4 : 5) << "held at 4 in the fall, on from 5 once down";
        seen = hits.size();
    }
    EXPECT_DOUBLE_EQ(anchor(1).exact_y, kFloor) << "25 px a tick from 90 px up";
    EXPECT_EQ(value(camera(frames), kScrollShake), 12);
    // The fall's frame held with its sound, then the landing's.
    EXPECT_EQ(heard, (Sounds{{80, 1, 0}, {90, 0.85, 0}, {29, 0.9, 2}}));
    tick();
    EXPECT_EQ(player_hits(10).size(), seen);
}

// A blade comes back only to its thrower: when it lies near, or from clock
// 420 wherever it lies.
TEST_F(TagteamMovesTest, ABladeIsCaughtOnlyByItsThrower) {
    corner(1).set_position(kCentre - 300, kFloor);
    Sprite& others = effect(kGroundBladeEffect, kCentre - 300, kFloor);
    set_value(others, kEffectsVariable2, 2);
    set_value(others, kEffectsVariable3, 2);
    Sprite& own = effect(kGroundBladeEffect, kCentre + 544, kFloor);
    set_value(own, kEffectsVariable2, 1);
    set_value(own, kEffectsVariable3, 2);

    in_move(1, kCornerThrow, 300);
    tick();
    EXPECT_FALSE(is_destroyed(others));
    EXPECT_FALSE(is_destroyed(own));
    EXPECT_LT(clock(1), 500);

    set_value(corner(1), kCornerClock, 419);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{63, 1.8, -6}, {34, 3.5, -6}})) << "the catch";
    // Its flash, 48 over the anchor, spinning on the sprites' layer.
    const auto flashes = live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsAngle) == 1300; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, anchor(1).exact_x);
    EXPECT_EQ(flashes[0]->exact_y, anchor(1).exact_y - 48);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerSprites);
    // At frame 5, opacity 110, fading by 900 as it grows by 1200.
    EXPECT_EQ(flashes[0]->get_frame(), 5);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 110);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 900);
    EXPECT_EQ(value(*flashes[0], kEffectsResize), 1200);
    EXPECT_TRUE(is_destroyed(own)) << "taken back from the far edge";
    EXPECT_FALSE(is_destroyed(others));
    EXPECT_EQ(clock(1), 500);
    EXPECT_EQ(corner(1).get_animation_name(), "Catch");
}

TEST_F(TagteamMovesTest, ABladeWithinReachIsCaughtAtOnce) {
    corner(1).set_position(kCentre - 300, kFloor);
    Sprite& own = effect(kGroundBladeEffect, kCentre - 300 + 48, kFloor);
    set_value(own, kEffectsVariable2, 1);
    set_value(own, kEffectsVariable3, 2);
    in_move(1, kCornerThrow, 300);
    tick();
    EXPECT_TRUE(is_destroyed(own));
    EXPECT_EQ(clock(1), 500);
}

// Releasing a shot ends every shot still there; fighter 1 releases at
// clock 80, fighter 2 at 100.
TEST_F(TagteamMovesTest, ANewChargedShotEndsTheEarlierShots) {
    Sprite& earlier = effect(kSaturnShotEffect, kCentre, 100);
    set_value(earlier, kEffectsVariable3, 1);
    set_value(earlier, kEffectsVariable4, 1);
    in_move(2, kCornerChargedShot, 79);
    tick();
    EXPECT_FALSE(is_destroyed(earlier)) << "fighter 2 has not released yet";

    in_move(1, kCornerChargedShot, 79);
    set_value(anchor(1), kDemoDirection, -1);
    tick();
    EXPECT_TRUE(is_destroyed(earlier));
    const auto shots = effects_of(kSaturnShotEffect);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(value(*shots[0], kEffectsVariable4), 1) << "fighter 1's homes in";
    EXPECT_EQ(value(*shots[0], kEffectsVariable7), -300);
    EXPECT_EQ(corner(1).get_animation_name(), "Sword Swing");
}

// The joint attack is harmless until the falling half of its last hop,
// dangerous on every tick of that fall, and lands the mass attack.
TEST_F(TagteamMovesTest, TheJointAttacksBoxesComeOnlyWhileFalling) {
    anchor(1).set_position(kCentre, kFloor - 200);
    in_move(1, kCornerJointAttack, 13);
    set_value(corner(1), kCornerArcSpeed, 0.7);
    set_value(corner(1), kCornerArcProgress, 0.4);
    set_value(corner(1), kCornerArcEndX, kCentre);
    set_value(corner(1), kCornerArcEndY, kFloor);
    tick();
    EXPECT_TRUE(player_hits(10).empty());

    set_value(corner(1), kCornerArcProgress, 0.5);
    tick();
    ASSERT_EQ(player_hits(10).size(), 1u);
    EXPECT_EQ(value(corner(1), kCornerArcSpeed), 2) << "it drops the rest of the arc";
    EXPECT_EQ(corner(1).get_animation_name(), "Slam");

    set_value(corner(1), kCornerArcSpeed, 0);
    const std::size_t falling = player_hits(10).size();
    tick();
    EXPECT_EQ(player_hits(10).size(), falling) << "no box once landed";
    EXPECT_EQ(clock(1), 14 + 1);
    EXPECT_FALSE(w.has(kCornerMassAttack)) << "struck and removed in the same tick";
    EXPECT_EQ(value(camera(frames), kScrollShake), 50);
}

// A fighter that tags out cannot be hurt while it waits crouched at its
// corner; tagging in, it becomes vulnerable again only on landing.
TEST_F(TagteamMovesTest, AWaitingFighterCannotBeHurtUntilItLandsBackIn) {
    in_move(2, kCornerTaggedOut, 0);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 1.1, -8}))
        << "the leap out";
    EXPECT_EQ(string(body(2), kNpcStrWeaknesses), "");
    EXPECT_EQ(value(corner(2), kCornerArcEndX), kCentre + 320) << "fighter 2's corner";
    EXPECT_EQ(layer_index_of(corner(2)), kLayerBack);
    tick();
    EXPECT_LT(corner(2).blend_color.r, 255) << "it darkens as it leaves";
    set_value(corner(2), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(corner(2).get_animation_name(), "Slam B");
    EXPECT_EQ(corner(2).get_frame(), 5) << "down on the slam's fifth frame";
    corner(2).force_frame(10);
    tick();
    EXPECT_EQ(corner(2).get_frame(), 9);
    EXPECT_EQ(value(corner(2), kCornerWaiting), 1);

    call_set_corner_state_all_npc_n_corner_demo(frames, 2);
    set_value(corner(2), kCornerState, kCornerTaggingIn);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 1.1, -8}))
        << "the leap in";
    EXPECT_EQ(value(corner(2), kCornerWaiting), 0);
    EXPECT_EQ(string(body(2), kNpcStrWeaknesses), "") << "still in the air";
    set_value(corner(2), kCornerArcSpeed, 0);
    // The landing's pose, 1 + r(32768) / 10923, from a seed at its top.
    random_seed = level_frame::seed_for({{32768, 32767}});
    tick();
    EXPECT_EQ(string(body(2), kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(corner(2).get_animation_name(), "Moon3 B");
    // The landing's flash, 48 over the anchor (at whole pixels), on the
    // sprites' layer.
    const auto flashes = live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsAngle) == 1000; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, std::trunc(anchor(2).exact_x));
    EXPECT_EQ(flashes[0]->exact_y, std::trunc(anchor(2).exact_y - 48));
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerSprites);
    // At frame 5, opacity 110, fading by 600 as it grows by 1200.
    EXPECT_EQ(flashes[0]->get_frame(), 5);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 110);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 600);
    EXPECT_EQ(value(*flashes[0], kEffectsResize), 1200);
}

// Every arc hop of the moves from its row: where it turns first, its speed,
// its end (from the anchor along the facing, or from the centre), its
// control point above the floor, its animation and whoosh, the next step.
TEST_F(TagteamMovesTest, EachHopOfTheMovesTakesItsRow) {
    struct Case {
        const char* name;
        double state, clock, speed, end_x, height;
        const char* animation;
        double direction;
        double whoosh;  // its rate, at -8 dB
    };
    // Fighter 1 stands 400 left of the centre facing right.
    const double x = kCentre - 400;
    const Case cases[] = {
        {"dive 1", kCornerDive, 0, 1.75, x + 64, 400, "Sideflip", 1, 1.4},
        {"dive 2", kCornerDive, 1, 2, x + 128, 200, "Buttflip", 1, 1.3},
        {"dive 3", kCornerDive, 2, 1.75, x + 64, 500, "Sideflip", 1, 1.4},
        {"shockwave out", kCornerShockwave, 0, 1.5, kCentre - 512, 400, "Buttflip", -1, 1.3},
        {"shockwave in", kCornerShockwave, 1, 2, kCentre - 288, 500, "Slam", 1, 1.4},
        {"together 1", kCornerJointAttack, 10, 1.5, x + 64, 400, "Sideflip", 1, 1.4},
        {"together 2", kCornerJointAttack, 11, 1.75, x + 80, 200, "Buttflip", 1, 1.3},
        {"together 3", kCornerJointAttack, 12, 0.7, x + 64, 600, "Sideflip", 1, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor(1).set_position(x, kFloor);
        set_value(anchor(1), kDemoDirection, 1);
        in_move(1, c.state, c.clock);
        set_value(corner(1), kCornerArcSpeed, 0);
        // (The joint attack's whooshes take one channel of their own.)
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(value(corner(1), kCornerArcSpeed), c.speed);
        EXPECT_EQ(value(corner(1), kCornerArcEndX), c.end_x);
        EXPECT_EQ(value(corner(1), kCornerArcControlY), kFloor - c.height);
        EXPECT_EQ(corner(1).get_animation_name(), c.animation);
        EXPECT_EQ(value(anchor(1), kDemoDirection), c.direction);
        EXPECT_EQ(clock(1), c.clock + 1);
        EXPECT_EQ(plays(100), 1);
        EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, c.whoosh, -8}));
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(100), sound_pan(frames, x))
            << "from the fighter";
        if (c.state == kCornerJointAttack) {
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(100), 47) << "channel 48";
        }
        if (c.state == kCornerJointAttack && c.clock == 12) {
            // The last hop lands in its tick with a thud on channel 44.
            EXPECT_EQ(level_frame::TestSoundBank::heard(120), (level_frame::TestSoundBank::Heard{120, 0.6, -4}));
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(120), 43) << "channel 44";
            EXPECT_EQ(AudioManager::channels[43].pan, sound_pan(frames, x)) << "from the fighter, as it takes the hop";
        }
        set_value(corner(1), kCornerState, kCornerIdle);
    }
}

// After the leap slam fighter 1 springs 380 at the player with a sword
// flip, lands, slides on 70 a second and ends at 250; fighter 2 waits a
// quarter of a second after its slam and ends.
TEST_F(TagteamMovesTest, AfterTheLeapSlamFighterOneSpringsAndSlidesAndFighterTwoWaits) {
    anchor(1).set_position(kCentre - 400, kFloor);
    set_value(anchor(1), kDemoDirection, -1);
    in_move(1, kCornerLeapSlam, 205);
    set_value(corner(1), kCornerArcSpeed, 0);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(12), (level_frame::TestSoundBank::Heard{12, 0.8, 0})) << "the spring";
    EXPECT_EQ(clock(1), 211);
    EXPECT_EQ(value(anchor(1), kDemoDirection), 1) << "faces the player";
    EXPECT_EQ(value(corner(1), kCornerArcSpeed), 2.5);
    EXPECT_EQ(value(corner(1), kCornerArcEndX), kCentre - 400 + 380);
    EXPECT_EQ(value(corner(1), kCornerArcControlY), kFloor - 70);
    EXPECT_EQ(corner(1).get_animation_name(), "Sword Flip");

    set_value(corner(1), kCornerArcSpeed, 0);
    const double landed_x = anchor(1).exact_x;
    tick();
    EXPECT_EQ(corner(1).get_animation_name(), "Land");
    EXPECT_DOUBLE_EQ(clock(1), 212);
    EXPECT_DOUBLE_EQ(anchor(1).exact_x, landed_x + 70 * level_frame::kTick);
    EXPECT_EQ(value(corner(1), kCornerTrail), 0);
    // The slide raises dust at -16 + r(33) across and r(7) down from the
    // anchor, turned 90 x r(4): the first from a seed at all three tops.
    std::vector<double> dust;  // x, y, angle, layer
    for (int t = 0; t < 37; ++t) {
        const std::size_t before = live_instances(kEffectsList, [](const Sprite&) { return true; }).size();
        random_seed = level_frame::seed_for({{33, 32}, {7, 6}, {4, 3}});
        tick();
        const auto all = live_instances(kEffectsList, [](const Sprite&) { return true; });
        if (dust.empty() && all.size() > before) {
            dust = {all.back()->exact_x - std::trunc(anchor(1).exact_x - 16 + 32),
                    all.back()->exact_y - std::trunc(anchor(1).exact_y + 6), all.back()->get_angle(),
                    static_cast<double>(layer_index_of(*all.back()))};
        }
    }
    EXPECT_EQ(dust, (std::vector<double>{0, 0, 270, kLayerSprites})) << "the first dust, from the anchor";
    EXPECT_EQ(value(corner(1), kCornerState), kCornerLeapSlam) << "clock 249";
    tick();
    EXPECT_EQ(value(corner(1), kCornerState), kCornerIdle);

    in_move(2, kCornerLeapSlam, 205);
    set_value(corner(2), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(clock(2), 236) << "235, then its first tick of waiting";
    ticks(13);
    EXPECT_EQ(value(corner(2), kCornerState), kCornerLeapSlam);
    tick();
    EXPECT_EQ(value(corner(2), kCornerState), kCornerIdle);
}

// The blade throw: frozen and marked while it aims at the player for 50
// ticks, then the throw (fighter 2's blade flies back), 20 ticks standing,
// then walking unarmed until the catch; the move ends at the catch's
// frame 7, facing the centre.
TEST_F(TagteamMovesTest, TheThrowAimsThrowsWalksAndEndsAfterTheCatch) {
    struct Case {
        int fighter;
        double spin;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.fighter);
        Sprite& a = anchor(c.fighter);
        a.set_position(kCentre + 300, kFloor);
        set_value(a, kDemoDirection, 1);
        in_move(c.fighter, kCornerThrow, 0);
        corner(c.fighter).set_animation_speed(8);
        set_value(body(c.fighter), kNpcMoving, 1);
        tick();
        EXPECT_EQ(clock(c.fighter), 1);
        EXPECT_EQ(value(body(c.fighter), kNpcMoving), 0);
        EXPECT_EQ(corner(c.fighter).speed, 0) << "frozen on its frame";
        EXPECT_EQ(value(a, kDemoDirection), -1) << "faces the player";
        EXPECT_EQ(value(body(c.fighter), kNpcDirection), -1);
        const auto marks = effects_of(kPlacedMarkEffect);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(value(*marks[0], kEffectsX), a.exact_x);
        EXPECT_EQ(value(*marks[0], kEffectsY), a.exact_y - 1.5 * a.get_scaled_height());
        EXPECT_EQ(value(*marks[0], kEffectsVariable), 1);
        marks[0]->destroy();

        set_value(corner(c.fighter), kCornerClock, 49);
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(121), (level_frame::TestSoundBank::Heard{121, 1.2, -3}))
            << "the throw";
        EXPECT_EQ(clock(c.fighter), 150);
        EXPECT_EQ(corner(c.fighter).get_animation_name(), c.fighter == 1 ? "Throw" : "Throw B");
        const auto blades = effects_of(kGroundBladeEffect);
        ASSERT_EQ(blades.size(), 1u);
        EXPECT_EQ(blades[0]->exact_x, kCentre + 300 - 48);
        EXPECT_EQ(blades[0]->exact_y, kFloor - 54);
        EXPECT_EQ(value(*blades[0], kEffectsVariable), -1);
        EXPECT_EQ(value(*blades[0], kEffectsVariable2), c.fighter);
        EXPECT_EQ(value(*blades[0], kEffectsVariable4), c.spin);
        blades[0]->destroy();

        set_value(corner(c.fighter), kCornerClock, 169);
        tick();
        EXPECT_EQ(clock(c.fighter), 300);
        EXPECT_EQ(value(body(c.fighter), kNpcMoving), 1) << "walks unarmed";

        // As the catch leaves it: the body stopped, the clock at 500.
        set_value(body(c.fighter), kNpcMoving, 0);
        set_value(corner(c.fighter), kCornerClock, 500);
        corner(c.fighter).force_frame(6);
        tick();
        EXPECT_EQ(value(corner(c.fighter), kCornerState), kCornerThrow) << "the catch not yet at frame 7";
        corner(c.fighter).force_frame(7);
        tick();
        EXPECT_EQ(value(corner(c.fighter), kCornerState), kCornerIdle);
        EXPECT_EQ(value(a, kDemoDirection), -1) << "faces the centre";
        EXPECT_EQ(corner(c.fighter).get_animation_name(), c.fighter == 1 ? "Action Idle" : "Action Idle B");
    }
}

// The sword run: 0.3 s to set off, a run in the direction then taken until
// within 64 of the player (inclusive), a skidding swing with the trail on,
// and the end from clock 60 at the swing's frame 8.
TEST_F(TagteamMovesTest, TheSwordRunSetsOffRunsAndSwingsWithinReach) {
    Sprite& a = anchor(1);
    a.set_position(kCentre - 300, kFloor);
    in_move(1, kCornerSwordRun, 0);
    tick();
    EXPECT_EQ(value(a, kDemoDirection), 1);
    EXPECT_DOUBLE_EQ(clock(1), level_frame::kTick) << "seconds, not ticks";
    set_value(corner(1), kCornerClock, 0.29);
    tick();
    EXPECT_EQ(clock(1), 11) << "10 at 0.3, and the run starts in the tick";
    EXPECT_EQ(value(body(1), kNpcMoving), 1);
    EXPECT_EQ(value(body(1), kNpcDirection), 1);

    a.set_x(kCentre - 65);
    tick();
    EXPECT_EQ(clock(1), 11) << "65 away";
    a.set_x(kCentre - 64);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(121), (level_frame::TestSoundBank::Heard{121, 1, -3})) << "the swing";
    EXPECT_EQ(clock(1), 13 + 1);
    EXPECT_EQ(value(body(1), kNpcMoving), 0);
    EXPECT_EQ(value(body(1), kNpcDecelerate), 1800);
    EXPECT_EQ(value(corner(1), kCornerTrail), 19) << "on at 20, less this tick's afterimage";
    EXPECT_EQ(corner(1).get_animation_name(), "Sword Swing");

    set_value(corner(1), kCornerClock, 59);
    corner(1).force_frame(8);
    tick();
    EXPECT_EQ(value(corner(1), kCornerState), kCornerIdle);
    EXPECT_EQ(value(corner(1), kCornerTrail), 0);
    EXPECT_EQ(corner(1).get_animation_name(), "Action Idle");
}

// The charge: it shakes facing the centre with its sound, puffs every 6
// ticks (the first at once), and fighter 1 releases at 80 with the shot 48
// ahead and 54 up, the screen flash and its sounds.
TEST_F(TagteamMovesTest, TheChargeShakesAndPuffsUntilTheRelease) {
    Sprite& a = anchor(1);
    a.set_position(kCentre - 300, kFloor);
    set_value(a, kDemoDirection, -1);
    in_move(1, kCornerChargedShot, 0);
    const int shakes = plays(104);
    // A puff rises from -32 + r(65) across and 16 + r(96) up at 100 +
    // r(100): the first from a seed at the tops of its place, the next at
    // the top of its speed (a draw of r(1) is 0 from any seed).
    const auto puffs = [&] {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsMoveDir) == -90 && value(e, kEffectsMoveSpeed) >= 100;
        });
    };
    random_seed = level_frame::seed_for({{65, 64}, {96, 95}});
    tick();
    ASSERT_EQ(puffs().size(), 1u);
    EXPECT_EQ(puffs()[0]->exact_x, kCentre - 300 - 32 + 64);
    EXPECT_EQ(puffs()[0]->exact_y, kFloor - 16 - 95);
    EXPECT_EQ(layer_index_of(*puffs()[0]), kLayerSprites);
    EXPECT_EQ(puffs()[0]->speed, 20);
    EXPECT_EQ(corner(1).get_animation_name(), "Shaking");
    EXPECT_EQ(plays(104), shakes + 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(104), (level_frame::TestSoundBank::Heard{104, 0.55, -2}));
    EXPECT_EQ(value(a, kDemoDirection), 1) << "faces the centre";
    EXPECT_EQ(value(body(1), kNpcDirection), 1);
    EXPECT_EQ(effects_of(kPlacedMarkEffect).size(), 1u) << "fighter 1's warning";
    // With it a wide glow behind, 48 over the anchor, at frame 122, two and
    // a half times an effect's size, coming in from clear (by 450) as it
    // shrinks by 1500.
    Sprite& plain = place(kEffectsList);
    const float image = plain.get_scaled_width();
    plain.destroy();
    const auto wide = live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == -1500; });
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0]->exact_x, a.exact_x);
    EXPECT_EQ(wide[0]->exact_y, a.exact_y - 48);
    EXPECT_EQ(layer_index_of(*wide[0]), kLayerBack);
    EXPECT_EQ(wide[0]->get_frame(), 122);
    EXPECT_FLOAT_EQ(wide[0]->get_scaled_width(), 2.5f * image);
    EXPECT_FLOAT_EQ(wide[0]->get_scaled_height(), 2.5f * image);
    EXPECT_EQ(value(*wide[0], kEffectsOpacity), 0);
    EXPECT_EQ(wide[0]->blend_color.a, 0);
    EXPECT_EQ(value(*wide[0], kEffectsSubOpacity), -450);
    EXPECT_EQ(value(corner(1), kCornerPuffs), 1 - 6) << "a puff at once";
    ticks(4);
    EXPECT_EQ(value(corner(1), kCornerPuffs), -1);
    random_seed = level_frame::seed_for({{1, 0}, {1, 0}, {100, 99}});
    tick();
    EXPECT_EQ(value(corner(1), kCornerPuffs), 0 - 6) << "the next, 6 ticks on";
    ASSERT_EQ(puffs().size(), 2u);
    EXPECT_EQ(value(*puffs()[1], kEffectsMoveSpeed), 199);
    EXPECT_EQ(clock(1), 6);

    set_value(corner(1), kCornerClock, 79);
    const int swings = plays(121);
    tick();
    EXPECT_EQ(clock(1), 150);
    EXPECT_EQ(corner(1).get_animation_name(), "Sword Swing");
    EXPECT_EQ(plays(121), swings + 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(121), (level_frame::TestSoundBank::Heard{121, 1, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(95), (level_frame::TestSoundBank::Heard{95, 0.65, 4}));
    // The release's glow, 48 over the anchor behind, and the flash over the view.
    const auto glows = live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == 1500; });
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->exact_x, a.exact_x);
    EXPECT_EQ(glows[0]->exact_y, a.exact_y - 48);
    EXPECT_EQ(layer_index_of(*glows[0]), kLayerBack);
    // The glow at frame 122, a fifth of an effect's size, clear and
    // coming in from 150 while it fades by 600; the flash at frame 23 over
    // the 1280 by 720 view at 40, fading by 100.
    EXPECT_EQ(glows[0]->get_frame(), 122);
    EXPECT_FLOAT_EQ(glows[0]->get_scaled_width(), 0.2f * image);
    EXPECT_FLOAT_EQ(glows[0]->get_scaled_height(), 0.2f * image);
    EXPECT_EQ(value(*glows[0], kEffectsOpacity), 150);
    EXPECT_EQ(glows[0]->blend_color.a, 0);
    EXPECT_EQ(value(*glows[0], kEffectsSubOpacity), 600);
    const auto screen = effects_of(16);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0]->exact_x, reference_object(frames).exact_x);
    EXPECT_EQ(screen[0]->exact_y, reference_object(frames).exact_y);
    EXPECT_EQ(layer_index_of(*screen[0]), kLayerHud);
    EXPECT_EQ(screen[0]->get_frame(), 23);
    EXPECT_FLOAT_EQ(screen[0]->get_scaled_width(), 1280);
    EXPECT_FLOAT_EQ(screen[0]->get_scaled_height(), 720);
    EXPECT_EQ(value(*screen[0], kEffectsOpacity), 40);
    EXPECT_EQ(screen[0]->blend_color.a, 102) << "40%";
    EXPECT_EQ(value(*screen[0], kEffectsSubOpacity), 100);
    const auto shots = effects_of(kSaturnShotEffect);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->exact_x, kCentre - 300 + 48);
    EXPECT_EQ(shots[0]->exact_y, kFloor - 54);
    EXPECT_EQ(value(*shots[0], kEffectsVariable7), 300);
    EXPECT_FALSE(shots[0]->is_visible());

    set_value(corner(1), kCornerClock, 210);
    corner(1).force_frame(8);
    tick();
    EXPECT_EQ(value(corner(1), kCornerState), kCornerIdle);
    EXPECT_EQ(corner(1).get_animation_name(), "Action Idle");
}

// The joint attack's first tick: the count of moves to the next one drawn
// (3 + r / 3641), the fighter facing its side, harmless, open to hits, off
// to the side behind it (fighter 1 448 from the centre, fighter 2 416),
// white on the sprites' layer. A quarter of a second after landing the hops
// begin; after the mass attack it leaps back to a random point of the arena
// and ends once down.
TEST_F(TagteamMovesTest, TheJointAttackGoesToItsSideHopsAndLeapsBack) {
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        anchor(k).set_position(kCentre, kFloor);
        set_value(anchor(k), kDemoDirection, 1);
        in_move(k, kCornerJointAttack, 0);
        set_value(corner(k), kCornerSide, -1);
        set_string(body(k), kNpcStrWeaknesses, "");
        tint_with(corner(k), Color{100, 100, 100, 200});
        // From a seed at the top of r: 3 + 32767 / 3641.
        random_seed = level_frame::seed_for({{32768, 32767}});
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(w.number(kCornerTogether), 3 + 8);
        EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 1.2, -8}));
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(100), sound_pan(frames, kCentre))
            << "from the fighter";
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(100), 47) << "channel 48";
        EXPECT_EQ(value(anchor(k), kDemoDirection), -1);
        EXPECT_EQ(value(body(k), kNpcMoving), 0);
        EXPECT_EQ(value(body(k), kNpcEnabled), 0);
        EXPECT_EQ(string(body(k), kNpcStrWeaknesses), kWeaknessesOpen);
        EXPECT_EQ(value(corner(k), kCornerArcSpeed), 1.25);
        EXPECT_EQ(value(corner(k), kCornerArcEndX), kCentre + (k == 1 ? 448 : 416));
        EXPECT_EQ(value(corner(k), kCornerArcControlY), kFloor - 500);
        EXPECT_EQ(clock(k), 1);
        EXPECT_EQ(corner(k).get_animation_name(), k == 1 ? "Flip" : "Flip B");
        EXPECT_EQ(corner(k).blend_color.r, 255) << "white";
        EXPECT_EQ(corner(k).blend_color.g, 255);
        EXPECT_EQ(corner(k).blend_color.b, 255);
        EXPECT_EQ(layer_index_of(corner(k)), kLayerSprites);
        set_value(corner(k), kCornerState, kCornerIdle);
    }

    set_value(anchor(1), kDemoDirection, 1);
    in_move(1, kCornerJointAttack, 1.24);
    set_value(corner(1), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(clock(1), 11) << "10 at 1.25, and the first hop in the tick";
    EXPECT_EQ(value(corner(1), kCornerArcSpeed), 1.5);

    in_move(1, kCornerJointAttack, 79);
    set_value(corner(1), kCornerArcSpeed, 0);
    // From a seed at the top of its spot r(896).
    random_seed = level_frame::seed_for({{896, 895}});
    tick();
    EXPECT_EQ(clock(1), 210);
    EXPECT_EQ(value(corner(1), kCornerArcSpeed), 1.65);
    EXPECT_EQ(value(corner(1), kCornerArcEndX), kCentre - 448 + 895);
    EXPECT_EQ(value(corner(1), kCornerArcControlY), kFloor - 400);
    EXPECT_EQ(corner(1).get_animation_name(), "Flip");
    EXPECT_EQ(value(corner(1), kCornerState), kCornerJointAttack) << "still in the air";
    set_value(corner(1), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(value(corner(1), kCornerState), kCornerIdle);
}

// After the aim the dive hangs at its top for 16 ticks; at clock 20 it
// jumps to 30 with its sound and falls along its angle in the same tick.
TEST_F(TagteamMovesTest, TheDiveHangsSixteenTicksThenFallsWithItsSound) {
    anchor(1).set_position(kCentre, kFloor - 300);
    in_move(1, kCornerDive, 4);
    set_value(corner(1), kCornerDiveAngle, 90);
    ticks(15);
    EXPECT_EQ(clock(1), 19);
    EXPECT_EQ(anchor(1).exact_y, kFloor - 300) << "hanging";
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(clock(1), 30);
    EXPECT_EQ(level_frame::TestSoundBank::frequency_of(12), 0.8);
    EXPECT_EQ(level_frame::TestSoundBank::heard(12), (level_frame::TestSoundBank::Heard{12, 0.8, 0}));
    EXPECT_DOUBLE_EQ(anchor(1).exact_y, kFloor - 300 + 1800 * level_frame::kTick) << "falling from this tick";
    EXPECT_EQ(anchor(1).exact_x, kCentre) << "straight down";
}

// The leap slam faces the player, leaves its body, flips and leaps at
// speed 2 toward the point mirrored beyond the player, 600 high; at half
// the arc it stops above him and the slam begins.
TEST_F(TagteamMovesTest, TheLeapSlamLeapsBeyondThePlayerAndStopsAtTheTop) {
    struct Case {
        int fighter;
        double x, direction, player_x, end_x;
        const char* flip;
        const char* slam;
    };
    const Case cases[] = {{1, kCentre - 400, -1, kCentre, kCentre + 400, "Flip", "Slam"},
                          {2, kCentre + 300, 1, kCentre - 100, kCentre - 500, "Flip B", "Slam B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighter);
        const int k = c.fighter;
        anchor(k).set_position(c.x, kFloor);
        set_value(anchor(k), kDemoDirection, c.direction);
        player().set_position(c.player_x, kFloor);
        in_move(k, kCornerLeapSlam, 0);
        set_value(body(k), kNpcMoving, 1);
        set_value(body(k), kNpcEnabled, 1);
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(value(anchor(k), kDemoDirection), -c.direction) << "faces the player";
        EXPECT_EQ(value(body(k), kNpcMoving), 0);
        EXPECT_EQ(value(body(k), kNpcEnabled), 0);
        EXPECT_EQ(value(corner(k), kCornerTrail), 19) << "on at 20, less this tick's afterimage";
        EXPECT_EQ(corner(k).get_animation_name(), c.flip);
        EXPECT_EQ(value(corner(k), kCornerArcSpeed), 2);
        EXPECT_EQ(value(corner(k), kCornerArcEndX), c.end_x);
        EXPECT_EQ(value(corner(k), kCornerArcControlY), kFloor - 600);
        EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 1.2, -8}));
        EXPECT_EQ(clock(k), 1);

        set_value(corner(k), kCornerArcProgress, 0.5);
        tick();
        EXPECT_EQ(clock(k), 2 + 1) << "2, and the hang counts from this tick";
        EXPECT_EQ(value(corner(k), kCornerArcSpeed), 0);
        EXPECT_EQ(corner(k).get_animation_name(), c.slam);
        EXPECT_EQ(corner(k).get_frame(), 1) << "from its start";
        set_value(corner(k), kCornerState, kCornerIdle);
    }
}

// The shockwave slam ends at the slam's frame 13, back in the idle pose.
TEST_F(TagteamMovesTest, TheShockwaveSlamEndsAtFrameThirteen) {
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        in_move(k, kCornerShockwave, 3);
        restart_animation(corner(k), "Slam");
        corner(k).force_frame(12);
        tick();
        EXPECT_EQ(value(corner(k), kCornerState), kCornerShockwave);
        EXPECT_EQ(clock(k), 4);
        corner(k).force_frame(13);
        tick();
        EXPECT_EQ(value(corner(k), kCornerState), kCornerIdle);
        EXPECT_EQ(corner(k).get_animation_name(), k == 1 ? "Action Idle" : "Action Idle B");
    }
}

// Fighter 2's charge starts with an explosion at its body, 42 up, instead
// of fighter 1's warning and glow.
TEST_F(TagteamMovesTest, FighterTwosChargeStartsWithAnExplosionAtItsBody) {
    anchor(2).set_position(kCentre + 300, kFloor);
    body(2).set_position(kCentre + 300, kFloor);
    in_move(2, kCornerChargedShot, 0);
    const auto front = [&] {
        return live_instances(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerFront; });
    };
    const std::size_t before = front().size();
    tick();
    const auto bursts = front();
    ASSERT_EQ(bursts.size(), before + 1);
    EXPECT_EQ(bursts.back()->exact_x, kCentre + 300);
    EXPECT_EQ(bursts.back()->exact_y, kFloor - 42);
    EXPECT_TRUE(effects_of(kPlacedMarkEffect).empty()) << "no warning for fighter 2";
    EXPECT_EQ(corner(2).get_animation_name(), "Shaking B");
}

// The tag-in ends at clock 90 in the idle pose, facing the centre.
TEST_F(TagteamMovesTest, TheTagInEndsAtNinetyFacingTheCentre) {
    anchor(2).set_position(kCentre + 320, kFloor);
    set_value(anchor(2), kDemoDirection, 1);
    in_move(2, kCornerTaggingIn, 88);
    set_value(corner(2), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(value(corner(2), kCornerState), kCornerTaggingIn);
    EXPECT_EQ(clock(2), 89);
    tick();
    EXPECT_EQ(value(corner(2), kCornerState), kCornerIdle);
    EXPECT_EQ(corner(2).get_animation_name(), "Action Idle B");
    EXPECT_EQ(value(anchor(2), kDemoDirection), -1);
}

}  // namespace tagteam_moves_test
