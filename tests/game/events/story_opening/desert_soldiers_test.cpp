#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace desert_soldiers_test {

using level_frame::placeholder_animation;

class SoldiersFixture : public level_frame::LevelFrameFixture {
protected:
    SoldiersFixture() {
        enter_level({{87, {placeholder_animation("Default", 60, 0, -1), placeholder_animation("Red puff", 1, 0, -1),
                           placeholder_animation("Explosion 2", 1, 0, -1)}}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "desert");
        set_string(level_controller(frames), kLevelControllerStrRoom, "18+");
        player_controller(frames).set_position(740, 576);
        p.insert(kVillage17, 25);
    }
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_story_desert(frames); });
    }
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    std::vector<Sprite*> made_effects(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    Store p = progress(frames);
};

class SoldiersRoomTest : public ::testing::Test, public SoldiersFixture {};

TEST_F(SoldiersRoomTest, EachEntryMakesAFreshLiftAndTheSoldiersOfTheStage) {
    p.set(kVillage17, 24);
    enter();
    ASSERT_EQ(made_effects(-989).size(), 1u);
    EXPECT_EQ(made_effects(-989)[0]->get_x(), 1536);
    EXPECT_EQ(made_effects(-989)[0]->get_frame(), 48);
    EXPECT_EQ(made(kPlatformList).size(), 1u);
    EXPECT_EQ(made(kSoldierList).size(), 3u);
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kSoldierList).empty());

    // After the puzzle the soldiers stand elsewhere, and the nut, once
    // found still numbered, arms their talks and falls silent.
    p.set(kVillage17, 26);
    Sprite& nut = place(kObject162List);
    set_value(nut, kObject162LinkId, 3);
    enter();
    EXPECT_EQ(made(kSoldierList).size(), 3u);
    EXPECT_EQ(made(kMarkerList).size(), 3u);
    EXPECT_EQ(value(nut, kObject162LinkId), 0);
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kMarkerList).empty());
}

TEST_F(SoldiersRoomTest, PassingIntoTheRoomReachesThePuzzleOnce) {
    p.set(kVillage17, 24);
    p.insert(kObjective, 0);
    player_controller(frames).set_x(713);
    tick();
    EXPECT_EQ(p.number(kVillage17), 25);
    EXPECT_EQ(p.number(kObjective), 1730);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 740);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
}

TEST_F(SoldiersRoomTest, AFlawedPuzzleNeverOffersTheFriendlySoldier) {
    p.insert(kNight, 1);
    Sprite& friendly = place(kDemoList, 0, 0);
    set_value(friendly, kDemoId, 401);
    player_controller(frames).set_x(1171);
    p.insert(kFlawedBoxPuzzle, 0);
    tick();
    EXPECT_FALSE(p.has(kSoldierFriend));
    EXPECT_EQ(friendly.get_x(), 0);
    p.remove(kFlawedBoxPuzzle);
    tick();
    EXPECT_EQ(p.number(kSoldierFriend), 1);
    EXPECT_EQ(friendly.get_x(), 1504);
}

// The puzzle under way: a lift at a floor, the carrier and the commentator,
// and the keys the room's first scene inserts.
class PuzzleFixture : public SoldiersFixture {
protected:
    PuzzleFixture() {
        lift = &place(kEffectsList, 1536, 576);
        set_value(*lift, kEffectsType, -989);
        carrier = &place(kDemoList, 1600, 640);
        set_value(*carrier, kDemoId, 1);
        commentator = &place(kDemoList, 640, 640);
        set_value(*commentator, kDemoId, 2);
        p.insert_text(kBoxList, "1,2,3,1,2,3,1,2,3,1,2,3");
        for (StoreKey key : {kBoxIndex, kBoxScore, kRemarkTimer, kRemark, kSpeedBonus, kLiftFloor}) p.insert(key, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
    }
    void lift_at(double floor) {
        lift->set_y(576 - 192 * floor);
        set_value(*lift, kEffectsVariable, floor);
        set_value(*lift, kEffectsVariable2, 0);
    }
    void set_state(double s, double clock = 0) {
        set_value(reference_object(frames), kReferenceSceneTimer1, s);
        set_value(reference_object(frames), kReferenceSceneTimer2, clock);
    }
    double state() { return value(reference_object(frames), kReferenceSceneTimer1); }
    // The carrier at the drop point with box number `index` of the list.
    void drop_box(int index, double floor) {
        p.set(kBoxIndex, index);
        lift_at(floor);
        carrier->set_x(1696);
        set_state(3);
        tick();
    }
    Sprite* lift = nullptr;
    Sprite* carrier = nullptr;
    Sprite* commentator = nullptr;
};

class PuzzleTest : public ::testing::Test, public PuzzleFixture {};

struct DeliveryCase {
    int index;  // box 1, 2, 3, 1, ... of the list
    double floor;
    bool right;
    double remark;
};

class DeliveryTest : public ::testing::TestWithParam<DeliveryCase>, public PuzzleFixture {};

TEST_P(DeliveryTest, ABoxIsRightOnlyOneFloorBelowItsNumber) {
    const DeliveryCase& c = GetParam();
    drop_box(c.index, c.floor);
    EXPECT_EQ(p.number(kBoxScore), c.right ? 1 : -1);
    EXPECT_EQ(p.number(kBoxIndex), c.right ? c.index : c.index - 1) << "a wrong box comes again";
    EXPECT_EQ(p.has(kFlawedBoxPuzzle), !c.right);
    EXPECT_EQ(p.number(kRemark), c.remark);
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(string(*carrier, kDemoStrAnimation), "Drop");
}

INSTANTIATE_TEST_SUITE_P(Boxes, DeliveryTest,
                         ::testing::Values(DeliveryCase{1, 0, true, 0}, DeliveryCase{2, 1, true, 0},
                                           DeliveryCase{3, 2, true, 6}, DeliveryCase{3, 0, false, 1},
                                           DeliveryCase{1, 2, false, 1}, DeliveryCase{3, 1, false, 1}));

struct WarningCase {
    int index;
    double warned_floor;
    double drop_floor;
    double remark;  // after the drop
    double state;
};

class WarningTest : public ::testing::TestWithParam<WarningCase>, public PuzzleFixture {};

TEST_P(WarningTest, OnlyTheTwoWarnedMismatchesCollapse) {
    const WarningCase& c = GetParam();
    p.set(kBoxIndex, c.index);
    lift_at(c.warned_floor);
    carrier->set_x(1600);
    set_state(3);
    tick();
    ASSERT_EQ(p.number(kRemark), 2) << "the warning";
    drop_box(c.index, c.drop_floor);
    EXPECT_EQ(p.number(kRemark), c.remark);
    EXPECT_EQ(state(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Warnings, WarningTest,
                         ::testing::Values(WarningCase{2, 0, 0, 0, 5}, WarningCase{1, 1, 1, 0, 5},
                                           WarningCase{2, 0, 2, 5, 4}, WarningCase{2, 0, 1, 3, 4}));

TEST_F(PuzzleTest, TheSpeedStepsAndTheSuccessFollowTheCountOfBoxes) {
    p.set_text(kBoxList, "1,1,1,1,1,1,1,1,1,1,1,1");
    drop_box(2, 0);
    EXPECT_FALSE(p.has(kSpeedStage));
    drop_box(3, 0);
    EXPECT_EQ(p.number(kSpeedStage), 0);
    EXPECT_EQ(p.number(kSpeedBonus), 45);
    EXPECT_EQ(p.number(kRemark), 6);
    drop_box(7, 0);
    EXPECT_EQ(p.number(kSpeedStage), 1);
    EXPECT_EQ(p.number(kSpeedBonus), 90);
    EXPECT_EQ(p.number(kRemark), 7);
    EXPECT_EQ(state(), 4);
    drop_box(12, 0);
    EXPECT_EQ(state(), 6);
}

TEST_F(PuzzleTest, TheNextPickUpTakesTheSameBoxAfterAWrongOne) {
    drop_box(3, 0);  // box 3 at the bottom: wrong, unwarned
    ASSERT_EQ(p.number(kBoxIndex), 2);
    frames.commit_new_instances();
    carrier->set_x(1570);
    set_state(2, 40);
    tick();
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(p.number(kBoxIndex), 3);
    const std::vector<Sprite*> boxes = made_effects(-988);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->get_frame(), 51) << "box 3 again";
}

TEST_F(PuzzleTest, TheNutRaisesTheLiftOnlyBeforeTheEndings) {
    lift_at(2);
    set_state(1);
    set_string(player_sprite(frames), kRobinStrInteract, "3,roadblock");
    tick();
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "");
    EXPECT_EQ(value(*lift, kEffectsVariable), 2) << "floor 3 arrives as floor 2";
    EXPECT_EQ(lift->get_y(), 192);
    EXPECT_EQ(p.number(kLiftFloor), 2);

    set_state(5, 100);
    set_string(player_sprite(frames), kRobinStrInteract, "3,roadblock");
    tick();
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "3,roadblock");
}

TEST_F(PuzzleTest, ARaisedLiftWaitsThenSinksOneFloor) {
    lift_at(1);
    set_value(*lift, kEffectsVariable2, 1);
    int ticks = 0;
    while (value(*lift, kEffectsVariable) == 1 && ticks < 200) {
        tick();
        ++ticks;
    }
    // (100 - 1) / 60 seconds at 60 units a second.
    EXPECT_EQ(ticks, 99);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(lift->get_y(), 576);
    EXPECT_EQ(p.number(kLiftFloor), 0);
}

TEST_F(PuzzleTest, PauseFreezesTheLiftAndTheEndingsButNotTheStorySteps) {
    lift_at(1);
    lift->set_y(500);
    set_state(5, 100);
    p.set(kVillage17, 24);
    player_controller(frames).set_x(713);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_EQ(lift->get_y(), 500);
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneTimer2), 100);
    EXPECT_EQ(p.number(kVillage17), 25);
}

TEST_F(PuzzleTest, TheCollapseExplodesEveryFifthTickDarkensAndResets) {
    p.insert(kFlawedBoxPuzzle, 0);
    player_controller(frames).set_x(900);
    set_state(5);
    int explosions = 0;
    Sprite* dark = nullptr;
    int ticks = 0;
    while (state() == 5 && ticks < 400) {
        tick();
        ++ticks;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Explosion 2")) ++explosions;
            if (value(*e, kEffectsType) == -966) dark = e;
        }
        frames.commit_new_instances();
        if (ticks == 60) {
            EXPECT_EQ(explosions, 12) << "one every fifth tick";
        }
        if (ticks == 150) {
            ASSERT_NE(dark, nullptr);
            EXPECT_GT(value(*dark, kEffectsOpacity), 100);
            EXPECT_EQ(dark->blend_color.a, 255) << "held at full alpha";
        }
    }
    // The darkening moves the clock from 50 to 55, so the explosions stop
    // at tick 174 and the reset comes at tick 215 (clock 220).
    EXPECT_EQ(explosions, 34);
    EXPECT_EQ(ticks, 215);
    EXPECT_FALSE(p.has(kBoxList));
    EXPECT_FALSE(p.has(kBoxIndex));
    EXPECT_TRUE(p.has(kFlawedBoxPuzzle));
    EXPECT_EQ(value(*lift, kEffectsVariable), 0);
    EXPECT_EQ(lift->get_y(), 576);
    EXPECT_EQ(carrier->get_x(), 512);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(value(*dark, kEffectsSubOpacity), 400);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_EQ(player_controller(frames).get_x(), 740);
}

TEST_F(PuzzleTest, TheSuccessShowsItsTextWithANegativeIdAndHandsOverToSceneTwo) {
    set_state(6);
    Sprite* text = nullptr;
    for (int t = 1; t <= 300; ++t) {
        tick();
        for (Sprite* b : made(kTextList)) {
            if (value(*b, kTextId) == -999) text = b;
        }
        frames.commit_new_instances();
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(string(*commentator, kDemoStrAnimation), "Default");
    EXPECT_EQ(carrier->get_x(), 1600 - 62);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 2);
    EXPECT_EQ(state(), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));

    // Room 17 closes the open bubbles every tick, but not this one.
    set_string(level_controller(frames), kLevelControllerStrRoom, "17+");
    tick();
    EXPECT_EQ(value(*text, kTextCloseCountdown), 0);
}

}  // namespace desert_soldiers_test
