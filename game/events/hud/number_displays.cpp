// Number displays keep their digits in step with their numbers: an id for
// each new display, new digits when the number changes, the red warning
// and the end of a display with its digits, at once or by fading. Frames
// "START" and "Level" differ only in the rules they pass in.
#include <algorithm>

#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"

namespace number_displays_cpp {

// The red tint starts at a warning count of 5, out_of_cutscene does not ask for a controller
// first, and digits are drawn by the level's own routine.
constexpr NumberDisplayRules kLevelRules{5.0, false, run_draw_counter_digit_level};

// A warning count of 1 or more is running. It grows by sixtieths(), so going from 1 to 250 takes
// 249 sixtieths of a second, a little over 4 seconds.
constexpr double kWarningStarts = 1.0;
constexpr double kWarningEnds = 250.0;
// A display whose kCounterClearDigits lies in this range loses its digits but stays itself.
constexpr double kClearDigitsLow = 11.0;
constexpr double kClearDigitsHigh = 12.0;
constexpr int kWarningRed = 255;
constexpr int kWarningGreen = 87;
constexpr int kWarningBlue = 87;
// Opacity percent lost per second, times the fade speed (kGlobalFadeSpeed).
constexpr double kFadePerSecond = 200.0;
// Pixels per second by which a popped display shrinks.
constexpr double kShrinkPerSecond = 300.0;
// A display rests at twice its image width.
constexpr double kRestingScale = 2.0;

template <typename Fn>
void each_digit_of(Frames& frames, const Sprite& display, Fn&& fn) {
    // Digits hold no link to their display other than this id, so two displays with the same id
    // would share their digits.
    const double id = value(display, kCounterId);
    each_instance(frames, kDigitList, [&](Sprite& digit) {
        if (value(digit, kDigitCounterId) == id) fn(digit);
    });
}

void destroy_digits_of(Frames& frames, const Sprite& display) {
    each_digit_of(frames, display, [](Sprite& digit) { digit.destroy(); });
}

bool out_of_cutscene(Frames& frames, const NumberDisplayRules& rules) {
    // Where the rules ask for a controller and there is none, the answer is no, and the cutscene
    // value is not read.
    if (rules.needs_controller && frames.list(kMotherList).instance_count() == 0) return false;
    return value(player_controller(frames), kMotherCutscene) == 0.0;
}

void number_new_displays(Frames& frames) {
    each_instance(frames, kCounterList, [&](Sprite& display) {
        // Displays that arrive already numbered keep the id their creator chose, as the moon
        // timer's do with -1004 to -1006.
        if (value(display, kCounterNumbered) != 0.0) return;
        add_global(frames, kGlobalIdCounter, 1);
        // The counter is raised first, so with the counter at 41 the new display gets id 42.
        set_value(display, kCounterId, global(frames, kGlobalIdCounter));
        set_value(display, kCounterNumbered, 1);
        // The redraw pass comes later in the same update, so a new display gets its digits at
        // once.
        set_value(display, kCounterDrawState, kCounterRedraw);
    });
}

// Remembering the number last shown means one redraw per change, not one per tick.
void note_changed_numbers(Frames& frames) {
    each_instance(frames, kCounterList, [](Sprite& display) {
        if (value(display, kCounterShown) == value(display, kCounterNumber)) return;
        set_value(display, kCounterDrawState, kCounterRedraw);
        set_value(display, kCounterShown, value(display, kCounterNumber));
    });
}

// The warning runs only while the store lacks "anusanusanus"; its count
// turns the display red and then ends it.
void warn(Frames& frames, const NumberDisplayRules& rules) {
    const auto warning = [](const FrameObject& d) { return value(d, kCounterWarning) >= kWarningStarts; };
    if (first_instance_where(frames, kCounterList, warning) == nullptr) return;
    // While this entry is in the store the counts stand still; they go on from the same value
    // afterwards.
    if (working(frames).has(kMenusOff)) return;
    each_instance(frames, kCounterList, [&](Sprite& display) {
        if (!warning(display)) return;
        add_value(display, kCounterWarning, sixtieths());
        if (value(display, kCounterWarning) >= rules.tint_from) {
            display.blend_color.set(kWarningRed, kWarningGreen, kWarningBlue, display.blend_color.a);
        }
        // end_displays runs right after this in the same update, so the display goes in the tick
        // in which its count reaches 250.
        if (value(display, kCounterWarning) >= kWarningEnds) set_value(display, kCounterDone, kCounterEndNow);
    });
}

// Three separate passes: clear the digits alone, end displays at once, then fade the others out.
void end_displays(Frames& frames) {
    each_instance(frames, kCounterList, [&](Sprite& display) {
        if (in_range(value(display, kCounterClearDigits), kClearDigitsLow, kClearDigitsHigh)) {
            destroy_digits_of(frames, display);
        }
    });
    each_instance(frames, kCounterList, [&](Sprite& display) {
        if (value(display, kCounterDone) != kCounterEndNow) return;
        display.destroy();
        // The id is read from the display after destroy(), so this depends on the object's values
        // staying readable until then.
        destroy_digits_of(frames, display);
    });
    each_instance(frames, kCounterList, [&](Sprite& display) {
        if (value(display, kCounterDone) != kCounterEndFade) return;
        // At fade speed 1 a display at 100 percent is gone after half a second; a tick of 0.02
        // seconds takes 4 percent. At speed 0 it does not fade.
        add_value(display, kCounterOpacity, -frame_delta * kFadePerSecond * global(frames, kGlobalFadeSpeed));
        const double opacity = value(display, kCounterOpacity);
        if (opacity <= 0.0) {
            display.destroy();
            destroy_digits_of(frames, display);
            return;
        }
        // The opacity kept in the display's value is what its digits are drawn with, so they all
        // fade together.
        each_digit_of(frames, display, [&](Sprite& digit) {
            digit.blend_color.set_opacity_percent(static_cast<float>(opacity));
        });
    });
}

}  // namespace number_displays_cpp

void run_update_number_displays_level(Frames& frames) {
    using namespace number_displays_cpp;
    if (flag(frames, LevelFlag::kObject35Group)) update_number_displays(frames, kLevelRules);
}

void update_number_displays(Frames& frames, const NumberDisplayRules& rules) {
    using namespace number_displays_cpp;
    // The order matters: ids come first because digits are found by them, and both marking steps
    // come before the redraw so that new and changed numbers are drawn in this tick.
    number_new_displays(frames);
    note_changed_numbers(frames);
    each_instance(frames, kCounterList, [&](Sprite& display) {
        if (value(display, kCounterDrawState) == kCounterRedraw) redraw_number_display(frames, display, rules);
    });
    // Hidden digits are brought back outside cutscenes only; a digit that is still visible in a
    // cutscene is not hidden here.
    if (out_of_cutscene(frames, rules)) {
        each_instance(frames, kDigitList, [](Sprite& digit) {
            if (!shown(digit)) digit.set_visible(true);
        });
    }
    warn(frames, rules);
    end_displays(frames);
}

void redraw_number_display(Frames& frames, Sprite& display, const NumberDisplayRules& rules) {
    using namespace number_displays_cpp;
    // The number is rounded before it becomes text, so 12.5 is shown as "13".
    set_string(display, kCounterStrText, int_to_string(double_to_int(round_half_up(value(display, kCounterNumber)))));
    // Also takes the display out of the redraw state, so the next update does not rebuild it
    // unless something marks it again.
    set_value(display, kCounterDrawState, kCounterDrawing);
    set_value(display, kCounterOffset, 0);
    rebuild_display_letters(frames, display, rules);
}

void rebuild_display_letters(Frames& frames, Sprite& display, const NumberDisplayRules& rules) {
    using namespace number_displays_cpp;
    // Old digits have to go first: the new ones carry the same display id, and clearing later
    // would remove them too.
    destroy_digits_of(frames, display);
    const int count = static_cast<int>(string(display, kCounterStrText).size());
    // The scope covers the change of selection made for the drawing, so it has to be set up before
    // select_all.
    SelectionScope scope(frames.selection_stack, frames.list(kCounterList));
    frames.list(kCounterList).select_all();
    // One call per character, counted from 1: "120" gives indexes 1, 2 and 3. The index travels in
    // frames because draw_digit takes no other argument.
    for (int index = 1; index <= count; ++index) {
        frames.text_letter_index = index;
        rules.draw_digit(frames);
    }
}

void keep_display_letters(Frames& frames, const Sprite& display) {
    using namespace number_displays_cpp;
    each_digit_of(frames, display, [](Sprite& digit) {
        // Digits whose mark is 0 or less are left as they are.
        if (value(digit, kDigitMark) > 0.0) set_value(digit, kDigitMark, kDigitKept);
    });
}

// Narrows the display each tick until it is twice its image width. With an image 30 wide and a
// display 90 wide, a tick of 0.05 seconds gives 75, and it stops at 60.
void shrink_popped_display(Frames& frames, Sprite& display) {
    using namespace number_displays_cpp;
    const double smallest = kRestingScale * display.get_image_width();
    const double shrunk = display.get_scaled_width() - frame_delta * kShrinkPerSecond;
    display.set_width(static_cast<float>(std::max(shrunk, smallest)));
    const double scale = event_div(display.get_scaled_width(), display.get_image_width());
    each_digit_of(frames, display, [&](Sprite& digit) {
        digit.set_width(static_cast<float>(digit.get_image_width() * scale));
        // The height follows from the digit's width as just set, which keeps its proportions, so
        // the width has to be set first.
        digit.set_height(static_cast<float>(
            digit.get_image_height() * event_div(digit.get_scaled_width(), digit.get_image_width())));
    });
}

// The scale for a display's digits, at least 2: an image 30 wide gives 3 at width 90, but 2 at
// width 45. An image without width gives 1, which avoids dividing by zero.
double digit_scale(const Sprite& display) {
    using namespace number_displays_cpp;
    const double image = display.get_image_width();
    if (!(image > 0.0)) return 1.0;
    return std::max(static_cast<double>(display.get_scaled_width()), kRestingScale * image) / image;
}
