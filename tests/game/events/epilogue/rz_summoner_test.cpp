// The paired fight's summoner: its keys and intro, the walk and its bounds,
// the rolls between walk cycles, the patience, the knock-down, the contact
// hit box, and the two copies alike tick for tick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/events/epilogue/rz_summoner_fixture.h"

namespace rz_summoner_group_test {

using rz_summoner_test::kFloor;
using rz_summoner_test::kSummonerX;

// Drives the summoner through the fight tick by tick and checks what each tick leaves in the
// stored keys, the figure's animation, the sprites and the sounds. The table-driven tests put
// state, pause, animation or position in place by hand, run one step and read the result, so a
// loop has to rewrite whatever the pass before it may have changed. Forced random draws are used
// up in order and must be listed in the order the fight asks for them. Only the comparison of the
// two copies lets the animations run on, through play_on, because there the walk has to progress
// by itself.
class RzSummonerTest : public rz_summoner_test::RzSummonerFixture {
protected:
    // The figure's animation moved on a frame, as it runs in play: the walk
    // round its cycle, the other animations to their ends; the swing only
    // once released (the wind-up holds it).
    void play_on() {
        // An animation is moved only from its frame "from" on, so Swing stays put on frames 1 and
        // 2. Past "last" a looping run goes back to 1 and another stays at its end: Walk goes from
        // 8 to 1, Stand stays at 7. An animation without a row, such as "Default", keeps its
        // frame.
        const struct {
            const char* animation;
            int from;
            int last;
            bool loops;
        } runs[] = {{"Walk", 1, 8, true},      {"Swing", 3, 13, false}, {"Stand", 1, 7, false},
                    {"Stand Fall", 1, 5, false}, {"Sit Fall", 1, 5, false}, {"Wake", 1, 6, false}};
        for (const auto& r : runs) {
            if (!figure->is_animation(r.animation) || figure->get_frame() < r.from) continue;
            const int next = figure->get_frame() + 1;
            figure->force_frame(next > r.last ? (r.loops ? 1 : r.last) : next);
        }
    }
};

TEST_F(RzSummonerTest, TheFirstTickInsertsTheKeysAndTheIntroEndsInAWalkAndItsFirstPause) {
    step();
    // The values are those after one whole tick, not the bare inserted ones: the clock already
    // reads 1 because the tick that inserts it also counts.
    const StoreNumber keys[] = {
        {kSummonerState, 0},       {kSummonerClock, 1},       {kSummonerPause, 0},          {kSummonerRoll, 0},
        {kSummonerWalking, 0},     {kSummonerStrikeX, 0},     {kSummonerStrikeStep, 0},     {kSummonerPatience, 50},
        {kSummonerSummon, 0},      {kSummonerSummonClock, 0}, {kSummonerSummonTime, 0},     {kSummonerSummonWarning, 0},
        {kSummonerFlashing, -1},
    };
    for (const StoreNumber& key : keys) {
        SCOPED_TRACE(key.key.text);
        EXPECT_TRUE(w.has(key.key));
        EXPECT_DOUBLE_EQ(w.number(key.key), key.value);
    }
    EXPECT_FALSE(w.has(kSummonerSplash)) << "the splash's mark is no key of the group";

    // With the first step this makes 49 ticks, all still in state 0; the fiftieth is the one that
    // leaves the intro.
    steps(48);
    EXPECT_EQ(w.number(kSummonerState), 0);
    EXPECT_EQ(w.number(kSummonerWalking), 0);
    step();
    EXPECT_EQ(w.number(kSummonerState), 1);
    EXPECT_EQ(w.number(kSummonerClock), 0);
    EXPECT_DOUBLE_EQ(w.number(kSummonerPause), 99) << "the tick that ends the intro already wanders";
    EXPECT_EQ(w.number(kSummonerWalking), 1);
    EXPECT_TRUE(figure->is_animation("Walk"));
}

TEST_F(RzSummonerTest, TheWalkMovesTheActorOnItsStepFramesAndTheAnchorFollowsIt) {
    wandering();
    w.set(kSummonerWalking, 1);
    // The step depends on the frame and is signed by the direction: frames 2 and 6 move 50 pixels
    // a second, so 50 / 60 or about 0.83 in a tick, frame 7 moves 10 a second, and frames 1 and 8
    // do not move at all.
    const struct {
        int frame;
        double direction;
        double moved;  // pixels this tick
    } cases[] = {
        {1, 1, 0}, {2, 1, 50.0 / 60}, {6, -1, -50.0 / 60}, {7, 1, 10.0 / 60}, {7, -1, -10.0 / 60}, {8, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame * c.direction);
        // Back to the start for every case, so that the distance measured below is one tick's step
        // and not a running sum.
        summoner->set_position(kSummonerX, kFloor);
        set_value(*summoner, kDemoDirection, c.direction);
        show("Walk", c.frame);
        // A value the walk would not write itself, so a tick that leaves the anchor alone can be
        // told from one that writes it.
        w.set(kRzAnchorX, -1);
        step();
        EXPECT_NEAR(summoner->exact_x - kSummonerX, c.moved, 1e-9);
        if (c.moved != 0) {
            EXPECT_EQ(w.number(kRzAnchorX), summoner->exact_x);
        } else {
            EXPECT_EQ(w.number(kRzAnchorX), -1) << "written only on the ticks it moves";
        }
        EXPECT_EQ(figure->get_frame(), c.frame) << "the walk leaves a walking figure's frame alone";
    }

    // The last case left the figure on frame 8 of "Walk". Switching the walk off and on again must
    // start the cycle at frame 1, not resume it at 8.
    w.set(kSummonerWalking, 0);
    step();
    EXPECT_TRUE(figure->is_animation("Default")) << "standing ends the walk's animation";
    w.set(kSummonerWalking, 1);
    step();
    EXPECT_TRUE(figure->is_animation("Walk"));
    EXPECT_EQ(figure->get_frame(), 1);
}

TEST_F(RzSummonerTest, ARollComesOnlyWhenThePauseIsOverAndNoWalkCycleRuns) {
    wandering(0);
    // Both conditions are needed. Frame 3 of "Walk" is inside a cycle and blocks the roll though
    // the pause is over; frame 1 is the cycle's start and lets it through. Outside "Walk" the
    // frame does not matter, but a pause of 5 still blocks.
    const struct {
        const char* animation;
        int frame;
        double pause;
        bool rolls;
    } cases[] = {
        {"Walk", 3, 0, false}, {"Walk", 1, 0, true}, {"Default", 4, 0, true}, {"Default", 1, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + std::to_string(c.frame) + " pause " + std::to_string(c.pause));
        w.set(kSummonerState, 1);
        w.set(kSummonerWalking, 0);
        w.set(kSummonerClock, 3);
        w.set(kSummonerPause, c.pause);
        // r(10) gives 0 to 9, so -1 can only mean that no roll was made.
        w.set(kSummonerRoll, -1);
        show(c.animation, c.frame);
        next_draws({{10, 7}});
        // Standing keeps "Default"; a walking figure would change it.
        step();
        if (c.rolls) {
            EXPECT_EQ(w.number(kSummonerRoll), 7);
            EXPECT_EQ(w.number(kSummonerClock), 0);
            EXPECT_EQ(w.number(kSummonerPause), 0) << "a roll of 7 does nothing: the next tick rolls again";
        } else {
            EXPECT_EQ(w.number(kSummonerRoll), -1);
            // The clock stands still while a pause is left, so 3 stays 3; once the pause is over
            // it counts the ticks spent waiting for the walk cycle to end, so 3 becomes 4.
            EXPECT_DOUBLE_EQ(w.number(kSummonerClock), c.pause > 0 ? 3 : 4);
        }
    }
}

TEST_F(RzSummonerTest, ARollTogglesTheWalkOrStartsASummon) {
    wandering(0);
    // Rolls 0 and 1 change the walking and draw a new pause of 30 + r(100): a draw of 42 gives 72,
    // a draw of 99 gives 129. Roll 5 stops the walk and enters state 2 with a pause of 100. Roll 9
    // leaves walking and pause as they were.
    const struct {
        int roll;
        double walking_before;
        double walking;
        double state;
        double pause;
        level_frame::Draws draws;  // after the roll's
    } cases[] = {
        {0, 0, 1, 1, 30 + 42, {{100, 42}}},
        {1, 1, 0, 1, 30 + 99, {{100, 99}}},
        // The summon drawn at the roll is drawn again before the summon
        // reads it: the second draw, r(10) at its top, is the stand.
        {5, 1, 0, 2, 100, {{10, level_frame::kAnyDraw}, {10, 9}}},
        {9, 1, 1, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        w.set(kSummonerState, 1);
        w.set(kSummonerPause, 0);
        // The summon case leaves a summon of 10 and a clock of 1 behind; both are cleared so that
        // the next case does not start inside a summon.
        w.set(kSummonerSummon, 0);
        w.set(kSummonerSummonClock, 0);
        w.set(kSummonerWalking, c.walking_before);
        show("Default");
        // The roll is the tick's first draw, so it has to stand before the draws that follow from
        // it.
        level_frame::Draws draws{{10, c.roll}};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        next_draws(draws);
        step();
        EXPECT_EQ(w.number(kSummonerWalking), c.walking);
        EXPECT_EQ(w.number(kSummonerState), c.state);
        EXPECT_DOUBLE_EQ(w.number(kSummonerPause), c.pause);
        if (c.state == 2) {
            // The summon is stored one above its draw: 9, the top of r(10), becomes 10.
            EXPECT_EQ(w.number(kSummonerSummon), 10);
            EXPECT_TRUE(figure->is_animation("Stand")) << "the summon starts at once";
            EXPECT_DOUBLE_EQ(w.number(kSummonerSummonClock), 1);
        }
    }
}

TEST_F(RzSummonerTest, AWalkStartedAtItsBoundIsCancelledAndTheBoundMovesOnceTheAttackerExists) {
    wandering(0);
    // The bound itself already cancels the walk: 1659 may walk and 1660 may not. With the attacker
    // made the bound is 2560, so 2000 and 2559 may walk although they lie beyond the first one.
    const struct {
        double x;
        double made;
        double walking;
    } cases[] = {
        {1659, 0, 1}, {1660, 0, 0}, {2000, 1, 1}, {2559, 1, 1}, {2560, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        summoner->set_position(c.x, kFloor);
        w.set(kRzMade, c.made);
        w.set(kSummonerState, 1);
        w.set(kSummonerPause, 0);
        w.set(kSummonerWalking, 0);
        show("Default");
        // Only the roll is forced, to the 0 that starts a walk; the pause drawn after it is not
        // read here.
        next_draws({{10, 0}});
        step();
        EXPECT_EQ(w.number(kSummonerWalking), c.walking);
        // The start and its cancelling fall in the same tick, so a cancelled walk must not leave
        // the figure in "Walk".
        EXPECT_EQ(figure->is_animation("Walk"), c.walking == 1);
    }
}

TEST_F(RzSummonerTest, ThePatienceRunsOnceTheSummonerIsHurtAndEachHitShortensIt) {
    wandering();
    Sprite& box = summoner_box();
    step();
    EXPECT_EQ(w.number(kSummonerPatience), 50) << "not hurt yet";

    set_value(box, kNpcHealth, 6990);
    step();
    EXPECT_DOUBLE_EQ(w.number(kSummonerPatience), 50 - 1.0 / 60);
    // A tick costs 1 / 60 and the hit a further 0.4, which makes about 49.567 after two ticks. The
    // mark is set back to 0 in the same tick, so one hit is charged once.
    set_value(box, kNpcHitBy, 3);
    step();
    EXPECT_DOUBLE_EQ(w.number(kSummonerPatience), 50 - 2.0 / 60 - 0.4);
    EXPECT_EQ(value(box, kNpcHitBy), 0);

    w.set(kRzMade, 1);
    step();
    EXPECT_DOUBLE_EQ(w.number(kSummonerPatience), 50 - 2.0 / 60 - 0.4) << "stopped once the attacker exists";
    w.set(kRzMade, 0);

    // Out: the summoner reset, then a summon that must be a stand.
    w.set(kSummonerPatience, 0.01);
    // The 0.01 left is less than the 1 / 60 a tick takes, so the patience runs out on the next
    // step. The 300 is there only to show that the reset clears it.
    w.set(kSummonerStrikeX, 300);
    next_draws({{10, 1}});
    step();
    EXPECT_EQ(w.number(kSummonerPatience), -100);
    EXPECT_EQ(w.number(kSummonerState), 2);
    EXPECT_EQ(w.number(kSummonerWalking), 0);
    EXPECT_EQ(w.number(kSummonerPause), 200);
    EXPECT_EQ(w.number(kSummonerStrikeX), 0) << "the summoner reset";
    EXPECT_TRUE(figure->is_animation("Stand"));

    // A hit would normally take 0.4 off, so an unchanged -100 shows that neither time nor hits
    // count any more.
    set_value(box, kNpcHitBy, 3);
    step();
    EXPECT_EQ(w.number(kSummonerPatience), -100) << "no clock from -100 on";
}

TEST_F(RzSummonerTest, TheKnockDownComesOnceAtAFifthOfTheAttackersHealth) {
    wandering();
    w.set(kRzPhase, 3);
    w.set(kRzMade, 1);
    // A fifth of 3750 is 750, so 751 is the last whole value that must not trigger the fall, and
    // 750 itself must.
    Sprite& attacker = hit_box(kAttackerHitBox, 751, 3750);
    show("Stand", 5);
    step();
    EXPECT_EQ(w.number(kSummonerState), 1) << "above a fifth";

    set_value(attacker, kNpcHealth, 750);
    w.set(kSummonerSummon, 0);
    // Made non-zero so that the reset to 0 can be seen.
    w.set(kSummonerStrikeStep, 1);
    show("Stand", 5);
    step();
    EXPECT_EQ(w.number(kSummonerState), 5);
    EXPECT_EQ(w.number(kSummonerPause), 0);
    EXPECT_EQ(w.number(kRzPhase), 4);
    EXPECT_EQ(w.number(kSummonerStrikeStep), 0) << "the summoner reset";
    EXPECT_TRUE(figure->is_animation("Sit Fall")) << "through Stand Fall to Sit Fall in one tick";
    EXPECT_EQ(figure->get_frame(), 1);
    for (int sound : {27, 29, 116}) EXPECT_EQ(plays(sound), 1) << sound;
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.6, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(29), (level_frame::TestSoundBank::Heard{29, 0.8, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(116), (level_frame::TestSoundBank::Heard{116, 0.4, -2}));
    for (int n : {27, 29, 116}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n),
                  sound_pan(frames, figure->exact_x))
            << n << " from the figure";
    }
    const std::vector<Sprite*> flashes = effects_of(16);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerHud);
    EXPECT_EQ(flashes[0]->get_scaled_width(), 1280);
    // At frame 23, 100 fading by 100.
    EXPECT_EQ(flashes[0]->get_frame(), 23);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 100);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 100);

    // A second knock-down would replace "Default" and add another flash, so both checks below
    // would notice it even at this much lower health.
    show("Default");
    set_value(attacker, kNpcHealth, 100);
    step();
    EXPECT_EQ(effects_of(16).size(), 1u) << "once";
    EXPECT_TRUE(figure->is_animation("Default"));
    EXPECT_EQ(w.number(kSummonerState), 5);
}

TEST_F(RzSummonerTest, WhileTheAttackerFightsAPlayerNextToTheSummonerIsHurtIfAnyEffectsExists) {
    wandering();
    w.set(kRzPhase, 3);
    w.set(kRzMade, 1);
    move_player(kSummonerX + 50);
    each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
    step();
    EXPECT_TRUE(player_hits().empty()) << "no Effects, no test: the puff made in this tick is not seen yet";

    effect(0);
    // The reach is 96 pixels inclusive: 96 hurts and 97 does not. Phase 4 spares a player well
    // within reach, and the last case returns to phase 3 to show that the hits come back.
    const struct {
        double phase;
        double x;
        std::size_t hits;
    } cases[] = {{3, kSummonerX + 96, 1}, {3, kSummonerX + 97, 0}, {4, kSummonerX + 50, 0}, {3, kSummonerX + 40, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Clears the hit boxes of the case before, which would otherwise be counted again.
        each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
        w.set(kRzPhase, c.phase);
        move_player(c.x);
        step();
        const std::vector<Sprite*> hits = player_hits(10);
        ASSERT_EQ(hits.size(), c.hits);
        if (c.hits == 1) {
            EXPECT_EQ(hits[0]->get_x(), static_cast<int>(c.x));
            EXPECT_EQ(hits[0]->get_scaled_width(), 8);
            EXPECT_EQ(layer_index_of(*hits[0]), kLayerSprites);
        }
    }
    // Nothing is cleared before this step, so the last case's hit box still stands and the new one
    // makes two.
    step();
    EXPECT_EQ(player_hits(10).size(), 2u) << "a new one on every tick";
}

// Copy A and copy B, from the same seed, go through the same states tick
// by tick; run in turn in one frame time, each fires its own timers.
TEST_F(RzSummonerTest, TheTwoCopiesRunAlikeAndKeepTheirTimersApart) {
    struct Trace {
        std::vector<double> keys;
        std::vector<double> xs;
        std::size_t particles = 0;
        std::size_t rocks = 0;
    };
    const StoreKey traced[] = {kSummonerState, kSummonerClock, kSummonerPause, kSummonerRoll, kSummonerWalking,
                               kSummonerSummon, kSummonerSummonClock};
    // Puts back everything the run before may have changed, since both copies work on the same
    // frames and the same table. A piece of state missed here would look like a difference between
    // the copies.
    const auto run = [&](void (*root)(Frames&)) {
        w.table().clear();
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        each_instance(frames, kNpcList, [](Sprite& e) { e.destroy(); });
        each_instance(frames, kSolidBlockList, [](Sprite& e) { e.destroy(); });
        // Destroyed sprites stay listed until the queue is processed; without this the second run
        // would begin among the first one's effects and rocks.
        frames.process_destroy_queue();
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        frames.frame_time = 0;
        summoner->set_position(kSummonerX, kFloor);
        set_value(*summoner, kDemoDirection, 1);
        show("Default");
        // The same seed gives both runs the same draws, as long as both copies draw in the same
        // order; one extra draw in either would shift all that follow.
        random_seed = 777;
        Trace trace;
        for (int i = 0; i < 900; ++i) {
            step(root);
            // Without this the figure would stay on the walk's first frame, which does not move
            // the summoner.
            play_on();
            for (const StoreKey key : traced) trace.keys.push_back(w.number(key));
            trace.xs.push_back(summoner->exact_x);
        }
        trace.particles = effects_of(kLightColumnParticleEffect).size();
        trace.rocks = npcs_of(kCityRockNpc).size();
        return trace;
    };
    const Trace a = run(run_rz_fight);
    const Trace b = run(run_rz_fight_extra);
    // Compared exactly, without a tolerance: both copies must do the same arithmetic, not merely
    // come close.
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.xs, b.xs);
    EXPECT_EQ(a.particles, b.particles);
    EXPECT_EQ(a.rocks, b.rocks);
    // Two runs in which nothing happened would also be equal, so this makes sure there was a walk
    // to compare.
    EXPECT_GT(a.xs.back(), kSummonerX) << "the summoner walked";

    // Both copies in one frame time: each copy's light-column timers fire
    // at their own first test.
    const std::size_t before = effects_of(kLightColumnParticleEffect).size();
    // All timers are unset and the time is moved by hand, so both copies are tested at the same
    // moment. Two new particles mean one from each copy; with a shared timer the first copy's
    // firing would hold back the second's.
    frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    frames.frame_time += 1;
    tick(run_rz_fight);
    tick(run_rz_fight_extra);
    EXPECT_EQ(effects_of(kLightColumnParticleEffect).size(), before + 2);
    // Half of the 0.06 s interval, so copy A's timer must stay silent.
    frames.frame_time += 0.03;
    tick(run_rz_fight);
    EXPECT_EQ(effects_of(kLightColumnParticleEffect).size(), before + 2) << "copy A's 0.06 s has not passed";
}

}  // namespace rz_summoner_group_test
