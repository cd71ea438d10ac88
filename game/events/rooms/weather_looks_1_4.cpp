// Area looks 1 to 4: hills and skies whose layers follow the view at their
// own depths, night colours, and the drifting clouds that looks 3, 4 and 9
// share. The night colours of the room tiles are here too.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object83.h"
#include "game/definitions/values/object84.h"
#include "game/definitions/values/object90.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"

namespace weather_looks_1_4_cpp {


// The sky row is centred: in a view 640 wide, a sky 700 wide lands at vx + 320 - 350, or vx - 30,
// overlapping both sides equally.
constexpr Placement kLook1[] = {
    {type_list("Object238"), over_f(Source::kVx, 1.5), over_f(Source::kVyRowTop, 1.5, -325, Anchor::kBase)},
    {type_list("Object237"), times_f(Source::kVx, 0.5), times_f(Source::kVyRowTop, 0.5, -100, Anchor::kBase)},
    {kObject18List, over_f(Source::kVx, 2.4), over_f(Source::kVyRowTop, 2.4, 125, Anchor::kBase)},
    {type_list("Object239"), over_f(Source::kVx, 1.25), over_f(Source::kVy, 1.25)},
    {kSkySpriteList, moved(Source::kVx, 0, Anchor::kHalfWidthF), moved(Source::kVy), kObject236Role, 1, true},
};
// The empty term has no anchor, no source and nothing added, so these strips start at x 0 of the
// room and not at the view; update_weather_mode_1 stretches them to the frame's width to match.
constexpr Hang kLook1Strips{2, type_list("Object238"), kHangOverlap, {}};

constexpr Placement kLook2[] = {
    {type_list("Object251"), over_f(Source::kVx, 1.5), over_f(Source::kVy, 1.5)},
    {type_list("Object252"), over_f(Source::kVx, 2.5), over_f(Source::kVy, 2.5)},
};

// These follow the reference object, not the view origin as looks 1 and 2 do. They are kept apart
// from kDesertSky because they are placed only while the game is not paused.
constexpr Placement kDesertLayers[] = {
    {kObject84List, over_f(Source::kRx, 1.5), over_f(Source::kRyRowTop, 1.5, -512, Anchor::kBase)},
    {kObject83List, times_f(Source::kRx, 0.5), times_f(Source::kRyRowTop, 0.5, -384, Anchor::kBase)},
    {kObject18List, over_f(Source::kRx, 3), over_f(Source::kRyRowTop, 3, -124, Anchor::kBase)},
};
constexpr Placement kDesertSky[] = {
    {kSkySpriteList, moved(Source::kRx, 0, Anchor::kHalfWidthF), moved(Source::kRy), kObject236Role, 1, true},
    {kSkySpriteList, moved(Source::kRx, 0, Anchor::kHalfWidthF), moved(Source::kRy, 128), kObject236Role, 3},
    {kSkySpriteList, moved(Source::kRx), moved(Source::kRy, -32, Anchor::kViewHeight), kObject236Role, 4},
};
// Hangs from kObject83List, one of the desert layers, and unlike the look 1 strips takes its x
// from the reference object.
constexpr Hang kDesertStrips{2, kObject83List, kHangOverlap, moved(Source::kRx)};

// The drifting clouds move at their "variable3" fifths of a pixel a second.
constexpr double kCloudSpeedDivisor = 5;

// The colour is a plain function pointer, so a lambda passed here must not capture anything.
void tint_each(Frames& frames, std::initializer_list<int> lists, void (*colour)(FrameObject&)) {
    for (int list : lists) each_instance<FrameObject>(frames, list, colour);
}

void tint_weather_mode_1_night(Frames& frames) {
    each_sky_sprite(frames, 1, [](Frames&, Sprite& s) { s.force_frame(3); });
    each_sky_sprite(frames, 2, [](Frames&, Sprite& s) { tint(s, 0, 48, 143); });
}

// Replaces only the y that kDesertLayers has just given kObject84List, so it must run after that
// placement. The terms differ only in the added amount, -620 against -512, which puts the layer
// 108 pixels higher in this one room.
void adjust_weather_house_5(Frames& frames, const WeatherView& view) {
    const Sprite& controller = level_controller(frames);
    if (string(controller, kLevelControllerStrArea) != "house" || string(controller, kLevelControllerStrRoom) != "5+") return;
    const double y = term_value(view, over_f(Source::kRyRowTop, 1.5, -620, Anchor::kBase));
    each_instance<FrameObject>(frames, kObject84List, [&](FrameObject& o) { o.set_y(y); });
}

// The sky sprites are handled by role: role 1 switches to a night frame, role 3 is removed, and
// roles 2 and 4 are tinted. The tile step hands its selection to tint_object219_at_night, which
// works only within it.
void tint_weather_modes_3_4_night(Frames& frames) {
    each_sky_sprite(frames, 1, [](Frames&, Sprite& s) { s.force_frame(5); });
    each_sky_sprite(frames, 3, [](Frames&, Sprite& s) { s.destroy(); });
    each_sky_sprite(frames, 2, [](Frames&, Sprite& s) { tint(s, 13, 61, 109); });
    each_sky_sprite(frames, 4, [](Frames&, Sprite& s) { tint(s, 51, 54, 178); });
    select_where(frames, kTileList, [](const Sprite& t) { return t.is_animation("3"); },
                 [&] { tint_object219_at_night(frames); });
}

// On the selected clouds.
void wrap_drifting_clouds(Frames& frames, const WeatherView& view) {
    // A cloud's kEffectsVariable is its x offset from the reference point, so it counts as gone
    // once it is a full image width to the left. With a view 640 wide, a cloud 100 wide leaves at
    // -100 and returns at 740, clear of the right edge.
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& c) { return value(c, kEffectsVariable) <= -static_cast<double>(c.get_image_width()); },
        [&](Sprite& c) {
            set_value(c, kEffectsVariable, c.get_image_width() + view.w);
            // The new height is drawn over the room's screen unit height, cut to a whole number.
            // The new speed starts at 300 fifths, which is 60 pixels a second.
            set_value(c, kEffectsVariable2, random(double_to_int(std::trunc(view.room_h))));
            set_value(c, kEffectsVariable3, random(200) + 300);
        });
    // Tests is_night and not layers_at_night, so the clouds turn blue at night without waiting for
    // the room to have started.
    if (is_night(frames)) each_selected(frames.list(kEffectsList), [](Sprite& c) { tint_night_blue(c); });
}

void remap_object219_frames(Frames& frames) {
    constexpr struct {
        int from, to;
    } kRemap[] = {{29, 81}, {30, 85}, {31, 84}};
    // The rows run one after another on the same tiles. No target frame is also a source frame, so
    // a tile is not remapped twice; a new row has to keep to that.
    for (const auto& r : kRemap) {
        narrow_each(frames, kTileList, [&](const Sprite& t) { return t.get_frame() == r.from; },
                    [&](Sprite& t) { t.force_frame(r.to); });
    }
}

}  // namespace weather_looks_1_4_cpp

void update_weather_mode_1(Frames& frames) {
    using namespace weather_looks_1_4_cpp;
    const WeatherView view = weather_view(frames);
    place_all(frames, view, kLook1);
    // Needs the layers already placed, because each strip is positioned from the bottom edge of an
    // Object238 instance.
    hang_sky_sprites(frames, view, kLook1Strips);
    each_sky_sprite(frames, 2, [](Frames& f, Sprite& s) { s.set_width(static_cast<float>(f.frame_width)); });
    if (layers_at_night(frames)) {
        tint_each(frames, {type_list("Object238"), type_list("Object237"), kObject18List, type_list("Object239")}, tint_night_blue);
        tint_weather_mode_1_night(frames);
    }
}

void update_weather_mode_2(Frames& frames) {
    place_all(frames, weather_view(frames), weather_looks_1_4_cpp::kLook2);
}

void update_weather_modes_3_4(Frames& frames) {
    using namespace weather_looks_1_4_cpp;
    if (global(frames, kGlobalWeather) == 0) destroy_all(frames, kCloudStripList);
    const WeatherView view = weather_view(frames);
    // While paused, the land layers and drifting clouds hold still, but the sky and its strips are
    // still placed below.
    const bool running = !game_paused(frames);
    if (running) {
        place_all(frames, view, kDesertLayers);
        adjust_weather_house_5(frames, view);
    }
    place_all(frames, view, kDesertSky);
    hang_sky_sprites(frames, view, kDesertStrips);
    if (running) move_drifting_clouds(frames);
    // The night step comes last so that it covers the sprites placed above. It also removes the
    // cloud strips whatever the weather value is.
    if (layers_at_night(frames)) {
        destroy_all(frames, kCloudStripList);
        tint_each(frames, {kObject84List, kObject83List, kObject18List}, [](FrameObject& o) { tint(o, 14, 70, 254); });
        tint_weather_modes_3_4_night(frames);
    }
}

void move_drifting_clouds(Frames& frames) {
    using namespace weather_looks_1_4_cpp;
    const WeatherView view = weather_view(frames);
    select_where(frames, kEffectsList, value_equals(kEffectsType, kDriftingCloudEffect), [&] {
        // Clouds are drawn at their stored offsets before those are advanced, so each step and
        // each re-entry shows on the next tick.
        each_selected(frames.list(kEffectsList), [&](Sprite& c) {
            c.set_position(view.rx + value(c, kEffectsVariable), view.ry + value(c, kEffectsVariable2));
        });
        each_selected(frames.list(kEffectsList), [&](Sprite& c) {
            // The product is divided by 5 in single precision: a speed of 300 over a frame_delta
            // of 0.02 moves the cloud 300 * 0.02 / 5 = 1.2 pixels left.
            add_value(c, kEffectsVariable,
                      -single(value(c, kEffectsVariable3) * frame_delta, SingleOp::kOver, kCloudSpeedDivisor));
        });
        wrap_drifting_clouds(frames, view);
    });
}

// Works within the tiles already selected, so callers must select first. Both ends of a frame
// range count, as the single-frame row 18 to 18 shows.
void tint_object219_at_night(Frames& frames) {
    using namespace weather_looks_1_4_cpp;
    constexpr struct {
        int first, last;
        void (*act)(Frames&, Sprite&);
    } kRules[] = {
        {14, 17, [](Frames&, Sprite& t) { tint(t, 148, 169, 191); }},
        {18, 18, [](Frames&, Sprite& t) { tint_night_blue(t); }},
        {29, 31, [](Frames&, Sprite& t) { t.set_animation("1"); }},
        {42, 43, [](Frames&, Sprite& t) { tint_night_blue(t); }},
    };
    for (const auto& rule : kRules) {
        narrow(
            frames, kTileList, [&](const Sprite& t) { return in_range(t.get_frame(), rule.first, rule.last); },
            [&] {
                each_selected(frames.list(kTileList), [&](Sprite& t) { rule.act(frames, t); });
                // The remap belongs to the 29 to 31 row and runs after those tiles have changed
                // animation. Its target frames 81, 84 and 85 lie outside every range in the table,
                // so a remapped tile is not picked up by the later row.
                if (rule.first == 29) remap_object219_frames(frames);
            });
    }
}
