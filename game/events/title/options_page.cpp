// The title menu's options page: each value row steps one numbered key of
// the settings store, wrapping at its ends, and shows it on a widget beside
// the row; the fullscreen row shows one of two texts; two rows open the
// binding pages, and leaving the page saves the settings and asks the game
// to apply them.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object88.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"

namespace options_page_cpp {

// The value a direction counter has in the tick a press begins, so writing it to kMenuX passes for
// a fresh press to the right.
constexpr double kPressed = 10;
constexpr double kWidgetColumn = 320;
constexpr double kWidgetRight = 460;
constexpr double kOffView = -220;
constexpr double kFirstSlider = 103;
constexpr double kWindowWidget = 107;
constexpr double kLayoutWidget = 110;
constexpr double kConfirmWidget = 111;
// Rows count from 0 and text tags from -1 downward, so tag -4 is row 3, and its widget kind is 100
// + 3 = 103, the first slider. The widget kinds above and the tags and rows below must keep to
// this numbering, or widgets land beside the wrong row.
constexpr double kWidgetFromRow = 100;
constexpr double kShortListSkip = 5;
constexpr double kWindowedTag = -206;
constexpr double kFullscreenTag = -207;
constexpr double kFullscreenRowTag = -7;
constexpr double kWindowedLine = 3840;
constexpr double kFullscreenLine = 3841;
constexpr double kPadRowTag = -13;
constexpr double kKeysRow = 9;
constexpr double kPadRow = 12;
constexpr double kLayoutSetting = 10;
constexpr double kPadLayout = 2;  // the layout whose buttons can be rebound
constexpr int kLayoutFrame = 17;
constexpr int kConfirmFrame = 19;
constexpr int kGrey = 102;

constexpr TitleSound kValueSound{3, 1.5, 800, -4, 47};

// One value row: the settings key, its inclusive range, and the widget that shows it. The frame
// shown is the value plus frame_offset, so a slider at 4 with offset 1 shows frame 5.
struct ShownSetting {
    StoreKey key;
    double low;
    double high;
    double widget;  // 0: none
    double frame_offset;
};

bool widget(const FrameObject& o) { return value(o, kScreenPictureKind) >= kTitleWidgetFirst; }
bool long_list(Frames& frames) { return global(frames, kGlobalMenuVariant) >= 1; }
bool small_pad_layouts(Frames& frames) { return global(frames, kGlobalMenuVariant2) == 1; }
double row(Frames& frames) { return working(frames).number(kSelection); }

Sprite& add_widget(Frames& frames, double kind) {
    const Sprite& ref = reference_object(frames);
    Sprite& w = spawn_at(frames, create_object_172, ref.exact_x + global(frames, kGlobalPlayWidth) + kWidgetColumn,
                         ref.exact_y, kStartLayer4);
    set_value(w, kScreenPictureKind, kind);
    return w;
}

void add_text(Frames& frames, double tag, double line) {
    Sprite& t = spawn_at(frames, create_object_88, global(frames, kGlobalPlayWidth), 0, kStartLayer5);
    set_value(t, kTextId, tag);
    set_value(t, kTextLineId, line);
}

// A value below its range becomes its highest, one above it its lowest;
// a key that does not exist stays absent.
void wrap(Frames& frames, const ShownSetting& s) {
    const Store kept = settings(frames);
    if (!kept.has(s.key)) return;
    // Values are stepped by one without a range check, so this is where they come back into range:
    // with 0 to 9, a 10 becomes 0 and a -1 becomes 9. It has to happen before the frame is worked
    // out from the value.
    if (kept.number(s.key) < s.low) kept.set(s.key, s.high);
    if (kept.number(s.key) > s.high) kept.set(s.key, s.low);
    if (s.widget == 0) return;
    const int frame = double_to_int(kept.number(s.key) + s.frame_offset);
    each_instance(frames, kScreenPictureList, [&](Sprite& w) {
        if (value(w, kScreenPictureKind) != s.widget) return;
        w.force_frame(frame);
        w.stop_animation();
    });
}

// The settings file is written here on the way out, not at each step of a value. The kApplyThings
// key is left in the working store as the request to apply them.
void leave_to_main_page(Frames& frames) {
    const Store work = working(frames);
    work.set(kMenu, kTitleMenuSlides);
    work.set(kMenu2, kTitlePageMain);
    save_settings_file(frames);
    work.insert(kApplyThings, 0);
}

}  // namespace options_page_cpp

void build_options_widgets(Frames& frames) {
    using namespace options_page_cpp;
    set_global(frames, kGlobalCounter, 0);
    // Global 0 counts along with the loop and gives the kinds 103 and 104, the same ones
    // update_options_widgets ties to kSetting3 and kSetting4.
    for (int i = 0; i < 2; ++i) {
        add_widget(frames, global(frames, kGlobalCounter) + kFirstSlider).set_animation("Slider");
        add_global(frames, kGlobalCounter, 1);
    }
    if (!long_list(frames)) return;
    // Both texts are created at once and stay; place_options_widgets later picks the one to show
    // by its tag.
    add_text(frames, kWindowedTag, kWindowedLine);
    add_text(frames, kFullscreenTag, kFullscreenLine);
    add_widget(frames, kWindowWidget).set_animation("Window");
    add_widget(frames, kLayoutWidget).force_frame(kLayoutFrame);
    add_widget(frames, kConfirmWidget).force_frame(kConfirmFrame);
}

void place_options_widgets(Frames& frames) {
    using namespace options_page_cpp;
    if (first_instance_where(frames, kScreenPictureList, widget) == nullptr) return;
    const bool skip = !long_list(frames);
    each_instance(frames, kTextList, [&](Sprite& text) {
        // Tag -11 gives 11 - 1 + 100 = 110, the layout widget. A text whose number matches no
        // widget simply moves nothing.
        double number = std::abs(value(text, kTextId)) - 1 + kWidgetFromRow;
        if (skip && number >= kWidgetFromRow + kShortListSkip) number += kShortListSkip;
        each_instance(frames, kScreenPictureList, [&](Sprite& w) {
            if (value(w, kScreenPictureKind) == number) {
                w.set_position(value(text, kTextViewX) + kWidgetRight, value(text, kTextViewY));
            }
        });
    });
    // The fullscreen row has no picture; its widget position goes into two globals instead. This
    // pass must finish before the texts are placed below, since they read both globals and may
    // come earlier in the list than the row.
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) != kFullscreenRowTag) return;
        set_global(frames, kGlobalCounter, value(text, kTextViewX) + kWidgetRight);
        set_global(frames, kGlobalScratch3, value(text, kTextViewY));
    });
    const double fullscreen = settings(frames).number(kSetting6);
    each_instance(frames, kTextList, [&](Sprite& text) {
        const double tag = value(text, kTextId);
        if (tag != kWindowedTag && tag != kFullscreenTag) return;
        // Both texts are first parked to the left, then the one matching the setting is brought
        // back: 0 shows the windowed text, 1 the fullscreen text.
        set_value(text, kTextViewX, kOffView);
        set_value(text, kTextViewY, global(frames, kGlobalScratch3));
        if (fullscreen == (tag == kWindowedTag ? 0 : 1)) {
            // Subtracting the text's width makes it end at the widget position: with the row at
            // view X 100 the position is 560, and a text 80 wide starts at 480.
            set_value(text, kTextViewX, global(frames, kGlobalCounter) - value(text, kTextWidest));
        }
    });
}

void grey_options_pad_row(Frames& frames) {
    using namespace options_page_cpp;
    if (first_instance_where(frames, kTextList, [](const FrameObject& t) { return value(t, kTextId) == kPadRowTag; }) ==
        nullptr) {
        return;
    }
    // Full brightness only while the pad row can open the button page; run_options_page_action
    // tests the same layout, so the two must change together. Each letter keeps its own alpha, so
    // a fade is not disturbed.
    const int shade = global(frames, kGlobalPadPictures) == kPadLayout ? 255 : kGrey;
    each_instance(frames, kLetterList, [&](Sprite& letter) {
        if (value(letter, kLetterTextId) == kPadRowTag) {
            letter.blend_color.set(shade, shade, shade, letter.blend_color.a);
        }
    });
}

// Confirming a value row is turned into a step to the right, by dropping kApplied and faking the
// press. The keys row, the last row, and the pad row under the rebindable layout keep kApplied for
// run_options_page_action.
void confirm_options_row(Frames& frames) {
    using namespace options_page_cpp;
    const Store work = working(frames);
    const double r = row(frames);
    const auto as_right_press = [&] {
        work.remove(kApplied);
        work.set(kMenuX, kPressed);
    };
    if (global(frames, kGlobalPadPictures) != kPadLayout && r == kPadRow) as_right_press();
    if (r < work.number(kSlides) - 1 && r != kKeysRow && r != kPadRow) as_right_press();
}

void change_option_value(Frames& frames) {
    using namespace options_page_cpp;
    const double number = global(frames, kGlobalScratch43);
    if (number == 13 || number == 14) return;
    const std::string key = "setting" + number_to_string(number);
    Hashtable& kept = frames.settings();
    // Only the sign of the counter is used, so a press at 10 and a longer hold both step by
    // exactly one. The result may lie one outside the range until update_options_widgets wraps it.
    if (kept.has_key(key)) kept.add_double(key, sign_of(working(frames).number(kMenuX)));
    play_title_sound(frames, kValueSound);
    // Only a mark is left here, because the new layout number may still need wrapping.
    if (long_list(frames) && number == kLayoutSetting) working(frames).insert(kChangePad, 0);
}

void update_options_widgets(Frames& frames) {
    using namespace options_page_cpp;
    // The highest layout value, so there are two layouts (0 and 1) in the small set and three
    // otherwise. The frame offset changes with it: layout 1 shows frame 18 in the small set and
    // frame 40 in the other.
    const double pad_layouts = small_pad_layouts(frames) ? 1 : 2;
    const double pad_offset = small_pad_layouts(frames) ? 17 : 39;
    const ShownSetting shown[] = {
        {kSetting3, 0, 9, kFirstSlider, 1},
        {kSetting4, 0, 9, kFirstSlider + 1, 1},
        {kSetting6, 0, 1, 0, 0},
        {kSetting7, 0, 3, kWindowWidget, 1},
        {kSetting10, 0, pad_layouts, kLayoutWidget, pad_offset},
        {kSettingConfirm, 0, 1, kConfirmWidget, 19},
    };
    for (const ShownSetting& s : shown) wrap(frames, s);
    const Store work = working(frames);
    // This runs after the wrapping, so kJoySetting never takes an out-of-range layout. It is
    // stored as text and counts from 1: a step from 2 to 3 in the larger set wraps to 0 and is
    // stored as "1".
    if (work.has(kChangePad)) {
        settings(frames).set_text(kJoySetting, number_to_string(settings(frames).number(kSetting10) + 1));
        work.remove(kChangePad);
    }
}

// Acts on the chosen row when kApplied is positive; any other value counts as going back and
// leaves the page, saving as well. Call it only once one of the two has been asked for.
void run_options_page_action(Frames& frames) {
    using namespace options_page_cpp;
    const Store work = working(frames);
    if (work.number(kApplied) > 0) {
        const double r = row(frames);
        if (long_list(frames) && r == kKeysRow) {
            work.set(kMenu, kTitleMenuList);
            work.set(kMenu2, kTitlePageKeys);
        }
        if (long_list(frames) && global(frames, kGlobalPadPictures) == kPadLayout && r == kPadRow) {
            work.set(kMenu, kTitleMenuList);
            work.set(kMenu2, kTitlePageButtons);
        }
        // The last row is the way out, found from the number of rows because the list has a long
        // and a short form.
        if (r == work.number(kSlides) - 1) leave_to_main_page(frames);
    } else {
        leave_to_main_page(frames);
    }
    // Removed on every path, so that one confirm cannot act again on the page just opened.
    work.remove(kApplied);
}
