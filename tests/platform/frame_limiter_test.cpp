/*
 * Runs the frame limiter and its pacing watchdog against a scripted clock and display, so that
 * expected times are arithmetic and not measurements. The limiter tests call start() and
 * set_rate(), then compare wait()'s sleeps, yields, dt and next with hand-worked values. The
 * watchdog tests skip wait(): they write limiter.dt themselves and call check_frame_pacing(),
 * which charges late frames to slow_time and reacts in stages. Only the last test touches the real
 * clock and really sleeps.
 */
#include "platform/frame_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/os/timing.h"

namespace frame_limiter_test {

// A clock that only moves when the limiter sleeps or yields.
class FakeClock final : public FrameClock {
public:
    double time = 100.0;
    double oversleep = 0.0;   // added to every timer sleep
    // Shorter than the limiter's 5 ms margin, so crossing that margin takes two yields and the
    // tests can count them.
    double yield_step = 0.004;
    std::vector<double> sleeps;
    int yields = 0;

    double now() override { return time; }
    void sleep(double seconds) override {
        // A yield has to move time as well: a limiter that yields until its target would otherwise
        // loop forever on this clock.
        if (seconds <= 0) {
            ++yields;
            time += yield_step;
            return;
        }
        sleeps.push_back(seconds);
        time += seconds + oversleep;
    }
};

class FakeDisplay final : public PacingDisplay {
public:
    int refresh = 60;
    bool hidden = false;
    int vsync_state = 1;
    // Keeps each request, so a repeated call shows up even when it leaves vsync_state as it was.
    std::vector<bool> vsync_calls;

    int refresh_rate() override { return refresh; }
    bool window_hidden() override { return hidden; }
    int vsync() override { return vsync_state; }
    void set_vsync(bool on) override {
        vsync_calls.push_back(on);
        vsync_state = on ? 1 : 0;
    }
};

TEST(FrameLimiter, StartsUnsetAndStartTakesTheClock) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    EXPECT_EQ(limiter.rate, -1);
    EXPECT_EQ(limiter.fps, 0);
    EXPECT_EQ(limiter.dt, 0);
    // Changed after construction, so 42.5 can only come from start() reading the clock.
    clock.time = 42.5;
    limiter.start();
    EXPECT_EQ(limiter.last, 42.5);
    EXPECT_EQ(limiter.next, 42.5);
}

TEST(FrameLimiter, SleepsUntilFiveMillisecondsBeforeTheTargetThenYields) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.start();
    limiter.set_rate(50);
    limiter.wait();  // the first target is now: no sleep, a zero-length frame
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.yields, 0);
    EXPECT_EQ(limiter.dt, 0.0);
    EXPECT_TRUE(std::isinf(limiter.fps));
    // 100 + 1/50: the next target is one frame length after this wake-up.
    EXPECT_DOUBLE_EQ(limiter.next, 100.02);

    limiter.wait();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    // 100.02 - 100 - 0.005 = 0.015: the timer sleep stops 5 ms short of the target.
    EXPECT_NEAR(clock.sleeps[0], 0.015, 1e-9);
    // 100.015, then yields of 4 ms: 100.019 is short of 100.02, 100.023 is not.
    EXPECT_EQ(clock.yields, 2);
    EXPECT_NEAR(limiter.dt, 0.023, 1e-9);
    EXPECT_NEAR(limiter.fps, 1.0 / 0.023, 1e-6);
    EXPECT_NEAR(limiter.last, 100.023, 1e-9);
    // The next frame is scheduled from the wake-up, not from the missed target.
    EXPECT_NEAR(limiter.next, 100.043, 1e-9);
}

TEST(FrameLimiter, LateFrameIsNotMadeUp) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.start();
    limiter.set_rate(60);
    clock.time = 100.5;  // far past the target of 100.0
    limiter.wait();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.yields, 0);
    EXPECT_DOUBLE_EQ(limiter.dt, 0.5);
    EXPECT_DOUBLE_EQ(limiter.fps, 2.0);
    EXPECT_DOUBLE_EQ(limiter.next, 100.5 + 1.0 / 60);
}

TEST(FrameLimiter, OversleepingTimerNeedsNoYields) {
    FakeClock clock;
    // More than the 5 ms margin. The second target is 100.01, the sleep of 5 ms ends at 100.011,
    // and with the target already passed nothing is left to yield for.
    clock.oversleep = 0.006;
    FrameLimiter limiter(clock);
    limiter.start();
    limiter.set_rate(100);
    limiter.wait();
    limiter.wait();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 0.005, 1e-9);
    EXPECT_EQ(clock.yields, 0);
    EXPECT_NEAR(limiter.dt, 0.011, 1e-9);
}

TEST(FrameLimiter, ClockSteppingBackwardsGivesOneMillisecond) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.set_rate(60);
    // The last wake-up was read at 105; the clock now says 101, past the target.
    limiter.last = 105.0;
    limiter.next = 100.0;
    clock.time = 101.0;
    limiter.wait();
    // 101 - 105 would give a frame of -4 s; dt becomes 1 ms instead, while last still takes the
    // clock's reading, so the following frame is measured from 101.
    EXPECT_EQ(limiter.dt, 0.001);
    EXPECT_DOUBLE_EQ(limiter.fps, 1000.0);
    EXPECT_EQ(limiter.last, 101.0);
}

struct PacingFixture : ::testing::Test {
    FakeClock clock;
    FrameLimiter limiter{clock};
    FramePacing pacing;
    FakeDisplay display;

    void SetUp() override {
        limiter.start();
        limiter.set_rate(60);
    }
    // Runs the watchdog after frames of the given length; returns what it logged.
    std::string run_frames(int count, double frame_length) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < count; ++i) {
            // Set directly, since check_frame_pacing() judges a frame by dt; the fake clock stands
            // still throughout.
            limiter.dt = frame_length;
            check_frame_pacing(limiter, pacing, display);
        }
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(PacingFixture, RateFollowsTheDisplayButNeverBelowSixty) {
    const struct {
        int refresh;
        int rate;
    } cases[] = {{144, 144}, {75, 75}, {61, 61}, {60, 60}, {50, 60}, {0, 60}};
    for (const auto& c : cases) {
        display.refresh = c.refresh;
        // A frame of zero length cannot be late, so no overrun builds up that would stop the rate
        // from following the display.
        run_frames(1, 0.0);
        EXPECT_EQ(limiter.rate, c.rate) << "display at " << c.refresh << " Hz";
    }
}

TEST_F(PacingFixture, AccountOverrunsAfter121LateFramesAndFixesTheRate) {
    // Each late frame costs one frame budget, however late it is: 120 × 1/60 = 2 s, which is still
    // allowed. The 121st goes over.
    EXPECT_EQ(run_frames(120, 0.1), "");
    EXPECT_FALSE(pacing.too_slow);
    EXPECT_NEAR(pacing.slow_time, 2.0, 1e-9);

    EXPECT_EQ(run_frames(1, 0.1), "Disable max fps, too slow\n");
    EXPECT_TRUE(pacing.too_slow);
    // The account starts again from zero, so the next stage needs another 121 late frames.
    EXPECT_EQ(pacing.slow_time, 0.0);
    EXPECT_EQ(limiter.rate, 60);
    EXPECT_TRUE(display.vsync_calls.empty());

    // From now on the display no longer sets the rate.
    display.refresh = 144;
    run_frames(1, 0.0);
    EXPECT_EQ(limiter.rate, 60);
}

TEST_F(PacingFixture, SecondOverrunTurnsVsyncOffAndLaterOnesOnlyEmptyTheAccount) {
    run_frames(121, 0.1);
    ASSERT_TRUE(pacing.too_slow);
    EXPECT_EQ(run_frames(121, 0.1), "Swap interval causing slowdown, turning off vsync\n");
    EXPECT_EQ(display.vsync_calls, std::vector<bool>{false});
    EXPECT_EQ(pacing.slow_time, 0.0);

    EXPECT_EQ(run_frames(121, 0.1), "");
    EXPECT_EQ(display.vsync_calls.size(), 1u);
    // With vsync off there is no stage left, yet the account is still emptied and does not grow
    // without bound.
    EXPECT_EQ(pacing.slow_time, 0.0);
    EXPECT_EQ(limiter.rate, 60);
}

TEST_F(PacingFixture, TooSlowWithVsyncAlreadyOffChangesNothing) {
    display.vsync_state = 0;
    run_frames(121, 0.1);
    ASSERT_TRUE(pacing.too_slow);
    EXPECT_EQ(run_frames(121, 0.1), "");
    EXPECT_TRUE(display.vsync_calls.empty());
}

TEST_F(PacingFixture, FramesWithinBudgetDrainAQuarterBudget) {
    pacing.slow_time = 0.1;
    run_frames(1, 1.07 / 60);  // within the 8% allowance
    // 0.1 - 0.25/60 = 0.0958: an on-time frame gives back a quarter of the 1/60 s that a late one
    // costs.
    EXPECT_NEAR(pacing.slow_time, 0.1 - 0.25 / 60, 1e-12);
    run_frames(1, 1.09 / 60);
    EXPECT_NEAR(pacing.slow_time, 0.1 - 0.25 / 60 + 1.0 / 60, 1e-12);
    // Up to 1000 × 0.25/60 = 4.2 s could be drained from about 0.11 s; the account stops at zero
    // and never goes negative.
    run_frames(1000, 0.0);
    EXPECT_EQ(pacing.slow_time, 0.0);
}

TEST_F(PacingFixture, BudgetFollowsTheDisplayRate) {
    display.refresh = 144;
    // 10 ms is on time at 60 Hz but 44% late at 144 Hz.
    run_frames(1, 0.010);
    // The limiter stood at 60 before this call, so the new rate has to be taken over before the
    // frame is judged; both the limit and the charge then use 1/144.
    EXPECT_NEAR(pacing.slow_time, 1.0 / 144, 1e-12);
}

TEST_F(PacingFixture, HiddenWindowMeasuresNothingButFollowsTheDisplay) {
    pacing.slow_time = 1.0;
    display.hidden = true;
    display.refresh = 120;
    EXPECT_EQ(run_frames(500, 0.5), "");
    EXPECT_EQ(pacing.slow_time, 1.0);
    // In a visible window these short frames would drain the account, so hiding suspends both
    // directions.
    run_frames(10, 0.0);
    EXPECT_EQ(pacing.slow_time, 1.0);
    EXPECT_EQ(limiter.rate, 120);
    EXPECT_FALSE(pacing.too_slow);
}

TEST(FramePacing, WithoutAWindowTheRateIsSixty) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.set_rate(144);
    // This form works on the global frame_pacing, whose state outlives a test; the fixture's tests
    // use their own pacing to keep it untouched.
    check_frame_pacing(limiter);
    EXPECT_EQ(limiter.rate, 60);
    EXPECT_FALSE(frame_pacing.too_slow);
}

TEST(Timing, SleepNeverEndsEarlyAndTheClockOnlyMovesForward) {
    start_clock();
    double t0 = get_time();
    EXPECT_GE(t0, 0.0);
    EXPECT_LT(t0, 1.0);
    sleep_seconds(0.02);
    double t1 = get_time();
    EXPECT_GE(t1 - t0, 0.02);
    // Lengths of zero and below have to return; a negative one must not turn into a very long
    // wait.
    sleep_seconds(0);
    sleep_seconds(-1);
    EXPECT_GE(get_time(), t1);
}

}  // namespace frame_limiter_test
