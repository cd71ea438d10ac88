// Leaving a menu screen: the first closing tick tears down the screen's
// cursors, box, labels, prompts, texts, counters and keys; the items slide
// back out the way they came; then either the next sub-menu is requested
// over the kept backdrop, or the backdrop fades and the menu ends.
#include <algorithm>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace menu_closing_cpp {

// Runs the closing of a menu as a small state machine on one Store number, kEndPauseClock.
// run_menu_group calls update_pause_exit on each tick while kEndPauseKey exists: a missing clock
// marks the first tick, values below 15 are the slide, from 15 up to 100 finish_pause_exit decides
// what follows, and from 100 to 107 the backdrop fades. kEndPauseKey carries the decision: 0
// leaves the menu, 1 or more is the number of the screen to open next. The steps hand over to each
// other through the Store, so their order inside update_pause_exit matters.
constexpr double kOpenSound = 80;
constexpr double kOpenRatio = 1.2;
constexpr double kCloseDb = -4;
constexpr double kLeaveSound = 126;
constexpr double kSlidePerSecond = 4000;
constexpr double kSlideTicks = 15;
constexpr double kFadeStart = 100;
// Tied to the opacity and the fade rate below: 7 clock units past 100 at 10 percent each use up
// the 70 percent the backdrop starts with.
constexpr double kFadeEnd = 107;
constexpr double kClockEnd = 1000;
constexpr double kBackdropOpacity = 70;
constexpr double kFadePerTick = 10;
constexpr double kQuestionText = -601;
constexpr double kScreenTagLow = -600;
constexpr double kScreenTagHigh = -500;
constexpr double kHudKindLow = 2022;
constexpr double kHudKindHigh = 2024;
constexpr int kLabelClosingFrame = 11;
constexpr double kMenuClosed = -1;

// The keys of a screen that go with it.
constexpr StoreKey kScreenKeys[] = {
    kNewPause,         kMenuCreation,     kMenuCreationStep, kMenuIds,          kNoStackStock,
    kWhatMenu,         kChoiceMenu,       kChoiceMenu2,      kChoiceMenuLimit,  kChoiceMenuLimit2,
    kChoiceMenuCount,  kChoiceMenuCount2, kChoiceMenuString, kChoiceMenuScroll, kChoiceChanged,
    kSlotOrder,        kSlotOrder2,       kChoiceBack,       kLoadingAllSaves,  kYesNoX,
    kChoiceMade0,      kChoiceMade1,      kChoiceMade2,
};

bool kind(const FrameObject& o, double k) { return value(o, kHudItemKind) == k; }

}  // namespace menu_closing_cpp

void reset_pause_menu(Frames& frames) {
    using namespace menu_closing_cpp;
    const Store work = working(frames);
    // Cursors and the yes/no box are live items too, told apart by a marker value in their speed
    // slot; the other live items stay for slide_out_pause_items.
    destroy_where<FrameObject>(frames, kHudItemList, [](const FrameObject& o) {
        const double speed = value(o, kMenuItemSpeed);
        return (kind(o, kMenuItemLive) && (speed == kMenuItemCursor || speed == kMenuItemYesNoBox)) ||
               in_range(value(o, kHudItemKind), kHudKindLow, kHudKindHigh);
    });
    // Labels of kind kMenuLabelKept and above survive this; update_pause_exit removes them by
    // their animation frame.
    destroy_where<FrameObject>(frames, kHelpSignList, [](const FrameObject& o) { return value(o, kHelpSignKind) < kMenuLabelKept; });
    if (!work.has(kSubmenuOpen)) {
        destroy_where<FrameObject>(frames, kHelpIconList,
                      [](const FrameObject& o) { return value(o, kHelpIconKind) == kHelpIconPrompt; });
    }
    destroy_where<FrameObject>(frames, kEffectsList, [](const FrameObject& o) { return value(o, kEffectsType) == kMenuScreenEffect; });
    // Texts and counters are retired, not destroyed: their letters and
    // digits go with them through their own code.
    each_instance(frames, kTextList, [](Sprite& text) {
        const double tag = value(text, kTextId);
        // -601 lies just below the range's low end of -600, so that text needs a test of its own.
        if (tag == kQuestionText || in_range(tag, kScreenTagLow, kScreenTagHigh)) {
            set_value(text, kTextAdvanceRequest, kTextRetired);
        }
    });
    each_instance<FrameObject>(frames, kCounterList, [](FrameObject& counter) {
        if (in_range(value(counter, kCounterId), kScreenTagLow, kScreenTagHigh)) set_value(counter, kCounterDone, kCounterEndNow);
    });
    // kNewPause is among these keys: it is cleared here before finish_pause_exit inserts the next
    // screen's number.
    for (StoreKey key : kScreenKeys) work.remove(key);
}

void slide_out_pause_items(Frames& frames) {
    using namespace menu_closing_cpp;
    const Store work = working(frames);
    // The clock of the whole closing advances here, so this function has to keep running during
    // the fade, when the live items are already gone.
    work.add(kEndPauseClock, sixtieths());
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (!kind(item, kMenuItemLive)) return;
        // An item without a direction would stay where it is; DirX 1 sends it off to the left.
        if (value(item, kMenuItemDirX) == 0.0 && value(item, kMenuItemDirY) == 0.0) set_value(item, kMenuItemDirX, 1);
        // The direction is subtracted, which reverses the slide-in. With DirX 1 and a frame_delta
        // of 1/60 an item moves 4000 / 60, about 67 units, to the left in one tick.
        item.set_position(item.exact_x - value(item, kMenuItemDirX) * kSlidePerSecond * frame_delta,
                          item.exact_y - value(item, kMenuItemDirY) * kSlidePerSecond * frame_delta);
    });
    if (work.number(kEndPauseClock) < kSlideTicks) return;
    destroy_where<FrameObject>(frames, kHudItemList, [](const FrameObject& o) { return kind(o, kMenuItemLive); });
}

void remove_elevator_markers(Frames& frames) {
    destroy_where<FrameObject>(frames, kMapPieceList,
                                    [](const FrameObject& o) { return value(o, kMapPieceKept) == 1.0; });
}

void fade_pause_backdrop(Frames& frames, const MenuFrame& menu) {
    using namespace menu_closing_cpp;
    const Store work = working(frames);
    const double clock = work.number(kEndPauseClock);
    each_instance<PatternBackdrop>(frames, kMenuBackdropList, [&](PatternBackdrop& backdrop) {
        // Derived from the clock and not from the previous opacity: 100 gives 70 percent, 103
        // gives 40 and 107 gives 0.
        backdrop.blend_color.set_opacity_percent(
            static_cast<float>(kBackdropOpacity - (clock - kFadeStart) * kFadePerTick));
    });
    destroy_where<FrameObject>(frames, kHudItemList, [](const FrameObject& o) { return kind(o, kMenuItemFading); });
    if (clock < kFadeEnd) return;
    destroy_where<FrameObject>(frames, kMenuBackdropList, [](const FrameObject&) { return true; });
    // kEndPauseKey must go together with the clock: if it stayed, the next tick would find no
    // clock and begin a new closing.
    for (StoreKey key : {kMenuBackdrop, kEndPauseKey, kEndPauseClock, kStatueType}) work.remove(key);
    set_global(frames, kGlobalPause, kMenuClosed);
    // Comes last, so a frame change requested in it finds the menu's keys removed and the pause
    // value already at -1.
    menu.finish_leaving(frames);
}

namespace menu_closing_cpp {

// A pause closed after the demonstration screen asked the run to end (global
// value 75 at 2): the menu's last objects and keys go, and the build switch
// is back to the demo build. Reports whether it was asked.
bool end_demo_request(Frames& frames, double developer_mode) {
    if (global(frames, kGlobalBuildSwitch) != kDemoEndRequested) return false;
    const Store work = working(frames);
    // When called at the end of fade_pause_backdrop, the keys removed here are gone already;
    // repeating the removal lets the function stand on its own.
    destroy_where<FrameObject>(frames, kMenuBackdropList, [](const FrameObject&) { return true; });
    for (StoreKey key : {kMenuBackdrop, kEndPauseKey, kEndPauseClock}) work.remove(key);
    set_global(frames, kGlobalPause, kMenuClosed);
    // Overwrites the request value, so a second call returns false and changes nothing.
    set_global(frames, kGlobalBuildSwitch, kDemoBuild);
    set_global(frames, kGlobalDeveloperMode, developer_mode);
    return true;
}

}  // namespace menu_closing_cpp

// Frame "Level" goes back to the title frame, developer mode off.
void return_to_title_after_pause(Frames& frames) {
    // Without the request the frame stays as it is, which is the ordinary end of a pause.
    if (menu_closing_cpp::end_demo_request(frames, 0)) frames.next_frame = kFrameIndexStart;
}

// Frame "START" is the title already: it stays, with developer mode on.
void finish_demo_switch(Frames& frames) { menu_closing_cpp::end_demo_request(frames, 1); }

void finish_pause_exit(Frames& frames, const MenuFrame& menu) {
    using namespace menu_closing_cpp;
    const Store work = working(frames);
    const double clock = work.number(kEndPauseClock);
    if (!(clock >= kSlideTicks && clock < kFadeStart)) return;
    const double next = work.number(kEndPauseKey);
    if (next == 0.0) {
        // The jump to 100 leaves this function's range, so the sound plays once; update_pause_exit
        // reads the clock again and starts the fade in the same tick.
        work.set(kEndPauseClock, kFadeStart);
        work.remove(kDrawingMap);
        work.remove(kRememberPurchase);
        menu.play_sound(frames, kLeaveSound, 1, 0, 0);
        remove_elevator_markers(frames);
    } else if (next >= 1.0) {
        set_global(frames, kGlobalPause, next);
        // With 21 in kEndPauseKey, kNewPause becomes 21 and, the two closing keys being gone,
        // dispatch_screens runs the rows whose range holds 21 on the next tick.
        work.insert(kNewPause, next);
        work.remove(kEndPauseKey);
        work.remove(kEndPauseClock);
    }
}

void update_pause_exit(Frames& frames, const MenuFrame& menu) {
    using namespace menu_closing_cpp;
    const Store work = working(frames);
    // The missing clock marks the first closing tick; inserting it keeps the sound and the
    // teardown from repeating.
    if (!work.has(kEndPauseClock)) {
        work.insert(kEndPauseClock, 0);
        menu.play_sound(frames, kOpenSound, kOpenRatio, 0, kCloseDb);
        reset_pause_menu(frames);
    }
    each_instance(frames, kHelpSignList, [](Sprite& label) {
        if (label.is_animation("Default") && label.get_frame() == kLabelClosingFrame) label.destroy();
    });
    destroy_where<FrameObject>(frames, kHudItemList, [](const FrameObject& o) { return kind(o, kMenuItemFading); });
    if (work.has(kEndPauseClock)) slide_out_pause_items(frames);
    finish_pause_exit(frames, menu);
    // Read again because finish_pause_exit may just have set the clock to 100 or removed it; the
    // has() test below covers the removal.
    const double clock = work.number(kEndPauseClock);
    if (work.has(kEndPauseClock) && clock >= kFadeStart && clock < kClockEnd) {
        work.set(kLowerVolume, 0);
        fade_pause_backdrop(frames, menu);
    }
}
