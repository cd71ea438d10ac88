// The Omega machine drawn from its keys: each attached part placed round
// the centre by its ring and turned by its ring's rotation, the eye's
// wobble and tremor from the tunnel on, and the loose parts that fly off,
// fall, spin, darken, bounce once at the player's level and go low in the
// room.
#include <cmath>

#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/vocabulary/vocabulary.h"

namespace omega_parts_cpp {

// Ring 3's plates sit this far out on a diagonal, the outer ring's plates
// this far out a quarter turn on from ring 1.
constexpr double kRing3Radius = 180;
constexpr double kRing3Start = 45;
constexpr double kOuterRadius = 346;
constexpr double kQuarter = 90;
constexpr double kHalf = 180;
// The offsets shrink by 8 of themselves a second and come to rest at 1.
constexpr double kOffsetDecay = 8;
constexpr double kOffsetRest = 1;
// The eye rocks 6 degrees either way, more while its tremor lasts; the
// phase runs at 280 degrees a second and the tremor fades by 10 a second.
constexpr double kWobbleRate = 280;
constexpr double kWobbleRest = 6;
constexpr double kTremorFade = 10;
constexpr double kTremorOnHit = 20;
// The camera's tremor from the tunnel on, on two clocks.
constexpr double kShakeA = 6;
constexpr double kShakeB = 4;
// A loose part falls at 1060 pixels a second², darkens by 80 a second,
// bounces once (halved) at the player's level less a fifth of its height,
// and goes at y 1440.
constexpr double kLooseGravity = 1060;
constexpr double kLooseDarkening = 80;
constexpr float kLooseSpinShare = 2.5f;
constexpr double kBounceShake = 8;
constexpr double kBounceSound = 31;
constexpr double kBounceVolumeDb = 2;
constexpr double kLooseFloor = 1440;

bool attached(const FrameObject& part) { return value(part, kOmegaLoose) == 0; }
bool in_ring(const FrameObject& part, double ring) { return value(part, kOmegaRing) == ring; }

// fn(part) for each selected part for which keep(part) holds.
template <typename Keep, typename Fn>
void each_part_where(Frames& frames, Keep&& keep, Fn&& fn) {
    each_selected(frames.list(kPartList), [&](Sprite& part) {
        if (keep(part)) fn(part);
    });
}

// A ring's plate out on the angle the sprite now holds (less `back`).
void place_on_ring(Frames& frames, Sprite& part, double radius, double back) {
    const Store w = working(frames);
    const double a = part.get_angle() - back;
    part.set_position(round_half_up(w.number(kOmegaX)) + radius * cos_degrees(a) + value(part, kOmegaOffsetX),
                      round_half_up(w.number(kOmegaY)) + radius * sin_degrees(a) + value(part, kOmegaOffsetY));
}

void turn_part(Sprite& part, double degrees) { part.set_angle(static_cast<float>(degrees)); }

double turn_of(const FrameObject& part) { return value(part, kOmegaTurn); }
double index_of(const FrameObject& part) { return value(part, kOmegaPartIndex); }

void place_omega_parts(Frames& frames) {
    const Store w = working(frames);
    each_part_where(
        frames, [](const Sprite& p) { return attached(p) && in_range(value(p, kOmegaRing), kOmegaRing1, kOmegaRing2); },
        [](Sprite& p) { turn_part(p, index_of(p) * kQuarter + turn_of(p)); });
    each_part_where(
        frames, [](const Sprite& p) { return attached(p) && in_ring(p, kOmegaRing3); },
        [](Sprite& p) { turn_part(p, index_of(p) * kHalf + kRing3Start + turn_of(p)); });
    each_part_where(
        frames, [](const Sprite& p) { return attached(p) && in_ring(p, kOmegaRing3); },
        [&](Sprite& p) { place_on_ring(frames, p, kRing3Radius, 0); });
    each_part_where(
        frames, [](const Sprite& p) { return attached(p) && in_ring(p, kOmegaOuterRing); },
        [](Sprite& p) { turn_part(p, index_of(p) * kQuarter + turn_of(p) + kQuarter); });
    each_part_where(
        frames, [](const Sprite& p) { return attached(p) && in_ring(p, kOmegaOuterRing); },
        [&](Sprite& p) { place_on_ring(frames, p, kOuterRadius, kQuarter); });
    each_part_where(
        frames,
        [](const Sprite& p) { return attached(p) && !in_ring(p, kOmegaRing3) && !in_ring(p, kOmegaOuterRing); },
        [&](Sprite& p) {
            p.set_position(round_half_up(w.number(kOmegaX)) + value(p, kOmegaOffsetX),
                           round_half_up(w.number(kOmegaY)) + value(p, kOmegaOffsetY));
        });
    each_selected(frames.list(kPartList), [](Sprite& p) {
        if (turn_of(p) >= 360) add_value(p, kOmegaTurn, -360);
        if (turn_of(p) < 0) add_value(p, kOmegaTurn, 360);
    });
    each_part_where(
        frames, [](const Sprite& p) { return in_ring(p, kOmegaEye); },
        [](Sprite& p) { turn_part(p, value(p, kOmegaEyeAngle)); });
}

// An offset shrinks toward 0 but rests at 1 once its whole part is 0.
void decay_offset(Sprite& part, int k) {
    add_value(part, k, -value(part, k) * kOffsetDecay * frame_delta);
    if (double_to_int(value(part, k)) == 0) set_value(part, k, kOffsetRest);
}


void update_eye_wobble(Frames& frames) {
    ObjectList& eyes = frames.list(kPartList);
    each_selected(eyes, [](Sprite& eye) {
        if (value(eye, kOmegaEyePhase) >= 360) add_value(eye, kOmegaEyePhase, -360);
    });
    each_selected(eyes, [](Sprite& eye) {
        if (value(eye, kOmegaEyeTremor) > 0) add_value(eye, kOmegaEyeTremor, -kTremorFade * frame_delta);
    });
    each_selected(eyes, [](Sprite& eye) {
        if (value(eye, kOmegaEyeTremor) < 0) set_value(eye, kOmegaEyeTremor, 0);
    });
    each_selected(eyes, [](Sprite& eye) {
        set_value(eye, kOmegaEyeAngle,
                  (value(eye, kOmegaEyeTremor) + kWobbleRest) * sin_degrees(value(eye, kOmegaEyePhase)));
    });
}

// Its shade: 255 less the darkening, whole, taken round 256 (past 255 the
// part comes light again).
int loose_shade(double dark) {
    const int c = double_to_int(255 - dark) % 256;
    return c < 0 ? c + 256 : c;
}

void bounce_loose_omega_part(Frames& frames, Sprite& part) {
    if (part.exact_y >= player_y(frames) - part.get_scaled_height() / 5.0f && value(part, kOmegaLooseBounced) == 0) {
        set_value(part, kOmegaLooseBounced, 1);
        set_value(part, kOmegaLooseSpin, -static_cast<float>(value(part, kOmegaLooseSpin) * 0.5));
        set_value(part, kOmegaLooseSpeedY, -static_cast<float>(value(part, kOmegaLooseSpeedY) * 0.5));
        shake_camera(frames, kBounceShake);
        call_play_sound_all_object69(frames, kBounceSound, (20 + random(20)) / 100.0, 0, kBounceVolumeDb);
    }
    if (part.exact_y >= kLooseFloor) part.destroy();
}

}  // namespace omega_parts_cpp

void update_omega_parts(Frames& frames) {
    using namespace omega_parts_cpp;
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, [](const FrameObject& p) { return in_ring(p, kOmegaRing1); },
           [&] { set_global(frames, kGlobalCounter, turn_of(*parts.first_selected())); });
    each_part_where(frames, [](const Sprite& p) { return in_ring(p, kOmegaOuterRing); },
                    [&](Sprite& p) { set_value(p, kOmegaTurn, global(frames, kGlobalCounter)); });
    each_selected_counted(frames, parts, [](Sprite& p) {
        decay_offset(p, kOmegaOffsetX);
        decay_offset(p, kOmegaOffsetY);
    });
    place_omega_parts(frames);
}

void run_omega_late_sections(Frames& frames) {
    using namespace omega_parts_cpp;
    if (every(frames, LevelTimer::kOmegaLateShakeA, 0.3)) shake_camera(frames, kShakeA);
    if (every(frames, LevelTimer::kOmegaLateShakeB, 0.511)) shake_camera(frames, kShakeB);
    if (working(frames).number(kSection) >= 5) return;
    narrow(frames, kPartList, is_omega_eye, [&] {
        each_selected(frames.list(kPartList), [](Sprite& eye) { add_value(eye, kOmegaEyePhase, kWobbleRate * frame_delta); });
        update_eye_wobble(frames);
    });
}

void shake_omega_eye(Frames& frames) {
    using namespace omega_parts_cpp;
    select_each_where(frames, kPartList, is_omega_eye, [](Sprite& eye) { set_value(eye, kOmegaEyeTremor, kTremorOnHit); });
}

void update_loose_omega_part(Frames& frames) {
    using namespace omega_parts_cpp;
    Sprite* loose = static_cast<Sprite*>(frames.list(kPartList).first_selected());
    if (loose == nullptr) return;
    Sprite& part = *loose;
    const double half_speed_x = static_cast<float>(value(part, kOmegaLooseSpeedX) * 0.5);
    part.set_position(part.exact_x + half_speed_x * frame_delta,
                      part.exact_y + value(part, kOmegaLooseSpeedY) * frame_delta);
    add_value(part, kOmegaLooseSpeedY, kLooseGravity * frame_delta);
    add_value(part, kOmegaLooseDark, kLooseDarkening * frame_delta);
    const double spin = static_cast<float>(value(part, kOmegaLooseSpin)) / kLooseSpinShare;
    part.set_angle(static_cast<float>(part.get_angle() + spin * frame_delta));
    const int shade = loose_shade(value(part, kOmegaLooseDark));
    tint_with(part, Color{static_cast<std::uint8_t>(shade), static_cast<std::uint8_t>(shade),
                          static_cast<std::uint8_t>(shade), 255});
    bounce_loose_omega_part(frames, part);
}
