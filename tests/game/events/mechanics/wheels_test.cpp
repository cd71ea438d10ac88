/*
 * Checks a wheel from its token string to its lock. The first tick reads the tokens and places the
 * cabins; after that a signal with the wheel's id gives it a kick. Its speed then falls to 0 and
 * the wheel springs back to angle 0, unless it reaches a limit that locks it. A lock also reaches
 * other data: it locks the valves with the wheel's id and can write a record to the progress data.
 * The remaining tests cover a wheel held at speed by a working key and one that turns constantly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace wheels_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

constexpr int kStopSound = 20;

class WheelTest : public MechanicsTest {
protected:
    WheelTest() {
        put_player(3000, 3000);
        frames.working().insert_double("basefx_vol", 1);
        sounds.add_sound(kStopSound);
    }
    // Tokens: id, speed factor, spring-back speed, kick, limit, locks,
    // records, frame, mode, cabins.
    Sprite& wheel(const std::string& tokens) {
        Sprite& w = mechanic(kKindWheel, 1000, 400, tokens);
        w.set_width(64);
        w.set_height(64);
        return w;
    }
    void signal(const std::string& text) { set_string(player_sprite_(), kRobinStrInteract, text); }
    const std::string& signal_left() { return string(player_sprite_(), kRobinStrInteract); }
    // The frequency of the stop sound's channel; 0 while it did not play.
    static double stop_sound() {
        // A negative channel means the sound has not played. Returning 0 for that cannot be
        // mistaken for a real stop sound, which the tests expect at 0.7.
        const int c = TestSoundBank::channel_of(kStopSound);
        return c < 0 ? 0 : AudioManager::channels[c].frequency;
    }
    TestSoundBank sounds;
};

TEST_F(WheelTest, SetUpReadsTokensAndPlacesOneCabinPerPart) {
    struct Case {
        const char* tokens;
        std::vector<double> offsets;
        int cabin_frame;
    };
    // The last token lists cabin offsets separated by plus signs, so "0+120+240" makes three
    // cabins. An empty last token still makes one, at offset 0.
    for (const Case& c : {Case{"7,10,90,8,0,0,1,0,0,0+120+240", {0, 120, 240}, 1},
                          Case{"7,10,90,8,0,0,1,38,1,", {0}, 2}}) {
        SCOPED_TRACE(c.tokens);
        Sprite& w = wheel(c.tokens);
        // Cabins of an earlier case may still be in the list, so new ones are counted from here
        // on.
        const std::size_t before = with_value(kEffectsList, kEffectsType, 14).size();
        tick();
        EXPECT_EQ(value(w, kObject162Setup), 3);
        EXPECT_EQ(value(w, kObject162WheelSpeedFactor), 10);
        EXPECT_EQ(value(w, kObject162WheelSpringBack), 90);
        EXPECT_EQ(value(w, kObject162WheelRecords), 1);
        std::vector<Sprite*> cabins = with_value(kEffectsList, kEffectsType, 14);
        ASSERT_EQ(cabins.size(), before + c.offsets.size());
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            const Sprite& cabin = *cabins[before + i];
            EXPECT_EQ(value(cabin, kEffectsMoveDir), c.offsets[i]);
            // For a cabin this value holds the id of its wheel, not a speed.
            EXPECT_EQ(value(cabin, kEffectsMoveSpeed), value(w, kObject162Id));
            EXPECT_EQ(cabin.get_frame(), c.cabin_frame);
        }
        frames.dispose_instance(&w);
    }
}

// The id is compared as a number, so "07" reaches wheel 7, and the third field may be missing. A
// signal with another word or another id is left in place for others.
TEST_F(WheelTest, OnlyARoadblockSignalNamingTheWheelKicksItAndIsUsedUp) {
    struct Case {
        const char* signal;
        bool kicks;
    };
    for (const Case& c : {Case{"7,roadblock,1", true}, Case{"07,roadblock", true}, Case{"7,door", false},
                          Case{"8,roadblock", false}}) {
        SCOPED_TRACE(c.signal);
        Sprite& w = wheel("7,10,90,8");
        tick();
        signal(c.signal);
        tick();
        EXPECT_EQ(signal_left(), c.kicks ? "" : c.signal);
        // The kick is the speed factor times the kick token, 10 * 8 = 80. One tick of slowing, 40
        // * kTick or about 0.67, is already taken off.
        EXPECT_DOUBLE_EQ(value(w, kObject162WheelSpeed), c.kicks ? 80 - 40 * kTick : 0);
        EXPECT_EQ(value(w, kObject162WheelAngle) > 0, c.kicks);
        frames.dispose_instance(&w);
        signal("");
    }
}

// Speed and slowing both grow with the factor, so the duration does not depend on it: 8 factors
// falling by 4 a second take 2 seconds, or 120 ticks, for 10 and 25 alike.
TEST_F(WheelTest, AKickLastsTwoSecondsThenTheWheelSpringsBackAndPlaysItsStopSoundOnce) {
    for (double factor : {10.0, 25.0}) {
        SCOPED_TRACE(factor);
        TestSoundBank::reset_channels();
        Sprite& w = wheel("7," + number_to_string(factor) + ",90,8");
        tick();
        signal("7,roadblock");
        int turning = 0;
        // The speed is 0 until the signal is handled, so the first tick has to run before the
        // condition is tested.
        do {
            tick();
            ++turning;
        } while (value(w, kObject162WheelSpeed) != 0 && turning < 500);
        EXPECT_NEAR(turning, 120, 1) << "8 speed factors, falling by 4 a second";
        EXPECT_GT(value(w, kObject162WheelAngle), 0);
        // The sprite is turned before the angle springs back in the same tick, so the two may
        // differ by one step of 90 * kTick, which is 1.5 degrees.
        EXPECT_NEAR(w.get_angle(), value(w, kObject162WheelAngle), 90 * kTick + 1e-3) << "turned before springing back";
        // Losing its speed does not make the wheel sound; only the return to angle 0 does.
        EXPECT_EQ(stop_sound(), 0);
        while (value(w, kObject162WheelAngle) != 0 && turning < 2000) {
            tick();
            ++turning;
        }
        EXPECT_EQ(value(w, kObject162WheelAngle), 0);
        EXPECT_DOUBLE_EQ(stop_sound(), 0.7);
        EXPECT_EQ(value(w, kObject162WheelTurning), 0);
        TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(stop_sound(), 0) << "once";
        frames.dispose_instance(&w);
    }
}

TEST_F(WheelTest, ATeslaKeyKeepsTheWheelAtFullKickSpeed) {
    Sprite& w = wheel("12,10,90,8");
    tick();
    frames.working().insert_double("tesla_12", 1);
    ticks(30);
    // While the key exists, each tick starts again from 80 and loses one step, so 30 ticks leave
    // the same speed as one. The angle grows by the full 80 * kTick each time, 40 degrees in all.
    EXPECT_DOUBLE_EQ(value(w, kObject162WheelSpeed), 80 - 40 * kTick);
    EXPECT_NEAR(value(w, kObject162WheelAngle), 30 * 80 * kTick, 1e-9);
    EXPECT_EQ(global_value(frames, kGlobalValueScratch24).text(), "12");
    frames.working().remove("tesla_12");
    ticks(5);
    // The last tick with the key had already taken one step, so after five more the speed is six
    // steps below 80: about 76, against a bound of about 76.67.
    EXPECT_LT(value(w, kObject162WheelSpeed), 80 - 40 * kTick * 5);
}

TEST_F(WheelTest, AtItsLimitAWheelStopsAndEitherSpringsBackOrLocks) {
    struct Case {
        const char* tokens;
        bool locks;
    };
    // A factor of 20 and a kick of -8 turn the wheel at -160 degrees a second, so it meets the
    // limit of 30 after about 12 ticks, well within the 20 run below. The sixth token decides
    // whether it locks there.
    for (const Case& c : {Case{"7,20,90,-8,30,0", false}, Case{"7,20,90,-8,30,1", true}}) {
        SCOPED_TRACE(c.tokens);
        Sprite& w = wheel(c.tokens);
        tick();
        signal("7,roadblock");
        ticks(20);
        EXPECT_EQ(value(w, kObject162WheelAngle), -30) << "held at -limit while it turns";
        EXPECT_EQ(value(w, kObject162WheelLocked), c.locks ? 1 : 0);
        // Without a lock the kick still lasts its 120 ticks and the way back from -30 at 90 a
        // second takes 20 more. The 170 ticks run by now cover both.
        ticks(150);
        EXPECT_EQ(value(w, kObject162WheelAngle), c.locks ? -30 : 0);
        signal("7,roadblock");
        tick();
        EXPECT_EQ(signal_left(), c.locks ? "7,roadblock" : "") << "a locked wheel no longer reacts";
        frames.dispose_instance(&w);
        // The locked wheel left its signal unused, so it must be emptied before the next case.
        signal("");
        ticks(200);
    }
}

TEST_F(WheelTest, ALockedWheelLocksItsValvesWhileTheRoomIsEnteredAndRecordsItsLockOnce) {
    Sprite& valve = mechanic(kKindValve, 600, 400);
    set_value(valve, kObject162LinkId, 7);
    Sprite& other = mechanic(kKindValve, 700, 400);
    set_value(other, kObject162LinkId, 8);
    // The last two tokens make the wheel lock at its limit of 30 and keep a record of it.
    Sprite& w = wheel("7,20,90,8,30,1,1");
    tick();
    signal("7,roadblock");
    ticks(15);
    ASSERT_EQ(value(w, kObject162WheelLocked), 1);
    EXPECT_EQ(value(w, kObject162WheelLockDone), 1);
    EXPECT_EQ(value(valve, kObject162Locked), 1) << "the first lock actions lock them";
    EXPECT_EQ(valve.blend_color, (Color{255, 87, 87, 255}));
    EXPECT_EQ(value(other, kObject162Locked), 0);
    ASSERT_TRUE(has_progress("7+wheel"));
    EXPECT_EQ(frames.progress().get_number("7+wheel"), 1) << "the sign of its angle";
    EXPECT_DOUBLE_EQ(stop_sound(), 0.7);

    // Only while the room is entered are they locked again.
    set_value(valve, kObject162Locked, 0);
    tick();
    EXPECT_EQ(value(valve, kObject162Locked), 0);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(value(valve, kObject162Locked), 1);

    TestSoundBank::reset_channels();
    // Replaces the record by a value the wheel would not write, so a second write would show.
    frames.progress().set_double("7+wheel", 5);
    ticks(3);
    EXPECT_EQ(frames.progress().get_number("7+wheel"), 5);
    EXPECT_EQ(stop_sound(), 0);
}

// The lock is set before the first tick, as for a wheel found locked on entering. The lock actions
// still run once and lock the valve, but the record already present stays as it is and no sound
// plays.
TEST_F(WheelTest, AWheelBuiltLockedRunsItsLockOnceButFindsItsRecord) {
    frames.progress().insert_double("7+wheel", -1);
    Sprite& valve = mechanic(kKindValve, 600, 400);
    set_value(valve, kObject162LinkId, 7);
    Sprite& w = wheel("7,20,90,8,30,1,1");
    set_value(w, kObject162WheelLocked, 1);
    set_value(w, kObject162WheelAngle, -30);
    tick();
    EXPECT_EQ(value(valve, kObject162Locked), 1);
    EXPECT_EQ(value(w, kObject162WheelLockDone), 1);
    EXPECT_EQ(frames.progress().get_number("7+wheel"), -1);
    EXPECT_EQ(stop_sound(), 0);
    // The preset -30 appears on the sprite as 360 - 30.
    EXPECT_EQ(w.get_angle(), 330) << "turned to its preset angle";
}

TEST_F(WheelTest, AConstantWheelTurnsByItsSpeedFactorWhateverTheSignal) {
    Sprite& w = wheel("7,30,90,8,0,0,0,0,1");
    tick();  // set up, it turns at once
    signal("7,roadblock");
    ticks(60);
    // Counts 61 ticks because the set-up tick turns the wheel as well: 30 * 61 / 60 is 30.5
    // degrees. The kick token of 8 adds nothing in this mode.
    EXPECT_NEAR(value(w, kObject162WheelAngle), 30 * 61 * kTick, 1e-9);
    EXPECT_EQ(w.get_angle(), 31) << "30.5, rounded";
}

}  // namespace wheels_test
