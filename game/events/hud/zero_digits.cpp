// A number display shows no leading zero of its own: an icon beside it
// stands in for one while the number has a single digit.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"

namespace zero_digits_cpp {
constexpr double kSingleDigitBelow = 10;
constexpr double kDisplay1 = 1;
}  // namespace zero_digits_cpp

void show_selected_icons_if_single_digit(Frames& frames) {
    using namespace zero_digits_cpp;
    bool single = false;
    each_selected(frames.list(kCounterList), [&](Sprite& display) {
        if (value(display, kCounterNumber) < kSingleDigitBelow) single = true;
    });
    if (single) each_selected(frames.list(kEffectsList), [](Sprite& icon) { icon.set_visible(true); });
}

void show_zero_digit_1(Frames& frames) {
    using namespace zero_digits_cpp;
    select_where(
        frames, kEffectsList,
        [](const FrameObject& icon) {
            return value(icon, kEffectsType) == kZeroDigitIconEffect && value(icon, kEffectsVariable2) == kDisplay1;
        },
        [&] {
            each_selected(frames.list(kEffectsList), [](Sprite& icon) { icon.set_visible(false); });
            show_selected_icons_if_single_digit(frames);
        });
}
