/*
 * Checks the text helpers on short fixed texts: cutting out middle, left and right parts, joining,
 * upper-casing, and appending a Value in its text form. The two clamping tests run tables of
 * cases, where a position or count outside the text must give a shorter or empty result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/events/vocabulary/text_helpers.h"
#include "runtime/value.h"

namespace text_helpers_test {

// The 32-bit limits are widened to 64 bits, so they fit the same case columns as the 64-bit ones.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

// Positions count from 1, so {3, 2} gives "cd". A position below 1 is moved to 1 and the count
// stays whole: {0, 2} gives "ab", not "a".
TEST(TextHelpersTest, MiddlePartsAreClampedToTheText) {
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

TEST(TextHelpersTest, RightPartsAreClampedToTheText) {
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

TEST(TextHelpersTest, JoiningWithAnEmptySideGivesTheOtherSide) {
    EXPECT_EQ(join_strings("", "right"), "right");
    EXPECT_EQ(join_strings("left", ""), "left");
    EXPECT_EQ(join_strings("le", "ft"), "left");
}

TEST(TextHelpersTest, LeftPartsAndUpperCase) {
    EXPECT_EQ(get_left_chars("abcdef", 2), "ab");
    EXPECT_EQ(get_left_chars("abcdef", 10), "abcdef");
    EXPECT_EQ(get_left_chars("abcdef", 0), "");
    EXPECT_EQ(get_left_chars("abcdef", kLongMin), "");
    // In Latin-1 the byte 0xE9 is a lower-case letter that a locale-aware conversion could change;
    // here it must come back untouched.
    EXPECT_EQ(to_upper("Key b2_z\xe9"), "KEY B2_Z\xe9") << "only a to z change";
}

TEST(TextHelpersTest, AValueFollowsTheTextAsItsOwnText) {
    Value number;
    number.set_number(12.25);
    Value text;
    text.set_string("mountain");
    EXPECT_EQ(concat_value("key+", number), "key+12.25");
    EXPECT_EQ(concat_value("area_", text), "area_mountain");
    EXPECT_EQ(concat_value("", text), "mountain");
    // A Value that was never set appends as the number 0, not as an empty text.
    EXPECT_EQ(concat_value("n", Value()), "n0");
}

}  // namespace text_helpers_test
