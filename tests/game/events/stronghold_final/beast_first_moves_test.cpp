// The first form's moves: move 1's shuffled order and its three strings,
// move 2 handing over to move 3 in one tick, the hit box right of the
// view's line, and the lunges lasting as long as their poses.
#include <algorithm>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_first_moves_test {

class BeastFirstMovesTest : public beast_fixture::BeastFixture {
protected:
    BeastFirstMovesTest() {
        set_up_first_form_fight();
        frames.commit_new_instances();
        // The player well inside the view.
        player_controller(frames).set_x(reference_object(frames).get_x() + 100);
    }
    void move_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        run_ivory_beast_move(frames);
        frames.commit_new_instances();
    }
    void start_move(double move, double clock = 0) {
        w.set(kMeMove1, move);
        w.set(kMeMove2, clock);
        w.set(kMeMove3, 0);
    }
};

// Move 1: its order is the three digits shuffled, Value 24 left empty; the
// strings leave at 70, 90 and 110 ticks with rising countdowns, at the
// heights of that order.
TEST_F(BeastFirstMovesTest, TheStringsLeaveInTheirShuffledOrder) {
    for (const level_frame::Draws& draws : {level_frame::Draws{{3, 2}, {2, 0}}, level_frame::Draws{{3, 0}, {2, 1}}}) {
        start_move(1);
        const std::vector<Sprite*> before = effects_of(kBeastSpikeEffect);
        random_seed = level_frame::seed_for(draws);
        move_tick();
        const std::string order = w.text(kMeString);
        ASSERT_EQ(order.size(), 6u);
        std::string digits{order[0], order[2], order[4]};
        std::sort(digits.begin(), digits.end());
        EXPECT_EQ(digits, "123") << order;
        EXPECT_EQ(order[1], ',');
        EXPECT_EQ(global_value(frames, kGlobalValueScratch24).get_string(), "");
        EXPECT_EQ(w.number(kWormAnim), 6);
        std::vector<int> left_at;
        for (int tick = 2; tick <= 130; ++tick) {
            const std::size_t had = effects_of(kBeastSpikeEffect).size();
            move_tick();
            if (effects_of(kBeastSpikeEffect).size() > had) left_at.push_back(tick);
        }
        EXPECT_EQ(left_at, (std::vector<int>{70, 90, 110}));
        const Sprite* body = part_with_id(kBeastBodyPart, kBeastFirstForm);
        ASSERT_NE(body, nullptr);
        std::vector<Sprite*> strings = effects_of(kBeastSpikeEffect);
        strings.erase(strings.begin(), strings.begin() + static_cast<std::ptrdiff_t>(before.size()));
        ASSERT_EQ(strings.size(), 3u);
        for (int n = 1; n <= 3; ++n) {
            const Sprite& s = *strings[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(value(s, kEffectsVariable2), n * 50 + 10);
            EXPECT_EQ(value(s, kEffectsVariable4), 1) << "all three fired";
            EXPECT_EQ(s.get_y(), body->get_y() + 100 - (order[static_cast<std::size_t>(2 * n - 2)] - '0') * 130);
        }
        for (Sprite* s : effects_of(kBeastSpikeEffect)) s->destroy();
        frames.commit_new_instances();
    }
}

// Move 2 ends at 270 on a draw of 1 and move 3 starts in that tick with
// its own first-tick actions; a draw of 0 goes on.
TEST_F(BeastFirstMovesTest, TheSpewCanHandOverToTheRoarInOneTick) {
    for (int draw : {1, 0}) {
        SCOPED_TRACE(draw);
        start_move(2, 265);
        w.set(kWormAnim, 4);
        w.set(kWormAnimAdd, 150);
        random_seed = level_frame::seed_for({{2, draw}});
        move_tick();
        EXPECT_EQ(w.number(kMeMove1), draw == 1 ? 3 : 2);
        EXPECT_EQ(w.number(kWormAnim), draw == 1 ? 3 : 4);
        EXPECT_NEAR(w.number(kMeMove2), draw == 1 ? 1 : 270, 1e-9);
    }
}

// A player right of the line 610 pixels from the reference point gets a
// hit box of 5 every tick of phases 0 and 1, whatever the move.
TEST_F(BeastFirstMovesTest, ThePlayerIsKeptOutOfTheRight) {
    const struct {
        double phase, move, right_of_reference;
        bool hit;
    } cases[] = {
        {kBeastIntro, 0, 611, true},     {kBeastFirstFight, 3, 700, true}, {kBeastFirstFight, 0, 610, false},
        {kBeastFirstDeath, 0, 700, false},
    };
    for (const auto& c : cases) {
        w.set(kMeBehave1, c.phase);
        start_move(c.move, 1);
        player_controller(frames).exact_x = reference_object(frames).get_x() + c.right_of_reference;
        const std::size_t had = player_hits(5).size();
        move_tick();
        EXPECT_EQ(player_hits(5).size() > had, c.hit) << c.phase << " " << c.right_of_reference;
    }
}

// The lunges end only when their pose is over.
TEST_F(BeastFirstMovesTest, TheLungesLastAsLongAsTheirPoses) {
    const struct {
        double move, pose, pause;
    } cases[] = {{6, 5, -30}, {7, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        w.set(kMeBehave2, 0);
        start_move(c.move);
        for (int n = 0; n < 600; ++n) move_tick();
        EXPECT_EQ(w.number(kMeMove1), c.move);
        EXPECT_EQ(w.number(kWormAnim), c.pose);
        w.set(kWormAnim, kBeastPoseIdle);
        move_tick();
        EXPECT_EQ(w.number(kMeMove1), 0);
        EXPECT_EQ(w.number(kMeBehave2), c.pause);
    }
}

}  // namespace beast_first_moves_test
