// The paired fight's blinking effects: the light column's particles, and
// the beams of a heavy shot's cross with their hurt window and shrink.
#include <gtest/gtest.h>

#include "tests/game/events/epilogue/rz_effects_fixture.h"

namespace rz_beams_test {

using rz_effects_test::RzEffectsFixture;

class RzBeamsTest : public RzEffectsFixture {
protected:
    // An effect as the root leaves it before the handler: tinted white (a
    // particle) or red (a beam).
    Sprite& tinted(double type, double r, double g, double b) {
        Sprite& e = effect(type, 400, 300);
        e.set_visible(true);
        e.blend_color.set(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), 200);
        return e;
    }
    // A beam from the middle of the player's box, as the root sizes it.
    Sprite& beam(double age, float angle) {
        Sprite& b = tinted(kCrossBeamEffect, 255, 0, 0);
        b.set_position(box_centre_x(player()), box_centre_y(player()));
        b.set_angle(angle);
        b.set_width(static_cast<float>(rz::kCrossBeamWidth));
        b.set_height(32);
        b.set_collision_mode(3);
        set_value(b, kEffectsVariable, age);
        return b;
    }
};

// Grey from 2.5 to 5, then round again by 5; the alpha stays.
TEST_F(RzBeamsTest, ALightColumnParticleBlinksWhiteAndGrey) {
    struct Case {
        double clock;
        int shade;
        double after;
    };
    for (const Case c : {Case{2.4, 255, 2.4}, Case{2.5, 192, 2.5}, Case{5, 192, 0}, Case{7.5, 192, 2.5}}) {
        SCOPED_TRACE(c.clock);
        Sprite& p = tinted(kLightColumnParticleEffect, 255, 255, 255);
        set_value(p, kEffectsVariable, c.clock);
        run(blink_light_column_particles, kLightColumnParticleEffect);
        EXPECT_EQ(p.blend_color.r, c.shade);
        EXPECT_EQ(p.blend_color.b, c.shade);
        EXPECT_EQ(p.blend_color.a, 200);
        EXPECT_DOUBLE_EQ(value(p, kEffectsVariable), c.after);
        clear_effects();
    }
}

// Red below 3, white from 3; back by 4 from 4.5 on, so that later cycles
// start at 0.5.
TEST_F(RzBeamsTest, ABeamBlinksRedAndWhite) {
    struct Case {
        double clock;
        bool white;
        double after;
    };
    for (const Case c : {Case{2.9, false, 2.9}, Case{3, true, 3}, Case{4.5, true, 0.5}}) {
        SCOPED_TRACE(c.clock);
        Sprite& b = tinted(kCrossBeamEffect, 255, 0, 0);
        set_value(b, kEffectsVariable2, c.clock);
        run(update_beams, kCrossBeamEffect);
        EXPECT_EQ(b.blend_color.g, c.white ? 255 : 0);
        EXPECT_EQ(b.blend_color.a, 200);
        EXPECT_DOUBLE_EQ(value(b, kEffectsVariable2), c.after);
        clear_effects();
    }
}

// Two beams crossing over the player in their first 15 ticks hurt him
// twice; from age 15 on they hurt no more and shrink, held at their width.
TEST_F(RzBeamsTest, BeamsHurtThePlayerInTheirFirstQuarterSecondThenShrink) {
    player_centre_at(800, 400);
    Sprite& rising = beam(14, 45);
    Sprite& falling = beam(14, -45);
    run(update_beams, kCrossBeamEffect);
    EXPECT_EQ(player_hits(10).size(), 2u);
    for (Sprite* b : {&rising, &falling}) EXPECT_EQ(value(*b, kEffectsResize), 0);

    each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
    for (Sprite* b : {&rising, &falling}) set_value(*b, kEffectsVariable, 15);
    run(update_beams, kCrossBeamEffect);
    EXPECT_TRUE(player_hits().empty());
    for (Sprite* b : {&rising, &falling}) {
        EXPECT_EQ(value(*b, kEffectsResize), -300);
        EXPECT_EQ(value(*b, kEffectsFixWidth), 2560);
    }
}

}  // namespace rz_beams_test
