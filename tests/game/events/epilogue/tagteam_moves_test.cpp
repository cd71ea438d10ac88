// The tag-team fighters' moves, each driven from a chosen step with the
// fight not yet running (a fighter in a move completes it whatever the
// fight's phase): the dive's aim, the slams, the blade's return, the
// charged shot, the joint attack's dangerous fall, and leaving the ring and
// coming back.
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "tests/game/events/epilogue/tagteam_fixture.h"

namespace tagteam_moves_test {

using tagteam_test::kCentre;
using tagteam_test::kFloor;
using tagteam_test::TagteamFixture;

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
    ticks(4);
    EXPECT_DOUBLE_EQ(anchor(1).exact_y, kFloor);
    EXPECT_DOUBLE_EQ(anchor(1).exact_x, kCentre) << "straight down";
    EXPECT_GE(clock(1), 200);
    EXPECT_EQ(corner(1).get_animation_name(), "Slam");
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
        tick();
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
        EXPECT_EQ(value(camera(frames), kScrollShake), 20);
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
    for (int t = 1; t <= 4; ++t) {
        SCOPED_TRACE(t);
        tick();
        const auto hits = player_hits(10);
        ASSERT_EQ(hits.size(), seen + 1);
        EXPECT_EQ(hits.back()->get_width(), 128);
        seen = hits.size();
    }
    EXPECT_DOUBLE_EQ(anchor(1).exact_y, kFloor) << "25 px a tick from 90 px up";
    EXPECT_EQ(value(camera(frames), kScrollShake), 12);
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
    tick();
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
    tick();
    EXPECT_EQ(string(body(2), kNpcStrWeaknesses), "");
    EXPECT_EQ(value(corner(2), kCornerArcEndX), kCentre + 320) << "fighter 2's corner";
    EXPECT_EQ(layer_index_of(corner(2)), kLayerBack);
    tick();
    EXPECT_LT(corner(2).blend_color.r, 255) << "it darkens as it leaves";
    set_value(corner(2), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(corner(2).get_animation_name(), "Slam B");
    corner(2).force_frame(10);
    tick();
    EXPECT_EQ(corner(2).get_frame(), 9);
    EXPECT_EQ(value(corner(2), kCornerWaiting), 1);

    call_set_corner_state_all_npc_n_corner_demo(frames, 2);
    set_value(corner(2), kCornerState, kCornerTaggingIn);
    tick();
    EXPECT_EQ(value(corner(2), kCornerWaiting), 0);
    EXPECT_EQ(string(body(2), kNpcStrWeaknesses), "") << "still in the air";
    set_value(corner(2), kCornerArcSpeed, 0);
    tick();
    EXPECT_EQ(string(body(2), kNpcStrWeaknesses), kWeaknessesOpen);
    const std::string pose = corner(2).get_animation_name();
    EXPECT_TRUE(pose == "Moon1 B" || pose == "Moon2 B" || pose == "Moon3 B") << pose;
}

}  // namespace tagteam_moves_test
