// Area looks 5 to 10: the water looks with their layers hung ever deeper
// below the base height and gradient strips under each, look 7's six layers
// with two pulsing ones, the shared parallax of looks 8 and 10, and look 9's
// sky with the drifting clouds.
#include <vector>

#include "game/definitions/values/object160.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object203.h"
#include "game/definitions/values/object206.h"
#include "game/definitions/values/object236.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"
#include "runtime/backdrop.h"
#include "runtime/text.h"

namespace weather_looks_5_10_cpp {

// The layers of look 5 use the same factor for x and y, growing from 1.1 to 1.6 while the drop
// below the base grows from 170 to 1400. The sky strips hang under the last three, so those must
// be placed before hang_water_strips runs.
constexpr Placement kLook5Layers[] = {
    {kObject160List, moved(Source::kVx), moved(Source::kVy, 240)},
    {type_list("Object159"), over_f(Source::kVx, 1.1), over_f(Source::kVyBase, 1.1, 170, Anchor::kBase)},
    {type_list("Object158"), over_f(Source::kVx, 1.35), over_f(Source::kVyBase, 1.35, 700, Anchor::kBase)},
    {type_list("Object144"), over_f(Source::kVx, 1.6), over_f(Source::kVyBase, 1.6, 1400, Anchor::kBase)},
};
constexpr Placement kLook6Layers[] = {
    {kObject160List, moved(Source::kVx), moved(Source::kVy, 240)},
    {type_list("Object159"), over_f(Source::kVx, 1.1), over_f(Source::kVyBase, 1.35, 570, Anchor::kBase)},
    {type_list("Object158"), over_f(Source::kVx, 1.35), over_f(Source::kVyBase, 1.6, 900, Anchor::kBase)},
    {type_list("Object144"), over_f(Source::kVx, 1.6), over_f(Source::kVyBase, 1.9, 1600, Anchor::kBase)},
};
// Look 6's near water never rises above this.
constexpr double kLook6WaterTop = 640;

// The first two sky sprites of looks 5 and 6; the strips 3 to 5 hang, with
// no gap, under the three deeper layers in both.
constexpr Placement kLook5Sky[] = {
    {kSkySpriteList, moved(Source::kVx, 0, Anchor::kHalfWidthF), moved(Source::kVy, -370), kObject236Role, 1, true},
    {kSkySpriteList, moved(Source::kVx), moved(Source::kZero, 96), kObject236Role, 2},
};
constexpr Placement kLook6Sky[] = {
    {kSkySpriteList, moved(Source::kVx), moved(Source::kVy), kObject236Role, 1},
    {kSkySpriteList, moved(Source::kVx), moved(Source::kZero, 536), kObject236Role, 2},
};
// hang_water_strips picks these by index, so their order is fixed: entry 0 is role 3, entry 1 role
// 4 and entry 2 role 5. A new entry would need its own call there.
constexpr Hang kWaterStrips[] = {
    {3, type_list("Object159"), 0, moved(Source::kVx)},
    {4, type_list("Object158"), 0, moved(Source::kVx)},
    {5, type_list("Object144"), 0, moved(Source::kVx)},
};

constexpr Placement kLook7Layers[] = {
    {type_list("Object205"), times_d(Source::kVx, 0.75), times_d(Source::kVyRowTop, 0.85, -625, Anchor::kBase)},
    {type_list("Object204"), times_d(Source::kVx, 0.65), times_d(Source::kVy, 0.65)},
    {type_list("Object207"), times_d(Source::kVx, 0.92), times_d(Source::kVy, 0.92)},
    {kObject206List, times_d(Source::kVx, 0.7), times_d(Source::kVy, 0.8)},
};
// Both rows place the same list and differ by kObject203Rule. The rule 1 objects are the ones
// hang_look_7_lower_strips later collects, so this table has to be placed before that call.
constexpr Placement kLook7Lower[] = {
    {kObject203List, times_d(Source::kVx, 0.65), over_f(Source::kVy, 1.25), kObject203Rule, 0},
    {kObject203List, times_d(Source::kVx, 0.65), over_f(Source::kVyRowTop, 1.25, -135, Anchor::kBase), kObject203Rule, 1},
};
constexpr Hang kLook7Strips{2, type_list("Object205"), kHangOverlap, moved(Source::kVx)};
constexpr Placement kLook7Mist[] = {
    {kObject193List, times_d(Source::kVx, 0.7), times_d(Source::kVy, 0.7)},
};

constexpr Placement kLooks8And10[] = {
    {type_list("Object9"), over_f(Source::kVx, 1.5), over_f(Source::kVy, 1.5)},
    {type_list("Object204"), over_f(Source::kVx, 2.5), over_f(Source::kVy, 2.5)},
};
constexpr Placement kLook9Sky[] = {
    {kSkySpriteList, moved(Source::kVx), moved(Source::kVy), kObject236Role, 1},
};

void widen(Frames& frames, double role, int frame_widths) {
    select_each_where(frames, kSkySpriteList, value_equals(kObject236Role, role), [&](Sprite& s) {
        s.set_width(static_cast<float>(frames.frame_width * frame_widths));
    });
}

// Token 2 of the level controller's weather text works as a switch: 0 leaves the strip at the
// height kLook5Sky gave it, and a nonzero value of either sign puts it at y 0.
void lift_weather_mode_5_strip(Frames& frames) {
    const std::string& text = string(level_controller(frames), kLevelControllerStrWeatherOffset);
    if (string_to_int(get_token(text, 2, token_delimiter)) == 0) return;
    each_sky_sprite(frames, 2, [](Frames&, Sprite& s) { s.set_y(0); });
}

// The sky strips of looks 5 and 6 after their first two sprites: the
// strip-2 width, then strips 3 and 4 hung and widened, strip 5 widened and
// hung.
void hang_water_strips(Frames& frames, const WeatherView& view, int strip2_widths) {
    widen(frames, 2, strip2_widths);
    // The width doubles as the mark of look 5, the one caller that passes 2. Giving look 6 two
    // widths would also turn on the lift for it.
    if (strip2_widths == 2) lift_weather_mode_5_strip(frames);
    hang_sky_sprites(frames, view, kWaterStrips[0]);
    widen(frames, 3, 2);
    hang_sky_sprites(frames, view, kWaterStrips[1]);
    widen(frames, 4, 2);
    widen(frames, 5, 2);
    hang_sky_sprites(frames, view, kWaterStrips[2]);
}

void stop_sky_at_night(Frames& frames, int frame) {
    if (!layers_at_night(frames)) return;
    select_each_where(frames, kSkySpriteList, value_equals(kObject236Role, 1), [&](Sprite& s) { s.force_frame(frame); });
}

// The opacity percent of a pulse: middle + swing × sin(phase), in double
// precision and then single.
void pulse(FrameObject& o, double middle, double swing, double phase) {
    // A middle of 20 and a swing of 10 keep the percent between 10 and 30: phase 0 gives 20, 90
    // gives 30 and 270 gives 10.
    set_opacity_percent(o, middle + swing * sin_degrees(phase));
}

void pulse_object206_opacity(Frames& frames) {
    each_instance<FrameObject>(frames, kObject206List, [](FrameObject& o) {
        // Subtracting a full turn, not setting 0, keeps the remainder: 361 becomes 1, so the sine
        // runs on without a jump. One turn is taken off per tick, which suffices while the step
        // stays below 360.
        if (value(o, kObject206Phase) >= 360) add_value(o, kObject206Phase, -360);
    });
    each_instance<FrameObject>(frames, kObject206List,
                               [](FrameObject& o) { pulse(o, 20, 10, value(o, kObject206Phase)); });
}

void pulse_object193_opacity(Frames& frames) {
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) {
        // The caller has set the pattern offset by now, so an offset of 258 is still drawn as 258
        // in this tick and goes on from 2 in the next.
        if (value(o, kObject193Offset) >= 256) add_value(o, kObject193Offset, -256);
    });
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) {
        if (value(o, kObject193Phase) >= 360) add_value(o, kObject193Phase, -360);
    });
    each_instance<FrameObject>(frames, kObject193List,
                               [](FrameObject& o) { pulse(o, 10, 5, value(o, kObject193Phase)); });
}

// Strips of role 20 hang under the lower Object203 layers (rule 1) in list
// order, starting again at the first after the last.
void hang_look_7_lower_strips(Frames& frames, const WeatherView& view) {
    std::vector<FrameObject*> lower;
    each_instance<FrameObject>(frames, kObject203List, [&](FrameObject& o) {
        if (value(o, kObject203Rule) == 1) lower.push_back(&o);
    });
    // With no lower layer there is nothing to hang from, and the index below would take a
    // remainder by zero. The strips then keep their place and width.
    if (lower.empty()) return;
    std::size_t n = 0;
    select_each_where(frames, kSkySpriteList, value_equals(kObject236Role, 20), [&](Sprite& s) {
        // With two layers and three strips, the strips take layers 0, 1 and 0. Their x comes from
        // the view, not from the layer.
        s.set_position(view.vx, lower[n++ % lower.size()]->get_box_edge(3) - kHangOverlap);
    });
    widen(frames, 20, 1);
}

}  // namespace weather_looks_5_10_cpp

void update_weather_mode_5(Frames& frames) {
    using namespace weather_looks_5_10_cpp;
    // One view serves the whole tick, so layers, sky and strips agree on the same scroll position.
    // Layers go first because the strips hang from their new places.
    const WeatherView view = weather_view(frames);
    place_all(frames, view, kLook5Layers);
    place_all(frames, view, kLook5Sky);
    hang_water_strips(frames, view, 2);
    stop_sky_at_night(frames, 5);
}

void update_weather_mode_6(Frames& frames) {
    using namespace weather_looks_5_10_cpp;
    const WeatherView view = weather_view(frames);
    place_all(frames, view, kLook6Layers);
    // place_all writes y afresh on each update, so the limit has to follow it. As y grows
    // downward, 600 is pushed down to 640 while 700 stays.
    each_instance<FrameObject>(frames, kObject160List, [](FrameObject& o) {
        if (o.exact_y < kLook6WaterTop) o.set_y(kLook6WaterTop);
    });
    place_all(frames, view, kLook6Sky);
    hang_water_strips(frames, view, 1);
    stop_sky_at_night(frames, 7);
}

void update_weather_mode_7(Frames& frames) {
    using namespace weather_looks_5_10_cpp;
    const WeatherView view = weather_view(frames);
    place_all(frames, view, kLook7Layers);
    each_instance<FrameObject>(frames, kObject206List, [](FrameObject& o) { add_value(o, kObject206Phase, sixtieths()); });
    pulse_object206_opacity(frames);
    place_all(frames, view, kLook7Lower);
    hang_sky_sprites(frames, view, kLook7Strips);
    widen(frames, 2, 1);
    hang_look_7_lower_strips(frames, view);
    place_all(frames, view, kLook7Mist);
    each_instance<PatternBackdrop>(frames, kObject193List, [](PatternBackdrop& o) {
        // The two values run at different rates: the offset takes about 17.1 units of frame_delta
        // to cover 256, the phase 14.4 to cover 360, so the drift and the pulse do not repeat
        // together.
        add_value(o, kObject193Offset, frame_delta * 15);
        add_value(o, kObject193Phase, frame_delta * 25);
    });
    each_instance<PatternBackdrop>(frames, kObject193List, [](PatternBackdrop& o) {
        const auto offset = static_cast<float>(value(o, kObject193Offset));
        o.set_pattern_offset(-offset, offset);
    });
    pulse_object193_opacity(frames);
}

void update_weather_modes_8_10(Frames& frames) {
    place_all(frames, weather_view(frames), weather_looks_5_10_cpp::kLooks8And10);
}

void update_weather_mode_9(Frames& frames) {
    using namespace weather_looks_5_10_cpp;
    place_all(frames, weather_view(frames), kLook9Sky);
    stop_sky_at_night(frames, 7);
    // A pause stops the drift alone; the sky is still placed and, at night, held at its frame.
    if (!game_paused(frames)) move_drifting_clouds(frames);
}
