/*
 * Tests the chase by the omega machine, up the shaft (section 1) and along the tunnel (section 3),
 * one tick at a time. Each test sets the machine's keys, places the player, grenades, bombs or
 * pieces around it, runs run_omega_sequence once per case and reads the keys and new sprites back.
 * Directions are in degrees with y growing downward: -90 climbs, 90 falls, 0 runs right and 180
 * left. Several tests loop over cases in one scene, so they empty the store and write the keys
 * again, while sprites from earlier cases remain.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace omega_chase_test {

using tower_mountain_test::TowerMountainFixture;

// The machine's chase with its keys as a running chase holds them; the
// player at (500, 400), its chest at y 352.
class OmegaChaseTest : public ::testing::Test, public TowerMountainFixture {
protected:
    OmegaChaseTest() {
        init_parameter_keys(frames);
        set_flag(frames, LevelFlag::kOmegaSequence, true);
        for (StoreKey k : {kSpinRate, kSpinTarget, kSpinAccel, kMove, kMoveTarget, kMoveAccel, kBehave, kBehave2}) {
            w.insert(k, 0);
        }
        w.insert(kMoveDir, -90);
        w.insert(kOmegaX, 500);
        // A kBehave of 0 would make the next tick start the chase and set its opening spin, so
        // tests begin at 1, with the chase running.
        w.set(kBehave, 1);
    }
    // Puts the machine in the shaft at the given height, with the tagged box the shaft's tests
    // rely on. Each call makes another box, so a test that loops gathers several.
    void shaft(double y) {
        w.insert(kSection, 1);
        w.insert(kOmegaY, y);
        set_value(*make(kSolidBlockList, 0, 0), kSolidBlockTag, kSolidBlockPoundFloor);
    }
    // Puts the machine in the tunnel at y 352, level with the player's chest, so only the distance
    // along x decides contact. The eye is optional because contact is expected to do nothing
    // without one; without it the member keeps its earlier value.
    void tunnel(double x, bool with_eye = true) {
        w.insert(kSection, 3);
        w.set(kOmegaX, x);
        w.insert(kOmegaY, 352);
        if (with_eye) eye = part(0);
        if (with_eye) set_value(*eye, kOmegaRing, kOmegaEye);
    }
    // A steady travel: no acceleration this tick.
    void travel(double speed, double direction) {
        w.set(kMove, speed);
        w.set(kMoveTarget, speed);
        w.set(kMoveDir, direction);
    }
    Sprite* effect(double type, int x, int y) {
        Sprite* e = make(kEffectsList, x, y);
        set_value(*e, kEffectsType, type);
        return e;
    }
    // Picks the hits on the player out of the tick's new sprites, since debris is made in the same
    // list and differs in kRandomsValue3.
    std::vector<Sprite*> hit_boxes() {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsValue3) == kHitPlayer) out.push_back(r);
        }
        return out;
    }
    Sprite* eye = nullptr;
    Store w = working(frames);
};

// At y 760 the machine is near enough to touch the player above it. With kBehave2 at 0 it hurts
// for 10 and is thrown down at 900; at 2 it does no harm and keeps climbing toward a speed of 70.
TEST_F(OmegaChaseTest, ShaftContactHurtsAndThrowsTheMachineDownUnlessItIsHarmless) {
    for (double variant : {0.0, 2.0}) {
        w.set(kBehave2, variant);
        shaft(760);
        w.set(kOmegaY, 760);
        w.set(kMove, 0);
        w.set(kMoveDir, -90);
        // No tick passes between the two variants, so the first one's hit box would otherwise be
        // counted in the second.
        frames.new_instances.clear();
        run_omega_sequence(frames);
        if (variant == 0) {
            ASSERT_EQ(hit_boxes().size(), 1u);
            EXPECT_EQ(hit_boxes()[0]->get_x(), 500);
            EXPECT_EQ(value(*hit_boxes()[0], kRandomsValue2), 10);
            EXPECT_EQ(w.number(kMove), 900);
            EXPECT_EQ(w.number(kMoveDir), 90);
            EXPECT_EQ(w.number(kMoveAccel), 1000);
            EXPECT_EQ(w.number(kSpinRate), 100);
        } else {
            EXPECT_TRUE(hit_boxes().empty());
            EXPECT_EQ(w.number(kMoveDir), -90) << "the harmless machine climbs on";
            EXPECT_EQ(w.number(kMoveTarget), 70);
        }
    }
}

// From kBehave 0 the tick starts the chase and sets its spin. The machine at 900 is higher than
// the ceiling allows, so it is put down to 1000 - 64 = 936.
TEST_F(OmegaChaseTest, TheChaseStartsOnceAndTheCeilingHoldsTheMachine) {
    w.set(kBehave, 0);
    shaft(900);
    set_value(*frames.list(kSolidBlockList).instance(1), kSolidBlockShaftCeiling, 1000);
    // Far above the machine, so that no contact throws it down and spoils the climb's values.
    player->set_position(500, 0);
    run_omega_sequence(frames);
    EXPECT_EQ(w.number(kBehave), 1);
    EXPECT_EQ(w.number(kSpinTarget), 500);
    EXPECT_EQ(w.number(kSpinAccel), 400);
    EXPECT_EQ(w.number(kOmegaY), 936) << "no higher than 64 above the box's F";
    EXPECT_EQ(w.number(kMoveTarget), 70);
    EXPECT_EQ(w.number(kMoveDir), -90);
}

TEST_F(OmegaChaseTest, AShaftHitRaisesTheThrowOnlyWhenItIsLowerAndCapsTheSpin) {
    struct Case {
        double move, spin;
        double want_move, want_spin;
    };
    // Each hit sounds 82 at 0.45, -7 dB.
    level_frame::TestSoundBank bank;
    bank.hear(frames, {82});
    set_global(frames, kGlobalPanDivisor, 1);  // each hit from the machine, where its move left it
    // The throw is at least 450 and the spin at most 300: 900 stays and 100 rises to 450, while a
    // spin of 100 stays and 500 drops to 300.
    for (const Case& c : {Case{900, 100, 900, 100}, Case{100, 500, 450, 300}}) {
        level_frame::TestSoundBank::reset_channels();
        // Emptying the store also drops the effects volume, which is why it is set again on the
        // next line, before the hit has to be heard.
        frames.working().clear();
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        for (StoreKey k : {kSpinAccel, kMoveAccel, kBehave2}) w.insert(k, 0);
        w.insert(kBehave, 1);
        w.insert(kOmegaX, 500);
        w.insert(kMoveDir, 0);
        w.insert(kMove, c.move);
        w.insert(kMoveTarget, c.move);
        w.insert(kSpinRate, c.spin);
        w.insert(kSpinTarget, c.spin);
        shaft(1200);
        player->set_position(500, 0);
        effect(kOmegaGrenadeEffect, 600, 1200);
        run_omega_sequence(frames);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{82, 0.45, -7}}));
        // The pan is worked out after the run, because the shaft's hit sounds from where the tick
        // has moved the machine.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, w.number(kOmegaX))}));
        EXPECT_EQ(w.number(kMove), c.want_move) << c.move;
        EXPECT_EQ(w.number(kSpinRate), c.want_spin) << c.spin;
        EXPECT_EQ(w.number(kMoveAccel), 600);
        EXPECT_EQ(w.number(kMoveDir), 90);
        EXPECT_EQ(w.number(kMoveTarget), 0);
    }
}

// The player is kept out of reach, so that the shakes come from the climb alone. The helper runs
// the lambda as one tick of the sequence.
TEST_F(OmegaChaseTest, TheClimbShakesTheViewOnTwoTimers) {
    shaft(1200);
    player->set_position(500, 0);
    expect_shakes_on_two_timers([&] { run_omega_sequence(frames); });
}

// Grenades 200 and about 112 away go together, and the one 600 away stays. The single debris
// appears at the grenade made first, not at the nearest one.
TEST_F(OmegaChaseTest, GrenadesInReachGoWithOneDebris) {
    shaft(1200);
    player->set_position(500, 0);
    const level_frame::Followed near(*effect(kOmegaGrenadeEffect, 700, 1200));
    const level_frame::Followed nearer(*effect(kOmegaGrenadeEffect, 600, 1250));
    const level_frame::Followed far(*effect(kOmegaGrenadeEffect, 1100, 1200));
    run_omega_sequence(frames);
    const std::vector<Sprite*> debris = made(kRandomsList);
    ASSERT_EQ(debris.size(), 1u);
    EXPECT_EQ(debris[0]->get_x(), 700) << "at the first grenade";
    EXPECT_EQ(value(*debris[0], kRandomsValue2), 7);
    // Removed grenades leave their list only once the tick is over.
    next_tick();
    EXPECT_FALSE(near.alive(frames));
    EXPECT_FALSE(nearer.alive(frames));
    EXPECT_TRUE(far.alive(frames));
    EXPECT_EQ(w.number(kMoveDir), 90);
}

// An acceleration of 600 is the mark of a hit. The blast box 200 above the machine gives it while
// the machine climbs, but a machine already falling at 90 ignores the box and keeps 0.
TEST_F(OmegaChaseTest, ThePlayersHitBoxesCountOnlyWhileTheMachineIsNotThrown) {
    for (double direction : {-90.0, 90.0}) {
        frames.working().clear();
        for (StoreKey k : {kSpinRate, kSpinTarget, kSpinAccel, kMoveAccel, kBehave2}) w.insert(k, 0);
        w.insert(kBehave, 1);
        w.insert(kOmegaX, 500);
        w.insert(kMove, 20);
        w.insert(kMoveTarget, 20);
        w.insert(kMoveDir, direction);
        shaft(1200);
        player->set_position(500, 0);
        Sprite* box = make(kRandomsList, 500, 1000);
        set_value(*box, kRandomsValue2, 5);
        set_value(*box, kRandomsDamageType, kDamageTypeBlast);
        run_omega_sequence(frames);
        EXPECT_EQ(w.number(kMoveAccel), direction == 90 ? 0 : 600) << direction;
    }
}

// A piece falls every 4 s at x 240 + r(800), here at the top of the draw.
TEST_F(OmegaChaseTest, ImpactsFallOnlyWhileFewerThanTwoPiecesAreDown) {
    for (int pieces : {1, 3}) {
        frames.working().clear();
        for (StoreKey k : {kSpinRate, kSpinTarget, kSpinAccel, kMove, kMoveTarget, kMoveAccel}) w.insert(k, 0);
        w.insert(kBehave, 1);
        w.insert(kBehave2, 1);
        w.insert(kOmegaX, 500);
        w.insert(kMoveDir, 0);
        shaft(1200);
        player->set_position(500, 0);
        effect(kMountainFloorEffect, 0, 350);
        // The pieces of the last case stay: one, then three.
        for (int i = pieces == 1 ? 0 : 1; i < pieces; ++i) effect(kImpactPieceEffect, 0, 0);
        // Five seconds pass the 4 second timer, so a piece is due in both cases and only the
        // number already down can hold it back.
        frames.frame_time += 5;
        random_seed = level_frame::seed_for({{800, 799}});
        run_omega_sequence(frames);
        // A falling piece shakes the view by 10. With three down none falls, and the 4 that
        // remains is the climb's own shake.
        EXPECT_EQ(value(camera(frames), kScrollShake), pieces == 3 ? 4 : 10) << pieces << " pieces";
        if (pieces == 1) {
            int falling = 0;
            // The piece placed by the test at x 0 is not among those made by the tick, so exactly
            // one is expected, at 240 + 799 = 1039.
            for (const Sprite* e : made(kEffectsList)) {
                if (value(*e, kEffectsType) != kImpactPieceEffect) continue;
                ++falling;
                EXPECT_EQ(e->get_x(), 240 + 799) << "the top of its 240 + r(800)";
            }
            EXPECT_EQ(falling, 1);
        }
    }
}

TEST_F(OmegaChaseTest, TunnelContactThrowsTheMachineLeftAndShakesTheEyeOnlyWithAnEye) {
    // The case without an eye has to come first, because the eye made for the other one stays in
    // the scene.
    for (bool with_eye : {false, true}) {
        frames.working().clear();
        for (StoreKey k : {kSpinRate, kSpinTarget, kSpinAccel, kMoveAccel, kBehave2}) w.insert(k, 0);
        w.insert(kBehave, 1);
        w.insert(kOmegaX, 0);
        w.insert(kMove, 350);
        w.insert(kMoveTarget, 350);
        w.insert(kMoveDir, 0);
        tunnel(700, with_eye);
        frames.new_instances.clear();
        run_omega_sequence(frames);
        if (with_eye) {
            ASSERT_EQ(hit_boxes().size(), 1u);
            EXPECT_EQ(value(*hit_boxes()[0], kRandomsValue2), 10) << "the contact's damage";
            EXPECT_EQ(w.number(kMove), 800);
            EXPECT_EQ(w.number(kMoveDir), 180);
            // The tremor fades by 10 a second from the tick that sets it: 20 - 10 / 60 is about
            // 19.83.
            EXPECT_DOUBLE_EQ(value(*eye, kOmegaEyeTremor), 20 - 10 * level_frame::kTick) << "20, less this tick's fade";
        } else {
            EXPECT_TRUE(hit_boxes().empty());
            EXPECT_EQ(w.number(kMoveDir), 0);
        }
    }
}

TEST_F(OmegaChaseTest, ATunnelHitThrowsTheMachineWithDebrisAndAMachineRunningAheadIsSentBack) {
    w.insert(kMove, 350);
    w.insert(kMoveTarget, 350);
    w.set(kMoveDir, 0);
    tunnel(1000);
    // The bomb is 100 from the machine, within reach, while the player is 500 away and out of
    // contact. The hit also sets the bomb off by bringing its fuse from 30 to 0.
    Sprite* bomb = make(kChargeList, 1100, 352);
    set_value(*bomb, kBombSpriteLook, kExplosiveBomb);
    set_value(*bomb, kChargeFuse, 30);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {82});
    set_global(frames, kGlobalPanDivisor, 1);  // the hit from the machine
    // Taken before the run: unlike the shaft's hit, the tunnel's is panned from where the machine
    // stood before its move.
    const double machine_x = w.number(kOmegaX);
    random_seed = level_frame::seed_for({{400, 399}, {400, 399}});
    // The tunnel's rumble has just shaken, so that the hit's jolt is seen.
    for (LevelTimer t : {LevelTimer::kOmegaLateShakeA, LevelTimer::kOmegaLateShakeB}) {
        // A timer stamped with the present time is not due, so the rumble cannot overwrite the
        // shake of 8 expected below.
        frames.every_timers[static_cast<std::size_t>(t)] = frames.frame_time;
    }
    run_omega_sequence(frames);
    EXPECT_EQ(value(*bomb, kChargeFuse), 0);
    EXPECT_EQ(w.number(kMove), 350);
    EXPECT_EQ(w.number(kMoveAccel), 400);
    EXPECT_EQ(w.number(kMoveDir), 180);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{82, 0.45, -5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, machine_x)}));
    // Two debris either side of the machine, each thrown up at the top of
    // its 500 to 899.
    const std::vector<Sprite*> debris = made(kRandomsList);
    ASSERT_EQ(debris.size(), 2u) << "two debris";
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(debris[i]->exact_x, i == 0 ? 1000 - 160 : 1000 + 160);
        EXPECT_EQ(debris[i]->exact_y, 576);
        EXPECT_EQ(debris[i]->layer->index, kLayerFront);
        EXPECT_EQ(value(*debris[i], kRandomsValue2), 1);
        EXPECT_EQ(value(*debris[i], kRandomsValue3), -90);
        EXPECT_EQ(value(*debris[i], kRandomsValue4), 500);
        // Each debris makes one draw of 400 for its speed, 500 + 399 = 899, which is why the seed
        // pins two draws.
        EXPECT_EQ(value(*debris[i], kRandomsValue5), 899);
        EXPECT_EQ(value(*debris[i], kRandomsGrey), 1);
    }
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel2), 15);

    // A second scene with the same eye: the machine is put far ahead at 2200, and its speed is
    // expected to go from 350 to 1400.
    frames.working().clear();
    for (StoreKey k : {kSpinRate, kSpinTarget, kSpinAccel, kMoveAccel, kBehave2}) w.insert(k, 0);
    w.insert(kMove, 350);
    w.insert(kMoveTarget, 350);
    w.insert(kMoveDir, 0);
    w.insert(kSection, 3);
    w.insert(kOmegaY, 352);
    w.insert(kOmegaX, 2200);
    run_omega_sequence(frames);
    EXPECT_EQ(w.number(kMove), 1400) << "1100 or more ahead of the view";
}

}  // namespace omega_chase_test
