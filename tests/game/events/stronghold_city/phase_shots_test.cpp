// The phase enemy's gun: the aimed burst and the spin that slams a ground
// wave, run tick by tick as the attack runner runs them; the waves over
// ticks of the group (their clocks, pace, hit box, the wrench, the bursts).
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_city/phase_arena_fixture.h"

namespace phase_shots_test {

using phase_enemy_test::PhaseArena;
using level_frame::TestSoundBank;
using level_frame::Sounds;

// The helpers sit in a class without testing::Test, because a test makes local copies of it for
// its cases and a gtest fixture can't be made that way. They are public for the same reason.
class PhaseShots : public PhaseArena {
public:
    // A fight in that attack, the enemy at (1000, 440) facing `direction`.
    void attacking(double attack, double direction = 1) {
        // The order matters: walking() puts the enemy in the walk, so the attack has to be set
        // after it.
        arena(1000, 440, direction);
        walking();
        set_key(kBehave, attack);
    }
    // One tick of the attack runner, then the commit; what it made of a list.
    std::vector<Sprite*> attack_tick(int list) {
        // Only the attack runner runs, so the enemy's upkeep, such as the body following it, stays
        // out of these ticks. The new sprites are collected before next_tick() commits them.
        as_enemies(run_phase_enemy_attacks);
        std::vector<Sprite*> out = made(list);
        next_tick();
        return out;
    }
    // Attack ticks until "add" reaches `add` (at most 300).
    void attack_until(double add) {
        // The bound stops the loop if the clock gets stuck. Sprites made on the way are dropped,
        // so a tick whose output matters has to be run separately.
        for (int i = 0; i < 300 && key(kAdd) < add; ++i) attack_tick(kEffectsList);
    }
    static std::vector<Sprite*> of_type(const std::vector<Sprite*>& effects, double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : effects) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    // A wave of the spin at (x, y), hostile, moving along `dir`.
    Sprite* wave(double x, double y = 352, double dir = 0) {
        // The new wave is hostile because kEffectsVariable6 is left at 0; a strike with the wrench
        // sets it to 1.
        Sprite* w = make(kEffectsList, static_cast<int>(x), static_cast<int>(y), kLayerFront);
        set_value(*w, kEffectsType, kPhaseGroundWaveEffect);
        set_value(*w, kEffectsMoveDir, dir);
        set_value(*w, kEffectsMoveSpeed, 200);
        w->set_width(64);
        w->set_height(64);
        return w;
    }
    // A box of the Randoms list over (x, y), of that "type" and value M.
    Sprite* box(double x, double y, double type, double m) {
        Sprite* b = make(kRandomsList, static_cast<int>(x), static_cast<int>(y), kLayerCollisions);
        b->set_width(64);
        b->set_height(64);
        set_value(*b, kRandomsType, type);
        set_value(*b, kRandomsValue6, m);
        return b;
    }
    // The Randoms list also holds the companion of a new wave and the burst of a dying one, so hit
    // boxes have to be picked out by type before they are counted.
    static std::vector<Sprite*> hit_boxes(const std::vector<Sprite*>& randoms) {
        std::vector<Sprite*> out;
        for (Sprite* r : randoms) {
            if (value(*r, kRandomsType) == kHitBoxType) out.push_back(r);
        }
        return out;
    }
};

class PhaseShotsTest : public ::testing::Test, public PhaseShots {};

TEST_F(PhaseShotsTest, TheShotMarksItsAimHoldsThenFiresABurstOnTheFacingSideAndWalksOn) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        PhaseShots f;
        f.player_at(facing > 0 ? 1500 : 500);
        f.attacking(kPhaseShoot, facing);
        Sprite* soldier = f.make(kSoldierList, 0, 0, kLayerSprites);
        f.attack_until(9);
        std::vector<Sprite*> made = f.attack_tick(kEffectsList);
        EXPECT_EQ(f.key(kAdd), 20) << "the clock jumps by 10 at 10";
        ASSERT_EQ(made.size(), 1u);
        const Sprite& mark = *made[0];
        EXPECT_EQ(value(mark, kEffectsType), kPlacedMarkEffect);
        EXPECT_EQ(value(mark, kEffectsVariable), 1);
        EXPECT_EQ(value(mark, kEffectsX), f.enemy->exact_x);
        EXPECT_EQ(value(mark, kEffectsY), f.enemy->exact_y - f.enemy->get_scaled_height());
        // This slot holds the enemy's kNpcId here, not an angle, so the mark can't be read like
        // the bullets below, which keep their course in it.
        EXPECT_EQ(value(mark, kEffectsMoveDir), value(*f.enemy, kNpcId));
        EXPECT_EQ(mark.get_frame(), 33);
        EXPECT_EQ(layer_index_of(mark), kLayerCollisions);
        EXPECT_TRUE(f.body->is_animation("Shoot"));

        // Frame 7 is put on while the clock is still far below 100. The runner sends the body back
        // to 4, so the animation can't get to the firing before the burst does.
        f.body->force_frame(7);
        f.attack_tick(kEffectsList);
        EXPECT_EQ(f.body->get_frame(), 4) << "the aim is held";

        // The burst: a bullet and a muzzle flash per shot, the first at 100,
        // then every 8 units (7 after the first) up to 160; each flash
        // drawn at the top of its speed, 50 + r(51), then turned the most
        // into its spread, r(45).
        TestSoundBank bank;
        bank.hear(f.frames, {85});
        const std::uint32_t flash_draws = level_frame::seed_for({{51, 50}, {45, 44}});
        std::vector<double> shot_at;
        // The loop runs to 165 so that a ninth shot, which would be due at 163, would be caught.
        // It must not come, since the burst ends at 160.
        while (f.key(kAdd) < 165) {
            // The clock goes up within the tick, so the value it will reach names the shot;
            // reading it before the tick would be one too low.
            const double add = f.key(kAdd) + 1;
            // The seed is set again for each tick, so every flash gets the same two draws whatever
            // was drawn before.
            random_seed = flash_draws;
            TestSoundBank::reset_channels();
            made = f.attack_tick(kEffectsList);
            const std::vector<Sprite*> bullets = of_type(made, 32);
            EXPECT_EQ(TestSoundBank::heard(), (bullets.empty() ? Sounds{} : Sounds{{85, 1.2, 3}})) << add;
            if (bullets.empty()) continue;
            EXPECT_EQ(TestSoundBank::channel_of(85), 49 - 1) << "channel 49, counted from 1";
            EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}))
                << "from the body";
            shot_at.push_back(add);
            ASSERT_EQ(bullets.size(), 1u);
            ASSERT_EQ(made.size(), 2u);
            const Sprite& body = *f.body;
            // The muzzle is 180 px ahead of the body and 96 above its y, cut to whole pixels. A
            // body at 1000 fires from 1180 facing right and from 820 facing left.
            EXPECT_EQ(bullets[0]->exact_x, std::trunc(body.exact_x + 180 * facing));
            EXPECT_EQ(bullets[0]->exact_y, std::trunc(body.exact_y - 96));
            EXPECT_EQ(value(*bullets[0], kEffectsMoveDir), facing > 0 ? 0 : 180);
            EXPECT_EQ(value(*bullets[0], kEffectsMoveSpeed), 1800);
            EXPECT_EQ(bullets[0]->get_frame(), 74);
            EXPECT_EQ(bullets[0]->get_angle(), facing > 0 ? 0 : 180) << "turned the way it flies";
            const Sprite& flash = *made[1];
            EXPECT_TRUE(flash.is_animation("Explosion 1"));
            EXPECT_EQ(flash.exact_x, std::trunc(body.exact_x + 148 * facing));
            EXPECT_EQ(flash.exact_y, std::trunc(body.exact_y - 96));
            // The draw runs from 0 to 44. Less 22 it spreads from -22 to 22 around a shot to the
            // right, and less 202 from -202 to -158, which is 22 either way of -180, a shot to the
            // left. The top draw gives 22 and -158.
            EXPECT_EQ(value(flash, kEffectsMoveDir), facing > 0 ? 44 - 22 : 44 - 202);
            EXPECT_EQ(value(flash, kEffectsMoveSpeed), 100);
            EXPECT_EQ(layer_index_of(*bullets[0]), kLayerSprites);
            EXPECT_EQ(layer_index_of(flash), kLayerSprites);
            if (add < 160) {
                EXPECT_EQ(body.get_frame(), 5);
            }
        }
        EXPECT_EQ(shot_at, (std::vector<double>{100, 107, 115, 123, 131, 139, 147, 155}));
        EXPECT_EQ(value(*soldier, kSoldierPhase), 8) << "the soldiers count the shots";
        EXPECT_EQ(f.body->get_frame(), 8) << "shown at 160";
        // The clock is past 160 and the body already shows frame 8. Putting it on 3 and finding 3
        // after a tick shows that frame 8 isn't forced again.
        f.body->force_frame(3);
        f.attack_tick(kEffectsList);
        EXPECT_EQ(f.body->get_frame(), 3) << "once in its window";

        f.body->force_frame(11);
        f.attack_tick(kEffectsList);
        EXPECT_TRUE(f.body->is_animation("Default"));
        f.attack_until(199);
        EXPECT_EQ(f.key(kBehave), kPhaseShoot);
        f.attack_tick(kEffectsList);
        EXPECT_EQ(f.key(kBehave), kPhaseWalk) << "at 200";
        EXPECT_EQ(f.key(kAdd), 0);
        // After an attack the clock restarts far below zero. As the next choice comes at 50, the
        // enemy walks for about 150 to 219 units first.
        EXPECT_TRUE(in_range(f.key(kPhaseAttack), -169.0, -100.0));
    }
}

TEST_F(PhaseShotsTest, TheSpinWhirsOnItsHeldFrameThenSlamsAWaveAheadOnce) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        PhaseShots f;
        TestSoundBank bank;
        bank.hear(f.frames, {80, 85});
        f.attacking(kPhaseSpinShoot, facing);
        f.attack_until(9);
        std::vector<Sprite*> made = f.attack_tick(kEffectsList);
        EXPECT_EQ(f.key(kAdd), 20);
        ASSERT_FALSE(made.empty()) << "the explosion";
        EXPECT_EQ(made[0]->exact_x, f.body->exact_x);
        EXPECT_EQ(made[0]->exact_y, f.body->exact_y - 96);
        EXPECT_TRUE(f.body->is_animation("Shoot Spin"));
        // Before the slam the spin may not run on: frame 12 is sent back to 9.
        f.body->force_frame(12);
        f.attack_tick(kEffectsList);
        EXPECT_EQ(f.body->get_frame(), 9);

        // The whir on frames 4 to 7, every 0.1 s.
        Sounds whir;
        // Seven of the nine ticks fall on frames 4 to 7 and give two whirs, the first of them at
        // once. Frames 3 and 8 lie just outside and stay silent.
        for (int frame : {3, 4, 4, 4, 4, 4, 4, 7, 8}) {
            f.body->force_frame(frame);
            TestSoundBank::reset_channels();
            f.attack_tick(kEffectsList);
            for (const TestSoundBank::Heard& h : TestSoundBank::heard()) whir.push_back(h);
            if (!TestSoundBank::heard().empty()) {
                EXPECT_EQ(TestSoundBank::channel_of(80), 49 - 1) << "channel 49";
                EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}))
                    << "from the body";
            }
        }
        EXPECT_EQ(whir, (Sounds(2, {80, 2.7, 3})));

        f.attack_until(99);
        // Frame 3 is outside the whir, so the slam is the only sound, and the frame 10 found
        // afterwards can only have been set by the slam.
        f.body->force_frame(3);
        set_value(camera(f.frames), kScrollShake, 0);
        TestSoundBank::reset_channels();
        // Both the effects and the Randoms made by this tick are needed. attack_tick() gives back
        // one list and commits, so the runner is called directly.
        f.as_enemies(run_phase_enemy_attacks);
        made = f.made(kEffectsList);
        const std::vector<Sprite*> companions = f.made(kRandomsList);
        f.next_tick();
        EXPECT_EQ(f.key(kAdd), 110);
        EXPECT_EQ(f.shake(), 10);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{85, 0.6, 2}})) << "the slam";
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}))
            << "from the body";
        EXPECT_EQ(f.body->get_frame(), 10);
        const std::vector<Sprite*> waves = of_type(made, kPhaseGroundWaveEffect);
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_EQ(waves[0]->exact_x, std::trunc(f.body->exact_x + 160 * facing));
        EXPECT_EQ(waves[0]->exact_y, 352);
        EXPECT_EQ(value(*waves[0], kEffectsMoveDir), facing > 0 ? 0 : 180);
        EXPECT_EQ(value(*waves[0], kEffectsMoveSpeed), 200);
        EXPECT_EQ(layer_index_of(*waves[0]), kLayerFront);
        EXPECT_TRUE(waves[0]->is_animation("Default2"));
        EXPECT_EQ(waves[0]->get_frame(), 95);
        ASSERT_EQ(made.size(), 2u) << "the wave and its fading mark";
        EXPECT_EQ(made[1]->exact_x, waves[0]->exact_x);
        EXPECT_EQ(made[1]->exact_y, 352);
        EXPECT_EQ(layer_index_of(*made[1]), kLayerFront);
        // The mark at frame 122, half the image (the wave's size), opacity
        // 150, fading by 1000 as it grows by 1600.
        const Sprite& mark = *made[1];
        EXPECT_TRUE(mark.is_animation("Default2"));
        EXPECT_EQ(mark.get_frame(), 122);
        EXPECT_FLOAT_EQ(mark.get_scaled_width(), 0.5f * waves[0]->get_scaled_width());
        EXPECT_FLOAT_EQ(mark.get_scaled_height(), 0.5f * waves[0]->get_scaled_height());
        EXPECT_EQ(value(mark, kEffectsOpacity), 150);
        EXPECT_EQ(value(mark, kEffectsSubOpacity), 1000);
        EXPECT_EQ(value(mark, kEffectsResize), 1600);
        ASSERT_EQ(companions.size(), 1u);
        // The wave's direction is given to its companion twice, in this value and in
        // kRandomsValue9 below, and the two have to agree.
        EXPECT_EQ(value(*companions[0], kRandomsValue3), facing > 0 ? 0 : 180);
        // Its companion: kind 1, 800 and 210, turned with it, 0.35.
        EXPECT_EQ(value(*companions[0], kRandomsValue2), 1);
        EXPECT_EQ(value(*companions[0], kRandomsValue4), 800);
        EXPECT_EQ(value(*companions[0], kRandomsValue5), 210);
        EXPECT_EQ(value(*companions[0], kRandomsValue9), facing > 0 ? 0 : 180);
        EXPECT_EQ(value(*companions[0], kRandomsValue11), 0.35);
        EXPECT_EQ(companions[0]->exact_x, waves[0]->exact_x);
        EXPECT_EQ(companions[0]->exact_y, 352);

        // The clock jumped from 100 to 110 in the slam, so the next tick is already beyond it and
        // makes no second wave.
        EXPECT_TRUE(of_type(f.attack_tick(kEffectsList), kPhaseGroundWaveEffect).empty()) << "one wave";
        f.body->force_frame(17);
        f.attack_tick(kEffectsList);
        EXPECT_TRUE(f.body->is_animation("Default"));
        f.attack_until(199);
        EXPECT_EQ(f.key(kBehave), kPhaseSpinShoot);
        f.attack_tick(kEffectsList);
        EXPECT_EQ(f.key(kBehave), kPhaseWalk) << "at 200";
    }
}

// No phase enemy is made here, so the waves must run without one. The first wave stays at 1200
// through all eight ticks although its speed is 200: this concern changes the pace of a wave and
// leaves the moving to others.
TEST_F(PhaseShotsTest, AHostileWaveHurtsEveryTickGathersPaceAndLeavesDustAndTrail) {
    Sprite* first = wave(1200, 352, 180);
    Sprite* second = wave(900);
    // Each puff drawn at the top of r(160) up from 80 below the wave.
    const std::uint32_t dust_draw = level_frame::seed_for({{160, 159}});
    int dust = 0;
    int trail = 0;
    for (int i = 0; i < 8; ++i) {
        random_seed = dust_draw;
        run_concern_phase_enemy(frames);
        const std::vector<Sprite*> boxes = hit_boxes(made(kRandomsList));
        // Of the two waves only the first gets a hit box, dust and a trail, so the second must not
        // be expected to hurt in the same tick.
        ASSERT_EQ(boxes.size(), 1u) << "one hit box a tick, at the first wave";
        EXPECT_EQ(boxes[0]->exact_x, 1200);
        EXPECT_EQ(boxes[0]->exact_y, 352);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 15) << "its damage";
        EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitPlayer);
        EXPECT_EQ(boxes[0]->get_width(), 32);
        EXPECT_EQ(boxes[0]->get_height(), 192);
        for (Sprite* e : made(kEffectsList)) {
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            // Dust and trail arrive in one list and are told apart by frame, 4 for dust and 96 for
            // the trail.
            if (e->get_frame() == 4) {
                ++dust;
                EXPECT_EQ(e->exact_x, 1200 + 48) << "behind a wave going left";
                // The draw of 159 lifts the puff from 80 below the wave to 352 + 80 - 159 = 273.
                // Over the whole range, dust rises from 80 below the wave to 79 above it.
                EXPECT_EQ(e->exact_y, 352 + 80 - 159);
                EXPECT_EQ(value(*e, kEffectsResize), -1000);
            } else {
                ++trail;
                EXPECT_EQ(e->exact_x, 1200);
                EXPECT_EQ(e->exact_y, 352);
                // A segment at frame 96, 150 fading by 100 as it shrinks
                // by 400.
                EXPECT_TRUE(e->is_animation("Default2"));
                EXPECT_EQ(e->get_frame(), 96);
                EXPECT_EQ(value(*e, kEffectsOpacity), 150);
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 100);
                EXPECT_EQ(value(*e, kEffectsResize), -400);
            }
        }
        next_tick();
    }
    EXPECT_EQ(dust, 8) << "one puff a tick for both waves";
    EXPECT_EQ(trail, 3) << "a segment every 4 units, the first at once";
    // The second wave makes nothing itself, yet its clocks keep step with the first one's.
    EXPECT_EQ(value(*first, kEffectsVariable2), value(*second, kEffectsVariable2)) << "both clocks run down";
    EXPECT_EQ(value(*first, kEffectsVariable), value(*second, kEffectsVariable));
    EXPECT_EQ(first->get_angle(), 180) << "pointing along its course";

    // Its pace, by the mode.
    struct Case {
        double mode, speed, want;
    };
    // In mode 0 a wave gains 850 per second until it has 1000, in mode 1 it gains 1600 until 1500,
    // and in mode -1 it keeps its 200. The speed of 1000 is tried in both modes because it is the
    // end of one and not of the other.
    for (const Case& c : {Case{0, 200, 200 + 850 * frame_delta}, Case{0, 1000, 1000},
                          Case{1, 1000, 1000 + 1600 * frame_delta}, Case{1, 1500, 1500}, Case{-1, 200, 200}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.speed);
        PhaseShots f;
        set_global(f.frames, kGlobalDifficulty, c.mode);
        Sprite* w = f.wave(1200);
        set_value(*w, kEffectsMoveSpeed, c.speed);
        f.tick();
        EXPECT_DOUBLE_EQ(value(*w, kEffectsMoveSpeed), c.want);
    }
}

TEST_F(PhaseShotsTest, OnlyAWrenchBoxStrikesAWaveBackOnceAndItBurstsNearTheBody) {
    arena(1000, 440);
    walking();
    Sprite* w = wave(1500);
    // This box lies over the wave and is of the right type, but its value M isn't kWrenchSwing.
    // Overlap and type alone don't turn a wave.
    box(1490, 330, kHitBoxType, 50);
    tick();
    EXPECT_EQ(value(*w, kEffectsVariable6), 0) << "not the wrench";

    box(1490, 330, kHitBoxType, kWrenchSwing);
    tick();
    EXPECT_EQ(value(*w, kEffectsVariable6), 1);
    EXPECT_EQ(value(*w, kEffectsMoveSpeed), 1000);
    // The wave was flying right, away from the body near 1000. Struck, it flies left toward it at
    // once with the full 1000.
    EXPECT_EQ(value(*w, kEffectsMoveDir), 180);
    EXPECT_EQ(value(*w, kEffectsSlowDown), 0);
    run_concern_phase_enemy(frames);
    EXPECT_EQ(value(*w, kEffectsMoveDir), 180) << "never struck twice";
    EXPECT_TRUE(hit_boxes(made(kRandomsList)).empty()) << "struck back, it hurts no more";
    next_tick();

    // Struck back, it bursts 180 px from the body.
    const level_frame::Followed followed(*w);
    // The two distances sit on the edge of the limit: at 181 px the wave lives on, at 180 it
    // bursts.
    w->set_x(body->exact_x + 181);
    tick();
    EXPECT_TRUE(followed.alive(frames));
    w->set_x(body->exact_x + 180);
    set_value(camera(frames), kScrollShake, 0);
    TestSoundBank bank;
    bank.hear(frames, {55, 73});
    // The commit is held back here, so the destroyed wave, its sounds and the burst it left can
    // all still be read.
    run_concern_phase_enemy(frames);
    EXPECT_TRUE(is_destroyed(*w));
    EXPECT_EQ(shake(), 8);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{73, 1.6, 0}, {55, 1.6, -2}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body->exact_x + 180))) << "from the wave";
    const std::vector<Sprite*> randoms = made(kRandomsList);
    ASSERT_EQ(randoms.size(), 1u) << "the burst, and no hit box";
    EXPECT_EQ(value(*randoms[0], kRandomsType), kEmitterType);
    EXPECT_EQ(randoms[0]->exact_x, body->exact_x + 180);
    EXPECT_EQ(randoms[0]->exact_y, 352);
    EXPECT_EQ(layer_index_of(*randoms[0]), kLayerFront);
    EXPECT_EQ(value(*randoms[0], kRandomsValue2), 2);
    EXPECT_EQ(value(*randoms[0], kRandomsValue5), 250);
    next_tick();
}

TEST_F(PhaseShotsTest, AWavePastTheArenasEdgesBurstsWhateverItsState) {
    struct Case {
        double x, state;
        bool bursts;
    };
    // A wave lives from 542 to 2018, which is 50 px beyond the enemy's own limits of 592 and 1968
    // on both sides. The row at 2019 is a wave already struck back, and it bursts like a hostile
    // one.
    for (const Case& c : {Case{541, 0, true}, Case{542, 0, false}, Case{2019, 1, true}, Case{2018, 0, false}}) {
        SCOPED_TRACE(c.x);
        PhaseShots f;
        TestSoundBank bank;
        bank.hear(f.frames, {55, 73});
        Sprite* w = f.wave(c.x);
        set_value(*w, kEffectsVariable6, c.state);
        run_concern_phase_enemy(f.frames);
        EXPECT_EQ(is_destroyed(*w), c.bursts);
        EXPECT_EQ(TestSoundBank::heard(), (c.bursts ? Sounds{{73, 1.6, 0}, {55, 1.6, -2}} : Sounds{}));
        // Only a hostile wave that lives through the tick leaves a hit box. One that bursts makes
        // none in its last tick, so it can't hurt while it goes.
        EXPECT_EQ(hit_boxes(f.made(kRandomsList)).size(), c.bursts || c.state != 0 ? 0u : 1u);
    }
}

}  // namespace phase_shots_test
