// The weather group: once per tick the layers of the room's area look follow
// the view by their own parallax, the cloud strip drifts and wraps, and the
// rain strips scroll; the look updaters are run by the look number, each by
// the range it serves, so a look number between two looks runs the ranges
// it falls into.
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object90.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"
#include "runtime/backdrop.h"
#include "runtime/text.h"

namespace weather_cpp {

// The cloud strip drifts right and jumps back by one pattern period.
constexpr double kCloudStripSpeed = 30;
constexpr double kCloudStripPeriod = 64;
// Pixels a second of the fast and the slow rain; both wrap at 256.
constexpr double kFastRainSpeed = 600;
constexpr double kSlowRainSpeed = 250;
constexpr double kRainPeriod = 256;
// Object194 steps through four pattern offsets, nine steps a second.
constexpr double kStripStepsPerSecond = 9;
constexpr double kStripSteps = 4;

using Updater = void (*)(Frames&);
// Both ends belong to the range, so {5, 5} serves look 5. Ranges may overlap: look 13 runs the
// updaters of 11 to 13 and of 13 to 14, in table order.
struct LookRange {
    double first, last;
    // 0 can mean none because the ranges start at 1 or above.
    double except;  // a look inside the range that is left out, 0 for none
    bool unpaused;  // runs only while the game runs
    Updater update;
};

// These run before the cloud strip drifts, those of kOtherLooks after it.
constexpr LookRange kFirstLooks[] = {
    {1, 1, 0, false, update_weather_mode_1},
    {2, 2, 0, false, update_weather_mode_2},
    {3, 4, 0, false, update_weather_modes_3_4},
};
constexpr LookRange kOtherLooks[] = {
    {5, 5, 0, false, update_weather_mode_5},
    {6, 6, 0, false, update_weather_mode_6},
    {7, 7, 0, false, update_weather_mode_7},
    {8, 10, 9, false, update_weather_modes_8_10},
    {9, 9, 0, false, update_weather_mode_9},
    {11, 13, 0, false, update_weather_modes_11_13},
    {13, 14, 0, false, update_weather_modes_13_14},
    {15, 17, 0, false, update_weather_modes_15_17},
    {18, 18, 0, true, update_weather_mode_18},
    {19, 19, 0, false, update_weather_mode_19},
    {20, 20, 0, false, update_weather_mode_20},
};

// The look is read anew before each test: an updater may change it.
void run_looks(Frames& frames, std::span<const LookRange> ranges) {
    for (const LookRange& r : ranges) {
        const double look = room_look(frames);
        if (in_range(look, r.first, r.last) && look != r.except && !(r.unpaused && game_paused(frames))) {
            r.update(frames);
        }
    }
}

// Has to run before the looks: weather_view takes its base from kGlobalScratch3. kGlobalCounter is
// shared with other code, such as add_ability_keys, so its value lasts only until the next writer.
void read_weather_string(Frames& frames) {
    const std::string& weather = string(level_controller(frames), kLevelControllerStrWeather);
    set_global(frames, kGlobalCounter, string_to_int(get_token(weather, 1, token_delimiter)));
    set_global(frames, kGlobalScratch3, string_to_int(get_token(weather, 2, token_delimiter)));
}

void drift_cloud_strip(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    each_instance<FrameObject>(frames, kCloudStripList, [&](FrameObject& strip) {
        add_value(strip, kObject90Offset, frame_delta * kCloudStripSpeed);
        // An offset of 10 puts the strip 54 pixels left of the reference object. The wrap follows
        // the placement, so a wrapped offset is used from the next tick on.
        strip.set_position(reference.exact_x - kCloudStripPeriod + value(strip, kObject90Offset), reference.exact_y);
    });
    wrap_cloud_strip(frames);
}

// The cast is unchecked, so o must be a PatternBackdrop. The horizontal pattern offset is reset to
// 0.
void set_vertical_offset(FrameObject& o, double offset) {
    static_cast<PatternBackdrop&>(o).set_pattern_offset(0.0f, static_cast<float>(offset));
}

// Also true in every area other than the house; it is false just for house rooms besides "19+" and
// "25+".
bool in_house_room_with_fast_rain(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    const std::string& room = string(controller, kLevelControllerStrRoom);
    return string(controller, kLevelControllerStrArea) != "house" || room == "19+" || room == "25+";
}

}  // namespace weather_cpp

// ---------------------------------------------------------------------------
// Shared terms.

WeatherView weather_view(Frames& frames) {
    const Sprite& border = screen_border(frames, ScreenBorder::kLeft);
    const Sprite& reference = reference_object(frames);
    WeatherView v{};
    v.vx = value(border, kBorderMarkerX);
    v.vy = value(border, kBorderMarkerY);
    v.rx = reference.exact_x;
    v.ry = reference.exact_y;
    v.w = global(frames, kGlobalPlayWidth);
    v.h = global(frames, kGlobalPlayHeight);
    v.room_h = global(frames, kGlobalViewHeight);
    // This is the second number of the weather string, so read_weather_string must have run first.
    v.base = global(frames, kGlobalScratch3);
    const float rows = static_cast<float>(v.base) / static_cast<float>(v.room_h);
    // Rounds base toward zero to a whole number of room heights: base 1500 with room_h 720 gives
    // 2.08, then 2, then 1440. The zero test keeps the infinity or NaN of a division by zero out
    // of row_top.
    v.row_top = v.room_h == 0 ? 0 : std::trunc(static_cast<double>(rows)) * v.room_h;
    return v;
}

// Computes in float and widens the result, so the last digits differ from double arithmetic: 1
// over 3 gives 0.33333334. Any op but kTimes divides.
double single(double a, SingleOp op, double k) {
    const auto fa = static_cast<float>(a);
    const auto fk = static_cast<float>(k);
    return static_cast<double>(op == SingleOp::kTimes ? fa * fk : fa / fk);
}

// The result is anchor plus add plus the scaled source: a view height of 720, an add of -10 and a
// vx of 100 with k 0.5 give 710 + 50 = 760.
double term_value(const WeatherView& v, const Term& t) {
    double anchor = 0;
    switch (t.anchor) {
        case Anchor::kNone: break;
        case Anchor::kBase: anchor = v.base; break;
        case Anchor::kHalfWidthF: anchor = single(v.w, SingleOp::kTimes, 0.5); break;
        case Anchor::kHalfHeightF: anchor = single(v.h, SingleOp::kTimes, 0.5); break;
        case Anchor::kViewWidth: anchor = v.w; break;
        case Anchor::kViewHeight: anchor = v.h; break;
    }
    double source = 0;
    switch (t.source) {
        case Source::kZero: break;
        case Source::kVx: source = v.vx; break;
        case Source::kVy: source = v.vy; break;
        case Source::kRx: source = v.rx; break;
        case Source::kRy: source = v.ry; break;
        case Source::kVyRowTop: source = v.vy - v.row_top; break;
        case Source::kVyBase: source = v.vy - v.base; break;
        case Source::kRyRowTop: source = v.ry - v.row_top; break;
    }
    double scaled = source * t.k;
    if (t.scale == Scale::kTimesF) scaled = single(source, SingleOp::kTimes, t.k);
    // Here k is a divisor, so it must not be 0.
    if (t.scale == Scale::kOverF) scaled = single(source, SingleOp::kOver, t.k);
    return (anchor + t.add) + scaled;
}

// Each row's x and y are worked out once and shared by the objects it selects. A negative index
// selects the whole list; otherwise the object's value at that index must equal row.equals. If two
// rows select the same object, the later one wins.
void place_all(Frames& frames, const WeatherView& view, std::span<const Placement> rows) {
    for (const Placement& row : rows) {
        const double x = term_value(view, row.x);
        const double y = term_value(view, row.y);
        select_each_where<FrameObject>(
            frames, row.list, [&](const FrameObject& o) { return row.index < 0 || value(o, row.index) == row.equals; },
            [&](FrameObject& o) {
                // A copy for each object, since centring depends on its own width: x 640 and width
                // 200 give 540. Rounding comes after that, so the final position is whole. A
                // centred row needs a list of Sprites because of the cast.
                double ox = x;
                if (row.centred) ox -= single(static_cast<Sprite&>(o).get_scaled_width(), SingleOp::kTimes, 0.5);
                if (row.rounded) {
                    o.set_position(round_nearest(ox), round_nearest(y));
                } else {
                    o.set_position(ox, y);
                }
            });
    }
}

// n counts from 0 and wraps round: with 3 layers, n = 4 gives 4 % 3 + 1, the second instance. The
// early return keeps the remainder from dividing by zero.
FrameObject& nth_layer_instance(Frames& frames, int list, int n) {
    ObjectList& layers = frames.list(list);
    if (layers.instance_count() == 0) return *layers.first_instance();
    return *layers.instance(n % layers.instance_count() + 1);
}

// Pairs the sprites of one role with the layers in order, starting over when the layers run out.
// The layer's edge is read at once, so the layers must be in place before this call.
void hang_sky_sprites(Frames& frames, const WeatherView& view, const Hang& hang) {
    const double x = term_value(view, hang.x);
    int n = 0;
    select_each_where(frames, kSkySpriteList, value_equals(kObject236Role, hang.role), [&](Sprite& s) {
        s.set_position(x, nth_layer_instance(frames, hang.layer_list, n++).get_box_edge(3) - hang.gap);
    });
}

bool each_sky_sprite(Frames& frames, double role, void (*fn)(Frames&, Sprite&)) {
    return select_each_where(frames, kSkySpriteList, value_equals(kObject236Role, role),
                             [&](Sprite& s) { fn(frames, s); });
}

bool is_night(Frames& frames) { return double_to_int(progress(frames).number(kNight)) == 1; }
// Both must hold at once, so a night that falls after the room entry does not count here.
bool layers_at_night(Frames& frames) { return room_entry(frames) && is_night(frames); }

// Keeps the alpha, as set_alpha keeps the colour, so the two can be called in either order.
void tint(FrameObject& o, int r, int g, int b) { o.blend_color.set(r, g, b, o.blend_color.a); }
void tint_night_blue(FrameObject& o) { tint(o, 14, 134, 254); }
void set_alpha(FrameObject& o, int alpha) {
    const Color c = o.blend_color;
    o.blend_color.set(c.r, c.g, c.b, alpha);
}

void destroy_all(Frames& frames, int list) {
    each_instance<FrameObject>(frames, list, [](FrameObject& o) { o.destroy(); });
}

// ---------------------------------------------------------------------------
// The group.

void update_weather(Frames& frames) {
    using namespace weather_cpp;
    if (global(frames, kGlobalWeather) == 0) destroy_all(frames, kCloudStripList);
    // The numbers must be stored before the first look updater runs.
    read_weather_string(frames);
    run_looks(frames, kFirstLooks);
    if (!game_paused(frames)) drift_cloud_strip(frames);
    run_looks(frames, kOtherLooks);
    if (!game_paused(frames) && progress(frames).number(kRain) >= 1) {
        each_instance<FrameObject>(frames, kFastRainList, [](FrameObject& strip) {
            add_value(strip, kObject189Offset, -(frame_delta * kFastRainSpeed));
        });
        // Each strip goes to the back in turn, so the last one visited ends up behind the others.
        each_instance<FrameObject>(frames, kFastRainList, [](FrameObject& strip) { strip.move_to_back(); });
        each_instance<FrameObject>(frames, kSlowRainList, [](FrameObject& strip) {
            add_value(strip, kObject188Offset, -(frame_delta * kSlowRainSpeed));
        });
        // Comes after both offsets have moved, because it wraps them and then applies them to the
        // patterns.
        update_rain_strips(frames);
    }
}

void wrap_cloud_strip(Frames& frames) {
    using namespace weather_cpp;
    each_instance<FrameObject>(frames, kCloudStripList, [](FrameObject& strip) {
        // Subtracting the period keeps the fraction: 64.5 becomes 0.5, so the drift does not lose
        // distance.
        if (value(strip, kObject90Offset) >= kCloudStripPeriod) add_value(strip, kObject90Offset, -kCloudStripPeriod);
    });
}

void update_rain_strips(Frames& frames) {
    using namespace weather_cpp;
    // The two kinds of strip keep their offset under different value indexes, so each list is
    // paired with its own.
    constexpr struct {
        int list;
        int offset;
    } kStrips[] = {{kFastRainList, kObject189Offset}, {kSlowRainList, kObject188Offset}};
    for (const auto& strip : kStrips) {
        each_instance<FrameObject>(frames, strip.list, [&](FrameObject& o) {
            if (value(o, strip.offset) <= -kRainPeriod) add_value(o, strip.offset, kRainPeriod);
        });
    }
    if (!in_house_room_with_fast_rain(frames)) destroy_all(frames, kFastRainList);
    for (const auto& strip : kStrips) {
        // Just the drawn offset is rounded to whole pixels. The stored value keeps its fraction,
        // so slow rain, moving about 4.17 pixels in a sixtieth of a second, holds its speed.
        each_instance<FrameObject>(frames, strip.list,
                                   [&](FrameObject& o) { set_vertical_offset(o, round_nearest(value(o, strip.offset))); });
    }
    const WeatherView view = weather_view(frames);
    each_instance<FrameObject>(frames, kSlowRainList, [&](FrameObject& o) {
        // The slow rain follows the view markers at half their value.
        o.set_position(single(view.vx, SingleOp::kTimes, 0.5), single(view.vy, SingleOp::kTimes, 0.5));
    });
    each_instance<FrameObject>(frames, kObject194List,
                               [](FrameObject& o) { add_value(o, kObject194Step, frame_delta * kStripStepsPerSecond); });
    step_object194_strip(frames);
}

void step_object194_strip(Frames& frames) {
    using namespace weather_cpp;
    each_instance<FrameObject>(frames, kObject194List, [](FrameObject& o) {
        // Wrapping comes before drawing, so a step of 4.1 becomes 0.1 and is drawn as step 0.
        if (value(o, kObject194Step) >= kStripSteps) add_value(o, kObject194Step, -kStripSteps);
    });
    each_instance<FrameObject>(frames, kObject194List, [](FrameObject& o) {
        // Steps 0 to 3 give the offsets -8, 8, 24 and 40; a value of 2.7 is cut to 2 and gives 24.
        set_vertical_offset(o, std::trunc(value(o, kObject194Step)) * 16 - 8);
    });
}
