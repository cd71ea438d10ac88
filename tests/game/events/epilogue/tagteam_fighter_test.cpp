// The tag-team fighters' controller: turn-taking by the tag-out countdown,
// the health thresholds of the joint attacks and of both fighting, the
// joint-attack request, and the close-range swing; and the animation
// upkeep's sword hit boxes and footsteps.
#include <gtest/gtest.h>

#include "game/events/level/call_thunks.h"
#include "tests/game/events/epilogue/tagteam_fixture.h"

namespace tagteam_fighter_test {

using tagteam_test::kCentre;
using tagteam_test::kFloor;
using tagteam_test::TagteamFixture;

class TagteamFighterTest : public TagteamFixture {
protected:
    double state(int k) { return value(corner(k), kCornerState); }
};

// The countdown falls once for each fighter present; at -100 the ring
// passes to the other fighter, who tags in that same tick.
TEST_F(TagteamFighterTest, TheTagOutCountdownFallsOncePerFighterAndHandsTheRingOver) {
    start_fight(1);
    tick();
    EXPECT_EQ(state(2), kCornerTaggedOut) << "the fighter out of the ring leaves it";
    w.set(kCornerTagOut, -50);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kCornerTagOut), -52) << "60 a second for each of the two fighters";

    w.set(kCornerTagOut, -99.5);
    tick();
    EXPECT_EQ(w.number(kCornerBehave2), 2);
    EXPECT_GE(w.number(kCornerTagOut), 2);
    EXPECT_LE(w.number(kCornerTagOut), 8);
    EXPECT_EQ(state(2), kCornerTaggingIn) << "handled after the switch in the same tick";
    EXPECT_EQ(value(corner(2), kCornerWaiting), 0);
    EXPECT_GT(value(corner(2), kCornerArcSpeed), 0) << "it leaps in place";
}

TEST_F(TagteamFighterTest, ThePassingRingComesBackToFighterOneAfterTwo) {
    start_fight(2);
    w.set(kCornerTagOut, -99.5);
    tick();
    EXPECT_EQ(w.number(kCornerBehave2), 1);
}

// Below 60 % of the health above the beaten mark the joint attacks are
// armed; below 20 % both fight at once and no joint attack is armed again.
TEST_F(TagteamFighterTest, TheHealthThresholdsArmJointAttacksAndThenBringBothIn) {
    start_fight(1);
    tick();
    ASSERT_EQ(state(2), kCornerTaggedOut);
    set_value(body(1), kNpcHealth, 2651);
    tick();
    EXPECT_EQ(w.number(kCornerTogether2), 0);

    set_value(body(1), kNpcHealth, 2650);
    tick();
    EXPECT_EQ(w.number(kCornerTogether2), 1);
    EXPECT_EQ(w.number(kCornerTogether), 0);

    set_value(body(1), kNpcHealth, 1550);
    tick();
    EXPECT_EQ(w.number(kCornerBehave2), 0);
    EXPECT_EQ(w.number(kCornerTogether2), 0);
    EXPECT_EQ(state(2), kCornerTaggingIn) << "the waiting fighter comes in";
    tick();
    EXPECT_EQ(w.number(kCornerTogether2), 0) << "stays off while both fight";
}

// The move chosen in the tick of the request is dropped: the dispatcher
// puts both fighters into the joint attack, on one side.
TEST_F(TagteamFighterTest, AJointAttackRequestDropsTheMoveChosenWithIt) {
    start_fight(1);
    tick();
    call_set_corner_state_all_npc_n_corner_demo(frames, 1);
    set_value(corner(1), kCornerIdleWait, 5);
    w.set(kCornerTogether2, 1);
    w.set(kCornerTogether, 1);
    tick();
    EXPECT_EQ(state(1), kCornerJointAttack);
    EXPECT_EQ(state(2), kCornerJointAttack);
    EXPECT_EQ(value(corner(1), kCornerSide), value(corner(2), kCornerSide));
    EXPECT_EQ(std::abs(value(corner(1), kCornerSide)), 1);
    EXPECT_EQ(w.number(kCornerTogether2), 1);
    EXPECT_EQ(value(corner(1), kCornerClock), 0) << "the joint attack starts on the next tick";
}

// The fighter in the ring swings at a player within 140 px, unless he
// stands more than 48 px above its anchor. The move drawn first is the dive
// (draw 0 of 60), so that only the reach can bring the sword out.
TEST_F(TagteamFighterTest, CloseRangeNeedsThePlayerWithinReachAndNotTooHigh) {
    struct Case {
        double dx;
        double dy;
        bool swings;
    };
    const Case cases[] = {{140, -48, true}, {-100, 0, true}, {141, 0, false}, {50, -49, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        start_fight(1);
        call_set_corner_state_all_npc_n_corner_demo(frames, 1);
        set_value(corner(1), kCornerIdleWait, 5);
        set_value(body(1), kNpcEnabled, 0);
        anchor(1).set_position(kCentre, kFloor);
        player().set_position(kCentre + c.dx, kFloor + c.dy);
        random_seed = level_frame::seed_for({{60, 0}});
        tick();
        EXPECT_EQ(corner(1).is_animation("Sword Swing"), c.swings);
        EXPECT_EQ(state(1), c.swings ? kCornerSwordRun : kCornerDive);
        if (c.swings) {
            EXPECT_EQ(value(anchor(1), kDemoDirection), c.dx > 0 ? 1 : -1);
        }
    }
}

// The sword swing hurts only on its first two frames, and only a player at
// its height.
TEST_F(TagteamFighterTest, TheSwordSwingHurtsOnItsFirstTwoFrames) {
    tick();
    anchor(1).set_position(kCentre, kFloor);
    corner(1).set_position(kCentre, kFloor);
    player().set_position(kCentre + 50, kFloor);
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        restart_animation(corner(1), "Sword Swing");
        corner(1).force_frame(frame);
        const std::size_t before = player_hits(10).size();
        tick();
        EXPECT_EQ(player_hits(10).size() - before, frame <= 2 ? 1u : 0u);
    }
}

// A footstep plays once per pass through its frame.
TEST_F(TagteamFighterTest, AFootstepPlaysOncePerPassThroughItsFrame) {
    tick();
    set_value(body(1), kNpcMoving, 1);
    tick();
    ASSERT_EQ(corner(1).get_animation_name(), "Run");
    corner(1).force_frame(2);
    tick();
    level_frame::TestSoundBank::reset_channels();
    corner(1).force_frame(1);
    ticks(3);
    EXPECT_EQ(plays(122), 1);
    corner(1).force_frame(2);
    tick();
    corner(1).force_frame(1);
    tick();
    EXPECT_EQ(plays(122), 2);
}

}  // namespace tagteam_fighter_test
