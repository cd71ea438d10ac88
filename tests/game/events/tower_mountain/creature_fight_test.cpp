/*
 * Checks the mountain creature's boss fight from two sides. The first fixture turns the fight's
 * flag on, stands an actor at 1700, 480 and runs the whole fight routine, so its tests steer by
 * the keys of the working store and read back the sprites made and the keys left. The rig fixture
 * adds a body at 1000, 400 and runs the body update alone, to see where the hanging parts are put.
 * Both rest on the phase number in the store, where 400 starts the death phase.
 */
#include <gtest/gtest.h>

#include "game/events/tower_mountain/creature_fight.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace creature_fight_test {

using tower_mountain_test::TowerMountainFixture;

class CreatureFightTest : public ::testing::Test, public TowerMountainFixture {
protected:
    CreatureFightTest() {
        set_flag(frames, LevelFlag::kDarkCaveFight, true);
        actor = make(kDemoList, 1700, 480);
    }
    Sprite* actor = nullptr;
};

TEST_F(CreatureFightTest, OneRequestMakesOneCreatureWithItsPartsAndKeys) {
    Store w = working(frames);
    // The request is inserted with the value 0 and is still taken: the key's presence counts, not
    // its number.
    w.insert(kMakeEyethunk, 0);
    w.insert(kCreatureDir, 1);
    run_mountain_creature_boss_fight(frames);
    EXPECT_FALSE(w.has(kMakeEyethunk));
    const std::vector<Sprite*> parts = made(kPartList);
    ASSERT_EQ(parts.size(), 11u);
    for (int n = 0; n < 11; ++n) {
        EXPECT_EQ(value(*parts[n], kCreaturePartNumber), n);
        EXPECT_TRUE(parts[n]->is_animation("Eyethunk"));
        EXPECT_TRUE(parts[n]->is_visible());
        // The parts start 220 pixels right of the actor, 1700 + 220 = 1920, while the four NPCs
        // below start at the actor's own x.
        EXPECT_EQ(value(*parts[n], kCreaturePlacedX), 1920);
    }
    EXPECT_EQ(parts[2]->get_frame(), 1);
    EXPECT_EQ(value(*parts[2], kCreatureAngle), 180);
    EXPECT_EQ(value(*parts[4], kCreatureSwingAngle), 180);
    EXPECT_EQ(value(*parts[0], kCreatureRole), kCreatureRoleArm);
    EXPECT_EQ(value(*parts[8], kCreatureRole), kCreatureRoleChain);
    EXPECT_EQ(parts[9]->blend_color.r, 195);

    const std::vector<Sprite*> npcs = made(kNpcList);
    ASSERT_EQ(npcs.size(), 4u);
    const double types[] = {kCreatureContactBox, kCreaturePart10Npc, kCreatureAttackerPart, kCreatureCore};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(value(*npcs[i], kNpcType), types[i]);
        EXPECT_EQ(npcs[i]->get_x(), 1700);
        EXPECT_EQ(value(*npcs[i], kNpcEnabled), 0);
    }
    EXPECT_EQ(value(*npcs[0], kNpcWidth), 280);
    EXPECT_EQ(value(*npcs[2], kNpcHealth), 1300);
    EXPECT_EQ(value(*npcs[3], kNpcLight), 1);
    EXPECT_EQ(made(kHudItemList).size(), 2u);

    EXPECT_EQ(w.number(kCreatureDir), 1) << "a key left from before keeps its value";
    EXPECT_EQ(w.number(kCreatureSpeedMax), 500);
    EXPECT_EQ(w.number(kCreatureSilverY), 480);

    // The request key is gone by now, so a second pass must leave 11 parts; a request taken twice
    // would show as 22 after a commit.
    next_tick();
    run_mountain_creature_boss_fight(frames);
    EXPECT_EQ(count(kPartList), 11) << "the request was taken";
}

TEST_F(CreatureFightTest, TheEyesAreSeededOnlyWhileAbsentAndBeforeTheDeathPhase) {
    part(kCreatureBody, 500, 300);
    Store w = working(frames);
    w.insert(kCreatureActive, 400);
    run_mountain_creature_boss_fight(frames);
    EXPECT_FALSE(w.has(kRedEye1X));
    // One below the limit. 400 has just left the eye keys out, so the pair of runs pins the edge
    // of the phase.
    w.set(kCreatureActive, 399);
    run_mountain_creature_boss_fight(frames);
    EXPECT_TRUE(w.has(kRedEye1X));
    EXPECT_TRUE(w.has(kRedEye2Y));
    // With the first eye present nothing is seeded: the keys only follow.
    w.remove(kRedEye2Y);
    run_mountain_creature_boss_fight(frames);
    EXPECT_FALSE(w.has(kRedEye2Y));
}

TEST_F(CreatureFightTest, TheSecondAttackerWaitsForThePhaseAndTheViewForItsSwitch) {
    Store w = working(frames);
    w.insert(kCreatureActive, 0);
    w.insert(kCreatureScroll, 1);
    w.insert(kCreatureWalls, 1);
    set_global(frames, kGlobalDeveloperView, 1);
    set_value(*actor, kDemoDirection, 1);
    run_mountain_creature_boss_fight(frames);
    EXPECT_EQ(value(*actor, kDemoDirection), 1) << "the second attacker did not turn to the player";
    EXPECT_EQ(w.number(kCreatureWalls), 1) << "no arena walls and view while global 81 is set";
    EXPECT_FALSE(w.has(kBossMax)) << "no boss bar yet";
    // A text in place of the phase number is not equal to 0, so the gate that held at 0 opens. The
    // view switch is cleared in the same step, which lets the wall stage go from 1 to 2.
    w.set_text(kCreatureActive, "x");
    set_global(frames, kGlobalDeveloperView, 0);
    set_value(*make(kHudItemList, 0, 0, kLayerTop), kHudItemKind, kHudKindBossFrame);
    run_mountain_creature_boss_fight(frames);
    EXPECT_EQ(value(*actor, kDemoDirection), -1) << "a text counts as not 0: the attacker turned to the player";
    EXPECT_EQ(w.number(kCreatureWalls), 2);
    EXPECT_TRUE(w.has(kBossMax));
}

// The body's placed position equals its sprite position, so a pass starts with the body at rest
// and a part's movement comes from its own hang settings. Phase 100 keeps the fight short of the
// death phase.
class CreatureRigTest : public CreatureFightTest {
protected:
    CreatureRigTest() {
        working(frames).insert(kCreatureDir, 1);
        working(frames).insert(kCreatureActive, 100);
        body = part(kCreatureBody, 1000, 400);
        set_value(*body, kCreatureRole, kCreatureRoleCore);
        set_value(*body, kCreatureAngle, 30);
        set_value(*body, kCreaturePlacedX, 1000);
        set_value(*body, kCreaturePlacedY, 400);
    }
    Sprite* hanging(double number, double role, double follow) {
        // Parts start at 0, 0, so a part that a pass leaves unplaced can be told by its x of 0.
        Sprite* p = part(number, 0, 0);
        set_value(*p, kCreatureRole, role);
        set_value(*p, kCreatureFollowMode, follow);
        return p;
    }
    Sprite* body = nullptr;
};

TEST_F(CreatureRigTest, ThePartsMirrorWithTheCrawlButTheTendonDoesNot) {
    Sprite* tendon = hanging(kCreatureTendonPart, kCreatureRoleLoose, kCreatureSnap);
    Sprite* part10 = hanging(kCreaturePart10, kCreatureRoleLoose, kCreatureSnap);
    working(frames).set(kCreatureDir, -1);
    working(frames).set(kCreatureTendon, 0);
    update_creature_body(frames);
    EXPECT_LT(body->get_scaled_width(), 0);
    EXPECT_LT(part10->get_scaled_width(), 0);
    EXPECT_GT(tendon->get_scaled_width(), 0);
    EXPECT_EQ(body->get_scaled_height(), 2.0f * body->get_image_height());
}

// While the core is lit (light 2) the body trembles by r(11) - 5 degrees,
// here at the top of the draw.
TEST_F(CreatureRigTest, ALitCoreMakesTheBodyTremble) {
    set_value(*npc(kCreatureCore), kNpcLight, 2);
    // The seed makes r(11) give 10, and 10 - 5 = 5 is the largest tilt to one side.
    random_seed = level_frame::seed_for({{11, 10}});
    update_creature_body(frames);
    EXPECT_EQ(value(*body, kCreatureWobble), 5);
}

TEST_F(CreatureRigTest, APartEasesOrSnapsToItsTargetByItsFollowMode) {
    Sprite* easing = hanging(kCreaturePart10, kCreatureRoleLoose, kCreatureEase);
    Sprite* snapping = hanging(kCreaturePart10, kCreatureRoleLoose, kCreatureSnap);
    for (Sprite* p : {easing, snapping}) {
        set_value(*p, kCreatureHangDistance, 100);
        set_value(*p, kCreatureHangAngle, 0);
        set_value(*p, kCreaturePlacedX, 900);
        set_value(*p, kCreaturePlacedY, 400);
    }
    update_creature_body(frames);
    // The target is 100 pixels right of the body: 1100, 400.
    EXPECT_EQ(value(*snapping, kCreaturePlacedX), 1100);
    EXPECT_EQ(snapping->get_x(), 1100);
    // An easing part covers 24 times the tick of its gap. With a tick of 1/60 that is 200 * 24 /
    // 60 = 80 pixels, so 900 becomes 980.
    EXPECT_NEAR(value(*easing, kCreaturePlacedX), 900 + 200 * 24 * level_frame::kTick, 1e-9);
    EXPECT_EQ(easing->get_x(), 980);
    EXPECT_EQ(global(frames, kGlobalScratch11), 1100) << "part 10's target for the tendon";
}

TEST_F(CreatureRigTest, TheChainHangsMirroredWithTheCrawl) {
    Sprite* link = hanging(kCreatureChain5, kCreatureRoleChain, kCreatureSnap);
    for (double facing : {1.0, -1.0}) {
        working(frames).set(kCreatureDir, facing);
        update_creature_body(frames);
        EXPECT_EQ(value(*link, kCreatureChainSetUp), 1);
        EXPECT_EQ(value(*link, kCreatureFollowMode), kCreatureEase);
        // Mirroring turns an angle a into 180 - a, and the body's own 30 degrees are added after
        // that, unmirrored. Facing 1 gives -172 + 30 = -142, up and left of the body; facing -1
        // gives 352 + 30 = 382, the same as 22, down and right.
        const double angle = (facing == 1 ? -172 : 180 + 172) + 30;
        EXPECT_NEAR(value(*link, kCreatureTargetX), 1000 + 150 * cos_degrees(angle), 1e-9) << facing;
        EXPECT_NEAR(value(*link, kCreatureTargetY), 400 + 150 * sin_degrees(angle), 1e-9) << facing;
    }
}

TEST_F(CreatureRigTest, AfterTheDeathSequenceOnlyTheArmsArePlacedThenHeldByName) {
    Sprite* arm = hanging(kCreatureArmPart0, kCreatureRoleArm, kCreatureSnap);
    Sprite* part10 = hanging(kCreaturePart10, kCreatureRoleLoose, kCreatureSnap);
    // Both parts get the same target, so the difference in where they end comes from their roles
    // and not from their goals.
    for (Sprite* p : {arm, part10}) {
        set_value(*p, kCreatureTargetX, 700);
        set_value(*p, kCreatureTargetY, 300);
    }
    Store w = working(frames);
    w.set(kCreatureActive, 400);
    // The four limits frame 590 to 3250 across and 84 to 558 down. The arm's target of 700, 300
    // lies inside them, so the arm is placed there and not held.
    w.insert(kCreatureArmBottomY, 558);
    w.insert(kCreatureArmTopY, 84);
    w.insert(kCreatureArmRightX, 3250);
    w.insert(kCreatureArmLeftX, 590);
    set_global(frames, kGlobalCounter, -9488);
    update_creature_body(frames);
    EXPECT_EQ(arm->get_x(), 700);
    EXPECT_EQ(part10->get_x(), 0) << "placed no more";
    EXPECT_EQ(value(*arm, kCreatureArmHeld), 0) << "inside the arena";
}

}  // namespace creature_fight_test
