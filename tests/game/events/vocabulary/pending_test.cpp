/*
 * Checks that pending() prints a name's line at its first call and stays silent on repeats until
 * forget_pending_names() is called. pending_logged() takes no frame, so what has been logged is
 * shared between tests rather than held by each test's Frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/events/vocabulary/pending.h"
#include "runtime/frames.h"

namespace pending_test {

// Names of this test's own, so that no other placeholder of the run has
// logged them before.
TEST(Pending, LogsEachNameOnceAndNothingElse) {
    Frames frames;
    const double number = frames.params.number(1);
    EXPECT_FALSE(pending_logged("pending_test_first"));

    testing::internal::CaptureStdout();
    // Four calls give two lines. The last one repeats a name after a different one came between,
    // so remembering just the latest name would not pass.
    pending(frames, "pending_test_first");
    pending(frames, "pending_test_first");
    pending(frames, "pending_test_second");
    pending(frames, "pending_test_first");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "pending_test_first is not built yet\npending_test_second is not built yet\n");

    EXPECT_TRUE(pending_logged("pending_test_first"));
    EXPECT_TRUE(pending_logged("pending_test_second"));
    EXPECT_FALSE(pending_logged("pending_test_third"));
    EXPECT_EQ(frames.params.number(1), number) << "the frame is left as it was";
}

TEST(Pending, AForgottenNameIsLoggedAgain) {
    Frames frames;
    testing::internal::CaptureStdout();
    pending(frames, "pending_test_forgotten");
    forget_pending_names();
    EXPECT_FALSE(pending_logged("pending_test_forgotten"));
    // The capture spans both calls, so the same line is expected twice.
    pending(frames, "pending_test_forgotten");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "pending_test_forgotten is not built yet\npending_test_forgotten is not built yet\n");
    EXPECT_TRUE(pending_logged("pending_test_forgotten"));
}

}  // namespace pending_test
