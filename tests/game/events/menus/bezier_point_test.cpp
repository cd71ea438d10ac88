#include <gtest/gtest.h>

#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace bezier_point_test {

class BezierPointTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    void SetUp() override {
        enter_level();
        set_flag(frames, LevelFlag::kSharedRoutines, true);
    }
    // Start (0, 100), control (50, -100), end (200, 0).
    void point(double t) { call_routine(frames, kBezierPoint, t, 0, 100, 50, -100, 200, 0); }
};

// The end points, the midpoint rule (x0 + 2 x1 + x2) / 4, and the same
// polynomial outside 0 to 1.
TEST_F(BezierPointTest, PointsOfTheCurve) {
    struct Case {
        double t, x, y;
    };
    const Case cases[] = {
        {0, 0, 100},
        {1, 200, 0},
        {0.5, (0 + 2 * 50 + 200) / 4.0, (100 + 2 * -100 + 0) / 4.0},
        {2, 0 - 4 * 50 + 4 * 200, 100 - 4 * -100 + 4 * 0},  // (1-t)^2 = 1, 2(1-t)t = -4, t^2 = 4
        {-1, 4 * 0 - 4 * 50 + 200, 4 * 100 - 4 * -100 + 0},
    };
    const Store work = working(frames);
    for (const Case& c : cases) {
        point(c.t);
        EXPECT_DOUBLE_EQ(work.number(kBezierX), c.x) << "t " << c.t;
        EXPECT_DOUBLE_EQ(work.number(kBezierY), c.y) << "t " << c.t;
    }
}

// The keys are made on the first call only, and only while the shared
// routines run.
TEST_F(BezierPointTest, TheKeysAreInsertedOnceThenSet) {
    const Store work = working(frames);
    set_flag(frames, LevelFlag::kSharedRoutines, false);
    point(1);
    EXPECT_FALSE(work.has(kBezierX));
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    work.insert(kBezierY, 7);
    point(1);
    EXPECT_EQ(work.number(kBezierX), 200);
    EXPECT_EQ(work.number(kBezierY), 0) << "a present key is set, not kept";
}

}  // namespace bezier_point_test
