// The beast's part chain: the order in which children follow their
// parents, a missing parent, the stretched links of both forms and the
// second form's arm parts.
#include <cmath>

#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_chain_test {

class BeastChainTest : public beast_fixture::BeastFixture {
protected:
    BeastChainTest() {
        w.insert(kFromX, 0);
        w.insert(kFromY, 0);
        w.insert(kFromA, 0);
    }
    // A part whose target is where it stands, at its distance (P) and
    // angle (R) from its parent.
    Sprite& linked(double id, double parent, double form, double distance, double angle, int x = 0, int y = 0) {
        Sprite& p = part(id, parent, form, x, y);
        set_value(p, kRigGoalX, x);
        set_value(p, kRigGoalY, y);
        set_value(p, kRigDistanceP, distance);
        set_value(p, kRigParentAngleR, angle);
        return p;
    }
    // An angle as a turn from -180 to 180 degrees.
    static double turn(double degrees) { return std::remainder(degrees, 360.0); }
    void chain(double form, void (*walk)(Frames&)) {
        narrow(frames, kPartList, value_equals(kRigInPlay, form), [&] { walk(frames); });
    }
};

// The walk places each part from where its parent stood before this tick;
// the late parts, placed after the others took their targets, follow their
// parent at once. A part whose parent is missing hangs from the point the
// last link found.
TEST_F(BeastChainTest, ChildrenFollowParentsInTheStatedOrder) {
    linked(kBeastBodyPart, 0, kBeastFirstForm, 0, 0, 100, 100);
    linked(13, kBeastBodyPart, kBeastFirstForm, 100, 0);
    Sprite& walked = linked(9, 13, kBeastFirstForm, 10, 90);
    Sprite& late = linked(3, 13, kBeastFirstForm, 10, 90);
    set_value(late, kRigLateRank, 2);
    Sprite& orphan = linked(15, 99, kBeastFirstForm, 50, 0);
    Sprite& other_form = linked(4, kBeastBodyPart, kBeastSecondForm, 30, 0, 7, 7);
    chain(kBeastFirstForm, chain_beast_first_form);
    EXPECT_EQ(walked.get_x(), 0) << "part 13 stood at (0, 0) when part 9 was placed";
    EXPECT_EQ(walked.get_y(), 10);
    EXPECT_EQ(late.get_x(), 200) << "part 13 had moved to (200, 100) when part 3 was placed";
    EXPECT_EQ(late.get_y(), 110);
    EXPECT_EQ(orphan.get_x(), 100 + 50) << "part 15 hangs from the body, the last parent found";
    EXPECT_EQ(orphan.get_y(), 100);
    EXPECT_EQ(other_form.get_x(), 7) << "the other form is not walked";
    EXPECT_EQ(global(frames, kGlobalCounter), 3);

    chain(kBeastFirstForm, chain_beast_first_form);
    EXPECT_EQ(walked.get_x(), 200) << "a tick later part 9 has caught up";
    EXPECT_EQ(walked.get_y(), 110);
}

// The first form's link is stretched from where it stands toward a point
// 260 pixels from part 15, and jumps to its target every tick.
TEST_F(BeastChainTest, TheFirstFormsLinkPointsFromItselfTowardPart15) {
    linked(kBeastBodyPart, 0, kBeastFirstForm, 0, 0, 100, 100);
    linked(kBeastHandPart, 0, kBeastFirstForm, 0, 0, 50, 0);
    linked(kBeastHandLinkAnchorPart, kBeastBodyPart, kBeastFirstForm, 0, 0, 100, 100);
    Sprite& link = linked(kBeastHandLinkPart, kBeastBodyPart, kBeastFirstForm, 0, 0, 50, 0);
    set_value(link, kRigEasingRate, 5);
    chain(kBeastFirstForm, chain_beast_first_form);
    const double point = 100 + 260 * std::cos(45 / kDegreesPerRadian);
    EXPECT_NEAR(link.get_angle(), degrees_atan2(283, 283 - 50), 1e-4);
    EXPECT_NEAR(link.get_scaled_width(), point_distance(50, 0, point, point), 1e-3);
    EXPECT_EQ(value(link, kRigEasingRate), 0);
    EXPECT_NEAR(w.number(kFromX), point, 1e-9);
}

// The second form's links point opposite ways: part 8 from the point
// beside part 9 toward itself, part 2 from itself toward the point beside
// part 3; the arm parts turn, stand off and grow by their step.
TEST_F(BeastChainTest, TheSecondFormsLinksAndArms) {
    linked(kBeastBodyPart, 0, kBeastSecondForm, 0, 0, 300, 0);
    linked(9, kBeastBodyPart, kBeastSecondForm, 0, 0);
    linked(3, kBeastBodyPart, kBeastSecondForm, 0, 0);
    linked(7, kBeastBodyPart, kBeastSecondForm, 200, 0);
    linked(1, kBeastBodyPart, kBeastSecondForm, 200, 180);
    Sprite& low = linked(kBeastSecondLinkLow, 0, kBeastSecondForm, 0, 0, 500, 0);
    Sprite& high = linked(kBeastSecondLinkHigh, 0, kBeastSecondForm, 0, 0, 100, 0);
    Sprite& big_arm = linked(11, kBeastBodyPart, kBeastSecondForm, 0, 0);
    set_value(big_arm, kBeastArmStep, 5);
    Sprite& small_arm = linked(15, kBeastBodyPart, kBeastSecondForm, 0, 0);
    set_value(small_arm, kBeastArmStep, 1);
    chain(kBeastSecondForm, chain_beast_second_form);

    // Part 9 and part 3 stand at the body, (300, 0); the points lie 64
    // pixels off at -5 and -175 degrees, at (363, -5) and (236, -5) in
    // whole pixels.
    EXPECT_NEAR(turn(low.get_angle()), degrees_atan2(0 - -5, 500 - 363), 1e-4);
    EXPECT_NEAR(turn(high.get_angle()), degrees_atan2(-5 - 0, 236 - 100), 1e-4);
    const double dx = 300 + 64 * std::cos(-5 / kDegreesPerRadian);
    const double dy = 64 * std::sin(-5 / kDegreesPerRadian);
    EXPECT_NEAR(low.get_scaled_width(), point_distance(500, 0, dx, dy) + 16, 1e-3);
    EXPECT_EQ(high.get_x(), 100);

    const struct {
        Sprite* arm;
        double turn, off_y;
        float width;
    } arms[] = {{&big_arm, 450, 0, 2.0f * 32 + 10}, {&small_arm, 90, 80, 2.0f * 32 * 0.2f + 10}};
    for (const auto& a : arms) {
        EXPECT_EQ(value(*a.arm, kRigAngleOffsetK), a.turn);
        EXPECT_NEAR(value(*a.arm, kRigOffsetY), a.off_y, 1e-9);
        EXPECT_FLOAT_EQ(a.arm->get_scaled_width(), a.width);
    }
}

}  // namespace beast_chain_test
