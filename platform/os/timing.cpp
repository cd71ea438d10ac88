/*
 * Measures seconds from a stored counter value and routes sleeps either to a yield or to the
 * precise sleep.
 */
#include "platform/os/timing.h"

#include <SDL.h>
#include <cstdint>

#include "platform/os/sleep.h"

namespace timing_detail {
std::uint64_t counter_origin = 0;
}

void start_clock() { timing_detail::counter_origin = SDL_GetPerformanceCounter(); }

double get_time() {
    // Subtracts as integers first, so a large counter loses no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - timing_detail::counter_origin) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void sleep_seconds(double seconds) {
    if (seconds <= 0.0) {
        os_yield();
        return;
    }
    os_sleep_precise(seconds);
}
