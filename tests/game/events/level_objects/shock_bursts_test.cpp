#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio_manager.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace shock_bursts_test {

using level_objects_test::LevelObjectsFixture;

class ShockBurstTest : public LevelObjectsFixture {
public:
    ShockBurstTest() {
        sounds.add_sound(83);
        working(frames).insert(kBaseFxVolume, 9);
        frames.frame_time = 10;
    }
    // A burst past its first tick, no timer due.
    Sprite& burst(double x, double y, double size = 1) {
        Sprite& b = effect(30, x, y);
        set_value(b, kEffectsLife, 5);
        set_value(b, kEffectsVariable8, size);
        set_value(b, kEffectsVariable9, 1);
        return b;
    }
    void darken() {
        progress(frames).insert(kSubtractive, 1);
        progress(frames).set(kSubtractive, 1);
    }
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, 30), [&] { update_shock_bursts(frames); });
    }
    static int crackles() {
        int n = 0;
        for (const Channel& c : AudioManager::channels) n += c.voice != nullptr && c.sound == 82;
        return n;
    }
    std::vector<Sprite*> made_effects(double type) const {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    std::vector<Sprite*> hit_boxes() const { return made(kRandomsList); }
    level_frame::TestSoundBank sounds;
};

// Both lights take the first burst's size and place, and last as long as
// its clock has left; each burst lights once.
TEST_F(ShockBurstTest, InADarkRoomEachBurstLightsOnceWithTheFirstBurstsSizeAndPlace) {
    darken();
    Sprite& first = burst(300, 400, 2);
    set_value(first, kEffectsVariable3, 20);
    Sprite& second = burst(700, 200);
    for (Sprite* b : {&first, &second}) set_value(*b, kEffectsVariable9, 0);
    run();
    const std::vector<Sprite*> lights = made_effects(kLightEffect);
    ASSERT_EQ(lights.size(), 2u);
    const float plain_width = level_objects::new_light(frames, 0, 0, 0).get_scaled_width();
    for (const Sprite* light : lights) {
        EXPECT_EQ(light->layer, &frames.layer(kLayerSubtractive));
        EXPECT_TRUE(light->is_animation("Subtractive"));
        EXPECT_DOUBLE_EQ(light->exact_x, 300);
        EXPECT_DOUBLE_EQ(light->exact_y, 400);
        EXPECT_FLOAT_EQ(light->get_scaled_width(), 2 * plain_width) << "the first burst's size";
        EXPECT_DOUBLE_EQ(value(*light, kEffectsVariable6), light->get_scaled_height());
        EXPECT_EQ(value(*light, kEffectsDeath), (50 - 20) * 2 + 5);
        EXPECT_EQ(value(*light, kEffectsMoveDir), 0);
    }
    EXPECT_EQ(value(second, kEffectsVariable9), 1);
    next_tick();
    for (Sprite* light : lights) light->destroy();
    next_tick();
    run();
    EXPECT_TRUE(made_effects(kLightEffect).empty());
}

TEST_F(ShockBurstTest, NoLightInALitRoomAndAZeroSizeBecomesOne) {
    Sprite& b = burst(300, 400, 0);
    set_value(b, kEffectsVariable9, 0);
    run();
    EXPECT_TRUE(made_effects(kLightEffect).empty());
    EXPECT_EQ(value(b, kEffectsVariable8), 1);
}

TEST_F(ShockBurstTest, TwoBurstsShareOneCrackleEveryFifthOfASecond) {
    burst(300, 400);
    burst(700, 400);
    std::vector<int> crackle_ticks;
    for (int tick = 0; tick < 14; ++tick) {
        run();
        for (int i = crackles(); i > 0; --i) crackle_ticks.push_back(tick);
        level_frame::TestSoundBank::reset_channels();
        next_tick();
        frames.frame_time += 1.0 / 60;
    }
    // Due at once, then 0.2 s later: two in 14 ticks, whatever the rounding
    // of the clock.
    ASSERT_EQ(crackle_ticks.size(), 2u);
    EXPECT_EQ(crackle_ticks[0], 0);
    EXPECT_GE(crackle_ticks[1], 12);
}

// Every tick each burst hurts enemies through its box; an active one also
// leaves a shock marker, a collapsing one nothing more.
TEST_F(ShockBurstTest, ACollapsingBurstStillHurtsButThrowsNothingElse) {
    struct Case {
        double clock, state;
        bool collapses_now, active;
    };
    const Case cases[] = {{49, 0, false, true}, {50, 0, true, false}, {60, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " " << c.state);
        Sprite& b = burst(300.7, 400.4, 2);
        set_value(b, kEffectsVariable3, c.clock);
        set_value(b, kEffectsVariable4, c.state);
        set_value(b, kEffectsVariable6, 7);  // a spark due
        set_value(b, kEffectsVariable7, 5);  // and a halo
        run();
        const std::vector<Sprite*> boxes = hit_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        const Sprite& box = *boxes[0];
        EXPECT_DOUBLE_EQ(box.exact_x, 300);
        EXPECT_DOUBLE_EQ(box.exact_y, 400);
        EXPECT_FLOAT_EQ(box.get_scaled_width(), 140);
        EXPECT_FLOAT_EQ(box.get_scaled_height(), 140);
        EXPECT_EQ(value(box, kRandomsValue2), 10);
        EXPECT_EQ(value(box, kRandomsValue3), kHitEnemies);
        EXPECT_EQ(value(box, kRandomsValue4), 6);
        EXPECT_EQ(value(box, kRandomsDamageType), 10);

        EXPECT_EQ(made_effects(kElectricFieldEffect).size(), c.active ? 1u : 0u);
        if (c.active) {
            EXPECT_EQ(value(*made_effects(kElectricFieldEffect)[0], kEffectsVariable), 128);
        }
        EXPECT_EQ(value(b, kEffectsVariable4), c.active ? 0 : 1);
        if (c.collapses_now) {
            EXPECT_EQ(value(b, kEffectsResize), -1200);
        }
        // Collapsing: at most the flash of the collapse itself.
        const size_t others = made(kEffectsList).size() - made_effects(kElectricFieldEffect).size();
        EXPECT_EQ(others, c.active ? 3u : (c.collapses_now ? 1u : 0u));
        for (Sprite* e : made(kEffectsList)) e->destroy();
        for (Sprite* r : boxes) r->destroy();
        b.destroy();
        next_tick();
    }
}

TEST_F(ShockBurstTest, SparksFlyAwayFromTheBurstWithinItsReach) {
    Sprite& b = burst(300, 400, 2);
    for (int i = 0; i < 20; ++i) {
        set_value(b, kEffectsVariable6, 6);  // a tick adds one
        run();
        EXPECT_EQ(value(b, kEffectsVariable6), 0);
        std::vector<Sprite*> sparks;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsMoveSpeed) == 200) sparks.push_back(e);
        }
        ASSERT_EQ(sparks.size(), 1u);
        const Sprite& spark = *sparks[0];
        EXPECT_GE(spark.get_frame(), 68);
        EXPECT_LE(spark.get_frame(), 70);
        EXPECT_EQ(value(spark, kEffectsResize), -600);
        const double dx = spark.exact_x - 300;
        const double dy = spark.exact_y - 400;
        EXPECT_LE(std::abs(dx), 49);
        EXPECT_LE(std::abs(dy), 49);
        if (dx != 0 || dy != 0) {
            const double dir = value(spark, kEffectsMoveDir);
            EXPECT_GT(dx * cos_degrees(dir) + dy * sin_degrees(dir), 0) << dx << " " << dy << " " << dir;
        }
        for (Sprite* e : made(kEffectsList)) e->destroy();
        for (Sprite* r : hit_boxes()) r->destroy();
        next_tick();
    }
}

// On its first tick a burst shows frame 7 of "Default2"; each flicker shows
// 15 less the frame, turns by a quarter and draws a new width about twice
// the image's, times the size.
TEST_F(ShockBurstTest, ABurstStartsOnFrameSevenAndFlickersEveryThreeTicks) {
    Sprite& b = burst(300, 400, 1.5);
    set_value(b, kEffectsLife, 0);
    set_value(b, kEffectsVariable, 3);
    run();
    EXPECT_TRUE(b.is_animation("Default2"));
    EXPECT_EQ(b.get_frame(), 8);
    EXPECT_EQ(value(b, kEffectsVariable), 0);
    EXPECT_EQ(std::fmod(b.get_angle(), 90.0f), 0.0f);
    EXPECT_GE(b.get_scaled_width(), (64 - 32) * 1.5f);
    EXPECT_LE(b.get_scaled_width(), (64 + 32) * 1.5f);
    EXPECT_FLOAT_EQ(b.get_scaled_height(), b.get_scaled_width());

    // A collapsing burst flickers its frame but keeps its width.
    set_value(b, kEffectsLife, 1);
    set_value(b, kEffectsVariable4, 1);
    set_value(b, kEffectsVariable, 3);
    set_width(b, 10);
    run();
    EXPECT_EQ(b.get_frame(), 7);
    EXPECT_FLOAT_EQ(b.get_scaled_width(), 10);
}

}  // namespace shock_bursts_test
