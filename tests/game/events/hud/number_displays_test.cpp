/*
 * Runs the group of number displays over displays placed by hand and checks the digit sprites it
 * makes. A display gets its id from the group in its first tick, and a digit belongs to the
 * display whose id it carries, so digits are looked up after a tick. The tests follow one display
 * from its first draw through redraw, warning and fade to its end, then call two passes of the
 * digit layout directly, and last reach the group through the level's own groups, where a flag
 * gates it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/rooms/rooms_test_support.h"

namespace number_displays_test {

using rooms_test::RoomsFixture;

class NumberDisplaysTest : public RoomsFixture {
protected:
    // Both flags are on and no cutscene runs, the state in which the level tick reaches the group
    // and hidden digits come back. Tests that need another state change it from here.
    NumberDisplaysTest() {
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kObject35Group, true);
        set_value(player_controller(frames), kMotherCutscene, 0);
    }

    // The id is left unset, because giving it is part of what the group's first tick is tested
    // for. Until that tick, digits_of() can't tell this display's digits apart.
    Sprite& display(double number) {
        Sprite& d = place(kCounterList, 600, 300, 7);
        set_value(d, kCounterNumber, number);
        set_value(d, kCounterShown, number + 1);  // a number not shown yet
        return d;
    }

    // The group, then the new digits into their list.
    std::vector<Sprite*> tick() {
        run_update_number_displays_level(frames);
        // Read before the commit, so the result holds just the digits made in this tick: a display
        // whose number didn't change adds none, though digits_of() still finds its earlier ones.
        std::vector<Sprite*> digits = made(kDigitList);
        frames.commit_new_instances();
        return digits;
    }

    // Matches by id over the committed list, whose instances count from 1. Digits already marked
    // destroyed can still be in it: some tests filter them out, while others rely on finding them
    // to check that they ended.
    std::vector<Sprite*> digits_of(const Sprite& d) {
        std::vector<Sprite*> out;
        ObjectList& list = frames.list(kDigitList);
        for (int i = 1; i <= list.instance_count(); ++i) {
            auto* digit = static_cast<Sprite*>(list.instance(i));
            if (value(*digit, kDigitCounterId) == value(d, kCounterId)) out.push_back(digit);
        }
        return out;
    }

    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }
};

TEST_F(NumberDisplaysTest, NewDisplaysTakeConsecutiveIdsAndTheirDigitsInOneTick) {
    // The counter is raised before it is taken: from 40 the two displays get 41 and 42, and it
    // stays at 42, the last id given.
    set_global(frames, kGlobalIdCounter, 40);
    Sprite& first = display(7);
    Sprite& second = display(123);

    const std::vector<Sprite*> digits = tick();

    EXPECT_EQ(value(first, kCounterId), 41);
    EXPECT_EQ(value(second, kCounterId), 42);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 42);
    EXPECT_EQ(value(first, kCounterNumbered), 1);
    EXPECT_EQ(value(first, kCounterShown), 7);
    EXPECT_EQ(string(second, kCounterStrText), "123");
    // One digit for 7 and three for 123.
    ASSERT_EQ(digits.size(), 4u);
    EXPECT_EQ(digits_of(first).size(), 1u);
    EXPECT_EQ(digits_of(second).size(), 3u);
    EXPECT_EQ(value(second, kCounterDrawState), 0) << "drawn to the last digit";
}

TEST_F(NumberDisplaysTest, ADisplayIsRedrawnOnlyWhenItsNumberChanges) {
    Sprite& d = display(7);
    tick();
    // Taken before the number changes, since a later lookup by id could mix the replaced digit
    // with the two of "12".
    const std::vector<Sprite*> old_digits = digits_of(d);
    ASSERT_EQ(old_digits.size(), 1u);

    EXPECT_TRUE(tick().empty()) << "the same number draws nothing";
    EXPECT_FALSE(destroyed(*old_digits[0]));

    set_value(d, kCounterNumber, 12);
    EXPECT_EQ(tick().size(), 2u);
    EXPECT_TRUE(destroyed(*old_digits[0]));
    EXPECT_EQ(string(d, kCounterStrText), "12");
}

TEST_F(NumberDisplaysTest, NumbersAreShownRoundedHalfUp) {
    const struct {
        double number;
        const char* text;
    } cases[] = {{12.5, "13"}, {-2.5, "-2"}, {2.49, "2"}, {-0.6, "-1"}, {-0.5, "0"}, {0, "0"}};
    // Half up means the floor of the number plus 0.5: -2.5 becomes -2, -0.6 gives the floor of
    // -0.1, which is -1, and -0.5 becomes 0 without a minus sign. A minus sign takes a sprite of
    // its own, so "-2" counts two. Displays of earlier cases stay in the list, but their digits
    // carry other ids.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Sprite& d = display(c.number);
        tick();
        EXPECT_EQ(string(d, kCounterStrText), c.text);
        EXPECT_EQ(digits_of(d).size(), std::string(c.text).size());
    }
}

TEST_F(NumberDisplaysTest, DigitsShowAtTheScaleTheirDisplayRestsAtFromTheirFirstDraw) {
    // A display made in this tick is still at its image size; the digit
    // layout will rest it at twice that. Its digits, and those of every
    // later redraw, show at that scale and are spaced by what they show.
    Sprite& d = display(34);
    ASSERT_GT(d.get_image_width(), 0);
    // A negative overlap spreads the digits: each step is the shown width less the overlap, so
    // here the width plus 4.
    set_value(d, kCounterOverlap, -4);
    for (double number : {34.0, 56.0}) {
        SCOPED_TRACE(number);
        set_value(d, kCounterNumber, number);
        tick();
        // Only the first draw has to foresee the resting scale. After this call the display really
        // rests at twice its image, and the redraw for 56 meets it there.
        if (number == 34.0) shrink_popped_display(frames, d);  // the layout's rest
        std::vector<Sprite*> digits = digits_of(d);
        // After the redraw the digits of 34 may still be listed as destroyed, which would spoil
        // the count of two.
        std::erase_if(digits, [](Sprite* digit) { return destroyed(*digit); });
        ASSERT_EQ(digits.size(), 2u);
        // Right to left, so digits[0] is the rightmost, and its shown width sets how far digits[1]
        // stands from the display's x.
        std::sort(digits.begin(), digits.end(), [](Sprite* a, Sprite* b) { return a->exact_x > b->exact_x; });
        for (Sprite* digit : digits) {
            EXPECT_FLOAT_EQ(digit->get_scaled_width(), 2.0f * static_cast<float>(digit->get_image_width()));
            EXPECT_FLOAT_EQ(digit->get_scaled_height(), 2.0f * static_cast<float>(digit->get_image_height()));
        }
        EXPECT_EQ(digits[1]->exact_x, d.exact_x - (digits[0]->get_scaled_width() + 4));
    }
    // A popped display's scale, above its rest, is the scale of its new digits.
    d.set_width(static_cast<float>(3 * d.get_image_width()));
    EXPECT_DOUBLE_EQ(digit_scale(d), 3.0);
}

TEST_F(NumberDisplaysTest, AWarningTurnsRedThenEndsTheDisplayWithItsDigits) {
    const struct {
        double warning;
        bool anus;
        double after;
        bool red;
        bool ended;
    } cases[] = {
        {0, false, 0, false, false},       {1, false, 2, false, false},
        {4.5, false, 5.5, true, false},     {249.5, false, 250.5, true, true},
        {249.5, true, 249.5, false, false},  // held while "anusanusanus" is present
    };
    // Zero means no warning and stays zero; any other value here rises by 1 a tick unless held. At
    // 2 the colour is unchanged, at 5.5 it is red, and 250.5 ends the display.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.warning << (c.anus ? " held" : ""));
        if (c.anus) working(frames).insert(kMenusOff, 1);
        Sprite& d = display(3);
        // An alpha other than 255 shows that the warning replaces the colour channels and keeps
        // the alpha.
        d.blend_color.a = 200;
        // Draws the digit before the warning is set, so there is one to end together with the
        // display.
        tick();
        set_value(d, kCounterWarning, c.warning);
        tick();
        EXPECT_DOUBLE_EQ(value(d, kCounterWarning), c.after);
        const Color red{255, 87, 87, 200};
        EXPECT_EQ(d.blend_color == red, c.red);
        EXPECT_EQ(destroyed(d), c.ended);
        EXPECT_EQ(destroyed(*digits_of(d).at(0)), c.ended);
        // Removed after each case, so a held warning can't carry over into a case added later.
        working(frames).remove(kMenusOff);
    }
}

TEST_F(NumberDisplaysTest, EndModesAndTheFadesDigitAlpha) {
    set_global(frames, kGlobalFadeSpeed, 1.5);  // 5 percent a tick
    const struct {
        double done;
        double clear_digits;
        double opacity;
        bool display_gone;
        bool digits_gone;
        int alpha;  // of the digits that stay
    } cases[] = {
        {kCounterEndNow, 0, 100, true, true, 255},
        {kCounterEndFade, 0, 55, false, false, 127},
        {kCounterEndFade, 0, 5, true, true, 255},
        {0, 11, 100, false, true, 255},
        {0, 12, 100, false, true, 255},
        {0, 13, 100, false, false, 255},
    };
    // A fade takes 5 from the opacity before it is applied: 55 becomes 50, and half of 255, cut to
    // a whole number, is 127. From 5 it reaches 0, and display and digits end with the digits'
    // alpha still at 255. The clear values 11 and 12 end the digits but leave the display, while
    // 13 does neither.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "J " << c.done << " K " << c.clear_digits << " N " << c.opacity);
        Sprite& d = display(42);
        tick();
        set_value(d, kCounterDone, c.done);
        set_value(d, kCounterClearDigits, c.clear_digits);
        set_value(d, kCounterOpacity, c.opacity);
        tick();
        EXPECT_EQ(destroyed(d), c.display_gone);
        for (Sprite* digit : digits_of(d)) {
            EXPECT_EQ(destroyed(*digit), c.digits_gone);
            EXPECT_EQ(digit->blend_color.a, c.alpha);
        }
    }
}

TEST_F(NumberDisplaysTest, HiddenDigitsAreShownAgainOnlyOutsideACutscene) {
    Sprite& d = display(5);
    tick();
    Sprite& digit = *digits_of(d).at(0);
    // The cutscene comes first, so the digit is seen to stay hidden before the same step without
    // one shows it. It is hidden anew in each pass.
    for (double cutscene : {1.0, 0.0}) {
        SCOPED_TRACE(cutscene);
        set_value(player_controller(frames), kMotherCutscene, cutscene);
        digit.set_visible(false);
        tick();
        EXPECT_EQ(digit.is_visible(), cutscene == 0.0);
    }
}

TEST_F(NumberDisplaysTest, ThePassesOfTheDigitLayoutKeepLiveDigitsAndShrinkAPoppedDisplay) {
    Sprite& d = display(4);
    tick();
    Sprite& digit = *digits_of(d).at(0);
    // Carries the display's id, so the zero mark is the one thing that sets it apart from the
    // drawn digit.
    Sprite& unmarked = place(kDigitList, 0, 0, 7);
    set_value(unmarked, kDigitCounterId, value(d, kCounterId));
    set_value(unmarked, kDigitMark, 0);
    // Called directly and not through tick(), as is the shrink below, so that each pass is
    // measured by itself.
    keep_display_letters(frames, d);
    EXPECT_EQ(value(digit, kDigitMark), kDigitKept);
    EXPECT_EQ(value(unmarked, kDigitMark), 0) << "a digit the sweep never takes stays unmarked";

    const int w = d.get_image_width();
    d.set_width(static_cast<float>(3 * w));
    shrink_popped_display(frames, d);  // 5 pixels at 60 ticks a second
    EXPECT_FLOAT_EQ(d.get_scaled_width(), static_cast<float>(3 * w - 5));
    // The digits take the display's new scale, not a step of their own: with an image width of 10
    // the display goes from 30 to 25, and digits show at 2.5 times their image.
    const double scale = (3.0 * w - 5) / w;
    EXPECT_NEAR(digit.get_scaled_width(), digit.get_image_width() * scale, 1e-3);
    EXPECT_NEAR(digit.get_scaled_height(), digit.get_image_height() * scale, 1e-3);

    // One pixel above the rest: a full step of 5 would end at 2w - 4, so the step has to be cut
    // short.
    d.set_width(static_cast<float>(2 * w + 1));
    shrink_popped_display(frames, d);
    EXPECT_FLOAT_EQ(d.get_scaled_width(), static_cast<float>(2 * w)) << "not below twice its image width";
}

TEST_F(NumberDisplaysTest, TheLevelTickRunsTheGroupUnderItsFlag) {
    Sprite& d = display(9);
    set_flag(frames, LevelFlag::kObject35Group, false);
    // Goes through the caller that tests the flag, which tick() bypasses by running the group
    // itself. With the flag off the display gets no id and is not drawn.
    run_level_groups(frames);
    EXPECT_EQ(value(d, kCounterNumbered), 0);
    set_flag(frames, LevelFlag::kObject35Group, true);
    run_level_groups(frames);
    EXPECT_EQ(value(d, kCounterNumbered), 1);
    EXPECT_EQ(string(d, kCounterStrText), "9");
}

}  // namespace number_displays_test
