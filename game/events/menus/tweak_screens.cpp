// Sub-menus 10 (the stack slots: a tweak into each slot) and 11 (crafting:
// tweaks made from collected components): one screen with two modes, one
// body for both frames. This file holds its root, set-up, build, list, the
// per-tick placement of the slot and component icons and the roulette's
// hand-off when the screen closes.
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"

namespace tweak_screens_cpp {

// The component icons of the tweak screens, and where they sit beside the
// point given.
constexpr double kComponentIconDx = -26;
constexpr double kComponentIconDy = 2;

// Sub-menu number of the crafting mode. The screen's two modes are told apart by testing
// new_pause_screen against kStackSlotScreen, and whatever is not the slot screen takes the
// crafting branch.
constexpr double kCrafting = 11;
// Written to the pause global once the screen is set up. It lies past kCrafting, so the range test
// in run_tweak_screens no longer matches and the set-up is not repeated on the next tick.
constexpr double kOpened = 12;
constexpr double kToLore = 27;
constexpr double kPressed = 10;
// This and the next three are thresholds on kMenuCreation, which grows by sixtieths() a tick. The
// build stops being called at kBuildEnd, and the count stops growing there too.
constexpr double kLoreFrom = 30;
constexpr double kFramesFrom = 10;
constexpr double kControlsFrom = 30;
constexpr double kBuildEnd = 100;
constexpr double kLockTicks = 35;
constexpr double kRouletteTweak = 17;
constexpr double kEmptyTweak = 1;
constexpr double kOpenSound = 125;
constexpr double kOpenDb = -3;
constexpr double kListLimit = 4;
constexpr double kListCount = 3;
constexpr double kYesNoStop = 702;

constexpr double kRowIconX = 506;
constexpr double kRowIconY = 292;
constexpr double kRowLabelX = 546;
constexpr double kRowLabelY = 326;
constexpr double kCounterX = 792;
constexpr double kCounterOut = 150;  // left of the view until the list clipping puts it back
constexpr double kRecipeX = 794;
constexpr double kRecipeY = 334;
constexpr double kRecipeStep = 20;
constexpr int kRecipeFrames = 18;  // a component's recipe icon: its id + 18
constexpr double kSlotsTitle = 3511;
constexpr double kCraftingTitle = 3516;
constexpr double kNoStockLine = 3519;
constexpr int kComponents = 4;
// Cap on the component counts as displayed: 120 collected reads 99. The recipe check in
// add_stock_row compares with the uncapped table value.
constexpr double kMostShown = 99;

// The animation of the tweaks' icons.
constexpr const char* kTweakAnimation = "Tweaks";

// Roulette effects undone when no slot holds the roulette tweak.
constexpr double kRouletteSlow = 6;
constexpr double kRouletteDark = 7;
constexpr double kRouletteFaded = 10;
// Compared by exact equality in update_roulette_on_close, so a player whose multiplier has any
// other value is left as it is.
constexpr double kSlowedPlayer = 0.13;
constexpr double kRouletteTimeLeast = 20;
constexpr int kRouletteTimeSpread = 41;
constexpr int kRouletteEffects = 12;

// Slots are numbered from 1 in the progress table, so a caller that counts from 0 passes its index
// plus one: index 0 reads "stackslot1".
double slot_held(Frames& frames, int slot) {
    return progress(frames).table().get_number("stackslot" + number_to_string(slot));
}
// A number display of these screens: its id one of the rows' tags.
bool tagged_counter(const FrameObject& counter) {
    // Ids run downward from -500: row k uses -500 - k, and the four component counters use -500 to
    // -503. The two sets share ids without clashing because row counters are made only on the slot
    // screen and component counters only on the crafting screen. Rows up to k = 49 stay clear of
    // the title's tag, -550.
    return in_range(value(counter, kCounterId), kTweakTitleTag, kTweakFirstRowTag);
}
// Indexed by component id less one. These hold how many of each component the recipe being read
// has asked for so far, and are zeroed before each stock row.
constexpr StoreKey kCraftCounts[] = {kCraftCount1, kCraftCount2, kCraftCount3, kCraftCount4};

// The point given is an offset from the reference object, not a room position. Kind and index are
// what later code searches by, so each pair should name one icon only.
Sprite& add_icon(Frames& frames, const MenuFrame& menu, double x, double y, double kind, double index) {
    const Sprite& ref = reference_object(frames);
    Sprite& icon = spawn_at(frames, create_object_212, ref.x + x, ref.y + y, menu.layer);
    set_value(icon, kHelpSignKind, kind);
    set_value(icon, kHelpSignIndex, index);
    return icon;
}

// Has to run after run_tweak_screens has zeroed the menu keys, since it overwrites some of them;
// in the other order the starting choice and ids would be lost.
void init_tweaks_screen(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    if (new_pause_screen(frames) == kStackSlotScreen) {
        // Starts the cursor on the last unlocked slot: 3 slots give choice 2 and 1 slot gives 0.
        // With no slot, -1 is raised to 0, and more than three still give 2.
        work.set(kChoiceMenu, std::clamp(progress(frames).number(kStackSlots) - 1, 0.0, 2.0));
        open_menu_backdrop(frames, menu.layer, 96, 2, 167);
    } else {
        menu.play_sound(frames, kOpenSound, 1, 0, kOpenDb);
        work.set(kWhatMenu, 1);
        // One lower than the slot screen's start of 0. update_tweaks_frames likewise looks for the
        // crafting boxes from id 3 but for the slot frames from id 4, so change these starts and
        // those id ranges together.
        work.set(kMenuIds, -1);
        open_menu_backdrop(frames, menu.layer, 255, 255, 255);
    }
}

// The delays fall from left to right, so the rightmost frame sets off first. The frames are made
// in slot order, and update_tweaks_frames relies on their ids following that order.
void add_slot_frames(Frames& frames, const MenuFrame& menu) {
    const double middle = global(frames, kGlobalPlayWidth) / 2;
    const double targets[] = {middle - 118, middle, middle + 118};
    const double delays[] = {20, 10, 0};
    for (int s = 0; s < 3; ++s) add_tab_item(frames, menu, -64, 180, 8, 3000, 1, 0, targets[s], 0, 0, 0, delays[s]);
    set_global(frames, kGlobalCounter, 0);
    // The list is built in a later step, so the row count is still 0 here and y comes to 292.
    const double y = kRowIconY + kTweakRowStep * working(frames).number(kChoiceMenuCount2);
    // The icons wait to the left of the reference object. update_tweaks_frames moves an icon onto
    // its frame only when the slot is unlocked, so a locked slot's icon stays out here.
    for (int s = 0; s < 3; ++s) add_icon(frames, menu, -kRowIconX, y, kTweakSlotIcon, s);
}

// Makes four boxes, an icon and a counter for each, then the yes/no box and its two answer
// markers. Icons and counters start off to the left; the icons are carried to their boxes each
// tick by update_tweaks_frames.
void add_component_boxes(Frames& frames, const MenuFrame& menu) {
    const double middle = global(frames, kGlobalPlayWidth) / 2;
    const double targets[] = {middle - 290, middle - 98, middle + 98, middle + 290};
    const double delays[] = {24, 16, 8, 0};
    for (int k = 0; k < kComponents; ++k) {
        add_tab_item(frames, menu, -96, 180, 18, 3000, 1, 0, targets[k], 0, 0, 0, delays[k]);
    }
    set_global(frames, kGlobalCounter, 0);
    const Sprite& ref = reference_object(frames);
    Array& collected = collection_table(frames);
    for (int k = 0; k < kComponents; ++k) {
        Sprite& icon = spawn_at(frames, create_object_220, ref.x - 96, ref.y, menu.layer);
        set_value(icon, kHudItemKind, kMenuItemComponentIcon);
        icon.set_animation("Component" + int_to_string(k + 1));
        set_value(icon, kMenuItemId, k);
        Sprite& counter = spawn_at(frames, create_object_35, ref.x - 100, ref.y + 196, menu.layer);
        const double count = std::clamp(table_number(collected, 4, k + 1), 0.0, kMostShown);
        // Puts the counter in the range tagged_counter accepts, which is how the per-tick
        // leading-zero pass finds it.
        set_value(counter, kCounterId, kTweakFirstRowTag - k);
        set_value(counter, kCounterNumber, count);
        set_value(counter, kCounterNumbered, 1);
        set_value(counter, kCounterDrawState, kCounterRedraw);
        set_value(counter, kCounterFont, 2);
        set_value(counter, kCounterSlot, k);
        if (count < 10) set_value(counter, kCounterLeadingZero, 1);
    }
    Sprite& box = spawn_at(frames, create_object_220, ref.x + global(frames, kGlobalPlayWidth), ref.y - 96, menu.layer);
    set_value(box, kHudItemKind, kMenuItemLive);
    box.set_animation(kMenuItemAnimation);
    box.force_frame(24);
    set_value(box, kMenuItemSpeed, kMenuItemYesNoBox);
    for (int answer = 0; answer < 2; ++answer) {
        Sprite& marker = add_icon(frames, menu, -80, 0, kMenuLabelCraftAnswer, answer);
        marker.force_frame(9 + answer);
        // The answer markers exist from the start but stay unseen until something makes them
        // visible.
        marker.set_visible(false);
    }
}

// A row of the list at position k ("choicemenucount2"): its icon, its
// label and, in the order text, the table row it shows.
Sprite& add_list_row(Frames& frames, const MenuFrame& menu, double tweak, double name, int row) {
    // Reads the row count as its position but does not advance it: the caller adds 1 once the
    // whole row is done, since the rest of the row is placed with the same k.
    const Store work = working(frames);
    const double k = work.number(kChoiceMenuCount2);
    Sprite& icon = add_icon(frames, menu, kRowIconX, kRowIconY + kTweakRowStep * k, kTweakRowIcon, k);
    icon.set_animation(kTweakAnimation);
    icon.force_frame(double_to_int(tweak));
    icon.set_visible(false);
    add_tab_text(frames, menu.layer, kRowLabelX, kRowLabelY + kTweakRowStep * k, kTweakFirstRowTag - k, name);
    // Maps a list position back to its table row. If table rows 1, 4 and 7 are listed, the text
    // ends as "1,4,7,", with a comma after the last entry as well.
    work.set_text(kSlotOrder, work.text(kSlotOrder) + number_to_string(row) + ",");
    return icon;
}

// Lists a tweak only if at least one is owned. The counter shows the copies still free: 3 owned
// with 1 equipped shows 2. A single copy gets no counter, and neither does the empty tweak,
// however many are recorded.
void add_owned_tweak_row(Frames& frames, const MenuFrame& menu, int i) {
    Array& tweaks = tweak_table(frames);
    const int owned = double_to_int(table_number(tweaks, kTweakOwned, i));
    if (owned < 1) return;
    const Store work = working(frames);
    const double k = work.number(kChoiceMenuCount2);
    Sprite& icon = add_list_row(frames, menu, i, table_number(tweaks, kTweakName, i), i);
    // The reverse of the order text: from a tweak to its place in the list.
    tweaks.set_double_2d(kTweakListPosition, i, k);
    const int equipped = double_to_int(table_number(tweaks, kTweakEquipped, i));
    if (i != kEmptyTweak && owned > 1) {
        const Sprite& ref = reference_object(frames);
        Sprite& counter = spawn_at(frames, create_object_35, ref.x + kCounterX, ref.y + kRowLabelY + kTweakRowStep * k,
                                   menu.layer);
        set_value(counter, kCounterId, kTweakFirstRowTag - k);
        set_value(counter, kCounterNumber, owned - equipped);
        set_value(counter, kCounterFont, 6);
        set_value(counter, kCounterNumbered, 1);
        set_value(counter, kCounterLeadingZero, -1);
        set_value(counter, kCounterText, kTweakOwnedCounter);
        // Keep the counter's proper x before moving it out of view. Swapping these two lines would
        // record the parked position, and the counter could not be put back.
        set_value(counter, kCounterListX, counter.x);
        counter.set_x(ref.x - kCounterOut);
    }
    // Each copy is already in a slot, so the icon is drawn at about half brightness; its alpha is
    // kept.
    if (equipped == owned) icon.blend_color.set(127, 127, 127, icon.blend_color.a);
    work.add(kChoiceMenuCount2, 1);
}

// Adds one tweak on sale with its recipe, and works out whether the collected components cover it.
// The result goes into the second order text rather than the row itself.
void add_stock_row(Frames& frames, const MenuFrame& menu, int r) {
    Array& stock = tweak_sales_table(frames);
    if (double_to_int(table_number(stock, kStockInStore, r)) < 1) return;
    const Store work = working(frames);
    const double k = work.number(kChoiceMenuCount2);
    const int tweak = double_to_int(table_number(stock, kStockTweak, r));
    add_list_row(frames, menu, tweak, table_number(stock, kStockName, r), r);
    set_global(frames, kGlobalScratch43, tweak);
    set_global(frames, kGlobalScratch19, 0);
    set_global(frames, kGlobalScratch37, 0);
    for (StoreKey key : kCraftCounts) work.set(key, 0);
    Array& tweaks = tweak_table(frames);
    Array& collected = collection_table(frames);
    const Sprite& ref = reference_object(frames);
    // Goes from the last ingredient to the first, each icon 20 further left, so the recipe reads
    // in order and ends at the same x on each row. Take recipe 2, 2, 3, none: the empty place is
    // skipped without a gap, 3 is drawn at offset 794, and the two 2s at 774 and 754.
    for (int left = 4; left >= 1; --left) {
        set_global(frames, kGlobalScratch11, left);
        const int m = double_to_int(table_number(tweaks, left + kTweakRecipe - 1, tweak));
        if (m < 1) continue;
        Sprite& icon = spawn_at(frames, create_object_220, ref.x + kRecipeX - global(frames, kGlobalScratch19),
                                ref.y + kRecipeY + kTweakRowStep * k, menu.layer);
        set_value(icon, kHudItemKind, kMenuItemRecipeIcon);
        icon.set_animation(kMenuItemAnimation);
        icon.force_frame(m + kRecipeFrames);
        // The clamp only keeps the index inside the array; for an id above four the key is picked
        // but not used, as both uses below test the id first.
        const StoreKey need = kCraftCounts[std::clamp(m, 1, kComponents) - 1];
        // A component id past the four has no count of its own; it is never
        // collected, so the tweak cannot be made.
        if (m > kComponents) set_global(frames, kGlobalScratch37, 1);
        if (m <= kComponents) work.add(need, 1);
        // Added after the icon is placed, so the first icon drawn has no shift.
        add_global(frames, kGlobalScratch19, kRecipeStep);
        // Compares the running total, so repeated ingredients add up: with one of component 2
        // collected, the first 2 passes (1 > 1 is false) and the second fails (2 > 1). Once set,
        // the flag holds for the rest of the row.
        if (global(frames, kGlobalScratch37) == 0 && m <= kComponents &&
            work.number(need) > table_number(collected, 4, m)) {
            set_global(frames, kGlobalScratch37, 1);
        }
    }
    // One entry per row, in step with the first order text: "0," when the tweak can be made, "1,"
    // when it cannot.
    work.set_text(kSlotOrder2, work.text(kSlotOrder2) + (global(frames, kGlobalScratch37) == 0 ? "0," : "1,"));
    work.add(kChoiceMenuCount2, 1);
}

// Appends to both order texts and counts rows up from the stored count, so it expects the empty
// texts and zero count that run_tweak_screens sets on opening. Running it twice would list the
// rows twice.
void build_tweak_list(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    for (StoreKey key : kCraftCounts) work.insert(key, 0);
    if (new_pause_screen(frames) == kStackSlotScreen) {
        Array& tweaks = tweak_table(frames);
        for (int i = 1; i <= tweaks.y_size; ++i) {
            set_global(frames, kGlobalCounter, i);
            add_owned_tweak_row(frames, menu, i);
        }
        // The slot screen needs neither the empty-stock line nor the decoration.
        return;
    }
    Array& stock = tweak_sales_table(frames);
    for (int r = 1; r <= stock.y_size; ++r) {
        set_global(frames, kGlobalCounter, r);
        add_stock_row(frames, menu, r);
    }
    // With nothing on sale, a single visible row carries a message instead. The row count becomes
    // 1 while both order texts stay empty, so code that looks up a row's table entry must check
    // for this case first.
    if (work.number(kChoiceMenuCount2) == 0) {
        Sprite& icon = add_icon(frames, menu, kRowIconX, kRowIconY, kTweakRowIcon, 0);
        icon.set_animation(kTweakAnimation);
        icon.force_frame(1);
        add_tab_text(frames, menu.layer, kRowLabelX, kRowLabelY, kTweakFirstRowTag, kNoStockLine);
        work.add(kChoiceMenuCount2, 1);
        work.insert(kNoStackStock, 0);
    }
    const Sprite& ref = reference_object(frames);
    Sprite& decoration = spawn_at(frames, create_object_220, ref.x + 770, ref.y + 272, menu.layer);
    set_value(decoration, kHudItemKind, kMenuItemDecoration);
    decoration.set_animation(kMenuItemAnimation);
    decoration.force_frame(23);
}

// The banner of the sub-menu and its two corner pieces.
void add_tweak_screen_header(Frames& frames, const MenuFrame& menu) {
    const double width = global(frames, kGlobalPlayWidth);
    const double banner = new_pause_screen(frames) == kStackSlotScreen ? 6 : 16;
    add_tab_item(frames, menu, width / 2, -48, banner, 2500, 0, 1, 70, kMenuItemWiden, 316, 60);
    add_tab_item(frames, menu, width / 2, -48, 1, 2500, 0, 1, 70, kMenuItemSideways, -128);
    add_tab_item(frames, menu, width / 2, -48, 2, 2500, 0, 1, 70, kMenuItemSideways, 128);
}

// Called on each tick while the build lasts; tab_build_step decides which part is due, so the
// pieces arrive in stages instead of all at once.
void build_tweaks_screen(Frames& frames, const MenuFrame& menu) {
    const bool slots = new_pause_screen(frames) == kStackSlotScreen;
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    if (tab_build_step(frames, 0, 5)) {
        frames.params.count = 0;
        menu.add_prompts(frames);
        add_screen_marker(frames, menu);
        add_tweak_screen_header(frames, menu);
    }
    if (tab_build_step(frames, 1, 10)) {
        if (slots) add_slot_frames(frames, menu);
        if (!slots) add_component_boxes(frames, menu);
    }
    if (tab_build_step(frames, 2, 15)) add_tab_item(frames, menu, width / 2, height + 64, slots ? 7 : 17, 3000, 0, -1, 294);
    if (tab_build_step(frames, 3, 20)) {
        working(frames).insert(kTweaksPlain, 0);
        add_tab_item(frames, menu, width / 2, height + 64, 4, 3000, 0, -1, height - 80, 0, 0, 0, 20);
        add_tab_text(frames, menu.layer, 0, 0, kTweakTitleTag, slots ? kSlotsTitle : kCraftingTitle);
    }
    if (tab_build_step(frames, 4, 30)) {
        // The list is due at count 30, the same count at which the controls start.
        // run_tweak_screens builds before it runs the controls, and that order should be kept so
        // the controls find their rows.
        set_global(frames, kGlobalCounter, 0);
        add_tab_item(frames, menu, -128, 0, 10, kMenuItemCursor, 0, 0, 0);
        build_tweak_list(frames, menu);
    }
    if (tab_build_step(frames, 5, 30)) {
        add_tab_item(frames, menu, -64, 0, 12, 0, 0, 0, 0);
        add_tab_item(frames, menu, -64, 0, 13, 0, 0, 0, 0);
    }
}

// Repeated each tick because the frames and boxes slide in, and the icons have to follow them.
void update_tweaks_frames(Frames& frames, const MenuFrame& menu) {
    const Store saved = progress(frames);
    if (new_pause_screen(frames) == kStackSlotScreen) {
        const double unlocked = saved.number(kStackSlots);
        each_instance(frames, kHudItemList, [&](Sprite& frame) {
            const double id = value(frame, kMenuItemId);
            if (!live_menu_item(frame) || id < 4 || id > 6) return;
            // Frame ids 4, 5 and 6 stand for slots 0, 1 and 2, so id 5 shows what "stackslot2"
            // holds.
            const int s = double_to_int(id - 4);
            each_instance(frames, kHelpSignList, [&](Sprite& icon) {
                if (value(icon, kHelpSignKind) != kTweakSlotIcon || value(icon, kHelpSignIndex) != s) return;
                icon.set_animation(kTweakAnimation);
                icon.force_frame(double_to_int(slot_held(frames, s + 1)));
                if (s <= unlocked - 1) place_stack_slot_icons(icon, frame);
            });
            // The same unlocked test as for the icon, written in ids: with 2 slots unlocked, ids 4
            // and 5 pass and 6 does not.
            if (unlocked > 0 && unlocked + 3 >= id) frame.force_frame(9);
        });
        return;
    }
    each_instance(frames, kHudItemList, [&](Sprite& box) {
        const double id = value(box, kMenuItemId);
        if (!live_menu_item(box) || id < 3 || id > 6) return;
        // Box ids 3 to 6 become component indexes 0 to 3.
        menu.place_component_icon(frames, id - 3, box.x, box.y);
    });
    // Clear the flag on each counter first, because the call below only sets it. Without this, a
    // count that rises from 9 to 10 would keep its leading zero.
    each_instance(frames, kCounterList, [](Sprite& counter) {
        if (tagged_counter(counter)) set_value(counter, kCounterLeadingZero, 0);
    });
    flag_one_digit_counters(frames);
}

}  // namespace tweak_screens_cpp

void place_stack_slot_icons(Sprite& icon, const Sprite& frame) { icon.set_position(frame.x - 4, frame.y - 26); }

// Only ever sets the flag, so a caller whose numbers may have grown to two digits has to clear it
// beforehand.
void flag_one_digit_counters(Frames& frames) {
    each_instance(frames, kCounterList, [](Sprite& counter) {
        if (tweak_screens_cpp::tagged_counter(counter) && value(counter, kCounterNumber) < 10) {
            set_value(counter, kCounterLeadingZero, 1);
        }
    });
}

// Expects kGlobalScratch11 to say how many slots hold the roulette tweak, so it must directly
// follow the slot refresh; add_stock_row uses the same global for its own loop.
void update_roulette_on_close(Frames& frames, const MenuFrame& menu) {
    using namespace tweak_screens_cpp;
    const Store saved = progress(frames);
    if (global(frames, kGlobalScratch11) >= 1) {
        saved.insert(kRouletteMode, 0);
        // Time and effect are drawn only when no time is stored. Closing the screen again with the
        // tweak still in a slot therefore keeps the current draw.
        if (!saved.has(kRouletteTime)) {
            saved.insert(kRouletteTime, kRouletteTimeLeast + random(kRouletteTimeSpread));
            saved.insert(kRouletteType, random(kRouletteEffects));
        }
        return;
    }
    // The mode ends here, but the stored time and effect stay, and the effect is read next to know
    // what to undo.
    saved.remove(kRouletteMode);
    const double effect = saved.number(kRouletteType);
    if (effect == kRouletteSlow) {
        each_instance(frames, kMotherList, [](Sprite& player) {
            if (value(player, kMotherMultiX) == kSlowedPlayer) set_value(player, kMotherMultiX, 1);
        });
    }
    if (effect == kRouletteDark) {
        saved.set(kGoal, saved.number(kLevelKept));
        saved.set(kSpeed, 0);
    }
    if (effect == kRouletteFaded) {
        // Ends at 255 whether or not there are sprites in the first list, so both kinds of overlay
        // become opaque again.
        int alpha = 255;
        each_instance(frames, kRobinList, [&](Sprite& sprite) {
            sprite.blend_color.set(sprite.blend_color.r, sprite.blend_color.g, sprite.blend_color.b, 255);
            alpha = std::min(255, static_cast<int>(sprite.blend_color.a));
        });
        for (int list : {kOverlay141List, kOverlay140List}) {
            each_instance(frames, list, [&](Sprite& o) {
                o.blend_color.set(o.blend_color.r, o.blend_color.g, o.blend_color.b, alpha);
            });
        }
    }
    // What follows happens whatever the effect was: walking sprites go back to running, from the
    // start of the animation.
    const auto run = [](Sprite& sprite) {
        sprite.set_animation("Running");
        sprite.restart_animation();
    };
    // With this setting nothing changes unless the player is walking, and just the first overlay
    // is restarted. Without it, each walking sprite switches, and the overlays are restarted even
    // if none was walking.
    if (menu.overlay_runs_only_while_walking) {
        Sprite& player = player_sprite(frames);
        if (!player.is_animation("Walk")) return;
        run(player);
        Sprite* overlay = first_instance_where(frames, kOverlay140List, [](const FrameObject&) { return true; });
        if (overlay != nullptr) run(*overlay);
        return;
    }
    each_instance(frames, kRobinList, [&](Sprite& sprite) {
        if (sprite.is_animation("Walk")) run(sprite);
    });
    each_instance(frames, kOverlay140List, run);
}

namespace tweak_screens_cpp {

// One tick of either screen: input, opening, build, icons, controls, then closing. The closing
// step comes last, so an end key set earlier in the tick, here or by the controls, is dealt with
// in the same tick.
void run_tweak_screens(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    close_screen_on_pause_keys(frames);
    Sprite& input = input_helper(frames);
    const double lore = value(input, kInputHelperAmmoHeld);
    // Acts on a press that is above 0 but not yet 10, then raises it to 10 so the same press does
    // not match again on the next tick.
    if (work.number(kMenuCreation) >= kLoreFrom && lore > 0 && lore < kPressed) {
        set_value(input, kInputHelperAmmoHeld, kPressed);
        work.insert(kEndPauseKey, kToLore);
    }
    if (in_range(global(frames, kGlobalPause), kStackSlotScreen, kCrafting)) {
        set_global(frames, kGlobalPause, kOpened);
        // Clears what an earlier opening left behind. It must precede init_tweaks_screen, which
        // sets some of these keys to their starting values.
        for (StoreKey key : {kMenuCreation, kMenuCreationStep, kMenuIds, kWhatMenu, kChoiceMenu, kChoiceMenu2}) {
            work.insert(key, 0);
        }
        work.insert(kChoiceMenuLimit, kListLimit);
        work.insert(kChoiceMenuCount, kListCount);
        for (StoreKey key : {kChoiceMenuCount2, kChoiceMenuString, kChoiceMenuScroll}) work.insert(key, 0);
        work.insert_text(kSlotOrder, "");
        work.insert_text(kSlotOrder2, "");
        work.insert(kYesNoX, kYesNoStop);
        work.remove(kGotElse1);
        work.remove(kGotElse2);
        init_tweaks_screen(frames, menu);
    }
    // True only before the count first advances, so the wait is set once per opening; it has to
    // stay above the block that adds to the count.
    if (work.has(kMenuCreation) && work.number(kMenuCreation) == 0) work.insert(kWaitingPause, kLockTicks);
    if (work.has(kMenuCreation) && work.number(kMenuCreation) < kBuildEnd) {
        work.add(kMenuCreation, sixtieths());
        build_tweaks_screen(frames, menu);
    }
    if (work.number(kMenuCreation) >= kFramesFrom) update_tweaks_frames(frames, menu);
    if (work.number(kMenuCreation) >= kControlsFrom) update_tweak_controls(frames, menu);
    if (work.has(kEndPauseKey)) {
        // Refresh the slots first: the roulette step below decides from the result whether to
        // start or undo the effect.
        call_routine(frames, menu.refresh_stack_slots, kRouletteTweak);
        update_roulette_on_close(frames, menu);
    }
}

}  // namespace tweak_screens_cpp

// The entry points differ only in the menu frame they pass, which carries the layer, routines and
// settings of the start menu or the pause menu.
void update_tweaks_screen_a(Frames& frames) { tweak_screens_cpp::run_tweak_screens(frames, start_menu_frame()); }
void update_tweak_screens_level(Frames& frames) {
    tweak_screens_cpp::run_tweak_screens(frames, pause_menu_frame());
}

void update_tweak_screen(Frames& frames) { tweak_screens_cpp::run_tweak_screens(frames, pause_menu_frame()); }
// These run single stages with the pause menu's frame. They skip the key resets of
// run_tweak_screens, so the caller must have prepared the menu keys itself.
void open_tweak_screen(Frames& frames) { tweak_screens_cpp::init_tweaks_screen(frames, pause_menu_frame()); }
void build_tweak_screen(Frames& frames) { tweak_screens_cpp::build_tweaks_screen(frames, pause_menu_frame()); }
void build_tweak_lists(Frames& frames) { tweak_screens_cpp::build_tweak_list(frames, pause_menu_frame()); }
void update_tweak_screen_boxes(Frames& frames) { tweak_screens_cpp::update_tweaks_frames(frames, pause_menu_frame()); }
void update_roulette_mode(Frames& frames) { update_roulette_on_close(frames, pause_menu_frame()); }

// True on either screen once the boxes are due, from count 10, and false as soon as an end key is
// stored, so icons are not moved while the screen closes.
bool component_icons_movable(Frames& frames) {
    using namespace tweak_screens_cpp;
    const Store work = working(frames);
    const double screen = work.number(kNewPause);
    return !work.has(kEndPauseKey) && (screen == kStackSlotScreen || screen == kCrafting) &&
           work.number(kMenuCreation) >= kFramesFrom;
}

// Takes its arguments from the routine parameters: 1 is the component's tag, 2 and 3 the point to
// sit beside. A point of 200, 180 puts the icon at 174, 182; if no icon has the tag, nothing
// moves.
void place_component_icon(Frames& frames) {
    using namespace tweak_screens_cpp;
    const RoutineParameters& p = frames.params;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kMenuItemComponentIcon && value(item, kHudItemTag) == p.number(1)) {
            item.set_position(p.number(2) + kComponentIconDx, p.number(3) + kComponentIconDy);
        }
    });
}
