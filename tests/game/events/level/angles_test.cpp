/*
 * Pins down the angle helpers that event code uses: sine and cosine in degrees, the unsigned angle
 * between two directions, and a turn toward a target by a limited step. Where exact equality
 * matters the tests use EXPECT_EQ, and elsewhere a small tolerance. Angles outside 0..360 are
 * valid input, and results are not always brought back into that range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/events/vocabulary/vocabulary.h"

namespace angles_test {

TEST(AngleHelpersTest, SineAndCosineAreExactlyZeroOnlyWhereTheEventCodeReliesOnIt) {
    struct Case {
        double degrees;
        double sine;
        double cosine;
    };
    // Just three results are forced to 0: the sine of 180 and the cosines of 90 and 270. The other
    // entries must equal the library's own result to the last bit, small rounding remainders
    // included.
    const std::vector<Case> cases = {
        {180, 0.0, std::cos(180 / kDegreesPerRadian)},
        {90, 1.0, 0.0},
        {270, std::sin(270 / kDegreesPerRadian), 0.0},
        {-180, std::sin(-180 / kDegreesPerRadian), std::cos(-180 / kDegreesPerRadian)},
        {-90, std::sin(-90 / kDegreesPerRadian), std::cos(-90 / kDegreesPerRadian)},
        {360, std::sin(360 / kDegreesPerRadian), 1.0},
        {45, std::sin(45 / kDegreesPerRadian), std::cos(45 / kDegreesPerRadian)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(sin_degrees(c.degrees), c.sine);
        EXPECT_EQ(cos_degrees(c.degrees), c.cosine);
    }
    EXPECT_NE(sin_degrees(-180), 0.0) << "only 180 itself is made exact";
    EXPECT_NE(cos_degrees(-90), 0.0);
    EXPECT_NE(sin_degrees(360), 0.0);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check that it passes through.
    EXPECT_TRUE(std::isnan(sin_degrees(NAN)));
    EXPECT_TRUE(std::isnan(cos_degrees(NAN)));
}

TEST(AngleBetween, IsTheUnsignedAngleWithExactAxes) {
    struct Case {
        float a, b, expected;
    };
    // The result lies in 0..180 whatever the order or the number of full turns: 350 and 10 are 20
    // apart both ways, -90 and 270 are the same direction, and 0 to 270 is 90 the other way round.
    const Case cases[] = {
        {0, 0, 0},         {0, 90, 90},       {90, 0, 90},     {0, 180, 180},    {90, 270, 180},
        {350, 10, 20},     {10, 350, 20},     {-90, 270, 0},   {720, 0, 0},      {30, 60, 30},
        {0, 270, 90},      {180, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        EXPECT_NEAR(angle_between(c.a, c.b), c.expected, 1e-3);
    }
    // Single precision: near opposite directions off the axes the dot
    // product rounds short of -1.
    EXPECT_NEAR(angle_between(45, 225), 180, 0.05);
    // The axis directions meet exactly: no rounding leaves a sliver.
    EXPECT_EQ(angle_between(90, 90), 0.0f);
    EXPECT_EQ(angle_between(180, 180), 0.0f);
    EXPECT_EQ(angle_between(0, 90), 90.0f);
    EXPECT_EQ(angle_between(90, 270), 180.0f);
}

TEST(RotateAngleToward, TurnsByTheStepTheShorterWayAndLandsOnTheTarget) {
    struct Case {
        float a, b, step, expected;
    };
    const Case cases[] = {
        {0, 90, 10, 10},      // counter-clockwise
        {0, 270, 10, -10},    // clockwise, not wrapped
        {350, 10, 5, 355},    // across 0 the shorter way
        {10, 350, 5, 5},
        {0, 5, 10, 5},        // within the step: the target itself
        {0, 10, 10, 10},      // exactly the step
        {100, 100, 0, 100},
        {-30, 30, 15, -15},
    };
    // A result may leave 0..360: from 0 toward 270 the shorter way is down, which gives -10 and
    // not 350.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b << " by " << c.step);
        EXPECT_NEAR(rotate_angle_toward(c.a, c.b, c.step), c.expected, 1e-3);
    }
    EXPECT_EQ(rotate_angle_toward(0, 5, 10), 5.0f) << "the target is returned as given";
    // 365 is 5 degrees from 0, within the step of 10, so it comes back as 365 and is not reduced
    // to 5.
    EXPECT_EQ(rotate_angle_toward(0, 365, 10), 365.0f);
}

}  // namespace angles_test
