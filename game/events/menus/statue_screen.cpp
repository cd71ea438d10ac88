// Sub-menu 15, the menu of the save statues: the picture of the statue used
// and two options, saving (the save-slot screen) and the stack slots (the
// tweak screen), the second only for a player who has a stack slot. One
// body for both frames; the menu copy's context gives the layer, the item
// and prompt routines and the pulse timer.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/vocabulary.h"

namespace statue_screen_cpp {

// run_statue_screen is the tick of this menu: it sets the screen up when the pause global names
// it, then drives a build clock that adds the pieces step by step. From clock 30
// update_statue_choice lights the chosen option, places labels and cursor, and turns a choice into
// the number of the next screen under kEndPauseKey. The pieces are found again by item id or text
// tag, so ids, tags and the choice index must stay in step. The build helpers, the marker and the
// pulse are shared with the tab screens.
constexpr double kScreen = 15;
constexpr double kToSaveSlots = 17;
constexpr double kClose = 0;
constexpr double kLockTicks = 35;
constexpr double kBuildEnd = 100;
constexpr double kChoiceFrom = 30;
constexpr double kPulseFrom = 50;
constexpr int kBackdropRed = 96;
constexpr int kBackdropGreen = 2;
constexpr int kBackdropBlue = 167;

constexpr double kSaveOption = 1;
constexpr double kStackOption = 2;
constexpr double kFirstPicture = 32;
constexpr int kLitFrame = 5;
constexpr int kUnlitFrame = 26;
constexpr double kFirstLabelTag = -550;
constexpr double kSecondLabelTag = -551;
constexpr double kSaveLine = 3521;
constexpr double kStackLine = 3522;
constexpr double kTitleLine = 3523;
constexpr double kLabelRight = 42;
constexpr double kLabelBelow = 10;
constexpr double kPopScale = 1.45;
constexpr MenuPulse kStatuePulse{27, 120, 250, 80};
constexpr const char* kCursorAnimation = "Screw";
constexpr double kCursorLeft = 10;
constexpr double kCursorAbove = 8;

bool has_stack_slot(Frames& frames) { return double_to_int(progress(frames).number(kStackSlots)) != 0; }

void open_statue_screen(Frames& frames, const MenuFrame& menu) {
    working(frames).insert(kStatueType, 0);
    open_menu_backdrop(frames, menu.layer, kBackdropRed, kBackdropGreen, kBackdropBlue);
}

void build_statue_screen(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    // This must stand before step 0, which moves the step on in the same tick; placed after it,
    // the test for step 0 would fail and the prompts would not be added.
    if (!work.has(kSubmenuOpen) && work.number(kMenuCreation) >= 5 && work.number(kMenuCreationStep) == 0) {
        frames.params.count = 0;
        menu.add_prompts(frames);
    }
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch19, 0);
    if (!has_stack_slot(frames)) {
        // The limit is the highest index that can be chosen, so 0 leaves only saving. It is set
        // again on each build tick because run_statue_screen starts the screen with 1. Scratch 19
        // at 1 holds back the second label below.
        work.set(kChoiceMenuLimit, 0);
        set_global(frames, kGlobalScratch19, 1);
    }
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    // Steps 0, 1 and 2 share the threshold 5 and run in one tick, since each success lets the next
    // test pass. That needs the tests to stay in ascending order.
    if (tab_build_step(frames, 0, 5)) {
        add_screen_marker(frames, menu);
        // The two options are the first items added. No id is passed, and kSaveOption = 1 and
        // kStackOption = 2 match them only while ids follow the order of creation, so nothing may
        // be added ahead of them.
        add_tab_item(frames, menu, -220, 516, kLitFrame, 3000, 1, 0, width / 2);
        add_tab_item(frames, menu, width + 220, height - 100, kUnlitFrame, 3000, -1, 0, width / 2, 0, 0, 0, 5);
    }
    if (tab_build_step(frames, 1, 5)) {
        add_tab_item(frames, menu, width / 2, -48, 6, 2500, 0, 1, 70, kMenuItemWiden, 316, 60);
        add_tab_item(frames, menu, width / 2, -48, 1, 2500, 0, 1, 70, kMenuItemSideways, -128);
        add_tab_item(frames, menu, width / 2, -48, 2, 2500, 0, 1, 70, kMenuItemSideways, 128);
    }
    if (tab_build_step(frames, 2, 5)) {
        // Statue type 0 shows frame 32, type 1 frame 33. The item with frame 35 has the same
        // start, speed, target and delay, so both arrive as one.
        const double picture = work.number(kStatueType) + kFirstPicture;
        add_tab_item(frames, menu, width / 2, -128, picture, 3000, 0, 1, 344, 0, 0, 0, 15);
        add_tab_item(frames, menu, width / 2, -128, 35, 3000, 0, 1, 344, 0, 0, 0, 15);
    }
    if (tab_build_step(frames, 3, 15)) add_tab_text(frames, menu.layer, 0, 0, kFirstLabelTag, kSaveLine);
    // The build step has to be tested first: it moves the step on even when the label is left out.
    // With the operands swapped, a player without a stack slot would stay at step 4 and get
    // neither cursor nor title.
    if (tab_build_step(frames, 4, 15) && global(frames, kGlobalScratch19) == 0) {
        add_tab_text(frames, menu.layer, 0, 0, kSecondLabelTag, kStackLine);
    }
    // For the cursor the speed argument carries the item kind, not a speed.
    if (tab_build_step(frames, 5, 20)) add_tab_item(frames, menu, -128, 0, 10, kMenuItemCursor, 0, 0, 0);
    if (tab_build_step(frames, 6, 30)) add_tab_text(frames, menu.layer, 0, 0, kMenuTitleTag, kTitleLine);
}

// The highlighted option swells when the cursor reaches it and, once the
// screen has settled, sends out a pulse four times a second.
void pulse_option(Frames& frames, const MenuFrame& menu, Sprite& option) {
    // The factor applies to the image width, not the current width, so repeated changes do not add
    // up.
    if (working(frames).has(kChoiceChanged)) option.set_width(static_cast<float>(kPopScale * option.get_image_width()));
    if (working(frames).number(kMenuCreation) < kPulseFrom) return;
    Sprite* marker = find_screen_marker(frames);
    // The marker is looked up before the timer is asked, so without a marker the timer is not
    // consulted.
    if (marker == nullptr || !menu.statue_pulse_due(frames)) return;
    send_menu_pulse(frames, menu, option.x, option.y, *marker, kStatuePulse);
}

void place_option_label(Frames& frames, const Sprite& option, double tag) {
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kTextList, [&](Sprite& label) {
        if (value(label, kTextId) != tag) return;
        // View positions are relative to the reference object. An option 400 to its right with a
        // label 100 wide gives 400 - 50 + 42 = 392.
        set_value(label, kTextViewX, option.x - ref.x - value(label, kTextWidest) / 2 + kLabelRight);
        set_value(label, kTextViewY, option.y - ref.y + kLabelBelow);
    });
}

void update_statue_choice(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    each_instance(frames, kTextList, [&](Sprite& title) {
        if (value(title, kTextId) != kMenuTitleTag) return;
        set_value(title, kTextViewX, global(frames, kGlobalPlayWidth) / 2 - value(title, kTextWidest) / 2);
        set_value(title, kTextViewY, kMenuTitleY);
    });
    // Choices count from 0 and item ids from 1: choice 0 lights item 1.
    const double lit = work.number(kChoiceMenu) + 1;
    each_instance(frames, kHudItemList, [&](Sprite& option) {
        if (!live_menu_item(option)) return;
        const double id = value(option, kMenuItemId);
        if (id != kSaveOption && id != kStackOption) return;
        // Both options are unlit first and the chosen one lit in the next pass, so the old
        // highlight needs no record of its own.
        option.force_frame(kUnlitFrame);
        place_option_label(frames, option, id == kSaveOption ? kFirstLabelTag : kSecondLabelTag);
    });
    each_instance(frames, kHudItemList, [&](Sprite& option) {
        if (!live_menu_item(option) || value(option, kMenuItemId) != lit) return;
        option.force_frame(kLitFrame);
        pulse_option(frames, menu, option);
    });
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!menu_cursor(c)) return;
        c.move_to_front();
        place_statue_cursor(frames, c);
    });
    if (work.has(kChoiceMade0)) {
        const double made = work.number(kChoiceMade0);
        // Choice 0 leads to screen 17, choice 1 to the stack slots. The key is removed once
        // served, so the choice does not act again; other values are left in the store.
        if (made == 0) work.insert(kEndPauseKey, kToSaveSlots);
        if (made == 1) work.insert(kEndPauseKey, kStackSlotScreen);
        if (made == 0 || made == 1) work.remove(kChoiceMade0);
    }
    if (work.has(kChoiceBack)) work.insert(kEndPauseKey, kClose);
}

void run_statue_screen(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    close_screen_on_pause_keys(frames);
    if (global(frames, kGlobalPause) == kScreen) {
        // Moving the global from 15 to 16 makes the set-up run once per opening.
        set_global(frames, kGlobalPause, kScreen + 1);
        for (StoreKey key : {kMenuCreation, kMenuCreationStep, kMenuIds, kChoiceMenu}) work.insert(key, 0);
        work.insert(kChoiceMenuLimit, 1);
        open_statue_screen(frames, menu);
    }
    // Input stays locked for a moment after every opening, also when another
    // screen switches back to this one.
    if (work.has(kMenuCreation) && work.number(kMenuCreation) == 0) work.insert(kWaitingPause, kLockTicks);
    // The clock stops once it reaches 100, which ends the build but keeps the later tests for 30
    // and 50 true as long as the screen stays up.
    if (work.has(kMenuCreation) && work.number(kMenuCreation) < kBuildEnd) {
        work.add(kMenuCreation, sixtieths());
        build_statue_screen(frames, menu);
    }
    if (work.number(kMenuCreation) >= kChoiceFrom) update_statue_choice(frames, menu);
}

}  // namespace statue_screen_cpp

void place_statue_cursor(Frames& frames, Sprite& cursor) {
    using namespace statue_screen_cpp;
    // The animation is set only when it differs; restarting it on each tick would hold it at its
    // beginning.
    if (!cursor.is_animation(kCursorAnimation)) {
        cursor.set_animation(kCursorAnimation);
        cursor.restart_animation();
    }
    // Choice 0 looks for tag -550, choice 1 for -551. If no label has the tag, the cursor stays
    // where it is.
    const double tag = kFirstLabelTag - working(frames).number(kChoiceMenu);
    each_instance(frames, kTextList, [&](Sprite& label) {
        if (value(label, kTextId) == tag) cursor.set_position(label.x - kCursorLeft, label.y - kCursorAbove);
    });
}

void update_statue_screen(Frames& frames) { statue_screen_cpp::run_statue_screen(frames, start_menu_frame()); }
void update_statue_screen_level(Frames& frames) { statue_screen_cpp::run_statue_screen(frames, pause_menu_frame()); }
