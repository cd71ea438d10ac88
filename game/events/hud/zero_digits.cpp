// A number display shows no leading zero of its own: an icon beside it
// stands in for one while the number has a single digit.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"

namespace zero_digits_cpp {
constexpr double kSingleDigitBelow = 10;
constexpr double kDisplay1 = 1;
constexpr double kDisplay3 = 3;
constexpr double kDisplay4 = 4;

// Every icon of the display hidden, then shown again while a selected
// display has a single digit.
void show_zero_digit(Frames& frames, double display) {
    select_where(
        frames, kEffectsList,
        [display](const FrameObject& icon) {
            return value(icon, kEffectsType) == kZeroDigitIconEffect && value(icon, kEffectsVariable2) == display;
        },
        [&] {
            each_selected(frames.list(kEffectsList), [](Sprite& icon) { icon.set_visible(false); });
            show_selected_icons_if_single_digit(frames);
        });
}
}  // namespace zero_digits_cpp

void show_selected_icons_if_single_digit(Frames& frames) {
    using namespace zero_digits_cpp;
    bool single = false;
    each_selected(frames.list(kCounterList), [&](Sprite& display) {
        if (value(display, kCounterNumber) < kSingleDigitBelow) single = true;
    });
    if (single) each_selected(frames.list(kEffectsList), [](Sprite& icon) { icon.set_visible(true); });
}

void show_zero_digit_1(Frames& frames) { zero_digits_cpp::show_zero_digit(frames, zero_digits_cpp::kDisplay1); }
void show_zero_digit_3(Frames& frames) { zero_digits_cpp::show_zero_digit(frames, zero_digits_cpp::kDisplay3); }
void show_zero_digit_4(Frames& frames) { zero_digits_cpp::show_zero_digit(frames, zero_digits_cpp::kDisplay4); }
