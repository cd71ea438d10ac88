/*
 * Checks the degree-based sine and cosine helpers and the random choice of one instance from a
 * list's selection. The angle test compares doubles exactly, not within a tolerance. The selection
 * tests share a fixture of four pooled objects linked into one list, and set the global random
 * seed before each pick so that both the result and the use of a draw can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/events/epilogue/epilogue.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frame_object.h"
#include "runtime/object_list.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"

namespace angle_helpers_test {

constexpr double kDegreesPerRadian = 57.29577951308232;

TEST(AngleHelpersTest, SineAndCosineAreExactlyZeroOnlyWhereTheEventCodeReliesOnIt) {
    struct Case {
        double degrees;
        double sine;
        double cosine;
    };
    // Where an expectation is computed with std::sin or std::cos, the helper must return the plain
    // library result, rounding error included: sin(180) must be 0.0, but sin(-180) stays a tiny
    // non-zero value.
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
    EXPECT_TRUE(std::isnan(sin_degrees(NAN)));
    EXPECT_TRUE(std::isnan(cos_degrees(NAN)));
}

class PickRandomInstanceTest : public ::testing::Test {
protected:
    PickRandomInstanceTest() {
        for (int i = 0; i < 4; ++i) {
            objects.push_back(create_in_pool<FrameObject>(i, 0, 200));
            list.add_linked(objects.back());
        }
    }
    // This body runs before the members are destroyed, so the list still exists while its objects
    // are disposed.
    ~PickRandomInstanceTest() override {
        for (FrameObject* o : objects) o->dispose();
    }
    ObjectList list;
    std::vector<FrameObject*> objects;
};

TEST_F(PickRandomInstanceTest, TheSelectionShrinksToTheDrawnInstance) {
    list.select_all();
    keep_if(list, [&](FrameObject& o) { return &o != objects[1]; });
    random_seed = 99;
    const int drawn = random(3);
    // Resetting the seed makes the pick repeat the draw above; a drawn 1 means objects[2], since
    // objects[1] was deselected.
    random_seed = 99;
    FrameObject* picked = pick_random_instance(list);
    const FrameObject* expected[] = {objects[0], objects[2], objects[3]};
    EXPECT_EQ(picked, expected[drawn]);
    EXPECT_EQ(list.selected_count(), 1);
    EXPECT_EQ(list.first_selected(), picked);
}

TEST_F(PickRandomInstanceTest, OneSelectedStillDrawsAndNoneDrawsNothing) {
    list.select_all();
    keep_if(list, [&](FrameObject& o) { return &o == objects[2]; });
    random_seed = 5;
    EXPECT_EQ(pick_random_instance(list), objects[2]);
    // A changed seed proves a number was drawn even with one candidate, which keeps later draws in
    // step.
    EXPECT_NE(random_seed, 5u);

    list.select_none();
    random_seed = 5;
    EXPECT_EQ(pick_random_instance(list), nullptr);
    EXPECT_EQ(random_seed, 5u);
    EXPECT_EQ(list.selected_count(), 0);
}

}  // namespace angle_helpers_test
