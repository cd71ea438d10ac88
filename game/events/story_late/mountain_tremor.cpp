// The tremors of the Omega controller's rooms (41 to 44 of area
// "mountain"): "shaker" set to 1 starts one; it then climbs at 60 a second
// to 400, where it rests. On its way the tremor rumbles and flashes once,
// flashes at the controller twice more, throws debris over the view until
// 300 and shakes the loose tiles round their grid points until it rests.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object219.h"
#include "game/events/level/call_thunks.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_tremor_cpp {

constexpr double kStart = 1;
constexpr double kShakerIdle = 400;
constexpr double kDebrisUntil = 300;
constexpr double kDebrisEvery = 0.03;

// The two later flashes at the controller: each fires once in its window,
// whose end it then jumps to.
struct FlashWindow {
    double from, to;
};
constexpr FlashWindow kLaterFlashes[] = {{16, 26}, {41, 51}};

struct Rumble {
    double sound, ratio, volume_db;
};
constexpr Rumble kRumbles[] = {{87, 0.4, -1}, {87, 0.7, -1}, {85, 0.5, 1}};
constexpr const char* kViewFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,40,#Opacity,40,#SubOpacity,30";
constexpr const char* kControllerFlash = "AnimFrame,122,#Opacity,300,#SubOpacity,600,#Resize,4000,Filter,16696846";

// The debris: specks of look 3, spread over the view from 140 below its top.
constexpr double kDebrisLook = 3;
constexpr int kDebrisWidth = 1280;
constexpr int kDebrisHeight = 720;
constexpr double kDebrisBelow = 140;

// The loose tiles by class: their tile set and frames, and whether they
// shake up and down too.
struct LooseTiles {
    const char* tileset;
    int first_frame, last_frame;
    bool vertical;
};
constexpr LooseTiles kLooseTiles[] = {{"1", 94, 94, true}, {"6", 102, 113, true}, {"5", 58, 59, false}};
constexpr float kGridStep = 0.0625f;  // one over the 16-pixel grid
constexpr double kGrid = 16;
constexpr double kJitter = 3;

void flash_at_controller(Frames& frames) {
    const Store w = working(frames);
    call_spawn_effects(frames, kFrontLayerName, w.number(kOmegaX), w.number(kOmegaY), kControllerFlash);
}

void start_tremor(Frames& frames) {
    for (const Rumble& r : kRumbles) call_play_sound(frames, r.sound, r.ratio, 0, r.volume_db);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kCollisionsLayerName, reference.exact_x, reference.exact_y, kViewFlash);
    flash_at_controller(frames);
}

void drop_tremor_debris(Frames& frames) {
    const int ry = random(kDebrisHeight);
    const int rx = random(kDebrisWidth);
    const Sprite& reference = reference_object(frames);
    Sprite& speck = spawn_at(frames, create_Effects, reference.exact_x + rx, reference.exact_y + kDebrisBelow + ry,
                             kLayerCollisions);
    set_up_speck(speck, kDebrisLook);
    randomize_angle_once(frames, speck);
}

// The grid point nearest to c, give or take the jitter: c / 16 is taken in
// single precision.
double jittered(double c) {
    const float cells = static_cast<float>(c) * kGridStep;
    return kGrid * round_half_up(cells) + kJitter - random(static_cast<int>(2 * kJitter + 1));
}

void jitter_mountain_tremor_tiles(Frames& frames) {
    for (const LooseTiles& loose : kLooseTiles) {
        each_instance(frames, kTileList, [&](Sprite& tile) {
            if (!in_range(tile.get_frame(), loose.first_frame, loose.last_frame) || !tile.is_animation(loose.tileset)) {
                return;
            }
            if (loose.vertical) tile.set_y(jittered(tile.get_y()));
            tile.set_x(jittered(tile.get_x()));
        });
    }
}

}  // namespace mountain_tremor_cpp

void run_mountain_tremor_shaker(Frames& frames) {
    using namespace mountain_tremor_cpp;
    Store w = working(frames);
    const auto shaker = [&] { return w.number(kShaker); };
    if (shaker() == kStart) start_tremor(frames);
    for (const FlashWindow& window : kLaterFlashes) {
        if (shaker() >= window.from && shaker() < window.to) {
            flash_at_controller(frames);
            w.set(kShaker, window.to);
        }
    }
    if (shaker() >= kStart && shaker() < kDebrisUntil && every(frames, LevelTimer::kTremorDebris, kDebrisEvery)) {
        drop_tremor_debris(frames);
    }
    if (shaker() >= kStart && shaker() < kShakerIdle) w.add(kShaker, sixtieths());
    if (shaker() >= kStart) jitter_mountain_tremor_tiles(frames);
}
