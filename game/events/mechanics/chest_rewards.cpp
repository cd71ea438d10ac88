// Chest rewards: while an opened chest's timer runs, its component icon
// rises above it and a box under the player names the find; at the end the
// area's loot is tallied and the player released, or a follow-up message
// asked for through "item_message" opens and the release waits until no
// message box is left.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object55.h"
#include "game/definitions/values/object88.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/text_holder.h"

namespace chest_rewards_cpp {

// open_chest starts the timer at 1 and update_chests adds sixtieths() each tick, so an opening
// lasts about two and a half seconds.
constexpr double kOpeningEnd = 150;
constexpr int kBoxBelowPlayer = 48;
constexpr int kBoxLeftOfPlayer = 112;
constexpr int kItemChestBoxShift = 30;
constexpr int kIconAbove = 138;
// At 60 ticks a second this closes a sixth of the remaining distance each tick, so the icon starts
// fast and eases in.
constexpr double kIconPull = 10;  // of the distance left, per second
constexpr int kPoseSoundFrame = 5;
constexpr int kEffectFrame = 8;

bool is_component_icon(const Sprite& item) { return value(item, kHudItemKind) == kChestComponentIconKind; }

// The dialogue line of a reward number, from 1; 0 beyond the list or
// without the list.
int item_line(Frames& frames, double reward) {
    ObjectList& holders = frames.list(kItemLineList);
    if (holders.empty()) return 0;
    // The cast holds only while kItemLineList contains nothing but TextHolder objects, and the
    // empty check above must come first because the instance is dereferenced.
    const auto& lines = static_cast<const TextHolder&>(*holders.instance(1)).text;
    return string_to_int(get_token_default(lines, double_to_int(reward)));
}

void place_item_box(Frames& frames, Sprite& box) {
    bool item_chest = false;
    // The flag is gathered with |=, so one item chest among the selected chests is enough to shift
    // the box.
    each_selected(mechanics_list(frames), [&](const Sprite& c) { item_chest |= value(c, kObject162ChestItem) > 0; });
    if (item_chest) box.set_x(box.x - kItemChestBoxShift);
    // This limit is in level coordinates: with a play height of 480 and the reference object at y
    // 100, the box may sit no lower than 494.
    const double lowest = global(frames, kGlobalPlayHeight) + reference_object(frames).y - 54 - 32;
    if (box.y > lowest) box.set_y(lowest);
}

// Each edge is tested on its own, in this order: a box too wide or too tall
// for the view ends at the right or bottom limit.
void clamp_item_box_to_view(Frames& frames) {
    const double view_w = global(frames, kGlobalPlayWidth);
    const double view_h = global(frames, kGlobalPlayHeight);
    ObjectList& boxes = frames.list(kTextList);
    // If the limits cross, the later test wins: with a view 400 wide and a box 320 wide, x is
    // first raised to 64 and then pulled back to 32.
    each_selected(boxes, [](Sprite& b) { if (value(b, kTextViewX) < 64) set_value(b, kTextViewX, 64); });
    each_selected(boxes, [&](Sprite& b) {
        const double right = view_w - value(b, kTextWidest) - 48;
        if (value(b, kTextViewX) > right) set_value(b, kTextViewX, right);
    });
    each_selected(boxes, [](Sprite& b) { if (value(b, kTextViewY) < 96) set_value(b, kTextViewY, 96); });
    each_selected(boxes, [&](Sprite& b) {
        const double bottom = view_h - value(b, kTextOffsetY) - 64;
        if (value(b, kTextViewY) > bottom) set_value(b, kTextViewY, bottom);
    });
}

// Boxes are asked to advance rather than destroyed here. each_instance goes past any narrowed
// selection, so the item box is found whatever the caller has selected.
void close_item_box(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextId) == kTextIdItemBox) set_value(box, kTextAdvanceRequest, 1);
    });
}

// Undoes what open_chest set on the player controller, along with the freeze. Both endings come
// through here: directly when there is no message, or later through end_item_message.
void release_from_chest(Frames& frames) {
    Sprite& pc = player_controller(frames);
    set_value(pc, kMotherInvincible, 0);
    set_value(pc, kMotherCutscene, 0);
    call_release_player_all_object162(frames);
}

void finish_chest_opening(Frames& frames) {
    Store work = working(frames);
    if (!work.has(kItemMessage)) {
        release_from_chest(frames);
        close_item_box(frames);
    } else {
        const std::string& message = work.text(kItemMessage);
        const int line = string_to_int(get_token_default(message, 1));
        const int dx = string_to_int(get_token_default(message, 2));
        const int dy = string_to_int(get_token_default(message, 3));
        const Sprite& pc = player_controller(frames);
        Sprite& follow_up = spawn_at(frames, create_object_88, pc.x + dx, pc.y + dy, kLayerText);
        set_value(follow_up, kTextLineId, line);
        set_value(follow_up, kTextId, kTextIdFollowUp);
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Stills");
        robin.force_frame(1);
        // Only the text is cleared; the key stays. A present key with empty text tells
        // update_chests that the message has been opened and that end_item_message must be tried
        // each tick.
        work.set_text(kItemMessage, "");
    }
    // However many icons are selected, one burst appears, at the first of them. Its position is
    // read before the icons are destroyed.
    narrow(frames, kHudItemList, is_component_icon, [&] {
        ObjectList& icons = frames.list(kHudItemList);
        const Sprite& first = *static_cast<Sprite*>(icons.first_selected());
        Sprite& burst = spawn_at(frames, create_Effects, first.x, first.y, kLayerSprites);
        set_value(burst, kEffectsResize, -600);
        set_value(burst, kEffectsAngle, -600);
        // Measured while the effect still has the frame it spawned with; calling force_frame
        // earlier could base the half size on a different picture.
        const float w = burst.get_scaled_width() * 0.5f;
        const float h = burst.get_scaled_height() * 0.5f;
        burst.set_width(w);
        burst.set_height(h);
        burst.force_frame(kEffectFrame);
        each_selected(icons, [](Sprite& icon) { icon.destroy(); });
    });
}

}  // namespace chest_rewards_cpp

// Runs inside update_chests' selection of chests whose timer is above 0, and first_selected below
// depends on that selection not being empty.
void update_opening_chests(Frames& frames) {
    using namespace chest_rewards_cpp;
    ObjectList& chests = mechanics_list(frames);
    ObjectList& icons = frames.list(kHudItemList);
    Sprite& pc = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // play_chest_opening_effects spawns the icon hidden, and being hidden is the cue for this
    // step. Showing it first thing keeps the box and the pose from being started again on the next
    // tick.
    narrow(frames, kHudItemList, [](const Sprite& i) { return is_component_icon(i) && !shown(i); }, [&] {
        each_selected(icons, [](Sprite& icon) { icon.set_visible(true); });
        Sprite& box = spawn_at(frames, create_object_88, pc.x - kBoxLeftOfPlayer, pc.y + kBoxBelowPlayer, kLayerTop);
        const auto& first_chest = *static_cast<Sprite*>(chests.first_selected());
        set_value(box, kTextLineId, item_line(frames, value(first_chest, kObject162ChestContent)));
        set_value(box, kTextId, kTextIdItemBox);
        robin.set_animation("Item");
        robin.restart_animation();
        place_item_box(frames, box);
    });
    narrow(frames, kHudItemList, is_component_icon, [&] {
        SelectedCursor paired_chests(chests);
        int n = 0;
        each_selected(icons, [&](Sprite& icon) {
            const FrameObject& chest = *paired_chests.nth(n++);
            // With the chest at y 500 the target is 362; an icon at 482 moves up 20 in a tick of
            // 1/60 second, to 462. Working from exact_y keeps the fractions that whole pixels
            // would lose.
            icon.set_y(icon.exact_y + (chest.y - kIconAbove - icon.exact_y) * kIconPull * frame_delta);
        });
    });
    narrow(frames, kTextList, value_equals(kTextId, kTextIdItemBox), [&] {
        ObjectList& boxes = frames.list(kTextList);
        const Sprite& ref = reference_object(frames);
        // Placed afresh each tick in view coordinates, so the box stays centred on the player:
        // player x 600, text width 200 and reference x 300 give 200. The clamp must follow, as
        // this overwrites its result.
        each_selected(boxes, [&](Sprite& b) { set_value(b, kTextViewX, pc.x - value(b, kTextWidest) * 0.5 - ref.x); });
        each_selected(boxes, [&](Sprite& b) { set_value(b, kTextViewY, pc.y + kBoxBelowPlayer - ref.y); });
        clamp_item_box_to_view(frames);
    });
    narrow(frames, kObject162List, [](const Sprite& c) { return value(c, kObject162ChestOpening) >= kOpeningEnd; }, [&] {
        call_tally_chest_loot_all_object162(frames);
        // Back at 0, the chest drops out of update_chests' timer selection, so the tally and the
        // ending happen once per opening.
        each_selected(chests, [](Sprite& chest) { set_value(chest, kObject162ChestOpening, 0); });
        finish_chest_opening(frames);
    });
    // The animation can rest on this frame for several ticks; the marker keeps the sound from
    // repeating on each of them.
    if (once(frames, LevelMarker::kChestPoseSound, robin.get_frame() == kPoseSoundFrame)) {
        call_play_sound_all_object162(frames, 48, 1.3, 0, -4);
    }
}

// Tried every tick while the emptied message is stored. Any text box with an id above 0 postpones
// the release and leaves the counter at 1. Once none is left, removing the key stops further
// calls, and the player is let go.
void end_item_message(Frames& frames) {
    using namespace chest_rewards_cpp;
    if (first_instance_where(frames, kTextList, [](const Sprite& b) { return value(b, kTextId) > 0; }) != nullptr) {
        set_global(frames, kGlobalCounter, 1);
        return;
    }
    working(frames).remove(kItemMessage);
    release_from_chest(frames);
}
