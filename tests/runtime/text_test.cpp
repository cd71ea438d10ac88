/*
 * Checks the text helpers and the channel limits of a colour against fixed expected results. The
 * splitting cases sit in a table that one loop runs through, with the input and the token number
 * added to the message so that a failing row can be told from its neighbours. The tests here share
 * no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include "runtime/color.h"
#include "runtime/text.h"

namespace text_test {

struct TokenCase {
    const char* text;
    int n;
    const char* delimiter;
    const char* token;
};

TEST(GetToken, CountsFromOneAndKeepsEmptyPieces) {
    // A number outside the pieces gives the same empty text as an empty piece: in "a," piece 2
    // exists and is empty, piece 3 does not exist, and both expect "".
    const TokenCase cases[] = {
        {"a,b,c", 1, ",", "a"},   {"a,b,c", 2, ",", "b"},  {"a,b,c", 3, ",", "c"},   {"a,b,c", 4, ",", ""},
        {"a,,c", 2, ",", ""},     {"a,,c", 3, ",", "c"},   {"a,", 2, ",", ""},       {"a,", 3, ",", ""},
        {",b", 1, ",", ""},       {"a,b", 0, ",", ""},     {"a,b", -1, ",", ""},     {"", 1, ",", ""},
        {"abc", 1, ",", "abc"},   {"a;b,c", 2, ";,", "b,c"},  // only the delimiter's first character splits
        {"1,house,20+,1,0,1", 3, ",", "20+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_token(c.text, c.n, c.delimiter), c.token) << "for '" << c.text << "', " << c.n;
    }
    EXPECT_EQ(get_token_default("#Type,66,Animation", 3), "Animation");
}

TEST(CountTokens, IsTheDelimiterCountPlusOne) {
    EXPECT_EQ(count_tokens("", ","), 1);
    EXPECT_EQ(count_tokens("abc", ","), 1);
    EXPECT_EQ(count_tokens("a,b,c", ","), 3);
    EXPECT_EQ(count_tokens(",,", ","), 3);
    EXPECT_EQ(count_tokens("a;b,c", ";"), 2);
    EXPECT_EQ(count_tokens_default("1,house,20+,1,0,1"), 6);
}

TEST(TextHelpers, LowerCaseAndConcatenation) {
    std::string text = "MiXeD Key_1 \xC3\x84";
    to_lower_in_place(text);
    EXPECT_EQ(text, "mixed key_1 \xC3\x84");  // bytes above 127 are left alone
    EXPECT_EQ(concat_strings("sh_", "forest"), "sh_forest");
    EXPECT_EQ(concat_number("setting", 6), "setting6");
    EXPECT_EQ(concat_number("x", 2.0 / 3.0), "x0.66667");
    // Rounding to five decimals leaves zero, but the minus sign stays.
    EXPECT_EQ(concat_number("x", -0.000001), "x-0");
    EXPECT_EQ(empty_string, "");
    EXPECT_EQ(newline_string, "\n");
    EXPECT_EQ(token_delimiter, ",");
}

TEST(ColorSet, ClampsEachChannel) {
    Color color;
    color.set(300, -5, 128, 255);
    EXPECT_EQ(color.r, 255);
    EXPECT_EQ(color.g, 0);
    EXPECT_EQ(color.b, 128);
    EXPECT_EQ(color.a, 255);
    // 256 is one past the top: keeping only its low byte would give 0, so 255 shows a clamp and
    // not a wrap.
    color.set(0, 255, -1000000, 256);
    EXPECT_EQ(color.r, 0);
    EXPECT_EQ(color.g, 255);
    EXPECT_EQ(color.b, 0);
    EXPECT_EQ(color.a, 255);
}

}  // namespace text_test
