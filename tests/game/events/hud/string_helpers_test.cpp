/*
 * Covers the small helpers that move, release and write values and read a sprite's alterable
 * strings. The index checks share one pattern: a bad index must leave the data alone and write one
 * exact line to the log, which is captured by running the call inside a lambda.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "game/definitions/values/object88.h"
#include "hud_test_support.h"

namespace string_helpers_test {

using hud_test::HudFixture;
using level_frame::logged;

TEST(StringHelpersTest, AMovedValueOwnsTheTextAndTheSourceIsTheNumberZero) {
    Value source;
    source.set_string("held");
    Value moved = move_value(source);
    EXPECT_TRUE(moved.is_string());
    EXPECT_EQ(moved.text(), "held");
    EXPECT_FALSE(source.is_string());
    EXPECT_EQ(source.get_number(), 0.0);

    release_value(moved);
    EXPECT_FALSE(moved.is_string());
    EXPECT_EQ(moved.get_number(), 0.0);
}

TEST(StringHelpersTest, ValueArrayElementsChangeKindAndAnIndexOutsideTheArrayChangesNothing) {
    std::array<Value, 3> values;
    values[1].set_string("old");
    // The element held text before, so this also shows that writing a number replaces the kind and
    // not just the content.
    set_value_number_at(values, 1, 4.5);
    EXPECT_FALSE(values[1].is_string());
    EXPECT_EQ(values[1].get_number(), 4.5);
    set_value_string_at(values, 2, "new");
    EXPECT_TRUE(values[2].is_string());
    EXPECT_EQ(values[2].text(), "new");

    // The array has 3 elements: -1 and 3 lie just outside its ends, and the largest int catches a
    // check that does arithmetic on the index.
    for (int bad : {-1, 3, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(logged([&] { set_value_number_at(values, bad, 1); }),
                  "Value index out of range: " + std::to_string(bad) + "\n");
        EXPECT_EQ(logged([&] { set_value_string_at(values, bad, "x"); }),
                  "Value index out of range: " + std::to_string(bad) + "\n");
    }
    // The neighbours of the written element are looked at last, to show that the rejected writes
    // landed nowhere.
    EXPECT_EQ(values[0].get_number(), 0.0);
    EXPECT_EQ(values[2].text(), "new");
}

class AlterableStringTest : public HudFixture {};

TEST_F(AlterableStringTest, AnIndexFromDataOutsideTheBlockReadsAsEmptyAndIsLogged) {
    Sprite& text = place(kTextList);
    set_string(text, 63, "last");
    EXPECT_EQ(alterable_string(text, 63), "last");
    EXPECT_EQ(alterable_string(text, 0), "0") << "a text object's glyph list starts as \"0\"";
    // Slots run from 0 to 63, so 64 is the first index past the end.
    for (int bad : {-1, 64, 1000}) {
        SCOPED_TRACE(bad);
        std::string read = "unset";
        EXPECT_EQ(logged([&] { read = alterable_string(text, bad); }),
                  "Alterable string index out of range: " + std::to_string(bad) + "\n");
        EXPECT_EQ(read, "");
    }
}

}  // namespace string_helpers_test
