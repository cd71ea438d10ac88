#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace starworm_moves_test {

using final_area_fixture::animation;

// The first form set up (six segments and the hole), then the move the
// test gives.
class MovesTest : public final_area_fixture::FinaleFixture {
protected:
    MovesTest()
        : FinaleFixture({{kPartList, {animation("Starworm", 8), animation("Starworm Hole", 1)}},
                         {kTileList, {animation("10", 90)}},
                         {kEffectsList, {animation("Default", 24), animation("Default2", 110)}}}) {
        set_flag(frames, LevelFlag::kLastBossFirstForm, true);
        // The spawners read their parameter strings with these.
        init_parameter_keys(frames);
        step();
        parts = made_parts();
    }
    std::vector<Sprite*> made_parts() {
        std::vector<Sprite*> out;
        each_instance(frames, kPartList, [&](Sprite& s) { out.push_back(&s); });
        return out;
    }
    void move(double anim, double faster, double clock) {
        w.set(kWormAnim, anim);
        w.set(kWormAnimFaster, faster);
        w.set(kWormAnimAdd, clock);
    }
    // A tick of the move from a seed that gives those draws, the idle's dust
    // not due so that the move draws first; the pieces of debris it made
    // (Default2 on that frame), in order.
    std::vector<Sprite*> debris_of_tick(const level_frame::Draws& draws, int frame) {
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kStarwormDust)] = frames.frame_time;
        random_seed = level_frame::seed_for(draws);
        std::vector<Sprite*> pieces;
        for (Sprite* e : step_made(kEffectsList)) {
            if (e->is_animation("Default2") && e->get_frame() == frame) pieces.push_back(e);
        }
        return pieces;
    }
    Sprite& hole() { return *parts.back(); }
    // The flashes over the view: the effects of type 16 on the HUD.
    std::vector<Sprite*> hud_flashes() {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return layer_index_of(e) == kLayerHud && value(e, kEffectsType) == 16;
        });
    }
    std::vector<Sprite*> parts;
    level_frame::TestSoundBank sounds;
};

using Heard = level_frame::TestSoundBank::Heard;

TEST_F(MovesTest, ADiveAtSpeedExactlyFourNeitherStrikesNorLeaves) {
    ASSERT_EQ(parts.size(), 7u);
    move(1, 4, 2990);
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(w.number(kWormAnimAdd), 3000) << "the clock stops there";
    EXPECT_EQ(w.number(kWormAnim), 1);
    EXPECT_FALSE(hole().is_visible()) << "no impact";
    EXPECT_TRUE(flag(frames, LevelFlag::kLastBossFirstForm));
    for (const Sprite* s : parts) EXPECT_FALSE(is_destroyed(*s));
}

// Fast, the dive leaves at 800: every part goes, the hole too, and the
// group's flag is cleared.
TEST_F(MovesTest, TheFastDiveLeavesWithEveryPart) {
    move(1, 25, 798.5);
    step();
    EXPECT_TRUE(flag(frames, LevelFlag::kLastBossFirstForm));
    step();
    for (const Sprite* s : parts) EXPECT_TRUE(is_destroyed(*s));
    EXPECT_FALSE(flag(frames, LevelFlag::kLastBossFirstForm));
}

// Slow, the dive strikes at 400: the hole shows with a shake and sounds 34,
// 27 and 54, a flash over the HUD with a dimmer glow behind it, and two
// spawners at the hole carrier's point (explosions 2 of kind 15 and a burst
// of kind 21), and at 1120 the creature rises again from 40 % of the first
// stage, twice as fast, starting with sound 80 at 0.5, -4 dB as every new
// rise does.
TEST_F(MovesTest, TheSlowDiveStrikesAndRisesAgain) {
    sounds.hear(frames, {27, 34, 54, 80});
    move(1, 1, 399.5);
    step();
    EXPECT_EQ(w.number(kWormAnimAdd), 1000);
    level_frame::TestSoundBank::reset_channels();
    const std::vector<Sprite*> spawners = step_made(kRandomsList);
    ASSERT_EQ(spawners.size(), 2u);
    const std::vector<double> explosions = {value(*spawners[0], kRandomsValue2), value(*spawners[0], kRandomsValue8),
                                            value(*spawners[0], kRandomsValue9), value(*spawners[0], kRandomsValue1)};
    EXPECT_EQ(explosions, (std::vector<double>{15, 800, 3000, 8}));
    EXPECT_EQ(string(*spawners[0], kRandomsStrString), "Explosion 2");
    const std::vector<double> burst = {value(*spawners[1], kRandomsValue2), value(*spawners[1], kRandomsValue4),
                                       value(*spawners[1], kRandomsValue5)};
    EXPECT_EQ(burst, (std::vector<double>{21, 2, 1}));
    for (const Sprite* s : spawners) {
        EXPECT_EQ(layer_index_of(*s), kLayerFront);
        EXPECT_EQ(s->get_x(), spawners[0]->get_x());
    }
    // With them, a flare at that point that shrinks by 50 and goes after 3.
    const std::vector<Sprite*> flares = live_instances(kEffectsList, [](const Sprite& e) {
        return layer_index_of(e) == kLayerFront && e.get_frame() == 12;
    });
    ASSERT_EQ(flares.size(), 1u);
    EXPECT_EQ((std::vector<int>{flares[0]->get_x(), flares[0]->get_y()}),
              (std::vector<int>{spawners[0]->get_x(), spawners[0]->get_y()}));
    EXPECT_EQ((std::vector<double>{value(*flares[0], kEffectsDeath), value(*flares[0], kEffectsResize)}),
              (std::vector<double>{3, -50}));
    const std::vector<Sprite*> flashes = hud_flashes();
    ASSERT_EQ(flashes.size(), 2u);
    const Sprite& flash = *flashes[0];
    const Sprite& glow = *flashes[1];
    for (const Sprite* f : flashes) {
        EXPECT_EQ((std::vector<int>{f->get_x(), f->get_y()}), (std::vector<int>{0, 0})) << "over the view";
        EXPECT_EQ(f->get_frame(), 23);
        EXPECT_EQ(f->get_width(), 2560);
        EXPECT_EQ(f->get_height(), 720);
    }
    EXPECT_EQ(value(flash, kEffectsDeath), 2);
    EXPECT_EQ(value(glow, kEffectsOpacity), 50);
    EXPECT_EQ(value(glow, kEffectsSubOpacity), 50);
    EXPECT_EQ(glow.blend_color.a, 127) << "opacity 50";
    EXPECT_LT(glow.get_index_in_layer(), flash.get_index_in_layer()) << "each sent back as made";
    EXPECT_EQ(w.number(kWormAnimAdd), 1020);
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{34, 0.7, -8}, {27, 0.6, -8}, {54, 1, -4}}));
    EXPECT_TRUE(hole().is_visible());
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 50);
    w.set(kWormAnimAdd, 1119.5);
    step();
    EXPECT_EQ(w.number(kWormAnim), 0);
    EXPECT_EQ(w.number(kWormAnimFaster), 2);
    EXPECT_DOUBLE_EQ(w.number(kWormAnimLerp), 0.4);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{80, 0.5, -4}}));
}

// The impact's fifteen pieces of debris: each r(65) from 32 left of the
// hole carrier's point and r(65) from 32 above it, heading (m + 200) one
// way or the other (m r(800), the way r(2)), falling at -r(500) - 300 and
// shrinking by r(5) + 15; then each of three segments turns r(3) - 1. The
// seeds take the draws to their tops (a place against the next piece's,
// drawn at 0).
TEST_F(MovesTest, TheImpactsDebrisReachesTheTopsOfItsDraws) {
    constexpr int any = level_frame::kAnyDraw;
    const auto impact = [&](std::initializer_list<std::pair<std::size_t, int>> pins) {
        level_frame::Draws draws(12, {1, any});
        const int ranges[] = {65, 65, 800, 2, 500, 5};
        for (std::size_t i = 0; i < draws.size(); ++i) draws[i].first = ranges[i % 6];
        for (auto [i, result] : pins) draws[i].second = result;
        move(1, 1, 1000);
        return debris_of_tick(draws, 63);
    };
    // The carrier's point, where the impact's flare (frame 12, in front)
    // of the last tick is.
    const auto point = [&] {
        const std::vector<Sprite*> flares = live_instances(kEffectsList, [](const Sprite& e) {
            return layer_index_of(e) == kLayerFront && e.get_frame() == 12;
        });
        EXPECT_FALSE(flares.empty());
        return flares.empty() ? std::vector<int>{} : std::vector<int>{flares.back()->get_x(), flares.back()->get_y()};
    };
    std::vector<Sprite*> pieces = impact({{1, 64}, {7, 0}});
    ASSERT_EQ(pieces.size(), 15u);
    EXPECT_EQ(layer_index_of(*pieces[0]), kLayerFront);
    EXPECT_EQ(pieces[0]->get_x() - pieces[1]->get_x(), 64);
    EXPECT_EQ(pieces[0]->get_x(), point().at(0) - 32 + 64);
    pieces = impact({{0, 64}, {6, 0}});
    ASSERT_EQ(pieces.size(), 15u);
    EXPECT_EQ(pieces[0]->get_y() - pieces[1]->get_y(), 64);
    EXPECT_EQ(pieces[0]->get_y(), point().at(1) - 32 + 64);
    pieces = impact({{2, 799}, {3, 1}});
    ASSERT_EQ(pieces.size(), 15u);
    EXPECT_EQ(value(*pieces[0], kEffectsMoveDir), 999);
    EXPECT_EQ(value(*pieces[0], kEffectsMoveSpeed), -1000);
    pieces = impact({{4, 499}, {5, 4}});
    ASSERT_EQ(pieces.size(), 15u);
    EXPECT_EQ(value(*pieces[0], kEffectsGravity), -799);
    EXPECT_EQ(value(*pieces[0], kEffectsResize), -19);
    move(1, 1, 1000);
    ASSERT_EQ(debris_of_tick(level_frame::draws_after(90, {{3, 2}}), 63).size(), 15u);
    EXPECT_EQ(value(*parts[0], kRigGoalAngle), 1) << "the body";
}

// The crack's twenty pieces of the moon: each r(129) right of 960 and r(200)
// above 590, turned r(2000) - 1000, heading -r(1000) - 500 at speed -1000,
// falling at -r(400), at opacity r(90) + 240 fading by 300. The seeds take
// the first piece's draws to their tops.
TEST_F(MovesTest, TheMoonsDebrisReachesTheTopsOfItsDraws) {
    const auto crack = [&](const level_frame::Draws& draws) {
        move(2, 1, 15);
        w.set(kWormAnimLerp, 0.99);
        return debris_of_tick(draws, 105);
    };
    std::vector<Sprite*> pieces = crack({{200, 199}, {129, 128}});
    ASSERT_EQ(pieces.size(), 20u);
    EXPECT_EQ(layer_index_of(*pieces[0]), kLayerFront);
    EXPECT_EQ(pieces[0]->get_x(), 960 + 128);
    EXPECT_EQ(pieces[0]->get_y(), 590 - 199);
    pieces = crack(level_frame::draws_after(2, {{2000, 1999}}));
    ASSERT_EQ(pieces.size(), 20u);
    EXPECT_EQ(value(*pieces[0], kEffectsAngle), 999);
    pieces = crack(level_frame::draws_after(3, {{1000, 999}, {400, 399}}));
    ASSERT_EQ(pieces.size(), 20u);
    EXPECT_EQ(value(*pieces[0], kEffectsMoveDir), -1499);
    EXPECT_EQ(value(*pieces[0], kEffectsMoveSpeed), -1000);
    EXPECT_EQ(value(*pieces[0], kEffectsGravity), -399);
    pieces = crack(level_frame::draws_after(5, {{90, 89}}));
    ASSERT_EQ(pieces.size(), 20u);
    EXPECT_EQ(value(*pieces[0], kEffectsOpacity), 329);
    EXPECT_EQ(value(*pieces[0], kEffectsSubOpacity), 300);
}

// The rise's second stage starts in the tick that ends the first, which
// shakes the view and sounds 27 twice and 29.
TEST_F(MovesTest, TheRisesSecondStageFollowsInTheSameTick) {
    sounds.hear(frames, {27, 29});
    move(0, 1, 0);
    w.set(kWormAnimLerp, 0.99);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (level_frame::Sounds{{27, 0.6, -10}, {27, 0.9, -6}, {29, 0.8, -4}}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 60);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 25);
    EXPECT_EQ(w.number(kWormAnimAdd), 1);
    EXPECT_DOUBLE_EQ(w.number(kWormAnimLerp), 2.0 / 60);
    EXPECT_DOUBLE_EQ(w.number(kWormBodyX), 2010 - 150 * (2.0 / 60));
}

// The crack starts with sound 80 at 0.5, -4 dB, unpanned.
TEST_F(MovesTest, TheMoonCrackStartsWithItsSound) {
    sounds.hear(frames, {80});
    move(2, 1, 0);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{80, 0.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
}

// The crack marks the story once: keys present keep their values when the
// move is played again. Each crack shakes the view and sounds 114, 81 twice
// and 32.
TEST_F(MovesTest, TheMoonCracksAndItsStoryKeysAreInsertedOnlyWhenAbsent) {
    sounds.hear(frames, {32, 81, 114});
    Sprite& moon = place(kTileList, 960, 400);
    moon.set_animation("10");
    moon.force_frame(86);
    p.insert(kMoonCrackFlag, 5);
    for (int round = 0; round < 2; ++round) {
        move(2, 1, 14.5);
        level_frame::TestSoundBank::reset_channels();
        for (int i = 0; i < 30 && w.number(kWormAnimAdd) < 500; ++i) step();
        ASSERT_GE(w.number(kWormAnimAdd), 500);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (level_frame::Sounds{{114, 0.5, -7}, {81, 0.7, -6}, {81, 0.45, -6}, {32, 0.5, -5}}));
        EXPECT_EQ(value(camera(frames), kScrollShake), 30);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
        // A flash the width of the view, on frame 23, gone after 2.
        const std::vector<Sprite*> flashes = hud_flashes();
        ASSERT_EQ(flashes.size(), 1u) << round;
        EXPECT_EQ((std::vector<int>{flashes[0]->get_x(), flashes[0]->get_y()}), (std::vector<int>{0, 0}));
        EXPECT_EQ(flashes[0]->get_frame(), 23);
        EXPECT_EQ(flashes[0]->get_width(), 1280);
        EXPECT_EQ(flashes[0]->get_height(), 720);
        EXPECT_EQ(value(*flashes[0], kEffectsDeath), 2);
        flashes[0]->destroy();
        EXPECT_EQ(p.number(kMoonCrackFlag), 5) << round;
        EXPECT_EQ(p.number(kMoonCrack), round == 0 ? 1 : 7) << round;
        EXPECT_TRUE(w.has(kDecompression));
        EXPECT_EQ(w.number(kWormBodyX), 1950);
        p.set(kMoonCrack, 7);
    }
    EXPECT_EQ(moon.get_frame(), 88);
}

}  // namespace starworm_moves_test
