// The giant between attacks: standing, it bobs and sways its arms (phase
// 0); out of reach of the player, it hops toward the player (phase 1).
// Both move only the body and the offsets of the arms and lower limbs; the
// rig places the rest.
#include "game/events/first_area/boss_fight.h"

namespace boss_idle_step_cpp {

using namespace boss_fight;

// ---------------------------------------------------------------------------
// Idle: the phase timer is an angle that the idle turns on by 500 degrees
// a second (the root adds its own 60), wrapped below 360 before it grows.

constexpr double kBobHeight = 16;
constexpr double kSwayReach = 16;
constexpr double kIdleTurn = 500;

void bob_boss_body(Frames&, Sprite& body, Sprite& controller) {
    if (past_set_up(body)) body.set_y(value(body, kBossPartHomeY) + kBobHeight * sin_degrees(phase_timer(controller) + 90));
}

void sway_boss_arms(Frames&, Sprite& arm, Sprite& controller) {
    if (past_set_up(arm)) set_value(arm, kBossPartRotation1, kSwayReach * sin_degrees(phase_timer(controller)) * side_of(arm));
}

// ---------------------------------------------------------------------------
// The step: a hop of 35 ticks. The body leans away and tips back while it
// rises, travels sideways, falls and lands at its home height at 21 with a
// shake; the timer then jumps to 30 and the arms swing back.

constexpr double kStepLength = 35;
constexpr double kLandAt = 21;
constexpr double kLandedAt = 30;
constexpr double kStepRange = 250;
constexpr double kStepLean = -14;
constexpr double kLandingShake = 8;
// The strength of a landed step's dust.
constexpr double kStepDustStrength = 1.4;


void lean_into_step(Frames& frames, Sprite& body, Sprite& controller) {
    if (!once(frames, LevelMarker::kBlockrockBossStepStart, true)) return;
    body.set_angle(static_cast<float>(facing(controller) * kStepLean));
    call_play_sound_all_object69_n_controller(frames, 8, 1, body.exact_x, -1);
}
void travel(Frames&, Sprite& body, Sprite& controller) {
    turn(body, 70 * facing(controller) * frame_delta);
    body.set_x(body.exact_x + 350 * facing(controller) * frame_delta);
}
void rise_fast(Frames&, Sprite& body, Sprite&) { body.set_y(body.exact_y - 400 * frame_delta); }
void rise(Frames&, Sprite& body, Sprite&) { body.set_y(body.exact_y - 200 * frame_delta); }
void fall(Frames&, Sprite& body, Sprite&) { body.set_y(body.exact_y + 200 * frame_delta); }
void fall_fast(Frames&, Sprite& body, Sprite&) { body.set_y(body.exact_y + 600 * frame_delta); }
void land(Frames& frames, Sprite& body, Sprite& controller) {
    body.set_y(value(body, kBossPartHomeY));
    set_value(controller, kBlockrockBossPhaseTimer, kLandedAt);
    shake_camera(frames, kLandingShake);
    body.set_angle(0);
    call_play_sound_all_object69_n_controller(frames, 23, 1.3, body.exact_x, -4);
    call_play_sound_all_object69_n_controller(frames, 20, 0.7, body.exact_x, -8);
}
void keep_near_home(Frames&, Sprite& body, Sprite&) {
    const double home = value(body, kBossPartHomeX);
    if (body.exact_x < home - kStepRange) body.set_x(home - kStepRange);
    if (body.exact_x > home + kStepRange) body.set_x(home + kStepRange);
}

constexpr PartRow kBodyInStep[] = {
    {before(0, 5), lean_into_step},
    {before(0, kLandedAt), travel},
    {before(0, 5), rise_fast},
    {before(0, 9), rise},
    {before(12, kLandAt), fall},
    {before(16, kLandAt), fall_fast},
    {before(kLandAt, kLandedAt), land},
    {always(), keep_near_home},
};

void swing_arm(Sprite& arm, double rate) { add_value(arm, kBossPartRotation1, side_of(arm) * rate * frame_delta); }
constexpr PartRow kArmsInStep[] = {
    {before(0, 9), [](Frames&, Sprite& arm, Sprite&) { swing_arm(arm, 100); }},
    {before(9, kLandAt), [](Frames&, Sprite& arm, Sprite&) { swing_arm(arm, -300); }},
    {before(kLandedAt, kStepLength), [](Frames&, Sprite& arm, Sprite&) { swing_arm(arm, 400); }},
    {from_on(kStepLength), [](Frames&, Sprite& arm, Sprite&) { set_value(arm, kBossPartRotation1, 0); }},
};

void swing_limb(Sprite& limb, double rate) {
    add_value(limb, kBossPartAnchorAngle, side_of(limb) * rate * frame_delta);
}
constexpr PartRow kLowerLimbsInStep[] = {
    {before(0, 5), [](Frames&, Sprite& limb, Sprite&) { set_value(limb, kBossPartAnchorAngle, 0); }},
    {before(5, 20), [](Frames&, Sprite& limb, Sprite&) { swing_limb(limb, -50); }},
    {before(20, kStepLength), [](Frames&, Sprite& limb, Sprite&) { swing_limb(limb, 200); }},
    {from_on(kStepLength), [](Frames&, Sprite& limb, Sprite&) { set_value(limb, kBossPartAnchorAngle, 0); }},
};

void spawn_step_dust(Frames& frames) {
    each_instance(frames, kPartList, [&](const Sprite& part) {
        if (!is_part(part, kBossPartLeftFoot) && !is_part(part, kBossPartRightFoot)) return;
        Sprite& dust = spawn_boss_emitter(frames, part.exact_x, part.exact_y, kSidePuffsEmitter);
        set_value(dust, kRandomsValue5, kStepDustStrength);
    });
}

}  // namespace boss_idle_step_cpp

namespace boss_fight {

void run_boss_idle(Frames& frames) {
    using namespace boss_idle_step_cpp;
    each_part(frames, kBossPartBody, [&](Sprite& body, Sprite& c) { bob_boss_body(frames, body, c); });
    each_part(frames, kBossPartLeftArm, kBossPartRightArm, [&](Sprite& arm, Sprite& c) { sway_boss_arms(frames, arm, c); });
    hold_lower_limbs_home(frames);
    each_controller(frames, [](Sprite& c) {
        if (phase_timer(c) >= 360) add_value(c, kBlockrockBossPhaseTimer, -360);
    });
    each_controller(frames, [](Sprite& c) {
        if (phase(c) >= 0) add_value(c, kBlockrockBossPhaseTimer, frame_delta * kIdleTurn);
    });
}

void run_boss_step(Frames& frames) {
    using namespace boss_idle_step_cpp;
    walk_part_rows(frames, kBossPartBody, kBodyInStep);
    walk_part_rows(frames, kBossPartLeftArm, kBossPartRightArm, kArmsInStep);
    walk_part_rows(frames, kBossPartLeftLowerLimb, kBossPartRightLowerLimb, kLowerLimbsInStep);
    if (end_phase_at(frames, kStepLength)) spawn_step_dust(frames);
}

}  // namespace boss_fight
