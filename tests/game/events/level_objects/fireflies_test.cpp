/*
 * Checks how fireflies are born, bob, fade and shed trail glows, one tick at a time. A test places
 * effects, sets their instance values by hand, calls run() and reads the values back. Where a
 * result is random, next_draws() must be asked for the coming numbers before run() uses them up.
 * Tests that loop over cases destroy their sprites and call next_tick() between cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace fireflies_test {

using level_objects_test::LevelObjectsFixture;

class FireflyTest : public LevelObjectsFixture {
public:
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, kFireflyEffect), [&] { update_fireflies(frames); });
    }
    // A firefly past its birth, bobbing about y 300.
    Sprite& firefly(double life, double direction = 1) {
        Sprite& f = effect(kFireflyEffect, 500, 300, kLayerCollisions);
        set_value(f, kEffectsLife, life);
        set_value(f, kEffectsMoveDir, direction);
        set_value(f, kEffectsVariable, 300);
        // The trail clock loses 1 a tick, so from -10 it stands at -11 after one run, well short
        // of the -17 that drops a glow.
        set_value(f, kEffectsDeath, -10);
        return f;
    }
    // The numbers the shared generator gives next, without taking them.
    static std::vector<int> next_draws(std::initializer_list<int> ns) {
        // The seed is put back after the peek, so the update draws these same numbers. They match
        // only if asked for in the update's own order and with its own limits.
        const auto seed = random_seed;
        std::vector<int> out;
        for (const int n : ns) out.push_back(random(n));
        random_seed = seed;
        return out;
    }
};

TEST_F(FireflyTest, AtBirthTheFirstDrawsGiveTheDirectionsAndTheBobCentreIsTheBirthHeight) {
    Sprite& a = effect(kFireflyEffect, 500, 300, kLayerCollisions);
    Sprite& b = effect(kFireflyEffect, 700, 410, kLayerCollisions);
    const std::vector<int> draws = next_draws({2, 2});
    run();
    EXPECT_EQ(value(a, kEffectsMoveDir), draws[0] == 0 ? -1 : 1);
    EXPECT_EQ(value(b, kEffectsMoveDir), draws[1] == 0 ? -1 : 1);
    EXPECT_EQ(value(b, kEffectsVariable), 410);
    EXPECT_EQ(b.exact_y, 410) << "the sine of 0";
    EXPECT_NEAR(b.exact_x, 700 + 100.0 / 60 * value(b, kEffectsMoveDir), 1e-9);
    EXPECT_EQ(value(b, kEffectsAngle), 150 * value(b, kEffectsMoveDir));
    EXPECT_EQ(value(b, kEffectsDeath), -11);
    EXPECT_NEAR(value(b, kEffectsOpacity), 2.5, 1e-9) << "fading in from 0";
    // 2.5 percent of 255 is 6.375, cut to 6.
    EXPECT_EQ(b.blend_color.a, static_cast<int>(2.5f / 100.0f * 255.0f));
}

TEST_F(FireflyTest, AFireflyBobs32PixelsAboutItsCentreOnceASecond) {
    struct Case {
        double life, y;
    };
    // The bob is 32 times the sine of life times 6 degrees: life 15 is 90 degrees, so 300 + 32 =
    // 332, and life 45 is 270 degrees, so 268.
    const Case cases[] = {{15, 332}, {30, 300}, {45, 268}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Sprite& f = firefly(c.life, -1);
        run();
        EXPECT_NEAR(f.exact_y, c.y, 1e-9);
        EXPECT_NEAR(f.exact_x, 500 - 100.0 / 60, 1e-9);
        EXPECT_EQ(value(f, kEffectsAngle), -150);
        f.destroy();
        next_tick();
    }
}

// A long tick carries the trail clock from -16 to -20: one glow all the same.
TEST_F(FireflyTest, ATrailGlowIsDroppedAtMinus17AtTheFireflysPlaceAngleAndOpacity) {
    struct Case {
        const char* name;
        double death, delta;
        size_t glows;
    };
    // One sixtieth takes 1 off the clock: -15.9 ends at -16.9, short of -17, while -16 lands on
    // it.
    const Case cases[] = {
        {"not yet", -15.9, 1.0 / 60, 0},
        {"due", -16, 1.0 / 60, 1},
        {"a long tick", -16, 4.0 / 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame_delta = c.delta;
        Sprite& f = firefly(40);
        set_value(f, kEffectsDeath, c.death);
        set_value(f, kEffectsOpacity, 60);
        f.set_angle(33);
        // Life 40 is past birth, so no direction draw comes before the glow's two. The height
        // offset is drawn first, hence draws[0] for y.
        const std::vector<int> draws = next_draws({21, 21});
        run();
        const std::vector<Sprite*> glows = made(kEffectsList);
        ASSERT_EQ(glows.size(), c.glows);
        if (c.glows == 1) {
            const Sprite& glow = *glows[0];
            EXPECT_EQ(value(f, kEffectsDeath), -10);
            EXPECT_NEAR(glow.exact_x, f.exact_x - 10 + draws[1], 1e-9);
            EXPECT_NEAR(glow.exact_y, f.exact_y - 10 + draws[0], 1e-9);
            EXPECT_EQ(glow.layer, &frames.layer(kLayerCollisions));
            EXPECT_FLOAT_EQ(glow.get_angle(), 33);
            // The glow takes the 60 from before this tick's fade-in raises the firefly's own
            // opacity.
            EXPECT_EQ(value(glow, kEffectsOpacity), 60);
            EXPECT_EQ(value(glow, kEffectsSubOpacity), 300);
            EXPECT_EQ(glow.blend_color.r, 255);
            EXPECT_EQ(glow.blend_color.g, 255);
            EXPECT_EQ(glow.blend_color.b, 0);
            EXPECT_EQ(value(glow, kEffectsType), 0);
        }
        f.destroy();
        next_tick();
        each_instance(frames, kEffectsList, [](Sprite& s) { s.destroy(); });
        next_tick();
    }
}

TEST_F(FireflyTest, AFireflyFadesInUntilFullAndFadesOutFromLife150) {
    Sprite& f = firefly(149);
    set_value(f, kEffectsOpacity, 99);
    run();
    // Fullness is tested before the 2.5 is added, so 99 overshoots to 101.5 and then stays there.
    EXPECT_NEAR(value(f, kEffectsOpacity), 101.5, 1e-9);
    EXPECT_EQ(value(f, kEffectsSubOpacity), 0);
    run();
    EXPECT_NEAR(value(f, kEffectsOpacity), 101.5, 1e-9) << "full";
    set_value(f, kEffectsLife, 150);
    run();
    EXPECT_EQ(value(f, kEffectsSubOpacity), 150);
}

}  // namespace fireflies_test
