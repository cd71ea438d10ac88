/*
 * Checks the clock of time played, kept in four globals for the fraction of a second, seconds,
 * minutes and hours. clock_at() presets them, and one step then runs either directly, through the
 * pause check or through the level groups. The cases pin down when a part carries into the next
 * and when the clock stands still.
 */
#include <gtest/gtest.h>

#include "game/events/story_opening/story_opening.h"
#include "rooms_test_support.h"

namespace play_clock_test {

using rooms_test::RoomsFixture;

class PlayClockTest : public RoomsFixture {
protected:
    void clock_at(double fraction, double seconds, double minutes, double hours) {
        set_global(frames, kGlobalPlayFraction, fraction);
        set_global(frames, kGlobalPlaySeconds, seconds);
        set_global(frames, kGlobalPlayMinutes, minutes);
        set_global(frames, kGlobalPlayHours, hours);
    }
};

TEST_F(PlayClockTest, TheClockCarriesOnlyAtExactlyOneAndSixty) {
    // Seconds and minutes carry on reaching 60 itself, so 61 seconds go on to 62. In the third
    // case 0.99 + 1/60 passes 1, which makes 60 seconds, then 60 minutes, then hour 5, all in one
    // tick. The fraction gives up a single 1 a tick however large it is: 2.5 ends near 1.517.
    const struct {
        double fraction, seconds, minutes, hours;
        bool credits;
        double fraction_after, seconds_after, minutes_after, hours_after;
    } cases[] = {
        {0.5, 10, 2, 0, false, 0.5 + 1.0 / 60, 10, 2, 0},
        {0.99, 10, 2, 0, false, 0.99 + 1.0 / 60 - 1, 11, 2, 0},
        {0.99, 59, 59, 4, false, 0.99 + 1.0 / 60 - 1, 0, 0, 5},
        {0.99, 61, 2, 0, false, 0.99 + 1.0 / 60 - 1, 62, 2, 0},  // past 60: never carried
        {0.1, 30, 61, 0, false, 0.1 + 1.0 / 60, 30, 61, 0},
        {2.5, 10, 2, 0, false, 1.5 + 1.0 / 60, 11, 2, 0},        // one carry a tick
        {1.2, 10, 2, 0, true, 0.2, 11, 2, 0},                    // the credits carry but gain nothing
        {0.5, 10, 2, 0, true, 0.5, 10, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fraction << " " << c.seconds << ":" << c.minutes << ":" << c.hours
                                        << (c.credits ? " credits" : ""));
        // The key goes in with the value 0, so its presence is what marks the credits. It is
        // removed at the end of the loop, or the next case would count as credits too.
        if (c.credits) working(frames).insert(kCreditRoll, 0);
        clock_at(c.fraction, c.seconds, c.minutes, c.hours);
        advance_play_clock(frames);
        EXPECT_NEAR(global(frames, kGlobalPlayFraction), c.fraction_after, 1e-6);
        EXPECT_EQ(global(frames, kGlobalPlaySeconds), c.seconds_after);
        EXPECT_EQ(global(frames, kGlobalPlayMinutes), c.minutes_after);
        EXPECT_EQ(global(frames, kGlobalPlayHours), c.hours_after);
        working(frames).remove(kCreditRoll);
    }
}

TEST_F(PlayClockTest, SlowMotionIsTakenOut) {
    // Half speed halves the frame time; dividing it by the scale gives back the full 1/60 expected
    // below.
    time_scale = 0.5f;
    frame_delta = 0.5 / 60;
    clock_at(0, 0, 0, 0);
    advance_play_clock(frames);
    EXPECT_NEAR(global(frames, kGlobalPlayFraction), 1.0 / 60, 1e-7);
}

TEST_F(PlayClockTest, TheLevelTickRunsTheClockExceptOnPauseScreens22To26) {
    // 21 and 27 lie just outside the range that stops the clock, 22 and 26 on its two ends.
    const struct {
        double pause;
        bool runs;
    } cases[] = {{0, true}, {21, true}, {22, false}, {24, false}, {26, false}, {27, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pause);
        // Starting from zero, a fraction above 0 can come just from this case's own step.
        clock_at(0, 0, 0, 0);
        set_global(frames, kGlobalPause, c.pause);
        check_pause_range(frames);
        EXPECT_EQ(global(frames, kGlobalPlayFraction) > 0, c.runs);
    }
    set_global(frames, kGlobalPause, 0);
    set_flag(frames, LevelFlag::kPauseRange, true);
    clock_at(0, 0, 0, 0);
    run_level_groups(frames);
    EXPECT_GT(global(frames, kGlobalPlayFraction), 0);
}

}  // namespace play_clock_test
