// The attacker's orbiter in the paired fight: its start at the ring's front
// middle, depth shown by size, tint and layer, the wider and faster ring
// of the broken-up attacker, its hit on the player, and the shared clamp
// of the grow-in.
#include <gtest/gtest.h>

#include <cmath>

#include "game/events/vocabulary/effect_growth.h"
#include "tests/game/events/epilogue/rz_effects_fixture.h"

namespace rz_orbiter_test {

using rz_effects_test::kAttackerCentreX;
using rz_effects_test::kAttackerCentreY;
using rz_effects_test::RzEffectsFixture;

constexpr double kImageSize = kPlaceholderImageSize;

class RzOrbiterTest : public RzEffectsFixture {
protected:
    // A grown orbiter at that ring phase, its tilt flat and no afterimage due.
    Sprite& orbiter(double phase) {
        Sprite& o = effect(kOrbiterEffect, 0, 0);
        o.set_animation("Default3");
        o.force_frame(45);
        set_value(o, kEffectsVariable, phase);
        set_value(o, kEffectsVariable2, 660);
        set_value(o, kEffectsVariable4, 80);
        set_value(o, kEffectsVariable6, 1);
        set_value(o, kEffectsVariable8, -100);
        return o;
    }
    void tick() { run(run_orbiter, kOrbiterEffect); }
};

// The first tick starts the orbiter in front of the attacker, in the middle
// of the ring, with its first afterimage.
TEST_F(RzOrbiterTest, AnOrbiterStartsAtTheRingsFrontMiddle) {
    Sprite& o = effect(kOrbiterEffect, 5, 5, kLayerSprites);
    tick();
    EXPECT_TRUE(o.is_visible());
    EXPECT_TRUE(o.is_animation("Default3"));
    EXPECT_EQ(o.get_frame(), 45);
    EXPECT_EQ(o.exact_x, kAttackerCentreX) << "the sine of 180 is exactly 0";
    EXPECT_EQ(o.exact_y, kAttackerCentreY + 64);
    EXPECT_EQ(value(o, kEffectsVariable5), 1.5);
    EXPECT_DOUBLE_EQ(value(o, kEffectsVariable), 180 + 80.0 / 60);
    EXPECT_EQ(value(o, kEffectsVariable2), 660);
    EXPECT_EQ(value(o, kEffectsAngle), 800);
    EXPECT_DOUBLE_EQ(value(o, kEffectsVariable6), 2.0 / 60) << "growing in";
    EXPECT_NEAR(o.get_scaled_width(), 2 * kImageSize * (2.0 / 60) * 1.5, 1e-4);
    EXPECT_EQ(layer_index_of(o), kLayerFront);
    EXPECT_EQ(o.blend_color.r, 248);
    const std::vector<Sprite*> trail = showing("Default3", 45);
    ASSERT_EQ(trail.size(), 2u) << "the orbiter and its afterimage";
    const Sprite& image = *trail[trail[0] == &o ? 1 : 0];
    EXPECT_EQ(layer_index_of(image), kLayerFront);
    EXPECT_EQ(image.get_scaled_width(), std::trunc(o.get_scaled_width())) << "in whole pixels";
}

// Depth 1.5 in front, 1 at the sides (sine of 180 taken as 0), 0.5 behind:
// size, brightness and layer follow; at the sides it counts as in front.
TEST_F(RzOrbiterTest, DepthShowsInSizeTintAndLayer) {
    struct Case {
        double phase;
        double depth;
        int tint;
        int layer;
    };
    for (const Case c : {Case{180, 1.5, 248, kLayerFront}, Case{270, 1, 208, kLayerFront},
                         Case{360, 0.5, 168, kLayerBack}}) {
        SCOPED_TRACE(c.phase);
        Sprite& o = orbiter(c.phase);
        set_value(o, kOrbiterTrailClock, 0);  // its afterimage due
        tick();
        EXPECT_DOUBLE_EQ(value(o, kEffectsVariable5), c.depth);
        EXPECT_FLOAT_EQ(o.get_scaled_width(), static_cast<float>(2 * kImageSize * c.depth));
        EXPECT_FLOAT_EQ(o.get_scaled_height(), static_cast<float>(2 * kImageSize * c.depth));
        EXPECT_EQ(o.blend_color.r, c.tint);
        EXPECT_EQ(o.blend_color.b, c.tint);
        EXPECT_EQ(layer_index_of(o), c.layer);
        const std::vector<Sprite*> trail = showing("Default3", 45);
        ASSERT_EQ(trail.size(), 2u) << "the orbiter and its afterimage";
        const Sprite& image = *trail[trail[0] == &o ? 1 : 0];
        EXPECT_EQ(layer_index_of(image), c.layer) << "its afterimage on its layer";
        EXPECT_LT(value(o, kEffectsVariable), 360) << "the phase wraps";
        clear_effects();
    }
}

// From phase 4 on the ring is wider and turns and tilts faster.
TEST_F(RzOrbiterTest, TheBrokenUpAttackersOrbiterCirclesWiderAndFaster) {
    w.insert(kRzPhase, rz::kPhaseBrokenUp);
    Sprite& o = orbiter(100);
    tick();
    EXPECT_EQ(value(o, kEffectsVariable4), 200);
    EXPECT_EQ(value(o, kEffectsVariable2), 720);
    EXPECT_DOUBLE_EQ(value(o, kEffectsVariable), 100 + 200.0 / 60);
    EXPECT_DOUBLE_EQ(value(o, kEffectsVariable7), 100.0 / 60);
}

// Only on the near half, within its own scaled width of the player's
// centre; one hit box a tick however many are near.
TEST_F(RzOrbiterTest, OnlyAnOrbiterInFrontHurtsThePlayerOnceATick) {
    player_centre_at(kAttackerCentreX, kAttackerCentreY + 64);
    orbiter(180);
    orbiter(180);
    tick();
    EXPECT_EQ(player_hits(15).size(), 1u);
    EXPECT_EQ(player_hits().size(), 1u);

    clear_effects();
    player_centre_at(kAttackerCentreX - 660, kAttackerCentreY + 64);
    orbiter(270);
    tick();
    EXPECT_EQ(player_hits(15).size(), 1u) << "at the side, depth 1, it is in front";

    clear_effects();
    player_centre_at(kAttackerCentreX - 660, kAttackerCentreY + 64);
    orbiter(270.1);
    tick();
    EXPECT_TRUE(player_hits().empty()) << "just behind";
}

TEST_F(RzOrbiterTest, TheGrowInIsClampedToOneOnTheSelectionOnly) {
    Sprite& over = effect(kOrbiterEffect, 0, 0);
    Sprite& under = effect(kOrbiterEffect, 0, 0);
    Sprite& unselected = effect(kLeafEffect, 0, 0);
    for (Sprite* e : {&over, &unselected}) set_value(*e, kEffectsVariable6, 1.3);
    set_value(under, kEffectsVariable6, 0.7);
    select_where(frames, kEffectsList, value_equals(kEffectsType, kOrbiterEffect),
                 [&] { clamp_variable6_to_1(frames); });
    EXPECT_EQ(value(over, kEffectsVariable6), 1);
    EXPECT_EQ(value(under, kEffectsVariable6), 0.7);
    EXPECT_EQ(value(unselected, kEffectsVariable6), 1.3);
}

}  // namespace rz_orbiter_test
