/*
 * Calls the area's four routines directly and checks what they write to sprites, globals and the
 * effects list. The stars routine and routine A put a walker or a charger out of action, changing
 * both the enemy and its separate body sprite. Routine B resets boss parts to their pose. Routine
 * C handles one part a call, the one whose number is in kGlobalCounter, and gives it the place and
 * angle stored in the boss controller. The tests therefore set the counter and the controller
 * before calling it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "first_area_fixture.h"

namespace area_routines_test {

using first_area_test::FirstAreaFixture;

class AreaRoutinesTest : public ::testing::Test, public FirstAreaFixture {
protected:
    // The counter starts at 3, so part(3) is the one routine C would take if a test does not set
    // the counter itself.
    AreaRoutinesTest() { set_global(frames, kGlobalCounter, 3); }

    // Parts start hidden, so a visible one has been shown by a routine. The x differs by number:
    // part 0 stands at 100, part 12 at 220.
    Sprite* part(double number) {
        Sprite* p = make(kPartList, 100 + 10 * number, 200);
        set_value(*p, kBossPartNumber, number);
        p->set_visible(false);
        return p;
    }
    // The controller itself stands at (0, 0), so a part's target can only match x and y by way of
    // the attach values.
    Sprite* controller(double x, double y, double angle) {
        Sprite* c = make(kBossControllerList, 0, 0);
        set_value(*c, kBossControllerAttachX, x);
        set_value(*c, kBossControllerAttachY, y);
        set_value(*c, kBossControllerAttachAngle, angle);
        return c;
    }
};

// One way to hold the routines back: `close` shuts a single gate, and `what` names it in the trace
// of a failed check.
struct ClosedGate {
    const char* what;
    std::function<void(Frames&)> close;
};

// Each routine does nothing at all while a gate of its is closed.
TEST_F(AreaRoutinesTest, NothingHappensWithAGateClosed) {
    const ClosedGate gates[] = {
        {"area key 0", [](Frames& f) { working(f).set(kBlockrock, 0); }},
        {"level groups off", [](Frames& f) { set_flag(f, LevelFlag::kLevelGroups, false); }},
        {"gameplay off", [](Frames& f) { set_flag(f, LevelFlag::kGameplay, false); }},
    };
    Sprite* walker = make(kWalkerBodyList, 50, 50);
    Sprite* enemy = npc(50, 50, 9);
    set_value(*enemy, kNpcType, kBlockrockCharger);
    Sprite* charger = make(kChargerBodyList, 50, 50);
    Sprite* body = part(0);
    // Routine B would zero this pose, so a 4 that survives shows it did not run. Limb 3 does the
    // same for routine C by staying hidden.
    set_value(*body, kBossPartPoseFirst, 4);
    Sprite* limb = part(3);
    controller(1, 2, 30);
    for (const ClosedGate& gate : gates) {
        SCOPED_TRACE(gate.what);
        gate.close(frames);
        for (auto routine : {run_blockrock_stars, run_blockrock_routine_a, run_blockrock_routine_b,
                             run_blockrock_routine_c}) {
            routine(frames);
        }
        EXPECT_EQ(value(*walker, kWalkerBodyState), 0.0);
        EXPECT_EQ(value(*enemy, kNpcSpeed2), 0.0);
        EXPECT_EQ(value(*charger, kChargerBodyState), 0.0);
        EXPECT_EQ(value(*body, kBossPartPoseFirst), 4.0);
        EXPECT_FALSE(limb->is_visible());
        EXPECT_EQ(global(frames, kGlobalCounter), 3.0);
        EXPECT_TRUE(made(kEffectsList).empty());
        // All three gates are opened again, so the next round has only its own gate closed, and
        // after the loop only a group's own flag can hold a routine back.
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kGameplay, true);
        working(frames).set(kBlockrock, 1);
    }
    set_flag(frames, LevelFlag::kBlockrockChargers, false);
    run_blockrock_routine_a(frames);
    EXPECT_EQ(value(*charger, kChargerBodyState), 0.0) << "the chargers' group is off";
    set_flag(frames, LevelFlag::kBlockrockBossFight, false);
    run_blockrock_routine_b(frames);
    run_blockrock_routine_c(frames);
    EXPECT_EQ(value(*body, kBossPartPoseFirst), 4.0) << "the boss fight is off";
    EXPECT_FALSE(limb->is_visible());
}

TEST_F(AreaRoutinesTest, StarsTurnTheSelectedWalkersUpsideDownWithStarsOverTheFirst) {
    // Body and enemy stand far apart, at (40, 60) and (300, 400), so the checks can tell which of
    // the two a sound or an effect was placed from.
    Sprite* body = make(kWalkerBodyList, 40, 60, kLayerFront);
    body->stop_animation();
    Sprite* enemy = npc(300, 400, 12);
    set_value(*enemy, kNpcHurtful, 1);
    set_value(*enemy, kNpcMoving, 1);
    set_value(*enemy, kNpcHardStomp, 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {24});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    frames.params.count = 2;
    run_blockrock_stars(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{24, 2, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)}))
        << "from the walker's body";
    EXPECT_EQ(frames.params.count, 2) << "the caller's count is kept over the sound";
    EXPECT_EQ(value(*body, kWalkerBodyState), kWalkerUpsideDown);
    EXPECT_TRUE(body->is_animation("Upside"));
    EXPECT_EQ(value(*enemy, kNpcSpeed2), -400.0);
    // Compared as text, so the separators and the order count too. Routine A writes a different
    // list, with 60 seventh and 1 ninth.
    EXPECT_EQ(string(*enemy, kNpcStrWeaknesses), "1,1,1,1,1,1,100,1,0,1,1");
    EXPECT_EQ(value(*enemy, kNpcHurtful), 0.0);
    EXPECT_EQ(value(*enemy, kNpcMoving), 0.0);
    EXPECT_EQ(value(*enemy, kNpcHardStomp), 0.0);
    EXPECT_EQ(value(*enemy, kNpcStompable), kStompableYes);
    // ASSERT rather than EXPECT: with no effect made, the test has to stop before it indexes an
    // empty list.
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& stars = *made(kEffectsList)[0];
    EXPECT_EQ(value(stars, kEffectsType), kEnemyStarsEffect);
    // The 12 passed to npc() comes back here, which ties the stars to their enemy.
    EXPECT_EQ(value(stars, kEffectsMoveDir), 12.0);
    EXPECT_TRUE(stars.is_animation("Stars"));
    EXPECT_EQ(stars.layer, &frames.layer(kLayerFront));
    EXPECT_EQ(stars.exact_x, 300) << "over the enemy, not its body";
    EXPECT_EQ(stars.exact_y, std::trunc(400 - enemy->get_scaled_height() - 24));
}

TEST_F(AreaRoutinesTest, RoutineAStunsOnlyLivingChargers) {
    Sprite* enemy = npc(300, 400, 12);
    Sprite* body = make(kChargerBodyList, 300, 400);
    // A timer other than 0 lets the check further down show that the stun resets it.
    set_value(*body, kChargerBodyTimer, 9);
    for (const double type : {kBlockrockWalker, kBlockrockCharger}) {
        set_value(*enemy, kNpcType, type);
        set_value(*enemy, kNpcHealth, 0);
        run_blockrock_routine_a(frames);
        EXPECT_EQ(value(*body, kChargerBodyState), 0.0);
    }
    // The loop ends with the type set to charger, so raising the health from 0 to 1 is the only
    // change between the call that did nothing and the one that stuns.
    set_value(*enemy, kNpcHealth, 1);
    run_blockrock_routine_a(frames);
    EXPECT_EQ(value(*body, kChargerBodyState), kChargerStunned);
    EXPECT_EQ(value(*body, kChargerBodyTimer), 0.0);
    EXPECT_TRUE(body->is_animation("Dizzy"));
    EXPECT_EQ(value(*enemy, kNpcSpeed2), -600.0);
    EXPECT_EQ(string(*enemy, kNpcStrWeaknesses), "1,1,1,1,1,1,60,1,1,1,1");
    EXPECT_EQ(value(*enemy, kNpcHurtful), 0.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10.0);
    // The order matters as well as the count: the stars are made first and the flash second, and
    // the checks below index them that way.
    ASSERT_EQ(made(kEffectsList).size(), 2u) << "its stars and its flash";
    EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsMoveDir), 12.0);
    const Sprite& flash = *made(kEffectsList)[1];
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 400.0);
    EXPECT_EQ(flash.get_frame(), 12);
    EXPECT_EQ(flash.exact_x, 300);
    // The position is cut to a whole pixel: a height of 51 would give 400 - 25.5 = 374.5, and so
    // 374.
    EXPECT_EQ(flash.exact_y, std::trunc(400 - enemy->get_scaled_height() * 0.5)) << "at the enemy's middle";
    EXPECT_EQ(flash.layer, &frames.layer(kLayerSprites));
}

TEST_F(AreaRoutinesTest, RoutineBPutsTheSelectedPartsBackInTheirPose) {
    Sprite* body = part(0);
    set_value(*body, kBossPartHomeY, 333);
    Sprite* limb = part(4);
    Sprite* fist = part(12);
    for (Sprite* p : {body, limb, fist}) {
        // Fills the keys from the first pose value to kBossPartHoldsHome with 7, so that each
        // reset shows. The home y is left out because the body must return to the 333 set above.
        for (int k = kBossPartPoseFirst; k <= kBossPartHoldsHome; ++k) {
            if (k != kBossPartHomeY) set_value(*p, k, 7);
        }
    }
    run_blockrock_routine_b(frames);
    for (Sprite* p : {body, limb, fist}) {
        for (int k = kBossPartPoseFirst; k <= kBossPartPoseLast; ++k) EXPECT_EQ(value(*p, k), 0.0);
    }
    EXPECT_EQ(body->exact_x, 100);
    EXPECT_EQ(body->exact_y, 333);
    // The limb gives up its held home while the fist keeps it, although one call resets the pose
    // of both.
    EXPECT_EQ(value(*limb, kBossPartHoldsHome), 0.0);
    EXPECT_EQ(value(*fist, kBossPartHoldsHome), 7.0);
}

TEST_F(AreaRoutinesTest, RoutineCAttachesThePartNumberedAndMovesTheNumberOn) {
    Sprite* c = controller(500, 600, 45);
    Sprite* limb = part(3);
    // Each rotation gets its own key number as its value, 9, 10 and 11, so the three add up to 30
    // and leaving one out would change the sum.
    for (int k : {kBossPartRotation1, kBossPartRotation2, kBossPartRotation3}) set_value(*limb, k, k);
    Sprite* weak_spot = part(14);

    set_global(frames, kGlobalCounter, 2);
    run_blockrock_routine_c(frames);
    EXPECT_EQ(global(frames, kGlobalCounter), 2.0) << "no part 2: the number stays";
    // The angle is still there for the part that comes next; a call that finds no part does not
    // use it up.
    EXPECT_EQ(value(*c, kBossControllerAttachAngle), 45.0);

    set_global(frames, kGlobalCounter, 3);
    run_blockrock_routine_c(frames);
    EXPECT_EQ(value(*limb, kBossPartTargetX), 500.0);
    EXPECT_EQ(value(*limb, kBossPartTargetY), 600.0);
    EXPECT_TRUE(limb->is_visible());
    // The angle handed over is added to the part's own rotations: 45 + 30 = 75.
    EXPECT_EQ(limb->get_angle(), 45.0f + 9 + 10 + 11);
    EXPECT_EQ(global(frames, kGlobalCounter), 4.0);
    // The angle serves one part only: once used it is replaced by kNoAttachAngle, so the next call
    // adds nothing to the 30.
    EXPECT_EQ(value(*c, kBossControllerAttachAngle), kNoAttachAngle);

    // With no angle handed over a part keeps its own rotations; the weak
    // spot is never shown.
    set_global(frames, kGlobalCounter, 3);
    run_blockrock_routine_c(frames);
    EXPECT_EQ(limb->get_angle(), 30.0f);
    set_global(frames, kGlobalCounter, 14);
    run_blockrock_routine_c(frames);
    EXPECT_FALSE(weak_spot->is_visible());
    // Though it stays hidden, the weak spot still gets its target and moves the number on, from 14
    // to 15.
    EXPECT_EQ(value(*weak_spot, kBossPartTargetX), 500.0);
    EXPECT_EQ(global(frames, kGlobalCounter), 15.0);
}

}  // namespace area_routines_test
