#pragma once
// The paired fight's summoner: the fight of rz_fixture.h, set up in a first
// tick, with the frame's clock running between ticks (so that the copies'
// every-N-seconds timers fire as in play), the figure shown on a chosen
// frame, and the summon step run on its own, the way the summoner's group
// runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/events/epilogue/rz_fight.h"
#include "runtime/random.h"
#include "tests/game/events/epilogue/rz_fixture.h"

namespace rz_summoner_test {

using rz_test::kFloor;
using rz_test::kSummonerX;

class RzSummonerFixture : public rz_test::RzFixture {
protected:
    // The view far enough left that the arena's right bound, the view's x
    // plus 608, leaves the player where a test puts him.
    RzSummonerFixture() { camera(frames).set_position(kSummonerX - 300, 0); }

    // One tick of a copy's root, then the frame's clock moves on a tick.
    void step(void (*root)(Frames&) = run_rz_fight) {
        tick(root);
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
    }
    void steps(int n, void (*root)(Frames&) = run_rz_fight) {
        for (int i = 0; i < n; ++i) step(root);
    }

    // The fight set up in a first tick, the summoner then wandering:
    // standing, its pause long enough that it rolls nothing.
    void wandering(double pause = 1000) {
        step();
        w.set(kSummonerState, 1);
        w.set(kSummonerPause, pause);
        w.set(kSummonerWalking, 0);
    }

    // One tick of the summon step alone, with the actor selected as the
    // group leaves it.
    void summon_step(void (*summon)(Frames&) = run_summoner_summon) {
        frames.process_destroy_queue();
        select_where(frames, kDemoList, value_equals(kDemoId, kSummonerActor), [&] { summon(frames); });
        frames.commit_new_instances();
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
    }
    // Summon steps until the summon clock reaches `mark`.
    void summon_until(double mark) {
        for (int i = 0; i < 1000 && w.number(kSummonerSummonClock) < mark; ++i) summon_step();
    }

    // The figure shows that frame of that animation, held there.
    void show(const char* animation, int frame = 1) {
        restart_animation(*figure, animation);
        if (frame > 1) figure->force_frame(frame);
    }

    // The next draws of the shared generator give these.
    static void next_draws(const level_frame::Draws& draws) { random_seed = level_frame::seed_for(draws); }

    Sprite& summoner_box() { return *npcs_of(kSummonerHitBox).at(0); }
};

}  // namespace rz_summoner_test
