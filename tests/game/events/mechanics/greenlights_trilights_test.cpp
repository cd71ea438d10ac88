/*
 * Checks three kinds of light and the gates tied to them. Greenlights are powered by group through
 * a direct call and change their look on the next tick. A trilight gate senses Royal, sets a
 * working key named after its number and moves, and lamps with that number read the key. The
 * fading pulse stands alone and repeats on its own clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"
#include "mechanics_test_support.h"

namespace greenlights_trilights_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class LightsTest : public MechanicsTest {
protected:
    LightsTest() {
        init_parameter_keys(frames);
        frames.working().insert_double("basefx_vol", 1);
        for (int n : {23, 68, 69}) sounds.add_sound(n);
    }
    Sprite& greenlight(double group) {
        Sprite& g = mechanic(kKindGreenlight, 800, 400);
        set_value(g, kObject162GreenlightGroup, group);
        return g;
    }
    // Rays: the effects that fly out at 1600 pixels a second.
    std::vector<Sprite*> rays() { return with_value(kEffectsList, kEffectsMoveSpeed, 1600); }
    TestSoundBank sounds;
};

TEST_F(LightsTest, ARunningGeneratorLightsTheGreenlightsOfItsGroupWithOneFlashAndFourRays) {
    Sprite& mine = greenlight(4);
    Sprite& other = greenlight(5);
    tick();
    EXPECT_TRUE(mine.is_animation("Greenlight Off"));
    Sprite& generator = mechanic(kKindGenerator, 100, 100, "4");
    // Called directly, so the generator need not be charged or running. The call only marks the
    // matching greenlights; animation and rays follow when they tick.
    power_greenlights(frames, generator);
    EXPECT_EQ(value(mine, kObject162GreenlightPowered), 1);
    EXPECT_EQ(value(other, kObject162GreenlightPowered), 0);
    EXPECT_EQ(global(frames, kGlobalScratch3), 4);
    tick();
    EXPECT_TRUE(mine.is_animation("Greenlight On"));
    EXPECT_TRUE(other.is_animation("Greenlight Off"));
    const std::vector<Sprite*> made = rays();
    ASSERT_EQ(made.size(), 4u);
    // The last direction is 45 plus a full turn and is stored unwrapped, so comparing with 45
    // would fail.
    const double directions[] = {135, 225, 315, 405};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*made[i], kEffectsMoveDir), directions[i]);
        // Rays start 64 pixels from the centre. At 135 degrees that is 800 - 45.25 = 754.75 across
        // and 445.25 down, before conversion to int.
        EXPECT_EQ(made[i]->x, double_to_int(800 + cos_degrees(directions[i]) * 64));
        EXPECT_EQ(made[i]->y, double_to_int(400 + sin_degrees(directions[i]) * 64));
        EXPECT_EQ(made[i]->blend_color, (Color{134, 254, 14, 255}));
    }
    power_greenlights(frames, generator);  // a second generator of the group
    tick();
    // The first four rays are still alive here, so a repeated flash would give eight.
    EXPECT_EQ(rays().size(), 4u) << "the flash comes once";

    set_value(mine, kObject162GreenlightDone, 1);
    tick();
    EXPECT_TRUE(mine.is_animation("Greenlight Done"));
}

// Done wins over powered when both are set before the first tick, so the powered step with its
// rays is skipped.
TEST_F(LightsTest, AGreenlightPoweredAndDoneShowsDoneWithoutAFlash) {
    Sprite& g = greenlight(1);
    set_value(g, kObject162GreenlightPowered, 1);
    set_value(g, kObject162GreenlightDone, 1);
    tick();
    EXPECT_TRUE(g.is_animation("Greenlight Done"));
    EXPECT_TRUE(rays().empty());
}

class TrilightTest : public LightsTest {
protected:
    TrilightTest() {
        // Royal is placed far away before the set-up tick, so each test begins with the gate shut
        // and its key absent.
        royal = &place(create_N_Royal, 5000, 600);
        gate = &mechanic(kKindTrilightGate, 1000, 600);
        set_value(*gate, kObject162TrilightNumber, 3);
        tick();
    }
    // Royal's distance from the gate's sensing point, 32 right of it.
    void royal_off_by(int dx) { royal->set_position(1032 + dx, 600); }
    bool key() { return has_working("trilight3"); }
    Sprite* royal = nullptr;
    Sprite* gate = nullptr;
};

TEST_F(TrilightTest, AGateRisesWhileRoyalIsNearAndDropsBackWithAShake) {
    EXPECT_EQ(gate->get_frame(), 65);
    const std::vector<Sprite*> boxes = with_value(kSolidBlockList, kSolidBlockOwner, value(*gate, kObject162Id));
    ASSERT_EQ(boxes.size(), 1u);
    // The reach is 160 pixels and includes its edge: 160 is sensed here, and 161 on the other side
    // is not.
    royal_off_by(160);
    tick();
    EXPECT_TRUE(key());
    EXPECT_EQ(gate->get_frame(), 66) << "senses and rises in the same tick";
    // 800 pixels a second is about 13.3 a tick, so the full rise of 176 takes 14 ticks and the 20
    // below are enough to reach the stop.
    EXPECT_NEAR(gate->exact_y, 600 - 800 * kTick, 1e-9);
    EXPECT_GE(TestSoundBank::channel_of(69), 0);
    ticks(20);
    // Compared exactly, because the rise is clamped at its end and does not overshoot.
    EXPECT_EQ(gate->exact_y, 600 - 176);
    EXPECT_EQ(boxes[0]->y, 600 - 176) << "its box goes with it";

    royal_off_by(-161);
    tick();
    EXPECT_FALSE(key());
    EXPECT_GE(TestSoundBank::channel_of(68), 0);
    ticks(20);
    EXPECT_EQ(gate->exact_y, 600);
    EXPECT_EQ(gate->get_frame(), 65);
    // The shake and sound 23 belong to the landing; sound 68 was already heard when the fall
    // began.
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    EXPECT_GE(TestSoundBank::channel_of(23), 0);
}

TEST_F(TrilightTest, WhileARoomIsEnteredTheKeyIsDroppedEveryTickYetAnOpenGateWithRoyalNearStaysOpen) {
    royal_off_by(0);
    ticks(20);
    ASSERT_EQ(gate->exact_y, 600 - 176);
    // With this global at 0 the gate loses its key each tick, falls one step, senses Royal again
    // and rises by the same step.
    set_global(frames, kGlobalRoomStarted, 0);
    for (int t = 0; t < 5; ++t) {
        // Clears the channels each time round, so sound 69 must have been started anew in this
        // tick.
        TestSoundBank::reset_channels();
        tick();
        EXPECT_NEAR(gate->exact_y, 600 - 176, 1e-9) << "its fall and rise cancel";
        EXPECT_GE(TestSoundBank::channel_of(69), 0) << "sensed again every tick";
    }
    royal_off_by(400);
    tick();
    EXPECT_FALSE(key());
    EXPECT_GT(gate->exact_y, 600 - 176) << "with Royal away it falls";
}

TEST_F(TrilightTest, LampsFollowTheKeyOfTheirNumber) {
    struct Case {
        double number;
        double moves;
        const char* away;
        const char* near;
    };
    const Case cases[] = {
        {3, 0, "Trilight Red", "Trilight Green"},
        {3, 1, "Trilight Red Move", "Trilight Green Move"},
        {4, 0, "Trilight Red", "Trilight Red"},  // no gate of its number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number * 10 + c.moves);
        Sprite& lamp = mechanic(kKindTrilightLamp, 1200, 400);
        set_value(lamp, kObject162TrilightNumber, c.number);
        set_value(lamp, kObject162TrilightLampMoves, c.moves);
        royal_off_by(5000);
        // Two ticks let the gate settle its key and the lamp then read it, whichever of them runs
        // first.
        ticks(2);
        EXPECT_TRUE(lamp.is_animation(c.away));
        royal_off_by(0);
        ticks(2);
        EXPECT_TRUE(lamp.is_animation(c.near));
        lamp.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(LightsTest, AFadingPulseFadesFrom153To0Every0Point4Seconds) {
    Sprite& pulse = mechanic(kKindFadingPulse, 300, 300);
    std::vector<int> alphas;
    // 26 ticks cover one cycle of 24 and the start of the next.
    for (int t = 0; t < 26; ++t) {
        tick();
        alphas.push_back(pulse.blend_color.a);
    }
    // One tick moves the phase by 250 / 60, about 4.17. That leaves 95.83, times 0.6 of 255 gives
    // 146.6, cut to 146.
    EXPECT_EQ(alphas[0], static_cast<int>((100 - 250 * kTick) * 0.6 / 100 * 255));
    for (int t = 1; t < 23; ++t) EXPECT_LT(alphas[t], alphas[t - 1]);
    // The phase reaches 100 after 24 ticks, give or take the rounding of
    // the tick: 0 in the tick it passes 100, then again from the top.
    EXPECT_LE(alphas[23], 3);
    EXPECT_TRUE(alphas[24] > 140 || (alphas[24] == 0 && alphas[25] > 140));
}

}  // namespace greenlights_trilights_test
