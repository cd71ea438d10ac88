/*
 * Drives the input state group tick by tick and checks the counters, pulses and ramps it keeps in
 * the input helper's values. Button bits go in through tick(), keyboard keys through press_key()
 * and release_key(), and helper() reads the result. Held time is measured in sixtieths of a
 * second, so one tick adds frame_delta * 60. Two values decide whether and how the group reacts:
 * nothing changes before the room has started, and the confirm direction, set by
 * apply_control_settings(), gives the confirm ramp its sign.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/object2.h"
#include "game/events/rooms/rooms.h"
#include "game/events/hud/hud_test_support.h"
#include "input/key_bindings.h"
#include "input/key_records.h"

namespace input_counters_test {

using hud_test::HudFixture;

constexpr int kEscape = 27;
constexpr int kRightKey = 0x4000004F;
constexpr int kLeftKey = 0x40000050;
constexpr int kDownKey = 0x40000051;

class InputCountersTest : public HudFixture {
protected:
    InputCountersTest() {
        // The group leaves its counters alone while this is 0, so without it the tests that expect
        // a change would fail.
        set_global(frames, kGlobalRoomStarted, 1);
        input_bits = 0;
    }
    ~InputCountersTest() override {
        // Recorded keys must not stay down for the next test. release_key() does not take its key
        // off held_keys, so a key may be released a second time here.
        for (int key : held_keys) record_key_event(key, false);
        input_bits = 0;
        age_input_records();
        age_input_records();
    }

    // One tick of the input state group with these input bits held.
    void tick(std::uint32_t held) {
        input_bits = held;
        update_input_state(frames);
        // Ageing comes after the update, so the group sees a key event recorded just before tick()
        // while it is still new.
        age_input_records();
    }
    void press_key(int key) {
        record_key_event(key, true);
        held_keys.push_back(key);
    }
    void release_key(int key) {
        record_key_event(key, false);
        age_input_records();
    }
    double helper(int k) { return value(input_helper(frames), k); }
    // This is 1 at 60 ticks a second, 3 at a tick of 0.05 s and about 0.42 at 144 ticks a second.
    double one_tick() const { return frame_delta * 60; }

    std::vector<int> held_keys;
};

TEST_F(InputCountersTest, APressIsSixtyTimesTheTickLengthAndAHoldAddsThatPerTick) {
    struct Counter {
        const char* name;
        std::uint32_t bit;
        int counter;
    };
    const Counter counters[] = {
        {"attack", kInputAttack, kInputHelperAttackHeld}, {"special", kInputSpecial, kInputHelperSpecialHeld},
        {"jump", kInputJump, kInputHelperJumpHeld},       {"menu", kInputMenu, kInputHelperMenuHeld},
        {"ammunition", kInputAmmo, kInputHelperAmmoHeld}, {"extra", kInputExtra, kInputHelperExtraHeld},
    };
    // Only the first length makes one tick worth 1; the other two would expose a counter that
    // simply counts ticks.
    for (double tick_length : {1.0 / 60, 1.0 / 144, 0.05}) {
        frame_delta = tick_length;
        for (const Counter& c : counters) {
            SCOPED_TRACE(testing::Message() << c.name << " at a tick of " << tick_length);
            tick(c.bit);
            EXPECT_EQ(helper(c.counter), one_tick()) << "pressed this tick";
            tick(c.bit);
            tick(c.bit);
            // Three additions may round differently from one multiplication, so this comparison is
            // not exact, unlike the one for the first tick.
            EXPECT_DOUBLE_EQ(helper(c.counter), 3 * one_tick());
            tick(0);
            EXPECT_EQ(helper(c.counter), 0.0);
        }
    }
}

TEST_F(InputCountersTest, LettingGoOfTheSpecialButtonGivesAOneTickPulseOnlyAfterAHold) {
    tick(kInputSpecial);
    tick(kInputSpecial);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 0.0);
    // The first tick with the bit up gives the pulse and clears the hold counter together. The
    // tick after it finds no hold left, so the pulse drops back to 0.
    tick(0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 1.0);
    EXPECT_EQ(helper(kInputHelperSpecialHeld), 0.0);
    tick(0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 0.0);
    tick(0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 0.0) << "no hold, no pulse";
}

TEST_F(InputCountersTest, TheMenuInputAndEscapeEachCountAndTheStateIsOnlyEverOneOrZero) {
    press_key(kEscape);
    tick(kInputMenu);
    EXPECT_EQ(helper(kInputHelperMenuHeld), 2 * one_tick()) << "both held count double";
    EXPECT_EQ(helper(kInputHelperMenuState), 1.0);
    // The counter goes on from 2 with one more tick's worth from Escape alone. Letting go of one
    // of the two inputs does not reset it; that takes both being up.
    tick(0);  // Escape still held
    EXPECT_EQ(helper(kInputHelperMenuHeld), 3 * one_tick());
    EXPECT_EQ(helper(kInputHelperMenuState), 1.0);
    release_key(kEscape);
    tick(0);
    EXPECT_EQ(helper(kInputHelperMenuHeld), 0.0);
    EXPECT_EQ(helper(kInputHelperMenuState), 0.0) << "the release is cleared in the same tick";
}

TEST_F(InputCountersTest, TheConfirmRampStartsAtTheDirectionAndGrowsByItPerSecond) {
    struct Case {
        const char* name;
        double setting;   // "setting11"
        std::uint32_t confirm;
        std::uint32_t other;
    };
    // kInputConfirmA starts the ramp at the confirm direction and kInputConfirmB at its negative.
    // Setting 1 makes the direction -1, so bit B then gives -(-1) = 1, and in both cases the
    // confirming button shows as a positive ramp.
    const Case cases[] = {
        {"confirm on bit 0x400", 0, kInputConfirmA, kInputConfirmB},
        {"confirm on bit 0x800", 1, kInputConfirmB, kInputConfirmA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.settings().remove("setting11");
        frames.settings().insert_double("setting11", c.setting);
        // The setting takes effect only through this call, which turns it into the confirm
        // direction read on the next line.
        apply_control_settings(frames);
        const double g = global(frames, kGlobalConfirmDirection);
        tick(c.confirm);
        EXPECT_EQ(helper(kInputHelperConfirmRamp), 1.0) << "exactly 1 in the tick it goes down";
        tick(c.confirm);
        EXPECT_EQ(helper(kInputHelperConfirmRamp), 1.0 + frame_delta);
        tick(0);
        EXPECT_EQ(helper(kInputHelperConfirmRamp), 0.0);
        tick(c.other);
        EXPECT_EQ(helper(kInputHelperConfirmRamp), -1.0) << "the other bit mirrors it";
        tick(0);
        // Both from the same tick: g - g t in every tick, never the confirming g.
        for (int i = 0; i < 3; ++i) {
            tick(kInputConfirmA | kInputConfirmB);
            // With g = 1 and a tick of 1/60 s this is about 0.983, the same in each of the three
            // ticks, so holding both bits does not build the ramp up.
            EXPECT_DOUBLE_EQ(helper(kInputHelperConfirmRamp), g - g * frame_delta);
            EXPECT_NE(helper(kInputHelperConfirmRamp), g);
        }
        tick(0);
    }
}

TEST_F(InputCountersTest, ControlSettingsSetTheConfirmDirectionAndTheMusicFlag) {
    struct Case {
        const char* name;
        bool present;
        double confirm;  // "setting11"
        double music;    // "setting4"
        double direction;
        double music_flag;
    };
    // For setting11, a missing entry and 0 both give direction 1, 1 gives -1, and 2 leaves the
    // direction as it was. For setting4, 3 switches the music flag on, while 0 or a missing entry
    // leaves it at 0.
    const Case cases[] = {
        {"absent", false, 0, 0, 1, 0},  {"keyboard order", true, 0, 0, 1, 0},
        {"swapped", true, 1, 0, -1, 0}, {"other values keep it", true, 2, 0, 5, 0},
        {"music on", true, 0, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.settings().remove("setting11");
        frames.settings().remove("setting4");
        if (c.present) {
            frames.settings().insert_double("setting11", c.confirm);
            frames.settings().insert_double("setting4", c.music);
        }
        // No setting in the table produces 5, so a case that ends with 5 shows that the direction
        // was not written.
        set_global(frames, kGlobalConfirmDirection, 5);
        set_global(frames, kGlobalMusicOn, 0);
        apply_control_settings(frames);
        EXPECT_EQ(global(frames, kGlobalConfirmDirection), c.direction);
        EXPECT_EQ(global(frames, kGlobalMusicOn), c.music_flag);
    }
}

TEST_F(InputCountersTest, ArrowKeysMoveTheRampsOnlyWhilePausedWithAController) {
    set_global(frames, kGlobalPause, 1);
    set_global(frames, kGlobalControllerMode, 1);
    // The level's own ramp (input bits only) runs first in the same tick and
    // sets a ramp whose bits are both up back to 0, so an arrow key's ramp
    // holds one tick's worth in its direction for as long as the key is down.
    press_key(kRightKey);
    tick(0);
    EXPECT_EQ(helper(kInputHelperHorizontalRamp), one_tick());
    tick(0);
    EXPECT_EQ(helper(kInputHelperHorizontalRamp), one_tick());
    release_key(kRightKey);
    press_key(kLeftKey);
    tick(0);
    EXPECT_EQ(helper(kInputHelperHorizontalRamp), -one_tick()) << "a reversal starts again from 0";
    release_key(kLeftKey);
    press_key(kDownKey);
    // The old value 3 must not be added to: the ramp is first set back to 0 and then gets one
    // tick's worth, so the result is not 3 plus that.
    set_value(input_helper(frames), kInputHelperVerticalRamp, 3);
    tick(0);
    EXPECT_EQ(helper(kInputHelperVerticalRamp), one_tick());
    release_key(kDownKey);

    // Not paused, or paused on the keyboard: the keys do nothing and the
    // ramps of released input bits go back to 0.
    for (auto [pause, controller] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        set_global(frames, kGlobalPause, pause);
        set_global(frames, kGlobalControllerMode, controller);
        // Starting from 3 makes the reset visible; a ramp already at 0 would prove nothing.
        set_value(input_helper(frames), kInputHelperVerticalRamp, 3);
        tick(0);
        EXPECT_EQ(helper(kInputHelperVerticalRamp), 0.0);
    }
}

// The group must neither count up nor clear anything while a room is entered. The preset hold of 4
// survives ticks with the special bit up, and no release pulse comes from it, although the same
// input would give one in a started room.
TEST_F(InputCountersTest, NoCounterChangesWhileARoomIsEntered) {
    set_global(frames, kGlobalRoomStarted, 0);
    set_value(input_helper(frames), kInputHelperMenuState, 1);
    set_value(input_helper(frames), kInputHelperSpecialHeld, 4);
    tick(kInputAttack | kInputMenu | kInputConfirmA);
    tick(0);
    EXPECT_EQ(helper(kInputHelperAttackHeld), 0.0);
    EXPECT_EQ(helper(kInputHelperMenuHeld), 0.0);
    EXPECT_EQ(helper(kInputHelperMenuState), 1.0);
    EXPECT_EQ(helper(kInputHelperSpecialHeld), 4.0);
    EXPECT_EQ(helper(kInputHelperSpecialReleased), 0.0);
    EXPECT_EQ(helper(kInputHelperConfirmRamp), 0.0);
}

}  // namespace input_counters_test
