/*
 * Tests a countdown shown as minutes, seconds and hundredths on a panel in the HUD. Its state
 * lives in the working store: kMoonTime2 is the time left, kMoonTime3 a fraction that runs
 * separately, and kMoonTimeY the panel's row. Each tick lowers the time and then updates counter
 * sprites for the digits and effect sprites for the panel and leading zeros. Tests write the
 * store, tick, and read those sprites back, so the first tick has to come before any digit is
 * read.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object35.h"
#include "hud_test_support.h"

namespace moon_timer_test {

constexpr double kTick = level_frame::kTick;

// The countdown as the HUD head runs it, in a view whose top-left corner is
// (1000, 500) and whose width is 1280: X0 = 640 + 1000 + 92.
class MoonTimerTest : public hud_test::HudHeadFixture {
protected:
    MoonTimerTest() {
        reference_object(frames).set_position(1000, 500);
        set_global(frames, kGlobalPlayWidth, 1280);
        // Only this key is set beforehand; the first tick fills in the time, the row and the
        // others.
        working(frames).insert(kMoonTime, 0);
    }
    Store work() { return working(frames); }
    // Gives null for two matching sprites as well as for none, so a digit made twice is noticed
    // too.
    Sprite* display(double id) {
        auto found = live(kCounterList, kCounterId, id);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The display has to exist already, so call this only after a tick has made the digits.
    double shown(double id) { return value(*display(id), kCounterNumber); }
    std::vector<Sprite*> pieces() { return live(kEffectsList, kEffectsType, kZeroDigitIconEffect); }
    // A panel piece is known by two values together, its role and its sideways offset. Roles 1 and
    // 2 are the leading zeros of the hundredths and the seconds, and role 3 is the back.
    Sprite* piece(double role, double offset) {
        for (Sprite* s : pieces()) {
            if (value(*s, kEffectsVariable2) == role && value(*s, kEffectsVariable) == offset) return s;
        }
        return nullptr;
    }
    // The time left before the tick, so that the tick lands on `left`.
    void leave(double left, double fraction) {
        work().set(kMoonTime2, left + kTick);
        work().set(kMoonTime3, fraction + kTick);
    }
    static constexpr double kX0 = 1732;
};

// What a tick makes joins its lists at the next commit, so the digits and
// the panel are laid out from the second tick on.
TEST_F(MoonTimerTest, TheFirstTickMakesThePanelAndTheDigitsAndAlreadyCounts) {
    tick();
    EXPECT_DOUBLE_EQ(work().number(kMoonTime2), 209 - kTick);
    EXPECT_EQ(work().number(kMoonTimeY), 320);
    EXPECT_EQ(work().number(kMoonTime), 1);
    EXPECT_TRUE(work().has(kMoonTime4));
    ASSERT_EQ(pieces().size(), 5u);
    ASSERT_NE(display(-1004), nullptr);
    tick();
    // Two ticks after 209 the time is rounded up to whole seconds, so it still reads 3 minutes and
    // 29 seconds, while the hundredths have already moved on to 96.
    EXPECT_EQ(shown(-1006), 3);
    EXPECT_EQ(shown(-1005), 29);
    EXPECT_EQ(shown(-1004), 96);
    // Everything on the row 320 pixels below the view's top, left to right.
    EXPECT_EQ(display(-1004)->exact_x, kX0);
    EXPECT_EQ(display(-1005)->exact_x, kX0 - 78);
    EXPECT_EQ(display(-1006)->exact_x, kX0 - 156);
    EXPECT_EQ(display(-1006)->exact_y, 820);
    Sprite& back = *piece(3, -154);
    // Pieces stand at X0 - 52 plus their offset: -154 gives X0 - 206, and 26 gives X0 - 26.
    EXPECT_EQ(back.exact_x, kX0 - 206);
    EXPECT_EQ(back.exact_y, 820 - 42);
    EXPECT_EQ(back.blend_color.a, 178);
    EXPECT_EQ(back.get_scaled_width(), 234);
    EXPECT_EQ(piece(1, 26)->exact_x, kX0 - 26);
    EXPECT_EQ(piece(2, -52)->exact_x, kX0 - 104);
    tick();
    EXPECT_EQ(live(kCounterList, kCounterId, -1004).size(), 1u) << "the digits are made once";
}

// Seconds are rounded up and hundredths cut off: 100.3 becomes 101, shown as 1 and 41, and a
// fraction of 0.305 shows 30. A leading zero is visible only while its number is below 10.
TEST_F(MoonTimerTest, DigitsAndLeadingZerosFollowTheTimeLeft) {
    struct Case {
        double left, fraction;
        double minutes, seconds, hundredths;
        bool seconds_zero, hundredths_zero;
    };
    const Case cases[] = {
        {59.5, 0.505, 0, 0, 50, true, false},
        {100.3, 0.305, 1, 41, 30, false, false},
        {125.05, 0.055, 2, 6, 5, true, true},
        {8.5, 0.9995, 0, 9, 99, true, false},
    };
    tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        leave(c.left, c.fraction);
        tick();
        EXPECT_EQ(shown(-1006), c.minutes);
        EXPECT_EQ(shown(-1005), c.seconds);
        EXPECT_EQ(shown(-1004), c.hundredths);
        EXPECT_EQ(piece(2, -52)->is_visible(), c.seconds_zero);
        EXPECT_EQ(piece(1, 26)->is_visible(), c.hundredths_zero);
    }
}

TEST_F(MoonTimerTest, ThePauseHoldsEverything) {
    tick();
    set_global(frames, kGlobalPause, 1);
    tick(5);
    EXPECT_DOUBLE_EQ(work().number(kMoonTime2), 209 - kTick);
    EXPECT_EQ(work().number(kMoonTime), 1);
}

TEST_F(MoonTimerTest, TheFractionWrapsOnItsOwnAndThePanelClimbsToItsRow) {
    tick();
    // Half a tick is left, so the tick takes the fraction to minus half a tick and it wraps by
    // adding 1. The time left loses its one tick as usual.
    work().set(kMoonTime3, kTick / 2);
    work().set(kMoonTime, 100);
    work().set(kMoonTimeY, 50);
    tick();
    EXPECT_NEAR(work().number(kMoonTime3), 1 - kTick / 2, 1e-12);
    EXPECT_DOUBLE_EQ(work().number(kMoonTime2), 209 - 2 * kTick);
    EXPECT_EQ(work().number(kMoonTimeY), 80) << "a panel above its row is brought down to it";
    // From below its row the panel climbs 100 pixels a second, so one tick takes 100 * kTick off
    // the 200.
    work().set(kMoonTimeY, 200);
    tick();
    EXPECT_DOUBLE_EQ(work().number(kMoonTimeY), 200 - 100 * kTick);
}

// During a scene the time may run below 0 without ending. The first tick after the scene sets time
// and fraction to 0 and adds the end key.
TEST_F(MoonTimerTest, TheTimeStopsAtZeroButOnlyOnceACutsceneIsOver) {
    tick();
    leave(-kTick / 2, 0.5);
    scene(true);
    tick();
    EXPECT_LT(work().number(kMoonTime2), 0);
    EXPECT_FALSE(work().has(kMoonTimeEnd));
    scene(false);
    tick();
    EXPECT_EQ(work().number(kMoonTime2), 0);
    EXPECT_EQ(work().number(kMoonTime3), 0);
    EXPECT_TRUE(work().has(kMoonTimeEnd));
    EXPECT_EQ(shown(-1005), 0);
    EXPECT_EQ(shown(-1006), 0);
}

TEST_F(MoonTimerTest, EachRoomMakesThePanelAgainAndKeepsTheTime) {
    tick();
    for (Sprite* s : pieces()) s->destroy();
    work().set(kMoonTime2, 50);
    // A room that has not started makes the five pieces again, while the time goes on from 50 and
    // is not reset to 209.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    set_global(frames, kGlobalRoomStarted, 1);
    EXPECT_EQ(pieces().size(), 5u);
    EXPECT_DOUBLE_EQ(work().number(kMoonTime2), 50 - kTick);
}

// The scene in this room delays only the digits: the panel's pieces are made at once, and the
// digits follow on the first tick after the scene.
TEST_F(MoonTimerTest, TheOpeningSceneOfRoom3HoldsTheDigitsBack) {
    set_string(level_controller(frames), kLevelControllerStrRoom, "3+");
    scene(true);
    tick();
    EXPECT_EQ(display(-1004), nullptr);
    EXPECT_EQ(pieces().size(), 5u);
    scene(false);
    tick();
    EXPECT_NE(display(-1004), nullptr);
}

}  // namespace moon_timer_test
