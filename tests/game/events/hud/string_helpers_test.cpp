#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "hud_test_support.h"

namespace string_helpers_test {

using hud_test::HudFixture;
using level_frame::logged;

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

TEST(StringHelpersTest, MiddlePartsAreClampedToTheText) {
    struct Case {
        std::int64_t p;
        std::int64_t n;
        const char* expected;
    };
    const Case cases[] = {
        {3, 2, "cd"},  {0, 2, "ab"},  {1, 2, "ab"}, {7, 5, ""}, {5, 10, "ef"}, {2, -1, ""}, {6, 1, "f"},
        // Positions and counts far outside the text, as data may hold them:
        // none of them wraps round to a position inside it.
        {kIntMin, 2, "ab"}, {kIntMax, 2, ""}, {3, kIntMax, "cdef"}, {kLongMin, 1, "a"}, {kLongMax, 1, ""},
        {3, kLongMax, "cdef"}, {3, kLongMin, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << ", n " << c.n);
        EXPECT_EQ(get_mid_chars("abcdef", c.p, c.n), c.expected);
    }
    EXPECT_EQ(get_mid_chars("", 1, 3), "");
}

TEST(StringHelpersTest, RightPartsAreClampedToTheText) {
    struct Case {
        std::int64_t n;
        const char* expected;
    };
    const Case cases[] = {{2, "ef"}, {10, "abcdef"}, {0, ""}, {-3, ""}, {kLongMax, "abcdef"}, {kLongMin, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(get_right_chars("abcdef", c.n), c.expected);
    }
}

TEST(StringHelpersTest, JoiningWithAnEmptySideGivesTheOtherSide) {
    EXPECT_EQ(join_strings("", "right"), "right");
    EXPECT_EQ(join_strings("left", ""), "left");
    EXPECT_EQ(join_strings("le", "ft"), "left");
}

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
    set_value_number_at(values, 1, 4.5);
    EXPECT_FALSE(values[1].is_string());
    EXPECT_EQ(values[1].get_number(), 4.5);
    set_value_string_at(values, 2, "new");
    EXPECT_TRUE(values[2].is_string());
    EXPECT_EQ(values[2].text(), "new");

    for (int bad : {-1, 3, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(logged([&] { set_value_number_at(values, bad, 1); }),
                  "Value index out of range: " + std::to_string(bad) + "\n");
        EXPECT_EQ(logged([&] { set_value_string_at(values, bad, "x"); }),
                  "Value index out of range: " + std::to_string(bad) + "\n");
    }
    EXPECT_EQ(values[0].get_number(), 0.0);
    EXPECT_EQ(values[2].text(), "new");
}

class AlterableStringTest : public HudFixture {};

TEST_F(AlterableStringTest, AnIndexFromDataOutsideTheBlockReadsAsEmptyAndIsLogged) {
    Sprite& text = place(hud_test::kTextObjectType);
    set_string(text, 63, "last");
    EXPECT_EQ(alterable_string(text, 63), "last");
    EXPECT_EQ(alterable_string(text, 0), "0") << "a text object's glyph list starts as \"0\"";
    for (int bad : {-1, 64, 1000}) {
        SCOPED_TRACE(bad);
        std::string read = "unset";
        EXPECT_EQ(logged([&] { read = alterable_string(text, bad); }),
                  "Alterable string index out of range: " + std::to_string(bad) + "\n");
        EXPECT_EQ(read, "");
    }
}

}  // namespace string_helpers_test
