/*
 * Checks the key and mouse button records through two entries, and then the names given to key
 * codes. loop() writes straight into the key table with record_key_event, while pump() sends SDL
 * events through handle_key_event, which filters them and delays some releases. Both age the
 * records before adding events, because ageing is what ends a press and drops a released record.
 * The records are global, so the tests begin with a GameState, and two of the table-driven ones
 * also reset the input for each case.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "input/key_records.h"
#include "input_test_support.h"
#include "runtime/frames.h"

namespace key_records_test {

using input_test::GameState;

// What the queries say about one key.
struct Seen {
    bool down;
    bool pressed;
    // Lets EXPECT_EQ compare both flags at once, so a wrong mix such as pressed but not down fails
    // too.
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen key(int code) { return {is_key_down(code), is_key_pressed(code)}; }
Seen button(int code) { return {is_mouse_button_down(code), is_mouse_button_pressed(code)}; }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen;
// otherwise a failure would not print the two flags by name.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{down " << s.down << ", pressed " << s.pressed << "}";
}

// These are the three states a key passes through: pressed implies down, so the fourth combination
// has no constant.
constexpr Seen kPressed{true, true};
constexpr Seen kHeld{true, false};
constexpr Seen kNotDown{false, false};

// The state is derived from the type so that the two cannot disagree; fields not set here stay
// zero.
SDL_KeyboardEvent key_event(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_KeyboardEvent event{};
    event.type = type;
    event.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.repeat = repeat;
    event.keysym.sym = sym;
    event.keysym.mod = mod;
    return event;
}

// One main-loop iteration as far as the records go: age, then the events of
// the poll. Each step is a key code with + for down and - for up.
struct Step {
    int code;
    bool down;
};

// Ageing has to come first: after the events it would turn a new press into a held key before any
// query saw it. Since this goes around handle_key_event, an up takes effect at once, even in the
// poll of its own down.
void loop(const std::vector<Step>& poll) {
    age_input_records();
    for (const Step& s : poll) {
        record_key_event(s.code, s.down);
    }
}

TEST(KeyRecords, HoldingAKeyIsPressedForOneTickThenHeldThenReleasedThenGone) {
    GameState state;
    loop({{'a', true}});
    EXPECT_EQ(key('a'), kPressed);
    EXPECT_EQ(input_records.last_key, 'a');
    loop({});
    EXPECT_EQ(key('a'), kHeld);
    loop({});
    EXPECT_EQ(key('a'), kHeld);
    loop({{'a', false}});
    EXPECT_EQ(key('a'), kNotDown);
    EXPECT_EQ(input_records.key_count, 1) << "the released record lives through its tick";
    loop({});
    EXPECT_EQ(input_records.key_count, 0);
    EXPECT_EQ(input_records.last_key, 'a') << "nothing clears the last key";
}

// The up overwrites the press in the record, so only the frame's key and the last key still tell
// of it. The same tap sent through handle_key_event stays pressed for a tick.
TEST(KeyRecords, DownAndUpWithinOnePollCountAsReleasedButStillReachTheFrame) {
    GameState state;
    loop({{'q', true}, {'q', false}});
    EXPECT_EQ(key('q'), kNotDown);
    EXPECT_FALSE(any_key_pressed());
    EXPECT_EQ(state.frames.key_pressed_this_loop, 'q');
    EXPECT_EQ(input_records.last_key, 'q');
    loop({});
    EXPECT_EQ(input_records.key_count, 0);
}

// The second down finds the record that the up has just released and makes it pressed again
// instead of adding another.
TEST(KeyRecords, UpAndDownAgainWithinOnePollIsAFreshPress) {
    GameState state;
    loop({{'w', true}});
    loop({});
    loop({{'w', false}, {'w', true}});
    EXPECT_EQ(key('w'), kPressed);
    EXPECT_EQ(input_records.key_count, 1) << "one record per code";
}

// The released records are two neighbours at the front and one at the end. Removal therefore must
// not skip the record that moves into a freed place, nor stop before the last one; '3' ends up at
// index 0.
TEST(KeyRecords, AgeingDropsReleasedRecordsWhereverTheyAreInTheTable) {
    GameState state;
    loop({{'1', true}, {'2', true}, {'3', true}, {'4', true}});
    loop({{'1', false}, {'2', false}, {'4', false}});
    loop({});
    EXPECT_EQ(input_records.key_count, 1);
    EXPECT_EQ(input_records.keys[0].code, '3');
    for (int code : {'1', '2', '4'}) {
        EXPECT_EQ(key(code), kNotDown) << code;
    }
    EXPECT_EQ(key('3'), kHeld);
}

TEST(KeyRecords, SixteenRecordsAtMostButEveryDownIsStillSeenAsTheLastKey) {
    GameState state;
    std::vector<Step> downs;
    for (int i = 0; i < kInputRecordCount; ++i) {
        // The codes run upwards from 'a' and must not reach 'z', which the test needs as a key
        // without a record.
        downs.push_back({'a' + i, true});
    }
    loop(downs);
    loop({{'z', true}});
    EXPECT_EQ(input_records.key_count, kInputRecordCount);
    EXPECT_EQ(key('z'), kNotDown);
    EXPECT_EQ(input_records.last_key, 'z');
    EXPECT_EQ(state.frames.key_pressed_this_loop, 'z');
    // Its up finds no record; a freed place takes the next key.
    loop({{'z', false}, {'a', false}});
    // 'a' was released in the previous poll, but its record still filled the table for that tick.
    // The ageing at the start of this call frees the place before the down of 'z' arrives.
    loop({{'z', true}});
    EXPECT_EQ(key('z'), kPressed);
    EXPECT_EQ(key('b'), kHeld);
}

TEST(KeyRecords, QueriesOfNegativeCodesAndUnknownKeysAreFalse) {
    GameState state;
    loop({{'a', true}});
    EXPECT_EQ(key(-1), kNotDown);
    EXPECT_EQ(key('b'), kNotDown);
    record_key_event('c', false);
    EXPECT_EQ(input_records.key_count, 1) << "an up without a record does nothing";
}

TEST(KeyRecords, MouseButtonsHaveTheirOwnTableAndLeaveTheFrameAlone) {
    GameState state;
    age_input_records();
    record_mouse_event(3, true);
    EXPECT_EQ(button(3), kPressed);
    EXPECT_EQ(key(3), kNotDown);
    EXPECT_EQ(input_records.last_mouse_button, 3);
    // -1 means that no key has been seen yet; a mouse button must not change it, nor the frame's
    // key.
    EXPECT_EQ(input_records.last_key, -1);
    EXPECT_EQ(state.frames.key_pressed_this_loop, -1);
    age_input_records();
    EXPECT_EQ(button(3), kHeld);
    record_mouse_event(3, false);
    record_mouse_event(1, true);
    // Recorded directly, a click within one tick is already released when queried, and only
    // last_mouse_button shows that it happened.
    record_mouse_event(1, false);
    EXPECT_EQ(button(3), kNotDown);
    EXPECT_EQ(button(1), kNotDown);
    EXPECT_EQ(input_records.last_mouse_button, 1);
    age_input_records();
    EXPECT_EQ(input_records.mouse_count, 0);

    // The table is empty here and no ageing runs in between, so buttons 1 up to the limit fill it
    // and the one after finds no place, yet still becomes the last button.
    for (int b = 0; b < kInputRecordCount + 1; ++b) {
        record_mouse_event(b + 1, true);
    }
    EXPECT_EQ(input_records.mouse_count, kInputRecordCount);
    EXPECT_FALSE(is_mouse_button_down(kInputRecordCount + 1));
    EXPECT_EQ(input_records.last_mouse_button, kInputRecordCount + 1);
}

TEST(KeyEvents, RepeatsAreIgnoredAndAltReturnTogglesFullscreenWithoutARecord) {
    GameState state;
    struct Case {
        const char* name;
        SDL_KeyboardEvent event;
        int toggles;
        int records;
    };
    // Only the main Return key with either Alt toggles: keypad Enter with Alt, and Return with
    // Ctrl, are recorded like other keys. The up has no earlier down in its case, so it leaves no
    // record.
    const Case cases[] = {
        {"plain down", key_event(SDL_KEYDOWN, 'x'), 0, 1},
        {"repeat", key_event(SDL_KEYDOWN, 'x', 0, 1), 0, 0},
        {"Return", key_event(SDL_KEYDOWN, SDLK_RETURN), 0, 1},
        {"left Alt + Return", key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), 1, 0},
        {"right Alt + Return", key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT), 1, 0},
        {"Alt + keypad Enter", key_event(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LALT), 0, 1},
        {"Ctrl + Return", key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL), 0, 1},
        {"Alt + Return up", key_event(SDL_KEYUP, SDLK_RETURN, KMOD_LALT), 0, 0},
    };
    for (const Case& c : cases) {
        input_test::reset_input_state();
        // The frames and the toggle counter belong to the one GameState that all cases share, so
        // they are set back here, or an earlier case would show in the next.
        state.frames.key_pressed_this_loop = -1;
        state.fullscreen_toggles = 0;
        handle_key_event(c.event);
        EXPECT_EQ(state.fullscreen_toggles, c.toggles) << c.name;
        EXPECT_EQ(input_records.key_count, c.records) << c.name;
        // A toggle has to swallow the key whole: had it reached the frame or the last key, the
        // game would also react to Return.
        if (c.toggles != 0) {
            EXPECT_EQ(state.frames.key_pressed_this_loop, -1) << c.name;
            EXPECT_EQ(input_records.last_key, -1) << c.name;
        }
    }
}

TEST(KeyEvents, TheReturnUpAfterAltReturnFindsNoRecord) {
    GameState state;
    age_input_records();
    handle_key_event(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    // Alt is already released here, so this is an ordinary up, and it must not create a record for
    // the swallowed down.
    handle_key_event(key_event(SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(state.fullscreen_toggles, 1);
    EXPECT_EQ(input_records.key_count, 0);
    handle_key_event(key_event(SDL_KEYDOWN, SDLK_LEFT));
    handle_key_event(key_event(SDL_KEYUP, SDLK_LEFT));
    EXPECT_EQ(input_records.key_count, 1);
    EXPECT_EQ(key(SDLK_LEFT), kPressed) << "a tap within one poll is kept for the tick";
}

// The pump's polls, as the main loop makes them: age, then the key events
// through the pump's entry. Each step is a key code with + for down and -
// for up.
void pump(const std::vector<Step>& poll) {
    // The order is the same as in loop(), but ageing has a second task here: it lets an up that
    // was held back from the previous poll take effect.
    age_input_records();
    for (const Step& s : poll) {
        handle_key_event(key_event(s.down ? SDL_KEYDOWN : SDL_KEYUP, s.code));
    }
}

TEST(KeyEvents, ATapShorterThanATickIsPressedForOneTickThenReleasedThenGone) {
    GameState state;
    struct Case {
        const char* name;
        std::vector<Step> poll;
        Seen first_tick;
        Seen second_tick;
        int records_after_third;
    };
    // For "down and up", the first poll shows the press, the second ageing applies the waiting up,
    // and the third drops the record. A later down in the same poll cancels the waiting up, so the
    // key goes on as held. Two taps in one poll merge into a single press.
    const Case cases[] = {
        {"down and up", {{'q', true}, {'q', false}}, kPressed, kNotDown, 0},
        {"down, up and down again", {{'q', true}, {'q', false}, {'q', true}}, kPressed, kHeld, 1},
        {"two taps", {{'q', true}, {'q', false}, {'q', true}, {'q', false}}, kPressed, kNotDown, 0},
    };
    for (const Case& c : cases) {
        input_test::reset_input_state();
        pump(c.poll);
        EXPECT_EQ(key('q'), c.first_tick) << c.name;
        EXPECT_EQ(any_key_pressed(), c.first_tick.pressed) << c.name;
        pump({});
        EXPECT_EQ(key('q'), c.second_tick) << c.name;
        pump({});
        EXPECT_EQ(input_records.key_count, c.records_after_third) << c.name;
    }
}

// An up waits only when its down came in the same tick. The press of 'q' was already visible for a
// tick, so its up counts immediately, while 'w', tapped within one poll, is still pressed.
TEST(KeyEvents, AnUpOfAKeyHeldSinceAnEarlierTickIsNotHeldBack) {
    GameState state;
    pump({{'q', true}});
    pump({{'q', false}});
    EXPECT_EQ(key('q'), kNotDown);
    pump({{'q', true}, {'w', true}, {'w', false}});
    EXPECT_EQ(key('q'), kPressed) << "pressed again in the tick after its release";
    EXPECT_EQ(key('w'), kPressed);
    pump({});
    EXPECT_EQ(key('q'), kHeld);
    EXPECT_EQ(key('w'), kNotDown);
}

TEST(KeyNames, EveryNamedCodeAndSomeUnnamedOnes) {
    // SDL sets this bit in keycodes of keys without a character and puts the scancode below it, so
    // adding a scancode gives the keycode.
    const int s = 0x40000000;
    struct Case {
        int code;
        const char* name;
    };
    // Codes 1 to 5 are mouse buttons, named by the same function as the keys. Letters are known by
    // their lower-case code only, so 'A' has no name although 'a' is shown as "A".
    const Case cases[] = {
        {1, "Mouse Left"}, {2, "Mouse Middle"}, {3, "Mouse Right"}, {4, "Mouse X1"}, {5, "Mouse X2"},
        {8, "Backspace"}, {9, "Tab"}, {13, "Return"}, {s + 0x58, "Return"}, {27, "Escape"}, {32, "Space"},
        {127, "Delete"}, {s + 0x39, "Capslock"}, {s + 0x47, "Scrollock"}, {s + 0x48, "Break"},
        {s + 0x49, "Insert"}, {s + 0x4A, "Home"}, {s + 0x4B, "Page up"}, {s + 0x4D, "End"},
        {s + 0x4E, "Page down"}, {s + 0x4F, "Right"}, {s + 0x50, "Left"}, {s + 0x51, "Down"}, {s + 0x52, "Up"},
        {s + 0x53, "Numlock"}, {s + 0x54, "/"}, {s + 0x55, "*"}, {s + 0x56, "-"}, {s + 0x57, "+"},
        {s + 0x62, "0 numeric"}, {s + 0x76, "Menu"}, {s + 0x9C, "Clear"}, {s + 0xDC, "Decimal"},
        {s + 0xE0, "Control Left"}, {s + 0xE1, "Shift Left"}, {s + 0xE2, "Alt Left"}, {s + 0xE3, "Left Window"},
        {s + 0xE4, "Control Right"}, {s + 0xE5, "Shift Right"}, {s + 0xE6, "Alt Right"},
        {s + 0xE7, "Right Window"},
        // No name: Print Screen, punctuation, other keypad keys, the gaps.
        {s + 0x46, ""}, {',', ""}, {'A', ""}, {s + 0x63, ""}, {s + 0x4C, ""}, {0, ""}, {6, ""}, {-1, ""},
        {s + 0x74, ""}, {s + 0xE8, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_key_name(c.code), c.name) << std::hex << c.code;
    }
    // The runs: digits, letters, F keys and the numeric keypad digits.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(get_key_name('0' + i), std::string(1, static_cast<char>('0' + i)));
    }
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(get_key_name('a' + i), std::string(1, static_cast<char>('A' + i)));
    }
    // The F keys lie in two separate runs: i = 11 gives 0x45 for F12 and 0x73 for F24. The codes
    // right after them, 0x46 and 0x74, are among the unnamed ones above.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(get_key_name(s + 0x3A + i), "F" + std::to_string(i + 1));
        EXPECT_EQ(get_key_name(s + 0x68 + i), "F" + std::to_string(i + 13));
    }
    // The keypad digits start at 1, so i = 8 gives 0x61 for "9 numeric"; zero follows at 0x62 and
    // is checked in the table above.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(get_key_name(s + 0x59 + i), std::to_string(i + 1) + " numeric");
    }
}

TEST(KeyNames, SdlNamesTheSameKeysByTheseCodes) {
    // The codes are SDL's own keycodes, not a private numbering.
    EXPECT_EQ(get_key_name(SDLK_PAUSE), "Break");
    EXPECT_EQ(get_key_name(SDLK_SCROLLLOCK), "Scrollock");
    EXPECT_EQ(get_key_name(SDLK_KP_ENTER), "Return");
    // The keypad period key is scancode 0x63 and has no name; "Decimal" belongs to a different
    // code, 0xDC.
    EXPECT_EQ(get_key_name(SDLK_KP_PERIOD), "");
    EXPECT_EQ(get_key_name(SDLK_RGUI), "Right Window");
    EXPECT_EQ(get_key_name(SDLK_F24), "F24");
    EXPECT_EQ(get_key_name(SDLK_MENU), "Menu");
    EXPECT_EQ(get_key_name(SDLK_APPLICATION), "");
}

}  // namespace key_records_test
