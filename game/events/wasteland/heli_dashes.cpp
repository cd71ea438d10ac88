// The helicopter's ground dashes in its second encounter: it hops sideways
// on its two lower arms, one swinging ahead while the other stays, so the
// arms step past each other like legs; while it idles the body rocks.
#include <functional>

#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_dashes_cpp {

using namespace heli;

// The idle rocking: "heli_mode2" runs on faster through its second half
// and wraps at 360; the body rocks 3 degrees either way.
constexpr double kRockFastFrom = 180;
constexpr double kRockExtraRate = 80;
constexpr double kRockTurn = 360;
constexpr double kRockTilt = 3;

// A dash is chosen: to the right while fewer than 18 dashes stand and the
// player is more than 720 pixels ahead; back to the left beyond 18; to the
// left when just hit, except at exactly 12 dashes.
constexpr double kMostDashes = 18;
constexpr double kPlayerAhead = 720;
constexpr double kNoHitDashAt = 12;

// The dash clock, 60 per second: the body rises until 6, leans until 12,
// then falls back; the dash ends at 22.
constexpr double kDashStart = 1;
constexpr double kRiseUntil = 6;
constexpr double kFallFrom = 12;
constexpr double kDashEnd = 22;
constexpr double kBodySpeed = 300;
constexpr double kBodyRise = 200;
constexpr double kBodyLift = 60;
constexpr double kBodyLean = 25;
constexpr double kBodyFall = 240;
constexpr double kBodyUnlean = 37;
constexpr double kLeadSpeed = 600;
constexpr double kLeadRise = 240;
constexpr double kLeadLift = 120;
constexpr double kLeadFall = 360;
constexpr double kArmTurn = 180;
constexpr double kEndShake = 5;
constexpr double kRestLean = -18;
// Where the lower arms rest from the body: 96 pixels either side, 155
// below, turned 65 and 10 degrees.
constexpr double kArmOffset = 96;
constexpr double kArmDrop = 155;
constexpr float kArm7Rest = 65;
constexpr float kArm8Rest = 10;

bool is_lower_arm(const FrameObject& part) { return in_range(part_number(part), kHeliLowerArm7, kHeliLowerArm8); }

void each_lower_arm(Frames& frames, const std::function<void(Sprite&)>& fn) {
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (is_lower_arm(part)) fn(part);
    });
}

void choose_helicopter_dash(Frames& frames, const Sprite& body) {
    Store w = working(frames);
    if (w.number(kHeliGoX) == 0 && w.number(kHeliMoveAngle) < kMostDashes && player_x(frames) > body.exact_x + kPlayerAhead) {
        start_helicopter_dash(frames, 1);
    }
    if (w.number(kHeliGoX) == 0 && w.number(kHeliMoveAngle) > kMostDashes) start_helicopter_dash(frames, -1);
    if (w.number(kHeliMoveAngle) != kNoHitDashAt && w.number(kHeliGoX) == 0 &&
        first_instance_where(frames, kNpcList, helicopter_just_hit) != nullptr) {
        start_helicopter_dash(frames, -1);
    }
}

void move_helicopter_body_in_dash(Sprite& body, double g) {
    if (g <= kRiseUntil) body.set_y(body.exact_y - kBodyRise * frame_delta);
    if (g < kFallFrom) {
        body.set_y(body.exact_y - kBodyLift * frame_delta);
        add_value(body, kPartAngle, kBodyLean * frame_delta);
    }
    if (g >= kFallFrom) {
        body.set_y(body.exact_y + kBodyFall * frame_delta);
        add_value(body, kPartAngle, -kBodyUnlean * frame_delta);
    }
}

void puff_helicopter_leading_arm_smoke(Frames& frames, Sprite& arm) {
    Sprite& smoke = spawn_at(frames, create_Effects, arm.exact_x + 16, arm.exact_y, kLayerFront);
    smoke.set_animation("Smoke 2");
    set_value(smoke, kEffectsMoveDir, random(66) - 20);
    set_value(smoke, kEffectsMoveSpeed, random(201) + 250);
    smoke.move_behind(arm);
}

void swing_helicopter_leading_arm(Frames& frames, Sprite& arm, double g, double mx) {
    if (g <= kRiseUntil) arm.set_y(arm.exact_y - kLeadRise * frame_delta);
    if (g < kFallFrom) arm.set_y(arm.exact_y - kLeadLift * frame_delta);
    if (g >= kFallFrom) arm.set_y(arm.exact_y + kLeadFall * frame_delta);
    if (g >= 0) arm.set_angle(static_cast<float>(arm.get_angle() - kArmTurn * frame_delta * mx));
    if (g >= kDashEnd) {
        for (int i = 0; i < 3; ++i) puff_helicopter_leading_arm_smoke(frames, arm);
    }
}

void play_helicopter_dash_sounds(Frames& frames, double x) {
    Store w = working(frames);
    const double lead = w.number(kHeliTilt) * w.number(kHeliMoveX);
    if (lead == 1) {
        call_play_sound_all_object69(frames, 31, 0.55, x, -5);
        call_play_sound_all_object69(frames, 23, 1.2, x, -7);
    }
    if (lead == -1) {
        call_play_sound_all_object69(frames, 31, 0.5, x, -5);
        call_play_sound_all_object69(frames, 23, 1, x, -7);
    }
}

// Only after a right dash that leaves the lead with arm 7 (every second
// right dash) do the arms stand at rest again.
void reset_helicopter_arms(Frames& frames) {
    Store w = working(frames);
    if (w.number(kHeliMoveX) != 1 || w.number(kHeliTilt) != 1) return;
    const double x = w.number(kHeliX);
    each_instance(frames, kPartList, [x](Sprite& arm) {
        if (part_number(arm) == kHeliLowerArm7) {
            arm.set_x(x - kArmOffset);
            arm.set_angle(kArm7Rest);
        }
        if (part_number(arm) == kHeliLowerArm8) {
            arm.set_angle(kArm8Rest);
            arm.set_x(x + kArmOffset);
        }
    });
}

void end_helicopter_dash(Frames& frames) {
    Store w = working(frames);
    each_instance(frames, kPartList, [&](Sprite& body) {
        if (!is_body(body)) return;
        set_value(body, kPartAngle, kRestLean);
        body.set_y(w.number(kHeliY));
    });
    if (const Sprite* body = first_body(frames)) play_helicopter_dash_sounds(frames, body->exact_x);
    each_lower_arm(frames, [&](Sprite& arm) { arm.set_y(w.number(kHeliY) + kArmDrop); });
    reset_helicopter_arms(frames);
}

void step_helicopter_dash(Frames& frames) {
    Store w = working(frames);
    const double g = w.number(kHeliGoX);
    const double mx = w.number(kHeliMoveX);
    const double lead = w.number(kHeliTilt) * mx;
    each_instance(frames, kPartList, [&](Sprite& body) {
        if (is_body(body)) body.set_x(body.exact_x + mx * kBodySpeed * frame_delta);
    });
    if (const Sprite* body = first_body(frames)) w.set(kHeliX, body->exact_x);
    each_instance(frames, kPartList, [&](Sprite& body) {
        if (is_body(body)) move_helicopter_body_in_dash(body, g);
    });
    each_lower_arm(frames, [&](Sprite& arm) {
        if (value(arm, kHeliArmLead) != lead) return;
        arm.set_x(arm.exact_x + kLeadSpeed * frame_delta * mx);
        swing_helicopter_leading_arm(frames, arm, g, mx);
    });
    each_lower_arm(frames, [&](Sprite& arm) {
        if (value(arm, kHeliArmLead) != lead && g >= 0) arm.set_angle(static_cast<float>(arm.get_angle() + mx * kArmTurn * frame_delta));
    });
    if (g < kDashEnd) return;
    w.set(kHeliGoX, 0);
    w.set(kHeliTilt, -w.number(kHeliTilt));
    shake_camera(frames, kEndShake);
    end_helicopter_dash(frames);
}

}  // namespace heli_dashes_cpp

namespace heli {

void start_helicopter_dash(Frames& frames, double direction) {
    Store w = working(frames);
    w.set(kHeliGoX, heli_dashes_cpp::kDashStart);
    w.set(kHeliMoveX, direction);
    w.add(kHeliMoveAngle, direction);
}

void run_helicopter_idle(Frames& frames) {
    using namespace heli_dashes_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode2) >= kRockFastFrom) {
        w.add(kHeliMode2, kRockExtraRate * frame_delta);
        if (w.number(kHeliMode2) >= kRockTurn) w.subtract(kHeliMode2, kRockTurn);
    }
    const double tilt = kRockTilt * sin_degrees(w.number(kHeliMode2));
    each_instance(frames, kPartList, [tilt](Sprite& body) {
        if (is_body(body)) set_value(body, kPartTilt, tilt);
    });
    if (const Sprite* body = first_body(frames)) choose_helicopter_dash(frames, *body);
}

void run_helicopter_dash(Frames& frames) {
    using namespace heli_dashes_cpp;
    Store w = working(frames);
    if (w.number(kHeliGoX) >= kDashStart) {
        w.add(kHeliGoX, sixtieths());
        step_helicopter_dash(frames);
    }
    if (const Sprite* body = first_body(frames)) w.set(kHeliX, body->exact_x);
}

}  // namespace heli
