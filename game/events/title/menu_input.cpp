// The title menu's input: the keyboard and the mapped controller input
// turned into the working counters "y", "x", "confirm" and "deny" that the
// menu pages read. A counter is 10 (or -10) exactly in the tick a press
// begins; a held direction keeps counting from there, which the pages use
// for auto-repeat.
#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "game/definitions/values/object2.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/frames.h"

namespace menu_input_cpp {

// The mapped input bits.
constexpr std::uint32_t kBitUp = 0x1;
constexpr std::uint32_t kBitDown = 0x2;
constexpr std::uint32_t kBitLeft = 0x4;
constexpr std::uint32_t kBitRight = 0x8;
constexpr std::uint32_t kBitBack = 0x10;
constexpr std::uint32_t kBitConfirm = 0x80;

// The value of a counter in the tick a press begins.
constexpr double kPressed = 10;
// Input sources of this tick (global 0).
constexpr double kFromKeyboard = 1;
constexpr double kFromController = 2;
// "menu2" of the key and button binding pages, on which left and right
// belong to the page.
constexpr double kKeyBindingPage = 9;
constexpr double kButtonBindingPage = 12;

struct Axis {
    StoreKey counter;
    int less_key;  // up or left
    int more_key;  // down or right
    std::uint32_t less_bit;
    std::uint32_t more_bit;
};
constexpr Axis kVertical{kMenuY, SDLK_UP, SDLK_DOWN, kBitUp, kBitDown};
constexpr Axis kHorizontal{kMenuX, SDLK_LEFT, SDLK_RIGHT, kBitLeft, kBitRight};

// One axis's counting: the keyboard counts from the tick a key goes down
// (a counter of the other sign starts over), the mapped input counts from
// a whole step on; a key held keeps its own rule only.
void count_axis(const Store& work, const Axis& a, double d) {
    const bool less_key = is_key_down(a.less_key);
    const bool more_key = is_key_down(a.more_key);
    if (less_key) {
        work.subtract(a.counter, d);
        if (work.number(a.counter) > 0) work.set(a.counter, -d);
    }
    if (more_key) {
        work.add(a.counter, d);
        if (work.number(a.counter) < 0) work.set(a.counter, d);
    }
    if (!less_key && test_input_bits(a.less_bit)) {
        work.subtract(a.counter, d);
        if (work.number(a.counter) > -d) work.set(a.counter, -d);
    }
    if (!more_key && test_input_bits(a.more_bit)) {
        work.add(a.counter, d);
        if (work.number(a.counter) < d) work.set(a.counter, d);
    }
}

void zero_when_idle(const Store& work, const Axis& a) {
    if (!is_key_down(a.less_key) && !is_key_down(a.more_key) && !test_input_bits(a.less_bit | a.more_bit)) {
        work.set(a.counter, 0);
    }
}

// A direction's first tick counts as a whole press.
void round_up_to_press(const Store& work, StoreKey counter) {
    const double v = work.number(counter);
    if (std::fabs(v) > 0 && std::fabs(v) < kPressed) work.set(counter, std::copysign(kPressed, v));
}

// A confirm or back recognised now; the latch holds off the next one until
// the controller's confirm/back value has gone back to 0.
void latch_press(const Store& work, StoreKey counter) {
    const double v = work.number(counter);
    if (v > 0 && v < kPressed) {
        work.set(counter, kPressed);
        work.insert(kConfirmDeny, 0);
    }
}

}  // namespace menu_input_cpp

void read_title_menu_input(Frames& frames) {
    using namespace menu_input_cpp;
    if (!flag(frames, StartFlag::kMenuInput)) return;
    const Store work = working(frames);
    const double d = sixtieths();
    const double confirm_back = value(input_helper(frames), kInputHelperConfirmRamp);

    count_axis(work, kVertical, d);
    zero_when_idle(work, kVertical);
    const double page = work.number(kMenu2);
    if (page != kKeyBindingPage && page != kButtonBindingPage) count_axis(work, kHorizontal, d);
    zero_when_idle(work, kHorizontal);

    work.set(kConfirm, 0);
    // Global 0 holds the input source of this tick.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, settings(frames).number(kJoypad) + 1);

    const auto press = [&](bool pressed, StoreKey counter, double source) {
        if (!pressed) return;
        work.add(counter, d);
        set_global(frames, kGlobalCounter, source);
    };
    press(is_key_pressed(SDLK_RETURN), kConfirm, kFromKeyboard);
    press(is_key_pressed(SDLK_SPACE), kConfirm, kFromKeyboard);
    press(is_key_pressed(SDLK_LCTRL), kConfirm, kFromKeyboard);
    press(is_key_pressed(SDLK_ESCAPE), kDeny, kFromKeyboard);
    press(test_input_bits(kBitConfirm), kConfirm, kFromController);
    press(confirm_back >= 1, kConfirm, kFromController);
    press(confirm_back <= -1, kDeny, kFromController);

    if (!is_key_down(SDLK_ESCAPE) && !test_input_bits(kBitBack) && confirm_back >= 0) work.set(kDeny, 0);
    if (confirm_back == 0) work.remove(kConfirmDeny);
    round_up_to_press(work, kMenuX);
    round_up_to_press(work, kMenuY);
    if (work.has(kConfirmDeny)) {
        work.set(kConfirm, 0);
        work.set(kDeny, 0);
    }
    latch_press(work, kConfirm);
    latch_press(work, kDeny);
}
