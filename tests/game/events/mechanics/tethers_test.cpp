/*
 * Checks tethers, grips that hang from an anchor and swing back when pulled away. The first tick
 * of a tether makes a hidden NPC as its body and an effect as its band, both tied to it by id. The
 * body's variable tells its stage: 0 at rest, 1 when found displaced, 2 while swinging. The grip
 * follows the body, the band stretches between anchor and grip, and the anchor itself may travel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace tethers_test {

using mechanics_test::MechanicsTest;

class TetherTest : public MechanicsTest {
protected:
    // A tether of height 64 anchored at (500, 300): its body rests at (500, 332).
    Sprite& tether(const std::string& parameters = "0") {
        Sprite& t = mechanic(kKindTether, 500, 300, parameters);
        // The size has to be set before the first tick, since the body's rest place is half the
        // height below the anchor: 300 + 64 / 2 = 332.
        t.set_width(32);
        t.set_height(64);
        tick();
        return t;
    }
    // Both lookups throw when nothing matches, so a missing body or band fails the test at once
    // instead of giving a bad reference.
    Sprite& body_of(const Sprite& t) { return *with_value(kNpcList, kNpcId, value(t, kObject162Id)).at(0); }
    Sprite& band_of(const Sprite& t) {
        for (Sprite* e : with_value(kEffectsList, kEffectsType, kTetherBandEffect)) {
            if (value(*e, kEffectsVariable) == value(t, kObject162Id)) return *e;
        }
        throw std::runtime_error("no band");
    }
};

TEST_F(TetherTest, SetUpMakesItsHiddenBodyAtRestAndItsBandAtTheAnchor) {
    Sprite& t = tether();
    const Sprite& body = body_of(t);
    EXPECT_EQ(value(body, kNpcType), kTetherBody);
    EXPECT_EQ(body.x, 500);
    EXPECT_EQ(body.y, 332);
    EXPECT_EQ(value(body, kNpcNotEnemy), 1);
    EXPECT_EQ(band_of(t).x, 500);
    EXPECT_EQ(band_of(t).y, 300);
    EXPECT_EQ(t.layer->index, kLayerBack);
    ticks(10);
    EXPECT_EQ(value(body, kNpcVariable), 0) << "at rest";
    EXPECT_EQ(t.x, 500);
    EXPECT_EQ(t.y, 300);
}

TEST_F(TetherTest, ADisplacedBodySwingsBackThroughItsAnchorWithAShrinkingSwingAndRests) {
    Sprite& t = tether();
    Sprite& body = body_of(t);
    body.set_position(600, 332);
    tick();
    EXPECT_EQ(value(body, kNpcVariable), 1) << "found away from its rest place";
    EXPECT_EQ(t.x, 600) << "the grip follows its body";
    tick();
    EXPECT_EQ(value(body, kNpcVariable), 2);
    // From where it was found to the anchor, less one tick's decay.
    EXPECT_NEAR(value(t, kObject162TetherSwingSize), std::hypot(100, 32) - 200.0 / 60, 1e-9);
    bool left_of_anchor = false;
    double widest_late = 0;
    int rested_after = 0;
    // The limit of 60 ticks ends the loop if the swing never runs down.
    for (int n = 1; n <= 60 && value(body, kNpcVariable) != 0; ++n) {
        tick();
        left_of_anchor = left_of_anchor || body.exact_x < 500;
        // After tick 20 fewer than 32 pixels of swing are left, which keeps the body within the 40
        // asked for below.
        if (n > 20) widest_late = std::max(widest_late, std::abs(body.exact_x - 500));
        if (value(body, kNpcVariable) != 0) {
            EXPECT_NEAR(band_of(t).get_scaled_width(), std::hypot(t.x - 500, t.y - 300), 0.01)
                << "the band stretches from the anchor to the grip";
        }
        rested_after = n;
    }
    EXPECT_TRUE(left_of_anchor) << "through the anchor";
    EXPECT_LT(widest_late, 40) << "a shrinking swing";
    EXPECT_EQ(value(body, kNpcVariable), 0);
    // The loop starts with about 101.7 pixels left and loses 3.33 a tick: 30 ticks leave 1.7, and
    // the next one ends the swing.
    EXPECT_EQ(rested_after, 31) << "105 pixels of swing run down at 200 a second";
    EXPECT_EQ(body.exact_x, 500);
    EXPECT_EQ(body.exact_y, 332);
    const float rest_width = band_of(t).get_scaled_width();
    ticks(3);
    EXPECT_EQ(t.x, 500);
    EXPECT_EQ(band_of(t).get_scaled_width(), rest_width) << "at rest the band keeps its last width";
}

TEST_F(TetherTest, TheAnchorTravelsOnlyWithATravelSpeedAndOnlyWithItsBody) {
    // Tokens 2 to 7: x speed, x radius, x angle, y speed, y radius, y angle.
    Sprite& still = tether("0,0,40,0,0,20,0");
    Sprite& moving = tether("0,90,40,0,0,0,0");
    ticks(60);
    EXPECT_EQ(value(still, kObject162TetherTravels), 0);
    EXPECT_EQ(value(still, kObject162TetherAnchorX), 500);
    EXPECT_EQ(body_of(still).exact_x, 500);
    EXPECT_EQ(value(moving, kObject162TetherTravels), 1);
    // A quarter turn in a second: from 40 right of its centre to straight above it.
    EXPECT_NEAR(value(moving, kObject162TetherAnchorX), 500, 1e-6);
    EXPECT_NEAR(band_of(moving).exact_x, 500, 1e-6);
    body_of(moving).destroy();
    // The body has to be really gone, not just marked, before the tether is ticked without it.
    frames.process_destroy_queue();
    const double anchor = value(moving, kObject162TetherAnchorX);
    ticks(10);
    EXPECT_EQ(value(moving, kObject162TetherAnchorX), anchor) << "without its body it stays";
}

TEST_F(TetherTest, TheGripBlinksGreenEvery47Ticks) {
    Sprite& t = tether();
    std::vector<int> green, light;
    // The count starts at 2 because tether() has already run the first tick.
    for (int n = 2; n <= 70; ++n) {
        tick();
        if (t.blend_color == Color{0, 255, 0, 255}) green.push_back(n);
        if (t.blend_color == Color{160, 255, 160, 255}) light.push_back(n);
    }
    // Green returns at 21 + 47 = 68. The lighter green would return at 24 + 47 = 71, just past the
    // end of the loop.
    EXPECT_EQ(green, (std::vector<int>{21, 22, 23, 68, 69, 70}));
    EXPECT_EQ(light, (std::vector<int>{24, 25, 26, 27}));
}

}  // namespace tethers_test
