// Area looks 18 to 20: the orange sky with its glow, turning rays, fading
// sparkles and drifting cloud strip (frozen, sparkles gone, while the working
// key "stoporangeclouds" is present), look 19's layers and effects pinned
// to the view, and look 20's sky with a strip that lasts one tick.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object181.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/object183.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object209.h"
#include "game/definitions/values/object236.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"
#include "runtime/backdrop.h"

namespace weather_looks_18_20_cpp {

// Object182 sprites by their frame.
constexpr int kGlowFrame = 4;
constexpr int kSparkleFrame = 5;
// This frame also passes the test for rays, which excludes only the glow and sparkle frames, so
// these sprites are placed and turned as rays before their own placement.
constexpr int kFollowerFrame = 6;

constexpr Placement kLook18Layers[] = {
    {kObject180List, over_f(Source::kVx, 1.5), over_f(Source::kVyRowTop, 1.5, -180, Anchor::kBase)},
    {kObject183List, moved(Source::kVx), moved(Source::kVy, 320)},
};
// Two depths of one list, told apart by kObject181Rule. At vx 210, rule 0 stands at 175 and rule 1
// at 200, so rule 0 slips 35 pixels against the screen and rule 1 only 10.
constexpr Placement kLook18Hills[] = {
    {kObject181List, over_f(Source::kVx, 1.2), over_f(Source::kVyBase, 1.1, 230, Anchor::kBase), kObject181Rule, 0},
    {kObject181List, over_f(Source::kVx, 1.05), over_f(Source::kVyBase, 1.025, 150, Anchor::kBase), kObject181Rule, 1},
};

constexpr Placement kLook19[] = {
    {kStarFieldList, moved(Source::kRx), moved(Source::kRy)},
    {kObject184List, moved(Source::kRx), moved(Source::kRy)},
};
// The corner effect is measured from the right: with a view 640 wide it stands at rx + 440. The
// other two sit exactly on the reference point.
constexpr Placement kLook19Effects[] = {
    {kEffectsList, moved(Source::kRx), moved(Source::kRy), kEffectsType, kLook19GlowEffect},
    {kEffectsList, moved(Source::kRx, -200, Anchor::kViewWidth), moved(Source::kRy, 48), kEffectsType, kLook19CornerEffect},
    {kEffectsList, moved(Source::kRx), moved(Source::kRy), kEffectsType, kLook19PieceEffect},
};

// The rule 0 layer slides sideways at its own depth but stays 200 below the view's top, as its y
// adds to vy without scaling.
constexpr Placement kLook20[] = {
    {kSkySpriteList, moved(Source::kVx), moved(Source::kVy), kObject236Role, 1},
    {kObject181List, over_f(Source::kVx, 1.5), moved(Source::kVy, 200), kObject181Rule, 0},
    {kObject193List, times_d(Source::kVx, 0.7), times_d(Source::kVy, 0.7)},
};

// Only the presence of the key counts, not its value.
bool frozen(Frames& frames) { return working(frames).has(kStopOrangeClouds); }

template <typename Keep, typename Fn>
bool each_piece(Frames& frames, Keep&& keep, Fn&& fn) {
    return select_each_where(frames, kObject182List, keep, fn);
}
// The frame is captured by value, so the returned test stays valid after this call ends.
auto on_frame(int frame) {
    return [frame](const Sprite& s) { return s.get_frame() == frame; };
}

// Here kObject182Phase is a turning speed: a phase of 10 over a frame_delta of 0.02 turns the
// sprite by 0.2 degrees. On glow sprites the same field is a blink clock, so they must not be
// passed here.
void turn(Sprite& s) {
    s.set_angle(s.get_angle() + static_cast<float>(value(s, kObject182Phase) * frame_delta));
}

// While frozen the offset is neither advanced nor reapplied, so the strip resumes from where it
// stopped. The wrap below still runs but changes nothing under 512; above it the remainder is
// kept, 513 becoming 1.
void scroll_orange_clouds(Frames& frames) {
    if (!frozen(frames)) {
        each_instance<PatternBackdrop>(frames, kObject183List, [](PatternBackdrop& o) {
            add_value(o, kObject183Offset, frame_delta * 8);
            o.set_pattern_offset(static_cast<float>(value(o, kObject183Offset)), 64.0f);
        });
    }
    each_instance<FrameObject>(frames, kObject183List, [](FrameObject& o) {
        if (value(o, kObject183Offset) >= 512) add_value(o, kObject183Offset, -512);
    });
}

// Turns whatever Object182 sprites the caller has selected, so the selection must already leave
// out the glow.
void spin_orange_clouds(Frames& frames) {
    if (frozen(frames)) return;
    each_selected(frames.list(kObject182List), turn);
}

// The phase is a clock running from 0 to 4. Up to 2 the colour the caller has just set stays; from
// 2 on the second colour replaces it. The wrap comes after the colour test, so a phase of 4.01 is
// still drawn in the second colour and starts the next tick from 0.01.
void blink_object182_glow(Frames& frames) {
    each_selected(frames.list(kObject182List), [](Sprite& g) {
        if (value(g, kObject182Phase) >= 2) tint(g, 255, 209, 111);
    });
    each_selected(frames.list(kObject182List), [](Sprite& g) {
        if (value(g, kObject182Phase) >= 4) add_value(g, kObject182Phase, -4);
    });
}

// On the selected sparkles.
void cycle_object182_sparkles(Frames& frames) {
    ObjectList& pieces = frames.list(kObject182List);
    if (frozen(frames)) each_selected(pieces, [](Sprite& s) { s.destroy(); });
    // The fade is an angle in a cycle of 270: 0 to 180 is the visible half wave, 180 to 270 a
    // hidden pause. Wrapping first lets a sparkle that has reached 270 start its next wave in this
    // same tick.
    each_selected(pieces, [](Sprite& s) {
        if (value(s, kObject182Fade) >= 270) add_value(s, kObject182Fade, -270);
    });
    // Speed and angle are drawn again on each tick of the pause, where the jumps cannot be seen
    // because the caller has set the alpha to 0. The extra random step comes on top of the
    // caller's steady one, so pauses differ in length and sparkles drift out of step.
    narrow(frames, kObject182List, [](const Sprite& s) { return value(s, kObject182Fade) >= 180; }, [&] {
        each_selected(pieces, [](Sprite& s) { set_value(s, kObject182Phase, random(6) + 5); });
        each_selected(pieces, [](Sprite& s) { s.set_angle(static_cast<float>(random(360))); });
        each_selected(pieces, [](Sprite& s) { add_value(s, kObject182Fade, (random(80) + 40) * frame_delta); });
    });
    narrow_each(frames, kObject182List, [](const Sprite& s) { return value(s, kObject182Fade) < 180; },
                [](Sprite& s) {
                    // Half a sine wave peaking at 50 percent: a fade of 30 gives 25, 90 gives 50,
                    // and near 180 it returns to 0.
                    set_opacity_percent(s, static_cast<float>(sin_degrees(value(s, kObject182Fade)) * 50));
                });
}

void cycle_object193_mode_20(Frames& frames) {
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) {
        if (value(o, kObject193Mark) != 0) return;
        o.destroy();
        add_value(o, kObject193Offset, frame_delta * 32);
    });
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) {
        if (value(o, kObject193Offset) >= 256) add_value(o, kObject193Offset, -256);
    });
    // An alpha byte of 25 out of 255, roughly a tenth.
    each_instance<FrameObject>(frames, kObject193List, [](FrameObject& o) { set_alpha(o, 25); });
}

}  // namespace weather_looks_18_20_cpp

void update_weather_mode_18(Frames& frames) {
    using namespace weather_looks_18_20_cpp;
    const WeatherView view = weather_view(frames);
    place_all(frames, view, kLook18Layers);
    scroll_orange_clouds(frames);
    place_all(frames, view, kLook18Hills);
    const double centre_x = term_value(view, moved(Source::kVx, 0, Anchor::kHalfWidthF));
    const double rays_y = term_value(view, moved(Source::kVy, 180, Anchor::kHalfHeightF));
    // The follower frame is caught here as well, so its own placement at the end of the function
    // has to stay after this one.
    each_piece(
        frames, [](const Sprite& s) { return s.get_frame() != kGlowFrame && s.get_frame() != kSparkleFrame; },
        [&](Sprite& ray) { ray.set_position(centre_x, rays_y); });
    select_where(frames, kObject182List,
                 [](const Sprite& s) { return s.get_frame() != kGlowFrame && s.get_frame() != kSparkleFrame; },
                 [&] { spin_orange_clouds(frames); });
    select_where(frames, kObject182List, on_frame(kGlowFrame), [&] {
        ObjectList& pieces = frames.list(kObject182List);
        each_selected(pieces, [&](Sprite& g) { g.set_position(centre_x, view.vy + 280); });
        each_selected(pieces, [](Sprite& g) { add_value(g, kObject182Phase, sixtieths()); });
        // The first glow's position is handed to the sparkles through two scratch globals, so this
        // block must run before the sparkle block, with nothing writing those globals in between.
        // The dereference needs at least one selected glow.
        const FrameObject& first = *pieces.first_selected();
        set_global(frames, kGlobalScratch11, first.exact_x);
        set_global(frames, kGlobalScratch7, first.exact_y);
        // Resets the base colour each tick; blink_object182_glow only ever sets the second one, so
        // without this the glow would never change back.
        each_selected(pieces, [](Sprite& g) { tint(g, 254, 231, 113); });
        blink_object182_glow(frames);
    });
    select_where(frames, kObject182List, on_frame(kSparkleFrame), [&] {
        ObjectList& pieces = frames.list(kObject182List);
        const double x = global(frames, kGlobalScratch11);
        const double y = global(frames, kGlobalScratch7);
        each_selected(pieces, [&](Sprite& s) { s.set_position(x, y); });
        each_selected(pieces, [](Sprite& s) { add_value(s, kObject182Fade, frame_delta * 50); });
        // Hides every sparkle first, since cycle_object182_sparkles sets an opacity only for fades
        // below 180; without it a paused sparkle would keep its last one.
        each_selected(pieces, [](Sprite& s) { set_alpha(s, 0); });
        each_selected(pieces, turn);
        cycle_object182_sparkles(frames);
    });
    each_piece(frames, on_frame(kFollowerFrame), [&](Sprite& s) { s.set_position(view.rx, view.ry); });
}

void update_weather_mode_19(Frames& frames) {
    using namespace weather_looks_18_20_cpp;
    const WeatherView view = weather_view(frames);
    place_all(frames, view, kLook19);
    each_instance<FrameObject>(frames, kObject209List, [&](FrameObject& o) {
        // With a drop of 0 the sprite's y is 256 above ry plus the view height, and a larger drop
        // lowers it. The 0.8 makes it lag sideways behind the reference point.
        o.set_position(view.rx * 0.8, view.ry + view.h - 256 + value(o, kObject209Drop));
    });
    place_all(frames, view, kLook19Effects);
}

void update_weather_mode_20(Frames& frames) {
    using namespace weather_looks_18_20_cpp;
    place_all(frames, weather_view(frames), kLook20);
    // The offset goes into the pattern's y here, so the strip scrolls vertically, while looks 15
    // to 17 feed the same value into x.
    each_instance<PatternBackdrop>(frames, kObject193List, [](PatternBackdrop& o) {
        add_value(o, kObject193Offset, frame_delta * 16);
        o.set_pattern_offset(0.0f, static_cast<float>(value(o, kObject193Offset)));
    });
    destroy_all(frames, kObject193List);
    cycle_object193_mode_20(frames);
}
