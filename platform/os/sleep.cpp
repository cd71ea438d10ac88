#include "platform/os/sleep.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

namespace os_sleep_detail {

// Far beyond any wait the program makes; keeps the conversion to time_t defined
// for absurd requests (an infinite frame time asks for an endless sleep).
constexpr double longest_sleep = 1.0e9;

timespec add_seconds(timespec base, double seconds) {
    auto whole = static_cast<time_t>(seconds);
    long nanos = static_cast<long>((seconds - static_cast<double>(whole)) * 1.0e9);
    base.tv_sec += whole;
    base.tv_nsec += nanos;
    if (base.tv_nsec >= 1000000000L) {
        base.tv_nsec -= 1000000000L;
        base.tv_sec += 1;
    }
    return base;
}

}  // namespace os_sleep_detail

void os_sleep_precise(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    if (seconds > os_sleep_detail::longest_sleep) {
        seconds = os_sleep_detail::longest_sleep;
    }
    // An absolute deadline: a signal that interrupts the sleep does not make
    // the restarted sleep start its count again.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec deadline = os_sleep_detail::add_seconds(now, seconds);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void os_yield() { sched_yield(); }
