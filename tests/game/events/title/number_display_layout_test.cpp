/*
 * Drives the update and layout of number displays in a level frame and checks the digit sprites
 * that come out. A display and its digits are separate instances tied by an id: the update step
 * makes the digits, and the layout step then moves, colours, shrinks or sweeps them. Tests run one
 * full tick first so that digits exist, then call the layout step alone to see its effect.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/events/hud/hud.h"
#include "game/events/rooms/rooms.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace number_display_layout_test {

class NumberDisplayLayoutTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    NumberDisplayLayoutTest() {
        enter_level();
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kObject35Group, true);
        set_value(player_controller(frames), kMotherCutscene, 0);
    }

    // The shown value starts one off the number, so the two differ when the first tick runs. The
    // width starts at twice the image's, the size a popped display returns to.
    Sprite& display(double number, int x, int y) {
        Sprite& d = place(kCounterList, x, y, 7);
        set_value(d, kCounterNumber, number);
        set_value(d, kCounterShown, number + 1);
        d.set_width(2.0f * d.get_image_width());
        return d;
    }

    // The commit between the two steps puts newly made digits into the lists before the layout
    // walks them.
    void tick() {
        run_update_number_displays_level(frames);
        frames.commit_new_instances();
        layout_number_displays(frames);
        frames.commit_new_instances();
    }

    // Digits marked destroyed can still be in the list until the destroy queue runs, so they are
    // left out of the count.
    int digits_of(const Sprite& d) {
        int n = 0;
        each_instance(frames, kDigitList, [&](Sprite& digit) {
            if (value(digit, kDigitCounterId) == value(d, kCounterId) && !destroyed(digit)) ++n;
        });
        return n;
    }

    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }
};

TEST_F(NumberDisplayLayoutTest, DigitsFollowTheirDisplayInItsColourAndGoOneTickAfterIt) {
    Sprite& kept = display(42, 600, 300);
    Sprite& gone = display(7, 100, 100);
    tick();
    ASSERT_EQ(digits_of(kept), 2);
    ASSERT_EQ(digits_of(gone), 1);
    kept.set_position(700, 320);
    kept.blend_color.set(10, 20, 30, 255);
    layout_number_displays(frames);
    each_instance(frames, kDigitList, [&](Sprite& digit) {
        if (value(digit, kDigitCounterId) != value(kept, kCounterId)) return;
        // The offset counts leftwards from the display: a digit with offset 20 would stand at 680.
        EXPECT_EQ(digit.x, 700 - value(digit, kDigitOffset));
        EXPECT_EQ(digit.y, 320);
        EXPECT_EQ(digit.blend_color.g, 20);
        EXPECT_EQ(value(digit, kDigitMark), kDigitKept);
    });
    EXPECT_EQ(value(kept, kCounterPlace), 700.0 * 320.0);
    // Taken before the destroy, since the display is not read again once the queue has run.
    const double gone_id = value(gone, kCounterId);
    gone.destroy();
    frames.process_destroy_queue();
    layout_number_displays(frames);
    int left = 0;
    each_instance(frames, kDigitList, [&](Sprite& digit) {
        if (value(digit, kDigitCounterId) == gone_id && !destroyed(digit)) ++left;
    });
    EXPECT_EQ(left, 0) << "its digits are swept";
    EXPECT_EQ(digits_of(kept), 2);
}

TEST_F(NumberDisplayLayoutTest, NegativeHalvesRoundUpAndAShakingDisplayJitsItsDigitsByAtMostEight) {
    // Half up means -2.5 becomes -2; rounding away from zero would give -3.
    Sprite& d = display(-2.5, 600, 300);
    tick();
    EXPECT_EQ(string(d, kCounterStrText), "-2");
    set_value(d, kCounterShake, kCounterShaking);
    for (int t = 0; t < 20; ++t) {
        layout_number_displays(frames);
        each_instance(frames, kDigitList, [&](Sprite& digit) {
            EXPECT_LE(std::abs(digit.x - (600 - value(digit, kDigitOffset))), 8);
            EXPECT_LE(std::abs(digit.y - 300), 8);
        });
    }
}

TEST_F(NumberDisplayLayoutTest, APoppedDisplayShrinksBackToTwiceItsImage) {
    Sprite& d = display(5, 600, 300);
    tick();
    const float goal = 2.0f * d.get_image_width();
    // At 60 ticks a second, 300 pixels a second is 5 a tick, so 10 extra pixels take two layouts.
    d.set_width(goal + 10);
    layout_number_displays(frames);
    EXPECT_FLOAT_EQ(d.get_scaled_width(), goal + 5) << "300 pixels a second";
    layout_number_displays(frames);
    EXPECT_FLOAT_EQ(d.get_scaled_width(), goal);
}

}  // namespace number_display_layout_test
