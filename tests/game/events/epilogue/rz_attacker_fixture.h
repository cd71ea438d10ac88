#pragma once
// The paired fight with its attacker built: the fight's fixture, whose
// ticks now also move the frame's time on (the attacker's every-N-seconds
// timers run on it), with the attacker raised out of the summoner and the
// ways to find its parts, its hit box and what it spawned.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/random.h"
#include "tests/game/events/epilogue/rz_fixture.h"

namespace rz_attacker_test {

class RzAttackerFixture : public rz_test::RzFixture {
protected:
    // One tick of the copy's body, the frame's time and loop count moved on
    // after it as the frame's own tick does.
    void step(void (*root)(Frames&) = run_rz_fight) {
        tick(root);
        frames.frame_time += frame_delta;
        ++frames.loop_count;
    }
    void steps(int n, void (*root)(Frames&) = run_rz_fight) {
        for (int i = 0; i < n; ++i) step(root);
    }

    // The fight set up, then the tick of phase 2 that builds the attacker
    // and opens its rise.
    void raise_attacker() {
        step();
        w.set(kRzPhase, 2);
        step();
    }
    // The attacker built and fighting: phase 3, its action cycle at rest in
    // the cooldown with nothing left to wait.
    void attacker_fighting() {
        raise_attacker();
        w.set(kRzPhase, 3);
        w.set(kRzAction, 1);
        w.set(kRzActionClock, 0);
        w.set(kRzActionCount, 0);
    }

    Sprite& attacker_box() { return *npcs_of(kAttackerHitBox).at(0); }
    Sprite& first_part(double kind) { return *parts_of(kind).at(0); }
    std::vector<Sprite*> all_parts() { return live_instances(kPartList, [](const Sprite&) { return true; }); }

    // The Effects made by parameter strings showing that frame of that
    // animation.
    std::vector<Sprite*> showing(const char* animation, int frame) {
        return live_instances(kEffectsList,
                              [&](const Sprite& e) { return e.is_animation(animation) && e.get_frame() == frame; });
    }
};

}  // namespace rz_attacker_test
