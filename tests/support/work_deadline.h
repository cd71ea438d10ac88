#pragma once
// The guard of a walk that must stay linear in its size: the work runs under
// a deadline watched from a second thread. A walk made quadratic again takes
// minutes or hours at a guard's size, so waiting for it to end before
// comparing its time would hang the program; instead the program fails as
// soon as the deadline passes, naming the test. Each guard's size is one at
// which the linear walk takes a small fraction of the deadline on a busy
// machine and the quadratic one several times it; how fast the walk is
// belongs to the benchmarks.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace work_deadline {

inline constexpr std::chrono::seconds kDeadline{10};

// Runs work on this thread. When it has not ended by the deadline, the
// program ends at once with a failure: the work cannot be stopped midway,
// and the state it is in cannot be left to the tests after it.
template <class Work>
void ends_in_time(Work&& work) {
    std::mutex mutex;
    std::condition_variable ended_signal;
    bool ended = false;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended_signal.wait_for(lock, kDeadline, [&] { return ended; })) {
            std::fprintf(stderr, "FAILED %s.%s: the work did not end within %lld s, as a linear walk would\n",
                         test ? test->test_suite_name() : "?", test ? test->name() : "?",
                         static_cast<long long>(kDeadline.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    });
    work();
    {
        std::lock_guard lock(mutex);
        ended = true;
    }
    ended_signal.notify_one();
    watchdog.join();
}

}  // namespace work_deadline
