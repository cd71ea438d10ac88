// The boss bar's HUD items, made once per fight, and the camera held
// inside the room's limits.
#include "game/definitions/creators.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/level.h"

namespace boss_bar_cpp {

// The loop below makes this many hearts and gets each kind by adding to kHudKindBossHeart1, so
// that many kinds must follow one another without a gap.
constexpr int kHearts = 3;
constexpr double kOffView = -200;

bool is_bar_part(const FrameObject& item) { return in_range(value(item, kHudItemKind), kHudKindBossTrail, kHudKindBossBox); }

Sprite& make_item(Frames& frames, double kind) {
    // The item starts at x -200, y 0, and nothing here moves it from there; the reference is
    // returned so that the caller can set its other values.
    Sprite& item = spawn_at(frames, create_object_220, kOffView, 0, kLayerTop);
    set_value(item, kHudItemKind, kind);
    return item;
}

// Numbers 1 extra segments, 2 colour switch.
void show_boss_bar(Frames& frames) {
    set_global(frames, kGlobalScratch19, 0);
    ObjectList& items = frames.list(kHudItemList);
    {
        // The inner block ends this object before the items are made, and the early return ends it
        // as well.
        SelectionScope saved(frames.selection_stack, items);
        if (keep_if(items, is_bar_part) > 0) {
            // A 1 here means that a bar already stood; the counter and the working store are then
            // left untouched.
            set_global(frames, kGlobalScratch19, 1);
            return;
        }
    }
    const RoutineParameters& p = frames.params;
    const double extra = p.number(1);
    const double colour = p.number(2);
    make_item(frames, kHudKindBossTrail);
    Sprite& bar = make_item(frames, kHudKindBossHealth);
    // The base segment is counted too: extra 2 gives 3.
    set_value(bar, kHudItemCount, extra + 1);
    set_value(bar, kHudItemColour, colour);
    make_item(frames, kHudKindBossMarker);
    make_item(frames, kHudKindBossFrame);
    Sprite& backing = make_item(frames, kHudKindBossBox);
    set_value(backing, kHudItemColour, colour);

    Store w = working(frames);
    w.remove(kBossMax);
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, extra);
    // One key answers for three: where kBarY1 exists, the other two are taken to exist.
    if (!w.has(kBarY1)) {
        w.insert(kBarX, 0);
        w.insert(kBarY1, 0);
        w.insert(kBarY2, 0);
    }
    // Where the bar slides in from.
    w.set(kBarX, -90);
    w.set(kBarY1, 54);
    w.set(kBarY2, -128);
    for (int k = 1; k <= kHearts; ++k) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& heart = make_item(frames, kHudKindBossHeart1 - 1 + k);
        set_value(heart, kHudItemCount, k - 1);
        // With extra 1 the first heart stays visible and the second and third are hidden.
        if (!(extra >= k)) {
            heart.set_visible(false);
        }
    }
}

}  // namespace boss_bar_cpp

void run_show_boss_bar(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        boss_bar_cpp::show_boss_bar(frames);
    }
}

// The camera's values "x" and "y" held inside "left".."right" and
// "top".."bottom" (a held value also becomes the goal), then the camera
// placed there.
void run_snap_camera_into_limits(Frames& frames) {
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    Sprite& view = camera(frames);
    const struct {
        int position;
        int goal;
        int low;
        int high;
    } axes[] = {
        {kScrollX, kScrollGoX, kScrollLeft, kScrollRight},
        {kScrollY, kScrollGoY, kScrollTop, kScrollBottom},
    };
    for (const auto& axis : axes) {
        const double at = value(view, axis.position);
        const double low = value(view, axis.low);
        const double high = value(view, axis.high);
        if (at < low || at > high) {
            // At 50 with limits 100 and 900 the position becomes 100; a position equal to a limit
            // is left alone.
            const double held = at < low ? low : high;
            set_value(view, axis.position, held);
            // Without this the goal could stay beyond the limit the position was just held to.
            set_value(view, axis.goal, held);
        }
    }
    view.set_position(value(view, kScrollX), value(view, kScrollY));
}
