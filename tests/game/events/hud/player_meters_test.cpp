/*
 * Places the player in a known view, feeds heat, charge and air into the objects the HUD reads,
 * and checks the meters the HUD head draws from them. The bars over the head take their widths
 * from the launcher's values and their places from the player. The meter at the feet fades in and
 * out with the air, and its bar follows the position and fade of its back.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object141.h"
#include "hud_test_support.h"

namespace player_meters_test {

constexpr double kTick = level_frame::kTick;

// The meters as the HUD head runs them, the view's top-left corner at
// (1000, 500), 1280 by 720, the player in the middle of it.
class PlayerMetersTest : public hud_test::HudHeadFixture {
protected:
    PlayerMetersTest() {
        reference_object(frames).set_position(1000, 500);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        stand(1600, 800);
        // The fixture may have made the overlay already; a second one is placed only when the list
        // is empty.
        launcher = frames.list(kOverlay141List).first_instance();
        if (launcher == nullptr) launcher = &place(kOverlay141List);
    }
    // Moves the sprite and the controller together, so that the meters get the same position
    // whichever of the two they read.
    void stand(double x, double y) {
        player_sprite(frames).set_position(x, y);
        player_controller(frames).set_position(x, y);
    }
    void air(double a) { set_value(player_sprite(frames), kRobinAir, a); }
    FrameObject* launcher = nullptr;
};

TEST_F(PlayerMetersTest, TheBarsOverTheHeadShowTheGaugeAndTheFreeShareOfTheExtendedCharge) {
    Sprite& gauge = item(kHudKindHeatGauge);
    Sprite& charge = item(kHudKindElectricGauge);
    Sprite& icon = item(kHudKindElectricDriver);
    struct Case {
        const char* name;
        double charge, top, steps;
        double width;
        bool blue;
    };
    // A full bar is 44 wide, so 500 of 1000 gives 22. From 1000 on the bar turns blue and shows
    // what is left of the extended range, which ends at the top value plus 200 for the step: 1400
    // + 200 - 1000 = 600. At 1200, 200 of that are used, and 400 / 600 * 44 is about 29.3. A range
    // of zero must give width 0 and not divide by zero.
    const Case cases[] = {
        {"half charged", 500, 0, 0, 22, false},
        {"just below full stays white", 999.99, 0, 0, 44 * 0.99999, false},
        {"extended: 200 of 600 used", 1200, 1400, 1, (600.0 - 200) / 600 * 44, true},
        {"all of it used", 1600, 1400, 1, 0, true},
        {"beyond the range", 1700, 1400, 1, 0, true},
        {"no range at all: nothing free, not NaN", 1000, 1000, 0, 0, true},
    };
    set_value(*launcher, kOverlayHeat, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(*launcher, kOverlayCharge, c.charge);
        set_value(*launcher, kOverlayDischarge, c.top);
        progress(frames).remove(kActiveAbility16);
        // The half must be dropped when steps are counted: 1.5 still gives the range of 600 that
        // belongs to one step.
        progress(frames).insert(kActiveAbility16, c.steps + 0.5);
        // A width that no case expects, so a bar left untouched by the tick would fail.
        charge.set_width(10);
        tick();
        EXPECT_NEAR(charge.get_scaled_width(), c.width, 1e-4);
        EXPECT_EQ(charge.blend_color.b, c.blue ? 254 : 255);
        EXPECT_EQ(charge.blend_color.r, c.blue ? 14 : 255);
    }
    // Heat 250 of 1000 is a quarter of 44. The left edge stays 22 left of the player, half the
    // full width, however short the bar is.
    EXPECT_EQ(gauge.get_scaled_width(), 11);
    EXPECT_EQ(gauge.get_scaled_height(), 4);
    EXPECT_EQ(gauge.exact_x, 1600 - 22);
    EXPECT_EQ(gauge.exact_y, 800 - 120);
    EXPECT_EQ(charge.exact_y, 800 - 136);
    EXPECT_EQ(icon.exact_x, 1600 - icon.get_scaled_width() * 0.5);
    EXPECT_EQ(icon.exact_y, 800 - 152);
    set_global(frames, kGlobalPause, 1);
    stand(1700, 900);
    tick();
    EXPECT_EQ(gauge.exact_x, 1600 - 22) << "the bars stay put while paused";
}

TEST_F(PlayerMetersTest, TheFeetMeterFadesInWhileTheAirRunsLowAndOutWhenItIsFull) {
    Sprite& back = item(kHudKindFeetMeterBack);
    Sprite& bar = item(kHudKindFeetMeterBar);
    bar.set_width(44);
    air(500);
    tick(4);
    EXPECT_NEAR(value(back, kFeetMeterFade), 100, 1e-9);
    EXPECT_EQ(back.blend_color.a, 255);
    // Each tick closes a sixth of the gap to 22, the width for air 500: from 44, four ticks leave
    // 22 * (5/6)^4, about 10.6, above it.
    EXPECT_NEAR(bar.get_scaled_width(), 22 + 22 * std::pow(1 - 1.0 / 6, 4), 1e-3) << "the bar eases toward 22";
    EXPECT_EQ(bar.blend_color.g, 243) << "cyan above 400";
    tick(20);
    // The fade climbs past 100, where the alpha is already full, and stops at 350. The surplus
    // delays the fading: at 12.5 a tick, 14 ticks bring it to 175, still opaque, and 14 more to 0.
    EXPECT_NEAR(value(back, kFeetMeterFade), 350, 1e-9);
    air(1000);
    tick(14);
    EXPECT_NEAR(value(back, kFeetMeterFade), 350 - 14 * 750 * kTick, 1e-9);
    EXPECT_EQ(back.blend_color.a, 255);
    tick(14);
    EXPECT_LE(value(back, kFeetMeterFade), 0);
    EXPECT_EQ(back.blend_color.a, 0);
    EXPECT_EQ(bar.blend_color.a, 0) << "the bar takes the back's fade";
    // Exactly 400 already counts as low and gives red.
    air(400);
    tick();
    EXPECT_EQ(bar.blend_color.r, 255);
    EXPECT_EQ(bar.blend_color.g, 0);
}

TEST_F(PlayerMetersTest, TheFeetMeterKeepsInsideTheViewAndTheBarFollowsIt) {
    Sprite& back = item(kHudKindFeetMeterBack);
    Sprite& bar = item(kHudKindFeetMeterBar);
    air(500);
    struct Case {
        double x, y;
        double back_x, back_y;
    };
    const double w = back.get_scaled_width();
    const double h = back.get_scaled_height();
    // The view spans x 1000 to 2280 and y 500 to 1220. At the sides the meter stops 12 pixels
    // inside the edge, and at the bottom 8 above it; in the open it hangs 10 below the player, its
    // middle 10 to the right.
    const Case cases[] = {
        {1000, 800, 1012, 810},
        {2280, 800, 2280 - w - 12, 810},
        {1600, 1220, 1600 - w / 2 + 10, 1220 - h - 8},
        {1600, 800, 1600 - w / 2 + 10, 810},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        stand(c.x, c.y);
        tick();
        EXPECT_EQ(back.exact_x, c.back_x);
        EXPECT_EQ(back.exact_y, c.back_y);
        EXPECT_EQ(bar.exact_x, c.back_x + 6);
        EXPECT_EQ(bar.exact_y, c.back_y + 6);
    }
}

}  // namespace player_meters_test
