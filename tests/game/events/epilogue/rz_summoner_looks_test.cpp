// The summoner's looks: the fall's splash, the tint pulse with the immunity
// and the puffs from phase 2 on, the light column in phase 1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/events/epilogue/rz_summoner_fixture.h"

namespace rz_summoner_looks_test {

using rz_summoner_test::kFloor;
using rz_summoner_test::kSummonerX;

class RzLooksTest : public rz_summoner_test::RzSummonerFixture {
protected:
    std::vector<Sprite*> drops() {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 118; });
    }
    std::vector<Sprite*> puffs() {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) != kLightColumnParticleEffect && e.get_frame() == 8;
        });
    }
    double tint_factor() const { return figure->effect_params->get(kFitzroyTintFactor); }
};

TEST_F(RzLooksTest, EachFallSplashesOnceAtItsThirdFrame) {
    wandering();
    show("Stand Fall", 2);
    step();
    EXPECT_TRUE(drops().empty());
    show("Stand Fall", 3);
    // Each drop draws its fall r(650), its heading r(1000) and its place
    // r(17): the first drop's fall and place at their tops (its heading on
    // the second splash).
    next_draws({{650, 649}, {1000, level_frame::kAnyDraw}, {17, 16}});
    step();
    const std::vector<Sprite*> splash = drops();
    ASSERT_EQ(splash.size(), 8u);
    EXPECT_EQ(splash[0]->get_x(), kSummonerX + 8);
    EXPECT_EQ(value(*splash[0], kEffectsGravity), -999);
    EXPECT_EQ(plays(53), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 1.5, -7}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(53), sound_pan(frames, figure->exact_x))
        << "from the figure";
    for (const Sprite* d : splash) {
        EXPECT_EQ(layer_index_of(*d), kLayerBack);
        EXPECT_TRUE(in_range(d->get_x(), kSummonerX - 8, kSummonerX + 8));
        EXPECT_EQ(d->get_y(), kFloor - 8);
        EXPECT_TRUE(in_range(value(*d, kEffectsMoveDir), -500, 499));
        EXPECT_TRUE(in_range(value(*d, kEffectsGravity), -999, -350));
        EXPECT_EQ(value(*d, kEffectsMoveSpeed), -1800);
        // Opacity 600 fading by 700, spinning at 800.
        EXPECT_EQ(value(*d, kEffectsOpacity), 600);
        EXPECT_EQ(value(*d, kEffectsSubOpacity), 700);
        EXPECT_EQ(value(*d, kEffectsAngle), 800);
    }
    EXPECT_TRUE(w.has(kSummonerSplash));

    show("Sit Fall", 3);
    step();
    EXPECT_EQ(drops().size(), 8u) << "still falling: no second splash";
    show("Default");
    step();
    EXPECT_FALSE(w.has(kSummonerSplash)) << "re-armed";
    show("Sit Fall", 3);
    next_draws({{650, level_frame::kAnyDraw}, {1000, 999}});
    step();
    ASSERT_EQ(drops().size(), 16u);
    EXPECT_EQ(value(*drops()[8], kEffectsMoveDir), 499);
}

TEST_F(RzLooksTest, FromPhaseTwoTheTintPulsesAndTheSummonerCannotBeHurt) {
    wandering();
    Sprite& box = summoner_box();
    w.set(kRzPhase, 3);
    w.set(kRzMade, 1);
    const struct {
        double flashing;  // before the tick's 12 degrees
        double base;
        double pulse_at;
    } cases[] = {{-1, 1, 11}, {168, 1, 180}, {350, 1, 2}, {78, 0.5, 90}, {258, 2, 270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flashing);
        w.set(kSummonerFlashing, c.flashing);
        set_value(*figure, kFitzroyTint, c.base);
        set_string(box, kNpcStrWeaknesses, kWeaknessesOpen);
        set_value(box, kNpcSeeMe, 1);
        step();
        EXPECT_NEAR(w.number(kSummonerFlashing), c.pulse_at, 1e-9);
        const double s = c.pulse_at == 180 ? 0 : std::sin(w.number(kSummonerFlashing) / 57.29577951308232);
        EXPECT_DOUBLE_EQ(tint_factor(), (100 * s * c.base + 100 * c.base) / 100);
        EXPECT_EQ(string(box, kNpcStrWeaknesses), kWeaknessesDeflectAll) << "overwritten every tick";
        EXPECT_EQ(value(box, kNpcSeeMe), 0);
    }
    EXPECT_NEAR(tint_factor(), 0, 1e-12) << "at 270 the pulse is at its low";

    w.set(kRzPhase, 1);
    w.set(kSummonerFlashing, 10);
    set_string(box, kNpcStrWeaknesses, kWeaknessesOpen);
    step();
    EXPECT_EQ(w.number(kSummonerFlashing), 10) << "no pulse before the attacker is called";
    EXPECT_EQ(string(box, kNpcStrWeaknesses), kWeaknessesOpen);
}

TEST_F(RzLooksTest, PuffsComeEveryThirdOfASecondUntilTheDefeat) {
    wandering();
    w.set(kRzPhase, 4);
    w.set(kRzMade, 1);
    // The summoner's group alone: the attacker's particles look the same.
    // The first puff draws its height r(128), then its place r(101), at
    // their tops.
    next_draws({{128, 127}, {101, 100}});
    steps(60, run_summoner_group);
    const std::vector<Sprite*> made = puffs();
    EXPECT_EQ(made.size(), 4u) << "at 0, 0.3, 0.6 and 0.9 s";
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0]->get_x(), kSummonerX + 50);
    EXPECT_EQ(made[0]->get_y(), kFloor - 127);
    for (const Sprite* p : made) {
        EXPECT_EQ(layer_index_of(*p), kLayerSprites);
        EXPECT_TRUE(in_range(p->get_x(), kSummonerX - 50, kSummonerX + 50));
        EXPECT_TRUE(in_range(p->get_y(), kFloor - 127, kFloor));
    }
    for (Sprite* p : made) p->destroy();
    w.set(kRzPhase, 6);
    steps(60);
    EXPECT_TRUE(puffs().empty());
}

TEST_F(RzLooksTest, TheLightColumnMakesOneParticleWheneverEitherTimerFires) {
    step();
    const std::vector<Sprite*> first = effects_of(kLightColumnParticleEffect);
    ASSERT_EQ(first.size(), 1u) << "both timers fire on the first tick, one particle";
    const Sprite& p = *first[0];
    EXPECT_EQ(layer_index_of(p), kLayerBack);
    EXPECT_EQ(p.get_frame(), 23);
    EXPECT_TRUE(in_range(p.get_x(), kSummonerX - 4, kSummonerX + 4));
    EXPECT_TRUE(in_range(p.get_y(), 1, kFloor - 96));
    EXPECT_TRUE(p.get_scaled_width() == 4 || p.get_scaled_width() == 6 || p.get_scaled_width() == 8);
    EXPECT_EQ(p.get_scaled_height(), p.get_scaled_width());
    EXPECT_TRUE(in_range(value(p, kEffectsOpacity), 31, 100));
    EXPECT_EQ(value(p, kEffectsSubOpacity), 200);

    // In one second: the 0.06 s timer 16 more times, the 0.222 s one 4 more
    // times, and the ticks on which both fire make one particle.
    steps(60);
    const std::size_t made = effects_of(kLightColumnParticleEffect).size();
    EXPECT_GE(made, 17u);
    EXPECT_LE(made, 21u);

    w.set(kRzPhase, 2);
    steps(30);
    EXPECT_EQ(effects_of(kLightColumnParticleEffect).size(), made) << "none once the attacker is called";
}

// Each row also draws some of the particle's ranges at their tops, after
// the roll: its height r(496) up from 96 above the actor (at its top the
// level's first row), its place r(9) from 4 left, its size 4 + 2 x r(3),
// its opacity 100 - r(70), its speed 100 + r(400) rising or 50 + r(100)
// sinking (NaN: not pinned).
TEST_F(RzLooksTest, GlobalThreeGivesAParticleItsMotion) {
    using level_frame::kAnyDraw;
    using level_frame::kFree;
    const struct {
        double roll;
        double dir;
        int above;
        level_frame::Draws draws;  // from the place on
        double y, speed, across, size, opacity;
    } cases[] = {
        {1, -90, kAnyDraw, {{9, 8}, {3, kAnyDraw}, {70, kAnyDraw}, {400, 399}}, kFree, 499, 4, kFree, kFree},
        {2, 90, kAnyDraw, {{9, kAnyDraw}, {3, 2}, {70, kAnyDraw}, {100, 99}}, kFree, 149, kFree, 8, kFree},
        {0, 0, kAnyDraw, {{9, kAnyDraw}, {3, kAnyDraw}, {70, 69}}, kFree, kFree, kFree, kFree, 31},
        {7, 0, kFloor - 96 - 1, {}, 1, kFree, kFree, kFree, kFree},
    };
    step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        // The states and the splash draw nothing on a wandering tick with
        // the pause running; global 3 is the light column's first draw.
        w.set(kSummonerState, 1);
        w.set(kSummonerPause, 1000);
        level_frame::Draws draws{{20, static_cast<int>(c.roll)}, {kFloor - 96, c.above}};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        next_draws(draws);
        step();
        const std::vector<Sprite*> made = effects_of(kLightColumnParticleEffect);
        ASSERT_EQ(made.size(), 1u);
        const Sprite& p = *made[0];
        EXPECT_EQ(value(p, kEffectsMoveDir), c.dir);
        EXPECT_EQ(level_frame::pinned_by({p.exact_y, value(p, kEffectsMoveSpeed), static_cast<double>(p.get_x() - kSummonerX),
                                          p.get_scaled_width(), value(p, kEffectsOpacity)},
                                         {c.y, c.speed, c.across, c.size, c.opacity}),
                  level_frame::pinned_by({c.y, c.speed, c.across, c.size, c.opacity}, {c.y, c.speed, c.across, c.size, c.opacity}));
        if (c.dir == -90) { EXPECT_TRUE(in_range(value(p, kEffectsMoveSpeed), 100, 499)); }
        if (c.dir == 90) { EXPECT_TRUE(in_range(value(p, kEffectsMoveSpeed), 50, 149)); }
    }
}

}  // namespace rz_summoner_looks_test
