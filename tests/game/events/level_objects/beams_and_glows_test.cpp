/*
 * Checks how beams (Effects of type 15) take their first size and then change with age, and how a
 * glow emitter spaces its rings. The beam tests set age and scale, run the group once on type 15
 * and compare with the starting size plus one step of 1/60 s. The emitter test calls its function
 * tick by tick and notes when rings appear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace beams_and_glows_test {

using level_objects_test::LevelObjectsFixture;

class BeamTest : public LevelObjectsFixture {
public:
    void run() {
        frames.list(kEffectsList).select_all();
        keep_value(frames.list(kEffectsList), kEffectsType, 15);
        update_stretch_beams(frames);
    }
};

TEST_F(BeamTest, ABeamIsSetUpOnceWithScaleOneForZeroAndGrowsThenCollapsesByItsAge) {
    struct Case {
        double scale, life;
        float width, height;  // after one tick of 1/60 s
        double fade;
    };
    // The scale multiplies the growth as well as the starting size: 3900 / 60 is 65 at scale 1 and
    // 130 at scale 2. The collapse takes 34.17 from a height of 32, so -2.17 is expected, with no
    // stop at 0.
    const Case cases[] = {
        {0, 0, 64, 32 + 65, 0},       // shooting up: 3900 a second
        {2, 3, 128, 64 + 130, 0},
        {1, 4, 64, 32 + 400.0f / 60, 0},  // growing slowly
        {1, 11, 64 - 500.0f / 60, 32 - 2050.0f / 60, 400},  // collapsing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.life);
        Sprite& beam = effect(15);
        set_value(beam, kEffectsVariable3, c.scale);
        set_value(beam, kEffectsLife, c.life);
        run();
        EXPECT_EQ(value(beam, kEffectsSet), 1);
        EXPECT_EQ(value(beam, kEffectsVariable3), c.scale == 0 ? 1 : c.scale);
        EXPECT_EQ(beam.get_frame(), 57);
        EXPECT_NEAR(beam.get_scaled_width(), c.width, 1e-3);
        EXPECT_NEAR(beam.get_scaled_height(), c.height, 1e-3);
        EXPECT_EQ(value(beam, kEffectsSubOpacity), c.fade);
        beam.destroy();
        next_tick();
    }
}

TEST_F(BeamTest, ABeamAlreadySetUpKeepsItsSize) {
    Sprite& beam = effect(15);
    set_value(beam, kEffectsSet, 1);
    set_value(beam, kEffectsVariable3, 1);
    set_value(beam, kEffectsLife, 5);
    beam.set_width(10);
    beam.set_height(10);
    run();
    EXPECT_FLOAT_EQ(beam.get_scaled_width(), 10);
    EXPECT_NEAR(beam.get_scaled_height(), 10 + 400.0 / 60, 1e-3);
}

// The next ring would be due at tick 70, after the loop has ended.
TEST_F(BeamTest, AGlowEmitterDelayedBy28ShowsItsFirstRingAfter28TicksThenEvery14) {
    Sprite& glow = effect(31);
    set_value(glow, kEffectsVariable, -28);
    std::vector<int> ring_ticks;
    for (int tick = 1; tick <= 60; ++tick) {
        update_glow_emitter(frames, glow);
        for (const Sprite* e : made(kEffectsList)) {
            ring_ticks.push_back(tick);
            EXPECT_EQ(e->layer, &frames.layer(3));
            EXPECT_EQ(e->get_frame(), 122);
        }
        next_tick();
    }
    EXPECT_EQ(ring_ticks, (std::vector<int>{28, 42, 56}));
}

}  // namespace beams_and_glows_test
