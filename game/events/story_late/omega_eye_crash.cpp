// Two set pieces of mountain room "44+": the boat's crash, a burst of
// wreckage, a falling piece and smoke from the crash site; and the Omega
// Eye blown away, shrunk into the far background, flashing three times and
// falling out of view on its clock "blownaway". The random draws are made
// in the order written.
#include <string>

#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace omega_eye_crash_cpp {

// The wreckage starts around the crash site.
constexpr double kCrashDx = 640;
constexpr double kCrashY = 528;

// A twin of the wreckage: its size base, its gravity, direction and x
// ranges.
struct DebrisTwin {
    int size_base;
    int gravity_range;
    int direction_range;
    int x_range;
};
constexpr DebrisTwin kSmallDebris{400, 700, 50, 200};
constexpr DebrisTwin kLargeDebris{1000, 800, 30, 150};
constexpr int kDebrisPairs = 20;
constexpr const char* kFallingPiece =
    "Animation,Default2,AnimFrame,76,Back,Filter,7498305,#MoveSpeed,-400,#Angle,150,#Gravity,-800";
constexpr int kSmokePuffs = 6;
constexpr double kSmokeTurn = 15;

// The Eye's clock: its rise, its shrink into the far background, its
// drift, its three flashes (each window jumped to its end), its fall.
constexpr double kRiseBefore = 50;
constexpr double kShrinkBefore = 150;
constexpr double kFarX = 5136;
constexpr double kFarScale = 0.175;
constexpr double kDriftFrom = 160;
constexpr double kDriftBefore = 360;
struct FlashWindow {
    double from, to;
};
constexpr FlashWindow kFlashes[] = {{400, 410}, {418, 428}, {436, 446}};
constexpr const char* kFlash = "Filter,255,AnimFrame,122,Width*,0.02,Height*,0.02,#Resize,500,#SubOpacity,400";
constexpr double kFallFrom = 490;
constexpr double kFallFlashBefore = 500;
constexpr double kSpeedUpFrom = 510;
constexpr double kGoneAt = 700;
constexpr const char* kFallSpark =
    "Filter,255,AnimFrame,8,Width*,0.15,Height*,0.15,#Death,100,#MoveDir,-90,#MoveSpeed,120,#Angle,300";
constexpr const char* kFallFlash = "Filter,255,AnimFrame,122,Width*,0.015,Height*,0.015,#Resize,300,#SubOpacity,200";
constexpr double kFallShake = 8;

double crash_x(Frames& frames) { return reference_object(frames).exact_x + kCrashDx; }

// One piece of a twin: its gravity, angle and direction drawn in that
// order, its size the pair's (global value 0), its x drawn last.
void spawn_crash_piece(Frames& frames, const DebrisTwin& twin, double side) {
    const int gravity = -600 - random(twin.gravity_range);
    const int angle = random(500) - 250;
    const int direction = static_cast<int>(side) * (50 + random(twin.direction_range));
    const double size = global(frames, kGlobalCounter);
    const std::string text = concat_number(
        concat_number("Animation,Default2,AnimFrame,75,Back,Filter,7498305,#MoveDir," + std::to_string(direction) +
                          ",#MoveSpeed,-400,#Angle," + std::to_string(angle) + ",#Gravity," +
                          std::to_string(gravity) + ",Width*,",
                      size) +
            ",Height*,",
        size);
    const double x = crash_x(frames) + side * random(twin.x_range);
    call_spawn_effects(frames, "Back", x, kCrashY, text);
}

void spawn_crash_pair(Frames& frames, const DebrisTwin& twin) {
    set_global(frames, kGlobalCounter, static_cast<float>(twin.size_base + random(200)) / 1000.0f);
    spawn_crash_piece(frames, twin, -1);
    spawn_crash_piece(frames, twin, 1);
}
void spawn_omega_crash_debris_small(Frames& frames) { spawn_crash_pair(frames, kSmallDebris); }
void spawn_omega_crash_debris_large(Frames& frames) { spawn_crash_pair(frames, kLargeDebris); }

// A puff leaving at global value 3's direction, which then turns by -15.
void spawn_omega_crash_smoke(Frames& frames) {
    const std::string direction = concat_number("Animation,Smoke 2,Height*,0.75,Width*,0.75,#MoveDir,",
                                                global(frames, kGlobalScratch3));
    const std::string text = direction + ",#MoveSpeed," + std::to_string(150 + random(50)) + ",AnimSpeed,6";
    call_spawn_effects(frames, "Back", crash_x(frames), kCrashY, text);
    add_global(frames, kGlobalScratch3, -kSmokeTurn);
}

template <typename Fn>
void each_eye(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kPartList), fn);
}

void flash_omega_eye_fall(Frames& frames, const Sprite& eye) {
    const bool before = working(frames).number(kBlownAway) < kFallFlashBefore;
    if (!once(frames, LevelMarker::kOmegaEyeFallFlash, before)) return;
    call_play_sound_all_object69(frames, 1, 0.4, 0, -4);
    call_spawn_effects_all_object69(frames, "Back", eye.exact_x, eye.exact_y, kFallSpark);
    call_spawn_effects_all_object69(frames, "Back", eye.exact_x, eye.exact_y, kFallFlash);
    shake_camera(frames, kFallShake);
}

}  // namespace omega_eye_crash_cpp

void crash_omega_boat(Frames& frames) {
    using namespace omega_eye_crash_cpp;
    for (int i = 0; i < kDebrisPairs; ++i) spawn_omega_crash_debris_small(frames);
    for (int i = 0; i < kDebrisPairs; ++i) spawn_omega_crash_debris_large(frames);
    call_spawn_effects(frames, "Back", crash_x(frames), kCrashY, kFallingPiece);
    for (int i = 0; i < kSmokePuffs; ++i) spawn_omega_crash_smoke(frames);
}

void blow_away_omega_eye(Frames& frames) {
    using namespace omega_eye_crash_cpp;
    Store w = working(frames);
    const auto clock = [&] { return w.number(kBlownAway); };
    if (clock() < kRiseBefore) each_eye(frames, [](Sprite& eye) { eye.set_y(eye.exact_y - frame_delta * 1200); });
    if (clock() >= kRiseBefore && clock() < kShrinkBefore) {
        each_eye(frames, [](Sprite& eye) {
            eye.set_x(kFarX);
            set_width(eye, kFarScale * eye.get_image_width());
            set_height(eye, kFarScale * eye.get_image_height());
            eye.set_y(-eye.get_scaled_height());
            eye.set_layer(kLayerFar);
            tint_with(eye, Color::white());
        });
    }
    if (clock() >= kDriftFrom && clock() < kDriftBefore) {
        each_eye(frames, [](Sprite& eye) {
            eye.set_position(eye.exact_x + frame_delta * 20, eye.exact_y + frame_delta * 60);
            eye.set_angle(eye.get_angle() + static_cast<float>(frame_delta * 100));
        });
    }
    for (const FlashWindow& flash : kFlashes) {
        if (clock() >= flash.from && clock() < flash.to) {
            w.set(kBlownAway, flash.to);
            set_global(frames, kGlobalCounter, 1);
        }
    }
    const Sprite& first = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    if (global(frames, kGlobalCounter) == 1) {
        call_spawn_effects_all_object69(frames, "Back", first.exact_x, first.exact_y, kFlash);
        call_play_sound_all_object69(frames, 39, 1.9, 0, -8);
    }
    if (clock() >= kFallFrom) {
        each_eye(frames, [](Sprite& eye) {
            eye.set_y(eye.exact_y + frame_delta * 40);
            eye.set_angle(eye.get_angle() + static_cast<float>(frame_delta * 50));
        });
        flash_omega_eye_fall(frames, first);
    }
    if (clock() >= kSpeedUpFrom) {
        const double fall = (clock() - kSpeedUpFrom) * 10 * frame_delta;
        each_eye(frames, [&](Sprite& eye) { eye.set_y(eye.exact_y + fall); });
    }
    if (clock() >= kGoneAt) {
        each_eye(frames, [](Sprite& eye) { eye.destroy(); });
        w.remove(kBlownAway);
    }
}
