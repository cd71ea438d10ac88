// The notice screens of the menu: the item notice (sub-menu 13), the save
// notice (19), the tweak lore page (27) and the demo's pause picture (37).
// Each builds itself on its clock and leaves by "endpause". One body per
// screen for both frames: each frame passes the layer of its texts and
// backdrop, its sound routine, its menu-item routine and its prompts.
#include <SDL.h>

#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/frames.h"

namespace notice_screens_cpp {

// Runs four notices as small timed sequences: an update call sets its screen up once, advances a
// clock in the working store, makes the sprites whose thresholds the clock has reached, then keeps
// the texts placed and reads input. The screens share one clock and one step counter, so the
// caller has to run the current screen's update alone, once a tick. Leaving is only a request:
// "endpause" receives the next screen's number, or 0 to close, and nothing here takes the sprites
// down. This struct carries what differs between the two frames, so the bodies need no frame test.
struct NoticeFrame {
    int layer;  // of the texts, the handle, the picture and the backdrop
    void (*play_sound)(Frames& frames, double sound, double ratio, double pan_x, double volume_db);
    // A menu item: (layer name, x and y from the reference object, frame,
    // speed, direction x and y, target, finish, second, start width, delay).
    void (*menu_item)(Frames& frames, const std::string& layer, double x, double y, double frame, double speed,
                      double dir_x, double dir_y, double target, double finish, double second, double start_width,
                      double delay);
    // Called by the tweak lore page alone, in its first build step.
    void (*prompts)(Frames& frames);
};

constexpr const char* kItemLayer = "HUD";
constexpr double kClosed = 0;
constexpr double kSaveNotice = 19;
constexpr double kTweakLore = 27;
// Written to "endpause" to go on to the tweak screen instead of closing.
constexpr double kTweakScreen = 11;

constexpr double kInputFrom = 10;
// Later than clock 30, where the captions start, so a notice is readable for a moment before
// confirm can end it.
constexpr double kConfirmFrom = 50;
constexpr double kFreshPress = 10;  // a hold counter below this is a fresh press, then set to it
// The confirm ramp is compared for equality with this and with kBack, so a value between them
// counts as no input.
constexpr double kConfirmPressed = 1;
constexpr double kBack = -1;

// Text tags (value M).
constexpr double kPageTitle = -550;
constexpr double kNoticeTitle = -551;
constexpr double kNoticeBody = -552;
constexpr double kThirdParagraph = -553;

constexpr double kPurchaseTitleLine = 3518;
constexpr double kSaveNoticeLine = 3554;
constexpr double kLoreTitleLine = 3516;
// The cell in this column is used as the line id of the notice's body text, with the remembered
// purchase as the row.
constexpr int kTweakNameColumn = 2;
constexpr const char* kTweakPictures = "Tweaks";

// Also the mark of a finished notice: closing sets the clock here, which stops both the building
// and the caption step, so the close runs once.
constexpr double kItemNoticeLimit = 500;
// The notice closes by itself at this clock value; confirming earlier just moves the clock here.
constexpr double kItemNoticeEnd = 350;
constexpr double kSaveNoticeEnd = 250;
// Above the last build threshold of the screens that use it (25 on the lore page), so the steps
// are done before the clock stops.
constexpr double kBuildLimit = 100;
constexpr double kLoreLock = 2.5;  // seconds
constexpr double kLoreInputLock = 35;

// Build step k at its threshold: the first tick in which "menucreation2"
// is k and "menucreation" has reached `at` runs it and moves on.
bool build_step(Frames& frames, double step, double at) {
    const Store work = working(frames);
    if (work.number(kMenuCreationStep) != step || work.number(kMenuCreation) < at) return false;
    // Advancing before the caller's work means a step runs once, and the next step can run in the
    // same tick if its threshold is reached too. Steps 2 and 3 of the item notice, both at 15, do
    // so; after one long tick all due steps still run in order.
    work.add(kMenuCreationStep, 1);
    return true;
}

// The set-up of a screen in the tick global value 1 names it.
bool opening(Frames& frames, double screen) {
    if (global(frames, kGlobalPause) != screen) return false;
    // Moving the global past the screen's number keeps the set-up from repeating: 13 becomes 14,
    // and the next tick's comparison fails.
    set_global(frames, kGlobalPause, screen + 1);
    const Store work = working(frames);
    work.insert(kMenuCreation, 0);
    work.insert(kMenuCreationStep, 0);
    return true;
}

// The clock runs up to the limit; true while it does.
bool building(Frames& frames, double limit) {
    const Store work = working(frames);
    if (!work.has(kMenuCreation) || work.number(kMenuCreation) >= limit) return false;
    // The clock moves before the build steps look at it, and the tick that crosses the limit still
    // returns true, so steps falling due in that tick are not lost.
    work.add(kMenuCreation, sixtieths());
    return true;
}

// A fresh press of the hold counter: seen once, then marked as seen.
bool fresh_press(Frames& frames, int counter) {
    Sprite& input = input_helper(frames);
    // A counter at 3 returns true and is raised to 10, so the next call returns false. Because
    // asking uses the press up, call this only where the press can be acted on.
    if (!(value(input, counter) > 0 && value(input, counter) < kFreshPress)) return false;
    set_value(input, counter, kFreshPress);
    return true;
}

double confirm_ramp(Frames& frames) { return value(input_helper(frames), kInputHelperConfirmRamp); }

// Leaving by the pause input or Escape, once the screen has been open a
// moment and no input lock holds.
void leave_on_pause_press(Frames& frames, double to) {
    const Store work = working(frames);
    // Tested before fresh_press, so a press during the lock is not marked as seen. The clock read
    // here is the one left by the previous tick, as the screens call this before building.
    if (work.number(kMenuCreation) < kInputFrom || work.has(kWaitingPause)) return;
    if (fresh_press(frames, kInputHelperMenuHeld)) work.insert(kEndPauseKey, to);
    if (is_key_pressed(SDLK_ESCAPE)) work.insert(kEndPauseKey, to);
}

// Makes a text at an offset from the reference object and stores the same offset in the text.
// Later centring changes only the stored offset, not the sprite's own position. The tag is how
// each_text finds the text again, so texts that share a tag are placed as a group.
Sprite& add_text(Frames& frames, const NoticeFrame& nf, double x, double y, double tag, double line) {
    const Sprite& ref = reference_object(frames);
    Sprite& text = spawn_at(frames, create_object_88, ref.exact_x + x, ref.exact_y + y, nf.layer);
    set_value(text, kTextId, tag);
    set_value(text, kTextLineId, line);
    set_value(text, kTextViewX, x);
    set_value(text, kTextViewY, y);
    return text;
}

// The handle is never shown; it is an Effects object that carries only its type.
void add_handle(Frames& frames, const NoticeFrame& nf, double x, double y) {
    const Sprite& ref = reference_object(frames);
    Sprite& handle = spawn_at(frames, create_Effects, ref.exact_x + x, ref.exact_y + y, nf.layer);
    set_value(handle, kEffectsType, kMenuScreenEffect);
    handle.set_visible(false);
}

// A title bar and its two arrows, sliding down from above the view.
void add_header(Frames& frames, const NoticeFrame& nf, double bar_frame, double target, double width,
                double arrow_offset) {
    // The bar and both arrows start at the same point, in the middle and 48 above the view. The
    // arrows' second movements have opposite signs, so with an offset of 190 one goes 190 to the
    // left and the other 190 to the right, while the bar's second value is its width, starting
    // from 60.
    const double x = global(frames, kGlobalPlayWidth) / 2;
    nf.menu_item(frames, kItemLayer, x, -48, bar_frame, 2500, 0, 1, target, 2, width, 60, 0);
    nf.menu_item(frames, kItemLayer, x, -48, 1, 2500, 0, 1, target, 1, -arrow_offset, 0, 0);
    nf.menu_item(frames, kItemLayer, x, -48, 2, 2500, 0, 1, target, 1, arrow_offset, 0, 0);
}

// The texts of a tag, each centred on an item: the n-th text on the n-th
// item of `items`, wrapping round.
template <typename Fn>
void each_text(Frames& frames, double tag, Fn&& fn) {
    // Counts only texts that carry the tag and are not destroyed, so the index passed on has no
    // gaps.
    int n = 0;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) == tag && !is_destroyed(text)) fn(text, n++);
    });
}
void centre_texts_on(Frames& frames, double tag, const std::vector<Sprite*>& items, double shift) {
    // Without an item the modulo below would divide by zero; the texts then keep their last place.
    if (items.empty()) return;
    const Sprite& ref = reference_object(frames);
    each_text(frames, tag, [&](Sprite& text, int n) {
        const Sprite& item = *items[static_cast<std::size_t>(n) % items.size()];
        // The stored place is the text's left edge, hence half the width is taken off. For an item
        // 400 right of the reference object, a text 300 wide and a shift of 24, the offset is 400
        // - 150 + 24 = 274.
        set_value(text, kTextViewX, item.exact_x - ref.exact_x - value(text, kTextWidest) / 2 + shift);
        set_value(text, kTextViewY, item.exact_y + 6 - ref.exact_y);
    });
}
// The pointers are used at once and not kept past the tick, since items may be destroyed later. A
// closed or otherwise not live item is left out even if its id matches.
std::vector<Sprite*> items_with_id(Frames& frames, double id) {
    std::vector<Sprite*> out;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kMenuItemLive && value(item, kMenuItemId) == id) out.push_back(&item);
    });
    return out;
}

// ---------------------------------------------------------------------------
// The item notice.

void build_item_notice(Frames& frames, const NoticeFrame& nf) {
    const Store work = working(frames);
    const double height = global(frames, kGlobalPlayHeight);
    if (build_step(frames, 0, 5)) {
        nf.play_sound(frames, 30, 1, 0, -4);
        add_handle(frames, nf, -185, -180);
        add_header(frames, nf, 16, 326, 450, 190);
    }
    if (build_step(frames, 1, 10)) {
        // Leaves a note for the caption step, which makes the title text once when it first runs
        // at clock 30.
        work.insert(kTweaksPlain, 0);
        // The panel rises from 64 below the view to height - 324; with a play height of 720 it
        // starts at 784 and stops at 396. It is the fourth item made, after the header's three,
        // and the captions look up ids 1 and 4, so keep this order.
        nf.menu_item(frames, kItemLayer, global(frames, kGlobalPlayWidth) / 2, height + 64, 4, 3000, 0, -1,
                     height - 324, 0, 0, 0, 10);
    }
    if (build_step(frames, 2, 15)) {
        // With "gotelse1" present its value is the text line itself; otherwise the line is looked
        // up in the tweak table by the remembered purchase.
        const double line =
            work.has(kGotElse1)
                ? work.number(kGotElse1)
                : array_cell(first_array(frames, kTweakList), kTweakNameColumn,
                             double_to_int(work.number(kRememberPurchase)))
                      .get_number();
        add_text(frames, nf, -180, -180, kNoticeBody, line);
    }
    // The step is counted even when "gotelse1" is present, and then no picture is made. The
    // build_step call has to stay on the left of the test for that.
    if (build_step(frames, 3, 15) && !work.has(kGotElse1)) {
        const Sprite& ref = reference_object(frames);
        Sprite& picture = spawn_at(frames, create_object_212, ref.exact_x - 128, ref.exact_y - 128, nf.layer);
        picture.set_animation(kTweakPictures);
        picture.force_frame(double_to_int(work.number(kRememberPurchase)));
        // Hidden until the caption step has put it beside the body text.
        picture.set_visible(false);
    }
}

// A story or pick-up notice ("gotelse1") is centred on its items again,
// without the purchase notice's shift.
void center_item_notice_captions(Frames& frames) {
    // Has to run after centre_texts_on, whose horizontal place it replaces. It goes through the
    // whole text list whatever the tag, pairing the n-th text with the n-th live item, and leaves
    // the vertical place as it was.
    if (!working(frames).has(kGotElse1)) return;
    const Sprite& ref = reference_object(frames);
    std::vector<Sprite*> items;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kMenuItemLive) items.push_back(&item);
    });
    if (items.empty()) return;
    int n = 0;
    each_instance(frames, kTextList, [&](Sprite& text) {
        const Sprite& item = *items[static_cast<std::size_t>(n++) % items.size()];
        set_value(text, kTextViewX, item.exact_x - ref.exact_x - value(text, kTextWidest) / 2);
    });
}

void close_item_notice(Frames& frames) {
    const Store work = working(frames);
    // Tested before the keys are removed below. If "gotelse1" were removed first, a story or
    // pick-up notice would look like a purchase here and go on to the tweak screen.
    if (!work.has(kGotElse1) && !work.has(kGotElseLeave)) work.insert(kEndPauseKey, kTweakScreen);
    if (work.has(kGotElse1)) {
        work.insert(kEndPauseKey, kClosed);
        for (StoreKey key : {kGotElse1, kGotElse2, kGotElse3}) work.remove(key);
    }
    if (work.has(kGotElseLeave)) {
        work.insert(kEndPauseKey, kClosed);
        work.remove(kGotElseLeave);
    }
}

void update_item_notice_captions(Frames& frames, const NoticeFrame& nf) {
    const Store work = working(frames);
    if (work.has(kTweaksPlain)) {
        // Removing the key makes this a one-time step, although the function runs on every tick of
        // the caption stage.
        work.remove(kTweaksPlain);
        add_text(frames, nf, 0, -100, kNoticeTitle, work.has(kGotElse2) ? work.number(kGotElse2) : kPurchaseTitleLine);
    }
    centre_texts_on(frames, kNoticeTitle, items_with_id(frames, 4), 0);
    // The shift of 24 to the right is half of the 48 by which the picture stands left of the text,
    // which leaves room for it.
    centre_texts_on(frames, kNoticeBody, items_with_id(frames, 1), 24);
    const Sprite& ref = reference_object(frames);
    std::vector<Sprite*> bodies;
    each_text(frames, kNoticeBody, [&](Sprite& text, int) { bodies.push_back(&text); });
    if (!bodies.empty()) {
        int n = 0;
        each_instance(frames, kHelpSignList, [&](Sprite& picture) {
            const Sprite& text = *bodies[static_cast<std::size_t>(n++) % bodies.size()];
            // Uses the offsets just written by centre_texts_on, so the picture follows the text in
            // the same tick. A body at offset (100, 50) puts its picture at (52, 16) from the
            // reference object.
            picture.set_position(ref.exact_x + value(text, kTextViewX) - 48, ref.exact_y + value(text, kTextViewY) - 34);
            picture.set_visible(true);
        });
    }
    center_item_notice_captions(frames);
    // Confirming only moves the clock to the end value; the next test sees it in the same tick, so
    // confirming and running out of time share one way of closing.
    if (work.number(kMenuCreation) >= kConfirmFrom && confirm_ramp(frames) == kConfirmPressed) {
        work.set(kMenuCreation, kItemNoticeEnd);
    }
    if (work.number(kMenuCreation) >= kItemNoticeEnd) {
        work.set(kMenuCreation, kItemNoticeLimit);
        close_item_notice(frames);
    }
}

void update_item_notice(Frames& frames, const NoticeFrame& nf) {
    const Store work = working(frames);
    leave_on_pause_press(frames, kClosed);
    if (opening(frames, kItemNoticeScreen)) {
        work.insert(kMenuIds, 0);
        // "gotelse3" at 1 chooses the blue backdrop; otherwise the tint is plain white. The choice
        // is made once, in the opening tick.
        if (work.number(kGotElse3) == 1) {
            open_menu_backdrop(frames, nf.layer, 0, 84, 123);
        } else {
            open_menu_backdrop(frames, nf.layer, 255, 255, 255);
        }
    }
    if (building(frames, kItemNoticeLimit)) build_item_notice(frames, nf);
    // By clock 30 the build steps, the last of which is due at 15, have run earlier in this tick
    // or before it, so the body text exists when the captions are placed.
    if (work.number(kMenuCreation) >= 30 && work.number(kMenuCreation) < kItemNoticeLimit) {
        update_item_notice_captions(frames, nf);
    }
}

// ---------------------------------------------------------------------------
// The save notice.

void update_save_notice_caption(Frames& frames) {
    const Store work = working(frames);
    centre_texts_on(frames, kNoticeBody, items_with_id(frames, 1), 0);
    if (work.number(kMenuCreation) >= kConfirmFrom && confirm_ramp(frames) == kConfirmPressed) {
        // As in the item notice, confirming jumps to the end value and the test below closes in
        // the same tick, but this notice ends at 250 and always closes to 0.
        work.set(kMenuCreation, kSaveNoticeEnd);
    }
    if (work.number(kMenuCreation) >= kSaveNoticeEnd) {
        work.set(kMenuCreation, kItemNoticeLimit);
        work.insert(kEndPauseKey, kClosed);
    }
}

void update_save_notice(Frames& frames, const NoticeFrame& nf) {
    const Store work = working(frames);
    leave_on_pause_press(frames, kClosed);
    if (opening(frames, kSaveNotice)) work.insert(kMenuIds, 0);
    if (building(frames, kItemNoticeLimit)) {
        // The bar stops halfway down the view; its caption follows item 1, so it moves along with
        // the bar while that slides in.
        if (build_step(frames, 0, 5)) add_header(frames, nf, 6, global(frames, kGlobalPlayHeight) / 2, 450, 190);
        if (build_step(frames, 1, 15)) add_text(frames, nf, 0, -80, kNoticeBody, kSaveNoticeLine);
        build_step(frames, 2, 15);
    }
    if (work.number(kMenuCreation) >= 30 && work.number(kMenuCreation) < kItemNoticeLimit) {
        update_save_notice_caption(frames);
    }
}

// ---------------------------------------------------------------------------
// The tweak lore page: no input for its first 2.5 s, then any input goes on
// to the tweak screen.

void continue_to_make_a_tweak(Frames& frames) {
    const Store work = working(frames);
    const double ramp = confirm_ramp(frames);
    // Confirm and back both lead on to the tweak screen; this page has no way to close to play.
    if (ramp == kConfirmPressed || ramp == kBack) work.insert(kEndPauseKey, kTweakScreen);
    if (fresh_press(frames, kInputHelperMenuHeld)) work.insert(kEndPauseKey, kTweakScreen);
    if (work.number(kMenuCreation) >= kInputFrom && is_key_pressed(SDLK_ESCAPE)) {
        work.insert(kEndPauseKey, kTweakScreen);
    }
}

void update_tweak_lore(Frames& frames, const NoticeFrame& nf) {
    const Store work = working(frames);
    if (opening(frames, kTweakLore)) {
        work.insert(kMenuIds, 0);
        work.insert(kWhatMenu, 0);
        nf.play_sound(frames, 125, 1, 0, -3);
        // The 2.5 second lock is set only when the page opens its own backdrop. Reached with a
        // backdrop already open, the page takes input from clock 30.
        if (!work.has(kMenuBackdrop)) {
            work.insert(kWaitTweakLore, 0);
            open_menu_backdrop(frames, nf.layer, 255, 255, 255);
        }
    }
    // The clock is 0 only between opening and the first advance in building, so this has to stand
    // before that call for the input lock to be set.
    if (work.has(kMenuCreation) && work.number(kMenuCreation) == 0) work.insert(kWaitingPause, kLoreInputLock);
    if (building(frames, kBuildLimit)) {
        if (build_step(frames, 0, 5)) {
            nf.prompts(frames);
            add_handle(frames, nf, 0, 0);
            add_header(frames, nf, 16, 70, 316, 128);
        }
        if (build_step(frames, 1, 5)) add_text(frames, nf, 260, 210, kNoticeTitle, 104);
        if (build_step(frames, 2, 10)) add_text(frames, nf, 260, 320, kNoticeBody, 105);
        if (build_step(frames, 3, 15)) add_text(frames, nf, 260, 490, kThirdParagraph, 106);
        // Made above the view, at -80, and brought to its row by the placing step from clock 30.
        if (build_step(frames, 4, 25)) add_text(frames, nf, 0, -80, kPageTitle, kLoreTitleLine);
    }
    if (work.has(kWaitTweakLore)) {
        // Counts in seconds of frame time, apart from the build clock; at 60 ticks a second the
        // lock lasts about 150 ticks.
        work.add(kWaitTweakLore, frame_delta);
        if (work.number(kWaitTweakLore) >= kLoreLock) work.remove(kWaitTweakLore);
    }
    if (work.number(kMenuCreation) >= 30 && !work.has(kWaitTweakLore)) continue_to_make_a_tweak(frames);
    if (work.number(kMenuCreation) >= 30) {
        // Placed again each tick, with no upper clock limit, so the title stays centred if its
        // width changes. With a play width of 1280 and a title 300 wide, its left edge is at 640 -
        // 150 = 490.
        each_text(frames, kPageTitle, [&](Sprite& title, int) {
            set_value(title, kTextViewX, global(frames, kGlobalPlayWidth) / 2 - value(title, kTextWidest) / 2);
            set_value(title, kTextViewY, 76);
        });
    }
}

// ---------------------------------------------------------------------------
// The demo's pause picture.

void update_demo_pause(Frames& frames, const NoticeFrame& nf) {
    const Store work = working(frames);
    if (work.number(kMenuCreation) >= kInputFrom) {
        // Each counter is asked in turn with no early exit, so presses made together are all
        // marked as seen.
        for (int counter : {kInputHelperMenuHeld, kInputHelperJumpHeld, kInputHelperSpecialHeld}) {
            if (fresh_press(frames, counter)) work.insert(kEndPauseKey, kClosed);
        }
        const Sprite& input = input_helper(frames);
        // Holding attack and ammo together is enough; neither has to be a fresh press. Besides
        // closing, this sets the build switch to request the demo's end.
        if (value(input, kInputHelperAttackHeld) > 0 && value(input, kInputHelperAmmoHeld) > 0) {
            work.insert(kEndPauseKey, kClosed);
            set_global(frames, kGlobalBuildSwitch, kDemoEndRequested);
        }
        if (is_key_pressed(SDLK_ESCAPE)) work.insert(kEndPauseKey, kClosed);
    }
    if (opening(frames, kDemoPauseScreen)) open_menu_backdrop(frames, nf.layer, 255, 255, 255);
    // The order of the tests matters: building advances the clock every tick, and build_step comes
    // last so that the step is not used up while the toggle lies outside 0 to 1. The picture can
    // then still be made later, until the clock reaches its limit.
    if (building(frames, kBuildLimit) && global(frames, kGlobalToggleJ) >= 0 && global(frames, kGlobalToggleJ) <= 1 &&
        build_step(frames, 0, 5)) {
        const double frame = global(frames, kGlobalToggleJ) == 1 ? 52 : 51;
        // The picture starts just below the view, at the play height, and slides up to 0, covering
        // the view from its top left corner.
        nf.menu_item(frames, kItemLayer, 0, global(frames, kGlobalPlayHeight), frame, 3500, 0, -1, 0, 0, 0, 0, 10);
    }
}

// The frames' contexts.
void start_prompts(Frames& frames) {
    // With a submenu open no prompts are added. Otherwise the counter in global value 43 is reset
    // first, because make_prompt_icons counts in it.
    if (working(frames).has(kSubmenuOpen)) return;
    set_global(frames, kGlobalScratch43, 0);
    make_prompt_icons(frames, kStartLayerHud);
}
void level_prompts(Frames& frames) {
    // The routine is run directly and not through a call thunk, so the parameters of an earlier
    // call are cleared here.
    frames.params.count = 0;
    run_open_pause_submenu(frames);
}
// The values follow NoticeFrame's member order, so a new or moved member has to be changed in both
// contexts.
constexpr NoticeFrame kStartNotice{kStartLayerHud, call_play_sound_start, call_add_menu_item, start_prompts};
constexpr NoticeFrame kLevelNotice{kLayerHud, call_play_sound, call_open_menu_interface, level_prompts};

}  // namespace notice_screens_cpp

void update_item_notice(Frames& frames) { notice_screens_cpp::update_item_notice(frames, notice_screens_cpp::kStartNotice); }
void update_item_notice_level(Frames& frames) { notice_screens_cpp::update_item_notice(frames, notice_screens_cpp::kLevelNotice); }
void update_save_notice(Frames& frames) { notice_screens_cpp::update_save_notice(frames, notice_screens_cpp::kStartNotice); }
void update_save_notice_level(Frames& frames) { notice_screens_cpp::update_save_notice(frames, notice_screens_cpp::kLevelNotice); }
void update_tweak_lore(Frames& frames) { notice_screens_cpp::update_tweak_lore(frames, notice_screens_cpp::kStartNotice); }
void update_tweak_lore_level(Frames& frames) { notice_screens_cpp::update_tweak_lore(frames, notice_screens_cpp::kLevelNotice); }
void update_demo_pause(Frames& frames) { notice_screens_cpp::update_demo_pause(frames, notice_screens_cpp::kStartNotice); }
void update_demo_pause_level(Frames& frames) { notice_screens_cpp::update_demo_pause(frames, notice_screens_cpp::kLevelNotice); }
