/*
 * Checks how marked-up text turns into a list of glyph numbers and tags joined by vertical bars.
 * Whole conversions go through the start entry, which reads the source string from the reference
 * object, walks it with the text cursor and writes the list back to the same object. Below that,
 * the byte-to-glyph mapping is checked for all 256 byte values, and the four mapping steps are run
 * one by one. Positions in the text count from 1, and source, list and cursor are shared state
 * that each test has to set up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object234.h"
#include "hud_test_support.h"

namespace text_conversion_test {

using hud_test::HudFixture;

class TextConversionTest : public HudFixture {
protected:
    // The glyph list of a marked-up text, through frame "START"'s entry as
    // its callers run it.
    std::string convert(const std::string& source) {
        set_string(reference_object(frames), kReferenceStrTextSource, source);
        frames.params.count = 0;
        run_type_whole_text(frames);
        return string(reference_object(frames), kReferenceStrGlyphList);
    }
};

// From the double quote up to the tilde the number is the byte minus 31: A is 65 and gives 34, z
// is 122 and gives 91. Space and exclamation mark are swapped against that rule, with space at 2
// and exclamation mark at 1. Bytes above the ASCII range follow no such simple sum.
TEST_F(TextConversionTest, TextsBecomeGlyphLists) {
    struct Case {
        const char* name;
        std::string source;
        const char* glyphs;
    };
    // Expected lists are split by vertical bars, one item for each character or tag. A character
    // without a glyph still takes an item, but an empty one, so a tab between A and B leaves two
    // bars in a row and five such bytes give four bars. A tag that is not recognised is spelled
    // out glyph by glyph, braces included.
    const Case cases[] = {
        {"empty", "", ""},
        {"letters", "AB", "34|35"},
        {"space", "A B", "34|2|35"},
        {"exclamation mark", "Hi!", "41|74|1"},
        {"all ASCII rules", "\"09@Z\\az{|}~", "3|17|26|33|59|61|66|91|92|93|94|95"},
        {"upper and lower case", "Aa\xC9\xE9", "34|66|96|97"},
        {"last letters", "\xD2\xEC\xDF", "155|152|120"},
        {"line feed", "A\nB", "34|{new}|35"},
        {"line break tag", "A{new}B", "34|{new}|35"},
        {"any character closes a line break tag", "{newer", "{new}|83"},
        {"no glyph", "A\tB", "34||35"},
        {"no glyph at the end", "A\t", "34|"},
        {"letters without glyphs", "\xF5\xEB\xCB\xA1\xBF", "||||"},
        {"tag then letter", "{dye04}A", "{dye04}|34"},
        {"tag ends the text", "A{lock}", "34|{lock}"},
        {"one tag item per step", "{pace0.50}{skip1000}Hi", "{pace0.50}|{skip1000}|41|74"},
        {"a caller's prefix", "{bub03}{lock}{font02}{skip0200}Hi", "{bub03}|{lock}|{font02}|{skip0200}|41|74"},
        {"every fixed-width tag", "{type01}{size1.50}{fade050}{sound1.2}{life015}",
         "{type01}|{size1.50}|{fade050}|{sound1.2}|{life015}"},
        {"question tag", "{ask\\12\\}Hi", "{ask\\12\\}|41|74"},
        {"next-line tag", "{next\\3\\40\\-20\\}A", "{next\\3\\40\\-20\\}|34"},
        // The arguments' lengths come from the whole text split at "\".
        {"question tag after a backslash", "Q\\{ask\\1\\}", "50|61|{ask\\1\\}"},
        {"tags the converter does not copy", "{name,3,}", "92|79|66|78|70|13|20|13|94"},
        {"a brace that starts no tag", "{x}", "92|89|94"},
        {"tags are case-sensitive", "{DYE04}", "92|37|58|38|17|21|94"},
        {"vertical bar is a glyph", "a|b", "66|93|67"},
        {"tag cut short by the end", "A{pace0.5", "34|{pace0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convert(c.source), c.glyphs);
    }
}

TEST_F(TextConversionTest, TheCursorEndsPastTheTextAndAConversionStartsAfresh) {
    convert("{pace0.50}AB");
    // The text is 12 bytes long and gets 12 steps, and the 10-byte tag moves the cursor 9 further:
    // 12 + 9 = 21. The steps that then fall past the end must add nothing to the list.
    EXPECT_EQ(value(text_cursor(frames), kTextCursorPosition), 21.0)
        << "a step per byte of the text, and the tag's advance of 9";
    EXPECT_EQ(convert("C"), "36") << "the previous list is not kept";
}

TEST_F(TextConversionTest, TheStartEntryConvertsOnlyWhileItsFlagIsSet) {
    set_flag(frames, StartFlag::kSharedRoutines, false);
    // A known list is put in place, so a conversion that ran in spite of the flag would show by
    // replacing it.
    set_string(reference_object(frames), kReferenceStrGlyphList, "kept");
    set_string(reference_object(frames), kReferenceStrTextSource, "AB");
    run_type_whole_text(frames);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrGlyphList), "kept");
}

// ---------------------------------------------------------------------------
// Glyph mapping.

// Bytes without a glyph; the line feed is a line break instead.
constexpr std::pair<int, int> kBytesWithoutGlyph[] = {
    {0x00, 0x09}, {0x0A, 0x0A}, {0x0B, 0x1F}, {0x7F, 0x8B}, {0x8D, 0x9B}, {0x9D, 0x9E}, {0xA0, 0xBF},
    {0xCB, 0xCB}, {0xD0, 0xD0}, {0xD7, 0xD7}, {0xDD, 0xDE}, {0xEB, 0xEB}, {0xF0, 0xF0}, {0xF5, 0xF5},
    {0xF7, 0xF7}, {0xFD, 0xFE},
};

bool has_no_glyph(int byte) {
    // Both ends of a range belong to it, so a single byte is written as a pair of equal numbers.
    for (auto [first, last] : kBytesWithoutGlyph) {
        if (byte >= first && byte <= last) return true;
    }
    return false;
}

TEST(GlyphMappingTest, EveryGlyphNumberButFourComesFromExactlyOneByte) {
    // A multiset keeps duplicates, so two bytes sharing one glyph show up as a count of 2.
    std::multiset<int> numbers;
    for (int byte = 0; byte < 256; ++byte) {
        const int glyph = glyph_number(static_cast<unsigned char>(byte));
        if (has_no_glyph(byte)) {
            EXPECT_EQ(glyph, 0) << "byte " << byte;
        } else {
            EXPECT_NE(glyph, 0) << "byte " << byte;
            numbers.insert(glyph);
        }
    }
    for (int glyph = 1; glyph <= 155; ++glyph) {
        const bool unused = glyph == 98 || glyph == 99 || glyph == 153 || glyph == 154;
        EXPECT_EQ(numbers.count(glyph), unused ? 0u : 1u) << "glyph " << glyph;
    }
    // The ranges above cover 105 of the 256 bytes, which leaves 151; the same number comes from
    // 155 glyphs less the four unused ones. The total also catches a glyph above 155, which the
    // loop does not look at.
    EXPECT_EQ(numbers.size(), 151u);
}

class GlyphStepTest : public HudFixture {
protected:
    // What each of the four steps appends for the text at position 1.
    std::string step_items(const std::string& source) {
        Sprite& reference = reference_object(frames);
        set_string(reference, kReferenceStrTextSource, source);
        std::string items;
        // The list and the cursor are reset before each step, because a step may append to the one
        // and move the other. Each result gets its own brackets, so the digit 0 reads [][17][][]:
        // only the second step answers.
        for (auto step : {map_glyph_breaks_and_punctuation, map_glyph_digits_and_signs, map_glyph_capitals,
                          map_glyph_small_letters}) {
            set_string(reference, kReferenceStrGlyphList, "");
            set_value(text_cursor(frames), kTextCursorPosition, 1);
            step(frames);
            items += "[" + string(reference, kReferenceStrGlyphList) + "]";
        }
        return items;
    }
};

// If two steps answered for the same character it would appear twice in the list. Each row
// therefore has at most one filled bracket, and the tab has none.
TEST_F(GlyphStepTest, EachCharacterBelongsToOneStep) {
    struct Case {
        const char* source;
        const char* items;  // of the four steps in their order
    };
    const Case cases[] = {
        {"!", "[1][][][]"},      {" ", "[2][][][]"},     {"/", "[16][][][]"},    {"\n", "[{new}][][][]"},
        {"0", "[][17][][]"},     {"@", "[][33][][]"},    {"A", "[][][34][]"},    {"`", "[][][65][]"},
        {"\xDF", "[][][120][]"}, {"\xD2", "[][][155][]"}, {"a", "[][][][66]"},   {"~", "[][][][95]"},
        {"\xE9", "[][][][97]"},  {"\x9C", "[][][][142]"}, {"\t", "[][][][]"},    {"", "[][][][]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(step_items(c.source), c.items);
    }
}

TEST_F(GlyphStepTest, ALineBreakTagTakesFourCharactersAndMarksThemConsumed) {
    Sprite& cursor = text_cursor(frames);
    set_string(reference_object(frames), kReferenceStrGlyphList, "");
    set_string(reference_object(frames), kReferenceStrTextSource, "{newer");
    set_value(cursor, kTextCursorPosition, 1);
    map_glyph_breaks_and_punctuation(frames);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrGlyphList), "{new}");
    EXPECT_EQ(value(cursor, kTextCursorConsumed), 1.0);
    // Position 5 is the letter e. The conversion's own step then moves past it, which is why the
    // whole text "{newer" ends up as the break and the glyph 83 for r, with the e swallowed.
    EXPECT_EQ(value(cursor, kTextCursorPosition), 5.0) << "on the character after \"{new\"";

    // A line feed is not marked consumed.
    set_value(cursor, kTextCursorConsumed, 0);
    set_string(reference_object(frames), kReferenceStrTextSource, "\n");
    set_value(cursor, kTextCursorPosition, 1);
    map_glyph_breaks_and_punctuation(frames);
    EXPECT_EQ(value(cursor, kTextCursorConsumed), 0.0);
    EXPECT_EQ(value(cursor, kTextCursorPosition), 1.0);
}

}  // namespace text_conversion_test
