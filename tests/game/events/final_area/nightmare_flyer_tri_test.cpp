#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/events/level/routines.h"
#include "tests/game/events/final_area/nightmare_host_fixture.h"

namespace nightmare_flyer_tri_test {

using nightmare_host_fixture::expect_wind_up_flash;
using nightmare_host_fixture::wind_up_flashes;
using nightmare_host_fixture::NightmareFixture;

// ---------------------------------------------------------------------------
// The flyer.

class FlyerTest : public NightmareFixture {
protected:
    FlyerTest() { sounds.hear(frames, {80}); }
    level_frame::TestSoundBank sounds;
    Sprite& flyer(double mina, Sprite*& npc_out) {
        progress(frames).insert(kMinaStoryScore, mina);
        Sprite& npc = host(kFlyerDream, 900, 600);
        npc_out = &npc;
        return set_up(npc);
    }
    std::vector<Sprite*> chain() {
        std::vector<Sprite*> out(5, nullptr);
        each_instance(frames, kObject162List, [&](Sprite& o) {
            if (value(o, kObject162Kind) == kObject162KindNightmareChain) {
                out[static_cast<std::size_t>(value(o, kObject162ChainPlace))] = &o;
            }
        });
        return out;
    }
};

// The beam comes at the first pause of the attack cycle after the beam
// clock reached 500: 12.5 s into the circuit with Mina's score 0, 6.25 s
// with 2 (its clock runs faster than the pause comes), never from 4.
struct BeamCase {
    double mina;
    double seconds;  // 0: no beam in 20 s
};
class BeamTimingTest : public FlyerTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamTimingTest, TheBeamStartsAtAPauseOnceItsClockIsDue) {
    Sprite* npc = nullptr;
    Sprite& s = flyer(GetParam().mina, npc);
    int ticks = 0;
    while (value(s, kObject221DreamState) == kDreamStart && ticks++ < 200) step();
    EXPECT_NEAR(ticks, 90, 1) << "a charge of 1.5 s";
    ticks = 0;
    while (value(s, kObject221DreamState) == kFlyerCircuit && ticks < 1200) {
        step();
        ++ticks;
    }
    if (GetParam().seconds == 0) {
        EXPECT_EQ(value(s, kObject221DreamState), kFlyerCircuit);
        EXPECT_FALSE(w.has(kFlyerAimX));
    } else {
        EXPECT_NEAR(ticks / 60.0, GetParam().seconds, 0.05);
        EXPECT_EQ(value(s, kObject221DreamState), kFlyerBeam);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, BeamTimingTest,
                         ::testing::Values(BeamCase{0, 12.5}, BeamCase{2, 6.25}, BeamCase{4, 0}));

// Each beam sweeps a fresh aim point from the far side of the view toward
// the sprite's side, firing aimed pairs every 0.3 s, and ends at 650 ticks.
TEST_F(FlyerTest, EachBeamAimsFromAFreshPoint) {
    Sprite* npc = nullptr;
    Sprite& s = flyer(0, npc);
    const double middle = global(frames, kGlobalPlayWidth) * 0.5;
    set_global(frames, kGlobalPanDivisor, 1);  // the whoosh from the flyer
    for (int beam = 0; beam < 2; ++beam) {
        set_value(s, kObject221DreamState, kFlyerBeam);
        set_value(s, kObject221Clock, 0);
        set_value(s, kObject221TargetX, 1000);
        level_frame::TestSoundBank::reset_channels();
        const std::vector<Sprite*> flashes = step_made(kEffectsList);
        EXPECT_EQ(level_frame::TestSoundBank::heard(80), (level_frame::TestSoundBank::Heard{80, 0.55, 0}))
            << "the beam's wind-up whoosh";
        const std::vector<const Sprite*> wind_up = wind_up_flashes(flashes);
        ASSERT_EQ(wind_up.size(), 1u) << "the beam's wind-up flash";
        expect_wind_up_flash(*wind_up[0], npc->get_x(), npc->get_y() - 64);
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(80), sound_pan(frames, npc->get_x()));
        ASSERT_GT(s.get_x(), middle);
        EXPECT_EQ(w.number(kFlyerAimX), middle - 320) << beam;
        int aimed = 0;
        int ticks = 0;
        while (value(s, kObject221DreamState) == kFlyerBeam && ticks++ < 800) {
            for (Sprite* shot : step_made(kEffectsList)) {
                if (value(*shot, kEffectsType) != kRedShotEffect || value(*shot, kEffectsSlowDown) != 1) continue;
                ++aimed;
                const double aim = std::trunc(w.number(kFlyerAimX));
                EXPECT_DOUBLE_EQ(value(*shot, kEffectsVariable8),
                                 std::atan2(1376.0 - shot->get_y(), aim - shot->get_x()) * 57.29577951308232);
            }
            if (w.has(kFlyerAimX)) { EXPECT_GE(w.number(kFlyerAimX), middle - 320); }
        }
        EXPECT_NEAR(ticks, 321, 2);
        EXPECT_NEAR(aimed, 2 * (150 / 18 + 1), 2) << "pairs every 0.3 s over 150 ticks";
        EXPECT_FALSE(w.has(kFlyerAimX));
        EXPECT_EQ(value(s, kObject221BeamClock), -50);
    }
}

// The head segment sits on the sprite, in front of it; the others ease
// after the point ahead of them, 18 x tick length of the way per tick, on
// the back layer.
TEST_F(FlyerTest, TheChainsHeadFollowsExactlyAndTheRestEase) {
    Sprite* npc = nullptr;
    Sprite& s = flyer(0, npc);
    for (int t = 0; t < 30; ++t) step();
    const std::vector<Sprite*> segments = chain();
    ASSERT_EQ(segments.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(segments[i], nullptr);
        EXPECT_EQ(segments[i]->layer->name, "Back") << i;
    }
    ASSERT_NE(segments[4], nullptr);
    EXPECT_EQ(segments[4]->layer, s.layer) << "the head in front of the sprite";
    const double x3 = segments[3]->exact_x;
    const double x2 = segments[2]->exact_x;
    // The chain moves before the sprite is placed for the tick.
    const double sprite_x = s.exact_x;
    const double sprite_y = s.exact_y;
    step();
    EXPECT_EQ(segments[4]->exact_x, sprite_x);
    EXPECT_EQ(segments[4]->exact_y, sprite_y);
    EXPECT_EQ(segments[4]->get_angle(), s.get_angle());
    const double ease = 18.0 / 60.0;
    const double new_x3 = x3 + (value(*npc, kNpcX) - x3) * ease;
    EXPECT_NEAR(segments[3]->exact_x, new_x3, 1e-9);
    EXPECT_NEAR(segments[2]->exact_x, x2 + (new_x3 - x2) * ease, 1e-9);
    EXPECT_NE(segments[3]->exact_x, value(*npc, kNpcX)) << "eased, not placed";
}

// ---------------------------------------------------------------------------
// The tri.

class TriTest : public NightmareFixture {
protected:
    TriTest() {
        for (int sample : {85, 89}) sounds.add_sound(sample);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
    }
    level_frame::TestSoundBank sounds;
    // A tri set up and faded in.
    Sprite& tri(double royal, Sprite*& npc_out) {
        progress(frames).insert(kRoyalChoiceScore, royal);
        Sprite& npc = host(kTriDream, 900, 1200);
        npc_out = &npc;
        Sprite& s = set_up(npc);
        for (int t = 0; t < 120 && value(s, kObject221DreamState) == kDreamStart; ++t) step();
        EXPECT_EQ(value(s, kObject221DreamState), kTriActive);
        EXPECT_EQ(s.blend_color.a, 255);
        return s;
    }
};

// The choice at 150: with Royal's score below 4 one roll in score + 2 is a
// front attack, the others turn to the side; from 4 on always the side.
struct ChoiceCase {
    double royal;
    bool fronts;
};
class TriChoiceTest : public TriTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TriChoiceTest, TheAttackIsChosenByScoreAndRoll) {
    Sprite* npc = nullptr;
    Sprite& s = tri(GetParam().royal, npc);
    set_global(frames, kGlobalPanDivisor, 1);  // the wind-up from the tri
    std::set<std::string> chosen;
    for (int trial = 0; trial < 40; ++trial) {
        s.set_animation("Default");
        set_value(s, kObject221AttackClock, 149.9);
        level_frame::TestSoundBank::reset_channels();
        const std::vector<Sprite*> flashes = step_made(kEffectsList);
        EXPECT_EQ(value(s, kObject221AttackClock), 200);
        EXPECT_EQ(level_frame::TestSoundBank::heard(89), (level_frame::TestSoundBank::Heard{89, 1.55, -3}));
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(89), sound_pan(frames, npc->get_x()));
        const std::vector<const Sprite*> wind_up = wind_up_flashes(flashes);
        ASSERT_EQ(wind_up.size(), 1u);
        expect_wind_up_flash(*wind_up[0], npc->get_x(), npc->get_y() - 64);
        chosen.insert(s.get_animation_name());
    }
    const std::set<std::string> expected =
        GetParam().fronts ? std::set<std::string>{"Tri Front", "Tri Turn"} : std::set<std::string>{"Tri Turn"};
    EXPECT_EQ(chosen, expected);
}

INSTANTIATE_TEST_SUITE_P(Scores, TriChoiceTest,
                         ::testing::Values(ChoiceCase{0, true}, ChoiceCase{3, true}, ChoiceCase{4, false},
                                           ChoiceCase{5, false}));

// A volley: a mirrored pair of pillars in the front attack, one in the side
// attack, none while the front columns are within 48 pixels of the middle;
// each pillar's x is truncated after the sum, and the next volley comes
// 2 x score + 8 ticks later. Each pillar bursts three times on the
// sprites' layer: a red puff twice an effect's size rising at 600, a red
// ring at twice its size shrinking by 700, and a flash at 0.7 of it on
// frame 12 that lives 1 and dies after 5.
struct VolleyCase {
    double royal;
    double attack;
    double spread;
    std::vector<int> xs;
};
class TriVolleyTest : public TriTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(TriVolleyTest, AVolleyFiresItsPillars) {
    const VolleyCase& c = GetParam();
    Sprite* npc = nullptr;
    Sprite& s = tri(c.royal, npc);
    set_value(*npc, kNpcDirection, -1);
    s.set_animation("Tri Side");
    set_value(s, kObject221AttackClock, 300);
    set_value(s, kObject221TriAttack, c.attack);
    set_value(s, kObject221VolleyClock, -0.5);
    set_value(s, kObject221Spread, c.spread);
    set_global(frames, kGlobalScratch11, 0);
    set_global(frames, kGlobalPanDivisor, 1);
    level_frame::TestSoundBank::reset_channels();
    std::vector<int> xs;
    std::vector<int> bursts;
    std::vector<const Sprite*> burst_effects;
    for (Sprite* e : step_made(kEffectsList)) {
        if (value(*e, kEffectsType) != kRedShotEffect) {
            bursts.push_back(e->get_x());
            burst_effects.push_back(e);
            EXPECT_EQ(e->get_y(), 1368) << "a burst on its pillar";
            EXPECT_EQ(e->layer->index, kLayerSprites);
            continue;
        }
        xs.push_back(e->get_x());
        EXPECT_EQ(e->get_y(), 1368);
        EXPECT_EQ(e->layer->index, kLayerSprites);
        EXPECT_TRUE(e->is_animation("Redshot"));
        EXPECT_EQ(value(*e, kEffectsVariable9), 2);
        EXPECT_EQ(value(*e, kEffectsVariable8), -90);
    }
    EXPECT_EQ(xs, c.xs);
    std::vector<int> three_each;
    for (int x : c.xs) three_each.insert(three_each.end(), 3, x);
    EXPECT_EQ(bursts, three_each);
    const float effect_width = object_type(kEffectsList).width;
    const float effect_height = object_type(kEffectsList).height;
    for (std::size_t i = 0; i + 2 < burst_effects.size(); i += 3) {
        const Sprite& puff = *burst_effects[i];
        EXPECT_TRUE(puff.is_animation("Red Puff"));
        EXPECT_FLOAT_EQ(puff.get_scaled_width(), 2 * effect_width);
        EXPECT_FLOAT_EQ(puff.get_scaled_height(), 2 * effect_height);
        EXPECT_EQ(puff.speed, 18);
        EXPECT_EQ(value(puff, kEffectsMoveDir), -90);
        EXPECT_EQ(value(puff, kEffectsMoveSpeed), 600);
        const Sprite& ring = *burst_effects[i + 1];
        EXPECT_TRUE(ring.is_animation("Redshot"));
        EXPECT_EQ(ring.get_frame(), 1);
        EXPECT_FLOAT_EQ(ring.get_scaled_width(), 2 * effect_width);
        EXPECT_FLOAT_EQ(ring.get_scaled_height(), 2 * effect_height);
        EXPECT_EQ(value(ring, kEffectsResize), -700);
        EXPECT_EQ((std::vector<int>{ring.blend_color.r, ring.blend_color.g, ring.blend_color.b}),
                  (std::vector<int>{255, 0, 0}))
            << "filtered red";
        const Sprite& flash = *burst_effects[i + 2];
        EXPECT_EQ(flash.get_frame(), 12);
        EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.7f * effect_width);
        EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.7f * effect_height);
        EXPECT_EQ((std::vector<double>{value(flash, kEffectsVariable), value(flash, kEffectsLife),
                                       value(flash, kEffectsDeath)}),
                  (std::vector<double>{1, 1, 5}));
    }
    if (c.xs.empty()) {
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(85), -1);
    } else {
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(85), 42 - 1) << "channel 42 counted from 1";
        EXPECT_EQ(level_frame::TestSoundBank::heard(85), (level_frame::TestSoundBank::Heard{85, 0.8, -1}));
        EXPECT_EQ(AudioManager::channels[42 - 1].pan, 0) << "asked for at x 0: not panned";
    }
    EXPECT_NEAR(value(s, kObject221VolleyClock), 0.5 - (2 * c.royal + 8), 1e-9);
    EXPECT_NEAR(value(s, kObject221Spread), c.spread - (300 - 20 * c.royal) / 60.0, 1e-9);
}

// The spread after the tick's sweep: 400.7 - 5 = 395.7 and 40.7 - 5 with
// score 0; 400.7 - 4 = 396.7 with score 3. Facing left: x = 640 - spread x m.
INSTANTIATE_TEST_SUITE_P(Attacks, TriVolleyTest,
                         ::testing::Values(VolleyCase{0, -1, 400.7, {244, 1035}}, VolleyCase{0, 1, 400.7, {244}},
                                           VolleyCase{3, 1, 400.7, {243}}, VolleyCase{0, -1, 40.7, {}},
                                           VolleyCase{0, 1, 40.7, {604}}));

// After the choice: the front pose stops on frame 4 and opens the columns
// 480 out; the turn becomes the side pose; the side pose holds frame 4
// while the columns sweep; a sweep past its end releases at 1000; from
// 1000 the side pose turns back; at 1050 the attack resets, its clock back
// by 150 less 10 a point of Royal's score.
TEST_F(TriTest, TheAttackPosesSweepsReleasesAndResets) {
    struct Case {
        const char* animation;
        int frame;
        double clock;
        double attack;
        double spread;
        const char* shown;
        int shown_frame;
        double attack_after, spread_after, clock_after;
    };
    const Case cases[] = {
        {"Tri Front", 4, 210, 0, 0, "Tri Front", 4, -1, 480, 211},
        {"Tri Turn", 5, 210, 0, 0, "Tri Side", 1, 1, 480, 211},
        {"Tri Side", 6, 300, 1, 400, "Tri Side", 4, 1, 395, 301},
        {"Tri Side", 4, 300, 1, -299, "Tri Side", 4, 1, -304, 1000},
        {"Tri Side", 7, 1010, 1, -304, "Tri Turn", 4, 1, -304, 1011},
        {"Tri Turn", 4, 1049.5, 1, -304, "Tri Turn", 4, 0, 0, -150},
    };
    Sprite* npc = nullptr;
    Sprite& s = tri(0, npc);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " " << c.frame << " " << c.clock);
        s.set_animation(c.animation);
        s.force_frame(c.frame);
        s.set_animation_speed(5);
        set_value(s, kObject221AttackClock, c.clock);
        set_value(s, kObject221TriAttack, c.attack);
        set_value(s, kObject221Spread, c.spread);
        set_value(s, kObject221VolleyClock, -10);
        step();
        EXPECT_TRUE(s.is_animation(c.shown)) << s.get_animation_name();
        EXPECT_EQ(s.get_frame(), c.shown_frame);
        EXPECT_EQ(value(s, kObject221TriAttack), c.attack_after);
        EXPECT_NEAR(value(s, kObject221Spread), c.spread_after, 1e-9);
        EXPECT_NEAR(value(s, kObject221AttackClock), c.clock_after, 1e-9);
    }
}

TEST_F(TriTest, AHigherScoreResetsTheAttackNearer) {
    Sprite* npc = nullptr;
    Sprite& s = tri(3, npc);
    set_value(s, kObject221AttackClock, 1049.5);
    set_value(s, kObject221TriAttack, 1);
    step();
    EXPECT_EQ(value(s, kObject221AttackClock), 10 * 3 - 150);
    EXPECT_EQ(value(s, kObject221VolleyClock), 0);
}

// At the top score the tri never attacks: it bobs and sheds petals. The bob
// goes on through the defeat.
TEST_F(TriTest, AtTheTopScoreTheTriOnlyBobs) {
    Sprite* npc = nullptr;
    Sprite& s = tri(6, npc);
    // Every tick up to the first petal starts from one seed, so that the
    // petal's place across, drawn r(193) from 96 left of the tri, gets the
    // top of its draw (the five draws of the tick before it left free).
    const std::uint32_t seed = level_frame::seed_for(level_frame::draws_after(5, {{193, 192}}));
    int petals = 0;
    for (int t = 0; t < 90; ++t) {
        if (petals == 0) random_seed = seed;
        const double x = s.get_x();
        const std::vector<Sprite*> made_now = step_made_showing(kEffectsList, "Default3");
        if (petals == 0 && !made_now.empty()) {
            EXPECT_EQ(made_now[0]->get_x(), x - 96 + 192) << t;
        }
        petals += static_cast<int>(made_now.size());
        EXPECT_EQ(value(s, kObject221AttackClock), 0);
        EXPECT_NEAR(value(*npc, kNpcY), std::sin(value(s, kObject221BobAngle) / 57.29577951308232) * 8 + 1200, 1e-9);
    }
    EXPECT_GE(petals, 3);
    w.insert(kStalkFull1, 1);
    w.insert(kStalkFull2, 1);
    step();
    EXPECT_EQ(value(s, kObject221DreamState), kDreamDefeat);
    const double angle = value(s, kObject221BobAngle);
    step();
    EXPECT_NEAR(value(s, kObject221BobAngle), angle + 100.0 / 60, 1e-9);
    EXPECT_EQ(npc->exact_y, value(*npc, kNpcY));
    EXPECT_EQ(s.get_frame(), 4) << "held in the front pose";
}

}  // namespace nightmare_flyer_tri_test
