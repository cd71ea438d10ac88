// The shaft's background rushing past (room "41+" of area "mountain"): a
// line sweeps leftward from x 1280 and every background tile it passes is
// moved one screen width left, wrapped round a strip of four screens, while
// splashes and foam are thrown along the line. The shaft's story runs this
// while the line exists and fewer than 28 sweeps are done.
#include <cmath>
#include <cstdint>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object89.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_shaft_swap_cpp {

constexpr double kScreen = 1280;
constexpr double kStrip = 5120;
constexpr double kSweepLength = 2560;
constexpr double kSplashEvery = 0.05;
// The tiles of the shaft's walls, which stay.
constexpr int kFixedFrames[] = {57, 58, 59};

// The splashes: blue drops of 32 to 64 pixels, a row every 48 pixels; the
// foam: a row every 72 pixels.
constexpr int kSplashFrame = 23;
constexpr double kSplashResize = -300;
constexpr double kSplashRowStep = 48;
constexpr int kFoamFrame = 12;
constexpr double kFoamResize = -500;
constexpr double kFoamRowStep = 72;
constexpr double kFoamSize = 100;

bool fixed_tile(const Sprite& tile) {
    for (int frame : kFixedFrames) {
        if (tile.get_frame() == frame) return true;
    }
    return false;
}

// An effect that lands away from every block is not shown at all.
void destroy_mountain_effect_off_object89(Frames& frames, Sprite& effect) {
    if (!overlaps_any_instance(frames, kObstacleList, effect)) effect.destroy();
}

double swap_line(Frames& frames) { return working(frames).number(kSwapLineX); }

void spawn_mountain_room41_splash(Frames& frames) {
    set_global(frames, kGlobalScratch3, random(140) + 88);
    const int a = random(25);
    const int b = random(49);
    const double row = global(frames, kGlobalCounter);
    Sprite& splash = spawn_at(frames, create_Effects, swap_line(frames) - 24 + b,
                              row * kSplashRowStep + reference_object(frames).exact_y - 12 + a, kLayerCollisions);
    splash.force_frame(kSplashFrame);
    set_width(splash, random(33) + 32);
    // An image without width leaves the height as it is.
    set_height(splash, splash.get_image_height() * event_div(splash.get_scaled_width(), splash.get_image_width()));
    set_value(splash, kEffectsResize, kSplashResize);
    const auto g = static_cast<std::uint8_t>(double_to_int(global(frames, kGlobalScratch3)));
    tint_with(splash, Color{g, g, 255, 255});
    add_global(frames, kGlobalCounter, 1);
    destroy_mountain_effect_off_object89(frames, splash);
}

void spawn_mountain_room41_foam(Frames& frames) {
    const int a = random(49);
    const int b = random(49);
    const double row = global(frames, kGlobalCounter);
    Sprite& foam = spawn_at(frames, create_Effects, swap_line(frames) - 24 + b,
                            row * kFoamRowStep + reference_object(frames).exact_y - 24 + a, kLayerCollisions);
    foam.force_frame(kFoamFrame);
    set_value(foam, kEffectsVariable, 1);
    set_width(foam, kFoamSize);
    set_height(foam, kFoamSize);
    set_value(foam, kEffectsResize, kFoamResize);
    add_global(frames, kGlobalCounter, 1);
    destroy_mountain_effect_off_object89(frames, foam);
}

void wrap_mountain_room41_tiles(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.exact_x < 0) tile.set_x(tile.exact_x + kStrip);
    });
}

}  // namespace mountain_shaft_swap_cpp

void run_mountain_room41_tile_swap(Frames& frames) {
    using namespace mountain_shaft_swap_cpp;
    Store w = working(frames);
    if (every(frames, LevelTimer::kShaftSwapSplashes, kSplashEvery)) {
        spawn_mountain_room41_splash(frames);
        spawn_mountain_room41_splash(frames);
        spawn_mountain_room41_foam(frames);
    }
    const double line = w.number(kSwapLineX);
    if (line <= kScreen) {
        each_instance(frames, kTileList, [&](Sprite& tile) {
            if (layer_index_of(tile) != kLayerFront || fixed_tile(tile) || value(tile, kTileSwept) != 0) return;
            if (std::fmod(round_half_up(tile.exact_x), kScreen) < line) return;
            tile.set_x(tile.exact_x - kScreen);
            set_value(tile, kTileSwept, 1);
        });
        wrap_mountain_room41_tiles(frames);
    }
    if (w.number(kSwapLineX) <= 0) {
        w.add(kSwapLineX, kSweepLength);
        w.add(kSwapSweeps, 1);
        each_instance(frames, kTileList, [](Sprite& tile) { set_value(tile, kTileSwept, 0); });
    }
}
