// Polarity bars: straight bars with a nut on each end, which turn end over
// end and change colour on every polarity pulse, and send a spark of
// current along themselves twice a second. A bar near the nut the player
// hangs from with the upgraded wrench is linked to the player by the pulse.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/events/mechanics/children.h"

namespace polarity_bars_cpp {

// Set-up states beyond the common set-up: the pivot nut is made first,
// the far nut one tick later.
constexpr double kPivotNutPending = 2;
constexpr double kFarNutPending = 3;
constexpr double kNutsMade = 4;

constexpr const char* kBlueBar = "Blue Bar";
constexpr const char* kRedBar = "Red Bar";
constexpr const char* kPlusNut = "Plus Nut";
constexpr const char* kMinusNut = "Minus Nut";

constexpr float kGrid = 16.0f;
constexpr double kSparkDue = 10;     // ticks on the timer before a spark
constexpr double kSparkPeriod = 30;  // ticks between sparks
constexpr int kSparkFrame = 120;
constexpr double kSparkSpeed = 1000;
constexpr double kLinkReach = 16;  // from the held nut to a bar's position
constexpr double kWrenchPlusToLink = 2;

// The far end of the bar: its scaled width along its angle from its position.
struct Point {
    double x;
    double y;
};
Point end_from(const Sprite& bar, double x, double y) {
    const double w = bar.get_scaled_width();
    const double a = bar.get_angle();
    return {x + w * cos_degrees(a), y + w * sin_degrees(a)};
}

float snap(double v) { return kGrid * std::floor(static_cast<float>(v) / kGrid + 0.5f); }

// The nut at (global value 3, global value 7), snapped to the grid, labelled
// by global value 0. Its value 19 carries the bar's serial number until the
// nut's own set-up reads its mode; its set-up state 2 keeps the numbering
// and the common set-up away from it.
void make_polarity_nut(Frames& frames) {
    Sprite& nut = spawn_at(frames, create_object_162, snap(global(frames, kGlobalScratch3)),
                           snap(global(frames, kGlobalScratch7)), kLayerSprites);
    set_value(nut, kObject162Setup, kSetupDone);
    set_value(nut, kObject162NutMode, global(frames, kGlobalScratch19));
    nut.move_to_back();
    const double polarity = global(frames, kGlobalCounter);
    if (polarity == 1) nut.set_animation(kPlusNut);
    if (polarity == -1) nut.set_animation(kMinusNut);
}

void hand_nut_values(Frames& frames, const Sprite& bar, double x, double y) {
    set_global(frames, kGlobalCounter, value(bar, kObject162BarPolarity));
    set_global(frames, kGlobalScratch3, x);
    set_global(frames, kGlobalScratch7, y);
    set_global(frames, kGlobalScratch19, value(bar, kObject162Id));
}

// The far nut is left out where a part already stands exactly on the
// rounded far end.
void make_far_polarity_nut(Frames& frames, const Sprite& bar) {
    const Point end = end_from(bar, bar.x, bar.y);
    hand_nut_values(frames, bar, round_half_up(end.x), round_half_up(end.y));
    set_global(frames, kGlobalScratch11, 1);
    call_find_nut_at_point_all_object162(frames);
    if (global(frames, kGlobalScratch11) == 1) {
        make_polarity_nut(frames);
    }
}

void make_pivot_polarity_nut(Frames& frames, const Sprite& bar) {
    hand_nut_values(frames, bar, bar.x, bar.y);
    make_polarity_nut(frames);
}

void set_up_bar(Frames& frames, Sprite& bar) {
    set_value(bar, kObject162Setup, kFarNutPending);
    set_value(bar, kObject162BarPivotX, bar.x);
    set_value(bar, kObject162BarPivotY, bar.y);
    bar.set_visible(true);
    make_pivot_polarity_nut(frames, bar);
}

// Each bar turns end over end about the middle of its span and changes
// colour; a bar turned red in this flip is not turned blue again.
void flip_polarity_bars(Frames& frames) {
    ObjectList& bars = mechanics_list(frames);
    narrow_each(frames, kObject162List, value_equals(kObject162BarAnchor, 1), [](Sprite& bar) {
        const Point end = end_from(bar, value(bar, kObject162BarPivotX), value(bar, kObject162BarPivotY));
        bar.set_position(end.x, end.y);
    });
    narrow_each(frames, kObject162List, value_equals(kObject162BarAnchor, 0), [](Sprite& bar) {
        bar.set_position(value(bar, kObject162BarPivotX), value(bar, kObject162BarPivotY));
    });
    narrow_each(
        frames, kObject162List, [](const Sprite& bar) { return bar.is_animation(kBlueBar); },
        [](Sprite& bar) {
            bar.set_animation(kRedBar);
            bar.restart_animation();
            set_value(bar, kObject162BarTurnedRed, 1);
        });
    narrow_each(
        frames, kObject162List,
        [](const Sprite& bar) { return bar.is_animation(kRedBar) && value(bar, kObject162BarTurnedRed) == 0; },
        [](Sprite& bar) {
            bar.set_animation(kBlueBar);
            bar.restart_animation();
        });
    each_selected(bars, [](Sprite& bar) { bar.set_angle(bar.get_angle() - 180.0f); });
}

void emit_polarity_spark(Frames& frames, Sprite& bar) {
    add_value(bar, kObject162BarSparkTimer, -kSparkPeriod);
    Sprite& spark = spawn_at(frames, create_Effects, bar.x, bar.y, kLayerSprites);
    spark.force_frame(kSparkFrame);
    set_value(spark, kEffectsType, kPolaritySparkEffect);
    set_value(spark, kEffectsMoveSpeed, kSparkSpeed);
    set_value(spark, kEffectsMoveDir, bar.get_angle());
    const double w = bar.get_scaled_width();
    set_value(spark, kEffectsVariable, w);
    set_value(spark, kEffectsVariable2, w);
    set_value(spark, kEffectsVariable3, 1);
    spark.move_to_back();
}

bool wrench_upgraded(Frames& frames) { return progress(frames).number(kWrenchPlus) >= kWrenchPlusToLink; }

}  // namespace polarity_bars_cpp

void update_polarity_bars(Frames& frames) {
    using namespace polarity_bars_cpp;
    ObjectList& bars = mechanics_list(frames);
    narrow_each(frames, kObject162List, [](const Sprite& bar) { return value(bar, kObject162BarActive) != 1; },
                [](Sprite& bar) { bar.set_height(2.0f * static_cast<float>(bar.get_image_height())); });
    each_selected(bars, [](Sprite& bar) { bar.move_to_back(); });
    if (value(player_controller(frames), kMotherMove1) != kPlayerHangingFromWrench) {
        each_selected(bars, [](Sprite& bar) { set_value(bar, kObject162BarActive, 0); });
    }
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kFarNutPending), [&](Sprite& bar) {
        set_value(bar, kObject162Setup, kNutsMade);
        make_far_polarity_nut(frames, bar);
    });
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kPivotNutPending),
                [&](Sprite& bar) { set_up_bar(frames, bar); });
    if (working(frames).has(kPolaritySwitch)) {
        each_selected(bars, [](Sprite& bar) {
            set_value(bar, kObject162BarAnchor, 1 - value(bar, kObject162BarAnchor));
            set_value(bar, kObject162BarTurnedRed, 0);
        });
        flip_polarity_bars(frames);
    }
    each_selected(bars, [](Sprite& bar) { add_value(bar, kObject162BarSparkTimer, sixtieths()); });
    narrow_each(
        frames, kObject162List, [](const Sprite& bar) { return value(bar, kObject162BarSparkTimer) >= kSparkDue; },
        [&](Sprite& bar) { emit_polarity_spark(frames, bar); });
}

void link_polarity_bars_to_held_nut(Frames& frames) {
    using namespace polarity_bars_cpp;
    if (!wrench_upgraded(frames)) {
        return;
    }
    Sprite& robin = player_sprite(frames);
    const auto held_nut = [](const Sprite& o) {
        return value(o, kObject162Kind) == kKindPart && value(o, kObject162HangPointInUse) > 0;
    };
    narrow(frames, kObject162List, held_nut, [&] {
        ObjectList& nuts = mechanics_list(frames);
        const FrameObject& first = *nuts.first_selected();
        set_value(robin, kRobinSwingX, first.x);
        set_value(robin, kRobinSwingY, first.y);
        each_selected(nuts, [](Sprite& nut) { set_value(nut, kObject162HangPointInUse, 1); });
    });
    const double gx = value(robin, kRobinSwingX);
    const double gy = value(robin, kRobinSwingY);
    const auto near_grip = [gx, gy](const Sprite& o) {
        return value(o, kObject162Kind) == kKindPolarityBar && std::sqrt((o.x - gx) * (o.x - gx) + (o.y - gy) * (o.y - gy)) <= kLinkReach;
    };
    narrow(frames, kObject162List, near_grip, [&] { call_routine(frames, kPlayerToolEffect); });
}
