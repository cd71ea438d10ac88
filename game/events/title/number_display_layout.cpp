// The number displays of frame "START" and the digit layout of both frames:
// START runs the shared display group with its own rules, and every tick
// each display's digits follow it, take its colour, shake when asked, and
// go when their display has gone.
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/rooms/rooms.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"

namespace number_display_layout_cpp {

// Digits are drawn only while START's display group is open and the
// title is not handing over to frame "Level".
void run_draw_counter_digit_start(Frames& frames) {
    if (!working(frames).has(kStopNoDebug) && flag(frames, StartFlag::kNumberDisplays)) draw_counter_digit(frames);
}

// START warns in red from the first count, and shows hidden digits only
// while a player controller exists.
constexpr NumberDisplayRules kStartRules{1.0, true, run_draw_counter_digit_start};

// A shaking digit moves by up to this many pixels on each axis.
constexpr int kShakeReach = 8;

void place_digits_of(Frames& frames, const Sprite& display) {
    const double id = value(display, kCounterId);
    each_instance(frames, kDigitList, [&](Sprite& digit) {
        if (value(digit, kDigitCounterId) != id) return;
        digit.set_position(display.x - value(digit, kDigitOffset), display.y);
        digit.blend_color.set(display.blend_color.r, display.blend_color.g, display.blend_color.b, digit.blend_color.a);
    });
    keep_display_letters(frames, display);
    if (value(display, kCounterShake) != kCounterShaking) return;
    each_instance(frames, kDigitList, [&](Sprite& digit) {
        if (value(digit, kDigitCounterId) != id) return;
        const int dy = random(2 * kShakeReach + 1) - kShakeReach;
        const int dx = random(2 * kShakeReach + 1) - kShakeReach;
        digit.set_position(digit.x + dx, digit.y + dy);
    });
}

}  // namespace number_display_layout_cpp

void run_update_number_displays_start(Frames& frames) {
    if (flag(frames, StartFlag::kNumberDisplays)) {
        update_number_displays(frames, number_display_layout_cpp::kStartRules);
    }
}

void layout_number_displays(Frames& frames) {
    using namespace number_display_layout_cpp;
    each_instance(frames, kDigitList, [](Sprite& digit) {
        if (value(digit, kDigitMark) > 0.0) set_value(digit, kDigitMark, kDigitMarked);
    });
    each_instance(frames, kCounterList, [&](Sprite& display) {
        set_value(display, kCounterPlace, round_half_up(static_cast<double>(display.x) * display.y));
        place_digits_of(frames, display);
    });
    each_instance(frames, kCounterList, [&](Sprite& display) {
        if (display.get_scaled_width() == 2.0 * display.get_image_width()) return;
        set_value(display, kCounterPlace, static_cast<double>(display.x) * display.y);
        shrink_popped_display(frames, display);
    });
    each_instance(frames, kDigitList, [](Sprite& digit) {
        if (value(digit, kDigitMark) == kDigitMarked) digit.destroy();
    });
}
