#include <gtest/gtest.h>

#include "mountain_fixture.h"
#include "runtime/tick.h"

namespace mountain_red_eyes_test {

class RedEyesTest : public mountain_fixture::MountainTest {
protected:
    bool eyes() { return w.has(kRedEye1X) && w.has(kRedEye1Y) && w.has(kRedEye2X) && w.has(kRedEye2Y); }
    bool no_eyes() { return !w.has(kRedEye1X) && !w.has(kRedEye1Y) && !w.has(kRedEye2X) && !w.has(kRedEye2Y); }
    void clock_at(double t) {
        p.remove(kRedEyes1);
        p.insert(kRedEyes1, t);
    }
};

// The first entry clears the old eyes, then starts the clock and places
// the eyes, which hold still until the clock passes 50.
TEST_F(RedEyesTest, Room4FirstEntryPlacesTheEyesAfterClearingThem) {
    w.insert(kRedEye1X, 5);
    entering("4+");
    tick();
    ASSERT_TRUE(eyes());
    EXPECT_EQ(w.number(kRedEye1X), 1888);
    EXPECT_EQ(w.number(kRedEye2X), 1992);
    EXPECT_EQ(w.number(kRedEye1Y), 1450);
    EXPECT_EQ(p.number(kRedEyes1), 1) << "the clock runs from the first tick";
    for (int i = 0; i < 48; ++i) tick();
    EXPECT_EQ(w.number(kRedEye1Y), 1450);
    EXPECT_EQ(w.number(kRedEye2Y), 1450);
}

// From clock 50 the eyes fall by (clock - 50) x tick x 5 a tick, so faster
// as the clock runs; at 300 the clock and the eyes stop.
TEST_F(RedEyesTest, Room4EyesFallFasterWithTheClockUntil300) {
    in_room("4+");
    clock_at(99);
    w.insert(kRedEye1Y, 1000);
    w.insert(kRedEye2Y, 2000);
    tick();
    EXPECT_EQ(p.number(kRedEyes1), 100);
    EXPECT_DOUBLE_EQ(w.number(kRedEye1Y), 1000 + 50 * frame_delta * 5);
    EXPECT_DOUBLE_EQ(w.number(kRedEye2Y), 2000 + 50 * frame_delta * 5);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kRedEye1Y), 1000 + (50 + 51) * frame_delta * 5);
    EXPECT_FALSE(w.has(kRedEye1X)) << "only present keys move";
    clock_at(300);
    tick();
    EXPECT_EQ(p.number(kRedEyes1), 300);
    EXPECT_DOUBLE_EQ(w.number(kRedEye1Y), 1000 + (50 + 51) * frame_delta * 5);
}

// A later entry of room "4+" removes the eyes and does not place them again.
TEST_F(RedEyesTest, Room4LaterEntryLeavesNoEyes) {
    clock_at(120);
    w.insert(kRedEye1X, 1);
    entering("4+");
    tick();
    EXPECT_TRUE(no_eyes());
    EXPECT_EQ(p.number(kRedEyes1), 121);
}

// Room "7+" places its eyes while the clock is below 350 (again after each
// entry cleared them), and slides them left from 400 on, the clock stopping
// at 600; without the clock the room does nothing.
TEST_F(RedEyesTest, Room7PlacesAndSlidesTheEyesByTheClock) {
    entering("7+");
    tick();
    EXPECT_TRUE(no_eyes());
    EXPECT_FALSE(p.has(kRedEyes1));

    clock_at(300);
    entering("7+");
    tick();
    ASSERT_TRUE(eyes());
    EXPECT_EQ(w.number(kRedEye1X), 2710);
    EXPECT_EQ(w.number(kRedEye2X), 2814);
    EXPECT_EQ(w.number(kRedEye2Y), 276);
    EXPECT_EQ(p.number(kRedEyes1), 301);

    clock_at(350);
    entering("7+");
    tick();
    EXPECT_TRUE(no_eyes());
    EXPECT_EQ(p.number(kRedEyes1), 351);

    w.insert(kRedEye1X, 2000);
    w.insert(kRedEye2X, 3000);
    clock_at(409);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kRedEye1X), 2000 - 10 * frame_delta * 5);
    EXPECT_DOUBLE_EQ(w.number(kRedEye2X), 3000 - 10 * frame_delta * 5);
    clock_at(600);
    tick();
    EXPECT_EQ(p.number(kRedEyes1), 600);
    EXPECT_DOUBLE_EQ(w.number(kRedEye1X), 2000 - 10 * frame_delta * 5);
}

}  // namespace mountain_red_eyes_test
