#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace energy_orbs_test {

using level_frame::TestSoundBank;
using level_objects_test::LevelObjectsFixture;

class EnergyOrbTest : public LevelObjectsFixture {
public:
    EnergyOrbTest() {
        sounds.add_sound(99);
        sounds.add_sound(100);
        working(frames).insert(kBaseFxVolume, 9);
    }
    Sprite& orb(double rate, double x = 500) {
        Sprite& o = effect(54, x, 400);
        set_value(o, kEffectsVariable3, rate);
        return o;
    }
    // The group on the orbs, as the dispatcher runs it.
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, 54), [&] { update_energy_orbs(frames); });
    }
    // Runs ticks until the orb ends or the limit passes; returns the ticks.
    // The tick that ends it is left uncommitted, to be looked at.
    int run_until_ended(Sprite& o, int limit) {
        int ticks = 0;
        while (value(o, kEffectsVariable4) == 0 && ticks < limit) {
            if (ticks > 0) next_tick();
            run();
            ++ticks;
        }
        return ticks;
    }
    // The end flashes made since the last commit (frame 122 of "Default"),
    // the large one told from the small one by how fast it fades.
    int flashes(double fade) const {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->get_frame() == 122 && value(*e, kEffectsSubOpacity) == fade;
        return n;
    }
    TestSoundBank sounds;
};

// An orb growing at rate 1 goes from size 1 past 8 in 0.35 s (21 ticks,
// one more for the rounding of thirds); one shrinking starts at 8 and ends
// below 1 just as fast; one at rate 0 never ends. Each end is marked and
// flashes, and the next tick removes the orb with the end sound.
TEST_F(EnergyOrbTest, OrbsRunFromOneEndToTheOtherAndGoWithAFlash) {
    struct Case {
        const char* what;
        double rate, start_size, end_mark, flash_fade;
    };
    const Case cases[] = {
        {"growing", 1, 1, -1, 1200},
        {"shrinking", -1, 8, 1, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSoundBank::reset_channels();
        Sprite& o = orb(c.rate);
        run();
        EXPECT_EQ(value(o, kEffectsSet), 3);
        EXPECT_NEAR(value(o, kEffectsVariable2), c.start_size + 20 * c.rate / 60, 1e-9);
        EXPECT_NE(TestSoundBank::channel_of(99), -1);
        next_tick();
        const int ticks = 1 + run_until_ended(o, 100);
        EXPECT_GE(ticks, 21);
        EXPECT_LE(ticks, 22);
        EXPECT_EQ(value(o, kEffectsVariable4), c.end_mark);
        EXPECT_EQ(flashes(c.flash_fade), 1);
        EXPECT_FALSE(destroyed(o));
        next_tick();
        EXPECT_EQ(TestSoundBank::channel_of(100), -1);
        run();
        EXPECT_TRUE(destroyed(o));
        EXPECT_NE(TestSoundBank::channel_of(100), -1);
        next_tick();
    }

    next_tick();
    Sprite& still = orb(0);
    EXPECT_EQ(run_until_ended(still, 200), 200);
    EXPECT_EQ(value(still, kEffectsVariable2), 1);
}

TEST_F(EnergyOrbTest, TheEndFlashComesOnceAtTheFirstOfTheOrbsThatEnd) {
    Sprite& first = orb(1, 300);
    Sprite& second = orb(1, 700);
    for (Sprite* o : {&first, &second}) {
        set_value(*o, kEffectsSet, 3);
        set_value(*o, kEffectsVariable2, 7.99);
    }
    run();
    EXPECT_EQ(flashes(1200), 1);
    for (Sprite* e : made(kEffectsList)) {
        if (e->get_frame() == 122) {
            EXPECT_EQ(e->x, 300);
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
        }
    }
    EXPECT_EQ(value(first, kEffectsVariable4), -1);
    EXPECT_EQ(value(second, kEffectsVariable4), -1);
}

// While "end_time1" exists the orbs make no sound, and run as ever.
TEST_F(EnergyOrbTest, OrbsAreSilentWhileEndTime1Exists) {
    working(frames).insert(kEndTime1, 0);
    Sprite& o = orb(-1);
    run();
    EXPECT_EQ(value(o, kEffectsVariable2), 8 - 20.0 / 60);
    next_tick();
    run_until_ended(o, 100);
    next_tick();
    run();
    EXPECT_TRUE(destroyed(o));
    EXPECT_EQ(TestSoundBank::channel_of(99), -1);
    EXPECT_EQ(TestSoundBank::channel_of(100), -1);
}

// Every second tick the orb flickers: full brightness and a dim level of
// 10 to 39 take turns, a short spark falls inside the doubled orb, and the
// doubled size times the factor is split between width and height.
TEST_F(EnergyOrbTest, FlickersAlternateBrightnessAndSplitTheSize) {
    Sprite& o = orb(0);
    set_value(o, kEffectsOpacity, 100);
    double last_opacity = 100;
    std::vector<int> flicker_ticks;
    for (int tick = 0; tick < 8; ++tick) {
        SCOPED_TRACE(tick);
        run();
        const std::vector<Sprite*> sparks = made(kEffectsList);
        if (!sparks.empty()) {
            flicker_ticks.push_back(tick);
            ASSERT_EQ(sparks.size(), 1u);
            const Sprite& spark = *sparks[0];
            EXPECT_EQ(spark.get_frame(), 8);
            EXPECT_EQ(value(spark, kEffectsDeath), 2);
            EXPECT_GE(spark.x, 500 - 32);
            EXPECT_LT(spark.x, 500 + 32);
            EXPECT_GE(spark.y, 400 - 32);
            EXPECT_LT(spark.y, 400 + 32);
            const double opacity = value(o, kEffectsOpacity);
            if (last_opacity == 100) {
                EXPECT_GE(opacity, 10);
                EXPECT_LE(opacity, 39);
            } else {
                EXPECT_EQ(opacity, 100);
            }
            EXPECT_EQ(o.blend_color.a, static_cast<int>(static_cast<float>(opacity) / 100.0f * 255.0f));
            last_opacity = opacity;
            EXPECT_NEAR(o.get_scaled_width() + o.get_scaled_height(), 64 * value(o, kEffectsVariable2), 1e-3);
            EXPECT_GT(o.get_scaled_height(), 0);
        }
        next_tick();
    }
    // The timer starts at 0: the first two ticks, then every second one.
    EXPECT_EQ(flicker_ticks, (std::vector<int>{0, 1, 3, 5, 7}));
}

// A zone fires only on the player controller's position point, inside its
// rectangle moved 48 pixels down (left and top edges in, right and bottom
// out).
TEST_F(EnergyOrbTest, AZoneFiresOnThePlayersPointOnly) {
    struct Case {
        double px, py;
        bool fires;
    };
    const Case cases[] = {
        {100, 148, true},   {131.5, 179.5, true}, {132, 160, false},
        {99.5, 160, false}, {110, 147.5, false},  {110, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        Sprite& zone = effect(43, 100, 100);
        zone.set_width(32);
        zone.set_height(32);
        set_string(zone, kEffectsStrString, "beat_the_gate");
        set_value(zone, kEffectsVariable, 3);
        player_controller(frames).set_position(c.px, c.py);
        update_progress_trigger_zones(frames, zone);
        EXPECT_EQ(destroyed(zone), c.fires);
        EXPECT_EQ(progress(frames).table().has_key("beat_the_gate"), c.fires);
        progress(frames).table().remove("beat_the_gate");
        zone.destroy();
        next_tick();
    }
}

// The player's body over the zone does not fire it while its point is out;
// a key already held keeps its value, and the zone still goes.
TEST_F(EnergyOrbTest, AZoneKeepsAnExistingValueAndStillGoes) {
    Sprite& zone = effect(43, 100, 100);
    zone.set_width(32);
    zone.set_height(32);
    set_string(zone, kEffectsStrString, "gate_seen");
    set_value(zone, kEffectsVariable, 5);
    progress(frames).table().insert_double("gate_seen", 2);
    Sprite& player = player_controller(frames);
    player.set_position(116, 148 + 32 + 10);  // standing just below, its body reaching up into the zone
    update_progress_trigger_zones(frames, zone);
    EXPECT_FALSE(destroyed(zone));
    player.set_position(116, 160);
    update_progress_trigger_zones(frames, zone);
    EXPECT_TRUE(destroyed(zone));
    EXPECT_EQ(progress(frames).table().get_number("gate_seen"), 2);
}

}  // namespace energy_orbs_test
