// The first form's move choice as a table of forced draws: the adds move
// forced after three picks without one while core 1 lives, a second adds
// move in a row drawn again, the thorn moves alternating, a staggered
// player punished, and moves 6 and 7 favoured once core 1 is dead.
#include <utility>

#include "game/definitions/values/mother.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_moves_test {

using BeastMovesTest = beast_fixture::BeastFixture;

// Each row fixes the random draws and the remembered state, makes one choice and checks both the
// move and what is remembered for the next. The first draw, 0 to 6, stands for moves 1 to 7; 2 and
// 5 are the adds moves, 1 and 4 the thorn moves.
TEST_F(BeastMovesTest, ForcedDrawsChooseTheMove) {
    const struct {
        const char* name;
        // Pairs of a draw's range and its wanted result, in the order they are consumed: {7, 2}
        // followed by {5, 1} first gives move 3, then turns it into 6.
        level_frame::Draws draws;
        bool core1_dead, core2_dead, core3_dead, staggered;
        // In turn the adds move last remembered, the picks made without one, and the thorn move
        // last picked: with 4 there, a drawn 4 becomes 1.
        double less_repeat, force_adds, thorn_vary;  // before
        double move, less_repeat_after, force_adds_after, thorn_vary_after;
    } cases[] = {
        {"third pick without adds forces one", {{7, 0}, {2, 1}}, false, false, false, false, -1, 2, 0, 5, 5, 0, 1},
        {"a forced adds move can be 2", {{7, 2}, {2, 0}}, false, false, false, false, -1, 2, 0, 2, 2, 0, 0},
        {"no forcing once core 1 is dead", {{7, 0}, {5, 3}}, true, false, false, false, -1, 2, 0, 1, -1, 2, 1},
        {"core 1 dead favours move 6", {{7, 2}, {5, 1}}, true, false, false, false, -1, 0, 0, 6, -1, 0, 0},
        {"core 1 dead favours move 7", {{7, 2}, {5, 2}}, true, false, false, false, -1, 0, 0, 7, -1, 0, 0},
        {"core 2 dead turns 6 into 7", {{7, 5}, {4, 0}}, true, true, false, false, -1, 0, 0, 7, -1, 0, 0},
        {"core 3 dead turns 7 into 6", {{7, 6}, {4, 0}}, true, false, true, false, -1, 0, 0, 6, -1, 0, 0},
        {"core 1 alive still draws 6", {{7, 5}}, false, true, true, false, -1, 0, 0, 6, -1, 1, 0},
        {"second adds move in a row is drawn again", {{7, 1}, {5, 1}}, false, false, false, false, 2, 1, 0, 6, 0,
         0, 0},
        {"a redraw may give 5 again", {{7, 4}, {5, 4}}, false, false, false, false, 5, 1, 0, 5, 0, 0, 0},
        {"first adds move is remembered", {{7, 4}}, false, false, false, false, -1, 1, 0, 5, 5, 0, 0},
        {"thorn move alternates", {{7, 3}}, false, false, false, false, -1, 0, 4, 1, -1, 1, 1},
        {"staggered player gets move 7", {{7, 2}, {4, 2}}, false, false, false, true, -1, 0, 0, 7, -1, 1, 0},
        {"staggered player gets move 6 after a 6", {{7, 5}, {4, 1}}, false, false, false, true, -1, 0, 0, 6, -1, 1,
         0},
        {"staggered player gets adds unless just had", {{7, 2}, {4, 3}}, false, false, false, true, -1, 0, 0, 2, -1,
         1, 0},
        {"a staggered draw of 0 changes nothing", {{7, 2}, {4, 0}}, false, false, false, true, -1, 0, 0, 3, -1, 1, 0},
    };
    Sprite& mother = player();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dead cores are only ever inserted below, so without this a core killed in one row would
        // stay dead in the next.
        w.table().clear();
        w.insert(kSecondStronghold, 1);
        // 60 is enough for a choice, while the test below shows that 59 is not.
        w.insert(kMeBehave2, 60);
        w.insert(kMeMove1, 0);
        w.insert(kMeLessRepeat, c.less_repeat);
        w.insert(kMeForceAdds, c.force_adds);
        w.insert(kMeThornVary, c.thorn_vary);
        // The key's presence marks the core dead, whatever its value, hence the 0.
        if (c.core1_dead) w.insert(kMeDeadCore1, 0);
        if (c.core2_dead) w.insert(kMeDeadCore2, 0);
        if (c.core3_dead) w.insert(kMeDeadCore3, 0);
        // Written in both cases, as the stagger sits on the player and outlives the clearing of
        // the table.
        set_value(mother, kMotherMove1, c.staggered ? kStateStagger : 0);
        // Seeded right before the call, so that no other draw uses up the forced results.
        random_seed = level_frame::seed_for(c.draws);
        time_ivory_beast_moves(frames);
        EXPECT_EQ(w.number(kMeBehave2), 0);
        EXPECT_EQ(w.number(kMeMove1), c.move);
        EXPECT_EQ(w.number(kMeLessRepeat), c.less_repeat_after);
        // A move 2 given for a stagger still counts here as a pick without adds, from 0 to 1.
        EXPECT_EQ(w.number(kMeForceAdds), c.force_adds_after);
        // In the first row the drawn move 1 is remembered although the forced 5 replaces it.
        EXPECT_EQ(w.number(kMeThornVary), c.thorn_vary_after);
    }
}

// No choice before a second has passed or while a move runs.
TEST_F(BeastMovesTest, NoChoiceTooSoonOrDuringAMove) {
    // One pair fails on the clock alone, the other on the running move 3 alone.
    for (const auto& [clock, running] : {std::pair{59.0, 0.0}, std::pair{80.0, 3.0}}) {
        w.table().clear();
        w.insert(kMeBehave2, clock);
        w.insert(kMeMove1, running);
        time_ivory_beast_moves(frames);
        // A refused choice leaves the clock as it was, neither reset nor advanced.
        EXPECT_EQ(w.number(kMeBehave2), clock);
        EXPECT_EQ(w.number(kMeMove1), running);
    }
}

}  // namespace beast_moves_test
