// The tag-team fighters' controller: turn-taking by the tag-out countdown,
// the health thresholds of the joint attacks and of both fighting, the
// joint-attack request, and the close-range swing; and the animation
// upkeep's sword hit boxes and footsteps.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/events/level/call_thunks.h"
#include "runtime/random.h"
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
    // The new countdown is 2 + r(7), the hand-over the tick's first draw.
    random_seed = level_frame::seed_for({{7, 6}});
    tick();
    EXPECT_EQ(w.number(kCornerBehave2), 2);
    EXPECT_EQ(w.number(kCornerTagOut), 8);
    EXPECT_EQ(state(2), kCornerTaggingIn) << "handled after the switch in the same tick";
    EXPECT_EQ(value(corner(2), kCornerWaiting), 0);
    EXPECT_GT(value(corner(2), kCornerArcSpeed), 0) << "it leaps in place";
}

// Each move the fighter in the ring starts counts the countdown down by
// one; the move that brings it to 0 sends it on below 0 by 1 + r(80),
// drawn after the move's r(60).
TEST_F(TagteamFighterTest, TheLastMoveBeforeATagOutSendsTheCountdownBelowZero) {
    start_fight(1);
    tick();
    call_set_corner_state_all_npc_n_corner_demo(frames, 1);
    set_value(corner(1), kCornerIdleWait, 5);
    w.set(kCornerTagOut, 1);
    random_seed = level_frame::seed_for({{60, 59}, {80, 79}});
    tick();
    EXPECT_EQ(global(frames, kGlobalScratch3), 59) << "the move's draw at its top";
    EXPECT_EQ(w.number(kCornerTagOut), -80 - 2) << "at the top of its draw, then a sixtieth for each fighter";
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
        const std::vector<Sprite*> hits = player_hits(10);
        ASSERT_EQ(hits.size() - before, frame <= 2 ? 1u : 0u);
        if (frame > 2) continue;
        // 180 by 128, 60 ahead of the fighter and 40 up.
        const Sprite& hit = *hits.back();
        const Sprite& a = anchor(1);
        EXPECT_EQ((std::vector<double>{hit.exact_x, hit.exact_y, hit.get_scaled_width(), hit.get_scaled_height()}),
                  (std::vector<double>{std::trunc(a.exact_x + 60 * value(a, kDemoDirection)), std::trunc(a.exact_y - 40),
                                       180, 128}));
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

// A player knocked over sends the fighter in the ring running at him with
// the sword, whatever move it drew (here the dive, draw 0 of 60), even from
// beyond the close range.
TEST_F(TagteamFighterTest, AKnockedOverPlayerDrawsTheSwordRunFromAfar) {
    start_fight(1);
    call_set_corner_state_all_npc_n_corner_demo(frames, 1);
    set_value(corner(1), kCornerIdleWait, 5);
    set_value(body(1), kNpcEnabled, 0);
    anchor(1).set_position(kCentre, kFloor);
    set_value(anchor(1), kDemoDirection, 1);
    player().set_position(kCentre - 400, kFloor);
    set_value(player(), kMotherMove1, kStateStagger);
    random_seed = level_frame::seed_for({{60, 0}});
    tick();
    EXPECT_EQ(state(1), kCornerSwordRun);
    EXPECT_EQ(value(anchor(1), kDemoDirection), -1) << "faces the player";
}

// The sword flip hurts a player within 90 px across and whose centre is
// within 96 px of the fighter's y - 56, with a box at the player's centre.
TEST_F(TagteamFighterTest, TheSwordFlipHurtsOnlyWithinItsReach) {
    struct Case {
        double dx;
        double dy;  // of the player's centre from the fighter's y - 56
        bool hurts;
    };
    const Case cases[] = {{90, 0, true}, {-90, 96, true}, {0, -96, true}, {91, 0, false}, {0, 97, false},
                          {-20, -97, false}};
    tick();
    anchor(1).set_position(kCentre, kFloor);
    corner(1).set_position(kCentre, kFloor);
    player().set_position(kCentre, kFloor);
    const double half_height = kFloor - player_centre_y(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        player().set_position(kCentre + c.dx, kFloor - 56 + c.dy + half_height);
        restart_animation(corner(1), "Sword Flip");
        const std::size_t before = player_hits(10).size();
        // The first case's flip whooshes on fighter 1's channel (48), at
        // the top of (120 + r(50)) / 100.
        level_frame::TestSoundBank::reset_channels();
        random_seed = level_frame::seed_for({{50, 49}});
        tick();
        if (&c == &cases[0]) {
            EXPECT_EQ(level_frame::TestSoundBank::heard(80), (level_frame::TestSoundBank::Heard{80, 1.69, 0}));
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(80), 47);
            EXPECT_EQ(AudioManager::channels[47].pan, sound_pan(frames, corner(1).exact_x)) << "from the fighter";
        }
        const std::vector<Sprite*> hits = player_hits(10);
        ASSERT_EQ(hits.size() - before, c.hurts ? 1u : 0u);
        if (!c.hurts) continue;
        EXPECT_EQ(hits.back()->exact_x, std::trunc(player().exact_x));
        EXPECT_EQ(hits.back()->exact_y, std::trunc(player_centre_y(frames)));
        EXPECT_EQ(hits.back()->get_width(), 8);
    }
}

// The run's two footsteps: frame 1 at ratio 1.1, frame 4 higher, at 1.2.
TEST_F(TagteamFighterTest, TheRunsSecondFootstepIsHigher) {
    tick();
    set_value(body(1), kNpcMoving, 1);
    tick();
    ASSERT_EQ(corner(1).get_animation_name(), "Run");
    for (const auto& [frame, ratio] : {std::pair{1, 1.1}, std::pair{4, 1.2}}) {
        SCOPED_TRACE(frame);
        corner(1).force_frame(2);
        tick();
        level_frame::TestSoundBank::reset_channels();
        corner(1).force_frame(frame);
        tick();
        EXPECT_EQ(plays(122), 1);
        EXPECT_DOUBLE_EQ(level_frame::TestSoundBank::frequency_of(122), ratio);
        EXPECT_EQ(level_frame::TestSoundBank::heard(122).volume_db, 1);
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(122), sound_pan(frames, corner(1).exact_x)) << "from the runner";
        tick();
        EXPECT_EQ(plays(122), 1) << "once per pass";
    }
}

// Both in the ring, an idle fighter counts its wait down and wanders: every
// 10 to 39 ticks a draw of 4 makes it stand (0: it then faces the player),
// turn to a drawn side and walk (1) or walk on (2, 3), not while it lands;
// a body that bumps into something turns back. At the end of the wait it
// draws its move: tens of 60.
TEST_F(TagteamFighterTest, AnIdleFighterWandersUntilItsWaitEndsThenDrawsAMove) {
    start_fight(0);
    // Fighter 2 runs at a player far away, which draws nothing.
    set_value(corner(2), kCornerState, kCornerSwordRun);
    set_value(corner(2), kCornerClock, 11);
    anchor(2).set_x(kCentre + 900);
    int kinds[3] = {};
    for (std::uint32_t i = 1; i <= 40; ++i) {
        const std::uint32_t seed = i * 2654435761u;  // spread: small seeds draw small
        SCOPED_TRACE(seed);
        call_set_corner_state_all_npc_n_corner_demo(frames, 1);
        set_value(corner(1), kCornerIdleWait, 5);
        set_value(corner(1), kCornerClock, 0);
        set_value(anchor(1), kDemoDirection, 1);
        set_value(body(1), kNpcDirection, 1);
        set_value(body(1), kNpcColliding, 0);
        anchor(1).set_position(kCentre, kFloor);
        body(1).set_position(kCentre, kFloor);
        player().set_position(kCentre - 300, kFloor - 300);
        random_seed = seed;
        const int kind = random(4);
        const int wait = 10 + random(30);
        const double drawn = kind <= 1 ? random(2) * 2 - 1 : 1;
        const double side = kind == 0 ? -1 : drawn;  // standing, it faces the player on its left
        random_seed = seed;
        tick();
        EXPECT_EQ(value(corner(1), kCornerIdleWait), 4);
        EXPECT_EQ(value(corner(1), kCornerClock), -wait);
        EXPECT_EQ(value(body(1), kNpcMoving), kind >= 1 ? 1 : 0);
        EXPECT_EQ(value(anchor(1), kDemoDirection), side) << "draw " << kind;
        EXPECT_EQ(value(body(1), kNpcDirection), side);
        if (kind >= 1) {
            EXPECT_EQ(value(body(1), kNpcDecelerate), 5000);
        }
        ++kinds[kind == 0 ? 0 : kind == 1 ? 1 : 2];
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);

    // Landing, it draws nothing; a walking body that bumps into something
    // turns back, its anchor with it.
    call_set_corner_state_all_npc_n_corner_demo(frames, 1);
    set_value(corner(1), kCornerIdleWait, 5);
    set_value(corner(1), kCornerClock, 0);
    restart_animation(corner(1), "Land");
    set_value(anchor(1), kDemoDirection, 1);
    set_value(body(1), kNpcDirection, 1);
    set_value(body(1), kNpcMoving, 1);
    set_value(body(1), kNpcColliding, 1);
    set_value(body(1), kNpcSpeed, 300);
    tick();
    EXPECT_EQ(value(corner(1), kCornerClock), 1);
    EXPECT_EQ(value(body(1), kNpcDirection), -1);
    EXPECT_EQ(value(body(1), kNpcSpeed), 0);
    EXPECT_EQ(value(anchor(1), kDemoDirection), -1);

    // The wait's last tick ends it and draws the move.
    const double chosen[] = {kCornerDive, kCornerLeapSlam, kCornerShockwave, kCornerThrow, kCornerSwordRun,
                             kCornerChargedShot};
    // The last seed draws the top of r(60), the charged shot.
    for (std::uint32_t seed : {3u << 20, 5u << 24, 9u << 28, level_frame::seed_for({{60, 59}})}) {
        SCOPED_TRACE(seed);
        call_set_corner_state_all_npc_n_corner_demo(frames, 1);
        set_value(body(1), kNpcColliding, 0);
        set_value(corner(1), kCornerIdleWait, 0.5);
        random_seed = seed;
        const int draw = random(60);
        random_seed = seed;
        tick();
        EXPECT_EQ(value(corner(1), kCornerIdleWait), -1);
        EXPECT_EQ(state(1), chosen[draw / 10]);
    }
}

}  // namespace tagteam_fighter_test
