// How closely the frame wait keeps its rate and what it costs: real time per
// frame against the target, and CPU time per frame (the yields of the last
// milliseconds; the rest is slept).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/frame_limiter.h"
#include "platform/os/timing.h"

namespace {

void BM_SleepSeconds(benchmark::State& state) {
    double wanted = static_cast<double>(state.range(0)) * 1e-6;
    double overshoot = 0;
    for (auto _ : state) {
        double begin = get_time();
        sleep_seconds(wanted);
        overshoot += get_time() - begin - wanted;
    }
    state.counters["overshoot_us"] = overshoot * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SleepSeconds)->Arg(1000)->Arg(5000)->Arg(11667)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FrameLimiterWait(benchmark::State& state) {
    FrameLimiter limiter;
    start_clock();
    limiter.start();
    limiter.set_rate(static_cast<int>(state.range(0)));
    limiter.wait();
    double budget = 1.0 / static_cast<double>(state.range(0));
    double error = 0;
    for (auto _ : state) {
        limiter.wait();
        error += std::fabs(limiter.dt - budget);
    }
    state.counters["frame_error_us"] = error * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameLimiterWait)->Arg(60)->Arg(144)->Iterations(120)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
