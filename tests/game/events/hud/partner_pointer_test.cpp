/*
 * Runs the HUD head and checks the marker that points from the view's centre toward the partner,
 * and the indicator with its ring. The marker's place follows from the partner's position, while
 * its opacity depends on how near the partner is to the player. The marker also leaves its
 * direction, x, scale and opacity in globals, which the tests read as what the arrow is drawn
 * from. Changes per second are checked at 60 ticks a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/definitions/values/n_mina.h"
#include "hud_test_support.h"

namespace partner_pointer_test {

// The view's centre is at (640, 360); the player stands far from it and the
// partner wherever a case puts it.
class PartnerPointerTest : public hud_test::HudHeadFixture {
protected:
    // The reference object is the view's top-left corner, so half of 1280 by 720 from (0, 0) gives
    // the centre the cases are computed from.
    PartnerPointerTest() {
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        player_sprite(frames).set_position(2000, 2000);
        mina = &spawn_at(frames, create_N_Mina, 0, 0, kLayerSprites);
        frames.commit_new_instances();
        marker = &item(kHudKindPointer);
    }
    Sprite* mina = nullptr;
    Sprite* marker = nullptr;
};

TEST_F(PartnerPointerTest, TheMarkerKeepsToItsCircleOrStandsNearItsTarget) {
    struct Case {
        const char* name;
        double x, y;            // the partner's position
        double marker_x, marker_y;
        double direction;
    };
    // The marker aims 32 above the partner's position, so y 392 lies level with the centre at 360.
    // At x 1000 the target is 360 away and the marker stops on the circle of 280; at x 740 it is
    // 100 away and the marker stands 72 short of it, at 668. Directions are in degrees and grow
    // downward, so straight below is 90.
    const Case cases[] = {
        {"far right: on the circle", 1000, 392, 640 + 280, 360, 0},
        {"far below: on the circle", 640, 1392, 640, 360 + 280, 90},
        {"near: 72 toward the centre", 740, 392, 740 - 72, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mina->set_position(c.x, c.y);
        tick();
        EXPECT_NEAR(global(frames, kGlobalScratch7), c.direction, 1e-9);
        EXPECT_NEAR(marker->exact_x, c.marker_x, 1e-9);
        EXPECT_NEAR(marker->exact_y, c.marker_y, 1e-9);
        EXPECT_EQ(global(frames, kGlobalCounter), marker->exact_x) << "the arrow follows the marker";
    }
}

TEST_F(PartnerPointerTest, TheMarkerFadesWhileTheCharactersAreTogetherAndComesBack) {
    mina->set_position(1000, 392);
    tick(10);
    EXPECT_EQ(value(*marker, kPointerOpacity), 100);
    EXPECT_EQ(marker->blend_color.a, 255);
    // Only 40 across and 32 down from the player at (2000, 2000). The opacity falls by 1000 a
    // second, about 16.7 a tick, so it is 50 after three ticks and 0 after six.
    mina->set_position(2040, 2032);
    tick(3);
    EXPECT_NEAR(value(*marker, kPointerOpacity), 100 - 3 * 1000.0 / 60, 1e-9);
    tick(3);
    EXPECT_EQ(value(*marker, kPointerOpacity), 0);
    EXPECT_EQ(marker->blend_color.a, 0);
    EXPECT_EQ(global(frames, kGlobalScratch37), 0) << "the arrow fades with it";
    mina->set_position(1000, 392);
    tick(6);
    EXPECT_EQ(value(*marker, kPointerOpacity), 100);
}

TEST_F(PartnerPointerTest, AFlashWidensTheMarkerWhichShrinksBackToTwiceItsImage) {
    mina->set_position(1000, 392);
    const double image = marker->get_image_width();
    // The flash sets the width to four times the image, and the first shrinking step, 2000 a
    // second or about 33 pixels, comes in the same tick. Shrinking stops at exactly twice the
    // image.
    set_value(*marker, kPointerFlash, 6);
    tick();
    EXPECT_NEAR(marker->get_scaled_width(), 4 * image - 2000.0 / 60, 1e-3);
    EXPECT_NEAR(global(frames, kGlobalScratch19), marker->get_scaled_width() / image, 1e-6);
    tick(10);
    EXPECT_EQ(marker->get_scaled_width(), 2 * image);
    EXPECT_EQ(marker->get_scaled_height(), 2 * marker->get_image_height());
}

TEST_F(PartnerPointerTest, TheIndicatorAlternatesWithTheCharactersFrameAndShowsWhileStill) {
    Sprite& icon = item(kHudKindIndicator);
    Sprite& ring = item(kHudKindIndicatorRing);
    Sprite& mother = player_controller(frames);
    set_value(mother, kMotherMoveState, 1);
    struct Case {
        double character;
        int late_frame;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{5, 4}}) {
        SCOPED_TRACE(c.character);
        set_value(mother, kMotherCharacter, c.character);
        // Restarts the period for each character. The shared frame 4 shows at tick 10, the
        // character's own at 35, and by 65 the period has begun again. For character 5 both frames
        // are 4, so its icon doesn't change.
        set_value(icon, kIndicatorAge, 0);
        tick(10);
        EXPECT_EQ(icon.get_frame(), 4);
        EXPECT_TRUE(icon.is_visible());
        tick(25);
        EXPECT_EQ(icon.get_frame(), c.late_frame);
        tick(30);
        EXPECT_EQ(icon.get_frame(), 4) << "a new period";
    }
    const float angle = ring.get_angle();
    set_value(mother, kMotherSpeed, 3);
    tick();
    EXPECT_FALSE(icon.is_visible());
    EXPECT_FALSE(ring.is_visible());
    // The ring goes on turning while hidden, 400 degrees a second, and its angle wraps at 360.
    EXPECT_NEAR(ring.get_angle(), std::fmod(angle + 400.0 / 60, 360), 1e-3);
}

}  // namespace partner_pointer_test
