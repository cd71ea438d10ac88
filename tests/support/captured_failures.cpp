// A check that fails while its test captures standard output (the game's
// log) prints its message into the capture, where nobody reads it: such a
// failure is printed to standard error as well, so that it always shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace captured_failures_cpp {

struct stat standard_output() {
    struct stat out {};
    fstat(STDOUT_FILENO, &out);
    return out;
}

class CapturedFailures : public testing::EmptyTestEventListener {
public:
    CapturedFailures() : start_(standard_output()) {}

    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed()) return;
        const struct stat now = standard_output();
        if (now.st_dev == start_.st_dev && now.st_ino == start_.st_ino) return;
        std::fprintf(stderr, "%s:%d: Failure (while standard output was captured)\n%s\n",
                     result.file_name() != nullptr ? result.file_name() : "unknown file", result.line_number(),
                     result.message());
        std::fflush(stderr);
    }

private:
    struct stat start_;
};

// Installed before main runs: every test program links this file.
const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CapturedFailures);
    return true;
}();

}  // namespace captured_failures_cpp
