#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "hud_test_support.h"

namespace text_passes_test {

using hud_test::HudFixture;

class TextPassesTest : public HudFixture {
protected:
    // A text object whose glyph list "34|35" is ready to be typed from its
    // first item, with its own box number so that its letters can be told
    // from another's.
    Sprite& text_object(double state, double wait, double advance, double box = 1) {
        Sprite& text = place(kTextList);
        set_value(text, kTextState, state);
        set_value(text, kTextWait, wait);
        set_value(text, kTextAdvanceRequest, advance);
        set_value(text, kTextId, box);
        set_string(text, kTextStrGlyphs, "34|35");
        set_value(text, kTextItems, 2);
        set_value(text, kTextItemsLeft, 2);
        return text;
    }
    struct Letter {
        double box;
        int frame;
        bool operator==(const Letter&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Letter& l) {
            return out << "box " << l.box << " frame " << l.frame;
        }
    };
    // The letters typed so far, in list order: the box each belongs to and
    // the frame (the glyph number) it shows.
    std::vector<Letter> letters() {
        std::vector<Letter> out;
        for (Sprite* letter : instances(kLetterList)) out.push_back({value(*letter, kLetterTextId), letter->get_frame()});
        return out;
    }
    std::vector<FrameObject*> selected(int type) {
        std::vector<FrameObject*> out;
        for (SelectionIterator it(frames.list(type)); !it.done(); it.advance()) out.push_back(it.current());
        return out;
    }
};

TEST_F(TextPassesTest, OnlyTextObjectsBeingTypedInThisTickGetAStep) {
    struct Case {
        const char* name;
        double state;
        double wait;
        double advance;
        bool typed;
    };
    const Case cases[] = {
        {"typing", kTextStateTyping, 0, 0, true},
        {"not built yet", kTextStateNew, 0, 0, false},
        {"finished", 2, 0, 0, false},
        {"waiting", kTextStateTyping, 1, 0, false},
        {"advance requested", kTextStateTyping, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& text = text_object(c.state, c.wait, c.advance);
        build_text_bubble(frames);
        // One step types the first item only: one letter of glyph 34.
        EXPECT_EQ(letters(), (c.typed ? std::vector<Letter>{{1, 34}} : std::vector<Letter>{}));
        EXPECT_EQ(value(text, kTextItemsLeft), c.typed ? 1.0 : 2.0);
        text.destroy();
        for (Sprite* letter : instances(kLetterList)) letter->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(TextPassesTest, EveryQualifyingTextObjectGetsOneStepInListOrderWhateverTheSelection) {
    Sprite& first = text_object(kTextStateTyping, 0, 0, 1);
    Sprite& waiting = text_object(kTextStateTyping, 1, 0, 2);
    Sprite& third = text_object(kTextStateTyping, 0, 0, 3);
    text_object(kTextStateNew, 0, 0, 4);
    frames.list(kTextList).select_none();
    frames.foreach_stop = 1;

    build_text_bubble(frames);
    EXPECT_EQ(letters(), (std::vector<Letter>{{1, 34}, {3, 34}}));
    EXPECT_EQ(value(first, kTextItemsLeft), 1.0);
    EXPECT_EQ(value(waiting, kTextItemsLeft), 2.0);
    EXPECT_EQ(value(third, kTextItemsLeft), 1.0);
    EXPECT_EQ(frames.foreach_index, 4) << "the for-each index runs over the list positions to the last";
    EXPECT_EQ(frames.foreach_stop, 0);

    // The next pass types the second item of each.
    build_text_bubble(frames);
    EXPECT_EQ(letters(), (std::vector<Letter>{{1, 34}, {3, 34}, {1, 35}, {3, 35}}));
}

TEST_F(TextPassesTest, NoTextObjectNoStep) {
    build_text_bubble(frames);
    EXPECT_TRUE(letters().empty());
}

TEST_F(TextPassesTest, DigitsAreDrawnForTheDisplaysBeingRedrawnAndTheSelectionComesBack) {
    // Each display shows a one-digit number of its own, at its own place.
    Sprite& idle = place(kCounterList, 100);
    Sprite& drawing1 = place(kCounterList, 200);
    Sprite& other = place(kCounterList, 300);
    Sprite& drawing2 = place(kCounterList, 400);
    const std::vector<Sprite*> displays = {&idle, &drawing1, &other, &drawing2};
    for (std::size_t i = 0; i < displays.size(); ++i) {
        set_value(*displays[i], kCounterId, static_cast<double>(i + 1));
        set_string(*displays[i], kCounterStrText, std::to_string(i + 5));
    }
    set_value(drawing1, kCounterDrawState, kCounterDrawing);
    set_value(drawing2, kCounterDrawState, kCounterDrawing);
    set_value(other, kCounterDrawState, 1);
    // The caller's own selection leaves out the idle display.
    keep_if(frames.list(kCounterList).select_all(), [&](FrameObject& d) { return &d != &idle; });
    const std::vector<FrameObject*> before = selected(kCounterList);
    const auto stack_top = frames.selection_stack.top();
    frames.text_letter_index = 1;

    draw_counter_digit(frames);
    // One digit, of the first display of the narrowed selection: "6" shows
    // frame 7, where that display stands.
    const std::vector<Sprite*> digits = instances(kDigitList);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(value(*digits[0], kDigitCounterId), 2.0);
    EXPECT_EQ(digits[0]->get_frame(), 7);
    EXPECT_EQ(digits[0]->exact_x, 200);
    // Both displays being redrawn, and only they, move on by the digit and
    // finish their one-digit number.
    for (Sprite* d : displays) {
        SCOPED_TRACE(value(*d, kCounterId));
        const bool drawn = d == &drawing1 || d == &drawing2;
        const double step = digits[0]->get_scaled_width() - value(*d, kCounterOverlap);
        EXPECT_EQ(value(*d, kCounterOffset), drawn ? step : 0.0);
    }
    EXPECT_EQ(value(drawing1, kCounterDrawState), 0.0);
    EXPECT_EQ(value(drawing2, kCounterDrawState), 0.0);
    EXPECT_EQ(value(other, kCounterDrawState), 1.0);
    EXPECT_EQ(selected(kCounterList), before);
    EXPECT_EQ(frames.selection_stack.top(), stack_top);
}

TEST_F(TextPassesTest, ALeadingZeroOrASignStandsLeftOfTheDigits) {
    // Value O (kCounterLeadingZero, the same value as kCounterSign): 1 asks
    // for a zero, -1 for a sign; the digits' frames from right to left.
    const struct {
        const char* text;
        double o;
        std::vector<int> frames;
    } cases[] = {
        {"7", 1, {8, 1}}, {"0", 1, {1, 1}}, {"7", 0, {8}}, {"7", -1, {8, 11}}, {"34", 0, {5, 4}},
    };
    double id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " with O " << c.o);
        Sprite& d = place(kCounterList, 300);
        set_value(d, kCounterId, ++id);
        set_string(d, kCounterStrText, c.text);
        set_value(d, kCounterDrawState, kCounterDrawing);
        set_value(d, kCounterLeadingZero, c.o);
        set_value(d, kCounterOverlap, -4);
        const int length = static_cast<int>(std::string(c.text).size());
        for (int index = 1; index <= length; ++index) {
            frames.list(kCounterList).select_all();
            frames.text_letter_index = index;
            draw_counter_digit(frames);
        }
        std::vector<Sprite*> digits;
        for (Sprite* digit : instances(kDigitList)) {
            if (value(*digit, kDigitCounterId) == id) digits.push_back(digit);
        }
        std::vector<int> shown;
        for (Sprite* digit : digits) shown.push_back(digit->get_frame());
        EXPECT_EQ(shown, c.frames);
        // Each one step left of the one before: its width and the 4 pixels
        // of the overlap.
        double x = d.exact_x;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            EXPECT_EQ(digits[i]->exact_x, x) << i;
            x -= digits[i]->get_scaled_width() + 4;
        }
        set_value(d, kCounterDrawState, 0);
    }
}

TEST_F(TextPassesTest, NoDisplayBeingRedrawnDrawsNothingAndKeepsTheSelection) {
    place(kCounterList);
    place(kCounterList);
    frames.list(kCounterList).select_all();
    const std::vector<FrameObject*> before = selected(kCounterList);
    frames.text_letter_index = 1;
    draw_counter_digit(frames);
    EXPECT_TRUE(instances(kDigitList).empty());
    EXPECT_EQ(selected(kCounterList), before);
}

// ---------------------------------------------------------------------------
// START routine entries and the stack-slot count.

class StartEntriesTest : public HudFixture {
protected:
    StartEntriesTest() {
        bank.add_sound(kSound);
        working(frames).insert(store_key("basefx_vol"), 9);
    }
public:
    // For the cases' checks.
    using HudFixture::frames;
    static constexpr int kSound = 17;
    level_frame::TestSoundBank bank;
};

TEST_F(StartEntriesTest, EachEntryRunsItsBodyOnlyWhileTheStartRoutineFlagIsSet) {
    // What each body leaves behind when it runs; the entries were called
    // with number 1 = 17, the reference object's source text "Z", the loop
    // counter 7 and the stack slot 9.
    using Ran = bool (*)(StartEntriesTest&);
    struct Case {
        const char* name;
        void (*entry)(Frames&);
        Ran ran;  // null: the body's effect cannot be seen yet
    };
    const Case cases[] = {
        {"refresh stack slots", run_refresh_stack_slots,
         [](StartEntriesTest& t) { return global(t.frames, kGlobalScratch37) == 3.0; }},
        {"save game", run_save_game,
         [](StartEntriesTest& t) {
             return progress(t.frames).has(kTime);
         }},
        // The title code's channel sound is not written yet: its least body
        // leaves nothing to see, so only the gate's other checks apply.
        {"sound on a channel", run_play_sound_on_channel, nullptr},
        {"sound", run_play_sound_start,
         [](StartEntriesTest& t) {
             return level_frame::TestSoundBank::channel_of(kSound) >= 0 &&
                    global(t.frames, kGlobalSoundScratch) == 0.0;
         }},
        {"typed-text conversion", run_type_whole_text,
         [](StartEntriesTest& t) { return string(reference_object(t.frames), kReferenceStrGlyphList) == "59"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool on : {false, true}) {
            SCOPED_TRACE(on ? "flag set" : "flag clear");
            level_frame::TestSoundBank::reset_channels();
            set_flag(frames, StartFlag::kSharedRoutines, on);
            set_global(frames, kGlobalCounter, 7);
            set_global(frames, kGlobalScratch37, 9);
            set_global(frames, kGlobalSoundScratch, 5);
            set_string(reference_object(frames), kReferenceStrTextSource, "Z");
            set_string(reference_object(frames), kReferenceStrGlyphList, "kept");
            frames.params.set_number(1, kSound);
            frames.params.count = 4;
            c.entry(frames);
            if (c.ran != nullptr) {
                EXPECT_EQ(c.ran(*this), on);
            }
            if (!on) {
                EXPECT_EQ(global(frames, kGlobalCounter), 7.0);
                EXPECT_EQ(global(frames, kGlobalScratch37), 9.0);
                EXPECT_EQ(global(frames, kGlobalSoundScratch), 5.0);
                EXPECT_EQ(level_frame::TestSoundBank::channel_of(kSound), -1);
                EXPECT_EQ(string(reference_object(frames), kReferenceStrGlyphList), "kept");
            }
            // The body reads the numbers its caller left.
            EXPECT_EQ(frames.params.number(1), kSound);
            EXPECT_EQ(frames.params.count, 4);
        }
    }
}

// Each of the three slots is checked once: the tally counts the slots in
// use that hold the item, and item 17 in any slot.
TEST_F(StartEntriesTest, TheStackSlotCountCountsTheSlotsInUseHoldingTheItem) {
    struct Case {
        const char* name;
        double active;  // -1: no "stackactive" at all
        double slots[3];
        double item;
        double count;
    };
    const Case cases[] = {
        {"two of three in use hold it", 2, {5, 5, 5}, 5, 2},
        {"item 17 counts from a slot not in use", 1, {3, 17, 9}, 17, 1},
        {"item 17 twice still counts once", 3, {17, 17, 1}, 17, 1},
        {"nothing in use", -1, {5, 5, 5}, 5, 0},
        {"without slots in use item 17 is still found", -1, {1, 1, 17}, 17, 1},
        {"none holds it", 3, {1, 2, 3}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hashtable& p = frames.progress();
        p.remove("stackactive");
        if (c.active >= 0) p.insert_double("stackactive", c.active);
        for (int s = 0; s < 3; ++s) {
            const std::string key = "stackslot" + std::to_string(s + 1);
            p.remove(key);
            p.insert_double(key, c.slots[s]);
        }
        set_global(frames, kGlobalScratch11, 5);
        frames.params.set_number(1, c.item);
        count_stack_slots(frames);
        EXPECT_EQ(global(frames, kGlobalScratch37), 3.0);
        EXPECT_EQ(global(frames, kGlobalScratch11), c.count);
    }
}

}  // namespace text_passes_test
