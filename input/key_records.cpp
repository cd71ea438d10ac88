/*
 * Turns key and mouse-button events into two tables of records, which answer whether a button is
 * down or newly pressed. Events write pressed and released states into a table; age_input_records
 * moves pressed records on to held and drops released ones. Both tables go through the same helper
 * functions, but key events first pass handle_key_event, which filters them. The ageing has to run
 * before the events of a new iteration are handled: run after them, it would turn fresh presses
 * into held ones before a query could see them.
 */
#include "input/key_records.h"

#include <SDL.h>

#include <iterator>

InputRecords input_records;
KeyEventHooks key_event_hooks;

namespace key_records_detail {

// One of the two record tables.
struct RecordTable {
    // References and a pointer into input_records, so a function given a const RecordTable still
    // changes the real count, records and last code.
    int& count;
    KeyState* records;
    int& last;
};

RecordTable key_table() { return {input_records.key_count, input_records.keys, input_records.last_key}; }

RecordTable mouse_table() {
    return {input_records.mouse_count, input_records.mouse_buttons, input_records.last_mouse_button};
}

// The first used record with the code, or null.
KeyState* find_record(const RecordTable& table, int code) {
    for (int i = 0; i < table.count; ++i) {
        if (table.records[i].code == code) {
            return &table.records[i];
        }
    }
    return nullptr;
}

// A released record lasts until the next ageing, which removes it. Removal moves the last record
// into the gap, so the order of the records carries no meaning.
void age(const RecordTable& table) {
    int i = 0;
    while (i < table.count) {
        if (table.records[i].state == KeyState::kReleased) {
            // The last record fills the gap; the same place is looked at again.
            table.records[i] = table.records[table.count - 1];
            --table.count;
        } else if (table.records[i].release_held) {
            // The release kept back by handle_key_event takes effect here. A key tapped between
            // two ageings reads as pressed until the first, released until the second, and is then
            // gone.
            table.records[i].state = KeyState::kReleased;
            table.records[i].release_held = false;
            ++i;
        } else {
            table.records[i].state = KeyState::kHeld;
            ++i;
        }
    }
}

// A release without a record is ignored. A press reuses the code's existing record, so a code
// never takes two places in the table.
void record(const RecordTable& table, int code, bool down) {
    KeyState* existing = find_record(table, code);
    if (!down) {
        if (existing != nullptr) {
            existing->state = KeyState::kReleased;
        }
        return;
    }
    // Set before the table is checked for room: with all kInputRecordCount places taken, a new
    // code still becomes the last one although it gets no record.
    table.last = code;
    if (existing != nullptr) {
        existing->state = KeyState::kPressed;
    } else if (table.count < kInputRecordCount) {
        table.records[table.count] = KeyState{code, KeyState::kPressed};
        ++table.count;
    }
}

// Pressed and held both count as down; a released record still in the table does not. Negative
// codes never match.
bool is_down(const RecordTable& table, int code) {
    if (code < 0) {
        return false;
    }
    const KeyState* r = find_record(table, code);
    return r != nullptr && r->state != KeyState::kReleased;
}

bool is_pressed(const RecordTable& table, int code) {
    if (code < 0) {
        return false;
    }
    const KeyState* r = find_record(table, code);
    return r != nullptr && r->state == KeyState::kPressed;
}

constexpr int kReturnKey = 13;
constexpr int kAltModifiers = 0x0300;  // either Alt key

struct KeyName {
    int code;
    const char* name;
};

// SDL's flag for keycodes made from a scancode, used for keys without a character of their own:
// F1, scancode 0x3A, is 0x4000003A.
constexpr int kScan = 0x40000000;

// Mouse buttons 1 to 5 share this table with the keycodes. Letters are listed by their lower-case
// codes, as SDL reports them.
constexpr KeyName kKeyNames[] = {
    {1, "Mouse Left"}, {2, "Mouse Middle"}, {3, "Mouse Right"}, {4, "Mouse X1"}, {5, "Mouse X2"},
    {8, "Backspace"}, {9, "Tab"}, {13, "Return"}, {kScan + 0x58, "Return"}, {27, "Escape"}, {32, "Space"},
    {'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"},
    {'5', "5"}, {'6', "6"}, {'7', "7"}, {'8', "8"}, {'9', "9"},
    {'a', "A"}, {'b', "B"}, {'c', "C"}, {'d', "D"}, {'e', "E"}, {'f', "F"}, {'g', "G"},
    {'h', "H"}, {'i', "I"}, {'j', "J"}, {'k', "K"}, {'l', "L"}, {'m', "M"}, {'n', "N"},
    {'o', "O"}, {'p', "P"}, {'q', "Q"}, {'r', "R"}, {'s', "S"}, {'t', "T"}, {'u', "U"},
    {'v', "V"}, {'w', "W"}, {'x', "X"}, {'y', "Y"}, {'z', "Z"},
    {127, "Delete"}, {kScan + 0x39, "Capslock"},
    {kScan + 0x3A, "F1"}, {kScan + 0x3B, "F2"}, {kScan + 0x3C, "F3"}, {kScan + 0x3D, "F4"},
    {kScan + 0x3E, "F5"}, {kScan + 0x3F, "F6"}, {kScan + 0x40, "F7"}, {kScan + 0x41, "F8"},
    {kScan + 0x42, "F9"}, {kScan + 0x43, "F10"}, {kScan + 0x44, "F11"}, {kScan + 0x45, "F12"},
    {kScan + 0x47, "Scrollock"}, {kScan + 0x48, "Break"}, {kScan + 0x49, "Insert"}, {kScan + 0x4A, "Home"},
    {kScan + 0x4B, "Page up"}, {kScan + 0x4D, "End"}, {kScan + 0x4E, "Page down"},
    {kScan + 0x4F, "Right"}, {kScan + 0x50, "Left"}, {kScan + 0x51, "Down"}, {kScan + 0x52, "Up"},
    {kScan + 0x53, "Numlock"}, {kScan + 0x54, "/"}, {kScan + 0x55, "*"}, {kScan + 0x56, "-"},
    {kScan + 0x57, "+"},
    {kScan + 0x59, "1 numeric"}, {kScan + 0x5A, "2 numeric"}, {kScan + 0x5B, "3 numeric"},
    {kScan + 0x5C, "4 numeric"}, {kScan + 0x5D, "5 numeric"}, {kScan + 0x5E, "6 numeric"},
    {kScan + 0x5F, "7 numeric"}, {kScan + 0x60, "8 numeric"}, {kScan + 0x61, "9 numeric"},
    {kScan + 0x62, "0 numeric"},
    {kScan + 0x68, "F13"}, {kScan + 0x69, "F14"}, {kScan + 0x6A, "F15"}, {kScan + 0x6B, "F16"},
    {kScan + 0x6C, "F17"}, {kScan + 0x6D, "F18"}, {kScan + 0x6E, "F19"}, {kScan + 0x6F, "F20"},
    {kScan + 0x70, "F21"}, {kScan + 0x71, "F22"}, {kScan + 0x72, "F23"}, {kScan + 0x73, "F24"},
    {kScan + 0x76, "Menu"}, {kScan + 0x9C, "Clear"}, {kScan + 0xDC, "Decimal"},
    {kScan + 0xE0, "Control Left"}, {kScan + 0xE1, "Shift Left"}, {kScan + 0xE2, "Alt Left"},
    {kScan + 0xE3, "Left Window"}, {kScan + 0xE4, "Control Right"}, {kScan + 0xE5, "Shift Right"},
    {kScan + 0xE6, "Alt Right"}, {kScan + 0xE7, "Right Window"},
};
// Adding or removing a name stops the build until this count is changed as well.
static_assert(std::size(kKeyNames) == 110);

}  // namespace key_records_detail

namespace kr = key_records_detail;

void age_input_records() {
    kr::age(kr::key_table());
    kr::age(kr::mouse_table());
}

void handle_key_event(const SDL_KeyboardEvent& event) {
    // A repeat would set a held key back to pressed, so it would look newly pressed again and
    // again.
    if (event.repeat != 0) {
        return;
    }
    const bool down = event.type == SDL_KEYDOWN;
    const int keycode = event.keysym.sym;
    if (down && keycode == kr::kReturnKey && (event.keysym.mod & kr::kAltModifiers) != 0) {
        if (key_event_hooks.toggle_fullscreen != nullptr) {
            key_event_hooks.toggle_fullscreen();
        }
        // The key press is swallowed: it gets no record and does not reach the key_down hook.
        return;
    }
    KeyState* existing = kr::find_record(kr::key_table(), keycode);
    if (existing != nullptr) {
        // Pressed since the last ageing: no tick has seen it yet.
        if (!down && existing->state == KeyState::kPressed) {
            existing->release_held = true;
            return;
        }
        // A second press before the next ageing cancels the release kept back by the first tap;
        // otherwise that ageing would release a key that is still down.
        existing->release_held = false;
    }
    record_key_event(keycode, down);
}

// Applies the change at once, without the repeat, Alt+Return and kept-back release handling of
// handle_key_event.
void record_key_event(int keycode, bool down) {
    kr::record(kr::key_table(), keycode, down);
    // Every down reaches the frame, recorded or not.
    if (down && key_event_hooks.key_down != nullptr) {
        key_event_hooks.key_down(keycode);
    }
}

// Releases are not kept back here: a click that starts and ends between two ageings leaves a
// released record, and reads as neither down nor pressed.
void record_mouse_event(int button, bool down) { kr::record(kr::mouse_table(), button, down); }

bool is_key_down(int keycode) { return kr::is_down(kr::key_table(), keycode); }
bool is_key_pressed(int keycode) { return kr::is_pressed(kr::key_table(), keycode); }
bool is_mouse_button_down(int button) { return kr::is_down(kr::mouse_table(), button); }
bool is_mouse_button_pressed(int button) { return kr::is_pressed(kr::mouse_table(), button); }

bool any_key_pressed() {
    for (int i = 0; i < input_records.key_count; ++i) {
        if (input_records.keys[i].state == KeyState::kPressed) {
            return true;
        }
    }
    return false;
}

// Gives an empty string for a code without a name; get_key_binding_text then shows the number
// instead.
std::string get_key_name(int code) {
    for (const kr::KeyName& entry : kr::kKeyNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return {};
}
