// Snow and mist over the view, for the rooms whose objects set the progress
// keys: two snow layers scrolling with the wind, and two mist bands drifting
// apart while their opacity breathes. Each updater makes its layers on the
// first tick of the room (by the creation state in its key) and afterwards
// only moves them.
#include "game/definitions/creators.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object50.h"
#include "game/definitions/values/object63.h"
#include "game/definitions/values/object66.h"
#include "game/definitions/values/robin.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"
#include "runtime/backdrop.h"

namespace snow_and_mist_cpp {

// Creation states of "snow" and "mist".
constexpr double kMakeBothSnowLayers = 0;
// A key that starts at 1 gets the back layer alone; one that starts at 0 reaches 1 within the same
// tick, once the front layer is made.
constexpr double kMakeBackSnowLayer = 1;
constexpr double kSnowWrapsSideways = -1;
constexpr double kMakeMistBands = 0;

// The scroll offsets are kept within one pattern period of 256 pixels.
constexpr double kSnowPeriod = 256;
constexpr int kMistBandHeight = 256;
constexpr float kMistPatternY = -64;
// The player stands still in deep snow.
constexpr double kSnowIdle = 2;

// The list number doubles as the object type passed to make_layer. scroll_x and scroll_y are
// indexes of values on the instance, not the offsets themselves.
struct SnowLayer {
    int list;
    int scroll_x, scroll_y;
    double wind, fall;  // pixels a second
};
// Wind and fall have the same 2 to 1 ratio in both layers (800 to 400, 300 to 150), so they slant
// alike while the front one moves faster.
constexpr SnowLayer kFront{kFrontSnowList, kObject50ScrollX, kObject50ScrollY, 800, 400};
constexpr SnowLayer kBack{kBackSnowList, kObject49ScrollX, kObject49ScrollY, 300, 150};

// The cast is unchecked, so type must name an object that is a PatternBackdrop. The layer is
// created at 0, 0 and gets its real position from the updater later in the same tick.
PatternBackdrop& make_layer(Frames& frames, int type, int layer, int height, float scale_y) {
    auto& b = static_cast<PatternBackdrop&>(*frames.add_instance(create_object_by_id(type, 0, 0), layer));
    b.set_pattern_scale(2, scale_y);
    b.set_width(1280);
    b.set_height(height);
    return b;
}

void scroll_snow_layer(Frames& frames, const SnowLayer& s) {
    const Sprite& reference = reference_object(frames);
    const double wind = progress(frames).number(kSnowDir);
    each_instance<PatternBackdrop>(frames, s.list, [&](PatternBackdrop& b) {
        // The backdrop stays on the reference object, and the movement comes from the pattern
        // offset alone. That offset is applied before the values advance, so a step shows on the
        // next tick.
        b.set_position(reference.exact_x, reference.exact_y);
        b.set_pattern_offset(static_cast<float>(-value(b, s.scroll_x)), static_cast<float>(-value(b, s.scroll_y)));
        add_value(b, s.scroll_x, wind * s.wind * frame_delta);
        add_value(b, s.scroll_y, s.fall * frame_delta);
    });
}

void wrap_snow_layer(Frames& frames, const SnowLayer& s) {
    if (progress(frames).number(kSnow) == kSnowWrapsSideways) {
        each_instance<FrameObject>(frames, s.list, [&](FrameObject& b) {
            if (value(b, s.scroll_x) <= -kSnowPeriod) add_value(b, s.scroll_x, kSnowPeriod);
        });
    }
    each_instance<FrameObject>(frames, s.list, [&](FrameObject& b) {
        // Subtracting a period instead of setting 0 keeps the overshoot: 260 becomes 4, where the
        // pattern looks the same.
        if (value(b, s.scroll_y) >= kSnowPeriod) add_value(b, s.scroll_y, -kSnowPeriod);
    });
}

void wrap_front_snow_layer(Frames& frames) { wrap_snow_layer(frames, kFront); }

void wrap_back_snow_layer(Frames& frames) {
    wrap_snow_layer(frames, kBack);
    ObjectList& nearest = frames.list(kObject66List);
    const int n = nearest.instance_count();
    // Stops a remainder by zero below. With n = 2, three back layers go behind instances 1, 2 and
    // 1, as instances count from 1.
    if (n == 0) return;
    int i = 0;
    each_instance<FrameObject>(frames, kBackSnowList,
                               [&](FrameObject& b) { b.move_behind(*nearest.instance(i++ % n + 1)); });
}

void wrap_mist_values(Frames& frames) {
    Store p = progress(frames);
    if (p.number(kMistOp) >= 360) p.subtract(kMistOp, 360);
    if (p.number(kMistX) <= -256) p.add(kMistX, 256);
}

}  // namespace snow_and_mist_cpp

void update_snow_layers(Frames& frames) {
    using namespace snow_and_mist_cpp;
    Store p = progress(frames);
    if (p.number(kSnow) == kMakeBothSnowLayers) {
        p.add(kSnow, 1);
        make_layer(frames, kFrontSnowList, kLayerCollisions, 720, 2);
    }
    if (p.number(kSnow) == kMakeBackSnowLayer) {
        p.add(kSnow, 1);
        set_alpha(make_layer(frames, kBackSnowList, kLayerFar, 720, 2), 127);
    }
    scroll_snow_layer(frames, kFront);
    wrap_front_snow_layer(frames);
    scroll_snow_layer(frames, kBack);
    wrap_back_snow_layer(frames);
    if (p.has(kSnow2)) set_value(player_sprite(frames), kRobinIdle, kSnowIdle);
}

void update_mist_layers(Frames& frames) {
    using namespace snow_and_mist_cpp;
    Store p = progress(frames);
    if (p.number(kMist) == kMakeMistBands) {
        p.add(kMist, 1);
        // Band 0 lies along the bottom of the view and band 1 along the top, where the scale of -2
        // flips its pattern.
        set_value(make_layer(frames, kMistBandList, kLayerCollisions, kMistBandHeight, 2), kObject63Band, 0);
        set_value(make_layer(frames, kMistBandList, kLayerCollisions, kMistBandHeight, -2), kObject63Band, 1);
    }
    // Without this key the bands do not breathe, but they are still placed below.
    if (p.has(kMistX)) {
        // At 10 pixels a second one period takes 25.6 seconds; at 50 degrees a second one breath
        // takes 7.2.
        p.subtract(kMistX, frame_delta * 10);
        p.add(kMistOp, frame_delta * 50);
        // Swings between 23 percent at 90 degrees and 7 percent at 270.
        const double percent = 15 + 8 * sin_degrees(p.number(kMistOp));
        each_instance<FrameObject>(frames, kMistBandList,
                                   [&](FrameObject& band) { set_opacity_percent(band, percent); });
        wrap_mist_values(frames);
    }
    const Sprite& reference = reference_object(frames);
    const double h = global(frames, kGlobalPlayHeight);
    const auto drift = static_cast<float>(p.number(kMistX));
    select_each_where<PatternBackdrop>(frames, kMistBandList, value_equals(kObject63Band, 0), [&](PatternBackdrop& band) {
        // Lines up the lower edges of band and view: with h at 720 and a height of 256, the band
        // starts 464 below the reference.
        band.set_position(reference.exact_x, reference.exact_y + h - band.get_height());
        band.set_pattern_offset(drift, kMistPatternY);
    });
    select_each_where<PatternBackdrop>(frames, kMistBandList, value_equals(kObject63Band, 1), [&](PatternBackdrop& band) {
        band.set_position(reference.exact_x, reference.exact_y);
        band.set_pattern_offset(-drift, kMistPatternY);
    });
}
