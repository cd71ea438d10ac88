#pragma once
// Key and mouse-button records: what event code asks about the keyboard and
// the mouse buttons. The event pump records downs and ups; the main loop ages
// the records once per iteration, before it polls, so that "pressed" lasts
// exactly the one tick after the poll that saw the down.
//
// Keys are SDL keycodes: a printable key is its character (letters in lower
// case), any other key is its scancode with bit 30 set. Mouse buttons are
// SDL's button numbers (1 left, 2 middle, 3 right, 4 X1, 5 X2).
#include <cstdint>
#include <string>

struct SDL_KeyboardEvent;

// One key or mouse-button record.
struct KeyState {
    static constexpr std::uint8_t kPressed = 0;   // went down since the last ageing
    static constexpr std::uint8_t kHeld = 1;
    static constexpr std::uint8_t kReleased = 2;  // went up since the last ageing

    std::int32_t code = 0;
    std::uint8_t state = 0;
    // A key that went down and up again within one poll would be gone
    // before any tick saw it: its up waits for the next ageing instead, so
    // the tap counts as pressed for one tick and as released for the next.
    bool release_held = false;
};

// Each table holds at most this many records; more simultaneous keys or
// buttons are not recorded.
constexpr int kInputRecordCount = 16;

// The key records and the mouse-button records.
struct InputRecords {
    // Most recent key down, -1 none.
    int last_key = -1;
    // Records 0 to key_count - 1 are used, in no particular order.
    int key_count = 0;
    KeyState keys[kInputRecordCount] = {};
    // Most recent mouse-button down, -1 none.
    int last_mouse_button = -1;
    int mouse_count = 0;
    KeyState mouse_buttons[kInputRecordCount] = {};
};

extern InputRecords input_records;

// What a key event means beyond the records, handed in by the main loop:
// Alt+Return switches between windowed and fullscreen, and every key down
// reaches the running frame (`Frames::key_pressed_this_loop`). Unset, neither
// happens.
struct KeyEventHooks {
    void (*toggle_fullscreen)() = nullptr;
    void (*key_down)(int keycode) = nullptr;
};

extern KeyEventHooks key_event_hooks;

// Once per main-loop iteration, before polling: released records drop,
// records with a held-back up become released, every other record becomes
// held; keys first, then mouse buttons.
void age_input_records();

// A keyboard event from the pump: repeats are ignored; Alt+Return toggles
// fullscreen (through the hook) and is not recorded; the up of a key that
// went down since the last ageing is held back until the next ageing;
// everything else goes to record_key_event.
void handle_key_event(const SDL_KeyboardEvent& event);
void record_key_event(int keycode, bool down);
// button: the event's button byte; down: the event's state is "pressed".
void record_mouse_event(int button, bool down);

bool is_key_down(int keycode);
bool is_key_pressed(int keycode);
bool is_mouse_button_down(int button);
bool is_mouse_button_pressed(int button);
// Some key went down since the last ageing (key rebinding waits for this).
bool any_key_pressed();

// Display name of a keycode or mouse-button number, empty when it has none.
std::string get_key_name(int code);

