// The grabber's behaviour through the fight's root: its first tick (keys,
// boss bar, shock posts raised with their bolts), the opening, the pause
// by health, the attack table and its rules with a seeded generator, the
// grab window, the ignition and the floor timing. The tests end a move by
// setting "me-move1" themselves.
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"

namespace grabber_behaviour_test {

using level_frame::seed_for;

class GrabberBehaviourTest : public grabber_fixture::GrabberFixture {
protected:
    GrabberBehaviourTest() { w.insert(kMeBehave1, 0); }
    // The attack cycle at the given step, after the behaviour's first tick.
    void in_cycle(double step) {
        tick();
        w.set(kMeBehave1, 1);
        w.set(kMeBehave2, step);
        w.set(kMeMove1, 0);
        w.set(kMeMove2, 0);
    }
};

TEST_F(GrabberBehaviourTest, TheFirstTickMakesItsKeysTheBarAndRaisesThePostsWithTheirOwnBolts) {
    Sprite& post = place(kObject162List, 900, 700);
    set_value(post, kObject162Kind, kKindElectricTrap);
    set_value(post, kObject162Id, 5);
    set_value(post, kObject162TrapLiveTime, 40);
    set_value(post, kObject162TrapDarkTime, 25);
    Sprite& own_bolt = effect_of_type(kFuryBoltEffect, 900, 700);
    set_value(own_bolt, kEffectsVariable, 5);
    Sprite& other_bolt = effect_of_type(kFuryBoltEffect, 900, 700);
    set_value(other_bolt, kEffectsVariable, 6);
    tick();
    EXPECT_EQ(w.number(kMeMoveFloor), 1200 - 1) << "made, then counted down";
    for (StoreKey k : {kMeBehave3, kMeWait, kMeBetweenAttack, kMeMakeIgnite, kMeFellOver, kMeGrabber, kMeFollowFloor}) {
        EXPECT_TRUE(w.has(k)) << k.text;
    }
    int bar = 0;
    for (Sprite* item : made(kHudItemList)) bar += in_range(value(*item, kHudItemKind), 7, 11) ? 1 : 0;
    EXPECT_EQ(bar, 5) << "the boss bar";
    EXPECT_EQ(post.get_y(), 524);
    EXPECT_EQ(value(post, kObject162TrapTimer), 65);
    EXPECT_EQ(own_bolt.get_y(), 524);
    EXPECT_EQ(other_bolt.get_y(), 700) << "another post's bolt stays";
    tick();
    EXPECT_EQ(post.get_y(), 524) << "raised once";
}

// Ignite; once the ignition is over, about ten ticks; then the wall kick,
// and after it the attack cycle.
TEST_F(GrabberBehaviourTest, TheOpeningIgnitesPausesAndWallKicks) {
    tick();
    EXPECT_EQ(w.number(kMeMove1), 1);
    w.set(kMeMove1, 0);
    int ticks = 0;
    while (w.number(kMeMove1) == 0 && ticks < 20) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(w.number(kMeMove1), 6);
    EXPECT_EQ(w.number(kMeBehave1), 2);
    w.set(kMeMove1, 0);
    tick();
    EXPECT_EQ(w.number(kMeBehave1), 1);
    EXPECT_EQ(w.number(kMeBehave2), 1) << "the cycle set up in the same tick";
}

TEST_F(GrabberBehaviourTest, ThePauseShrinksWithHealth) {
    const struct {
        double health, wait;
    } cases[] = {{4000, 110}, {2000, 70}, {1, 30.02}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        set_value(body(), kNpcHealth, c.health);
        in_cycle(0);
        tick();
        EXPECT_NEAR(w.number(kMeWait), c.wait - 1, 1e-4) << "and counted down once";
    }
}

// What "me-behave3" starts, and the memory of it.
TEST_F(GrabberBehaviourTest, EachAttackStartsItsMove) {
    const struct {
        double attack, ignited, move, memory;
    } cases[] = {{0, 1, 9, -1}, {1, 1, 3, 0}, {2, 1, 6, 0}, {2, 0.5, 3, 0}, {3, 1, 2, 1}, {4, 1, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        in_cycle(2);
        w.set(kMeBehave3, c.attack);
        w.set(kMeIgnited, c.ignited);
        w.set(kMeBetweenAttack, 7);
        tick();
        EXPECT_EQ(w.number(kMeMove1), c.move);
        EXPECT_EQ(w.number(kMeBetweenAttack), c.memory);
        EXPECT_EQ(w.number(kMeBehave1), 2);
        EXPECT_EQ(w.number(kMeBehave2), 0);
    }
}

// The draw of the attack and its rules: after the hops or the dive a draw
// among the first three; a cross leap drawn after a cross leap becomes
// one of the four others. The grab's window drawn with it reaches both
// ends of its range.
TEST_F(GrabberBehaviourTest, TheAttackDrawFollowsItsRules) {
    const struct {
        double memory;
        level_frame::Draws draws;
        double attack, memory_after;
    } cases[] = {
        {1, {{5, 4}, {30, 29}, {3, 2}}, 2, 1},
        {-1, {{5, 0}, {30, 0}, {4, 3}}, 4, 0},
        {-1, {{5, 2}, {30, 29}}, 2, -1},
        {0, {{5, 0}, {30, 0}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        in_cycle(0);
        w.set(kMeBetweenAttack, c.memory);
        w.set(kMeGrabber, 0);
        random_seed = seed_for(c.draws);
        tick();
        EXPECT_EQ(w.number(kMeBehave3), c.attack);
        EXPECT_EQ(w.number(kMeBetweenAttack), c.memory_after);
        EXPECT_EQ(w.number(kMeGrabber), 30 + c.draws[1].second - 1)
            << "a window of 30 + r(30) ticks, counted down once";
    }
}

// One try when the window runs out, and only with the player in reach.
TEST_F(GrabberBehaviourTest, AGrabIsTriedOncePerWindowWithinReach) {
    const struct {
        int dx, dy;
        bool grabbed;
    } cases[] = {{512, 60, true}, {-512, -60, true}, {513, 0, false}, {0, 61, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        in_cycle(1);
        w.set(kMeWait, 100);
        w.set(kMeGrabber, 1);
        player().set_position(body().get_x() + c.dx, body().get_y() + c.dy);
        tick();
        EXPECT_EQ(w.number(kMeMove1), c.grabbed ? 4 : 0);
        EXPECT_EQ(w.number(kMeBehave1), c.grabbed ? 2 : 1);
        if (c.grabbed) {
            EXPECT_EQ(w.number(kMeGrabber), -1);
            continue;
        }
        player().set_position(body().get_x(), body().get_y());
        tick();
        EXPECT_EQ(w.number(kMeMove1), 0) << "no second try in the window";
    }
}

TEST_F(GrabberBehaviourTest, AFallCutsThePauseShort) {
    in_cycle(1);
    w.set(kMeWait, 100);
    w.set(kMeFellOver, 1);
    w.set(kMeIgnited, 1);
    w.set(kMeBehave3, 1);
    tick();
    EXPECT_EQ(w.number(kMeFellOver), 0);
    EXPECT_EQ(w.number(kMeMove1), 3) << "the attack starts at once";
}

// A boss that does not burn re-ignites on a draw of 1 or 2 of three; an
// ignition asked for starts even on a burning boss.
TEST_F(GrabberBehaviourTest, IgnitionIsDrawnOrAskedFor) {
    const struct {
        double ignited, asked;
        int draw;
        double move;
    } cases[] = {{0, 0, 1, 1}, {0, 0, 2, 1}, {0, 0, 0, 3}, {1, 1, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        in_cycle(2);
        w.set(kMeIgnited, c.ignited);
        w.set(kMeMakeIgnite, c.asked);
        w.set(kMeBehave3, 1);
        if (c.draw >= 0) random_seed = seed_for({{3, c.draw}});
        tick();
        EXPECT_EQ(w.number(kMeMove1), c.move);
        EXPECT_EQ(w.number(kMeMakeIgnite), 0);
    }
}

// The floors slide only after their wait, and never with a move that aims
// at them; the wait runs only while no slide does.
TEST_F(GrabberBehaviourTest, TheFloorsSlideAfterTheirWaitAndNotDuringSomeMoves) {
    in_cycle(2);
    EXPECT_DOUBLE_EQ(w.number(kMeMoveFloor), 1200 - 1);
    w.set(kElMove, 1);
    const double waited = w.number(kMeMoveFloor);
    tick();
    EXPECT_EQ(w.number(kMeMoveFloor), waited) << "held while a slide runs";
    const struct {
        double attack, ignited, el_move;
    } cases[] = {{3, 1, 1}, {4, 1, 1}, {0, 1, 0}, {2, 1, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        in_cycle(2);
        w.set(kElMove, 0);
        w.set(kMeMoveFloor, 0);
        w.set(kMeBehave3, c.attack);
        w.set(kMeIgnited, c.ignited);
        random_seed = seed_for({{500, 499}});
        tick();
        EXPECT_EQ(w.number(kElMove) > 0, c.el_move > 0);
        if (c.el_move > 0) {
            EXPECT_EQ(w.number(kMeMoveFloor), 500 + 499) << "500 + r(500), at its top";
        }
    }
}

}  // namespace grabber_behaviour_test
