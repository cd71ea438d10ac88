/*
 * Drives the typing of glyph lists into letter sprites, the drawing of counter digits and the
 * opening of a sign's text, and checks the sprites and values they leave. A text object carries
 * items split by bars: numbers become letters, while tags in braces change the text's own values
 * and so shape the letters typed after them. The tag table calls the tag reader alone; the layout,
 * scale, bubble and pace tests step through whole lists. Typed letters and drawn digits are
 * committed before they are counted or fetched.
 */
#include <string>
#include <vector>

#include "game/definitions/values/object163.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/player_movement/player_test_support.h"
#include "runtime/text.h"

namespace text_typer_test {

using player_test::PlayerFixture;

class TextTest : public PlayerFixture {
public:
    // A text object on layer 8 holding the glyph list, ready to be typed
    // from its first item.
    Sprite& text_object(const std::string& glyphs) {
        Sprite& text = add(create_object_88, 200, 100, 8);
        set_string(text, kTextStrGlyphs, glyphs);
        // Tags and empty items count as items too, so "34|35|{new}|36" gives 4 although it makes
        // only three letters.
        const double items = count_tokens(glyphs, "|");
        set_value(text, kTextItems, items);
        set_value(text, kTextItemsLeft, items);
        set_value(text, kTextFont, 1);
        // The bubble test puts 0 here instead, and finds -1 again once the step has read the
        // bubble tag.
        set_value(text, kTextBubbleAt, -1);
        return text;
    }
    // Ends only because each step lowers the number of items left. The letters are committed once,
    // after the last step, so callers can count and fetch them straight away.
    void type_all(Sprite& text) {
        while (value(text, kTextItemsLeft) > 0) type_text_object_step(frames, text);
        frames.commit_new_instances();
    }
    // Counts from 1, in the order the letters were typed.
    Sprite& letter(int n) { return static_cast<Sprite&>(*frames.list(kLetterList).instance(n)); }
};

TEST_F(TextTest, TheTagReaderSetsTheTextObjectsValues) {
    struct Case {
        std::string item;
        // Set after the helper's defaults, so an entry here overrides them; a value named only in
        // the after list starts from what the new text object holds.
        std::vector<std::pair<int, double>> before;
        std::vector<std::pair<int, double>> after;
    };
    // Some tags store more than their number: life 15 gives 25 and kill 20 gives 30, ten more
    // each, and name 4 gives 7, three more. A pace of 7 is stored as 14. Some results depend on
    // earlier values: a pace of 1 moves the mark from 1 to 2 but leaves a mark of 0 alone, and a
    // new-line tag does nothing while name items are still to come.
    const std::vector<Case> cases = {
        {"{pace0.50}", {}, {{kTextPace, 0.5}, {kTextPaceMark, 0}}},
        {"{pace5.00}", {}, {{kTextPace, 5}, {kTextPaceMark, 1}}},
        {"{pace7.00}", {}, {{kTextPace, 14}}},
        {"{pace1.00}", {{kTextPaceMark, 1}}, {{kTextPace, 1}, {kTextPaceMark, 2}}},
        {"{pace1.00}", {}, {{kTextPaceMark, 0}}},
        {"{skip1000}", {}, {{kTextSkip, 1000}}},
        {"{dye04}", {}, {{kTextDye, 4}}},
        {"{type02}", {}, {{kTextEffect, 2}}},
        {"{size1.50}", {}, {{kTextScale, 1.5}}},
        {"{fade050}", {}, {{kTextFade, 50}}},
        {"{sound1.5}", {}, {{kTextSound, 1.5}}},
        {"{life015}", {}, {{kTextCloseCountdown, 25}}},
        {"{kill020}", {}, {{kTextKill, 30}, {kTextLock, 1}}},
        {"{lock}", {}, {{kTextLock, 1}}},
        {"{font04}", {}, {{kTextFont, 4}}},
        {"{next\\4003\\2\\1\\}", {}, {{kTextNextLine, 4003}, {kTextNextLine + 1, 2}, {kTextNextLine + 2, 1}}},
        {"{below}", {}, {{kTextSide, 1}}},
        {"{right}", {}, {{kTextSide, 2}}},
        {"{left}", {}, {{kTextSide, 3}}},
        {"{top}", {}, {{kTextSide, 4}}},
        {"{name,4}", {}, {{kTextNameCount, 7}}},
        {"{name,-2}", {}, {{kTextNameCount, 0}, {kTextNewLine, 0}}},
        {"{name,-2}", {{kTextBubble, 5}}, {{kTextNameCount, 0}, {kTextNewLine, 1}}},
        {"{new}", {}, {{kTextNewLine, 1}}},
        {"{new}", {{kTextNameCount, 3}}, {{kTextNewLine, 0}}},
        {"{ask\\4010\\}", {}, {{kTextQuestion, 4010}, {kTextFont, 1}}},
        {"{ask\\-1\\}", {}, {{kTextQuestion, -1}, {kTextFont, 2}}},
        {"{Pace5.00}", {}, {{kTextPace, 1}}},  // case-sensitive: no tag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Sprite& text = text_object("34|" + c.item);
        for (auto [k, x] : c.before) set_value(text, k, x);
        // The number of the item to read, counted from 1: the tag stands second, behind glyph 34.
        set_global(frames, kGlobalScratch3, 2);
        read_text_tag_item(frames, text);
        for (auto [k, x] : c.after) EXPECT_EQ(value(text, k), x) << "value " << k;
    }
    Sprite& next = text_object("{next\\1\\2\\3\\}");
    set_global(frames, kGlobalScratch3, 1);
    read_text_tag_item(frames, next);
    EXPECT_EQ(string(next, kTextStrTag), "{next\\1\\2\\3\\}");
}

TEST_F(TextTest, LettersAreLaidOutAlongLinesJustInFrontOfTheirText) {
    Sprite& text = text_object("34|35|{new}|36");
    type_all(text);
    ASSERT_EQ(count(kLetterList), 3);
    struct Expected {
        double x, y;
        int frame;
        double in_line, line, delay;
    };
    // Font 1 lines are 18 high at scale 1, plus 6 between lines.
    const Expected expected[] = {{200, 100, 34, 1, 1, 1}, {232, 100, 35, 2, 1, 2}, {200, 124, 36, 1, 2, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Sprite& l = letter(i + 1);
        EXPECT_EQ(l.exact_x, expected[i].x);
        EXPECT_EQ(l.exact_y, expected[i].y);
        EXPECT_EQ(l.get_frame(), expected[i].frame);
        EXPECT_EQ(l.get_animation_name(), "1");
        EXPECT_EQ(l.layer, text.layer);
        EXPECT_EQ(l.blend_color.a, 255);
        EXPECT_EQ(value(l, kLetterOffsetX), expected[i].x - 200);
        EXPECT_EQ(value(l, kLetterIndex), expected[i].in_line);
        EXPECT_EQ(value(l, kLetterLine), expected[i].line);
        EXPECT_EQ(value(l, kLetterDelay), expected[i].delay);
    }
    // The first line is the widest: two letters of 32.
    EXPECT_EQ(value(text, kTextWidest), 64);
    EXPECT_EQ(value(text, kTextHiddenLetters), 3);
    EXPECT_EQ(value(text, kTextItemsLeft), 0);
    EXPECT_EQ(global(frames, kGlobalScratch3), 4);
    EXPECT_EQ(letter(3).get_index_in_layer(), text.get_index_in_layer() + 1) << "the newest letter is right after it";
}

TEST_F(TextTest, ScaleFadeAndFontShapeTheLetters) {
    // The closing bar adds a fifth, empty item, which becomes the second letter. The three tags
    // come first so that they apply to both letters.
    Sprite& text = text_object("{size2.00}|{fade050}|{font02}|120|");
    type_all(text);
    ASSERT_EQ(count(kLetterList), 2);
    EXPECT_EQ(letter(1).get_frame(), 95) << "a glyph past the font's end shows its last frame";
    EXPECT_EQ(letter(1).get_scaled_width(), 64);
    // Half of 255 is 127.5, cut down to 127.
    EXPECT_EQ(letter(1).blend_color.a, 127);
    EXPECT_EQ(value(letter(1), kLetterOffsetY), 32) << "scale - 1 times half the scaled height";
    EXPECT_EQ(letter(2).get_frame(), 1) << "an empty item shows the first frame";
}

TEST_F(TextTest, BubbleStyleNameAndSkip) {
    Sprite& text = text_object("{bub05}|{name,1}|78|79|80|81|{skip0001}|34|35");
    set_value(text, kTextBubbleAt, 0);
    set_value(text, kTextPace, 2);
    // A single step, so that the bubble values are checked before the rest of the list is typed.
    type_text_object_step(frames, text);
    EXPECT_EQ(value(text, kTextBubble), 5);
    EXPECT_EQ(value(text, kTextBubble2), 5);
    EXPECT_EQ(value(text, kTextBubbleAt), -1);
    type_all(text);
    // The name's four items make no letter; the first letter after the skip
    // tag keeps the delay, the second adds the pace.
    ASSERT_EQ(count(kLetterList), 2);
    EXPECT_EQ(value(letter(1), kLetterDelay), 0);
    EXPECT_EQ(value(letter(2), kLetterDelay), 2);

    Sprite& question = text_object("{bub03}|34");
    set_value(question, kTextBubbleAt, 0);
    // With this id a bubble tag of 3 ends up as 7, while the text above keeps the 5 its tag names.
    set_value(question, kTextId, -35012);
    type_text_object_step(frames, question);
    EXPECT_EQ(value(question, kTextBubble), 7);
}

TEST_F(TextTest, ThePaceMarkFallsOnTheFirstLetterAfterTheSlowPace) {
    // The slow pace sets the mark to 1 and the return to pace 1 raises it to 2. Glyph 2, the
    // space, leaves it waiting; glyph 34 takes it and clears it, so glyph 35 gets none.
    Sprite& text = text_object("{pace5.00}|{pace1.00}|2|34|35");
    type_all(text);
    ASSERT_EQ(count(kLetterList), 3);
    EXPECT_EQ(value(letter(1), kLetterMark), 0) << "not on a space";
    EXPECT_EQ(value(letter(2), kLetterMark), 1);
    EXPECT_EQ(value(letter(3), kLetterMark), 0);
    EXPECT_EQ(value(text, kTextPaceMark), 0);
}

TEST_F(TextTest, CounterDigitsAreDrawnRightToLeftWithTheSignLast) {
    Sprite& counter = add(create_object_35, 500, 100, 8);
    set_string(counter, kCounterStrText, "205");
    set_value(counter, kCounterId, 77);
    set_value(counter, kCounterFont, 1);
    set_value(counter, kCounterOverlap, 2);
    set_value(counter, kCounterSign, -1);
    set_value(counter, kCounterDrawState, 2);
    set_value(counter, kCounterOffset, 0);
    // The drawing works on the selected displays, so the counter has to be selected first.
    frames.list(kCounterList).select_all();
    for (int i = 1; i <= 3; ++i) {
        // Index 1 is the rightmost digit. The three calls draw 5, 0 and 2, each showing the frame
        // one above its digit, and the last call adds the sign as a fourth sprite.
        frames.text_letter_index = i;
        draw_counter_digit_sprite(frames);
        frames.commit_new_instances();
    }
    ASSERT_EQ(count(kDigitList), 4);
    struct Expected {
        double x;
        int frame;
        double offset;
    };
    // A new display rests at twice its image size: its digits show so and
    // advance by that (64 pixels less the overlap of 2).
    const Expected expected[] = {{500, 6, 0}, {438, 1, 62}, {376, 3, 124}, {314, 11, 186}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Sprite& digit = static_cast<Sprite&>(*frames.list(kDigitList).instance(i + 1));
        EXPECT_EQ(digit.exact_x, expected[i].x);
        EXPECT_EQ(digit.get_frame(), expected[i].frame);
        EXPECT_EQ(value(digit, kDigitCounterId), 77);
        EXPECT_EQ(value(digit, kDigitOffset), expected[i].offset);
        EXPECT_EQ(value(digit, kDigitMark), 1);
        EXPECT_TRUE(digit.is_visible());
    }
    EXPECT_EQ(value(counter, kCounterDrawState), 0);

    frames.list(kCounterList).select_none();
    draw_counter_digit_sprite(frames);
    frames.commit_new_instances();
    EXPECT_EQ(count(kDigitList), 4) << "nothing selected, nothing drawn";
}

TEST_F(TextTest, ASignRequestOpensItsTextOnce) {
    Sprite& sign = add(create_object_235, 300, 200, 6);
    set_value(sign, kMarkerKind, -5);
    // The second field is the line id, and the next two are offsets from the sign: 300 + 10 = 310
    // and 200 - 20 = 180.
    set_string(sign, kMarkerStrCommand, "5,4003,10,-20,Sign");
    Sprite& talk = add(create_object_235, 300, 200, 6);
    set_value(talk, kMarkerKind, 3);
    const int before = count(kTextList);
    open_sign_text(frames);
    // The first call has turned the kind from -5 to 5, so this one finds no request and opens
    // nothing, even though the new text is not committed yet.
    open_sign_text(frames);
    frames.commit_new_instances();
    ASSERT_EQ(count(kTextList), before + 1);
    Sprite& text = last(kTextList);
    EXPECT_EQ(value(sign, kMarkerKind), 5);
    EXPECT_EQ(value(talk, kMarkerKind), 3);
    EXPECT_EQ(text.exact_x, 310);
    EXPECT_EQ(text.exact_y, 180);
    // The text goes on layer 8, not on the sign's own layer 6.
    EXPECT_EQ(text.layer, &frames.layer(8));
    EXPECT_EQ(value(text, kTextLineId), 4003);
    EXPECT_EQ(value(text, kTextBubble2), 7);
}

}  // namespace text_typer_test
