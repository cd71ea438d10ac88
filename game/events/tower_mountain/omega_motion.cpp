// The Omega machine's motion, whatever the section: its rings' spin with
// the spin sound and the sparks, and the travel of its centre within the
// limits of the shaft and the tunnel. Both run a current value toward a
// target at a fixed rate and stop exactly on it.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace omega_motion_cpp {

// The spin loop (sound 88) plays on its own channel, 10 dB down; its pitch
// is the spin over 800.
constexpr int kSpinChannel = 2;
constexpr int kSpinSound = 88;
constexpr double kSpinVolumeDb = -10;
constexpr float kSpinPerPitch = 800;
// Rings 2 and 3 turn at these shares of the spin, ring 2 the other way.
constexpr double kRing2Share = 0.75;
constexpr double kRing3Share = 0.5;
// Sparks fly while the spin is above this, either way.
constexpr double kSparkSpin = 200;
// The limits: the shaft's first stretch stops the climb at 798 and the
// descent at 1274, or pulls the machine up at 800 a second below the
// view; the second stretch pulls it up further down; in the tunnel it keeps
// 64 pixels inside the view's left edge.
constexpr double kShaftTop = 798;
constexpr double kShaftFloor = 1274;
constexpr double kPullUpSpeed = 800;
constexpr double kFirstStretchBelowView = 980;
constexpr double kSecondStretchBelowView = 1030;
constexpr double kTunnelMargin = 64;
constexpr double kDown = 90;
constexpr double kUp = -90;
constexpr double kLeft = 180;

// A current value run toward its target by the rate: first up, then (the
// keys read again) down, each step held on the target.
void run_toward(const Store& w, StoreKey current, StoreKey target, StoreKey rate) {
    if (w.number(target) > w.number(current)) {
        w.add(current, w.number(rate) * frame_delta);
        if (w.number(target) < w.number(current)) w.set(current, w.number(target));
    }
    if (w.number(target) < w.number(current)) {
        w.subtract(current, w.number(rate) * frame_delta);
        if (w.number(target) > w.number(current)) w.set(current, w.number(target));
    }
}

void turn_ring(Frames& frames, double ring, double degrees) {
    each_selected(frames.list(kPartList), [&](Sprite& part) {
        if (value(part, kOmegaRing) == ring) add_value(part, kOmegaTurn, degrees);
    });
}

void start_omega_spin_sound(Frames& frames) {
    if (AudioManager::is_channel_playing(kSpinChannel)) return;
    AudioManager::play_sample(kSpinSound, kSpinChannel, 1);
    AudioManager::resume_channel(kSpinChannel);
    AudioManager::set_channel_volume(kSpinChannel, effect_volume_db(frames, kSpinVolumeDb));
    working(frames).insert(kTrainy2, 0);
}

// The spin loop's pitch (global 0) and its pan by the eye.
void update_omega_spin_sound(Frames& frames) {
    narrow(frames, kPartList, value_equals(kOmegaRing, kOmegaEye), [&] {
        AudioManager::set_channel_frequency(kSpinChannel, global(frames, kGlobalCounter));
        if (global(frames, kGlobalPanDivisor) != 0) {
            AudioManager::set_channel_pan(kSpinChannel, sound_pan(frames, frames.list(kPartList).first_selected()->get_x()));
        }
    });
    Store w = working(frames);
    if (w.number(kSpinRate) == 0) {
        w.remove(kTrainy2);
        AudioManager::pause_channel(kSpinChannel);
    }
}

void spawn_spark(Frames& frames, const std::string& size, const std::string& angle, double direction, double opacity) {
    const Store w = working(frames);
    call_spawn_effects(frames, "Front", w.number(kOmegaX), w.number(kOmegaY),
                       "Animation,Default2,AnimFrame,28,Filter,255,Width*," + size + ",Height*," + size + ",#Angle," +
                           angle + ",Angle," + number_to_string(direction) + ",#Opacity," +
                           number_to_string(opacity) + ",#SubOpacity,450");
}

// Up the shaft big sparks fly off round the spin; from the tunnel on
// smaller ones, any way.
void spawn_omega_sparks(Frames& frames) {
    const double section = working(frames).number(kSection);
    if (every(frames, LevelTimer::kOmegaShaftSparks, 0.2) && section <= 2) {
        const double opacity = 100 + random(100);
        const double direction = 225 + random(180);
        const double turn = working(frames).number(kSpinTarget) - 100 + random(300);
        spawn_spark(frames, "3.2", number_to_string(turn), direction, opacity);
    }
    if (every(frames, LevelTimer::kOmegaTunnelSparks, 0.15) && section >= 3) {
        const double opacity = 100 + random(100);
        const double direction = 315 + random(360);
        const double turn = random(360);
        spawn_spark(frames, "1.65", number_to_string(turn), direction, opacity);
    }
}

void limit_section1_descent(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBehave2) == 0 && w.number(kOmegaY) > kShaftFloor) w.set(kOmegaY, kShaftFloor);
    if (w.number(kBehave2) == 1 && w.number(kOmegaY) > reference_object(frames).exact_y + kFirstStretchBelowView) {
        w.subtract(kOmegaY, kPullUpSpeed * frame_delta);
    }
}

void limit_section2_descent(Frames& frames) {
    Store w = working(frames);
    if (w.number(kOmegaY) > reference_object(frames).exact_y + kSecondStretchBelowView) {
        w.subtract(kOmegaY, kPullUpSpeed * frame_delta);
    }
}

void limit_section3_retreat(Frames& frames) {
    Store w = working(frames);
    const double edge = reference_object(frames).exact_x + kTunnelMargin;
    if (edge > w.number(kOmegaX)) w.set(kOmegaX, edge);
}

// Each test on the exact section and direction: 270 is not taken for up.
void limit_omega_travel(Frames& frames) {
    Store w = working(frames);
    const double section = w.number(kSection);
    if (section == 1 && w.number(kMoveDir) == kDown) limit_section1_descent(frames);
    if (section == 1 && w.number(kMoveDir) == kUp && w.number(kOmegaY) < kShaftTop) w.set(kOmegaY, kShaftTop);
    if (section == 2 && w.number(kMoveDir) == kDown) limit_section2_descent(frames);
    if (section == 3 && w.number(kMoveDir) == kLeft) limit_section3_retreat(frames);
}

}  // namespace omega_motion_cpp

void update_omega_spin(Frames& frames) {
    using namespace omega_motion_cpp;
    Store w = working(frames);
    run_toward(w, kSpinRate, kSpinTarget, kSpinAccel);
    const double spin = w.number(kSpinRate);
    turn_ring(frames, kOmegaRing1, spin * frame_delta);
    turn_ring(frames, kOmegaRing2, -spin * frame_delta * kRing2Share);
    turn_ring(frames, kOmegaRing3, spin * frame_delta * kRing3Share);
    if (spin != 0 && sound_effects_on(frames)) start_omega_spin_sound(frames);
    if (w.has(kTrainy2)) {
        set_global(frames, kGlobalCounter, std::fabs(static_cast<float>(spin)) / kSpinPerPitch);
        update_omega_spin_sound(frames);
    }
    if (std::fabs(spin) > kSparkSpin) spawn_omega_sparks(frames);
}

void update_omega_travel(Frames& frames) {
    using namespace omega_motion_cpp;
    Store w = working(frames);
    run_toward(w, kMove, kMoveTarget, kMoveAccel);
    const double move = w.number(kMove);
    if (move == 0) return;
    const double heading = w.number(kMoveDir);
    w.add(kOmegaX, move * cos_degrees(heading) * frame_delta);
    w.add(kOmegaY, move * sin_degrees(heading) * frame_delta);
    limit_omega_travel(frames);
}
