#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"

namespace blocky_village_test {

class VillageTest : public ::testing::Test, public BlockyRoomFixture {
protected:
    VillageTest() {
        enter_blocky_room("11+", {{kEffectsList, level_frame::still_animations({"Default"}, 30)}});
        set_global(frames, kGlobalBuildSwitch, 0);
        player_controller(frames).set_position(200, 200);
    }
    Sprite& actor(double id, int x = 0) {
        Sprite& a = place(kDemoList, x, 0);
        set_value(a, kDemoId, id);
        return a;
    }
    Sprite& trigger(const std::string& text, int x = 0, int y = 0) {
        Sprite& t = place(kMarkerList, x, y);
        set_string(t, kMarkerStrCommand, text);
        return t;
    }
    int made_count(int list) { return static_cast<int>(made(list).size()); }
};

TEST_F(VillageTest, TheGateStepFiresOnceAfterEntryAtTheGate) {
    p.insert(kVillage17, 0);
    p.insert(kObjective, 0);
    player_controller(frames).set_position(926, 1000);
    enter();
    EXPECT_EQ(p.number(kVillage17), 0) << "never on the entry tick";
    tick();
    EXPECT_EQ(p.number(kVillage17), 1);
    EXPECT_EQ(p.number(kObjective), 1727);
    EXPECT_TRUE(p.has(kTurkosa));
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 926);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    p.set(kObjective, 0);
    tick();
    EXPECT_EQ(p.number(kObjective), 0) << "the stage moved on, so the rule is done";
}

TEST_F(VillageTest, BackPastTheSquareAtStageTwo) {
    p.insert(kVillage17, 2);
    p.insert(kObjective, 0);
    player_controller(frames).set_x(1401);
    tick();
    EXPECT_EQ(p.number(kVillage17), 2);
    player_controller(frames).set_x(1400);
    tick();
    EXPECT_EQ(p.number(kVillage17), 3);
    EXPECT_EQ(p.number(kObjective), 1728);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1406);
}

TEST_F(VillageTest, TheDemoBuildLeavesOnEntryWhileTheGroupStillRuns) {
    set_global(frames, kGlobalBuildSwitch, 1);
    enter();
    EXPECT_EQ(frames.next_frame, 0);
    EXPECT_EQ(global(frames, kGlobalLoadMode), 1);
    EXPECT_TRUE(p.has(kVillage17));
    EXPECT_EQ(made_count(kObstacleList), 1) << "the gate is still placed";
}

TEST_F(VillageTest, StageTenOnEntryBecomesElevenWithoutThatTicksBlocks) {
    p.insert(kVillage17, 10);
    enter();
    EXPECT_EQ(p.number(kVillage17), 11);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAutoplay), "mina,3,1");
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
    EXPECT_EQ(camera(frames).get_x(), 2576);
    EXPECT_EQ(made_count(kObstacleList), 0);
    EXPECT_EQ(made_count(kSoldierList), 4);
    frames.commit_new_instances();

    // A later entry at 11 outside a scene makes the escape's walls.
    set_value(player_controller(frames), kMotherCutscene, 0);
    enter();
    EXPECT_EQ(p.number(kVillage17), 11);
    EXPECT_EQ(made_count(kObstacleList), 3);
}

TEST_F(VillageTest, TheRaidClimbWalksThePlayerOffAndTheRaidLinesClose) {
    p.insert(kVillage17, 11);
    Sprite& line = place(kTextList);
    set_value(line, kTextLineId, 215);
    player_controller(frames).set_position(2552, 676);
    tick();
    EXPECT_EQ(value(player_controller(frames), kMotherMove1), 20);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 2700);
    int dust = 0;
    for (Sprite* e : made(kEffectsList)) dust += value(*e, kEffectsType) == 3 ? 1 : 0;
    EXPECT_EQ(dust, 1);
    EXPECT_EQ(value(line, kTextCloseCountdown), 10) << "the raid's lines are told to close";
}

TEST_F(VillageTest, ActorsAtThePlayersXKeepTheirDirection) {
    player_controller(frames).set_x(500);
    Sprite& left = actor(1, 100);
    Sprite& level = actor(3, 500);
    set_value(level, kDemoDirection, 7);
    tick();
    EXPECT_EQ(value(left, kDemoDirection), 1);
    EXPECT_EQ(value(level, kDemoDirection), 7);
}

TEST_F(VillageTest, TalkTriggersGoWithTheirActorsByTheIdInTheirSixthToken) {
    Sprite& own = trigger("5,100,0,0,Turkosa,1");
    Sprite& not_a_number = trigger("5,101,0,0,Someone,x");
    Sprite& other = trigger("5,102,0,0,Petra,3");
    Sprite& turkosa = actor(1);
    actor(3);  // Petra, still needed at stage 3
    p.insert(kVillage17, 1);
    p.insert(kPetra, 3);
    p.insert(kChemico, 1);
    p.insert(kTurkosa, 0);
    enter();
    EXPECT_EQ(p.number(kVillage17), 2);
    EXPECT_EQ(value(turkosa, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(own));
    EXPECT_FALSE(is_destroyed(not_a_number));
    EXPECT_FALSE(is_destroyed(other));
}

TEST_F(VillageTest, ATriggerWhoseActorTokenIsNoNumberBelongsToActorZero) {
    Sprite& not_a_number = trigger("5,101,0,0,Someone,x");
    Sprite& numbered = trigger("5,102,0,0,Someone,2");
    Sprite& zero = actor(0);
    SelectionScope scope(frames.selection_stack, frames.list(kDemoList));
    keep_if(frames.list(kDemoList), [&](FrameObject& o) { return &o == &zero; });
    destroy_talk_triggers_of_actors(frames);
    EXPECT_TRUE(is_destroyed(not_a_number));
    EXPECT_FALSE(is_destroyed(numbered));
}

TEST_F(VillageTest, PontusGoesWithHisLowTriggersOncePetraIsMet) {
    Sprite& pontus = actor(2);
    Sprite& low = trigger("5,1,0,0,Pontus,2", 0, 721);
    Sprite& high = trigger("5,1,0,0,Pontus,2", 0, 720);
    tick();
    EXPECT_EQ(value(pontus, kDemoDestroy), 0);
    p.insert(kPetra, 1);
    tick();
    EXPECT_EQ(value(pontus, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(low));
    EXPECT_FALSE(is_destroyed(high));
}

TEST_F(VillageTest, MechinasSecondTalkIsArmedAtHerSpot) {
    p.insert(kMechina, 4);
    Sprite& spot = trigger("", 3328, 544);
    Sprite& elsewhere = trigger("", 3328, 545);
    set_global(frames, kGlobalDialogueEvent, 3995);
    tick();
    EXPECT_EQ(p.number(kMechina), 500);
    EXPECT_EQ(string(spot, kMarkerStrCommand), "5,4003,0,0,Mechina,100,2");
    EXPECT_EQ(string(elsewhere, kMarkerStrCommand), "");
}

TEST_F(VillageTest, PetrasSadSceneNeedsPetraOut) {
    player_controller(frames).set_position(3500, 900);
    tick();
    EXPECT_FALSE(p.has(kPetraOut));
    EXPECT_NE(value(player_controller(frames), kMotherMove3), 3524);
    p.insert(kPetraOut, 1);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 2);
    EXPECT_EQ(p.number(kObjective), 0) << "objective is set only where it exists";
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 3524);
    EXPECT_EQ(working(frames).number(kCutsceneNo), 1);
}

// Entering at stage 5 the night falls: the player frozen at (1400, 1408)
// facing left in scene 3, the black overlay over the view and the camera
// held at (1328, 1056).
TEST_F(VillageTest, EnteringAtStage5TheNightFalls) {
    p.insert(kVillage17, 5);
    tick();
    EXPECT_EQ(p.number(kVillage17), 5) << "only on entry";
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 6);
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(value(player, kMotherX), 1400);
    EXPECT_EQ(value(player, kMotherY), 1408);
    EXPECT_EQ(value(player, kMotherDirection), -1);
    EXPECT_EQ(value(player, kMotherCutscene), 1);
    EXPECT_EQ(value(player, kMotherStop), 1) << "frozen";
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ(value(reference, kReferenceCameraHeld), 1);
    EXPECT_EQ(value(reference, kReferenceRoomScene), 3);
    EXPECT_EQ(value(reference, kReferenceSceneClock), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    std::vector<Sprite*> overlays;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kBlackOverlayType) overlays.push_back(e);
    }
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(layer_index_of(*overlays[0]), kLayerHud);
    EXPECT_EQ(overlays[0]->get_frame(), 23);
    EXPECT_EQ(overlays[0]->blend_color.r, 0);
    const Sprite& cam = camera(frames);
    EXPECT_EQ(cam.get_x(), 1328);
    EXPECT_EQ(cam.get_y(), 1056);
    EXPECT_EQ(value(cam, kScrollGoX), 1328);
    EXPECT_EQ(value(cam, kScrollGoY), 1056);
}

}  // namespace blocky_village_test
