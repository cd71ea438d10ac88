/*
 * Turns the held directions into two signed counters on the input helper, one per axis, which grow
 * by the tick's sixtieths so that their size tells how long a direction has been held.
 */
#include "game/definitions/values/object2.h"
#include "game/events/level/level_tick.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "runtime/tick.h"

namespace input_ramps_cpp {

// One axis: `positive` counts up while held, `negative` down; both or
// neither reset it.
void ramp(Sprite& helper, int k, std::uint32_t positive, std::uint32_t negative) {
    const double step = sixtieths();
    const bool up = test_input_bits(positive);
    const bool down = test_input_bits(negative);
    if (up) {
        // A direct change from one direction to the other drops the old count first: -12 goes to 0
        // and then up one step, instead of climbing back through -11.
        if (value(helper, k) < 0) set_value(helper, k, 0);
        add_value(helper, k, step);
    }
    if (down) {
        if (value(helper, k) > 0) set_value(helper, k, 0);
        add_value(helper, k, -step);
    }
    if (up == down) set_value(helper, k, 0);
}

}  // namespace input_ramps_cpp

void ramp_directional_input(Frames& frames) {
    Sprite& helper = input_helper(frames);
    input_ramps_cpp::ramp(helper, kInputHelperHorizontalRamp, kInputRight, kInputLeft);
    input_ramps_cpp::ramp(helper, kInputHelperVerticalRamp, kInputDown, kInputUp);
}
