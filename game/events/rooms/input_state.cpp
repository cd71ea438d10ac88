// The input group of frames "START" and "Level": the input settings made
// when missing, then, while no room is being entered, the directional
// ramps and the button-hold counters of the input helper that the other
// groups read ("pressed this tick" is a counter equal to 60 * frame_delta).
#include <cstdint>

#include "game/definitions/values/object2.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace input_state_cpp {

// The bindings a missing keyboard profile gets back, in this order.
constexpr int kBindingsReset[] = {3, 2, 1, 0, 6, 7, 8};

// Keypad 2 in developer mode.
constexpr int kDeveloperToggleKey = 0x4000005A;

constexpr std::uint32_t kConfirmBits = kInputConfirmA | kInputConfirmB;

}  // namespace input_state_cpp

void update_input_state(Frames& frames) {
    using namespace input_state_cpp;
    Store s = settings(frames);
    Sprite& helper = input_helper(frames);
    working(frames).insert(kDeadZone, 0);
    if (!s.has(kController)) {
        for (int binding : kBindingsReset) {
            reset_key_binding(binding);
        }
    }
    if (!s.has(kControllerPad)) {
        set_global(frames, kGlobalPadProfileReset, 0);
    }
    // While a room is being entered no ramp moves and no counter counts.
    if (!room_entry(frames)) {
        ramp_directional_input(frames);
        update_hold_counters(frames);
        if (!test_input_bits(kConfirmBits)) {
            set_value(helper, kInputHelperConfirmRamp, 0);
        }
    }
    if (!room_entry(frames)) {
        update_input_counters(frames);
    }
    if (global(frames, kGlobalDeveloperMode) == 1 && is_key_pressed(kDeveloperToggleKey)) {
        set_value(helper, kInputHelperJumpHeld, sixtieths() - value(helper, kInputHelperJumpHeld));
    }
    s.insert_text(kController, get_keyboard_profile_string());
    s.insert_text(kControllerPad, get_controller_profiles_string());
}

void reset_directional_ramps(Frames& frames) {
    Sprite& helper = input_helper(frames);
    if (!test_input_bits(kInputLeft | kInputRight)) {
        set_value(helper, kInputHelperHorizontalRamp, 0);
    }
    if (!test_input_bits(kInputUp | kInputDown)) {
        set_value(helper, kInputHelperVerticalRamp, 0);
    }
}
