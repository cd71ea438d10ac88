/*
 * Pins down how numbers and text turn into each other and how a Value holding one or the other
 * answers. The conversion functions run over tables of edge cases, and the Value tests then check
 * that getters and comparisons follow the kind last set. One test measures the heap instead of a
 * result, with a figure whose source depends on whether the build uses the address sanitizer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "support/sanitizer_build.h"
#if BRASSWRIGHT_ASAN
// From the sanitizer runtime (g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "runtime/value.h"

namespace {

struct FormatCase {
    double x;
    const char* text;
};

TEST(NumberToText, FormatsByTheFiveDecimalRule) {
    // Up to 2147483647 in size a number is written with at most five decimals and no trailing
    // zeros; past that, even by 0.5, it takes exponent form with six. The sign survives rounding
    // to zero (-0.000001 gives "-0"), yet -0.0 itself gives "0".
    const FormatCase cases[] = {
        {1.5, "1.5"},
        {2.0 / 3.0, "0.66667"},
        {1.0 / 3.0, "0.33333"},
        {0.99999999, "1"},
        {123456.789, "123456.789"},
        {100, "100"},
        {0, "0"},
        {0.0000001, "0"},
        {-0.000001, "-0"},
        {-0.0, "0"},
        {-12.25, "-12.25"},
        {0.000025, "0.00002"},
        {0.000005, "0.00001"},
        {2147483647.0, "2147483647"},
        {-2147483647.0, "-2147483647"},
        {2147483647.5, "2.147484e+09"},
        {2147483648.0, "2.147484e+09"},
        {3e9, "3.000000e+09"},
        {-3e9, "-3.000000e+09"},
        {1e300, "1.000000e+300"},
        {-std::numeric_limits<double>::denorm_min(), "-0"},
        {std::numeric_limits<double>::max(), "1.797693e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_to_string(c.x), c.text) << "for " << c.x;
    }
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(ParseNumber, ReadsWhatItCanAndStops) {
    // Reading stops at the first character that does not fit: " -12.5e1xyz" gives -12.5 times 10,
    // and an exponent without digits, as in "2e", is dropped. An exponent of 400 is held at 308
    // either way, so "1e400" gives 1e308 and not infinity.
    const ParseCase cases[] = {
        {"", 0},          {"   ", 0},        {"12abc", 12},    {"1.5.3", 1.5},  {".5", 0.5},
        {"abc", 0},       {"-", 0},          {"+7", 7},        {" -12.5e1xyz", -125},
        {"\t\n42", 42},   {"- 5", 0},        {"2e", 2},        {"2e+3", 2000},  {"25e-1", 2.5},
        {"1e400", 1e308}, {"1e-400", 1e-308}, {"0x10", 0},     {"5.", 5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(parse_number(std::string(c.text)), c.value) << "for '" << c.text << "'";
    }
}

struct IntCase {
    const char* text;
    int value;
};

TEST(StringToInt, SkipsBlanksAndZerosThenReadsDigits) {
    // Zeros are skipped ahead of the sign too, so "0-5" gives -5. Too large a number wraps at 32
    // bits: 4294967297 is 2^32 + 1 and gives 1.
    const IntCase cases[] = {
        {"", 0},     {"  007", 7}, {"-0012", -12}, {"+", 0},         {"0-5", -5},
        {"- 5", 0},  {"0x10", 0},  {"12.9", 12},   {"4294967297", 1}, {"-2147483648", -2147483648},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(string_to_int(c.text), c.value) << "for '" << c.text << "'";
    }
}

TEST(IntConversions, AreDefinedForEveryDouble) {
    EXPECT_EQ(double_to_int(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(double_to_int(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(double_to_int(-1e10), 0);
    EXPECT_EQ(double_to_int(2147483647.9), 2147483647);
    EXPECT_EQ(double_to_int(-2147483648.5), -2147483648);
    EXPECT_EQ(double_to_int(-3.7), -3);
    EXPECT_EQ(int_to_string(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(pad_with_zeros("7", 2), "07");
    EXPECT_EQ(pad_with_zeros("123", 2), "123");
}

TEST(ValueTest, StringsAndNumbersKeepTheirOwnRules) {
    Value number;
    number.set_number(4.5);
    Value text;
    text.set_string(" -12.5e1xyz");
    EXPECT_DOUBLE_EQ(text.get_number(), -125);
    EXPECT_EQ(number.get_string(), "");
    EXPECT_EQ(number.to_string(), "4.5");
    // A comparison does not convert between kinds: the number 4.5 differs from the text "4.5",
    // though to_string gives just that.
    EXPECT_TRUE(number.not_equals_string("4.5"));
    EXPECT_FALSE(number.equals(text));

    Value empty;
    empty.set_string("");
    EXPECT_EQ(empty.get_number(), 0);

    Value copy(text);
    EXPECT_TRUE(copy.equals(text));
    copy = copy;  // self-assignment keeps the text
    EXPECT_TRUE(copy.equals_string(" -12.5e1xyz"));
    // The new text comes from the value itself, so it must outlive the release of the old one.
    copy.set_string(copy.text());
    EXPECT_TRUE(copy.equals_string(" -12.5e1xyz"));
    copy.assign(number);
    EXPECT_TRUE(copy.equals_double(4.5));
    copy.reset();
    EXPECT_TRUE(copy.equals_int(0));
}

// Bytes the process holds on its heap now.
long long heap_in_use() {
#if BRASSWRIGHT_ASAN
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long long>(mallinfo2().uordblks);
#endif
}

// A number set over a text releases the text, whoever sets it: the event
// code does so every frame on a value that starts as text.
TEST(ValueTest, ANumberSetOverATextReleasesTheText) {
    // Long enough that std::string keeps it on the heap, where a kept copy shows in the count.
    const std::string text(200, 'x');
    Value v;
    // One round before the baseline keeps first-use allocations out of the difference.
    v.set_string(text);
    v.set_number(0);
    const long long before = heap_in_use();
    for (int i = 1; i <= 10000; ++i) {
        v.set_string(text);
        v.set_number(i);
    }
    // Two megabytes if each text were kept.
    EXPECT_LT(heap_in_use() - before, 64 * 1024);
    EXPECT_TRUE(v.equals_int(10000));
    EXPECT_EQ(v.get_string(), "");
}

TEST(ValueTest, NaNComparesUnequalToEverything) {
    Value v;
    v.set_number(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(v.equals(v));
    EXPECT_TRUE(v.not_equals_int(0));
    EXPECT_FALSE(v.less_than_int(0));
    // With NaN both orderings are false, so this cannot be computed as the opposite of
    // less_than_int.
    EXPECT_FALSE(v.greater_equal_int(0));
    EXPECT_TRUE(int_not_equals_value(1, v));
}

}  // namespace
