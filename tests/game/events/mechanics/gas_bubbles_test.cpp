/*
 * Drives gas bubbles through the shared mechanics fixture and checks the gas they give the player,
 * their wobble and their tint. The fixture parks the player far off at (3000, 3000), so a test
 * that needs contact has to bring him in itself. Effects show after a tick, read back from values
 * on the player's sprite or from the bubble's own size, colour and values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "mechanics_test_support.h"

namespace gas_bubbles_test {

using mechanics_test::MechanicsTest;

class GasBubbleTest : public MechanicsTest {
protected:
    GasBubbleTest() { put_player(3000, 3000); }
    Sprite& bubble(const std::string& parameters = "0") {
        Sprite& b = mechanic(kKindGasBubble, 1000, 500, parameters);
        b.set_width(64);
        b.set_height(64);
        return b;
    }
    void put_player_centre(int x, int y) {
        // Shifts y down by half the player's scaled height, so that his centre, not his origin,
        // lands on the given point.
        put_player(x, y + static_cast<int>(player().get_scaled_height() * 0.5f));
    }
    double gas() { return value(player_sprite_(), kRobinGas); }
};

TEST_F(GasBubbleTest, ThePlayersCentreInsideABubbleBreathesGasUntilTheNextTickClearsIt) {
    struct Case {
        // Offsets picked to hold at any wobble: 21 is below 0.45 * 48 = 21.6, the smallest reach,
        // and 37 is beyond 0.45 * 80 = 36, the largest.
        int dx;
        bool inside;
    };
    // 0.45 of the bubble's width at that tick, which wobbles between 48 and 80.
    for (const Case c : {Case{0, true}, Case{21, true}, Case{37, false}}) {
        SCOPED_TRACE(c.dx);
        Sprite& b = bubble();
        put_player_centre(1000 + c.dx, 500);
        tick();
        EXPECT_EQ(gas(), c.inside ? 1 : 0);
        EXPECT_EQ(value(player_sprite_(), kRobinIdle), c.inside ? 3 : 0);
        put_player(3000, 3000);
        tick();
        EXPECT_EQ(gas(), 0) << "cleared again";
        b.destroy();
        // Flushes the destroyed bubble so that the next case meets its own bubble alone.
        frames.process_destroy_queue();
    }
}

TEST_F(GasBubbleTest, ABubbleWobblesTurnsAndPulsesWithinItsBounds) {
    Sprite& b = bubble();
    tick();
    EXPECT_EQ(value(b, kObject162Setup), kBubbleSetUp);
    const double scale = value(b, kObject162BubbleScale);
    EXPECT_FLOAT_EQ(scale, 64.0f / b.get_image_width());
    EXPECT_TRUE(in_range(std::abs(value(b, kObject162BubbleTurn)), 1, 5));
    EXPECT_TRUE(in_range(value(b, kObject162BubbleAlpha), 85, 100));
    // The extremes start inverted, so the first tick replaces them all.
    float low_w = 1e9f, high_w = 0, low_h = 1e9f, high_h = 0;
    for (int t = 0; t < 300; ++t) {
        tick();
        low_w = std::min(low_w, b.get_scaled_width());
        high_w = std::max(high_w, b.get_scaled_width());
        low_h = std::min(low_h, b.get_scaled_height());
        high_h = std::max(high_h, b.get_scaled_height());
        // The floor is 80 percent of full alpha, 204 of 255.
        EXPECT_GE(b.blend_color.a, static_cast<int>(0.8 * 255));
        EXPECT_LT(value(b, kObject162BubbleWobble), 360);
    }
    // Its size at set-up, swelling by 8 pixels at scale 1 either way.
    const double w = b.get_image_width() * scale;
    const double h = b.get_image_height() * scale;
    // Checks the extremes themselves, so a bubble that stopped wobbling would fail too. Half a
    // pixel of slack covers ticks that miss the exact peak.
    EXPECT_NEAR(low_w, w - 8 * scale, 0.5);
    EXPECT_NEAR(high_w, w + 8 * scale, 0.5);
    EXPECT_NEAR(low_h, h - 8 * scale, 0.5);
    EXPECT_NEAR(high_h, h + 8 * scale, 0.5);
}

TEST_F(GasBubbleTest, Token1TintsTheBubble) {
    // The low byte is red: 0x030201 gives red 1, green 2 and blue 3. A token of 0 leaves the
    // bubble untinted instead of turning it black.
    Sprite& tinted = bubble("197121");  // 0x030201
    Sprite& plain = bubble("0");
    tick();
    EXPECT_EQ(tinted.blend_color.r, 1);
    EXPECT_EQ(tinted.blend_color.g, 2);
    EXPECT_EQ(tinted.blend_color.b, 3);
    EXPECT_EQ(plain.blend_color.r, 255);
}

}  // namespace gas_bubbles_test
