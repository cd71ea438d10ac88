/*
 * Checks which event groups of the tower and mountain areas run in a tick, and what they leave
 * behind. A test places NPCs, effects or creature parts, sets level flags and store keys, then
 * runs one area's encounters or both areas' groups. Whether a group ran is read from its traces: a
 * changed NPC value, a consumed key or a cleared flag. The flags and the working store are shared
 * by both areas, so one group's changes can decide whether a later one runs. The last tests cover
 * the parameters of script loader calls and the creature part queries.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/object1.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace area_groups_test {

using tower_mountain_test::TowerMountainFixture;

class AreaGroupsTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // The NPCs of the type whose group has set them up ("set" 2).
    int count_set_up(double type) {
        // The comparison counts as 0 or 1, so the sum is the number of matching NPCs.
        int n = 0;
        each_instance(frames, kNpcList, [&](Sprite& o) { n += value(o, kNpcType) == type && value(o, kNpcSet) == 2; });
        return n;
    }
};

TEST_F(AreaGroupsTest, EachKindGroupRunsOnlyForItsNpcsAndTheElitesWaitForTheirFlag) {
    // The NPCs start at "set" 1, the step before their group's setup; a group that runs moves them
    // on to 2, which is what count_set_up looks for.
    set_value(*npc(kTowerWatchmanNpc), kNpcSet, 1);
    set_value(*npc(kTowerEliteNpc), kNpcSet, 1);
    set_value(*npc(kMountainChargingEyeNpc), kNpcSet, 1);
    set_flag(frames, LevelFlag::kTowerElites, false);
    ObjectList& npcs = frames.list(kNpcList);
    run_tower_encounters(frames);
    EXPECT_EQ(count_set_up(kTowerWatchmanNpc), 1) << "the watchmen's group ran";
    EXPECT_TRUE(made(kShockCrawlerBodyList).empty()) << "no crawler is here";
    EXPECT_EQ(count_set_up(kTowerEliteNpc), 0) << "the elites' flag is off";
    // Three NPCs were made and three must be selected again: a group that left its own narrowed
    // selection behind would hide the other kinds from the groups after it.
    EXPECT_EQ(npcs.selected_count(), 3) << "the group gives the NPC selection back whole";
    set_flag(frames, LevelFlag::kTowerElites, true);
    run_tower_encounters(frames);
    EXPECT_EQ(count_set_up(kTowerEliteNpc), 1) << "the elites' group ran";
    run_mountain_encounters(frames);
    EXPECT_EQ(count_set_up(kMountainChargingEyeNpc), 1) << "the charging eyes' group ran";
}

TEST_F(AreaGroupsTest, PodsAreHeldStillBeforeTheirGroupAndOtherKindsAreNot) {
    Sprite* pod = npc(kMountainPodNpc);
    Sprite* eye = npc(kMountainChargingEyeNpc);
    // Pod and eye start out equally enabled, so the difference afterwards comes from their kind
    // alone. The pod still reaches "set" 2, so being held still does not keep its group from
    // running.
    set_value(*pod, kNpcEnabled, 1);
    set_value(*pod, kNpcSet, 1);
    set_value(*eye, kNpcEnabled, 1);
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*pod, kNpcEnabled), 0);
    EXPECT_EQ(value(*eye, kNpcEnabled), 1);
    EXPECT_EQ(value(*pod, kNpcSet), 2) << "the pods' group ran";
}

TEST_F(AreaGroupsTest, TheStarsFollowTheirEliteAndStayWhenItIsGone) {
    Sprite* elite = make(kEliteList, 300, 500);
    set_value(*elite, kNEliteOwnerId, 7);
    Sprite* followed = make(kEffectsList, 0, 0);
    Sprite* orphan = make(kEffectsList, 40, 50);
    for (Sprite* stars : {followed, orphan}) set_value(*stars, kEffectsType, kStarsEffect);
    // The stars find their elite by matching this value with the elite's owner id: 7 has a match
    // and moves to (300, 500 - 64 = 436), while 8 has none and keeps its place.
    set_value(*followed, kEffectsVariable4, 7);
    set_value(*orphan, kEffectsVariable4, 8);
    run_tower_encounters(frames);
    EXPECT_EQ(followed->get_x(), 300);
    EXPECT_EQ(followed->get_y(), 500 - 64);
    EXPECT_EQ(orphan->get_x(), 40);
    EXPECT_EQ(orphan->get_y(), 50);
}

TEST_F(AreaGroupsTest, ARoomsFirstTickStopsBothBossFightsButNotTheOmegaSequence) {
    // At 0 the room counts as just started, and both fight flags are cleared before the fights
    // could act on them.
    set_global(frames, kGlobalRoomStarted, 0);
    for (LevelFlag f : {LevelFlag::kSilverFight, LevelFlag::kDarkCaveFight, LevelFlag::kOmegaSequence}) {
        set_flag(frames, f, true);
    }
    progress(frames).insert(kWatchmanBattle, 1);
    // These two keys are probes: a sequence that runs consumes its key, so a key still present
    // shows that its sequence was skipped.
    working(frames).insert(kMakeController, 0);
    working(frames).insert(kMakeEyethunk, 0);
    run_tower_encounters(frames);
    run_mountain_encounters(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kSilverFight));
    EXPECT_FALSE(flag(frames, LevelFlag::kDarkCaveFight));
    EXPECT_TRUE(flag(frames, LevelFlag::kOmegaSequence));
    EXPECT_TRUE(working(frames).has(kMakeEyethunk)) << "the creature fight did not run";
    EXPECT_FALSE(working(frames).has(kSilverLine)) << "the tower boss fight did not run";
    EXPECT_FALSE(working(frames).has(kMakeController)) << "the Omega sequence ran";
}

TEST_F(AreaGroupsTest, BothMountainSetPiecesRunInOneTick) {
    set_flag(frames, LevelFlag::kDarkCaveFight, true);
    set_flag(frames, LevelFlag::kOmegaSequence, true);
    part(kCreatureBody);
    // The actor starts facing 1, so a direction of -1 afterwards can only come from the creature
    // fight, and the consumed controller key only from the Omega sequence.
    Sprite* actor = make(kDemoList, 1700, 480);
    set_value(*actor, kDemoDirection, 1);
    working(frames).insert(kCreatureActive, 1);
    working(frames).insert(kMakeController, 0);
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*actor, kDemoDirection), -1) << "the creature fight's second attacker turned to the player";
    EXPECT_FALSE(working(frames).has(kMakeController)) << "the Omega sequence built its machine";
}

// The end of the tower boss fight clears the working store, area keys and
// all, so the mountain's group of the same tick does not run.
TEST_F(AreaGroupsTest, AFightThatClearsTheStoreLeavesTheLaterAreaGroupOfItsTickUnrun) {
    Sprite* pod = npc(kMountainPodNpc);
    // The pod serves as a probe: the mountain's group would set this to 0, so a 1 left at the end
    // shows that the group never ran.
    set_value(*pod, kNpcEnabled, 1);
    progress(frames).insert(kWatchmanBattle, 3);
    // The death clock stands just short of its end, so this single run finishes the fight and
    // clears the store before the mountain's turn comes.
    working(frames).insert(kSilverDeath, 259.9);
    set_flag(frames, LevelFlag::kSilverFight, true);
    run_area_groups(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kSilverFight));
    EXPECT_TRUE(working(frames).has(kBoogey));
    EXPECT_EQ(value(*pod, kNpcEnabled), 1) << "the pods' group did not run";
}

TEST_F(AreaGroupsTest, AOneNameLoaderCallAfterAThreeNameCallLeavesNoStaleNames) {
    set_flag(frames, LevelFlag::kSharedRoutines, false);  // the names only, no files read
    // Fills all three name slots first, so that a shorter call has old names to blank; otherwise a
    // reader of slot 2 or 3 would see "b" or "c".
    call_load_scene_scripts_3(frames, "a", "b", "c");
    call_load_scene_scripts_1(frames, "d");
    EXPECT_EQ(frames.params.count, 1);
    EXPECT_EQ(frames.params.string(1), "d");
    EXPECT_EQ(frames.params.string(2), "");
    EXPECT_EQ(frames.params.string(3), "");
    // The slots are filled again because the one-name call has just emptied the second and third;
    // after two names only the third must be blank.
    call_load_scene_scripts_3(frames, "a", "b", "c");
    call_load_scene_scripts_2(frames, "d", "e");
    EXPECT_EQ(frames.params.count, 2);
    EXPECT_EQ(frames.params.string(2), "e");
    EXPECT_EQ(frames.params.string(3), "");
}

// The part queries answer only inside the dark cave fight on the mountain.
TEST_F(AreaGroupsTest, APartQueryWritesThePartsPlaceOrAngleAndNothingWithoutThePartOrItsGroups) {
    set_flag(frames, LevelFlag::kDarkCaveFight, true);
    Sprite* body = part(kCreatureBody, 100, 50);
    set_value(*body, kCreatureAngle, 90);
    // Point 0 answers with the part's own place, x in the counter and y in scratch 3, here 100 and
    // 50; a higher number answers with that image point. The value query puts the angle in scratch
    // 7.
    call_get_eboss_part_point_all_object69(frames, kCreatureBody, 0);
    EXPECT_EQ(global(frames, kGlobalCounter), 100);
    EXPECT_EQ(global(frames, kGlobalScratch3), 50);
    call_get_eboss_part_point_all_object69(frames, kCreatureBody, 3);
    EXPECT_EQ(global(frames, kGlobalCounter), body->get_image_point_x(3));
    call_get_eboss_part_value_all_object69(frames, kCreatureBody, 0);
    EXPECT_EQ(global(frames, kGlobalScratch7), 90);

    // The value -1 is none of the answers above, so finding it still there after a query proves
    // that nothing was written.
    set_global(frames, kGlobalCounter, -1);
    set_global(frames, kGlobalScratch7, -1);
    call_get_eboss_part_point_all_object69(frames, kCreatureArmPart0, 0);
    EXPECT_EQ(global(frames, kGlobalCounter), -1) << "no part 0";
    set_flag(frames, LevelFlag::kDarkCaveFight, false);
    call_get_eboss_part_value_all_object69(frames, kCreatureBody, 0);
    EXPECT_EQ(global(frames, kGlobalScratch7), -1) << "the fight's group is off";
    set_flag(frames, LevelFlag::kDarkCaveFight, true);
    // The fight's flag is on again, so the area key at 0 is the one thing left that can stop this
    // query.
    working(frames).set(kMountain, 0);
    call_get_eboss_part_point_all_object69(frames, kCreatureBody, 0);
    EXPECT_EQ(global(frames, kGlobalCounter), -1) << "not on the mountain";
}

}  // namespace area_groups_test
