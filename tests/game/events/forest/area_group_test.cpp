/*
 * Checks which of the forest's events run on one tick: a test sets flags and working-store keys,
 * calls an entry point and reads back values that the events rewrite. run_area_groups is used
 * where the area's name or the room-started global decides, run_shockwood_encounters where the
 * flags and the NPC types do. Calls within one test share the fixture's frames, so a later call
 * works on what an earlier one left.
 */
#include <gtest/gtest.h>

#include "game/events/level_dispatch/level_dispatch.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace area_group_test {

using forest_test::ForestFixture;

class ForestGroupTest : public ::testing::Test, public ForestFixture {
protected:
    // A carver fight whose root, when it runs, writes "behave" back as an
    // integer and sets its flag again.
    void arm_carver_fight() {
        Store w = working(frames);
        w.insert(kCircle, 1);
        // The fraction is the probe: a 2.5 that survives means the root never ran, a 2 means that
        // it did.
        w.insert(kBehave, 2.5);
        set_flag(frames, LevelFlag::kCarverFight, true);
    }
};

TEST_F(ForestGroupTest, OutsideTheForestNothingRunsAndTheSetPieceFlagsStay) {
    set_string(*controller, kLevelControllerStrArea, "isi");
    set_global(frames, kGlobalRoomStarted, 0);
    arm_carver_fight();
    set_flag(frames, LevelFlag::kStealth, true);
    run_area_groups(frames);
    EXPECT_EQ(working(frames).number(kShockwood), 0.0);
    EXPECT_EQ(working(frames).number(kBehave), 2.5) << "the carver fight did not run";
    EXPECT_TRUE(flag(frames, LevelFlag::kCarverFight));
    EXPECT_TRUE(flag(frames, LevelFlag::kStealth));
}

TEST_F(ForestGroupTest, TheForestsEnemyTypesRunAndOtherTypesAreNotItsOwn) {
    for (LevelFlag f : {LevelFlag::kShockwoodFloaters, LevelFlag::kShockwoodTurrets, LevelFlag::kShockwoodCrawlers}) {
        set_flag(frames, f, true);
    }
    Sprite* turret = npc(kShockwoodTurret);
    Sprite* other = npc(25);
    Sprite* floater = npc(kShockwoodFloater);
    double id = 0;
    for (Sprite* n : {turret, other, floater}) {
        // A type's root moves this from 1 to 2, so an NPC still at 1 afterwards was taken up by no
        // root.
        set_value(*n, kNpcSet, 1);
        set_value(*n, kNpcId, ++id);
    }
    run_shockwood_encounters(frames);
    EXPECT_EQ(value(*floater, kNpcSet), 2.0) << "set up by its type's root";
    EXPECT_EQ(value(*turret, kNpcSet), 2.0);
    EXPECT_EQ(value(*other, kNpcSet), 1.0) << "type 25 is no forest type";
}

TEST_F(ForestGroupTest, ASetPieceRunsWhileItsFlagIsSet) {
    arm_carver_fight();
    run_shockwood_encounters(frames);
    EXPECT_EQ(working(frames).number(kBehave), 2.0);
    // The pull machine's scene, once its flag is set, holds the camera in
    // its room.
    EXPECT_NE(value(*view_camera, kScrollLeft), 1088);
    // The carver flag is not taken away here, so the check before this line is what ties the 1088
    // to the pull machine's flag.
    set_flag(frames, LevelFlag::kPullMachine, true);
    run_shockwood_encounters(frames);
    EXPECT_EQ(value(*view_camera, kScrollLeft), 1088);
    // The hunt, once its flag is set, drops a hurt retort outside its
    // hiding stage ("behave" is 2 here).
    working(frames).insert(kHurtRetort, 1);
    set_flag(frames, LevelFlag::kStealth, true);
    run_shockwood_encounters(frames);
    EXPECT_EQ(working(frames).number(kHurtRetort), 0);
}

TEST_F(ForestGroupTest, ARoomsFirstTickClearsTheThreeFlagsSoNoSetPieceRuns) {
    // Zero marks a room whose first tick is still to come. The flags set below must be cleared
    // before the encounters are reached, or the carver fight would turn 2.5 into 2.
    set_global(frames, kGlobalRoomStarted, 0);
    arm_carver_fight();
    set_flag(frames, LevelFlag::kPullMachine, true);
    set_flag(frames, LevelFlag::kStealth, true);
    run_area_groups(frames);
    EXPECT_EQ(working(frames).number(kBehave), 2.5) << "the carver fight did not run";
    for (LevelFlag f : {LevelFlag::kPullMachine, LevelFlag::kCarverFight, LevelFlag::kStealth}) {
        EXPECT_FALSE(flag(frames, f));
    }
}

}  // namespace area_group_test
