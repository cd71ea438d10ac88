// The input object's hold counters: menus, dialogue boxes and the player's
// controls read how long a button has been held, in ticks at 60 per second,
// so "pressed this tick" is a counter equal to 60 times the tick length and
// a release is a one-tick pulse. Both frames run these once per tick from
// their input state group; the steps come in two passes whose order the
// readers rely on (the menu state is raised to 2 on a release by the first
// and lowered to 0 by the second, so readers only ever see 1 or 0).
#include <cstdint>

#include "game/definitions/values/object2.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace input_counters_cpp {

constexpr int kEscapeKey = 27;
constexpr int kRightKey = 0x4000004F;
constexpr int kLeftKey = 0x40000050;
constexpr int kDownKey = 0x40000051;
constexpr int kUpKey = 0x40000052;

// The menu state from the menu input's press to its release.
constexpr double kMenuUp = 0.0;
constexpr double kMenuHeld = 1.0;
constexpr double kMenuReleased = 2.0;

// While the game is paused in controller mode the arrow keys move the
// directional ramps: a key pushes its ramp its way, from 0 when the ramp
// was going the other way.
struct ArrowKey {
    int key;
    int ramp;
    double direction;
};
constexpr ArrowKey kArrowKeys[] = {
    {kRightKey, kInputHelperHorizontalRamp, 1.0},
    {kLeftKey, kInputHelperHorizontalRamp, -1.0},
    {kDownKey, kInputHelperVerticalRamp, 1.0},
    {kUpKey, kInputHelperVerticalRamp, -1.0},
};

bool held(std::uint32_t bits) { return test_input_bits(bits); }

// A counter grows while its bit is held and is 0 while it is up.
void count_while_held(Sprite& helper, int counter, std::uint32_t bit) {
    set_value(helper, counter, held(bit) ? value(helper, counter) + sixtieths() : 0.0);
}

bool menu_input_up() { return !held(kInputMenu) && !is_key_down(kEscapeKey); }

void clear_released_menu_state(Sprite& helper) {
    if (menu_input_up() && value(helper, kInputHelperMenuState) >= kMenuReleased) {
        set_value(helper, kInputHelperMenuState, kMenuUp);
    }
}

void end_menu_hold(Sprite& helper) {
    if (!menu_input_up()) {
        return;
    }
    set_value(helper, kInputHelperMenuHeld, 0);
    if (value(helper, kInputHelperMenuState) == kMenuHeld) {
        set_value(helper, kInputHelperMenuState, kMenuReleased);
    }
}

// The menu input and Escape each add their share, so holding both counts double.
void count_menu_input(Sprite& helper, bool down) {
    if (!down) {
        return;
    }
    add_value(helper, kInputHelperMenuHeld, sixtieths());
    if (value(helper, kInputHelperMenuState) == kMenuUp) {
        set_value(helper, kInputHelperMenuState, kMenuHeld);
    }
}

void update_arrow_key_ramps(Frames& frames) {
    Sprite& helper = input_helper(frames);
    for (const ArrowKey& arrow : kArrowKeys) {
        if (!is_key_down(arrow.key)) {
            continue;
        }
        set_global(frames, kGlobalCounter, 1);
        if (value(helper, arrow.ramp) * arrow.direction < 0) {
            set_value(helper, arrow.ramp, 0);
        }
        add_value(helper, arrow.ramp, arrow.direction * sixtieths());
    }
}

void update_release_counters(Frames& frames) {
    Sprite& helper = input_helper(frames);
    clear_released_menu_state(helper);
    count_while_held(helper, kInputHelperAttackHeld, kInputAttack);
    count_while_held(helper, kInputHelperJumpHeld, kInputJump);
    // Letting go of the special button after holding it gives a one-tick pulse.
    if (!held(kInputSpecial)) {
        if (value(helper, kInputHelperSpecialReleased) > 0) {
            set_value(helper, kInputHelperSpecialReleased, 0);
        }
        if (value(helper, kInputHelperSpecialHeld) > 0) {
            set_value(helper, kInputHelperSpecialReleased, 1);
            set_value(helper, kInputHelperSpecialHeld, 0);
        }
    }
    end_menu_hold(helper);
    if (!held(kInputAmmo)) {
        set_value(helper, kInputHelperAmmoHeld, 0);
    }
    count_while_held(helper, kInputHelperExtraHeld, kInputExtra);
}

// The confirm ramp: g (the confirm direction) on the tick the confirming bit
// goes down, then growing by g per second; the other bit mirrors it.
void update_confirm_ramp(Frames& frames) {
    Sprite& helper = input_helper(frames);
    const double g = global(frames, kGlobalConfirmDirection);
    const double t = frame_delta;
    const bool confirm = held(kInputConfirmA);
    const bool cancel = held(kInputConfirmB);
    if (confirm) {
        if (value(helper, kInputHelperConfirmRamp) != 0) {
            add_value(helper, kInputHelperConfirmRamp, g * t);
        }
        if (value(helper, kInputHelperConfirmRamp) == 0) {
            set_value(helper, kInputHelperConfirmRamp, g);
        }
    }
    if (cancel) {
        if (value(helper, kInputHelperConfirmRamp) != 0) {
            add_value(helper, kInputHelperConfirmRamp, -(g * t));
        }
        if (value(helper, kInputHelperConfirmRamp) == 0) {
            set_value(helper, kInputHelperConfirmRamp, -g);
        }
    }
    if (!confirm && !cancel) {
        set_value(helper, kInputHelperConfirmRamp, 0);
    }
}

}  // namespace input_counters_cpp

void update_hold_counters(Frames& frames) {
    using namespace input_counters_cpp;
    Sprite& helper = input_helper(frames);
    clear_released_menu_state(helper);
    if (!held(kInputAttack)) {
        set_value(helper, kInputHelperAttackHeld, 0);
    }
    if (!held(kInputJump)) {
        set_value(helper, kInputHelperJumpHeld, 0);
    }
    if (held(kInputSpecial)) {
        add_value(helper, kInputHelperSpecialHeld, sixtieths());
    }
    count_menu_input(helper, held(kInputMenu));
    count_menu_input(helper, is_key_down(kEscapeKey));
    end_menu_hold(helper);
    count_while_held(helper, kInputHelperAmmoHeld, kInputAmmo);
}

void update_input_counters(Frames& frames) {
    using namespace input_counters_cpp;
    set_global(frames, kGlobalCounter, 0);
    if (global(frames, kGlobalPause) > 0 && global(frames, kGlobalControllerMode) == 1) {
        update_arrow_key_ramps(frames);
    }
    // An arrow key moved a ramp: the ramps of the input bits are left alone.
    if (global(frames, kGlobalCounter) == 0) {
        reset_directional_ramps(frames);
    }
    update_release_counters(frames);
    update_confirm_ramp(frames);
}

void apply_control_settings(Frames& frames) {
    using namespace input_counters_cpp;
    Store s = settings(frames);
    if (s.number(kSettingConfirm) == 0) {
        set_global(frames, kGlobalConfirmDirection, 1);
    } else if (s.number(kSettingConfirm) == 1) {
        set_global(frames, kGlobalConfirmDirection, -1);
    }
    if (s.number(kSetting4) > 0) {
        set_global(frames, kGlobalMusicOn, 1);
    }
}
