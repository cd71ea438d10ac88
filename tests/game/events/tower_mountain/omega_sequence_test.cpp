/*
 * Drives run_omega_sequence and checks the machine as a whole: its building from a request key,
 * its spin and move controllers, the limits on its centre, its sound and sparks, and the sorting
 * of its parts into groups. State passes through the working store w: a test inserts keys, runs
 * the routine and reads back keys, sprites or sounds. The table tests clear that store before each
 * row, so that no key of the row before takes part. Where objects are counted per row, next_tick
 * closes the tick before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object70.h"
#include "game/events/level/routines.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace omega_sequence_test {

using tower_mountain_test::TowerMountainFixture;

class OmegaSequenceTest : public ::testing::Test, public TowerMountainFixture {
protected:
    OmegaSequenceTest() { set_flag(frames, LevelFlag::kOmegaSequence, true); }
    // A handle on the working store of frames, so clearing frames.working() in a test empties what
    // w reads too.
    Store w = working(frames);
};

TEST_F(OmegaSequenceTest, TheMachineIsBuiltAtThePresentCentreFromOneRequest) {
    w.insert(kOmegaY, 900);
    w.insert(kSpinTarget, 50);
    w.insert(kMakeController, 0);
    run_omega_sequence(frames);
    EXPECT_FALSE(w.has(kMakeController));
    const std::vector<Sprite*> parts = made(kPartList);
    ASSERT_EQ(parts.size(), 15u);
    // Ring numbers run from 1 to 5, so slot 0 stays unused. The counts below, 4 + 4 + 2 + 1 + 4,
    // add up to the 15 parts.
    int rings[6] = {};
    for (const Sprite* p : parts) {
        EXPECT_EQ(p->get_x(), 640);
        EXPECT_EQ(p->get_y(), 900);
        EXPECT_EQ(p->blend_color.r, 127);
        ++rings[double_to_int(value(*p, kOmegaRing))];
    }
    EXPECT_EQ(rings[1], 4);
    EXPECT_EQ(rings[2], 4);
    EXPECT_EQ(rings[3], 2);
    EXPECT_EQ(rings[4], 1);
    EXPECT_EQ(rings[5], 4);
    // The list is in the order of making: the outer ring's four parts stand at 0 to 3 and the eye
    // follows at 4. A change of that order breaks these index checks before anything else.
    EXPECT_TRUE(parts[4]->is_animation("Omega Eye"));
    EXPECT_EQ(parts[3]->get_frame(), 7) << "the outer ring's last part";
    EXPECT_EQ(value(*parts[3], kOmegaPartIndex), 3);
    EXPECT_EQ(w.number(kSpinTarget), 50) << "a key left from before keeps its value";
    EXPECT_EQ(w.number(kMoveDir), -90);
    EXPECT_EQ(w.text(kButts), "lots");
    // The first run removed the request key, so the second one must find nothing to build and the
    // count stays at 15.
    next_tick();
    run_omega_sequence(frames);
    EXPECT_EQ(count(kPartList), 15);
}

TEST_F(OmegaSequenceTest, TheStorysKeysAreStoredAgainAsNumbers) {
    w.insert_text(kOmegaX, "700.5");
    w.insert_text(kOmegaBoatDir, "-1");
    run_omega_sequence(frames);
    EXPECT_FALSE(frames.working().get_value("o_x").is_string());
    EXPECT_EQ(w.number(kOmegaX), 700.5);
    EXPECT_EQ(w.number(kOmegaBoatDir), -1);
    EXPECT_FALSE(w.has(kOmegaBoatX)) << "an absent key stays absent";
}

TEST_F(OmegaSequenceTest, TheControllersStepOncePerTickAndStopExactlyOnTarget) {
    struct Case {
        double current, target, rate;
        int ticks;
        double after;
    };
    // A rate is per second: 20 takes a third off in one tick, and the 420 from 500 down to 80 need
    // 1260 ticks, so 2000 are plenty. From 0 to 300 at 600 a second takes 30 of the 100 ticks. A
    // rate of 0 never arrives and leaves 40 as it was.
    for (const Case& c : {Case{500, 80, 20, 1, 500 - 20 * level_frame::kTick}, Case{500, 80, 20, 2000, 80},
                          Case{0, 300, 600, 1, 10}, Case{0, 300, 600, 100, 300}, Case{40, 300, 0, 50, 40}}) {
        frames.working().clear();
        w.insert(kSpinRate, c.current);
        w.insert(kSpinTarget, c.target);
        w.insert(kSpinAccel, c.rate);
        w.insert(kMove, c.current);
        w.insert(kMoveTarget, c.target);
        w.insert(kMoveAccel, c.rate);
        for (int t = 0; t < c.ticks; ++t) run_omega_sequence(frames);
        EXPECT_NEAR(w.number(kSpinRate), c.after, 1e-9) << c.current << " to " << c.target;
        EXPECT_NEAR(w.number(kMove), c.after, 1e-9) << c.current << " to " << c.target;
        // On arrival the value has to equal the target exactly, without a remainder or a swing
        // about it; the tolerance above would hide a small one.
        if (c.after == c.target) {
            EXPECT_EQ(w.number(kSpinRate), c.target);
            EXPECT_EQ(w.number(kMove), c.target);
        }
    }
}

TEST_F(OmegaSequenceTest, TheRingsTurnWithTheSpin) {
    Sprite* ring1 = part(0);
    Sprite* ring2 = part(0);
    Sprite* ring3 = part(0);
    set_value(*ring1, kOmegaRing, kOmegaRing1);
    set_value(*ring2, kOmegaRing, kOmegaRing2);
    set_value(*ring3, kOmegaRing, kOmegaRing3);
    // Rate and target are equal, so the controller leaves the spin alone. At 120 a second ring 1
    // turns by 2 a tick, ring 2 by three quarters of that the other way and ring 3 by half.
    w.insert(kSpinRate, 120);
    w.insert(kSpinTarget, 120);
    run_omega_sequence(frames);
    EXPECT_NEAR(value(*ring1, kOmegaTurn), 2, 1e-9);
    EXPECT_NEAR(value(*ring2, kOmegaTurn), 358.5, 1e-9) << "-1.5, brought into 0 to 360 as the parts are placed";
    EXPECT_NEAR(value(*ring3, kOmegaTurn), 1, 1e-9);
}

TEST_F(OmegaSequenceTest, TheSectionLimitsHoldTheCentre) {
    struct Case {
        double section, direction, behave2, x, y;
        double move;
        double want_x, want_y;
    };
    view->set_position(1000, 400);
    // A move of 600 is 10 a tick, and the pull of 800 up the shaft is 13.33. Row 1 would go from
    // 795 to 785 but is held at 798; row 3 goes 1400 + 10 - 13.33. Row 7 heads the same way as row
    // 1, written 270 instead of -90, and is not held. Row 8 does not move, and so is not held
    // either.
    const double step = 600 * level_frame::kTick;
    for (const Case& c : {
             Case{1, -90, 0, 640, 795, 600, 640, 798},
             Case{1, 90, 0, 640, 1300, 600, 640, 1274},
             Case{1, 90, 1, 640, 1400, 600, 640, 1400 + step - 800 * level_frame::kTick},
             Case{2, 90, 0, 640, 1500, 600, 640, 1500 + step - 800 * level_frame::kTick},
             Case{3, 180, 0, 1070, 640, 600, 1064, 640},
             Case{4, 180, 0, 1070, 640, 600, 1070 - step, 640},
             Case{1, 270, 0, 640, 790, 600, 640, 790 - step},
             Case{1, -90, 0, 640, 700, 0, 640, 700},
         }) {
        frames.working().clear();
        w.insert(kSection, c.section);
        w.insert(kMoveDir, c.direction);
        w.insert(kBehave2, c.behave2);
        w.insert(kOmegaX, c.x);
        w.insert(kOmegaY, c.y);
        w.insert(kMove, c.move);
        w.insert(kMoveTarget, c.move);
        run_omega_sequence(frames);
        EXPECT_NEAR(w.number(kOmegaX), c.want_x, 1e-9) << "section " << c.section << " dir " << c.direction;
        EXPECT_NEAR(w.number(kOmegaY), c.want_y, 1e-9) << "section " << c.section << " dir " << c.direction;
    }
}

TEST_F(OmegaSequenceTest, TheSpinSoundStartsOnlyWhileEffectsAreHeardAndStopsAtRest) {
    level_frame::TestSoundBank bank;
    bank.add_sound(88);
    w.insert(kSpinRate, 100);
    w.insert(kSpinTarget, 100);
    run_omega_sequence(frames);
    EXPECT_FALSE(w.has(kTrainy2));
    EXPECT_FALSE(AudioManager::is_channel_playing(2));
    // The first run left no mark although the machine was spinning, so the sound can still start
    // once effects are heard. kTrainy2 is the mark that it runs.
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    run_omega_sequence(frames);
    EXPECT_TRUE(w.has(kTrainy2));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), 2);
    EXPECT_EQ(level_frame::TestSoundBank::heard(88).volume_db, -10) << "the loop 10 dB down";
    // The target goes to 0 together with the rate; with 100 left as the target the machine would
    // not be at rest.
    w.set(kSpinTarget, 0);
    w.set(kSpinRate, 0);
    run_omega_sequence(frames);
    EXPECT_FALSE(w.has(kTrainy2));
}

TEST_F(OmegaSequenceTest, SparksFlyOnlyPastTheSpinThreshold) {
    // The limit itself, 200, gives no spark, and the sign of the spin makes no difference.
    for (double spin : {200.0, -200.0, 200.5, -300.0}) {
        frames.working().clear();
        next_tick();
        w.insert(kSpinRate, spin);
        w.insert(kSpinTarget, spin);
        // A second more on the clock makes the sparks' timer due in this row.
        frames.frame_time += 1;
        run_omega_sequence(frames);
        EXPECT_EQ(made(kEffectsList).size(), std::fabs(spin) > 200 ? 1u : 0u) << spin;
    }
}

// A spark flies off the machine's middle on Front: up the shaft (sections
// up to 2) every 0.2 s at 100 + r(100) opacity, turned 225 + r(180) and
// spinning at the spin's target - 100 + r(300), 3.2 times an effect; from
// the tunnel on every 0.15 s at 315 + r(360), spinning at r(360), 1.65
// times. Each a red frame 28 fading by 450. Each row takes draws to their
// tops.
TEST_F(OmegaSequenceTest, SparksFlyAtTheTopsOfTheirDraws) {
    // A row reads only what its seed fixes; the rest is marked with this value, which is none of
    // the expected figures.
    constexpr double kNotRead = -1;
    struct Case {
        const char* what;
        double section;
        level_frame::Draws draws;
        double opacity, angle, spin;
        float size;  // times an effect's
    };
    const Case cases[] = {
        {"the shaft's opacity and turn", 2, {{100, 99}, {180, 179}}, 199, 225 + 179 - 360, kNotRead, 3.2f},
        {"the shaft's spin", 2, level_frame::draws_after(2, {{300, 299}}), kNotRead, kNotRead, 300 - 100 + 299, 3.2f},
        {"the tunnel's opacity and turn", 3, {{100, 99}, {360, 359}}, 199, 315 + 359 - 360, kNotRead, 1.65f},
        {"the tunnel's spin", 3, level_frame::draws_after(2, {{360, 359}}), kNotRead, kNotRead, 359, 1.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames.working().clear();
        init_parameter_keys(frames);
        next_tick();
        w.insert(kSection, c.section);
        w.insert(kSpinRate, 300);
        w.insert(kSpinTarget, 300);
        w.insert(kOmegaX, 640);
        w.insert(kOmegaY, 300);
        frames.frame_time += 1;
        // Seeded last before the run, since a draw in between would shift the ones the row names.
        random_seed = level_frame::seed_for(c.draws);
        run_omega_sequence(frames);
        const std::vector<Sprite*> sparks = made(kEffectsList);
        ASSERT_EQ(sparks.size(), 1u);
        const Sprite& spark = *sparks[0];
        EXPECT_EQ(spark.layer->name, "Front");
        EXPECT_EQ(spark.exact_x, w.number(kOmegaX));
        EXPECT_EQ(spark.exact_y, w.number(kOmegaY));
        EXPECT_EQ(spark.get_frame(), 28);
        EXPECT_FLOAT_EQ(spark.get_scaled_width(), c.size * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(spark.get_scaled_height(), c.size * object_type(kEffectsList).height);
        EXPECT_EQ((std::vector<int>{spark.blend_color.r, spark.blend_color.g, spark.blend_color.b}),
                  (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(value(spark, kEffectsSubOpacity), 450);
        if (c.opacity != kNotRead) {
            EXPECT_EQ(value(spark, kEffectsOpacity), c.opacity);
            EXPECT_FLOAT_EQ(spark.get_angle(), c.angle);
        }
        if (c.spin != kNotRead) {
            EXPECT_EQ(value(spark, kEffectsAngle), c.spin);
        }
    }
}

TEST_F(OmegaSequenceTest, TheFlyersMarkIsClearedAndTheShaftChaseNeedsItsBox) {
    Sprite* flyer = make(kFlyerList, 0, 0);
    set_value(*flyer, kFlyerVariant, 1);
    w.insert(kSection, 1);
    w.insert(kBehave, 0);
    run_omega_sequence(frames);
    EXPECT_EQ(value(*flyer, kFlyerVariant), 0);
    EXPECT_EQ(w.number(kBehave), 0) << "no shaft box, no chase";
    set_value(*make(kSolidBlockList, 0, 0), kSolidBlockTag, kSolidBlockPoundFloor);
    run_omega_sequence(frames);
    EXPECT_EQ(w.number(kBehave), 1) << "the chase has started";
}

TEST_F(OmegaSequenceTest, TheBoatTheMachineAndItsLoosePartsGoToTheirOwnGroups) {
    w.insert(kOmegaX, 300);
    w.insert(kOmegaY, 200);
    w.insert(kOmegaBoatX, 900);
    w.insert(kOmegaBoatY, 700);
    // The animation and the loose flag decide the group: "Random" rides on the boat's keys at
    // (900, 700), an "Omega" part goes to the centre plus its resting offset of 1, and a loose one
    // keeps its own place.
    Sprite* boat = part(0);
    boat->set_animation("Random");
    Sprite* attached = part(0);
    attached->set_animation("Omega");
    Sprite* loose = part(0);
    loose->set_animation("Omega");
    loose->set_position(50, 60);
    set_value(*loose, kOmegaLoose, 1);
    run_omega_sequence(frames);
    EXPECT_EQ(boat->get_x(), 900) << "the boat rides on its keys";
    EXPECT_EQ(attached->get_x(), 301) << "the machine's part at the centre";
    EXPECT_EQ(loose->get_x(), 50) << "a loose part flies on its own";
    EXPECT_GT(value(*loose, kOmegaLooseSpeedY), 0) << "and falls";
}

}  // namespace omega_sequence_test
