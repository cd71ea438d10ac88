/*
 * Tests how keys, buttons and sticks turn into input bits, and how bindings are saved, rebound and
 * shown as text. A test sets up bindings or profiles, plays events through iteration(), and
 * compares the newly pressed bits it returns with the held state in input_bits. The binding
 * tables, the profile map, the pointer to the active table and the bit words are globals, so tests
 * fill or clear them before checking. For controllers, the virtual device is made before the
 * joystick subsystem starts, and an iteration must run before a newly seen one has a profile. The
 * string tests spell out the stored bytes by hand and also load them back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "input/joysticks.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "input_test_support.h"
#include "support/scratch_files.h"

namespace key_bindings_test {

using input_test::GameState;
using input_test::JoystickSubsystem;
using input_test::pump_joystick_events;
using input_test::VirtualDevice;
using scratch::u32;

// Indexed by binding slot, so the order is part of the data: slots 0 to 8 give the bits checked in
// KeyboardBits, and slot 9 has no key.
constexpr int kDefaultKeys[kKeyBindingCount] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, 'z',
                                                'x',     'c',       SDLK_RETURN, 'v',     0};

// Fills both tables by hand, so tests need neither the video subsystem nor a particular keyboard
// layout. The default table has to be filled too, because reset_key_binding() takes a slot back to
// it.
void use_default_keys() {
    for (int i = 0; i < kKeyBindingCount; ++i) {
        key_bindings[static_cast<std::size_t>(i)] = kDefaultKeys[i];
        default_key_bindings[static_cast<std::size_t>(i)] = kDefaultKeys[i];
    }
}

// One main-loop iteration: age the records, the key events of the poll, the
// bindings. Returns the bits pressed in it.
std::uint32_t iteration(const std::vector<std::pair<int, bool>>& keys = {}) {
    // Ageing has to come before this iteration's events. A key recorded earlier then counts as
    // held, while one recorded below still counts as freshly pressed when the bindings are
    // updated.
    age_input_records();
    pump_joystick_events();
    for (const auto& [code, down] : keys) {
        record_key_event(code, down);
    }
    // The result holds only bits that went down in this iteration; input_bits keeps the ones that
    // are still held.
    return update_input_bindings();
}

// ---- Keyboard ----

TEST(DefaultKeys, ComeFromTheKeyboardLayout) {
    // Reading the keyboard layout needs SDL's video subsystem, so the test stops here if it can't
    // be started.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    input_test::reset_input_state();
    set_default_key_bindings();
    // SDL can be shut down before the comparisons because they only read the two arrays filled
    // above.
    SDL_Quit();
    for (int i = 0; i < kKeyBindingCount; ++i) {
        EXPECT_EQ(default_key_bindings[static_cast<std::size_t>(i)], kDefaultKeys[i]) << "slot " << i;
    }
    EXPECT_EQ(key_bindings, default_key_bindings);
}

// Presses, holds and releases one key per case. With global 73 negative, z and x exchange only
// their upper bits: z goes from 0x10 | 0x800 to 0x10 | 0x400, and x the other way round. The lower
// bits 0x10 and 0x20 stay put, and a 73 of zero behaves like a positive one.
TEST(KeyboardBits, EachDefaultKeyAndTheExchangeByGlobalValue73) {
    struct Case {
        int key;
        double global_73;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {SDLK_UP, 1.0, 0x1},        {SDLK_DOWN, 1.0, 0x2},   {SDLK_LEFT, 1.0, 0x4},
        {SDLK_RIGHT, 1.0, 0x8},     {'z', 1.0, 0x10 | 0x800}, {'x', 1.0, 0x20 | 0x400},
        {'c', 1.0, 0x40},           {SDLK_RETURN, 1.0, 0x80}, {'v', 1.0, 0x100},
        {'z', -1.0, 0x10 | 0x400},  {'x', -1.0, 0x20 | 0x800}, {'c', -1.0, 0x40},
        {'z', 0.0, 0x10 | 0x800},   {'b', 1.0, 0},  // no slot
    };
    for (const Case& c : cases) {
        GameState state;
        use_default_keys();
        key_bindings[9] = 'b';  // slot 9 feeds no bit
        state.globals.numbers[73] = c.global_73;
        // 5 is neither of the values the input code writes here, so the check below can tell a
        // write of 0 by a bound key from no write at all. The unbound 'b' must leave the 5
        // standing.
        state.globals.numbers[57] = 5.0;
        const std::string what = get_key_name(c.key) + " with 73 at " + std::to_string(c.global_73);

        EXPECT_EQ(iteration({{c.key, true}}), c.bits) << what;
        EXPECT_EQ(input_bits, c.bits) << what;
        EXPECT_EQ(state.global(57), c.bits != 0 ? 0.0 : 5.0) << what;
        EXPECT_EQ(iteration(), 0u) << what << ": held, not pressed again";
        EXPECT_EQ(input_bits, c.bits) << what;
        // The extra top bit is not set in input_bits, so a true result shows that one shared bit
        // is enough and the whole mask need not match. For 'b' the mask is the top bit alone and
        // the answer is false.
        EXPECT_EQ(test_input_bits(c.bits | 0x80000000u), c.bits != 0) << what;
        EXPECT_FALSE(test_input_bits(~c.bits)) << what;
        iteration({{c.key, false}});
        EXPECT_EQ(input_bits, 0u) << what;
    }
}

// Follows the difference between held and pressed bits. With left held (0x4), pressing x makes
// input_bits 0x424, but only 0x420 is returned. Releasing left returns 0 even though x is still
// down.
TEST(KeyboardBits, TwoKeysTogetherAndThePressedBitsOfEachIteration) {
    GameState state;
    use_default_keys();
    EXPECT_EQ(iteration({{SDLK_LEFT, true}}), 0x4u);
    EXPECT_EQ(iteration({{'x', true}}), 0x20u | 0x400u);
    EXPECT_EQ(input_bits, 0x4u | 0x20u | 0x400u);
    // previous_input_bits is the held state from before the latest update, here left alone.
    EXPECT_EQ(previous_input_bits, 0x4u);
    EXPECT_EQ(iteration({{SDLK_LEFT, false}}), 0u);
    EXPECT_EQ(input_bits, 0x20u | 0x400u);
}

// The keyboard string is the tag 'C' followed by ten 4-byte key codes, which makes 1 + 10 * 4 = 41
// bytes.
TEST(KeyboardString, ByteForByteAndBack) {
    GameState state;
    // The codes include zero, negative numbers and the largest int, so every 32-bit pattern must
    // be stored unchanged. The string therefore contains zero bytes and can't be handled as a C
    // string.
    const std::array<int, kKeyBindingCount> keys = {SDLK_UP, 'a', -2, 0x40000058, 0, 13, 'z', 0x7fffffff, 1, 'v'};
    key_bindings = keys;
    std::string expected = "C";
    for (int k : keys) {
        expected += u32(static_cast<std::uint32_t>(k));
    }
    ASSERT_EQ(expected.size(), 41u);
    EXPECT_EQ(get_keyboard_profile_string(), expected);

    key_bindings = {};
    // Bytes after the first 41 are ignored, so a longer string still loads.
    load_keyboard_profile_string(expected + "tail");
    EXPECT_EQ(key_bindings, keys);

    struct Rejected {
        const char* name;
        std::string text;
    };
    const Rejected rejected[] = {
        {"empty", ""},
        {"wrong tag", "Q" + expected.substr(1)},
        {"40 bytes", expected.substr(0, 40)},
    };
    for (const Rejected& r : rejected) {
        // Starting from zeros makes a partial load visible: the 40-byte text lacks just its last
        // byte, yet not even its first nine complete codes may be taken over.
        key_bindings = {};
        load_keyboard_profile_string(r.text);
        EXPECT_EQ(key_bindings, (std::array<int, kKeyBindingCount>{})) << r.name;
    }
}

TEST(KeyRebind, WaitsForAFreshKeyPressThenTakesIt) {
    GameState state;
    use_default_keys();
    // 'm' goes down before the rebind starts, so its record is already old and must not be
    // mistaken for the player's choice.
    iteration({{'m', true}});
    begin_key_rebind(6);
    EXPECT_TRUE(is_key_rebind_active());
    iteration();
    EXPECT_TRUE(is_key_rebind_active()) << "a held key does not end the rebind";
    iteration({{'m', false}});
    EXPECT_TRUE(is_key_rebind_active()) << "nor does a release";
    // The update has to store the new key before it works out the bits. That is why bit 0x40,
    // which belongs to slot 6, is already set after this same iteration.
    iteration({{'k', true}});
    EXPECT_FALSE(is_key_rebind_active());
    EXPECT_EQ(key_bindings[6], 'k');
    EXPECT_EQ(get_key_binding_text(6), "K");
    EXPECT_TRUE(test_input_bits(0x40)) << "the new key acts at once";

    // Rebinding to a key with no name; then back to the default.
    begin_key_rebind(0);
    // SDL builds this code from scancode 70 with bit 30 set: 1073741824 + 70 = 1073741894, the
    // number shown in the fallback text.
    iteration({{SDLK_PRINTSCREEN, true}});
    EXPECT_EQ(key_bindings[0], SDLK_PRINTSCREEN);
    EXPECT_EQ(get_key_binding_text(0), "Key 1073741894");
    reset_key_binding(0);
    EXPECT_EQ(get_key_binding_text(0), "Up");
}

// A code without a display name is printed as a signed decimal, so ',' shows as its character code
// 44 and -5 keeps its sign. The keypad's Enter shares the name of the main Return key.
TEST(KeyBindingText, NameOrKeyAndTheNumber) {
    GameState state;
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {SDLK_UP, "Up"}, {'z', "Z"}, {SDLK_KP_ENTER, "Return"}, {',', "Key 44"}, {0, "Key 0"}, {-5, "Key -5"},
    };
    for (const Case& c : cases) {
        key_bindings[3] = c.code;
        EXPECT_EQ(get_key_binding_text(3), c.text);
    }
}

// ---- Controller bits ----

// Raw stick values for a direction in degrees (0 right, 90 up) and a length.
std::pair<int, int> stick(double degrees, double length) {
    // Scales the unit circle to SDL's axis range. For example, 90 degrees at length 1 gives x = 0
    // and y = -32767, and 45 degrees at 0.4 gives about 9268 and -9268.
    const double r = degrees * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(length * std::cos(r) * 32767.0)),
            static_cast<int>(std::lround(-length * std::sin(r) * 32767.0))};  // SDL's y grows downward
}

// Gives each test a connected pad and the default keys. release_all() only changes the device; the
// input code sees the change at the next iteration().
class ControllerBits : public testing::Test {
protected:
    void SetUp() override {
        // The device must exist before the subsystem starts, so that it is already there when SDL
        // looks for joysticks.
        pad = VirtualDevice::controller("Plain Pad");
        sdl.start();
        use_default_keys();
    }
    void release_all() {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            pad.set_button(b, false);
        }
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            // A trigger at rest reports the bottom of the raw range, whereas a stick rests at 0. A
            // raw 0 would mean a trigger pulled half way. The comparison works because SDL numbers
            // the two triggers after the four stick axes.
            pad.set_axis(a, a >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? -32768 : 0);
        }
    }

    // Members are destroyed in reverse order, so the pad goes first, then the subsystem, and the
    // game state last.
    GameState state;
    JoystickSubsystem sdl;
    VirtualDevice pad;
};

// Runs the same table with global 73 positive and negative, because the exchange of upper bits
// applies to the keyboard only. Controls without a binding, such as back and guide, must give no
// bits and leave global 57 alone.
TEST_F(ControllerBits, DefaultBindingsOfButtonsAndTriggers) {
    struct Case {
        const char* name;
        int button;  // -1: an axis
        int axis;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"A", SDL_CONTROLLER_BUTTON_A, -1, 0x20 | 0x400},
        {"B", SDL_CONTROLLER_BUTTON_B, -1, 0x10 | 0x800},
        {"X", SDL_CONTROLLER_BUTTON_X, -1, 0x40},
        {"Y", SDL_CONTROLLER_BUTTON_Y, -1, 0x100},
        {"back", SDL_CONTROLLER_BUTTON_BACK, -1, 0},
        {"guide", SDL_CONTROLLER_BUTTON_GUIDE, -1, 0},
        {"start", SDL_CONTROLLER_BUTTON_START, -1, 0x80},
        {"left stick", SDL_CONTROLLER_BUTTON_LEFTSTICK, -1, 0},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0x200},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 0x40},
        {"pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0x1},
        {"pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0x2},
        {"pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0x4},
        {"pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0x8},
        {"right trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0x10 | 0x800},
        {"left trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0x200},
    };
    for (double global_73 : {1.0, -1.0}) {
        state.globals.numbers[73] = global_73;
        for (const Case& c : cases) {
            release_all();
            // Lets the input code see everything released. Without it, a control sharing a bit
            // with the previous one would not count as newly pressed.
            iteration();
            // Cleared after the release, so that a 1 found below was written by this case's press.
            state.globals.numbers[57] = 0.0;
            if (c.button >= 0) {
                pad.set_button(c.button, true);
            } else {
                pad.set_axis(c.axis, 32767);
            }
            EXPECT_EQ(iteration(), c.bits) << c.name << ", 73 at " << global_73;
            EXPECT_EQ(input_bits, c.bits) << c.name;
            EXPECT_EQ(state.global(57), c.bits != 0 ? 1.0 : 0.0) << c.name;
        }
    }
}

// At full length, 30 degrees is still plain right while 40 degrees is already a diagonal. At 30,
// 60, 120, 150 and -150 degrees the smaller component is half of full travel and must not count
// yet. Along a single axis, a length of 0.45 gives nothing and 0.55 gives a direction.
TEST_F(ControllerBits, StickSectors) {
    struct Case {
        double degrees;
        double length;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {0, 1, kInputRight},
        {30, 1, kInputRight},
        {40, 1, kInputUp | kInputRight},
        {45, 1, kInputUp | kInputRight},
        {50, 1, kInputUp | kInputRight},
        {60, 1, kInputUp},
        {90, 1, kInputUp},
        {120, 1, kInputUp},
        {135, 1, kInputUp | kInputLeft},
        {150, 1, kInputLeft},
        {180, 1, kInputLeft},
        {-150, 1, kInputLeft},
        {-135, 1, kInputDown | kInputLeft},
        {-90, 1, kInputDown},
        {-45, 1, kInputDown | kInputRight},
        {-20, 1, kInputRight},
        {45, 0.4, 0},
        {90, 0.45, 0},
        {-90, 0.55, kInputDown},
        {180, 0.55, kInputLeft},
    };
    for (const Case& c : cases) {
        release_all();
        iteration();
        const auto [x, y] = stick(c.degrees, c.length);
        pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad.set_axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        iteration();
        EXPECT_EQ(input_bits, c.bits) << c.degrees << " degrees at " << c.length;
    }
}

TEST_F(ControllerBits, PadAndStickCombinePerDirection) {
    // Pad up against the stick fully down: nothing.
    pad.set_button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    // Down is positive on this axis. Opposite directions from the pad and the stick cancel out, so
    // neither the up nor the down bit may be set.
    pad.set_axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    iteration();
    EXPECT_EQ(input_bits, 0u);
    // Pad right with the stick up: a diagonal.
    release_all();
    pad.set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad.set_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    iteration();
    EXPECT_EQ(input_bits, kInputUp | kInputRight);
}

TEST_F(ControllerBits, KeyboardAndControllerTogether) {
    pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
    // Bits from both sources are merged: 0x2 comes from the down key, and 0x20 | 0x400 from button
    // A.
    EXPECT_EQ(iteration({{SDLK_DOWN, true}}), 0x2u | 0x20u | 0x400u);
    EXPECT_EQ(state.global(57), 1.0) << "the controller is seen after the keyboard";
}

// ---- Default tables and the controller string ----

// The 12 stored bytes of one binding.
std::string binding_bytes(int is_axis, int number, int negative) {
    // Both flags take one byte followed by three filler bytes, with the 4-byte number between
    // them: 4 + 4 + 4 = 12. The braces build the string from single characters, so the zero bytes
    // are kept.
    return std::string{static_cast<char>(is_axis), 0, 0, 0} + u32(static_cast<std::uint32_t>(number)) +
           std::string{static_cast<char>(negative), 0, 0, 0};
}

// Columns are axis flag, number and negative flag. Numbers are SDL's index plus one, which leaves
// 0 free to mean empty: entry 8 holds 1 for button A (SDL index 0), and entry 0 holds axis 2 for
// the left stick's y (SDL index 1) in its negative direction, which is up.
const int kDefaultRows[kControllerBindingCount][3] = {
    {1, 2, 1}, {1, 2, 0}, {1, 1, 1}, {1, 1, 0}, {0, 12, 0}, {0, 13, 0}, {0, 14, 0}, {0, 15, 0}, {0, 1, 0},
    {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 7, 0}, {0, 10, 0}, {0, 11, 0}, {1, 6, 0}, {1, 5, 0},
};

TEST(ControllerString, OneProfileByteForByte) {
    GameState state;
    ControllerProfile profile;
    profile.kind = 2;
    profile.bindings = default_controller_bindings;
    profile.bindings[8] = {0, 3, 0};
    // A negative number checks that the field is written as a full signed 32-bit value.
    profile.bindings[15] = {1, -7, 1};
    controller_profiles["03abc"] = profile;

    // A profile record is the GUID's length, the GUID, the layout kind, and then the 17 bindings.
    std::string expected = "Q" + u32(1) + u32(5) + "03abc" + u32(2);
    for (int i = 0; i < kControllerBindingCount; ++i) {
        const int* row = kDefaultRows[i];
        if (i == 8) {
            expected += binding_bytes(0, 3, 0);
        } else if (i == 15) {
            expected += binding_bytes(1, -7, 1);
        } else {
            expected += binding_bytes(row[0], row[1], row[2]);
        }
    }
    // 5 bytes of tag and count, 4 of GUID length, 5 of GUID, then 208 for the kind and bindings (4
    // + 17 * 12).
    ASSERT_EQ(expected.size(), 5u + 4 + 5 + 208);
    // The writer reserves 336 bytes per profile and leaves the rest zero. This record uses 4 + 5 +
    // 208 = 217 of them, so 119 zero bytes follow.
    expected.resize(5 + 336, '\0');
    EXPECT_EQ(get_controller_profiles_string(), expected);

    controller_profiles.clear();
    EXPECT_EQ(get_controller_profiles_string(), "Q" + u32(0));
}

TEST(ControllerString, SavedAndLoadedAgainRestoresEveryProfile) {
    GameState state;
    ControllerProfile custom;
    custom.kind = 2;
    custom.bindings[0] = {1, 2, 1};
    custom.bindings[8] = {0, 24, 0};
    custom.bindings[16] = {7, -1, 255};  // stored bytes as they are
    ControllerProfile playstation;
    playstation.kind = 1;
    playstation.bindings = default_controller_bindings;
    controller_profiles["030000004c050000c405000011010000"] = custom;
    controller_profiles["ps"] = playstation;
    controller_profiles[""] = ControllerProfile{};
    // This record alone takes 4 + 200 + 208 = 412 bytes, more than one profile's 336. The records
    // are packed one after another, so all four need only 1082 of the 1344 bytes reserved and the
    // total size stays the same.
    controller_profiles[std::string(200, 'g')] = custom;
    const auto saved = controller_profiles;

    const std::string text = get_controller_profiles_string();
    EXPECT_EQ(text.size(), 5u + 336 * 4);
    controller_profiles.clear();
    load_controller_profiles_string(text);
    EXPECT_EQ(controller_profiles, saved);
    // Loading replaces the map, so a pointer to a table inside the old one would be left dangling.
    // The loader therefore goes back to the default table.
    EXPECT_EQ(active_controller_bindings, &default_controller_bindings);
}

// With a 300-byte GUID the record needs 4 + 300 + 208 = 512 bytes, beyond the 336 reserved. The
// string must grow to fit and then ends without any filler.
TEST(ControllerString, AGuidLongerThanTheRoomOfItsProfileStillFits) {
    GameState state;
    ControllerProfile profile;
    profile.kind = 1;
    profile.bindings[3] = {1, 3, 1};
    const std::string guid(300, 'g');
    controller_profiles[guid] = profile;
    const std::string text = get_controller_profiles_string();
    // Entry 3 is the only one filled, so it stands between 3 and 13 empty bindings of 12 bytes, 17
    // in all.
    EXPECT_EQ(text, "Q" + u32(1) + u32(300) + guid + u32(1) + std::string(3 * 12, '\0') + binding_bytes(1, 3, 1) +
                        std::string(13 * 12, '\0'));
    controller_profiles.clear();
    load_controller_profiles_string(text);
    ASSERT_EQ(controller_profiles.count(guid), 1u);
    EXPECT_EQ(controller_profiles.at(guid), profile);
}

// Three outcomes are covered. Good data replaces the profiles, a text without the 'Q' tag clears
// them, and a tagged but damaged text changes nothing.
TEST(ControllerString, LoadingKeepsOrReplacesTheProfiles) {
    GameState state;
    // A complete record of 4 + 3 + 4 + 204 = 215 bytes. Its binding bytes are all 1, so the check
    // at the end can tell which of them are read.
    const std::string one = u32(3) + "abc" + u32(2) + std::string(208 - 4, '\x01');
    const std::string two = u32(3) + "def" + u32(1) + std::string(208 - 4, '\0');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> guids;  // empty with kept: the old profiles stay
        bool kept;
    };
    // Damage anywhere rejects the whole text, even when the first record is complete, so nothing
    // may be replaced until everything has been read. The length 0xffffff30 is 2^32 - 208: adding
    // the 208 bytes after the GUID in 32 bits gives 0, which would pass a careless bounds check.
    const Case cases[] = {
        {"two profiles", "Q" + u32(2) + one + two, {"abc", "def"}, false},
        {"filler after them", "Q" + u32(2) + one + two + std::string(300, '\x7f'), {"abc", "def"}, false},
        {"the same GUID twice", "Q" + u32(2) + one + one, {"abc"}, false},
        {"no profiles", "Q" + u32(0) + std::string(10, '\0'), {}, false},
        {"empty", "", {}, false},
        {"keyboard string", "C" + std::string(40, '\0'), {}, false},
        {"no count", "Q\x01\x00", {}, true},
        {"only the tag", "Q", {}, true},
        {"last profile cut short", "Q" + u32(2) + one + two.substr(0, two.size() - 1), {}, true},
        {"GUID length past the end", "Q" + u32(1) + u32(100) + "abc" + std::string(208, '\0'), {}, true},
        {"GUID length that wraps a 32-bit sum", "Q" + u32(1) + u32(0xffffff30u) + std::string(300, '\0'), {}, true},
        {"GUID length 2^32 - 1", "Q" + u32(1) + u32(0xffffffffu) + std::string(300, '\0'), {}, true},
        {"count past the profiles", "Q" + u32(0xffffffffu) + one + two, {}, true},
    };
    for (const Case& c : cases) {
        controller_profiles.clear();
        ControllerProfile old;
        old.kind = 2;
        controller_profiles["old"] = old;
        // Points into the profile map on purpose. A load that replaces the profiles must move this
        // pointer away, and a rejected one must leave the same entry at the same address.
        active_controller_bindings = &controller_profiles["old"].bindings;
        const auto before = controller_profiles;

        load_controller_profiles_string(c.text);
        if (c.kept) {
            EXPECT_EQ(controller_profiles, before) << c.name;
            EXPECT_EQ(active_controller_bindings, &controller_profiles["old"].bindings) << c.name;
            continue;
        }
        EXPECT_EQ(active_controller_bindings, &default_controller_bindings) << c.name;
        ASSERT_EQ(controller_profiles.size(), c.guids.size()) << c.name;
        for (const std::string& guid : c.guids) {
            EXPECT_EQ(controller_profiles.count(guid), 1u) << c.name << ": " << guid;
        }
    }
    load_controller_profiles_string("Q" + u32(1) + one);
    const ControllerProfile& abc = controller_profiles.at("abc");
    EXPECT_EQ(abc.kind, 2);
    // Of the twelve 1 bytes, the flags take one each and the number takes four, hence 0x01010101.
    EXPECT_EQ(abc.bindings[0], (ControllerBinding{1, 0x01010101, 1})) << "filler bytes are not read";
}

TEST(DefaultControllerBindings, AreTheDocumentedTable) {
    for (int i = 0; i < kControllerBindingCount; ++i) {
        // Checks the table's raw values, so that a changed entry is reported by its index and not
        // only as a wrong bit in another test.
        const ControllerBinding expected{static_cast<std::uint8_t>(kDefaultRows[i][0]), kDefaultRows[i][1],
                                         static_cast<std::uint8_t>(kDefaultRows[i][2])};
        EXPECT_EQ(default_controller_bindings[static_cast<std::size_t>(i)], expected) << "entry " << i;
    }
}

// The sign is shown for axes only; a button ignores its negative flag. A button number of 0 reads
// as empty whatever that flag says.
TEST(ButtonBindingText, AxisButtonOrEmpty) {
    GameState state;
    struct Case {
        ControllerBinding binding;
        const char* text;
    };
    const Case cases[] = {
        {{1, 2, 1}, "-Axis 2"}, {{1, 6, 0}, "+Axis 6"}, {{0, 3, 0}, "Button 3"},
        {{0, 3, 1}, "Button 3"}, {{0, 0, 0}, "(empty)"}, {{0, 0, 1}, "(empty)"},
    };
    ControllerBindings table{};
    // The text is looked up through the active table pointer, so a local table can stand in for a
    // controller's profile.
    active_controller_bindings = &table;
    for (const Case& c : cases) {
        table[11] = c.binding;
        EXPECT_EQ(get_button_binding_text(11), c.text);
    }
    // The pointer must leave the local table before the function returns and the table is gone.
    active_controller_bindings = &default_controller_bindings;
    EXPECT_EQ(get_button_binding_text(0), "-Axis 2");
    EXPECT_EQ(get_button_binding_text(12), "Button 7");
}

// ---- Profiles, layouts and rebinding ----

TEST(PlayStationNames, ByTheirMarks) {
    struct Case {
        const char* name;
        bool playstation;
    };
    const Case cases[] = {
        {"PS4 Controller", true},       {"ps3 pad", true},      {"Generic PS2 adapter", true},
        {"Sony DualShock 4", true},     {"DUALSHOCK", true},    {"PS5 Controller", false},
        {"Xbox 360 Controller", false}, {"PlayStation(R)3", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_playstation_controller(c.name), c.playstation) << c.name;
    }
}

// A new controller gets kind 1 if its name looks like a PlayStation pad and 0 otherwise, with the
// default bindings in both cases. The kind is copied to global 71, and to setting10 only if that
// key already exists; a missing key is not created.
TEST(ControllerProfiles, FirstSightChoosesTheLayoutAndSetsSetting10OnlyWhenPresent) {
    struct Case {
        const char* device;
        bool setting_present;
        int kind;
    };
    const Case cases[] = {
        {"Wireless DualShock Pad", true, 1},
        {"Wireless DualShock Pad", false, 1},
        {"Plain Pad", true, 0},
    };
    for (const Case& c : cases) {
        GameState state;
        JoystickSubsystem sdl;
        if (c.setting_present) {
            // 7 differs from both expected kinds, so the check below proves that the setting was
            // overwritten.
            state.settings.insert_int("setting10", 7);
        }
        const VirtualDevice pad = VirtualDevice::controller(c.device);
        sdl.start();
        iteration();
        const std::string guid = pad.guid();
        ASSERT_EQ(controller_profiles.count(guid), 1u) << c.device;
        EXPECT_EQ(controller_profiles.at(guid).kind, c.kind) << c.device;
        EXPECT_EQ(controller_profiles.at(guid).bindings, default_controller_bindings) << c.device;
        EXPECT_EQ(state.global(71), c.kind) << c.device;
        EXPECT_EQ(state.settings.has_key("setting10"), c.setting_present) << c.device;
        if (c.setting_present) {
            EXPECT_EQ(state.settings.get_number("setting10"), c.kind) << c.device;
        }
        EXPECT_EQ(active_controller_bindings, &default_controller_bindings) << c.device;
        EXPECT_EQ(last_controller_guid, guid);
    }
}

TEST(ControllerProfiles, AStoredCustomProfileIsUsedForItsController) {
    GameState state;
    JoystickSubsystem sdl;
    const VirtualDevice pad = VirtualDevice::controller("Stored Pad");
    ControllerProfile custom;
    custom.kind = 2;
    // Button number 4 is Y, and entry 8 is the one that gives 0x20 | 0x400.
    custom.bindings[8] = {0, 4, 0};  // Y gives bit 5
    controller_profiles[pad.guid()] = custom;
    // Passes the profile through its saved form, so the controller is matched by GUID against what
    // was loaded.
    load_controller_profiles_string(get_controller_profiles_string());
    sdl.start();
    pad.set_button(SDL_CONTROLLER_BUTTON_Y, true);
    iteration();
    EXPECT_EQ(state.global(71), 2.0);
    EXPECT_EQ(active_controller_bindings, &controller_profiles.at(pad.guid()).bindings);
    EXPECT_EQ(input_bits, 0x20u | 0x400u);
    EXPECT_EQ(get_button_binding_text(0), "(empty)");

    // The options page switches the layout back to the default one.
    set_controller_layout(0);
    // Kind 0 uses the shared default table in place of the profile's own. Y is still held, so the
    // next iteration gives its default bit 0x100.
    EXPECT_EQ(active_controller_bindings, &default_controller_bindings);
    EXPECT_EQ(controller_profiles.at(pad.guid()).kind, 0);
    iteration();
    EXPECT_EQ(input_bits, 0x100u);
}

TEST(ControllerProfiles, NothingHappensWithoutAControllerOrASettingsStore) {
    GameState state;
    state.globals.numbers[71] = 1.0;
    // With no controller there is no GUID to file a profile under, so the request is dropped and
    // global 71 keeps its 1.
    set_controller_layout(2);
    EXPECT_TRUE(controller_profiles.empty());
    EXPECT_EQ(state.global(71), 1.0);
    check_active_controller();
    EXPECT_TRUE(controller_profiles.empty());

    JoystickSubsystem sdl;
    VirtualDevice::controller("Early Pad");
    sdl.start();
    state.frames.settings_store = nullptr;
    check_active_controller();
    EXPECT_TRUE(controller_profiles.empty()) << "the settings store is not loaded yet";
    EXPECT_EQ(last_controller_guid, "");
}

// Starts every rebind test from a pad already recognised as a PlayStation one, with a kind 1
// profile on the default bindings.
class ButtonRebind : public testing::Test {
protected:
    void SetUp() override {
        state.settings.insert_int("setting10", 0);
        pad = VirtualDevice::controller("DualShock 4 Test");
        sdl.start();
        use_default_keys();
        // The first iteration notices the controller and creates the profile that own() reads.
        iteration();
        guid = pad.guid();
        ASSERT_EQ(controller_profiles.at(guid).kind, 1);
    }
    // Looks the profile up on each call, because a load replaces the map and would invalidate a
    // stored reference.
    const ControllerBinding& own(int entry) { return controller_profiles.at(guid).bindings[entry]; }

    GameState state;
    JoystickSubsystem sdl;
    VirtualDevice pad;
    std::string guid;
};

// Starting a rebind turns the profile into a custom one: it takes over the default bindings and
// clears the chosen entry. The shared default table must stay as it was, since other controllers
// use it.
TEST_F(ButtonRebind, AButtonTakesTheEntryAndActsOnlyAfterItWasLetGo) {
    begin_button_rebind(8);
    EXPECT_TRUE(is_button_rebind_active());
    EXPECT_EQ(state.global(71), 2.0);
    EXPECT_EQ(own(8), (ControllerBinding{0, 0, 0})) << "cleared while it waits";
    EXPECT_EQ(default_controller_bindings[8], (ControllerBinding{0, 1, 0}));

    iteration();
    EXPECT_TRUE(is_button_rebind_active());
    EXPECT_EQ(controller_profiles.at(guid).kind, 2);
    EXPECT_EQ(active_controller_bindings, &controller_profiles.at(guid).bindings);
    EXPECT_EQ(get_button_binding_text(8), "(empty)");

    // X ends the rebind; X is also entry 10 (bit 6) and now entry 8 (bit 5).
    pad.set_button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(iteration(), 0u) << "the finishing button does not act";
    EXPECT_FALSE(is_button_rebind_active());
    EXPECT_EQ(own(8), (ControllerBinding{0, 3, 0}));
    EXPECT_EQ(get_button_binding_text(8), "Button 3");
    // Holds what the finishing button would trigger under the new bindings: 0x20 | 0x400 from
    // entry 8 and 0x40 from entry 10.
    EXPECT_EQ(suppressed_pad_bits, 0x20u | 0x400u | 0x40u);
    EXPECT_EQ(iteration(), 0u) << "still held";
    EXPECT_EQ(input_bits, 0u);

    // Another controller bit in the meantime is held back as well; the
    // keyboard is not.
    pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(iteration({{SDLK_UP, true}}), 0x1u);
    pad.set_button(SDL_CONTROLLER_BUTTON_A, false);

    pad.set_button(SDL_CONTROLLER_BUTTON_X, false);
    iteration({{SDLK_UP, false}});
    // Once the button is let go the suppression ends, and the next press gives all of its bits.
    EXPECT_EQ(suppressed_pad_bits, 0u);
    pad.set_button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(iteration(), 0x20u | 0x400u | 0x40u);
}

TEST_F(ButtonRebind, AxesTakeTheEntryWithTheirDirectionAndWinOverAButton) {
    struct Case {
        int entry;
        int axis;
        int raw;
        bool with_button;
        const char* text;
    };
    const Case cases[] = {
        {15, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, false, "+Axis 6"},
        {2, SDL_CONTROLLER_AXIS_LEFTX, -32768, false, "-Axis 1"},
        {9, SDL_CONTROLLER_AXIS_LEFTY, -20000, true, "-Axis 2"},
        {4, SDL_CONTROLLER_AXIS_RIGHTY, 20000, false, "+Axis 4"},
    };
    for (const Case& c : cases) {
        begin_button_rebind(c.entry);
        iteration();
        // Half way is not enough.
        pad.set_axis(c.axis, c.raw > 0 ? 15000 : -15000);
        // Triggers skip this check because their raw range starts at -32768: 15000 is already
        // about 73 percent of the pull. On a stick it is about 46 percent, which must not end the
        // rebind, while the 20000 used below is about 61 percent.
        if (c.axis < SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            iteration();
            EXPECT_TRUE(is_button_rebind_active()) << c.text;
        }
        pad.set_axis(c.axis, c.raw);
        if (c.with_button) {
            // Button and axis arrive in the same iteration, and the text expected afterwards names
            // the axis.
            pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
        }
        iteration();
        EXPECT_FALSE(is_button_rebind_active()) << c.text;
        EXPECT_EQ(get_button_binding_text(c.entry), c.text);
        // Returns the device to rest and lets an iteration see it, so the next case does not begin
        // with a control still held.
        pad.set_axis(c.axis, c.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? -32768 : 0);
        pad.set_button(SDL_CONTROLLER_BUTTON_A, false);
        iteration();
    }
    // Saved and loaded, the custom profile comes back with its new bindings.
    const ControllerProfile before = controller_profiles.at(guid);
    load_controller_profiles_string(get_controller_profiles_string());
    EXPECT_EQ(controller_profiles.at(guid), before);
    EXPECT_EQ(before.kind, 2);
}

// The entry is cleared when the rebind starts and cancelling does not bring the old binding back,
// so Start no longer does anything.
TEST_F(ButtonRebind, CancelLeavesTheEntryEmpty) {
    begin_button_rebind(12);
    iteration();
    cancel_button_rebind();
    EXPECT_FALSE(is_button_rebind_active());
    pad.set_button(SDL_CONTROLLER_BUTTON_START, true);
    iteration();
    EXPECT_EQ(get_button_binding_text(12), "(empty)");
    EXPECT_EQ(input_bits, 0u);
}

// Without a controller there is no own profile to clear the entry in. Global 71 still changes to
// 2, but the shared default table must not be cleared in its place.
TEST(ButtonRebindWithoutController, LeavesTheDefaultTableAlone) {
    GameState state;
    const ControllerBindings defaults = default_controller_bindings;
    begin_button_rebind(8);
    EXPECT_EQ(state.global(71), 2.0);
    EXPECT_EQ(default_controller_bindings, defaults);
    iteration();
    EXPECT_TRUE(is_button_rebind_active()) << "nothing to end it";
    cancel_button_rebind();
    EXPECT_EQ(default_controller_bindings, defaults);
}

// The build flag makes the update set global 73 to -1 before it works out the bits, so z already
// gives 0x400 instead of 0x800 in the first iteration. As with setting10, setting11 is updated
// only if it exists and is not created.
TEST(JapaneseBuild, ExchangesTheConfirmKeysAndSetsSetting11WhenPresent) {
    for (bool present : {true, false}) {
        GameState state;
        use_default_keys();
        if (present) {
            state.settings.insert_int("setting11", 0);
        }
        japanese_build = true;
        EXPECT_EQ(iteration({{'z', true}}), 0x10u | 0x400u);
        EXPECT_EQ(state.global(73), -1.0);
        EXPECT_EQ(state.settings.has_key("setting11"), present);
        if (present) {
            EXPECT_EQ(state.settings.get_number("setting11"), 1.0);
        }
    }
}

}  // namespace key_bindings_test
