#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/object233.h"
#include "tests/game/events/story_late/descent_fixture.h"

namespace descent_end_battle_test {

class EndBattleTest : public descent_fixture::DescentFixture {
protected:
    EndBattleTest() : DescentFixture({20, 63, 68, 69, 98, 72, 120, 99, 119, 89}) {
        in_room("10+");
        p.insert(kFinalBattle, 2);
        p.insert(kRoyalChoiceScore, 1);
        p.insert(kMinaStoryScore, 5);
        place(kCockrobinList, 1000, 500);
    }
    const std::string& transition() { return string(level_controller(frames), kLevelControllerStrTransition); }
    std::vector<Sprite*> measures() { return of_type(kObject162List, kObject162Kind, kKindIvoryMeasure); }
};

// Requests of the end battle wait in the store until its last phase;
// "completion" then ends the story and empties the working store.
TEST_F(EndBattleTest, CompletionWaitsForTheLastPhaseAndLeadsToTheEpilogue) {
    set_flag(frames, LevelFlag::kFinalBattle, true);
    w.insert(kCompletion, 1);
    w.insert(kCrushing, 1);
    w.insert(kDemo666Trigger6, 1);
    step();
    EXPECT_TRUE(w.has(kCompletion));
    EXPECT_TRUE(w.has(kCrushing));
    EXPECT_TRUE(w.has(kDemo666Trigger6));
    EXPECT_EQ(transition(), "");

    p.set(kFinalBattle, 3);
    w.insert(kMeasureRise, 1);
    step();
    EXPECT_EQ(p.number(kFreshTrees), 1);
    EXPECT_TRUE(frames.working().get_entries().empty()) << "the requests not yet handled go too";
    EXPECT_FALSE(flag(frames, LevelFlag::kFinalBattle));
    EXPECT_EQ(transition(), "99,house,23+,1,0,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

TEST_F(EndBattleTest, GoRoomLeadsToTheOtherEpilogueRoom) {
    set_flag(frames, LevelFlag::kFinalBattle, true);
    w.insert(kGoRoom, 1);
    w.insert(kDigitalRate, 3);
    step();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_FALSE(w.has(kDigitalRate));
    EXPECT_FALSE(flag(frames, LevelFlag::kFinalBattle));
    EXPECT_EQ(transition(), "99,house,22+,1,0,1");
}

// Each "measure" raises one; one made at or above the floor line stays
// where it is and never lands.
TEST_F(EndBattleTest, TheIvoryMeasureRisesLandsAndSinks) {
    w.insert(kBattleFloor, 700);
    w.insert(kMeasureRise, 1);
    step_made_quietly(kObject162List);
    EXPECT_TRUE(played(69));
    w.insert(kMeasureRise, 1);
    step();
    ASSERT_EQ(measures().size(), 2u);
    Sprite& measure = *measures()[0];
    EXPECT_EQ(measure.get_x(), 1140);
    bool landed = false;
    for (int t = 0; t < 10 && !landed; ++t) {
        step_made_quietly(-1);
        landed = played(20) && played(63);
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(measure.get_y(), 700);
    step();
    step_made_quietly(-1);
    EXPECT_FALSE(played(20)) << "each lands once";
    for (Sprite* m : measures()) EXPECT_EQ(m->get_y(), 700);

    Sprite& high = place(kObject162List, 500, 600);
    set_value(high, kObject162Kind, kKindIvoryMeasure);
    step_made_quietly(-1);
    EXPECT_EQ(high.get_y(), 600);
    EXPECT_FALSE(played(20));

    w.insert(kMeasureSink, 1);
    step_made_quietly(-1);
    EXPECT_TRUE(played(68));
    for (Sprite* m : measures()) EXPECT_EQ(value(*m, kObject162MeasureSinking), 1);
    const level_frame::Followed followed(measure);
    for (int t = 0; t < 12; ++t) step();
    EXPECT_FALSE(followed.alive(frames)) << "gone 280 below the floor line";
}

// The first bout only makes the counters; each later one restarts the
// bout and counts it.
TEST_F(EndBattleTest, EachStruggleBoutCountsTheButtonMash) {
    p.set(kFinalBattle, 3);
    w.insert(kDemo666Trigger6, 1);
    step_made_quietly(-1);
    EXPECT_TRUE(played(98));
    EXPECT_EQ(w.number(kButtonMasher), 0);
    EXPECT_EQ(w.number(kButtonMasher2), 0);
    w.set(kButtonMasher, 14);
    for (int bout = 1; bout <= 2; ++bout) {
        w.insert(kDemo666Trigger6, 1);
        step();
        EXPECT_FALSE(w.has(kDemo666Trigger6));
        EXPECT_EQ(w.number(kButtonMasher), 0);
        EXPECT_EQ(w.number(kButtonMasher2), bout);
    }
}

// The scene hands the boss over: the fight starts with the enemy in the
// actor's place and the Starworm closes; the scene takes it back.
TEST_F(EndBattleTest, TheBossPassesBetweenSceneAndFight) {
    p.set(kFinalBattle, 3);
    Sprite& actor = place(kDemoList, 1000, 500);
    set_value(actor, kDemoId, kLastBossActor);
    Sprite& head = place(kPartList, 0, 0);
    set_value(head, kRigPartNumber, kBattlePartHead);
    Sprite& scene_effect = place(kEffectsList);
    set_value(scene_effect, kEffectsType, kFinalSceneEffect);
    w.insert(kBattleAnim, 4);
    w.insert(kCockFight, 1);
    const std::vector<Sprite*> made_now = step_made(kNpcList);
    ASSERT_EQ(made_now.size(), 1u);
    EXPECT_EQ(value(*made_now[0], kNpcType), kLastBossNpc);
    EXPECT_EQ(made_now[0]->get_x(), 1000);
    EXPECT_TRUE(is_destroyed(actor));
    EXPECT_TRUE(is_destroyed(scene_effect));
    EXPECT_TRUE(flag(frames, LevelFlag::kSaturnBossFight));
    EXPECT_TRUE(w.has(kCockAct1));
    EXPECT_TRUE(head.is_animation("Starworm Close"));
    EXPECT_EQ(head.get_frame(), 2);
    EXPECT_EQ(w.number(kBattleAnim), kBattleAnimClose);

    w.insert(kCockBlock, 1);
    const std::vector<Sprite*> actors = step_made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(value(*actors[0], kDemoId), kLastBossActor);
    EXPECT_FALSE(flag(frames, LevelFlag::kSaturnBossFight));
}

}  // namespace descent_end_battle_test
