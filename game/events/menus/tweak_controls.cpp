// The tweak screens' per-tick controller: the slot row and the equipping
// of sub-menu 10, the making of a tweak in sub-menu 11 (its question, its
// answer markers and the component counters under their icons), and the
// list window both sub-menus share (the cursor on its row, the scrolling,
// the description, what lies outside the window hidden, the rows that
// cannot be chosen dimmed, the arrows).
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text_holder.h"

namespace tweak_controls_cpp {

// Text id of the description. renew_description and ask_craft_confirm add texts under it,
// dismiss_description retires them by it, and the controller centres them by it.
constexpr double kDescriptionTag = -551;
constexpr double kTitleY = 76;
constexpr double kDescriptionBox = 8;
constexpr double kDownArrow = 10;
constexpr double kUpArrow = 11;
// Item id of the first slot's frame. A slot's frame is found by adding the zero-based slot, so
// slots 0, 1 and 2 have ids 4, 5 and 6.
constexpr double kFirstSlotFrame = 4;
constexpr double kLastSlotFrame = 6;
constexpr double kPopScale = 1.45;
constexpr double kPulseFrom = 50;
constexpr int kRippleFrame = 15;
constexpr int kListCursorFrame = 11;
constexpr int kSlotCursorFrame = 14;
constexpr float kSlotCursorAngle = -90;
constexpr double kErrorSound = 128;
constexpr double kErrorChannel = 40;
constexpr double kErrorDb = -3;
// Value stored under kEndPauseKey when the player backs out of the slot row.
constexpr double kBackToStatue = 15;
constexpr double kHardest = 2;
// Lists with more rows than this scroll. The shift of (limit - 4) rows and the clamp to 0 to 4 in
// scroll_tweak_list assume the same five rows and must change with it.
constexpr int kVisibleRows = 5;

// kWhatMenu holds the stage: 0 is the slot row, 1 the list and 2 this yes or no question.
// show_yes_no_box_state compares with a literal 2, so the two must agree.
constexpr double kAsking = 2;
constexpr double kQuestionLine = 3517;
constexpr double kBoxAboveCursor = 32;
constexpr double kLeave = 0;
constexpr double kCounterRight = 80;
constexpr double kLastComponentCounter = -505;
// Both ends of the recipe column range are included, hence the + 1.
constexpr int kRecipeSize = kTweakRecipeEnd - kTweakRecipe + 1;
// The owned total covers tweaks 2 to 15, both included; tweak 1 is left out.
constexpr double kFirstCountedTweak = 2;
constexpr double kLastCountedTweak = 15;
constexpr double kMultitoolCount = 26;
constexpr const char* kMadeAchievement = "FEATURE_CREEP";
constexpr const char* kMadeNotice = "Make a tweak.";
constexpr const char* kMultitool = "MULTITOOL";

// Row ids count downward: row 0 has kTweakFirstRowTag, row 1 one less, and so on. A label is a row
// while its id stays above the title's tag.
bool row_label(const FrameObject& o) {
    return value(o, kTextId) <= kTweakFirstRowTag && value(o, kTextId) > kTweakTitleTag;
}
bool icon_of_kind(const FrameObject& o, double kind) { return value(o, kHelpSignKind) == kind; }
// Saved slots are numbered from 1 and the cursor from 0, so callers pass the cursor plus 1.
std::string slot_key(double slot) { return "stackslot" + number_to_string(slot); }
// Turns a zero-based list position into the table row it shows. If the tokens of kSlotOrder are 4,
// 7 and 9, position 1 reads the second token and gives 7.
double listed_row(Frames& frames, double index) {
    return string_to_int(get_token(working(frames).text(kSlotOrder), double_to_int(index) + 1, token_delimiter));
}

Sprite* item(Frames& frames, double id) { return tab_item(frames, id); }

// A ring behind the screen's marker at (x, y), fading from full opacity at
// `fade` a second and growing by `growth` a second.
Sprite& ripple(Frames& frames, const MenuFrame& menu, Sprite& behind, double x, double y, double fade, double growth) {
    return send_menu_pulse(frames, menu, x, y, behind, MenuPulse{kRippleFrame, 100, fade, growth});
}

// Answers a kTweaksPlain request and clears it, so one request gives one new text. The dismissal
// must come before the add, because the new text carries the same tag and would be retired too.
void renew_description(Frames& frames, const MenuFrame& menu, double line) {
    working(frames).remove(kTweaksPlain);
    dismiss_description(frames);
    add_tab_text(frames, menu.layer, 0, -100, kDescriptionTag, line);
}
// Copies the current kChoiceMenu into every overlay text holder. Call it after kChoiceMenu has
// been given its new value.
void tell_text_holders(Frames& frames) {
    const std::string shown = number_to_string(working(frames).number(kChoiceMenu));
    each_instance<TextHolder>(frames, kOverlayTextList, [&](TextHolder& holder) { holder.text = shown; });
}

// --- The slot row ------------------------------------------------------------

void update_slot_choice(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    // Cursor position 1 lights the frame with id 5.
    const double lit_id = work.number(kChoiceMenu) + kFirstSlotFrame;
    Sprite* lit = nullptr;
    each_instance(frames, kHudItemList, [&](Sprite& frame) {
        const double id = value(frame, kMenuItemId);
        if (!live_menu_item(frame) || id < kFirstSlotFrame || id > kLastSlotFrame) return;
        // The chosen slot keeps its full colour and the others drop to half. This also removes the
        // red left on them by an earlier choice.
        const int shade = id == lit_id ? 255 : 127;
        frame.blend_color.set(shade, shade, shade, frame.blend_color.a);
        if (id == lit_id && lit == nullptr) lit = &frame;
    });
    if (lit != nullptr && work.has(kChoiceChanged)) lit->set_width(static_cast<float>(kPopScale * lit->get_image_width()));
    Sprite* anchor = find_screen_marker(frames);
    // The ripple waits until the creation counter reaches 50, and then follows the menu's own
    // pulse timer.
    if (lit != nullptr && anchor != nullptr && work.number(kMenuCreation) >= kPulseFrom && menu.slot_pulse_due(frames)) {
        set_global(frames, kGlobalCounter, lit->x);
        set_global(frames, kGlobalScratch3, lit->y);
        ripple(frames, menu, *anchor, lit->x, lit->y, 250, 80);
    }
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!menu_cursor(c)) return;
        // In the slot row the cursor is turned by -90 degrees and uses its own frame.
        // follow_list_cursor undoes both for the list.
        set_value(c, kMenuItemOrientation, 1);
        c.set_angle(kSlotCursorAngle);
        c.set_animation(kMenuItemAnimation);
        c.force_frame(kSlotCursorFrame);
    });
    // The last slot the cursor may reach depends on how many slots the player has: three slots
    // give a limit of 2.
    work.set(kChoiceMenuLimit, progress(frames).number(kStackSlots) - 1);
    place_cursor_on_stack_slot(frames);
    // kTweaksPlain asks for a new description. Here it describes the tweak held in the slot under
    // the cursor.
    if (work.has(kTweaksPlain)) {
        const double held = progress(frames).table().get_number(slot_key(work.number(kChoiceMenu) + 1));
        renew_description(frames, menu, table_number(tweak_table(frames), kTweakDescription, double_to_int(held)));
    }
    // A chosen slot, held in kChoiceMade0, opens the list. The controller tests for stage 1 after
    // this step, so the list already runs in the same tick.
    if (work.has(kChoiceMade0)) {
        const double chosen = work.number(kChoiceMade0) + kFirstSlotFrame;
        work.set(kWhatMenu, 1);
        // Brings back the list position that was saved in kChoiceMenu2 when the list was last
        // left.
        work.set(kChoiceMenu, work.number(kChoiceMenu2));
        // A successful equip leaves kChoiceMade1 set. If it survived to here, update_equip_list
        // would take it as a new choice as soon as the list opened.
        work.remove(kChoiceMade1);
        work.insert(kTweaksPlain, 0);
        Sprite* chosen_frame = nullptr;
        each_instance(frames, kHudItemList, [&](Sprite& frame) {
            const double id = value(frame, kMenuItemId);
            if (!live_menu_item(frame) || id < kFirstSlotFrame || id > kLastSlotFrame) return;
            // The slots not chosen turn dark red. They stay so while the list is open, because the
            // shading above runs in stage 0.
            if (id != chosen) frame.blend_color.set(157, 0, 0, frame.blend_color.a);
            if (id == chosen && chosen_frame == nullptr) chosen_frame = &frame;
        });
        if (anchor != nullptr && chosen_frame != nullptr) {
            set_global(frames, kGlobalCounter, chosen_frame->x);
            set_global(frames, kGlobalScratch3, chosen_frame->y);
            ripple(frames, menu, *anchor, chosen_frame->x, chosen_frame->y, 500, 1400);
        }
    }
    // Backing out of the slot row ends the screen, whereas backing out of the list returns to the
    // slot row.
    if (work.has(kChoiceBack)) work.insert(kEndPauseKey, kBackToStatue);
}

// --- Equipping ---------------------------------------------------------------

void show_owned_count(Frames& frames, double tweak) {
    Array& tweaks = tweak_table(frames);
    const int t = double_to_int(tweak);
    // A counter has the same id as its row's label: the first row tag minus the list position.
    const double id = kTweakFirstRowTag - table_number(tweaks, kTweakListPosition, t);
    each_instance(frames, kCounterList, [&](Sprite& counter) {
        if (value(counter, kCounterId) != id) return;
        // Shows the copies still free, not the number owned: three owned with one equipped shows
        // 2.
        set_value(counter, kCounterNumber,
                  double_to_int(table_number(tweaks, kTweakOwned, t)) -
                      double_to_int(table_number(tweaks, kTweakEquipped, t)));
        // The digits need this request to be redrawn after the number changes.
        set_value(counter, kCounterDrawState, kCounterRedraw);
    });
}

// Puts the fresh tweak in the slot under kChoiceMenu and releases the one it held. The caller must
// already have set kChoiceMenu back to the slot and raised the fresh tweak's equipped count, as
// try_equip_tweak does.
void equip_tweak(Frames& frames, const MenuFrame& menu, double fresh) {
    const Store work = working(frames);
    const Store saved = progress(frames);
    Array& tweaks = tweak_table(frames);
    Sprite* anchor = find_screen_marker(frames);
    Sprite* frame = item(frames, work.number(kChoiceMenu) + kFirstSlotFrame);
    if (anchor != nullptr && frame != nullptr) {
        set_global(frames, kGlobalScratch7, frame->x);
        set_global(frames, kGlobalScratch11, frame->y);
        // Negative growth makes this ring close in on the slot. It is enlarged 2.5 times below so
        // that it has room to shrink.
        Sprite& r = ripple(frames, menu, *anchor, frame->x, frame->y, 350, -1200);
        r.set_width(static_cast<float>(2.5 * r.get_scaled_width()));
        r.set_height(static_cast<float>(2.5 * r.get_scaled_height()));
    }
    const std::string key = slot_key(work.number(kChoiceMenu) + 1);
    // The old tweak must be read before the slot is overwritten below, or its equipped count could
    // not be lowered.
    const int old = double_to_int(saved.table().get_number(key));
    tweaks.set_double_2d(kTweakEquipped, old, table_number(tweaks, kTweakEquipped, old) - 1);
    // Both counters are refreshed after both equipped counts have changed: the old tweak gains a
    // free copy and the fresh one loses one.
    show_owned_count(frames, old);
    show_owned_count(frames, fresh);
    // Writes just to a slot key that already exists; a missing slot is not created.
    if (saved.table().has_key(key)) saved.table().set_double(key, fresh);
    if (global(frames, kGlobalDifficulty) == kHardest) saved.insert(kTweakWasUsed, 0);
    dismiss_description(frames);
    // Back in stage 0, a leftover kChoiceMade0 would make update_slot_choice open the list again.
    work.remove(kChoiceMade0);
}

// Dropping kChoiceMade1 is what cancels the choice. Later tests for it then fail, so the callers
// can run several checks in a row.
void refuse(Frames& frames, const MenuFrame& menu) {
    working(frames).remove(kChoiceMade1);
    menu.play_sound_on_channel(frames, kErrorSound, 1, 0, kErrorDb, kErrorChannel);
}

// Checks the choice before changing any table. It takes the fresh tweak from kGlobalCounter and
// the one now in the slot from kGlobalScratch3, both set by update_equip_list.
void try_equip_tweak(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    Array& tweaks = tweak_table(frames);
    const double fresh = global(frames, kGlobalCounter);
    const double old = global(frames, kGlobalScratch3);
    // A copy is free while more are owned than equipped: two owned and two equipped leaves none.
    // It reads the table anew at each call.
    const auto free_copy = [&] {
        return table_number(tweaks, kTweakOwned, double_to_int(fresh)) >
               table_number(tweaks, kTweakEquipped, double_to_int(fresh));
    };
    if (!free_copy()) refuse(frames, menu);
    // Choosing the tweak the slot already holds changes nothing. It sounds the error and raises
    // kChoiceBack, which update_equip_list handles right after this call by returning to the slot
    // row.
    if (fresh == old) {
        refuse(frames, menu);
        work.insert(kChoiceBack, 0);
    }
    if (work.has(kChoiceBack) || !free_copy()) return;
    work.set(kWhatMenu, 0);
    // The list position is saved before the next line overwrites kChoiceMenu with the slot.
    work.set(kChoiceMenu2, work.number(kChoiceMenu));
    work.set(kChoiceMenu, work.number(kChoiceMade0));
    tell_text_holders(frames);
    work.insert(kTweaksPlain, 0);
    // Raised before equip_tweak is called, because that function redraws the fresh tweak's free
    // count from this table.
    tweaks.set_double_2d(kTweakEquipped, double_to_int(fresh),
                         table_number(tweaks, kTweakEquipped, double_to_int(fresh)) + 1);
    equip_tweak(frames, menu, fresh);
}

// --- The list ----------------------------------------------------------------

void move_rows(Frames& frames, double by) {
    // Shifts the labels, row icons and owned counters together; a positive value moves them down.
    // Recipe icons are not moved here: the shift is left in kGlobalScratch43 for
    // follow_list_cursor to apply to them.
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kTextList, [&](Sprite& label) {
        if (!row_label(label)) return;
        label.set_y(label.y + by);
        // The label also keeps a position relative to the reference object, which has to follow
        // its new y.
        set_value(label, kTextViewY, label.y - ref.y);
    });
    each_instance(frames, kHelpSignList, [&](Sprite& icon) {
        if (icon_of_kind(icon, kTweakRowIcon)) icon.set_y(icon.y + by);
    });
    each_instance(frames, kCounterList, [&](Sprite& counter) {
        if (value(counter, kCounterText) == kTweakOwnedCounter) counter.set_y(counter.y + by);
    });
    set_global(frames, kGlobalScratch43, by);
}

// The list one row up, its window row with it.
void scroll_tweak_list_up(Frames& frames) {
    move_rows(frames, -kTweakRowStep);
    working(frames).add(kChoiceMenuScroll, -1);
}

// Keeps the cursor inside the five-row window. kChoiceMenuScroll is the cursor's row in the window
// and already includes this tick's step, so 5 or -1 means it wrapped past an end.
void scroll_tweak_list(Frames& frames, const Sprite& c) {
    const Store work = working(frames);
    const double limit = work.number(kChoiceMenuLimit);
    const double wrap = value(c, kMenuItemWrapped);
    const double window = work.number(kChoiceMenuScroll);
    if (work.number(kChoiceMenuCount2) > kVisibleRows) {
        // Moving down to window row 3 scrolls one row instead, until the cursor is on the last row
        // but one. With eight rows (limit 7) that happens at positions 3, 4 and 5, and positions 6
        // and 7 then use window rows 3 and 4.
        if (window == 3 && wrap == 0 && work.number(kChoiceMenu) < limit - 1) {
            scroll_tweak_list_up(frames);
        } else if (window == 5 && wrap == 1) {
            // Wrapping from the last row to the first undoes the whole scroll: with limit 7 the
            // rows come down by 3 steps, matching the three scrolls made on the way.
            move_rows(frames, (limit - 4) * kTweakRowStep);
            // Moving up mirrors moving down: at window row 1 the list comes down one row and the
            // cursor goes back to window row 2, until position 1 is reached.
            work.set(kChoiceMenuScroll, 0);
        } else if (window == 1 && wrap == 0 && work.number(kChoiceMenu) > 1) {
            move_rows(frames, kTweakRowStep);
            work.set(kChoiceMenuScroll, 2);
        } else if (window == -1 && wrap == -1) {
            // Wrapping from the first row to the last lifts the list by its full scroll and puts
            // the cursor in the bottom window row.
            move_rows(frames, -(limit - 4) * kTweakRowStep);
            work.set(kChoiceMenuScroll, 4);
        }
    }
    // Short lists do not scroll, so a wrap can leave -1 or 5 here; the clamp brings it back to 0
    // to 4.
    work.set(kChoiceMenuScroll, std::clamp(work.number(kChoiceMenuScroll), 0.0, 4.0));
}

void follow_list_cursor(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    // Cleared first, so a value other than 0 further down means that the list scrolled in this
    // tick.
    set_global(frames, kGlobalScratch43, 0);
    const double tag = kTweakFirstRowTag - work.number(kChoiceMenu);
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!menu_cursor(c)) return;
        set_value(c, kMenuItemOrientation, 0);
        c.set_angle(0);
        c.set_animation(kMenuItemAnimation);
        c.force_frame(kListCursorFrame);
        // A step other than 0 means that the cursor has moved. The step is added to the window row
        // before scroll_tweak_list judges it.
        if (value(c, kMenuItemStep) != 0) {
            work.add(kChoiceMenuScroll, value(c, kMenuItemStep));
            scroll_tweak_list(frames, c);
        }
        // The cursor is placed after any scroll, so it lands on the label's new position.
        each_instance(frames, kTextList, [&](Sprite& label) {
            if (value(label, kTextId) == tag) c.set_position(label.x - 64, label.y - 12);
        });
    });
    // Applies the shift left by move_rows to the recipe icons, so they stay in line with their
    // rows.
    if (global(frames, kGlobalScratch43) != 0) {
        each_instance(frames, kHudItemList, [&](Sprite& icon) {
            if (value(icon, kHudItemKind) == kMenuItemRecipeIcon) icon.set_y(icon.y + global(frames, kGlobalScratch43));
        });
    }
    if (work.has(kTweaksPlain)) {
        const int row = double_to_int(listed_row(frames, work.number(kChoiceMenu)));
        // The listed row is looked up in a different table for each sub-menu: the tweak table when
        // equipping, the stock table when making.
        const double line = new_pause_screen(frames) == kStackSlotScreen
                                ? table_number(tweak_table(frames), kTweakDescription, row)
                                : table_number(tweak_sales_table(frames), kStockDescription, row);
        renew_description(frames, menu, line);
    }
}

// The slot the list fills ripples four times a second.
void sparkle_chosen_slot(Frames& frames, const MenuFrame& menu) {
    Sprite* anchor = find_screen_marker(frames);
    // The slot being filled is in kChoiceMade0, because kChoiceMenu is the list cursor during this
    // stage.
    Sprite* chosen = item(frames, working(frames).number(kChoiceMade0) + kFirstSlotFrame);
    if (anchor != nullptr && chosen != nullptr && menu.list_pulse_due(frames)) {
        set_global(frames, kGlobalCounter, chosen->x);
        set_global(frames, kGlobalScratch3, chosen->y);
        ripple(frames, menu, *anchor, chosen->x, chosen->y, 250, 80);
    }
}

void update_equip_list(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    sparkle_chosen_slot(frames, menu);
    follow_list_cursor(frames, menu);
    if (work.has(kChoiceMade1)) {
        // try_equip_tweak takes its two tweaks from these globals: the one under the list cursor
        // and the one now in the slot.
        set_global(frames, kGlobalCounter, listed_row(frames, work.number(kChoiceMenu)));
        set_global(frames, kGlobalScratch3,
                   progress(frames).table().get_number(slot_key(work.number(kChoiceMade0) + 1)));
        try_equip_tweak(frames, menu);
    }
    // Tested after the equip attempt, so choosing the tweak already in the slot also returns to
    // the slot row in the same tick.
    if (work.has(kChoiceBack)) {
        work.set(kWhatMenu, 0);
        // The cursors swap roles: the list position goes to kChoiceMenu2 for the next visit, and
        // kChoiceMenu becomes the slot again. The order matters, since the second line overwrites
        // what the first one saves.
        work.set(kChoiceMenu2, work.number(kChoiceMenu));
        work.set(kChoiceMenu, work.number(kChoiceMade0));
        work.insert(kTweaksPlain, 0);
        work.remove(kChoiceBack);
        tell_text_holders(frames);
        dismiss_description(frames);
        // Without this the slot row would see a chosen slot and reopen the list.
        work.remove(kChoiceMade0);
    }
}

// --- Crafting ----------------------------------------------------------------

void ask_craft_confirm(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    dismiss_description(frames);
    add_tab_text(frames, menu.layer, 0, -100, kDescriptionTag, kQuestionLine);
    // kChoiceMenu is about to become the answer cursor, so the list position is kept in
    // kChoiceMenu2. finish_craft and the way back both read it there.
    work.set(kChoiceMenu2, work.number(kChoiceMenu));
    work.set(kChoiceMenu, 0);
    // The controller tests for this stage after the list stage, so update_craft_confirm runs in
    // the same tick.
    work.set(kWhatMenu, kAsking);
    const Sprite* c = first_instance_where(frames, kHudItemList, menu_cursor);
    // With no cursor to align with, the question box keeps its height.
    if (c == nullptr) return;
    set_global(frames, kGlobalCounter, c->y);
    each_instance(frames, kHudItemList, [&](Sprite& box) {
        if (live_menu_item(box) && value(box, kMenuItemSpeed) == kMenuItemYesNoBox) {
            box.set_y(global(frames, kGlobalCounter) - kBoxAboveCursor);
        }
    });
}

// Three checks run in a row, each needing kChoiceMade1 to be present. The first that fails removes
// it through refuse, so the error sounds once and the question is not asked.
void update_craft_choice(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    // Reads the chosen position's token from either order list. Positions start at 0 and tokens at
    // 1.
    const auto token_of = [&](StoreKey order) {
        return string_to_int(
            get_token(work.text(order), double_to_int(work.number(kChoiceMade1)) + 1, token_delimiter));
    };
    // Rows flagged 1 in kSlotOrder2 cannot be chosen; update_recipe_row_flags dims the same rows.
    if (work.has(kChoiceMade1) && token_of(kSlotOrder2) == 1) refuse(frames, menu);
    // A token below 1 does not name a stock row, as table rows start at 1.
    if (work.has(kChoiceMade1) && token_of(kSlotOrder) < 1) refuse(frames, menu);
    if (work.has(kChoiceMade1) && work.has(kNoStackStock)) refuse(frames, menu);
    if (work.has(kChoiceMade1)) ask_craft_confirm(frames, menu);
    if (work.has(kChoiceBack)) {
        work.insert(kEndPauseKey, kLeave);
        dismiss_description(frames);
    }
}

void tell_achievement(Frames& frames, const MenuFrame& menu, const char* id, const char* notice) {
    report_achievement(frames, id);
    menu.show_notice(frames, notice);
}

// The chosen stock row's tweak made: one more owned, the row out of stock,
// its components used up, the notice screen next.
void finish_craft(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    // The list position is in kChoiceMenu2 by now, as kChoiceMenu holds the answer to the
    // question.
    const int row = double_to_int(listed_row(frames, work.number(kChoiceMenu2)));
    Array& stock = tweak_sales_table(frames);
    Array& tweaks = tweak_table(frames);
    // Holds the tweak made. consume_recipe_component reads it on each pass, so it must stay
    // unchanged until the loop below has ended.
    set_global(frames, kGlobalCounter, table_number(stock, kStockTweak, row));
    set_global(frames, kGlobalScratch3, 0);
    const int made = double_to_int(global(frames, kGlobalCounter));
    tweaks.set_double_2d(kTweakOwned, made, table_number(tweaks, kTweakOwned, made) + 1);
    stock.set_double_2d(kStockInStore, row, 0);
    work.remove(kRememberPurchase);
    work.insert(kRememberPurchase, made);
    // Asks for the notice screen. The controller sees this key at its end and clears the choices.
    work.insert(kEndPauseKey, kItemNoticeScreen);
    for (int k = 1; k <= kRecipeSize; ++k) {
        // Passes the recipe position, counted from 1, to consume_recipe_component.
        set_global(frames, kGlobalScratch3, k);
        consume_recipe_component(frames);
    }
    tell_achievement(frames, menu, kMadeAchievement, kMadeNotice);
    sum_owned_tweaks(frames);
    // sum_owned_tweaks leaves its total in kGlobalScratch43. The new copy was added above, so it
    // is included.
    if (global(frames, kGlobalScratch43) >= kMultitoolCount) tell_achievement(frames, menu, kMultitool, kMultitool);
}

// Answer 1 makes the tweak. Answer 0 is turned into a back request, so declining and backing out
// share the same way back to the list.
void update_craft_confirm(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    place_confirm_cursor(frames);
    if (work.has(kChoiceMade2) && work.number(kChoiceMade2) == 1) finish_craft(frames, menu);
    if (work.has(kChoiceMade2) && work.number(kChoiceMade2) == 0) {
        // Removed so that the same answer is not read again the next time the question is asked.
        work.remove(kChoiceMade2);
        work.insert(kChoiceBack, 0);
    }
    if (work.has(kChoiceBack)) {
        work.set(kWhatMenu, 1);
        work.set(kChoiceMenu, work.number(kChoiceMenu2));
        // place_confirm_cursor lowered the limit to 1 for the two answers; this gives the list its
        // full range again.
        work.set(kChoiceMenuLimit, work.number(kChoiceMenuCount2) - 1);
        work.remove(kChoiceBack);
        // The choice is still set from the list. Left in place, it would make update_craft_choice
        // ask the question again at once.
        work.remove(kChoiceMade1);
        dismiss_description(frames);
    }
}


// The list stage of either sub-menu: equipping the chosen slot, or choosing
// the tweak to make.
void update_tweak_list(Frames& frames, const MenuFrame& menu) {
    if (new_pause_screen(frames) == kStackSlotScreen) {
        update_equip_list(frames, menu);
        return;
    }
    // The cursor is moved to its row first, because ask_craft_confirm places the question box by
    // the cursor's height.
    follow_list_cursor(frames, menu);
    update_craft_choice(frames, menu);
}

// Both ends count as inside. The limits are offsets from the reference object's y.
bool inside(double y, double ref_y, double from, double to) { return y >= ref_y + from && y <= ref_y + to; }

}  // namespace tweak_controls_cpp

void update_list_arrows(Frames& frames) {
    using namespace tweak_controls_cpp;
    const Store work = working(frames);
    const Sprite& ref = reference_object(frames);
    for (double id : {kDownArrow, kUpArrow}) {
        Sprite* arrow = item(frames, id);
        if (arrow == nullptr) continue;
        // Both arrows start each tick hidden, and show_scroll_arrows at the end shows those that
        // are needed.
        arrow->set_visible(false);
        arrow->set_x(ref.x + global(frames, kGlobalPlayWidth) / 2);
        add_value(*arrow, kMenuItemArrowPhase, 2 * frame_delta);
        // The phase is held at 0 in the slot row, so the glide starts from its beginning when the
        // list opens.
        if (work.number(kWhatMenu) == 0) set_value(*arrow, kMenuItemArrowPhase, 0);
        const double glide = 16 * value(*arrow, kMenuItemArrowPhase);
        // Over one phase the down arrow rises from 598 to 582 and the up arrow drops from 244 to
        // 260, both relative to the reference object.
        arrow->set_y(id == kDownArrow ? ref.y + 598 - glide : ref.y + 244 + glide);
        if (value(*arrow, kMenuItemArrowPhase) >= 1) add_value(*arrow, kMenuItemArrowPhase, -1);
    }
    show_scroll_arrows(frames);
}

// Asks every text with the description tag to retire. Code that wants a new description must call
// this before adding it.
void dismiss_description(Frames& frames) {
    using namespace tweak_controls_cpp;
    each_instance(frames, kTextList, [](Sprite& t) {
        if (value(t, kTextId) == kDescriptionTag) set_value(t, kTextAdvanceRequest, kTextRetired);
    });
}

void place_component_counters(Frames& frames) {
    using namespace tweak_controls_cpp;
    each_instance(frames, kCounterList, [&](Sprite& counter) {
        // Component counters are recognised by their id range; the owned counters of the list have
        // other uses and are skipped by it.
        if (!in_range(value(counter, kCounterId), kLastComponentCounter, kTweakFirstRowTag)) return;
        each_instance(frames, kHudItemList, [&](Sprite& icon) {
            // A counter belongs to the component icon whose id equals its slot. Just x is set, 80
            // to the right of the icon; y stays.
            if (value(icon, kHudItemKind) == kMenuItemComponentIcon &&
                value(icon, kMenuItemId) == value(counter, kCounterSlot)) {
                counter.set_x(icon.x + kCounterRight);
            }
        });
    });
}

void place_confirm_cursor(Frames& frames) {
    using namespace tweak_controls_cpp;
    each_instance(frames, kHudItemList, [](Sprite& c) {
        if (!menu_cursor(c)) return;
        set_value(c, kMenuItemOrientation, 1);
        c.set_angle(kSlotCursorAngle);
        c.set_animation(kMenuItemAnimation);
        c.force_frame(kSlotCursorFrame);
    });
    // The two answers are 0 and 1, so the cursor's limit is 1. The list's limit has to be restored
    // on leaving.
    working(frames).set(kChoiceMenuLimit, 1);
    place_choice_cursor_on_option(frames, kMenuLabelCraftAnswer);
    // Raised after it has been placed, so that the cursor is drawn over the question box.
    each_instance(frames, kHudItemList, [](Sprite& c) {
        if (menu_cursor(c)) c.move_to_front();
    });
}

// Takes its input from globals: the tweak in kGlobalCounter and the recipe position, from 1, in
// kGlobalScratch3. finish_craft sets both.
void consume_recipe_component(Frames& frames) {
    using namespace tweak_controls_cpp;
    const int made = double_to_int(global(frames, kGlobalCounter));
    // Position 1 reads column kTweakRecipe itself, hence the - 1.
    const int component = double_to_int(
        table_number(tweak_table(frames), double_to_int(global(frames, kGlobalScratch3)) + kTweakRecipe - 1, made));
    // A recipe may use fewer components than it has positions; a value below 1 is an empty one and
    // takes nothing.
    if (component < 1) return;
    Array& collected = collection_table(frames);
    collected.set_double_2d(kCollectionFoundColumn, component,
                            table_number(collected, kCollectionFoundColumn, component) - 1);
}

void sum_owned_tweaks(Frames& frames) {
    using namespace tweak_controls_cpp;
    Array& tweaks = tweak_table(frames);
    // Starts one below the first tweak, because the loop adds 1 before it reads: the first pass
    // reads tweak 2 and the last one tweak 15.
    set_global(frames, kGlobalScratch19, kFirstCountedTweak - 1);
    set_global(frames, kGlobalScratch43, 0);
    while (global(frames, kGlobalScratch19) < kLastCountedTweak) {
        add_global(frames, kGlobalScratch19, 1);
        add_global(frames, kGlobalScratch43,
                   table_number(tweaks, kTweakOwned, double_to_int(global(frames, kGlobalScratch19))));
    }
}

void update_yes_no_markers(Frames& frames) {
    each_instance(frames, kHelpSignList, [](Sprite& marker) {
        if (value(marker, kHelpSignKind) != kMenuLabelCraftAnswer) return;
        // The markers are hidden before update_yes_no_labels is called with the stage in which the
        // question is asked.
        marker.set_visible(false);
        marker.move_to_front();
    });
    update_yes_no_labels(frames, kMenuLabelCraftAnswer, tweak_controls_cpp::kAsking);
}

void place_cursor_on_stack_slot(Frames& frames) {
    using namespace tweak_controls_cpp;
    const double slot = working(frames).number(kChoiceMenu);
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!menu_cursor(c)) return;
        each_instance(frames, kHelpSignList, [&](Sprite& icon) {
            // The cursor goes to the icon of the slot it is on. If no icon matches, it keeps its
            // position and is still raised to the front.
            if (icon_of_kind(icon, kTweakSlotIcon) && value(icon, kHelpSignIndex) == slot) {
                c.set_position(icon.x + 4, icon.y + 52);
            }
        });
        c.move_to_front();
    });
}

// Shows what lies in the list window and hides the rest, so it must run after any scroll. It also
// resets the colours, which is why update_recipe_row_flags has to dim the rows afresh each tick.
void update_tweak_list_rows(Frames& frames) {
    using namespace tweak_controls_cpp;
    const double ref_y = reference_object(frames).y;
    each_instance(frames, kTextList, [&](Sprite& label) {
        if (!row_label(label)) return;
        // Labels are hidden through their alpha, and the dimming step relies on that 0 to leave
        // hidden labels alone. The window is 250 high here as for the icons, but starts 20 lower.
        const int alpha = inside(label.y, ref_y, 294, 544) ? 255 : 0;
        label.blend_color.set(label.blend_color.r, label.blend_color.g, label.blend_color.b, alpha);
    });
    each_instance(frames, kHelpSignList, [&](Sprite& icon) {
        if (!icon_of_kind(icon, kTweakRowIcon)) return;
        icon.blend_color.set(255, 255, 255, icon.blend_color.a);
        icon.set_visible(inside(icon.y, ref_y, 274, 524));
    });
    each_instance(frames, kHudItemList, [&](Sprite& icon) {
        if (value(icon, kHudItemKind) != kMenuItemRecipeIcon) return;
        icon.blend_color.set(255, 255, 255, icon.blend_color.a);
        icon.set_visible(inside(icon.y, ref_y, 324, 574));
    });
    // The owned counters matter to the equipping sub-menu alone, so the making sub-menu stops
    // here.
    if (new_pause_screen(frames) != kStackSlotScreen) return;
    each_instance(frames, kCounterList, [&](Sprite& counter) {
        if (value(counter, kCounterText) != kTweakOwnedCounter) return;
        counter.set_x(value(counter, kCounterListX));
        const bool shown = inside(counter.y, ref_y, 304, 574);
        each_instance(frames, kDigitList, [&](Sprite& digit) {
            if (value(digit, kDigitCounterId) != value(counter, kCounterId)) return;
            // A counter's digits are separate objects matched by counter id. Outside the window
            // they are hidden by a height of 0, and inside it they have twice the image height.
            digit.set_height(shown ? 2 * digit.get_image_height() : 0);
        });
    });
}

void update_recipe_row_flags(Frames& frames) {
    using namespace tweak_controls_cpp;
    // Dims the row at zero-based list position k: its icon gets the given tint and its label an
    // alpha of 102.
    const auto dim = [&](double k, int red, int green, int blue) {
        each_instance(frames, kHelpSignList, [&](Sprite& icon) {
            if (icon_of_kind(icon, kTweakRowIcon) && value(icon, kHelpSignIndex) == k) {
                icon.blend_color.set(red, green, blue, icon.blend_color.a);
            }
        });
        each_instance(frames, kTextList, [&](Sprite& label) {
            // A label with alpha 0 lies outside the window; giving it 102 would make it appear
            // there.
            if (value(label, kTextId) != kTweakFirstRowTag - k || label.blend_color.a == 0) return;
            label.blend_color.set(label.blend_color.r, label.blend_color.g, label.blend_color.b, 102);
        });
    };
    if (new_pause_screen(frames) == kStackSlotScreen) {
        Array& tweaks = tweak_table(frames);
        for (int i = 1; i <= tweaks.y_size; ++i) {
            const double owned = table_number(tweaks, kTweakOwned, i);
            // A tweak is dimmed when every owned copy is equipped: two owned and two equipped is
            // dimmed, two owned and one equipped is not. Tweaks not owned are passed over.
            if (owned > 0 && table_number(tweaks, kTweakEquipped, i) == owned) {
                dim(table_number(tweaks, kTweakListPosition, i), 139, 0, 0);
            }
        }
        return;
    }
    const std::string& flags = working(frames).text(kSlotOrder2);
    const int tokens = count_tokens(flags, token_delimiter);
    // Token k belongs to list position k - 1, and the last token is not read.
    for (int k = 1; k <= tokens - 1; ++k) {
        if (get_token(flags, k, token_delimiter) == "1") dim(k - 1, 0, 101, 0);
    }
}

// Can turn an arrow on but never off, so update_list_arrows has to hide both beforehand.
void show_scroll_arrows(Frames& frames) {
    using namespace tweak_controls_cpp;
    const double ref_y = reference_object(frames).y;
    bool below = false;
    bool above = false;
    each_instance(frames, kHelpSignList, [&](Sprite& icon) {
        if (!icon_of_kind(icon, kTweakRowIcon)) return;
        // The limits 274 and 524 are those used to hide the row icons, so an arrow shows exactly
        // when an icon is hidden on its side. They must be changed together.
        if (icon.y > ref_y + 524) below = true;
        if (icon.y < ref_y + 274) above = true;
    });
    if (Sprite* down = item(frames, kDownArrow); down != nullptr && below) down->set_visible(true);
    if (Sprite* up = item(frames, kUpArrow); up != nullptr && above) up->set_visible(true);
}

void show_yes_no_box_state(Frames& frames) {
    const double shown = working(frames).number(kWhatMenu) == 2 ? 1 : 0;
    each_instance(frames, kHudItemList, [&](Sprite& box) {
        if (live_menu_item(box) && value(box, kMenuItemSpeed) == kMenuItemYesNoBox) {
            // For the question box the kMenuItemWrapped field holds whether it is shown, not a
            // cursor's wrap as in scroll_tweak_list.
            set_value(box, kMenuItemWrapped, shown);
        }
    });
}

void update_tweak_controls(Frames& frames, const MenuFrame& menu) {
    using namespace tweak_controls_cpp;
    const Store work = working(frames);
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kTextList, [&](Sprite& title) {
        if (value(title, kTextId) != kTweakTitleTag) return;
        // Half the text's widest line is subtracted to centre the title across the play area.
        set_value(title, kTextViewX, global(frames, kGlobalPlayWidth) / 2 - value(title, kTextWidest) / 2);
        set_value(title, kTextViewY, kTitleY);
    });
    // The stages are tested in order against the current kWhatMenu, so a step that moves to a
    // later stage is followed up in this tick, while a return to an earlier one waits for the
    // next.
    if (new_pause_screen(frames) == kStackSlotScreen && work.number(kWhatMenu) == 0) update_slot_choice(frames, menu);
    if (new_pause_screen(frames) != kStackSlotScreen) place_component_counters(frames);
    if (work.number(kWhatMenu) == 1) {
        // Set again each tick, because the slot row and the question use the same limit key for
        // their own ranges.
        work.set(kChoiceMenuLimit, work.number(kChoiceMenuCount2) - 1);
        update_tweak_list(frames, menu);
    }
    show_yes_no_box_state(frames);
    if (work.number(kWhatMenu) == kAsking) update_craft_confirm(frames, menu);
    update_tweak_list_rows(frames);
    // A moved cursor asks for a new description. The stages above have already run, so they act on
    // the request in the next tick.
    if (first_instance_where(frames, kHudItemList, [](const FrameObject& c) {
            return menu_cursor(c) && value(c, kMenuItemStep) != 0;
        }) != nullptr) {
        work.insert(kTweaksPlain, 0);
    }
    if (Sprite* box = item(frames, kDescriptionBox)) {
        each_instance(frames, kTextList, [&](Sprite& d) {
            if (value(d, kTextId) != kDescriptionTag) return;
            // Centres the description on its box and converts to a position relative to the
            // reference object.
            set_value(d, kTextViewX, box->x - ref.x - value(d, kTextWidest) / 2);
            set_value(d, kTextViewY, box->y + 6 - ref.y);
        });
    }
    set_global(frames, kGlobalCounter, 0);
    // Must come after update_tweak_list_rows, which sets the icons to white and the labels in the
    // window to full alpha.
    update_recipe_row_flags(frames);
    update_list_arrows(frames);
    if (new_pause_screen(frames) != kStackSlotScreen) update_yes_no_markers(frames);
    // Once the screen is due to end, the slot and list choices are dropped so they do not outlast
    // it.
    if (work.has(kEndPauseKey)) {
        work.remove(kChoiceMade0);
        work.remove(kChoiceMade1);
    }
}

// Each copy's entries of the controller and its steps: frame "START"'s copy
// A, and frame "Level"'s.
void update_tweaks_controls_a(Frames& frames) { update_tweak_controls(frames, start_menu_frame()); }
void update_slot_choice_a(Frames& frames) { tweak_controls_cpp::update_slot_choice(frames, start_menu_frame()); }
void update_tweak_list_a(Frames& frames) { tweak_controls_cpp::update_tweak_list(frames, start_menu_frame()); }
void update_craft_confirm_a(Frames& frames) { tweak_controls_cpp::update_craft_confirm(frames, start_menu_frame()); }
void update_tweak_screen_choices(Frames& frames) { update_tweak_controls(frames, pause_menu_frame()); }
void update_tweak_list_choice(Frames& frames) { tweak_controls_cpp::update_tweak_list(frames, pause_menu_frame()); }
// Runs the choice step alone, without follow_list_cursor, which update_tweak_list calls before it.
void choose_recipe(Frames& frames) { tweak_controls_cpp::update_craft_choice(frames, pause_menu_frame()); }
void clip_tweak_list(Frames& frames) { update_tweak_list_rows(frames); }
