/*
 * Drives the per-tick input update and checks what it leaves on the input helper: how long each
 * button is held, a one-tick release mark, and signed ramps for the directions and the confirm
 * buttons. A test sets the held bits through tick(), which runs update_input_state on the
 * fixture's frames, and reads the result back with helper(). The bits, key bindings and key
 * records are not part of frames, so the fixture puts them back itself. With the room-started
 * global at 0 the counters and ramps are left as they are, so the constructor sets it to 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/object2.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "rooms_test_support.h"

namespace input_state_test {

using rooms_test::RoomsFixture;

constexpr int kKeypad2 = 0x4000005A;

class InputStateTest : public RoomsFixture {
protected:
    InputStateTest() {
        // The bindings live outside the fixture, so one changed by an earlier test would still be
        // in force here.
        set_default_key_bindings();
        set_global(frames, kGlobalRoomStarted, 1);
        input_bits = 0;
    }
    ~InputStateTest() override {
        input_bits = 0;
        // Key records outlive the fixture as well, so the press made by the keypad test is aged
        // before another test begins.
        age_input_records();
        age_input_records();
    }

    // One tick with these input bits held.
    void tick(std::uint32_t held) {
        input_bits = held;
        update_input_state(frames);
    }
    double helper(int k) { return value(input_helper(frames), k); }
    // The held counters grow by this much a tick: 1 when frame_delta is 1/60 of a second, 2 when a
    // frame takes twice as long.
    double one_tick() const { return frame_delta * 60; }
};

TEST_F(InputStateTest, AFreshSettingsStoreGetsTheProfilesAfterTheBindingsWereReset) {
    key_bindings[3] = 'q';
    key_bindings[5] = 'w';
    key_bindings[9] = 'e';
    tick(0);
    EXPECT_EQ(key_bindings[3], default_key_bindings[3]);
    EXPECT_EQ(key_bindings[5], 'w') << "binding 5 is not among those reset";
    EXPECT_EQ(key_bindings[9], 'e');
    EXPECT_EQ(frames.settings().get_value("controller").text(), get_keyboard_profile_string());
    EXPECT_EQ(frames.settings().get_value("controller_pad").text(), get_controller_profiles_string());
    EXPECT_EQ(global(frames, kGlobalPadProfileReset), 0.0);
    EXPECT_TRUE(frames.working().has_key("deadzone"));

    // Saved profiles stay, and nothing is reset any more.
    key_bindings[3] = 'q';
    // The first pass leaves 0 in this global, so a 4 that survives the next tick shows that the
    // reset did not run again.
    set_global(frames, kGlobalPadProfileReset, 4);
    const std::string saved = frames.settings().get_value("controller").text();
    tick(0);
    EXPECT_EQ(key_bindings[3], 'q');
    EXPECT_EQ(frames.settings().get_value("controller").text(), saved);
    EXPECT_EQ(global(frames, kGlobalPadProfileReset), 4.0);
}

TEST_F(InputStateTest, HoldCountersCountTicksHeldAndDropToZeroWhenUp) {
    struct Case {
        std::uint32_t bit;
        int counter;
    };
    const Case cases[] = {
        {kInputAttack, kInputHelperAttackHeld},
        {kInputSpecial, kInputHelperSpecialHeld},
        {kInputJump, kInputHelperJumpHeld},
        {kInputExtra, kInputHelperExtraHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        tick(c.bit);
        EXPECT_EQ(helper(c.counter), one_tick()) << "pressed this tick";
        // Two further ticks with the bit held make three in all, hence 3 × one_tick() below.
        tick(c.bit);
        tick(c.bit);
        EXPECT_EQ(helper(c.counter), 3 * one_tick());
        tick(0);
        EXPECT_EQ(helper(c.counter), 0.0);
    }
}

TEST_F(InputStateTest, LettingGoOfTheSpecialButtonMarksOneTick) {
    tick(kInputSpecial);
    tick(kInputSpecial);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 0.0);
    tick(0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 1.0);
    tick(0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 0.0);
    // A counter that a group set to 10 to use up a press still marks the release.
    tick(kInputSpecial);
    set_value(input_helper(frames), kInputHelperSpecialHeld, 10);
    tick(0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 1.0);
}

TEST_F(InputStateTest, NothingCountsWhileARoomIsEntered) {
    set_global(frames, kGlobalRoomStarted, 0);
    // No direction or confirm bit is held in either tick, which would clear both ramps in a
    // started room; here the 5 and the 2 must survive.
    set_value(input_helper(frames), kInputHelperHorizontalRamp, 5);
    set_value(input_helper(frames), kInputHelperConfirmRamp, 2);
    tick(kInputAttack | kInputSpecial | kInputJump | kInputExtra);
    tick(0);
    EXPECT_EQ(helper(kInputHelperAttackHeld), 0.0);
    EXPECT_EQ(helper(kInputHelperSpecialHeld), 0.0);
    EXPECT_EQ(helper(kInputHelperHorizontalRamp), 5.0);
    EXPECT_EQ(helper(kInputHelperConfirmRamp), 2.0);
}

TEST_F(InputStateTest, ARampGoesBackToZeroOnlyWhenBothItsDirectionsAreUp) {
    struct Case {
        const char* name;
        std::uint32_t held;
        double horizontal;
        double vertical;
    };
    const Case cases[] = {
        {"nothing held", 0, 0, 0},
        {"right held", kInputRight, 5, 0},
        {"left held", kInputLeft, 5, 0},
        {"up held", kInputUp, 0, -3},
        {"down and right held", kInputDown | kInputRight, 5, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(input_helper(frames), kInputHelperHorizontalRamp, 5);
        set_value(input_helper(frames), kInputHelperVerticalRamp, -3);
        input_bits = c.held;
        // Called by itself, not through tick(), because the full update would also ramp the held
        // directions and change the 5 and the -3.
        reset_directional_ramps(frames);
        EXPECT_EQ(helper(kInputHelperHorizontalRamp), c.horizontal);
        EXPECT_EQ(helper(kInputHelperVerticalRamp), c.vertical);
    }
}

TEST_F(InputStateTest, TheTickRampsTheHeldDirections) {
    set_value(input_helper(frames), kInputHelperHorizontalRamp, 5);
    set_value(input_helper(frames), kInputHelperVerticalRamp, 2);
    // The horizontal ramp already points right and grows from 5. The vertical one stands at 2,
    // against the held direction, so it restarts and ends at -one_tick() instead of 2 -
    // one_tick().
    tick(kInputRight | kInputUp);
    EXPECT_EQ(helper(kInputHelperHorizontalRamp), 5 + one_tick());
    EXPECT_EQ(helper(kInputHelperVerticalRamp), -one_tick()) << "a turn starts again from 0";
    tick(0);
    EXPECT_EQ(helper(kInputHelperHorizontalRamp), 0.0);
    EXPECT_EQ(helper(kInputHelperVerticalRamp), 0.0);
}

// The ramp itself is the HUD code's; the group runs it and clears it when
// neither confirm bit is held.
TEST_F(InputStateTest, TheConfirmRampRunsWhileAConfirmBitIsHeldAndClearsWhenNone) {
    tick(kInputConfirmA);
    EXPECT_EQ(helper(kInputHelperConfirmRamp), 1.0) << "the confirm direction on the first tick";
    // After the first tick's whole 1 this ramp gains frame_delta, a fraction of a second, where
    // the direction ramps gain one_tick().
    tick(kInputConfirmA);
    EXPECT_EQ(helper(kInputHelperConfirmRamp), 1.0 + frame_delta);
    tick(kInputAttack);
    EXPECT_EQ(helper(kInputHelperConfirmRamp), 0.0);
}

TEST_F(InputStateTest, KeypadTwoTogglesTheJumpCounterOnlyInDeveloperMode) {
    // tick() does not age the key records, so this one press is still fresh in the second tick,
    // after developer mode is turned on.
    record_key_event(kKeypad2, true);
    tick(0);
    EXPECT_EQ(helper(kInputHelperJumpHeld), 0.0) << "outside developer mode";

    set_global(frames, kGlobalDeveloperMode, 1);
    tick(0);
    EXPECT_EQ(helper(kInputHelperJumpHeld), one_tick());
    age_input_records();  // held, no longer pressed
    set_value(input_helper(frames), kInputHelperJumpHeld, one_tick());
    // In a started room the jump counter drops to 0 while the jump bit is up, which would look
    // just like a toggle. With the room not started, just a fresh press could change it.
    set_global(frames, kGlobalRoomStarted, 0);  // the counter is left alone
    tick(0);
    EXPECT_EQ(helper(kInputHelperJumpHeld), one_tick());
    // Release, ageing and a new record make a second fresh press; the counter is nonzero by now,
    // so it toggles to 0.
    record_key_event(kKeypad2, false);
    age_input_records();
    record_key_event(kKeypad2, true);
    tick(0);
    EXPECT_EQ(helper(kInputHelperJumpHeld), 0.0) << "the second press toggles back";
}

}  // namespace input_state_test
