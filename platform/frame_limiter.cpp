#include "platform/frame_limiter.h"

#include <algorithm>

#include "platform/os/timing.h"
#include "platform/window.h"
#include "runtime/log.h"

namespace frame_limiter_detail {

class SystemFrameClock final : public FrameClock {
public:
    double now() override { return get_time(); }
    void sleep(double seconds) override { sleep_seconds(seconds); }
};

class WindowPacingDisplay final : public PacingDisplay {
public:
    int refresh_rate() override { return window_refresh_rate(); }
    bool window_hidden() override { return is_window_hidden(); }
    int vsync() override { return get_vsync(); }
    void set_vsync(bool on) override { ::set_vsync(on); }
};

// The timer sleep ends this long before the target; yields cover the rest,
// because a timer sleep may overrun by about a millisecond.
constexpr double spin_margin = 0.005;

constexpr int lowest_rate = 60;
// A frame more than 8% over its budget counts as late.
constexpr double late_ratio = 1.08;
// Late time the account may hold before the watchdog steps in.
constexpr double slow_time_limit = 2.0;
// A frame within budget pays back a quarter of a budget.
constexpr double drain_ratio = 0.25;

}  // namespace frame_limiter_detail

FrameClock& system_frame_clock() {
    static frame_limiter_detail::SystemFrameClock clock;
    return clock;
}

PacingDisplay& window_pacing_display() {
    static frame_limiter_detail::WindowPacingDisplay display;
    return display;
}

FramePacing frame_pacing;

FrameLimiter::FrameLimiter(FrameClock& clock) : clock_(&clock) {}

void FrameLimiter::start() {
    last = clock_->now();
    next = last;
}

void FrameLimiter::set_rate(int frames_per_second) { rate = frames_per_second; }

void FrameLimiter::wait() {
    double now = clock_->now();
    double sleep_time = std::max(next - now, 0.0) - frame_limiter_detail::spin_margin;
    if (sleep_time > 0) {
        clock_->sleep(sleep_time);
    }
    now = clock_->now();
    while (now < next) {
        clock_->sleep(0);
        now = clock_->now();
    }
    dt = now - last;
    last = now;
    // Counted from the wake-up: a late frame is not made up by shorter ones.
    next = std::max(next, now) + 1.0 / rate;
    if (dt < 0) {
        // The clock stepped backwards.
        dt = 0.001;
    }
    fps = 1.0 / dt;
}

void check_frame_pacing(FrameLimiter& limiter, FramePacing& pacing, PacingDisplay& display) {
    using namespace frame_limiter_detail;
    if (!pacing.too_slow) {
        int refresh = display.refresh_rate();
        limiter.set_rate(refresh > lowest_rate ? refresh : lowest_rate);
    }
    if (display.window_hidden()) {
        return;
    }
    double budget = 1.0 / limiter.rate;
    if (limiter.dt / budget > late_ratio) {
        pacing.slow_time += budget;
        if (pacing.slow_time <= slow_time_limit) {
            return;
        }
        pacing.slow_time = 0;
        if (!pacing.too_slow) {
            log_line("Disable max fps, too slow");
            pacing.too_slow = true;
            limiter.set_rate(lowest_rate);
        } else if (display.vsync() == 1) {
            log_line("Swap interval causing slowdown, turning off vsync");
            display.set_vsync(false);
        }
    } else {
        pacing.slow_time = std::max(pacing.slow_time - budget * drain_ratio, 0.0);
    }
}

void check_frame_pacing(FrameLimiter& limiter) {
    check_frame_pacing(limiter, frame_pacing, window_pacing_display());
}
