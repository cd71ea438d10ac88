/*
 * Feeds edge values to the small conversion, random, division, colour and string helpers and
 * compares the results. The common rule is that odd input gives a defined result: text without a
 * number, NaN and numbers too large for an int become 0, and percentages are clamped. The two
 * functions at the top build the number and text values that the conversion tests need.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "game/events/rooms/rooms.h"
#include "runtime/color.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"

namespace event_helpers_test {

Value text_value(const std::string& text) {
    Value v;
    v.set_string(text);
    return v;
}
Value number_value(double x) {
    Value v;
    v.set_number(x);
    return v;
}

TEST(EventHelpers, StringToNumberReadsTheWholeText) {
    const struct {
        const char* text;
        // Leading blanks are skipped and reading stops at the first character that does not fit a
        // number, so 12abc gives 12 and abc gives 0.
        double number;
    } cases[] = {{"", 0}, {"  -2.5", -2.5}, {"1e2", 100}, {"12abc", 12}, {"abc", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(string_to_number(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(EventHelpers, ValueToIntTruncatesTowardZeroAndNeverFails) {
    EXPECT_EQ(value_to_int(number_value(-7.9)), -7);
    EXPECT_EQ(value_to_int(number_value(7.9)), 7);
    EXPECT_EQ(value_to_int(text_value("12")), 12);
    EXPECT_EQ(value_to_int(text_value("")), 0);
    // Converting NaN or 1e12 straight to int is undefined in C++, so these have to be caught
    // before the cast.
    EXPECT_EQ(value_to_int(number_value(NAN)), 0);
    EXPECT_EQ(value_to_int(number_value(1e12)), 0) << "outside the int range";
}

TEST(EventHelpers, ValueSignIsOneMinusOneOrZero) {
    EXPECT_EQ(value_sign(number_value(0.001)), 1);
    EXPECT_EQ(value_sign(number_value(-300)), -1);
    EXPECT_EQ(value_sign(number_value(0)), 0);
    EXPECT_EQ(value_sign(number_value(NAN)), 0);
    // Unlike value_to_int(), the sign does not parse text.
    EXPECT_EQ(value_sign(text_value("5")), 0) << "a text's number field reads 0";
}

TEST(EventHelpers, RandomTakesOneStepOfTheSharedSeedWhateverTheBound) {
    for (int n : {0, 1}) {
        random_seed = 12345;
        EXPECT_EQ(random(n), 0);
        // The seed moves on even where the result can only be 0. A shortcut for small bounds would
        // shift every later number of the sequence.
        EXPECT_EQ(random_seed, 12345u * 214013u + 2531011u);
    }
    for (int i = 0; i < 200; ++i) {
        const int r = random(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
    }
}

TEST(EventHelpers, SinglePrecisionDivisionIsNaNForZero) {
    EXPECT_EQ(event_div_single(7, 2), 3.5f);
    EXPECT_EQ(event_div_single(1, 3), 1.0f / 3.0f);
    // Plain float division would give infinity for 7 / 0.
    EXPECT_TRUE(std::isnan(event_div_single(7, 0)));
    EXPECT_TRUE(std::isnan(event_div_single(0, 0)));
}

TEST(EventHelpers, OpacityPercentSetsOnlyAlphaClamped) {
    // The alpha is truncated: 50 % of 255 is 127.5 and gives 127.
    const struct {
        float percent;
        int alpha;
    } cases[] = {{50, 127}, {100, 255}, {150, 255}, {-5, 0}, {0, 0}, {NAN, 0}, {1e30f, 255}};
    for (const auto& c : cases) {
        Color color{10, 20, 30, 99};
        color.set_opacity_percent(c.percent);
        EXPECT_EQ(color.a, c.alpha) << c.percent;
        EXPECT_EQ(color.r, 10);
        EXPECT_EQ(color.g, 20);
        EXPECT_EQ(color.b, 30);
    }
}

TEST(EventHelpers, SetRgbUnpacksRedFromTheLowestByteAndKeepsAlpha) {
    const struct {
        std::uint32_t packed;
        Color expected;
    } cases[] = {
        {0x0000ff, {255, 0, 0, 77}},
        {0x00ff00, {0, 255, 0, 77}},
        {0xff123456, {0x56, 0x34, 0x12, 77}},  // the top byte is no alpha
    };
    for (const auto& c : cases) {
        Color color{1, 2, 3, 77};
        color.set_rgb(static_cast<int>(c.packed));
        EXPECT_EQ(color, c.expected) << std::hex << c.packed;
    }
}

TEST(EventHelpers, AssignTextAndSetStringTouchOnlyTheirString) {
    FrameObject* o = create_in_pool<FrameObject>(0, 0, 200);
    set_string(*o, 2, "C");
    set_string(*o, 3, "D");
    set_string(*o, 3, string(*o, 3));
    EXPECT_EQ(string(*o, 3), "D") << "the string itself as the text changes nothing";
    assign_text(*o, 3);
    EXPECT_EQ(string(*o, 3), "");
    EXPECT_EQ(string(*o, 2), "C");
    o->dispose();
}

}  // namespace event_helpers_test
