// The city boss's animation program: each tick the current state's clocks
// and routine, the creature's coast, the head overlay hidden, the switch to
// the knock-down when the head has taken enough, the body target calmed,
// and the tail's wag.
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace mother_animation_cpp {

// The coast loses 1100 pixels per second, every second.
constexpr double kCoastDecay = 1100;
constexpr double kFullTurn = 360;
constexpr double kTailEasing = 15;
constexpr double kBodyEasing = 10;
// The recovery lowers the main point after 10 ticks and ends at 30.
constexpr double kRecoverSettle = 10;
constexpr double kRecoverEnd = 30;

// A state's clocks: "mo_animvar1" and "mo_animvar2" advance by these rates
// per second before its routine runs; the states that follow the torso
// say so every tick.
struct StateStep {
    double state;
    double rate1, rate2;
    bool follow_torso;
    void (*run)(Frames&);
};
// These run before run_mother_animation hides the head overlays, while kLateStates run after it. A
// routine that shows an overlay therefore belongs in the late table, or the overlay would be
// hidden again within the same tick.
constexpr StateStep kEarlyStates[] = {
    {kMotherCharge, 60, 60, true, animate_mother_charge},
    {kMotherLeap, 180, 850, true, animate_mother_leap},
    {kMotherTailSlam, 30, 0, true, animate_mother_tail_slam},
};
constexpr StateStep kLateStates[] = {
    {kMotherHeadShots, 60, 450, true, animate_mother_head_shots},
    {kMotherSummonAttack, 60, 0, false, animate_mother_summon},
};

// The idle sway.
constexpr MotherSway kSways[] = {
    {kMotherTorso, kBodyEasing, 0, 20, -10, 3},
    {kMotherNeck, kBodyEasing, -10, 8, -20, 3},
    {kMotherHead, kBodyEasing, -30, 8, 40, 4},
};

// Reads the store afresh on each call, and run_mother_animation relies on that. When a routine
// changes the state, the checks further down see the new state in the same tick, while a state
// checked higher up waits for the next tick.
double state(Frames& frames) { return working(frames).number(kMotherAnimation); }

// Both clocks advance before the routine, so it sees this tick's values. At 60 ticks a second the
// leap's 180 adds 3 to the first clock per tick.
void run_state(Frames& frames, const StateStep& step) {
    if (state(frames) != step.state) return;
    const Store w = working(frames);
    w.add(kMotherAnimVar1, step.rate1 * frame_delta);
    // A zero rate leaves the second clock unwritten, so it keeps whatever value it held.
    if (step.rate2 != 0) w.add(kMotherAnimVar2, step.rate2 * frame_delta);
    if (step.follow_torso) w.set(kMotherFollowTorso, 1);
    // The charge skips the coast, so leftover coasting speed is dropped here, before the routine
    // runs, rather than carried into the next state.
    if (step.state == kMotherCharge) w.set(kMotherSlowdown, 0);
    step.run(frames);
}

// The coast: the main point moves by "mo_slowdown", which wears off to 0.
void coast(Frames& frames) {
    const Store w = working(frames);
    // Moves by the speed as it stood before this tick's decay, so even a speed that wears off now
    // still gives one last step.
    w.add(kMotherMainX, w.number(kMotherSlowdown) * frame_delta);
    decay_mother_slowdown(frames);
}

// The head taken to its line: the reset, the knock-down, the head whole
// again.
void check_head_damage(Frames& frames) {
    narrow(
        frames, kNpcList, [](const FrameObject& npc) { return is_mother_head_target(npc) && value(npc, kNpcHealth) <= kBeatenHealth; },
        [&] {
            // The reset comes before the state is written, so nothing it does to the state can
            // undo the knock-down.
            call_cityone_routine_all_object69_npc(frames);
            working(frames).set(kMotherAnimation, kMotherKnockdown);
            // Refilling the health makes the test above fail on the next tick. Left at the line,
            // the head would restart the knock-down tick after tick.
            each_selected(frames.list(kNpcList),
                          [](Sprite& head) { set_value(head, kNpcHealth, value(head, kNpcMaxHealth)); });
        });
}

}  // namespace mother_animation_cpp

void decay_mother_slowdown(Frames& frames) {
    using namespace mother_animation_cpp;
    const Store w = working(frames);
    const double step = kCoastDecay * frame_delta;
    if (w.number(kMotherSlowdown) > 0) {
        w.subtract(kMotherSlowdown, step);
        // Stops at 0 when the step is larger than the speed left. At 60 ticks a second the step is
        // about 18.3, so a speed of 10 would become -8.3, and the test below would take it for
        // leftward motion.
        if (w.number(kMotherSlowdown) < 0) w.set(kMotherSlowdown, 0);
    }
    if (w.number(kMotherSlowdown) < 0) {
        w.add(kMotherSlowdown, step);
        if (w.number(kMotherSlowdown) > 0) w.set(kMotherSlowdown, 0);
    }
}

void run_mother_animation(Frames& frames) {
    using namespace mother_animation_cpp;
    const Store w = working(frames);
    if (state(frames) == kMotherIdle) {
        // At 500 degrees a second the idle sway takes 0.72 seconds for a full turn.
        w.add(kMotherAnimVar1, 500 * frame_delta);
        animate_mother_idle(frames);
    }
    if (state(frames) == kMotherHop) {
        each_selected(frames.list(kPartList), [](Sprite& part) { part.set_visible(true); });
        animate_mother_hop(frames);
    }
    if (state(frames) == kMotherRecover) {
        w.add(kMotherAnimVar1, 60 * frame_delta);
        animate_mother_recover(frames);
    }
    if (state(frames) == kMotherWalk) {
        // The walk's clock has no fixed rate. Its second variable is the speed and the creature's
        // direction gives the sign, so with a direction of -1 the walk cycle runs backward.
        w.add(kMotherAnimVar1, w.number(kMotherAnimVar2) * frame_delta * w.number(kMotherMainD));
        animate_mother_walk(frames);
    }
    if (state(frames) != kMotherWalk && state(frames) != kMotherCharge) coast(frames);
    for (const StateStep& step : kEarlyStates) run_state(frames, step);
    // The overlays are hidden afresh each tick, and the head shots, run just below, show them
    // again while the head is open. No other step is needed to hide them when that state is left
    // early.
    each_instance(frames, kEffectsList, [](Sprite& effect) {
        if (value(effect, kEffectsType) == kMotherHeadOverlayEffect) effect.set_visible(false);
    });
    for (const StateStep& step : kLateStates) run_state(frames, step);
    // Has to stand above the knock-down check, so a head that reaches its line starts the
    // knock-down routine in this same tick.
    check_head_damage(frames);
    if (state(frames) == kMotherKnockdown) {
        w.set(kMotherJumps, 0);
        animate_mother_knockdown(frames);
    }
    if (state(frames) == kMotherRemount) {
        w.add(kMotherAnimVar1, 60 * frame_delta);
        animate_mother_remount(frames);
    }
    if (state(frames) != kMotherKnockdown) {
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (value(npc, kNpcType) != kMotherRiderTarget) return;
            set_value(npc, kNpcUsurper, 0);
            set_value(npc, kNpcAir, 0);
            set_value(npc, kNpcEnabled, 0);
        });
    }
    // The state is read again here, so if the knock-down routine has just ended its own state the
    // tail wags again in this tick.
    if (state(frames) != kMotherKnockdown) update_mother_tail_wag(frames);
}

void animate_mother_idle(Frames& frames) {
    using namespace mother_animation_cpp;
    const Store w = working(frames);
    // Subtracting a full turn instead of setting 0 keeps the remainder: 365 becomes 5, and the
    // sine curves go on without a jump.
    if (w.number(kMotherAnimVar1) >= kFullTurn) w.subtract(kMotherAnimVar1, kFullTurn);
    sway_mother_body(frames, kMotherAnimVar1, kSways);
}

// The phase is a store key, so the caller chooses which clock drives the sway. Each part adds its
// own phase shifts to that angle, which makes the parts move one after another. With the clock at
// 90 and a bob_phase of 0, a part stands at its full bob.
void sway_mother_body(Frames& frames, StoreKey phase, std::span<const MotherSway> sways) {
    using namespace mother_animation_cpp;
    const Store w = working(frames);
    narrow_each(frames, kPartList, mother_part_of_kind(kMotherTailSegment),
                [](Sprite& segment) { set_value(segment, kCityRigEasing, kTailEasing); });
    for (const MotherSway& sway : sways) {
        narrow_each(frames, kPartList, mother_part_of_kind(sway.kind), [&](Sprite& part) {
            const double a = w.number(phase);
            set_value(part, kCityRigEasing, sway.easing);
            set_value(part, kRigOffsetY, sin_degrees(a + sway.bob_phase) * sway.bob);
            set_value(part, kRigAngleOffsetK, sin_degrees(a + sway.tilt_phase) * sway.tilt);
        });
    }
}

void animate_mother_recover(Frames& frames) {
    using namespace mother_animation_cpp;
    const Store w = working(frames);
    // The height is set again on each tick from here to the end, so it overrides other changes to
    // the main point. Counted from 0 at 60 per second, this begins after about 0.17 seconds and
    // the end comes after 0.5.
    if (w.number(kMotherAnimVar1) >= kRecoverSettle) {
        w.set(kMotherMainY, w.number(kMotherGround) - kMotherMainAboveGround);
    }
    if (w.number(kMotherAnimVar1) >= kRecoverEnd) {
        call_cityone_routine_all_object69(frames);
        w.set(kMotherBusy, 0);
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherTailSegment),
                    [](Sprite& segment) { set_value(segment, kCityRigEasing, kTailEasing); });
    }
}
