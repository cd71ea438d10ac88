// The README's table of the default controls against the bindings the game
// starts with: each key of the table is the default key of its action, and
// the controller column names exactly the buttons, triggers and stick
// directions that set the action's input bit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_test_support.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "support/build_paths.h"

namespace readme_controls_test {

using input_test::GameState;
using input_test::JoystickSubsystem;
using input_test::VirtualDevice;

// The slot ties three things together: it indexes the list of default key names, gives the input
// bit to test, and is reached through the row whose first cell begins with this text.
struct Action {
    const char* starts;  // how the action's cell of the table begins
    int slot;            // its key binding slot, which feeds bit 1 << slot
};
// Slots 0 to 9 are the ten bits that the mask 0x3FF keeps, so an action with a higher slot would
// need a wider mask. The order here need not follow the README, as rows are found by their first
// words.
const Action kActions[] = {
    {"up", 0}, {"down", 1}, {"left", 2}, {"right", 3}, {"attack", 4},
    {"jump", 5}, {"special", 6}, {"pause menu", 7}, {"ammo", 8}, {"extra", 9},
};

// The controls of a game controller by the README's words: a button, or an
// axis pushed to a value.
struct Control {
    // Button A is number 0 in SDL, so "no button" has to be -1; the test takes the axis branch for
    // a negative button.
    int button = -1;
    int axis = -1;
    int value = 0;
};
// The keys must match the README's wording letter for letter. On the stick's vertical axis SDL
// counts upward as negative.
const std::map<std::string, Control> kControls = {
    {"A", {SDL_CONTROLLER_BUTTON_A}},
    {"B", {SDL_CONTROLLER_BUTTON_B}},
    {"X", {SDL_CONTROLLER_BUTTON_X}},
    {"Y", {SDL_CONTROLLER_BUTTON_Y}},
    {"Back", {SDL_CONTROLLER_BUTTON_BACK}},
    {"Guide", {SDL_CONTROLLER_BUTTON_GUIDE}},
    {"Start", {SDL_CONTROLLER_BUTTON_START}},
    {"left stick button", {SDL_CONTROLLER_BUTTON_LEFTSTICK}},
    {"right stick button", {SDL_CONTROLLER_BUTTON_RIGHTSTICK}},
    {"left shoulder", {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
    {"right shoulder", {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
    {"d-pad up", {SDL_CONTROLLER_BUTTON_DPAD_UP}},
    {"d-pad down", {SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
    {"d-pad left", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
    {"d-pad right", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
    {"left trigger", {-1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}},
    {"right trigger", {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767}},
    {"left stick up", {-1, SDL_CONTROLLER_AXIS_LEFTY, -32767}},
    {"left stick down", {-1, SDL_CONTROLLER_AXIS_LEFTY, 32767}},
    {"left stick left", {-1, SDL_CONTROLLER_AXIS_LEFTX, -32767}},
    {"left stick right", {-1, SDL_CONTROLLER_AXIS_LEFTX, 32767}},
    {"right stick up", {-1, SDL_CONTROLLER_AXIS_RIGHTY, -32767}},
    {"right stick right", {-1, SDL_CONTROLLER_AXIS_RIGHTX, 32767}},
};

// Strips spaces only. For " d-pad up " the first kept index is 1 and the last 8, so 8 characters
// are taken.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty text yields no parts at all, not one empty part; a blank controller cell therefore
// lists no controls.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(trimmed(part));
    return parts;
}

// The rows of the table under "## Controls": action, keyboard, controller.
std::vector<std::vector<std::string>> controls_table() {
    // If the file cannot be opened the loop reads nothing, and the row count check in the test
    // fails.
    std::ifstream in(fixtures_dir() + "/../../README.md");
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Every second-level heading decides anew, so the next one after the controls closes the
        // section.
        if (line.starts_with("## ")) inside = line == "## Controls";
        if (!inside || !line.starts_with("| ") || line.starts_with("|---") || line.starts_with("| action ")) continue;
        // The outer bars are cut off first, since the leading one would add an empty cell: "| up |
        // Up | X |" becomes three cells. The closing bar must be the line's last character.
        std::vector<std::string> cells = split(line.substr(1, line.size() - 2), '|');
        rows.push_back(cells);
    }
    return rows;
}

// Runs one round of input handling: the records age before new events arrive, and the bits are
// worked out last, from both.
std::uint32_t one_iteration() {
    age_input_records();
    input_test::pump_joystick_events();
    return update_input_bindings() & 0x3FF;
}

TEST(ReadmeControls, TheTableIsTheDefaultKeysAndControllerBindings) {
    GameState state;
    state.globals.numbers[73] = 1.0;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    set_default_key_bindings();
    std::vector<std::string> key_names;
    // SDL may reuse the buffer behind a key name on the next call, so each name is copied into a
    // string. An action whose key code is 0 expects a blank keyboard cell.
    for (int code : default_key_bindings) key_names.push_back(code == 0 ? "" : SDL_GetKeyName(code));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    // The bits each control sets alone.
    JoystickSubsystem sdl;
    VirtualDevice pad = VirtualDevice::controller("Plain Pad");
    sdl.start();
    auto release_all = [&pad] {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pad.set_button(b, false);
        // Triggers rest at the low end of their raw range and sticks in the middle; the two
        // triggers come last in SDL's axis order, so one comparison separates them.
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) pad.set_axis(a, a >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? -32768 : 0);
    };
    std::map<std::string, std::uint32_t> bits_of;
    for (const auto& [name, control] : kControls) {
        release_all();
        // An iteration with everything released lets the previous control's press pass before the
        // next is measured.
        one_iteration();
        if (control.button >= 0) {
            pad.set_button(control.button, true);
        } else {
            pad.set_axis(control.axis, control.value);
        }
        one_iteration();
        bits_of[name] = input_bits & 0x3FF;
    }
    release_all();

    const auto rows = controls_table();
    ASSERT_EQ(rows.size(), std::size(kActions)) << "the README's controls table has one row per action";
    for (const Action& action : kActions) {
        const std::vector<std::string>* row = nullptr;
        for (const auto& r : rows) {
            // Rows without exactly three cells are passed over, and a later match replaces an
            // earlier one.
            if (r.size() == 3 && r[0].starts_with(action.starts)) row = &r;
        }
        ASSERT_NE(row, nullptr) << "no row for " << action.starts;
        EXPECT_EQ((*row)[1], key_names[static_cast<std::size_t>(action.slot)]) << action.starts;

        // For "jump", slot 5 gives 1 << 5 = 32.
        const std::uint32_t bit = 1u << action.slot;
        std::set<std::string> listed;
        for (const std::string& name : split((*row)[2], ',')) {
            EXPECT_TRUE(kControls.contains(name)) << "the README names an unknown control \"" << name << "\"";
            listed.insert(name);
        }
        std::set<std::string> setting;
        // A control that sets several bits counts for each of those actions.
        for (const auto& [name, bits] : bits_of) {
            if ((bits & bit) != 0) setting.insert(name);
        }
        // Comparing sets catches both a listed control that does nothing here and a working one
        // left out; order and repeats in the cell do not matter.
        EXPECT_EQ(listed, setting) << action.starts;
    }
}

}  // namespace readme_controls_test
