// The title menu's key and button binding pages: beside each bindable row
// the name of the key or button bound to its action, made one row per tick
// from the top; a confirm starts a rebinding, which switches the menu input
// off, lets the input module wait for the next key or button and, once it
// is taken, rebuilds the names and stores the bindings as one profile text.
#include <SDL.h>

#include <cmath>
#include <iterator>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "input/key_records.h"

namespace binding_pages_cpp {

constexpr double kPressed = 10;
// The icons start this far right of the play width, out of view, until update_binding_page puts
// them beside their rows.
constexpr double kIconColumn = 320;
// The four icons get kinds 107 to 110. With kRowFromTag that ties them to rows 7 to 10, whose
// texts carry tags -8 to -11.
constexpr double kFirstKeyIcon = 107;
constexpr int kKeyIconFrames[] = {7, 5, 6, 8};
constexpr double kIconRight = 220;
constexpr double kIconAbove = 24;
constexpr double kRowFromTag = 100;  // a row text's tag -(r + 1) names the icon r + 100
// Outside the ranges of row tags (-1 to -99) and name tags (-400 and below), so the passes over
// those texts leave the prompt alone.
constexpr double kPromptTag = -206;
constexpr double kPromptLine = 4163;
constexpr double kPromptRight = 266;
constexpr double kOffView = -220;
// The name of row s carries tag -400 - s, so row 3 has -403. The list page finds names by this
// range and derives their height from it.
constexpr double kNameTagBase = -400;
// One above the first bindable row's negative: the first countdown step turns -2 into -3, which is
// row 3.
constexpr double kRebuildNames = -2;
constexpr double kNameMadeX = 1600;
constexpr int kNameLetters = 20;
constexpr const char* kNameMarkup = "{bub03}{lock}{font02}{skip0200}";
constexpr double kDismissed = 1;
constexpr double kClockEnd = 50;
// The clock starts at 1 and is advanced by sixtieths(). On reaching 10 it jumps to kClockEnd and
// the capture begins.
constexpr double kWaitFrom = 10;
constexpr double kStoreAt = 10;
constexpr double kNoButtonRow = 13;  // the gap between the button list's two halves

// The same numbers as the list page's kConfirmSound, so a taken binding sounds like a confirm.
constexpr TitleSound kTakenSound{127, 1, 800, 0, 47};

// The binding index of each row, -1 for a row without one.
constexpr int kKeyRows[] = {-1, -1, -1, 3, 2, 1, 0, 6, 5, 4, 8, 7};
// Both tables are indexed by the zero-based selection row; here row 7 gives binding 10, while the
// key table gives 6. Their order must match the rows of the page.
constexpr int kButtonRows[] = {-1, -1, -1, 3, 2, 1, 0, 10, 8, 9, 11, 12, 13, -1, 7, 6, 5, 4, 14, 15};
// The last row whose name is made: "ready_to_set" stops at its negative.
constexpr double kLastKeyRow = 11;
constexpr double kLastButtonRow = 19;

// A page other than the keys page is treated as the button page throughout this namespace.
bool keys_page(Frames& frames) { return working(frames).number(kMenu2) == kTitlePageKeys; }

// A row outside the page's table gives -1, the same answer as a row without a binding, so callers
// need one test only.
int binding_of_row(Frames& frames, double row) {
    const int r = double_to_int(row);
    if (keys_page(frames)) return r >= 0 && r < static_cast<int>(std::size(kKeyRows)) ? kKeyRows[r] : -1;
    return r >= 0 && r < static_cast<int>(std::size(kButtonRows)) ? kButtonRows[r] : -1;
}

// Marks texts with a tag of -400 or lower. Row labels and the prompt (-206) lie above that limit
// and stay.
void dismiss_names(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& t) {
        if (value(t, kTextId) <= kNameTagBase) set_value(t, kTextAdvanceRequest, kDismissed);
    });
}

// Restarts the countdown even when one is under way or has ended: the insert makes sure that the
// key exists, the set forces it back to -2.
void request_names(Frames& frames) {
    const Store work = working(frames);
    work.insert(kReadyToSet, kRebuildNames);
    work.set(kReadyToSet, kRebuildNames);
}

// The name of row s's binding, typed at once, level with the row's label.
void make_name(Frames& frames, double s) {
    // The label of row s is tagged -(s + 1), because tag numbers count from 1 and rows from 0.
    // Without a label the name is made at height 0.
    const Sprite* label = text_tagged(frames, -(s + 1));
    const double y = label == nullptr ? 0 : value(*label, kTextViewY);
    const int binding = binding_of_row(frames, s);
    const std::string name = binding < 0                ? std::string()
                             : keys_page(frames)         ? get_key_binding_text(binding)
                                                         : get_button_binding_text(binding);
    Value& shown = global_value(frames, kGlobalValueScratch24);
    // Cut to 20 characters before the markup is put in front, so the markup does not use up the
    // limit.
    shown.set_string(get_left_chars(name, kNameLetters));
    Sprite& text = spawn_at(frames, create_object_88, kNameMadeX, y, kStartLayer5);
    set_value(text, kTextViewY, y);
    set_value(text, kTextId, kNameTagBase - s);
    Sprite& reference = reference_object(frames);
    // The typing routine takes its source from the reference object and leaves the glyph list
    // there. Source, run and read-back must stay in this order, with nothing else typing in
    // between.
    set_string(reference, kReferenceStrTextSource, kNameMarkup + shown.to_string());
    frames.params.count = 0;
    run_type_whole_text(frames);
    set_string(text, kTextStrGlyphs, string(reference, kReferenceStrGlyphList));
}

// Makes at most one name per call by counting "ready_to_set" down. On the keys page -2 dismisses
// the old names and becomes -3 for row 3; nine calls later it rests at -11 and further calls do
// nothing.
void update_names(Frames& frames) {
    const Store work = working(frames);
    if (!work.has(kReadyToSet)) return;
    // Runs before the first new name is spawned, so the new names are not dismissed with the old
    // ones.
    if (work.number(kReadyToSet) == kRebuildNames) dismiss_names(frames);
    const double last = keys_page(frames) ? kLastKeyRow : kLastButtonRow;
    if (work.number(kReadyToSet) <= -last) return;
    work.subtract(kReadyToSet, 1);
    const double s = -work.number(kReadyToSet);
    // The count has already moved to -13 here, so the next call goes on with row 14.
    if (!keys_page(frames) && s == kNoButtonRow) return;
    make_name(frames, s);
}

// The bindings stored as the page's profile text, and the menu input on
// again.
void finish_rebinding(Frames& frames) {
    const Store work = working(frames);
    // Without "make a setting" the list page stops calling update_rebinding, and the prompt goes
    // back out of view.
    work.remove(kMakeASetting);
    work.remove(kMakeASetting2);
    set_flag(frames, StartFlag::kMenuInput, true);
    if (keys_page(frames)) {
        settings(frames).set_text(kController, get_keyboard_profile_string());
    } else {
        settings(frames).set_text(kControllerPad, get_controller_profiles_string());
    }
}

}  // namespace binding_pages_cpp

void build_binding_page(Frames& frames) {
    using namespace binding_pages_cpp;
    const Sprite& ref = reference_object(frames);
    set_global(frames, kGlobalCounter, 0);
    for (int frame : kKeyIconFrames) {
        Sprite& icon = spawn_at(frames, create_object_226,
                                ref.exact_x + global(frames, kGlobalPlayWidth) + kIconColumn, ref.exact_y, kStartLayer4);
        set_value(icon, kHelpIconKind, global(frames, kGlobalCounter) + kFirstKeyIcon);
        // The animation is chosen first, since the forced frame is an index within it.
        icon.set_animation(kIconAnimationKeys);
        add_global(frames, kGlobalCounter, 1);
        icon.force_frame(frame);
    }
    Sprite& prompt = spawn_at(frames, create_object_88, global(frames, kGlobalPlayWidth), 0, kStartLayer5);
    set_value(prompt, kTextId, kPromptTag);
    set_value(prompt, kTextLineId, kPromptLine);
}

// Relies on the row texts having been laid out earlier in the same tick, because icons and prompt
// copy their positions.
void update_binding_page(Frames& frames) {
    using namespace binding_pages_cpp;
    const Store work = working(frames);
    each_instance(frames, kTextList, [&](Sprite& text) {
        // A row text tagged -8 gives 8 - 1 + 100 = 107, the kind of the first key icon.
        const double number = std::abs(value(text, kTextId)) - 1 + kRowFromTag;
        each_instance(frames, kHelpIconList, [&](Sprite& icon) {
            if (value(icon, kHelpIconKind) == number) {
                icon.set_position(value(text, kTextViewX) + kIconRight, value(text, kTextViewY) - kIconAbove);
            }
        });
    });
    // The place is kept in two globals, so the prompt reuses the last one when the selection has
    // no text.
    if (const Sprite* selected = text_tagged(frames, -(work.number(kSelection) + 1))) {
        set_global(frames, kGlobalCounter, value(*selected, kTextViewX) + kPromptRight);
        set_global(frames, kGlobalScratch3, value(*selected, kTextViewY));
    }
    each_instance(frames, kTextList, [&](Sprite& prompt) {
        if (value(prompt, kTextId) != kPromptTag) return;
        set_value(prompt, kTextViewX, work.has(kMakeASetting) ? global(frames, kGlobalCounter) : kOffView);
        set_value(prompt, kTextViewY, global(frames, kGlobalScratch3));
    });
    // Seeds the countdown on the page's first tick. A count already there is kept, otherwise the
    // names would start over each tick.
    work.insert(kReadyToSet, kRebuildNames);
    update_names(frames);
}

void start_rebinding(Frames& frames) {
    using namespace binding_pages_cpp;
    const Store work = working(frames);
    Sprite* name = text_tagged(frames, kNameTagBase - work.number(kSelection));
    // A row whose name has not been made, such as the last two rows, cannot be rebound.
    if (name == nullptr) return;
    set_value(*name, kTextAdvanceRequest, kDismissed);
    // Zero means waiting for input, above zero means taken. The second value is the clock, which
    // run_rebinding_clock starts to advance from 1.
    work.insert(kMakeASetting, 0);
    work.insert(kMakeASetting2, 1);
    // Clears the press that led here, so it is not read again while the menu input is off.
    work.set(kMenuX, 0);
    work.set(kConfirm, 0);
    set_flag(frames, StartFlag::kMenuInput, false);
}

// Begins the capture exactly once: below 1 no rebinding is pending, and at 50 the capture has
// already been started.
void run_rebinding_clock(Frames& frames) {
    using namespace binding_pages_cpp;
    const Store work = working(frames);
    const double clock = work.number(kMakeASetting2);
    if (clock < 1 || clock >= kClockEnd) return;
    work.add(kMakeASetting2, sixtieths());
    if (work.number(kMakeASetting2) < kWaitFrom) return;
    work.set(kMakeASetting2, kClockEnd);
    const int binding = binding_of_row(frames, work.number(kSelection));
    if (binding < 0) return;
    if (keys_page(frames)) {
        begin_key_rebind(binding);
        return;
    }
    // This key marks a button capture as pending; update_rebinding holds back the completion until
    // it is gone.
    work.insert(kMakeASettingPad, 0);
    begin_button_rebind(binding);
}

void update_rebinding(Frames& frames) {
    using namespace binding_pages_cpp;
    const Store work = working(frames);
    if (work.has(kMakeASettingPad)) {
        settings(frames).insert(kControllerPadSet, 0);
        if (!is_button_rebind_active()) {
            // With the key removed, the completion test below can pass in this same tick. A cancel
            // with Escape or Return takes that path too.
            work.remove(kMakeASettingPad);
        } else if (is_key_pressed(SDLK_ESCAPE) || is_key_pressed(SDLK_RETURN)) {
            cancel_button_rebind();
            work.remove(kMakeASettingPad);
        }
    }
    // The clock at 50 shows that the capture was started, and the zero lets this block run once
    // per rebinding.
    if (!is_key_rebind_active() && !work.has(kMakeASettingPad) && work.number(kMakeASetting2) >= kClockEnd &&
        work.number(kMakeASetting) == 0) {
        work.set(kMakeASetting, 1);
        request_names(frames);
        play_title_sound(frames, kTakenSound);
    }
    // Counts calls, not time: the value goes from 1 to 2 in the tick of completion and reaches 10
    // eight calls later, when the profile is stored.
    if (work.number(kMakeASetting) > 0) work.add(kMakeASetting, 1);
    if (work.number(kMakeASetting) >= kStoreAt) finish_rebinding(frames);
}

void run_binding_page_action(Frames& frames) {
    using namespace binding_pages_cpp;
    const Store work = working(frames);
    const double r = work.number(kSelection);
    const double rows = work.number(kSlides);
    const bool keys = keys_page(frames);
    // The last row returns to the options and saves the settings; the row before it drops the
    // page's stored profile and rebuilds the names, staying on the page.
    if (work.number(kApplied) > 0 && r == rows - 1) {
        work.set(kMenu, kTitleMenuList);
        work.set(kMenu2, kTitlePageOptions);
        save_settings_file(frames);
        work.insert(kApplyThings, 0);
    }
    if (work.number(kApplied) > 0 && r == rows - 2) {
        if (keys) settings(frames).remove(kController);
        if (!keys) {
            settings(frames).remove(kControllerPad);
            settings(frames).remove(kControllerPadSet);
            load_controller_profiles_string("");
        }
        request_names(frames);
    }
    // A negative value comes from the deny button and leaves for the options without saving here.
    if (work.number(kApplied) < 0) {
        work.set(kMenu, kTitleMenuList);
        work.set(kMenu2, kTitlePageOptions);
    }
    // While this key exists the list page slides out and reads no input, so removing it hands
    // control back to the page.
    work.remove(kApplied);
}
