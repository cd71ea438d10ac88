// The attacker's heavy shots in the paired fight: the launch, the spin
// running down to the wait, the cross of beams fired once and the burst.
#include <gtest/gtest.h>

#include "tests/game/events/epilogue/rz_effects_fixture.h"

namespace rz_heavy_shots_test {

using rz_effects_test::RzEffectsFixture;

class RzHeavyShotsTest : public RzEffectsFixture {
protected:
    Sprite& heavy_shot(double x, double y) { return effect(kHeavyShotEffect, x, y, kLayerSprites); }
    // A shot waiting for its cross, at that clock.
    Sprite& waiting_shot(double x, double y, double clock) {
        Sprite& s = heavy_shot(x, y);
        set_value(s, kHeavyShotStage, 2);
        set_value(s, kHeavyShotWait, clock);
        return s;
    }
    void tick() { run(run_heavy_shots, kHeavyShotEffect); }
    void ticks(int n) { run_ticks(run_heavy_shots, kHeavyShotEffect, n); }
    std::vector<Sprite*> beams() { return effects_of(kCrossBeamEffect); }
};

// A new shot is launched by the next run: three sounds, a random motion,
// its spin at 2800 (run down in the same tick), "Bone Cross", three sparks
// and a flash.
TEST_F(RzHeavyShotsTest, ANewHeavyShotIsLaunched) {
    Sprite& s = heavy_shot(500, 200);
    // From a seed at the tops of its speed, 1100 + r(400), and its way,
    // r(81) - 40.
    random_seed = level_frame::seed_for({{400, 399}, {81, 80}});
    tick();
    for (int n : {67, 80, 87}) EXPECT_EQ(plays(n), 1) << n;
    EXPECT_EQ(level_frame::TestSoundBank::heard(67), (level_frame::TestSoundBank::Heard{67, 1.5, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(80), (level_frame::TestSoundBank::Heard{80, 1.35, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(87), (level_frame::TestSoundBank::Heard{87, 1.35, 0}));
    for (int n : {67, 80, 87}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, 500))
            << n << " from the shot";
    }
    EXPECT_TRUE(s.is_visible());
    EXPECT_EQ(value(s, kHeavyShotStage), 1);
    EXPECT_EQ(value(s, kEffectsMoveSpeed), 1499);
    EXPECT_EQ(value(s, kEffectsMoveDir), 40);
    EXPECT_GE(value(s, kEffectsSlowDown), 2300);
    EXPECT_LE(value(s, kEffectsSlowDown), 2799);
    EXPECT_DOUBLE_EQ(value(s, kEffectsAngle), 2800 - 2000.0 / 60);
    EXPECT_TRUE(s.is_animation("Bone Cross"));
    const std::vector<Sprite*> sparks = showing("Default3", 44);
    ASSERT_EQ(sparks.size(), 3u);
    EXPECT_EQ(sparks[0]->get_y(), 232);
    EXPECT_EQ(showing("Default", 12).size(), 1u);
    tick();
    EXPECT_EQ(plays(67), 1) << "launched once";

    // A second shot, from a seed at the tops of its slowing, 2300 + r(500),
    // and its turn, r(360), after its speed and way.
    Sprite& second = heavy_shot(500, 200);
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{500, 499}, {360, 359}}));
    tick();
    EXPECT_EQ(value(second, kEffectsSlowDown), 2799);
    EXPECT_FLOAT_EQ(second.get_angle(), 359);
}

// The spin runs down in 1.4 s; the wait starts in that same tick.
TEST_F(RzHeavyShotsTest, TheSpinRunsDownToTheWait) {
    frame_delta = 1.0 / 64;  // steps of 31.25, exact: 2800 is passed in the 90th tick
    Sprite& s = heavy_shot(500, 200);
    ticks(89);
    EXPECT_EQ(value(s, kHeavyShotStage), 1);
    EXPECT_EQ(value(s, kEffectsAngle), 18.75);
    tick();
    EXPECT_EQ(value(s, kHeavyShotStage), 2);
    EXPECT_EQ(value(s, kEffectsAngle), 0);
    EXPECT_EQ(value(s, kHeavyShotWait), 0.9375);
}

// At clock 120 the cross fires once: two beams at the shot's angle plus and
// minus 45, and the clock pushed to 300.
TEST_F(RzHeavyShotsTest, TheCrossFiresOnce) {
    Sprite& s = waiting_shot(500, 200, 119);
    s.set_angle(10);
    tick();
    EXPECT_EQ(value(s, kHeavyShotWait), 300);
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(plays(100), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 0.65, -3}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(100), sound_pan(frames, 500))
        << "from the shot";
    ASSERT_EQ(showing("Default", 7).size(), 1u) << "the flash";
    const Sprite& flash = *showing("Default", 7)[0];
    EXPECT_EQ(flash.get_x(), 500) << "behind the shot";
    EXPECT_EQ(flash.get_y(), 200);
    EXPECT_EQ(layer_index_of(flash), kLayerBack);
    const std::vector<Sprite*> cross = beams();
    ASSERT_EQ(cross.size(), 2u);
    EXPECT_FLOAT_EQ(cross[0]->get_angle(), 55);
    EXPECT_FLOAT_EQ(cross[1]->get_angle(), kept_angle(-35));
    for (const Sprite* b : cross) {
        EXPECT_EQ(b->get_x(), 500);
        EXPECT_EQ(b->get_y(), 200);
        EXPECT_EQ(layer_index_of(*b), kLayerSprites);
        EXPECT_TRUE(b->is_animation("Default3"));
        EXPECT_EQ(b->get_frame(), 46);
        EXPECT_FLOAT_EQ(b->get_scaled_width(), 1280);
        EXPECT_FLOAT_EQ(b->get_scaled_height(), 32);
        EXPECT_TRUE(b->blend_color.r == 255 && b->blend_color.g == 0 && b->blend_color.b == 0) << "red";
    }
    s.set_angle(90);
    ticks(48);
    EXPECT_EQ(beams().size(), 2u) << "no second cross";
    EXPECT_FALSE(is_destroyed(s));
}

// At clock 350 the shot goes and bursts: shards, two sounds, two goop
// blasts above and below, a shake.
TEST_F(RzHeavyShotsTest, AnArmedShotBursts) {
    Sprite& s = waiting_shot(500, 200, 349);
    tick();
    EXPECT_TRUE(is_destroyed(s));
    EXPECT_EQ(showing("Default", 10).size() + showing("Default", 11).size(), 8u);
    EXPECT_EQ(plays(23), 1);
    EXPECT_EQ(plays(53), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (level_frame::TestSoundBank::Heard{23, 1, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 1.4, -4}));
    const std::vector<Sprite*> goop = showing("Goop Blast", 1);
    ASSERT_EQ(goop.size(), 2u);
    EXPECT_EQ(goop[0]->get_y(), 216);
    EXPECT_FLOAT_EQ(goop[0]->get_angle(), 180);
    EXPECT_EQ(goop[1]->get_y(), 184);
    for (const Sprite* g : goop) {
        EXPECT_EQ(g->get_x(), 500);
        EXPECT_EQ(layer_index_of(*g), kLayerSprites);
    }
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
}

}  // namespace rz_heavy_shots_test
