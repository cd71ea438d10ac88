/*
 * Checks the exact text that numbers and values turn into, alone and joined behind a prefix.
 */
#include <gtest/gtest.h>

#include "game/events/title/title.h"
#include "runtime/value.h"

namespace text_helpers_test {

TEST(TextHelpersTest, NumbersAndValuesBecomeTheirTexts) {
    EXPECT_EQ(format_int(-7), "-7");
    EXPECT_EQ(format_int(0), "0");
    EXPECT_EQ(format_number(2.5), "2.5");
    // A whole double drops its decimal point, while 2.5 keeps its fraction.
    EXPECT_EQ(format_number(3.0), "3");
    EXPECT_EQ(format_number(-873), "-873");

    Value number;
    number.set_number(12.25);
    Value text;
    text.set_string("mountain");
    EXPECT_EQ(format_value(number), "12.25");
    EXPECT_EQ(format_value(text), "mountain");
    // A value never set gives "0", not empty text.
    EXPECT_EQ(format_value(Value()), "0");
    EXPECT_EQ(concat_value("key+", number), "key+12.25");
    EXPECT_EQ(concat_value("area_", text), "area_mountain");
    EXPECT_EQ(concat_value("", text), "mountain");
}

}  // namespace text_helpers_test
