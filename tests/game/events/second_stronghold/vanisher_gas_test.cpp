// The vanisher's gas: the damage by exposure and difficulty, when it does
// not act, the clouds held at a quarter opacity, and the overlay that
// fades in and then pulses.
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object193.h"
#include "runtime/backdrop.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_gas_test {

using vanisher_swordbirds_test::FightFixture;

// Zeroing the exposure and stage keys and giving the player 100 health means ticks count from the
// first run of the gas and each point lost is one hurt.
class GasRoom : public FightFixture {
public:
    GasRoom() {
        for (StoreKey k : {kMeGas, kMeGas2, kMeGassed}) set_key(k, 0);
        set_value(reference_object(frames), kReferenceHealth, 100);
    }
    double health() { return value(reference_object(frames), kReferenceHealth); }
    // Ticks of gas, each followed by the next tick.
    void gas(int ticks) {
        // The gas runs before the tick advances, so whatever it spawned has been through a tick by
        // the time a test looks.
        for (int i = 0; i < ticks; ++i) {
            run_vanisher_gas(frames);
            next_tick();
        }
    }
};

// Tests that loop over cases build a fresh GasRoom inside the loop, because exposure and health
// carry over from tick to tick.
class VanisherGasTest : public ::testing::Test, public GasRoom {};

TEST_F(VanisherGasTest, TheGasHurtsAfterTwoSecondsThenAtTheDifficultysInterval) {
    struct Case {
        double difficulty;
        int interval;  // ticks; 0 no damage
    };
    for (const Case& c : {Case{0, 150}, Case{1, 90}, Case{2, 60}, Case{3, 0}}) {
        SCOPED_TRACE(c.difficulty);
        GasRoom r;
        level_frame::TestSoundBank bank;
        bank.hear(r.frames, {34});
        set_global(r.frames, kGlobalDifficulty, c.difficulty);
        // Two seconds of exposure (give or take the last tick's rounding).
        r.gas(118);
        // At 60 ticks a second two seconds are 120 ticks: 118 stay short of that and 121 go past
        // it.
        EXPECT_EQ(r.health(), 100);
        r.gas(3);
        EXPECT_EQ(r.health(), c.interval ? 99 : 100);
        // Each hurt sounds 34 at rate 5 (which the mixer holds at its top, 4),
        // -6 dB.
        EXPECT_EQ(level_frame::TestSoundBank::heard(34),
                  (c.interval ? level_frame::TestSoundBank::Heard{34, 4, -6} : level_frame::TestSoundBank::Heard{}));
        if (c.interval) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(34), 0) << "centred";
        }
        // 121 ticks are just over 2 s, so at difficulty 3 the exposure passes 2 without harm;
        // elsewhere the bound only rules out -1 or less.
        EXPECT_GT(r.key(kMeGassed), c.interval ? -1 : 2);
        if (c.interval == 0) continue;
        // The first hurt fell in ticks 119 to 121. With an interval of 90 this stops at tick 208,
        // before the earliest second hurt at 209, and the 4 ticks below reach 212, past the latest
        // at 211.
        r.gas(c.interval - 3);
        EXPECT_EQ(r.health(), 99);
        r.gas(4);
        EXPECT_EQ(r.health(), 98);
    }
}

TEST_F(VanisherGasTest, NoExposureInACutsceneAtNoHealthOrAfterTheDefeat) {
    for (int which : {0, 1, 2}) {
        SCOPED_TRACE(which);
        GasRoom r;
        if (which == 0) set_value(player_controller(r.frames), kMotherCutscene, kInCutscene);
        if (which == 1) set_value(reference_object(r.frames), kReferenceHealth, 0);
        // The defeat is given by storing 0, so a zero in this key does not mean the boss is still
        // fighting.
        if (which == 2) r.set_key(kMeDeath, 0);
        // 200 ticks are well past the 120 or so that a first hurt needs.
        r.gas(200);
        EXPECT_EQ(r.key(kMeGassed), 0);
        EXPECT_EQ(r.health(), which == 1 ? 0 : 100);
    }
}

TEST_F(VanisherGasTest, FiveCloudsAndAnOverlayThatFadesInThenPulses) {
    // The clouds at their places in spawn order on the back layer, each
    // turning 5 + r(6): the first from a seed at its top.
    random_seed = level_frame::seed_for({{6, 5}});
    // Made before the gas runs, so the overlay has a neighbour on its layer to be ordered against.
    const Sprite* on_hud = make(kEffectsList, 0, 0, kLayerHud);
    gas(1);
    const std::vector<Sprite*> clouds = effects_of(kVanisherGasCloudEffect);
    ASSERT_EQ(clouds.size(), 5u);
    std::vector<double> places;  // x, y, layer of each
    for (const Sprite* c : clouds) {
        // Position and layer go into one flat list, so a single comparison after the loop checks
        // the spawn order too.
        places.insert(places.end(), {c->exact_x, c->exact_y, static_cast<double>(layer_index_of(*c))});
        // r(6) draws 0 to 5, which keeps the turn within 5 to 10 for the clouds whose draws are
        // not seeded.
        EXPECT_GE(value(*c, kEffectsAngle), 5);
        EXPECT_LE(value(*c, kEffectsAngle), 10);
        // Unseen as they come, green at frame 107, fading in by 10.
        EXPECT_EQ(c->get_animation_name(), "Default2");
        EXPECT_EQ((std::vector<double>{static_cast<double>(c->get_frame()), value(*c, kEffectsOpacity),
                                       value(*c, kEffectsSubOpacity), static_cast<double>(c->blend_color.r),
                                       static_cast<double>(c->blend_color.g), static_cast<double>(c->blend_color.b),
                                       static_cast<double>(c->blend_color.a)}),
                  (std::vector<double>{107, 0, -10, 0, 255, 0, 0}));
    }
    EXPECT_EQ(places, (std::vector<double>{1456, 1104, kLayerBack, 832, 992, kLayerBack, 912, 384, kLayerBack, 1536,
                                           368, kLayerBack, 1808, 736, kLayerBack}));
    // The seeded draw of 5 gives 5 + 5 = 10. This holds only while the first cloud's turn is the
    // first draw after seeding.
    EXPECT_EQ(value(*clouds[0], kEffectsAngle), 10);
    std::vector<PatternBackdrop*> overlays;
    each_instance<PatternBackdrop>(frames, kObject193List, [&](PatternBackdrop& o) { overlays.push_back(&o); });
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_LT(overlays[0]->get_index_in_layer(), on_hud->get_index_in_layer()) << "at the back of the HUD";
    EXPECT_EQ(key(kMeGas), 1);
    // 15 % in 0.75 s.
    gas(42);
    // 43 ticks have run, short of the 45 in 0.75 s; three more make 46 and move the stage on to 2.
    EXPECT_EQ(key(kMeGas), 1);
    gas(3);
    EXPECT_EQ(key(kMeGas), 2);
    const int first = overlays[0]->blend_color.a;
    // 15 % of 255 is 38.25, hence 38 with a margin of 1.
    EXPECT_NEAR(first, 38, 1);
    gas(300);
    // 25 and 51 are about 10 % and 20 % of 255, so the pulse stays within 5 points of the 15 % it
    // started from.
    EXPECT_GE(overlays[0]->blend_color.a, 25);
    EXPECT_LE(overlays[0]->blend_color.a, 51);
    EXPECT_LT(value(*overlays[0], kObject193Offset), 256);
    EXPECT_LT(value(*overlays[0], kObject193Phase), 360);
    EXPECT_EQ(effects_of(kVanisherGasCloudEffect).size(), 5u) << "the clouds come once";
}

// The warning on channel 46 (45 counted from 0), at most every 0.22 s.
TEST_F(VanisherGasTest, TheLowHealthWarningSoundsEveryQuarterSecondOrSo) {
    for (double health : {10.0, 11.0}) {
        SCOPED_TRACE(health);
        GasRoom r;
        level_frame::TestSoundBank bank;
        bank.hear(r.frames, {34});
        set_value(reference_object(r.frames), kReferenceHealth, health);
        std::vector<int> warned;
        for (int t = 0; t < 15; ++t) {
            // Cleared every tick, so a warning found below was started by this tick and is not
            // left over from an earlier one.
            level_frame::TestSoundBank::reset_channels();
            r.gas(1);
            // The exposure's hurt plays sample 34 too, so the channel is what tells the warning
            // apart.
            if (level_frame::TestSoundBank::channel_of(34) != 45) continue;
            EXPECT_EQ(level_frame::TestSoundBank::heard(34), (level_frame::TestSoundBank::Heard{34, 4, -7}));
            EXPECT_EQ(AudioManager::channels[45].pan, 0) << "centred";
            warned.push_back(t);
        }
        // 0.22 s is 13.2 ticks, so after the warning at tick 0 the next one falls on tick 14, the
        // last of the 15. Health of exactly 10 still warns.
        const std::vector<int> expected = health <= 10 ? std::vector<int>{0, 14} : std::vector<int>{};
        EXPECT_EQ(warned, expected);
    }
}

TEST_F(VanisherGasTest, CloudsStopFadingInAtAQuarter) {
    for (double opacity : {25.0, 26.0}) {
        SCOPED_TRACE(opacity);
        GasRoom r;
        Sprite* cloud = r.sprite(kEffectsList);
        set_value(*cloud, kEffectsType, kVanisherGasCloudEffect);
        set_value(*cloud, kEffectsOpacity, opacity);
        set_value(*cloud, kEffectsSubOpacity, -10);
        r.gas(1);
        EXPECT_EQ(value(*cloud, kEffectsOpacity), 25);
        // The limit is strict: at exactly 25 the fade of -10 is left alone, and only above it is
        // the opacity set back and the fade stopped.
        EXPECT_EQ(value(*cloud, kEffectsSubOpacity), opacity > 25 ? 0 : -10);
        if (opacity > 25) {
            // 25 % of 255 is 63.75, cut to 63.
            EXPECT_EQ(cloud->blend_color.a, 63);
        }
    }
}

}  // namespace vanisher_gas_test
