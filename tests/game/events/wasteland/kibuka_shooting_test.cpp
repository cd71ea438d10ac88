// Phase 2 of the puppet fight beyond its shots' timing: the pacing choice,
// the pacing cycle's length, the stun held in the view and its end, the
// explosive from arm 6, the muzzle's flicker, and the spinning hop that
// turns the puppet to a player behind it.
#include <cmath>
#include <vector>

#include "game/events/wasteland/kibuka_fight.h"
#include "tests/game/events/wasteland/kibuka_fixture.h"

namespace {

using wasteland_test::KibukaPhases;
using wasteland_test::kMid;
using kibuka::facing;
using kibuka::move;
using kibuka::phase_timer;

// Leaves ::testing::Test out so that a test can build a fresh instance for each case. A class with
// an unimplemented TestBody could not be created as a local, and reusing one fixture would carry
// timers, parts and progress from case to case.
class KibukaShooting : public KibukaPhases {
public:
    // Starts from no arm picked (kShooting1 at -1) and a shot count of 0, the same pair that the
    // stun and the hop put back. Tests that need a shot under way overwrite both afterwards; z is
    // the phase timer, which selects the stage of the phase.
    Sprite* shooting_at(double z, double facing_to = -1) {
        Sprite* c = controller_in(kKibukaPhaseShooting, z);
        set_value(*c, kBossControllerFacing, facing_to);
        Store p = progress(frames);
        p.insert(kShooting1, -1);
        p.insert(kShooting2, 0);
        return c;
    }
    // Runs a single tick of the phase, so every expectation after a call describes one step from
    // the values set just before it.
    void shoot() { run_selected([&] { run_kibuka_shooting(frames); }); }
};

class KibukaShootingTest : public KibukaShooting, public ::testing::Test {};

TEST_F(KibukaShootingTest, ThePuppetPacesUntil224PastTheMiddleThenSways) {
    struct Case {
        double facing, head_x, move_after, step_direction;
    };
    // The limit lies on the side the puppet faces and includes 224: facing left at kMid - 224 it
    // still steps forward, while one pixel further it sways with no step direction.
    const Case cases[] = {
        {-1, kMid - 224, kKibukaStep, 1}, {-1, kMid - 225, kKibukaSway, 0},
        {1, kMid + 224, kKibukaStep, 1},  {1, kMid + 225, kKibukaSway, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.facing << " " << k.head_x);
        KibukaShooting f;
        Sprite* c = f.shooting_at(15, k.facing);
        f.part(kKibukaHead, k.head_x, 508);
        // The player beside the head, so that no hop turns it.
        f.player_sprite->set_x(k.head_x);
        f.shoot();
        // At the mark of 15 the timer is moved on by 5, past the mark, so the same choice is not
        // made again on the next tick.
        EXPECT_EQ(phase_timer(*c), 20.0);
        EXPECT_EQ(move(*c), k.move_after);
        EXPECT_EQ(value(*c, kBossControllerStepDirection), k.step_direction);
    }
}

TEST_F(KibukaShootingTest, ThePacingCycleIsShorterFromTheFirstDifficulty) {
    struct Case {
        double difficulty, z, z_after;
    };
    // Each pair brackets the wrap: 64 stays and 65 returns to 0 at difficulty 0, while at
    // difficulty 1 that already happens at 50.
    for (const Case& k : {Case{0, 64, 64}, Case{0, 65, 0}, Case{1, 49, 49}, Case{1, 50, 0}}) {
        SCOPED_TRACE(testing::Message() << k.difficulty << " " << k.z);
        KibukaShooting f;
        set_global(f.frames, kGlobalDifficulty, k.difficulty);
        Sprite* c = f.shooting_at(k.z);
        f.shoot();
        EXPECT_EQ(phase_timer(*c), k.z_after);
    }
}

TEST_F(KibukaShootingTest, AStunnedPuppetStepsBackHeldInTheViewAndPacesAgainAfterIt) {
    struct Case {
        double facing, head_x, held_x;
    };
    // Only the side behind the puppet is limited. Facing left it backs to the right, so kMid + 400
    // is pulled in to kMid + 320; in the third case the excess is in front of it, and the head
    // stays at kMid - 400.
    for (const Case& k : {Case{-1, kMid + 400, kMid + 320}, Case{1, kMid - 400, kMid - 320}, Case{-1, kMid - 400, kMid - 400}}) {
        SCOPED_TRACE(testing::Message() << k.facing << " " << k.head_x);
        KibukaShooting f;
        Sprite* c = f.shooting_at(450, k.facing);
        // A shot by arm 6 is under way at 200, so the expected -1 and 0 show that the stun cancels
        // it.
        progress(f.frames).set(kShooting1, 1);
        progress(f.frames).set(kShooting2, 200);
        Sprite* head = f.part(kKibukaHead, k.head_x, 508);
        Sprite* arm5 = f.part(kKibukaArm5, k.head_x, 450);
        Sprite* arm6 = f.part(kKibukaArm6, k.head_x, 450);
        f.player_sprite->set_x(k.head_x);
        f.shoot();
        EXPECT_EQ(move(*c), kKibukaStep);
        EXPECT_EQ(value(*c, kBossControllerStepDirection), -1.0);
        EXPECT_EQ(progress(f.frames).number(kShooting1), -1.0);
        EXPECT_EQ(progress(f.frames).number(kShooting2), 0.0);
        EXPECT_EQ(head->exact_x, k.held_x);
        EXPECT_EQ(arm5->get_frame(), 3);
        EXPECT_EQ(arm6->get_frame(), 4);
    }
    // The stun ends at 545 by setting the timer below zero, which delays the next pacing choice at
    // 15: 55 units away from -40, but only 35 from -20.
    for (double difficulty : {0.0, 1.0}) {
        KibukaShooting f;
        set_global(f.frames, kGlobalDifficulty, difficulty);
        Sprite* c = f.shooting_at(545);
        f.shoot();
        EXPECT_EQ(phase_timer(*c), difficulty > 0 ? -20.0 : -40.0);
    }
}

TEST_F(KibukaShootingTest, ArmSixFiresAnExplosiveTheWayThePuppetFacesAfterItsMuzzleFlickers) {
    Sprite* c = shooting_at(0, 1);
    progress(frames).set(kShooting1, 1);
    progress(frames).set(kShooting2, 113);
    Sprite* arm5 = part(kKibukaArm5, 900, 400);
    set_value(*arm5, kKibukaReach, 40);  // drawn in from an earlier pose
    Sprite* arm6 = part(kKibukaArm6, 950, 400);
    player_sprite->set_x(950);
    enemy_test::Ears ears(frames);
    // Steps 1 and 12 each add a tick: 115 opens the first flicker.
    shoot();
    // The two ticks bring 113 to 115, and reaching that mark skips the count 5 ahead to 120. In
    // the same way 123 becomes 125 and then 130, where the muzzle is back on its plain frame.
    EXPECT_EQ(progress(frames).number(kShooting2), 120.0);
    EXPECT_EQ(arm6->get_frame(), 1 + 4);
    progress(frames).set(kShooting2, 123);
    shoot();
    EXPECT_EQ(progress(frames).number(kShooting2), 130.0);
    EXPECT_EQ(arm6->get_frame(), 1);

    // The tick that ends at 239 does not fire; the one that reaches 240 does.
    progress(frames).set(kShooting2, 237);
    shoot();
    EXPECT_EQ(progress(frames).number(kShooting2), 239.0);
    EXPECT_TRUE(npcs_of(kThrownExplosive).empty());
    EXPECT_TRUE(enemy_test::Ears::heard().empty());
    progress(frames).set(kShooting2, 238);
    shoot();
    // 238 plus 2 reaches 240, fires, and skips to 245, so the next tick cannot fire the same shot
    // again.
    EXPECT_EQ(progress(frames).number(kShooting2), 245.0);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{55, 1.5, 1}}));
    // The arms stand at different x positions, so a sound panned from arm 5 would fail here.
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, arm6->exact_x)})
        << "from the firing arm";
    const std::vector<Sprite*> flashes =
        live_instances(kRandomsList, [](const FrameObject& r) { return value(r, kRandomsGrey) == 1; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_x(), arm6->get_image_point_x(1));
    EXPECT_EQ(flashes[0]->get_y(), arm6->get_image_point_y(1));
    EXPECT_EQ(value(*flashes[0], kRandomsValue2), 2.0);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerSprites);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10.0);
    // The firing arm takes a new pose while the idle one loses the reach of 40 set above, so a
    // shot has to write both arms.
    EXPECT_EQ(value(*arm6, kKibukaReach), -60.0);
    EXPECT_EQ(value(*arm6, kKibukaRestAngle), -90.0);
    EXPECT_EQ(value(*arm5, kKibukaReach), 0.0) << "the idle arm at its own reach again";
    const std::vector<Sprite*> bombs = npcs_of(kThrownExplosive);
    ASSERT_EQ(bombs.size(), 1u);
    const Sprite& bomb = *bombs[0];
    EXPECT_EQ(bomb.get_x(), arm6->get_image_point_x(1));
    EXPECT_EQ(bomb.get_y(), arm6->get_image_point_y(1));
    EXPECT_EQ(layer_index_of(bomb), kLayerSprites);
    EXPECT_EQ(value(bomb, kNpcVariable), 3.0);
    EXPECT_EQ(value(bomb, kNpcSpeed2), -200.0);
    EXPECT_EQ(value(bomb, kNpcAir), 1.0);
    EXPECT_EQ(value(bomb, kNpcDirection), facing(*c));
    EXPECT_EQ(string(bomb, kNpcStrData), "10,100,1,7,59");
    // Rules out the other projectile: with kShooting1 at 1 the shot makes the explosive alone.
    EXPECT_TRUE(npcs_of(kSkullBomb).empty());

    // The shot drawn at 100 takes its arm r(2) from arm 5: from a seed at
    // its top, arm 6.
    KibukaShooting f;
    f.shooting_at(0, 1);
    progress(f.frames).set(kShooting2, 100);
    // Seeded right before the tick, since any random draw in between would use up the prepared
    // value. The draw of 1 is stored as it is in kShooting1, where 1 means arm 6.
    random_seed = level_frame::seed_for({{2, 1}});
    f.shoot();
    EXPECT_EQ(progress(f.frames).number(kShooting1), 1.0);
}

TEST_F(KibukaShootingTest, APlayerBehindThePuppetMakesItHopAroundAndLandInASlam) {
    // The hop: 180 up and down over 30 units, the arms held back.
    Sprite* c = shooting_at(815);
    set_value(*c, kBossControllerMove, kKibukaKnockDown);
    Sprite* head = part(kKibukaHead, 1000, 508);
    Sprite* arm5 = part(kKibukaArm5, 980, 450);
    Sprite* leg = part(kKibukaLeg1, 990, 560);
    // Set beforehand so that the landing can be seen to clear it.
    set_value(*leg, kKibukaPlanted, 1);
    shoot();
    // The hop runs from 800 to 830, so 815 is its middle and the head is at its full height, 508 -
    // 180 = 328.
    EXPECT_NEAR(head->exact_y, 508 - 180, 1e-9);
    EXPECT_EQ(arm5->get_frame(), 3);

    // The landing: every part on the ground line, a slam at its landing.
    set_value(*c, kBossControllerPhaseTimer, 830);
    shoot();
    EXPECT_EQ(phase_timer(*c), 835.0);
    // The arm began above the ground line at 450 and the leg below it at 560, so both must be
    // placed there rather than merely lowered.
    for (const Sprite* p : {head, arm5, leg}) EXPECT_EQ(p->exact_y, 508.0);
    EXPECT_EQ(move(*c), kKibukaSlam);
    // The slam is entered partway, at 60 on its own timer.
    EXPECT_EQ(kibuka::move_timer(*c), 60.0);
    EXPECT_EQ(value(*leg, kKibukaPlanted), 0.0);

    // The end of the landing at 875 clears both the timer and the move, which returns the phase to
    // its ordinary pacing cycle.
    set_value(*c, kBossControllerPhaseTimer, 875);
    shoot();
    EXPECT_EQ(phase_timer(*c), 0.0);
    EXPECT_EQ(move(*c), 0.0);

    // The turn that starts the hop.
    struct Case {
        double facing, player_x;
        bool hops;
    };
    // The head at 1000: behind it means beyond 88 on the side it turns its
    // back to.
    for (const Case& k : {Case{-1, 1089, true}, Case{-1, 1088, false}, Case{1, 911, true}, Case{1, 912, false}}) {
        SCOPED_TRACE(testing::Message() << k.facing << " " << k.player_x);
        KibukaShooting f;
        Sprite* c = f.shooting_at(30, k.facing);
        set_value(*c, kBossControllerMove, kKibukaSway);
        // A shot is pending in all four cases; the ones that hop must drop it.
        progress(f.frames).set(kShooting1, 1);
        progress(f.frames).set(kShooting2, 150);
        f.part(kKibukaHead, 1000, 508);
        f.player_sprite->set_x(k.player_x);
        f.shoot();
        EXPECT_EQ(move(*c), k.hops ? kKibukaKnockDown : kKibukaSway);
        EXPECT_EQ(facing(*c), k.hops ? -k.facing : k.facing);
        // A hop jumps the timer to 800, the start of the range checked above. Without one, 30 lies
        // between marks and is left unchanged.
        EXPECT_EQ(phase_timer(*c), k.hops ? 800.0 : 30.0);
        if (k.hops) {
            EXPECT_EQ(progress(f.frames).number(kShooting1), -1.0);
            EXPECT_EQ(progress(f.frames).number(kShooting2), 0.0);
        }
    }
}

}  // namespace
