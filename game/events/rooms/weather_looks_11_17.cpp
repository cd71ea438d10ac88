// Area looks 11 to 17: the grey-skied looks 11 to 13, the whole-pixel
// layers of looks 13 and 14, and the city looks 15 to 17 whose sky slides
// with the camera's progress through the room, with lights flickering along
// a line from it.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object160.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object52.h"
#include "game/definitions/values/object66.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"
#include "runtime/backdrop.h"

namespace weather_looks_11_17_cpp {

// Rows without an index move every instance of their list; the sky and kObject52List rows act only
// on instances whose value matches. With over_f a bigger divisor makes a layer slide faster
// against the screen: at vx 210, dividing by 1.05 gives 200, a lag of 10 pixels, while dividing by
// 1.2 gives 175, a lag of 35.
constexpr Placement kLooks11To13[] = {
    {kSkySpriteList, moved(Source::kRx), moved(Source::kRy), kObject236Role, 1},
    {kSkySpriteList, moved(Source::kRx, 0, Anchor::kHalfWidthF), moved(Source::kRy, 170), kObject236Role, 2},
    {kObject160List, moved(Source::kVx), moved(Source::kVy, 140)},
    {type_list("Object51"), over_f(Source::kVx, 1.1), over_f(Source::kVyBase, 1.05, 100, Anchor::kBase)},
    {kObject52List, over_f(Source::kVx, 1.2), over_f(Source::kVyBase, 1.1, 300, Anchor::kBase), kObject52Rule, 0},
    {kObject52List, over_f(Source::kVx, 1.05), over_f(Source::kVyBase, 1.025, 100, Anchor::kBase), kObject52Rule, 1},
};

// Row order matters, because update_weather_modes_13_14 takes the first two rows and the last one
// separately. The -1, 0 and false are the defaults, spelled out only to reach the final true,
// which rounds to whole coordinates.
constexpr Placement kLooks13And14[] = {
    {kObject66List, times_f(Source::kVx, 0.5), times_f(Source::kVy, 0.5), -1, 0, false, true},
    {type_list("Object65"), over_f(Source::kVx, 2.5), over_f(Source::kVy, 2.5), -1, 0, false, true},
    {kEffectsList, moved(Source::kRx), moved(Source::kRy), kEffectsType, kDarkOverlayEffect, false, true},
};

constexpr Placement kCityStrip[] = {
    {kObject193List, times_d(Source::kVx, 0.7), times_d(Source::kVy, 0.7)},
};

// The lights lie on a line going down and to the left from a point this far
// right of and below the sky sprite.
constexpr double kLineStartX = 880;
constexpr double kLineStartY = 90;
// With y growing downwards, 135 degrees gives a negative cosine and a positive sine. A light 100
// along the line sits about 70.7 left of and 70.7 below the start point.
constexpr double kLineAngle = 135;

// An alpha byte, not a percentage: 63 of 255 is about a quarter. The flicker beside it uses
// set_opacity_percent instead, so the two numbers are on different scales.
constexpr int kLineLightDimAlpha = 63;
constexpr int kCityStripAlpha = 30;

void grey(FrameObject& o) { tint(o, 192, 192, 192); }

void grey_object51_modes_12_13(Frames& frames) {
    each_instance<FrameObject>(frames, type_list("Object51"), grey);
}

// Only rules 0 and 1 are tinted, the same two that kLooks11To13 places; an instance with another
// rule value keeps its colour.
void grey_object52_modes_12_13(Frames& frames) {
    for (double rule : {0.0, 1.0}) {
        select_each_where<FrameObject>(frames, kObject52List, value_equals(kObject52Rule, rule), grey);
    }
}

// Works on the effects the caller has selected and reads the counter the caller has just advanced.
// Below 2 a light holds one dim alpha; from 2 on it gets a fresh random opacity each tick, with 30
// percent as the base. Nothing here resets the counter.
void flicker_mode_15_17_line_effects(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    each_selected(effects, [](Sprite& e) {
        if (value(e, kEffectsVariable2) < 2) set_alpha(e, kLineLightDimAlpha);
    });
    each_selected(effects, [](Sprite& e) {
        if (value(e, kEffectsVariable2) >= 2) set_opacity_percent(e, random(15) + 30);
    });
    // The shift does not pile up over ticks, since the caller sets each light's position afresh
    // from its sky sprite before this runs.
    if (room_look(frames) == 17) {
        each_selected(effects, [](Sprite& e) { e.set_position(e.exact_x - 48, e.exact_y + 64); });
    }
}

void move_object135_for_dark_city(Frames& frames) {
    if (!progress(frames).has(kDarkCity)) return;
    const double current = room_look(frames);
    // Only instances still on the far layer are picked, so one that has been moved to kLayerText
    // is not matched again. In look 16 they stay where they are.
    select_where<FrameObject>(
        frames, kObject135List, [](const FrameObject& o) { return layer_index_of(o) == kLayerFar; },
        [&] {
            if (current == 16) return;
            each_selected<FrameObject>(frames.list(kObject135List), [](FrameObject& o) { o.set_layer(kLayerText); });
        });
}

// On the selected sky sprites.
void place_mode_15_17_line_effects(Frames& frames, const WeatherView& view) {
    ObjectList& skies = frames.list(kSkySpriteList);
    // Must come before the lights are placed, as they take their start point from the raised sky.
    // The caller puts the sky back at the view's top each tick, so the 212 is not added up.
    if (room_look(frames) == 17) each_selected(skies, [](Sprite& s) { s.set_y(s.exact_y - 212); });
    select_where(frames, kEffectsList, value_equals(kEffectsType, kLineLightEffect), [&] {
        SelectedCursor paired_skies(skies);
        int i = 0;
        // Lights and skies are paired by their place in the two selections: light 0 with sky 0,
        // light 1 with sky 1. Each light's own kEffectsVariable is its distance along the line.
        each_selected(frames.list(kEffectsList), [&](Sprite& e) {
            const FrameObject& s = *paired_skies.nth(i++);
            const double along = value(e, kEffectsVariable);
            e.set_position(s.exact_x + kLineStartX + cos_degrees(kLineAngle) * along,
                           s.exact_y + kLineStartY + sin_degrees(kLineAngle) * along);
        });
        each_selected(frames.list(kEffectsList), [](Sprite& e) { add_value(e, kEffectsVariable2, sixtieths()); });
        flicker_mode_15_17_line_effects(frames);
    });
    // Covers every instance, whether or not there are line lights, and rewrites the opacity from
    // the instance's own value each tick, so a change to that value shows without further work.
    each_instance<FrameObject>(frames, kObject135List, [&](FrameObject& o) {
        o.set_position(view.rx - 32, view.ry - 32);
        set_opacity_percent(o, value(o, kObject135Opacity));
    });
    move_object135_for_dark_city(frames);
}

void wrap_object193_offset(Frames& frames) {
    // One subtraction keeps the fraction, so 257.5 becomes 1.5 and the scroll does not jump back
    // to a fixed start. It takes off 256 at most once per call, which relies on the offset growing
    // by less than that per tick.
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) {
        if (value(o, kObject193Offset) >= 256) add_value(o, kObject193Offset, -256);
    });
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) { set_alpha(o, kCityStripAlpha); });
}

}  // namespace weather_looks_11_17_cpp

void update_weather_modes_11_13(Frames& frames) {
    using namespace weather_looks_11_17_cpp;
    place_all(frames, weather_view(frames), kLooks11To13);
    // Look 11 shares the placements but keeps its own colours.
    if (in_range(room_look(frames), 12, 13)) {
        grey_object51_modes_12_13(frames);
        grey_object52_modes_12_13(frames);
    }
}

void update_weather_modes_13_14(Frames& frames) {
    using namespace weather_looks_11_17_cpp;
    const WeatherView view = weather_view(frames);
    place_all(frames, view, std::span(kLooks13And14).first(2));
    const auto frame_h = static_cast<double>(frames.frame_height);
    const double x = round_nearest(single(view.vx, SingleOp::kOver, 3));
    // Zero when the view's bottom edge meets the frame's, so the layer then stands on the frame's
    // bottom. With a frame height of 1000 and a view height of 400, vy 600 gives 0, and vy 300
    // gives (300 - 600) / 3 = -100, lifting the layer by 100.
    const float rise = static_cast<float>(view.vy - (frame_h - view.h)) / 3.0f;
    each_instance<FrameObject>(frames, type_list("Object64"), [&](FrameObject& o) {
        const float top = static_cast<float>(frame_h - o.get_height()) + rise;
        o.set_position(x, round_nearest(top));
    });
    place_all(frames, view, std::span(kLooks13And14).last(1));
}

void update_weather_modes_15_17(Frames& frames) {
    using namespace weather_looks_11_17_cpp;
    const WeatherView view = weather_view(frames);
    const float half_w = static_cast<float>(view.w) / 2.0f;
    const double rooms_wide = value(level_controller(frames), kLevelControllerWidth);
    // The fraction is worked out in single precision and then widened. With a view 640 wide and a
    // width value of 3, the divisor is 2 * 640 - 320 = 960; a camera at 1280 gives 960 / 960 = 1,
    // which moves the sky 64 pixels left of the view origin.
    const auto progress_num = static_cast<float>(camera(frames).exact_x - half_w);
    const auto progress_den = static_cast<float>((rooms_wide - 1) * view.w - half_w);
    const double p = static_cast<double>(progress_num / progress_den);
    select_where(frames, kSkySpriteList, value_equals(kObject236Role, 1), [&] {
        each_selected(frames.list(kSkySpriteList), [&](Sprite& s) { s.set_position(view.vx - 64 * p, view.vy); });
        // Called inside the selection because it reads the selected sky sprites, and after they
        // are placed because the lights are measured from them.
        place_mode_15_17_line_effects(frames, view);
    });
    const double strip_x = round_nearest(single(view.vx, SingleOp::kTimes, 0.25));
    each_instance<FrameObject>(frames, type_list("Object131"), [&](FrameObject& o) { o.set_position(strip_x, 114); });
    place_all(frames, view, kCityStrip);
    each_instance<PatternBackdrop>(frames, kObject193List, [](PatternBackdrop& o) {
        add_value(o, kObject193Offset, frame_delta * 12);
        o.set_pattern_offset(static_cast<float>(value(o, kObject193Offset)), 0.0f);
    });
    // Runs after the offset has been handed to the pattern, so a wrapped value is first drawn on
    // the next tick.
    wrap_object193_offset(frames);
}
