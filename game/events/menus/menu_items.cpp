// Menu items: their creation, the slide-in with its overshoot and settle,
// the second movement, the size easing, the cursor's bob and the fading
// items. Positions are kept relative to the reference object, the view's
// top-left corner, so a menu stays put on screen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object220.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace menu_items_cpp {

// Drives each live item through the states in kMenuItemState: waiting, settling, settled, then at
// rest, or arrived and on to the second movement. add_menu_item fills the slots, move_menu_items
// advances the state, and the easing, bob and fade functions adjust size, cursor position and
// opacity on their own. Slots change meaning on the way: the speed slot holds the overshoot
// position after arrival, and fading items use the speed and direction slots for opacity and
// growth. Check an item's kind and state before reading them.
constexpr double kOvershoot = 16;
constexpr double kSettlePerSecond = 8;
constexpr double kSecondMoveRate = 0.1;
constexpr double kEasedScale = 2;
constexpr double kEasePerSecond = 5;  // image widths per second
constexpr double kBobReach = 24;
constexpr double kArrivalSound = 124;
constexpr double kArrivalRatio = 0.80;
constexpr int kArrivalRatioSteps = 21;
constexpr double kArrivalDb = -4;
constexpr double kArrivalChannel = 42;

// One axis of the slide-in: the position along it, from the reference.
struct Axis {
    // The slot that holds the item's direction on this axis, not the direction itself.
    int direction;
    double (*get)(const Sprite& s);
    void (*set)(Sprite& s, double v);
};
constexpr Axis kAxisX{kMenuItemDirX, [](const Sprite& s) { return s.exact_x; }, [](Sprite& s, double v) { s.set_x(v); }};
constexpr Axis kAxisY{kMenuItemDirY, [](const Sprite& s) { return s.exact_y; }, [](Sprite& s, double v) { s.set_y(v); }};

// Moves the item along the axis; true when it reached its target plus the
// overshoot, where it stops and records that place.
bool slide(Sprite& item, const Axis& axis, double origin) {
    const double dir = value(item, axis.direction);
    axis.set(item, axis.get(item) + value(item, kMenuItemSpeed) * frame_delta * dir);
    // Measured from the reference: a target of 300 gives a stop of 316 when moving with direction
    // 1, and 284 with -1.
    const double stop = value(item, kMenuItemTarget) + kOvershoot * dir;
    const double rel = axis.get(item) - origin;
    // Arrival is recognised for directions of exactly 1 or -1; another value keeps the item
    // moving.
    if (!((dir == 1 && rel >= stop) || (dir == -1 && rel <= stop))) return false;
    // The last step can carry the item past the stop, by an amount that depends on frame_delta, so
    // it is put back exactly there.
    axis.set(item, origin + stop);
    set_value(item, kMenuItemState, kMenuItemSettling);
    // The speed is no longer needed; the slot now keeps the stop as the starting point from which
    // move_menu_items settles to the target.
    set_value(item, kMenuItemSpeed, stop);
    return true;
}

// Keeps the image's proportions: an image of 40 by 20 scaled to a width of 60 gets a height of 20
// * 60 / 40 = 30.
void ease_height(Sprite& s) {
    s.set_height(static_cast<float>(s.get_image_height() * event_div(s.get_scaled_width(), s.get_image_width())));
}

// Takes one step toward twice the image width, from either side, and stops exactly there. An image
// 40 wide aims at 80 and changes by 200 a second, so growing from 40 takes 0.2 seconds.
void grow_toward_double(Sprite& s) {
    const double iw = s.get_image_width();
    const double goal = kEasedScale * iw;
    double w = s.get_scaled_width();
    if (w < goal) w = std::min(w + kEasePerSecond * iw * frame_delta, goal);
    if (w > goal) w = std::max(w - kEasePerSecond * iw * frame_delta, goal);
    s.set_width(static_cast<float>(w));
    ease_height(s);
}

}  // namespace menu_items_cpp

void run_add_menu_item(Frames& frames) {
    // The entry with a condition; add_menu_item itself creates the item without asking.
    if (start_menu_entries_open(frames)) add_menu_item(frames);
}

void add_menu_item(Frames& frames) {
    using namespace menu_items_cpp;
    const RoutineParameters& p = frames.params;
    const Store work = working(frames);
    // Raised before use, so the new item's id equals the counter. reset_pause_menu removes the
    // key, which starts the numbering over for the next screen.
    work.add(kMenuIds, 1);
    const Sprite& ref = reference_object(frames);
    Sprite& item = spawn_at(frames, create_object_220, p.number(2) + ref.x, p.number(3) + ref.y,
                            frames.find_layer(p.string(1)));
    set_value(item, kHudItemKind, kMenuItemLive);
    set_value(item, kMenuItemId, work.number(kMenuIds));
    item.set_animation(kMenuItemAnimation);
    item.force_frame(double_to_int(p.number(4)));
    // Filled from parameters 5 to 12 in this order, so reordering the list changes what callers'
    // arguments mean.
    constexpr int kSlots[] = {kMenuItemSpeed,  kMenuItemDirX,   kMenuItemDirY,       kMenuItemTarget,
                              kMenuItemFinish, kMenuItemSecond, kMenuItemStartWidth, kMenuItemDelay};
    for (int i = 0; i < static_cast<int>(std::size(kSlots)); ++i) set_value(item, kSlots[i], p.number(5 + i));
}

void move_menu_items(Frames& frames, const MenuFrame& menu) {
    using namespace menu_items_cpp;
    const Sprite& ref = reference_object(frames);
    const auto state = [](const FrameObject& o) { return value(o, kMenuItemState); };
    // The loops below run in state order, so an item can pass several stages in one tick. An item
    // with speed 0 skips delay, slide and arrival sound and is settled at once.
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (live_menu_item(item) && state(item) == kMenuItemWaiting && value(item, kMenuItemSpeed) == 0.0) {
            set_value(item, kMenuItemState, kMenuItemSettled);
        }
    });
    Sprite* first_arrived = nullptr;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (!live_menu_item(item) || value(item, kMenuItemSpeed) <= 0.0) return;
        // The delay is lowered before it is tested, so the tick that uses it up already moves the
        // item: with steps of 1, a delay of 3 waits two ticks and moves on the third.
        if (value(item, kMenuItemDelay) > 0.0) add_value(item, kMenuItemDelay, -sixtieths());
        if (value(item, kMenuItemDelay) > 0.0 || state(item) != kMenuItemWaiting) return;
        bool arrived = false;
        if (value(item, kMenuItemDirX) != 0.0) {
            // An item slides along one axis; when both directions are set, X wins and Y is
            // dropped, for the settling and the closing slide as well.
            set_value(item, kMenuItemDirY, 0);
            arrived = slide(item, kAxisX, ref.x);
        }
        if (value(item, kMenuItemDirY) != 0.0) arrived = slide(item, kAxisY, ref.y) || arrived;
        if (arrived && first_arrived == nullptr) first_arrived = &item;
    });
    // Items arriving in the same tick share one sound, placed at the centre of the first. A draw
    // of 7 gives the ratio 0.80 + 0.07 = 0.87.
    if (first_arrived != nullptr) {
        const double centre = (first_arrived->get_box_edge(0) + first_arrived->get_box_edge(2)) / 2.0;
        const double ratio = kArrivalRatio + random(kArrivalRatioSteps) / 100.0;
        menu.play_sound_on_channel(frames, kArrivalSound, ratio, centre, kArrivalDb, kArrivalChannel);
    }
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (!live_menu_item(item) || !(state(item) >= kMenuItemSettling && state(item) < kMenuItemSettled)) return;
        // The clamp makes the state end exactly on kMenuItemSettled, which the next loop tests for
        // equality.
        set_value(item, kMenuItemState,
                  std::clamp(state(item) + kSettlePerSecond * frame_delta, kMenuItemSettling, kMenuItemSettled));
        // The state less 1 is the fraction of the way back: with a stop of 316 and a target of
        // 300, state 1.25 gives 316 - 16 * 0.25 = 312.
        const double along = value(item, kMenuItemSpeed) +
                             (value(item, kMenuItemTarget) - value(item, kMenuItemSpeed)) * (state(item) - 1);
        if (value(item, kMenuItemDirX) != 0.0) item.set_x(along + ref.x);
        if (value(item, kMenuItemDirY) != 0.0) item.set_y(along + ref.y);
    });
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (!live_menu_item(item) || state(item) != kMenuItemSettled) return;
        set_value(item, kMenuItemState,
                  value(item, kMenuItemFinish) == kMenuItemNoFinish ? kMenuItemAtRest : kMenuItemArrived);
    });
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        const double finish = value(item, kMenuItemFinish);
        if (!live_menu_item(item) || (finish != kMenuItemSideways && finish != kMenuItemWiden)) return;
        if (state(item) == kMenuItemArrived) {
            if (finish == kMenuItemWiden) item.set_width(static_cast<float>(value(item, kMenuItemStartWidth)));
            // Keeps the x at which the second movement starts. It is a position in the frame, not
            // one relative to the reference, and the slot has another use on cursors.
            set_value(item, kMenuItemWrapped, item.exact_x);
            set_value(item, kMenuItemState, kMenuItemSecondMove);
        }
        if (state(item) >= kMenuItemSecondMove && state(item) < kMenuItemSecondDone) {
            const double second = value(item, kMenuItemSecond);
            // The rate grows with the size of the second value: 50 advances the state by 5 a
            // second, whatever its sign. The clamp again serves an equality test, the one that
            // puts the item to rest.
            set_value(item, kMenuItemState,
                      std::clamp(state(item) + std::abs(second) * kSecondMoveRate * frame_delta, kMenuItemSecondMove,
                                 kMenuItemSecondDone));
            const double t = state(item) - kMenuItemSecondMove;
            if (finish == kMenuItemSideways) {
                item.set_x(value(item, kMenuItemWrapped) + second * t);
            } else {
                const double start = value(item, kMenuItemStartWidth);
                // Blends from the start width to the second value: from 20 to 100, t at 0.5 gives
                // 60.
                item.set_width(static_cast<float>(start + (second - start) * t));
            }
        }
        if (state(item) == kMenuItemSecondDone) set_value(item, kMenuItemState, kMenuItemAtRest);
    });
}

void ease_menu_item_sizes(Frames& frames) {
    using namespace menu_items_cpp;
    each_instance(frames, kHudItemList, [](Sprite& item) {
        // Limited to items without a finish, because this easing would undo the width that the
        // widening movement sets.
        if (live_menu_item(item) && value(item, kMenuItemFinish) == kMenuItemNoFinish) grow_toward_double(item);
    });
}

void bob_menu_cursors(Frames& frames) {
    using namespace menu_items_cpp;
    each_instance(frames, kHudItemList, [](Sprite& cursor) {
        if (!menu_cursor(cursor)) return;
        add_value(cursor, kMenuItemBob, 3 * frame_delta);
        // Subtracting 1 instead of setting 0 keeps the remainder, so the rhythm of three bobs a
        // second does not depend on the tick length.
        if (value(cursor, kMenuItemBob) >= 1.0) add_value(cursor, kMenuItemBob, -1);
        if (value(cursor, kMenuItemStep) != 0.0) set_value(cursor, kMenuItemBob, 0);
        const double reach = kBobReach * value(cursor, kMenuItemBob);
        const double back = static_cast<double>(cursor.angle) + 180.0;
        // Moves the cursor backwards from the way it points, by 12 units at a bob of 0.5. The
        // offset is added to the present position, so without a fresh placement before each call
        // the offsets would add up.
        cursor.set_position(cursor.exact_x + reach * cos_degrees(back), cursor.exact_y + reach * sin_degrees(back));
    });
}

void fade_menu_items(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) != kMenuItemFading) return;
        // On a fading item the speed slot is the opacity lost per second, DirX the opacity in
        // percent and DirY the width gained per second. From 100 with a loss of 200 the item is
        // gone in half a second; a loss of 0 leaves the opacity alone.
        const double loss = value(item, kMenuItemSpeed);
        if (loss != 0.0) {
            add_value(item, kMenuItemDirX, -loss * frame_delta);
            const double opacity = value(item, kMenuItemDirX);
            item.blend_color.set_opacity_percent(static_cast<float>(opacity));
            if (opacity <= 0.0) {
                item.destroy();
                return;
            }
        }
        const double growth = value(item, kMenuItemDirY);
        if (growth == 0.0) return;
        item.set_width(static_cast<float>(item.get_scaled_width() + growth * frame_delta));
        menu_items_cpp::ease_height(item);
        // Reached with a negative growth, which shrinks the item until no width is left.
        if (item.get_scaled_width() <= 0.0f) item.destroy();
    });
}

// Gives labels the same easing as menu items, one step for each call.
void grow_menu_label(Sprite& label) { menu_items_cpp::grow_toward_double(label); }
