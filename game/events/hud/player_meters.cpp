// The meters that travel with the player: two 44-pixel bars over its head
// from the launcher's gauge and charge (the charge's part above full shown
// blue, as the share of its extended range still free), and the feet
// meter below it, which fades in while the air runs low, reddens when
// little is left and keeps inside the view.
#include <cmath>

#include "game/definitions/values/object141.h"
#include "game/events/hud/hud.h"

namespace player_meters_cpp {

constexpr double kBarWidth = 44;
constexpr double kBarLeft = 22;
constexpr float kBarHeight = 4;
constexpr double kFull = 1000;
constexpr double kGaugeIconAbove = 136;
constexpr double kGaugeBarAbove = 120;
constexpr double kChargeIconAbove = 152;
constexpr double kChargeBarAbove = 136;
constexpr int kExtendedBlue = 14 | 198 << 8 | 254 << 16;
// Each step of the ability extends the charge's range by this much.
constexpr double kRangeStep = 200;

// The feet meter's fade, 0 to kFeetFadeTop, opaque from 100.
constexpr double kFeetFadeTop = 350;
constexpr double kFeetFadeIn = 1500;
constexpr double kFeetFadeOut = 750;
constexpr double kFeetLow = 400;
constexpr int kRed = 0x0000FF;
constexpr double kViewMarginX = 12;
constexpr double kViewMarginBottom = 8;

double launcher_value(Frames& frames, int k) {
    const FrameObject* launcher = frames.list(kOverlay141List).first_instance();
    return launcher != nullptr ? value(*launcher, k) : 0;
}

// Each item of the kind brought to the front and given its place and look.
template <typename Fn>
void place_each_of_kind(Frames& frames, double kind, Fn&& fn) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) != kind) return;
        item.move_to_front();
        fn(item);
    });
}

void cap_second_player_bar(Frames& frames) {
    each_selected(frames.list(kHudItemList), [](Sprite& bar) {
        if (bar.get_scaled_width() > kBarWidth) bar.set_width(static_cast<float>(kBarWidth));
    });
}

// The second bar: the charge up to full; above it, the free share of the
// range the ability steps and the launcher's top extend it by. No range
// at all leaves nothing free.
void size_second_player_bar(Frames& frames) {
    const double charge = launcher_value(frames, kOverlayCharge);
    ObjectList& bars = frames.list(kHudItemList);
    if (charge < kFull) {
        each_selected(bars, [&](Sprite& bar) { bar.set_width(static_cast<float>(charge / kFull * kBarWidth)); });
        cap_second_player_bar(frames);
        return;
    }
    const double steps = std::trunc(progress(frames).number(kActiveAbility16));
    const double range = steps * kRangeStep + (launcher_value(frames, kOverlayDischarge) - kFull);
    const float width =
        range == 0 ? 0.0f : event_div_single(range - (charge - kFull), range) * static_cast<float>(kBarWidth);
    each_selected(bars, [&](Sprite& bar) {
        set_width(bar, width);
        bar.blend_color.set_rgb(kExtendedBlue);
    });
    clamp_negative_bar_widths(frames);
}

void fade_feet_meter(Sprite& back, double by) {
    add_value(back, kFeetMeterFade, by);
    back.blend_color.set_opacity_percent(static_cast<float>(value(back, kFeetMeterFade)));
}

}  // namespace player_meters_cpp

void place_player_meters(Frames& frames) {
    using namespace player_meters_cpp;
    const Sprite& robin = player_sprite(frames);
    const double x = robin.exact_x;
    const double y = robin.exact_y;
    if (!game_paused(frames)) {
        place_each_of_kind(frames, kHudKindHeatDriver, [&](Sprite& icon) {
            icon.set_position(x - icon.get_scaled_width() * 0.5, y - kGaugeIconAbove);
        });
    }
    const double gauge = launcher_value(frames, kOverlayHeat);
    place_each_of_kind(frames, kHudKindHeatGauge, [&](Sprite& bar) {
        bar.set_position(x - kBarLeft, y - kGaugeBarAbove);
        bar.set_height(kBarHeight);
        bar.set_width(static_cast<float>(gauge / kFull * kBarWidth));
    });
    place_each_of_kind(frames, kHudKindElectricDriver, [&](Sprite& icon) {
        icon.set_position(x - icon.get_scaled_width() * 0.5, y - kChargeIconAbove);
    });
    select_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindElectricGauge), [&] {
        each_selected(frames.list(kHudItemList), [&](Sprite& bar) {
            bar.move_to_front();
            bar.set_position(x - kBarLeft, y - kChargeBarAbove);
            bar.set_height(kBarHeight);
            tint_with(bar, Color::white());
        });
        size_second_player_bar(frames);
    });
}

void update_feet_meter(Frames& frames) {
    using namespace player_meters_cpp;
    ObjectList& backs = frames.list(kHudItemList);
    const double air = value(player_sprite(frames), kRobinAir);
    const double dt = frame_delta;
    if (air >= 0) each_selected(backs, [](Sprite& back) { set_value(back, kFeetMeterShow, 1); });
    if (air >= kFull) each_selected(backs, [](Sprite& back) { set_value(back, kFeetMeterShow, 0); });
    each_selected(backs, [&](Sprite& back) {
        if (value(back, kFeetMeterShow) == 1 && value(back, kFeetMeterFade) < kFeetFadeTop) {
            fade_feet_meter(back, kFeetFadeIn * dt);
        }
    });
    each_selected(backs, [&](Sprite& back) {
        if (value(back, kFeetMeterShow) == 0 && value(back, kFeetMeterFade) > 0) fade_feet_meter(back, -kFeetFadeOut * dt);
    });
    const Sprite& ref = reference_object(frames);
    const double left = ref.exact_x + kViewMarginX;
    each_selected(backs, [&](Sprite& back) {
        if (back.exact_x < left) back.set_x(left);
    });
    each_selected(backs, [&](Sprite& back) {
        const double right = ref.exact_x + global(frames, kGlobalPlayWidth) - back.get_scaled_width() - kViewMarginX;
        if (back.exact_x > right) back.set_x(right);
    });
    each_selected(backs, [&](Sprite& back) {
        const double bottom =
            ref.exact_y + global(frames, kGlobalPlayHeight) - back.get_scaled_height() - kViewMarginBottom;
        if (back.exact_y > bottom) back.set_y(bottom);
    });
    const Sprite* first = static_cast<const Sprite*>(backs.first_selected());
    if (first == nullptr) return;
    set_global(frames, kGlobalScratch7, value(*first, kFeetMeterFade));
    set_global(frames, kGlobalCounter, first->exact_x);
    set_global(frames, kGlobalScratch19, first->exact_y);
}

void redden_feet_meter(Frames& frames) {
    using namespace player_meters_cpp;
    if (value(player_sprite(frames), kRobinAir) > kFeetLow) return;
    each_selected(frames.list(kHudItemList), [](Sprite& bar) { bar.blend_color.set_rgb(kRed); });
}
