// The beast fight's rising elevator: the view stays put while the shaft
// around it scrolls down ever faster up to its top speed, and a player who
// falls out of the bottom of the view is hurt once and put back on the car.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object195.h"
#include "game/definitions/values/object196.h"
#include "game/definitions/values/object197.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object89.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace beast_elevator_cpp {

// The speed climbs by 60 pixels a second until it reaches this.
constexpr double kTopSpeed = 150;
// A player this far below the view's bottom edge has fallen out.
constexpr double kFallenBelowView = 24;
constexpr double kFallDamage = 10;
// Ticks from the fall to the player's return, and where the player returns.
constexpr double kBackAfterTicks = 20;
constexpr double kBackAtX = 1728;
constexpr double kBackBelowViewTop = 360;

// The backdrops' offsets wrap every period of their pattern.
constexpr double kPatternPeriod = 256;
struct ShaftBackdrop {
    int list;
    int scroll;
};
constexpr ShaftBackdrop kShaftBackdrops[] = {
    {kObject195List, kObject195Scroll}, {kObject196List, kObject196Scroll}, {kObject197List, kObject197Scroll}};

// The tiles carried down are those within 128 pixels of the view across
// and not above it; they go 880 pixels below the view's top.
constexpr double kTileMargin = 128;
constexpr double kTilesGoneBelow = 880;
// The obstacles that ride down lie strictly between these heights.
constexpr int kObstacleTop = 360;
constexpr int kObstacleBottom = 802;
constexpr double kStrandsGoneBelow = 1100;
// The strip at this x is the car's own and stays.
constexpr int kCarStripX = 1472;
constexpr double kStripsGoneBelow = 800;
// The far backdrops move at a tenth of the speed.
constexpr double kFarBackdropRate = 0.1;
constexpr double kFarBackdropsGoneBelow = 800;

// Moves down by `d` the instances of the list that `carried` picks, then
// destroys those of them that end `gone_below` or more under the view's top.
template <typename Carried>
void carry_down(Frames& frames, int list, double d, double gone_below, Carried&& carried) {
    const double bottom = reference_object(frames).get_y() + gone_below;
    each_instance_where<FrameObject>(frames, list, carried, [&](FrameObject& o) {
        o.set_y(o.exact_y + d);
        if (o.get_y() >= bottom) o.destroy();
    });
}

void respawn_player_after_fall(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kOuchiez) < kBackAfterTicks) return;
    w.remove(kOuchiez);
    Sprite& player = player_controller(frames);
    player.set_position(kBackAtX, reference_object(frames).get_y() + kBackBelowViewTop);
    set_value(player, kMotherX, player.get_x());
    set_value(player, kMotherY, player.get_y());
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherSpeed2, 1);
    call_reset_player_state(frames);
}

void scroll_elevator_shaft(Frames& frames) {
    const double d = working(frames).number(kElevatin) * frame_delta;
    for (const ShaftBackdrop& b : kShaftBackdrops) {
        each_instance_where<FrameObject>(
            frames, b.list, [&b](const FrameObject& o) { return value(o, b.scroll) <= -kPatternPeriod; },
            [&b](FrameObject& o) { add_value(o, b.scroll, kPatternPeriod); });
    }
    const Sprite& view = reference_object(frames);
    const double left = view.get_x() - kTileMargin;
    const double right = view.get_x() + view_width(frames) + kTileMargin;
    const double top = view.get_y();
    carry_down(frames, kTileList, d, kTilesGoneBelow, [&](const FrameObject& t) {
        return t.get_x() >= left && t.get_x() < right && t.get_y() >= top;
    });
    const auto riding = [](const FrameObject& o) { return o.get_y() > kObstacleTop && o.get_y() < kObstacleBottom; };
    each_instance_where<FrameObject>(frames, kObstacleList, riding, [d](FrameObject& o) { o.set_y(o.exact_y + d); });
    carry_down(frames, kEffectsList, d, kStrandsGoneBelow,
               [](const FrameObject& e) { return value(e, kEffectsType) == kBeastTreeEffect; });
    carry_down(frames, kObject194List, d, kStripsGoneBelow,
               [](const FrameObject& s) { return s.get_x() != kCarStripX; });
    carry_down(frames, kObject180List, d * kFarBackdropRate, kFarBackdropsGoneBelow,
               [](const FrameObject&) { return true; });
}

}  // namespace beast_elevator_cpp

void run_beast_elevator(Frames& frames) {
    using namespace beast_elevator_cpp;
    const Store w = working(frames);
    const Sprite& view = reference_object(frames);
    if (player_pixel_y(frames) >= view_height(frames) + view.get_y() + kFallenBelowView && !w.has(kOuchiez)) {
        w.insert(kOuchiez, 0);
        set_value(player_controller(frames), kMotherInvincible, 0);
        hit_player(frames, kFallDamage);
    }
    if (w.has(kOuchiez)) {
        w.add(kOuchiez, sixtieths());
        respawn_player_after_fall(frames);
    }
    if (w.number(kElevatin) < kTopSpeed) w.add(kElevatin, sixtieths());
    if (w.number(kElevatin) < 0) return;
    const double d = w.number(kElevatin) * frame_delta;
    for (const ShaftBackdrop& b : kShaftBackdrops) {
        each_instance<FrameObject>(frames, b.list, [&b, d](FrameObject& o) { add_value(o, b.scroll, -d); });
    }
    scroll_elevator_shaft(frames);
}
