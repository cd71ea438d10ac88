#pragma once
// What the weather group and the room ambience share: the view and the base
// height the look layers hang from, the terms of their placements (walked as
// tables), the layer instance a sprite hangs from, night and its colours,
// and the steps the two groups run.
#include <span>

#include "game/definitions/values/object233.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;
class FrameObject;

// The numbers every look reads once per tick.
struct WeatherView {
    double vx, vy;    // the view origin (the first screen border's values A and B)
    double rx, ry;    // the reference object
    double w, h;      // the view size (globals 48 and 49)
    double room_h;    // the room's screen unit height (global 26)
    double base;      // the weather base height (global 3)
    double row_top;   // the top of the room row that holds the base height
};
WeatherView weather_view(Frames& frames);

// A single-precision term widened back: both operands taken as floats and
// multiplied or divided in single precision.
enum class SingleOp { kTimes, kOver };
double single(double a, SingleOp op, double k);

// A coordinate of a placement: anchor + add + scaled source, the scaling
// in double precision (kTimes) or single precision (kTimesF, kOverF).
enum class Anchor { kNone, kBase, kHalfWidthF, kHalfHeightF, kViewWidth, kViewHeight };
enum class Source { kZero, kVx, kVy, kRx, kRy, kVyRowTop, kVyBase, kRyRowTop };
enum class Scale { kTimes, kTimesF, kOverF };
struct Term {
    Anchor anchor = Anchor::kNone;
    double add = 0;
    Source source = Source::kZero;
    Scale scale = Scale::kTimes;
    double k = 1;
};
double term_value(const WeatherView& view, const Term& t);
// The shapes of the look tables: (anchor + add) + source / k or × k in
// single precision, × k in double precision, or the source moved by add.
constexpr Term over_f(Source s, double k, double add = 0, Anchor a = Anchor::kNone) { return {a, add, s, Scale::kOverF, k}; }
constexpr Term times_f(Source s, double k, double add = 0, Anchor a = Anchor::kNone) { return {a, add, s, Scale::kTimesF, k}; }
constexpr Term times_d(Source s, double k, double add = 0, Anchor a = Anchor::kNone) { return {a, add, s, Scale::kTimes, k}; }
constexpr Term moved(Source s, double add = 0, Anchor a = Anchor::kNone) { return {a, add, s, Scale::kTimes, 1}; }

// Every instance of the list (or those whose value `index` equals
// `equals`) placed at (x, y); a centred one also moves left by half its
// scaled width, a rounded one takes whole coordinates.
struct Placement {
    int list;
    Term x;
    Term y;
    int index = -1;  // -1: every instance
    double equals = 0;
    bool centred = false;
    bool rounded = false;
};
void place_all(Frames& frames, const WeatherView& view, std::span<const Placement> rows);

// The instance of a layer type that the n-th (from 0) of a run of sprites
// hangs from: entry (n mod instance count) + 1 in list order, or the list's
// default instance while it has none.
FrameObject& nth_layer_instance(Frames& frames, int list, int n);

// How far most sky strips reach up into the layer they hang from.
inline constexpr double kHangOverlap = 4;

// The sky sprites of role `role`, the n-th at (x, bottom edge of the n-th
// instance of `layer_list` - gap).
struct Hang {
    double role;
    int layer_list;
    double gap;
    Term x;
};
void hang_sky_sprites(Frames& frames, const WeatherView& view, const Hang& hang);
// fn(sprite) for each sky sprite of that role; whether there was any.
bool each_sky_sprite(Frames& frames, double role, void (*fn)(Frames&, Sprite&));

// The look number of the room (the level controller's "look"), which picks
// the layers and ambience the room shows.
inline double room_look(Frames& frames) { return value(level_controller(frames), kLevelControllerLook); }

// Night: progress "night" read as an integer is 1. The layers of most looks
// take their night colours only while the room has started (global 31 at 0).
bool is_night(Frames& frames);
bool layers_at_night(Frames& frames);
// The colour changed, the alpha kept.
void tint(FrameObject& o, int r, int g, int b);
void tint_night_blue(FrameObject& o);
// The alpha byte, the colour kept.
void set_alpha(FrameObject& o, int alpha);

// Every instance of the list, whatever is selected, queued for removal.
void destroy_all(Frames& frames, int list);

// The look updaters the weather group runs.
void update_weather_mode_1(Frames& frames);
void update_weather_mode_2(Frames& frames);
void update_weather_modes_3_4(Frames& frames);
void update_weather_mode_5(Frames& frames);
void update_weather_mode_6(Frames& frames);
void update_weather_mode_7(Frames& frames);
void update_weather_modes_8_10(Frames& frames);
void update_weather_mode_9(Frames& frames);
void update_weather_modes_11_13(Frames& frames);
void update_weather_modes_13_14(Frames& frames);
void update_weather_modes_15_17(Frames& frames);
void update_weather_mode_18(Frames& frames);
void update_weather_mode_19(Frames& frames);
void update_weather_mode_20(Frames& frames);
// The drifting clouds of looks 3, 4 and 9 follow the reference point and
// re-enter on the right once out on the left.
void move_drifting_clouds(Frames& frames);

// The steps of the room ambience in the other files: the snow and mist
// layers, and the per-tick rules of its particles.
void update_snow_layers(Frames& frames);
void update_mist_layers(Frames& frames);
void update_ambient_particles(Frames& frames);
