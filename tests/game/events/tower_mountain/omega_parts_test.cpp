/*
 * Checks how the parts of the ring machine are placed, how its eye wobbles and how a loose part
 * flies. A test makes its parts, gives them a ring, an index and a turn, puts the centre or the
 * section into the working store, runs a routine and reads the values left on the sprites.
 * run_omega_sequence places the parts and moves loose ones, run_omega_late_sections works the eye
 * and the view, and update_loose_omega_part is run on one selected part. Expected figures are
 * worked out from kTick, so a rate of 600 a second is 10 in one tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace omega_parts_test {

using tower_mountain_test::TowerMountainFixture;
constexpr double kTick = level_frame::kTick;

class OmegaPartsTest : public ::testing::Test, public TowerMountainFixture {
protected:
    OmegaPartsTest() {
        set_flag(frames, LevelFlag::kOmegaSequence, true);
        // The centre's fraction must not reach the parts: ring 1 is expected at 1000 + 1, not at
        // 1001.4.
        w.insert(kOmegaX, 1000.4);
        w.insert(kOmegaY, 800);
    }
    Sprite* ring_part(double ring, double index, double turn = 0) {
        Sprite* p = part(index);
        p->set_animation(ring == kOmegaEye ? "Omega Eye" : "Omega");
        set_value(*p, kOmegaRing, ring);
        set_value(*p, kOmegaTurn, turn);
        return p;
    }
    // The loose-part group with the one part selected, as the driver runs it.
    void update_loose_omega_part_alone(Sprite* p) {
        // The selection compares addresses, so another part in the list is left out even if its
        // values are the same.
        narrow(frames, kPartList, [&](const FrameObject& o) { return &o == p; }, [&] { update_loose_omega_part(frames); });
    }
    Store w = working(frames);
};

TEST_F(OmegaPartsTest, EachRingIsPlacedAtItsRadiusAndAngleAndTheOuterRingCopiesRingOne) {
    Sprite* ring1 = ring_part(kOmegaRing1, 1, 30);
    Sprite* ring2 = ring_part(kOmegaRing2, 3, -100);
    Sprite* ring3 = ring_part(kOmegaRing3, 1, 10);
    // The turn of 77 must be overwritten by ring 1's 30. The part then stands at 2 x 90 + 30 = 210
    // degrees, 346 from the centre, with its picture turned 90 further, to 300.
    Sprite* outer = ring_part(kOmegaOuterRing, 2, 77);
    Sprite* eye = ring_part(kOmegaEye, 0);
    set_value(*eye, kOmegaEyeAngle, 15);
    run_omega_sequence(frames);
    // Untouched offsets come to rest at 1 on the first tick.
    EXPECT_FLOAT_EQ(ring1->get_angle(), 120);
    EXPECT_DOUBLE_EQ(ring1->exact_x, 1001);
    EXPECT_DOUBLE_EQ(ring1->exact_y, 801);
    EXPECT_FLOAT_EQ(ring2->get_angle(), 170) << "3 x 90 - 100";
    EXPECT_EQ(value(*ring2, kOmegaTurn), 260) << "a turn below 0 is brought into 0 to 360";
    EXPECT_FLOAT_EQ(ring3->get_angle(), 235);
    EXPECT_NEAR(ring3->exact_x, 1000 + 180 * std::cos(235 / kDegreesPerRadian) + 1, 1e-3);
    EXPECT_NEAR(ring3->exact_y, 800 + 180 * std::sin(235 / kDegreesPerRadian) + 1, 1e-3);
    EXPECT_EQ(value(*outer, kOmegaTurn), 30) << "the outer ring takes ring 1's turn";
    EXPECT_FLOAT_EQ(outer->get_angle(), 300);
    EXPECT_NEAR(outer->exact_x, 1000 + 346 * std::cos(210 / kDegreesPerRadian) + 1, 1e-3);
    EXPECT_NEAR(outer->exact_y, 800 + 346 * std::sin(210 / kDegreesPerRadian) + 1, 1e-3);
    EXPECT_FLOAT_EQ(eye->get_angle(), 15);
    EXPECT_DOUBLE_EQ(eye->exact_x, 1001);
}

TEST_F(OmegaPartsTest, OffsetsDecayByEightPerSecondAndRestAtOne) {
    Sprite* p = ring_part(kOmegaRing1, 0);
    // An offset loses 8 times itself a second: 120 loses 120 * 8 / 60 = 16 in this tick, so the
    // part stands at 1000 + 104.
    set_value(*p, kOmegaOffsetX, 120);
    set_value(*p, kOmegaOffsetY, -0.9);
    run_omega_sequence(frames);
    EXPECT_NEAR(value(*p, kOmegaOffsetX), 120 - 120 * 8 * kTick, 1e-9);
    EXPECT_EQ(value(*p, kOmegaOffsetY), 1) << "whole part 0: back to 1, not 0";
    EXPECT_NEAR(p->exact_x, 1000 + 120 - 120 * 8 * kTick, 1e-9);
    EXPECT_DOUBLE_EQ(p->exact_y, 801);
}

TEST_F(OmegaPartsTest, TheEyeWobblesFromTheTunnelOnAndItsTremorFadesInTwoSeconds) {
    Sprite* eye = ring_part(kOmegaEye, 0);
    set_value(*eye, kOmegaEyeTremor, 20);
    w.insert(kSection, 4);
    run_omega_late_sections(frames);
    const double phase = 280 * kTick;
    EXPECT_NEAR(value(*eye, kOmegaEyePhase), phase, 1e-9);
    EXPECT_NEAR(value(*eye, kOmegaEyeTremor), 20 - 10 * kTick, 1e-9);
    EXPECT_NEAR(value(*eye, kOmegaEyeAngle), (26 - 10 * kTick) * std::sin(phase / kDegreesPerRadian), 1e-9);
    // With the tick above this makes 121, enough for 10 a second to use up a tremor of 20; it must
    // stop at 0, which leaves the wobble its steady 6 degrees. The phase has gained about 565 by
    // then, so it has wrapped once.
    for (int t = 0; t < 120; ++t) run_omega_late_sections(frames);
    EXPECT_EQ(value(*eye, kOmegaEyeTremor), 0);
    EXPECT_LT(value(*eye, kOmegaEyePhase), 360) << "the phase wraps";
    EXPECT_LE(std::fabs(value(*eye, kOmegaEyeAngle)), 6.0);

    w.set(kSection, 5);
    const double before = value(*eye, kOmegaEyePhase);
    run_omega_late_sections(frames);
    EXPECT_EQ(value(*eye, kOmegaEyePhase), before) << "section 5 spins the eye instead";
}

TEST_F(OmegaPartsTest, TheLateSectionsShakeTheViewOnTwoTimers) {
    w.insert(kSection, 5);
    expect_shakes_on_two_timers([&] { run_omega_late_sections(frames); });
}

TEST_F(OmegaPartsTest, ALooseHitShakesTheEyeHarder) {
    Sprite* eye = ring_part(kOmegaEye, 0);
    shake_omega_eye(frames);
    EXPECT_EQ(value(*eye, kOmegaEyeTremor), 20);
}

TEST_F(OmegaPartsTest, ALoosePartFliesFallsSpinsAndDarkens) {
    Sprite* p = ring_part(kOmegaRing2, 0);
    p->set_position(100, 100);
    set_value(*p, kOmegaLoose, 1);
    set_value(*p, kOmegaLooseSpeedX, 120);
    set_value(*p, kOmegaLooseSpeedY, 60);
    set_value(*p, kOmegaLooseSpin, 25);
    run_omega_sequence(frames);
    // The move uses the speed from before this tick's gravity: 60 a second is 1 pixel down. Were
    // gravity added first, y would come to about 101.3.
    EXPECT_NEAR(p->exact_x, 101, 1e-9) << "R is twice its speed";
    EXPECT_NEAR(p->exact_y, 101, 1e-9) << "the loose part is not placed round the centre";
    EXPECT_NEAR(value(*p, kOmegaLooseSpeedY), 60 + 1060 * kTick, 1e-9);
    EXPECT_NEAR(p->get_angle(), 10 * kTick, 1e-5);
    EXPECT_EQ(p->blend_color.r, 253);
    EXPECT_EQ(value(*p, kOmegaLooseBounced), 0);

    set_value(*p, kOmegaLooseDark, 300);
    run_omega_sequence(frames);
    EXPECT_EQ(p->blend_color.g, 256 - 46) << "past 255 the shade comes round, light again";
}

TEST_F(OmegaPartsTest, ALoosePartBouncesOnceAtThePlayersLevelAndGoesLowInTheRoom) {
    Sprite* p = ring_part(kOmegaRing1, 0);
    set_value(*p, kOmegaLoose, 1);
    p->set_position(300, player->exact_y);
    set_value(*p, kOmegaLooseSpeedY, 120);
    set_value(*p, kOmegaLooseSpin, 40);
    // The bounce sounds 31 at (20 + r(20)) / 100, +2 dB, unpanned; the seed
    // draws the top.
    level_frame::TestSoundBank bank;
    bank.hear(frames, {31});
    random_seed = level_frame::seed_for({{20, 19}});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    update_loose_omega_part_alone(p);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{31, (20 + 19) / 100.0, 2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(value(*p, kOmegaLooseBounced), 1);
    // Here gravity counts before the bounce: 120 + 17.67 is turned round and halved, to about
    // -68.83. The spin is halved and reversed as well, from 40 to -20.
    EXPECT_NEAR(value(*p, kOmegaLooseSpeedY), -(120 + 1060 * kTick) * 0.5, 1e-4);
    EXPECT_EQ(value(*p, kOmegaLooseSpin), -20);
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    const double speed = value(*p, kOmegaLooseSpeedY);
    update_loose_omega_part_alone(p);
    EXPECT_NEAR(value(*p, kOmegaLooseSpeedY), speed + 1060 * kTick, 1e-9) << "it bounces only once";

    // Taken while the part still exists and asked only after next_tick, when the removal has been
    // carried out; p itself must not be read by then.
    const level_frame::Followed followed(*p);
    p->set_y(1450);  // still rising a little after its bounce
    update_loose_omega_part_alone(p);
    next_tick();
    EXPECT_FALSE(followed.alive(frames));
}

}  // namespace omega_parts_test
