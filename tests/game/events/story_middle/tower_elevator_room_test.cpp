#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object31.h"
#include "tower_fixture.h"

namespace tower_elevator_room_test {

class ElevatorRoomTest : public tower_fixture::TowerRoomTest {
protected:
    ElevatorRoomTest() { in_room("18+"); }
    Sprite& car(int x) {
        Sprite& c = place(kObject162List, x, 500);
        set_value(c, kObject162Kind, kKindElevatorCar);
        return c;
    }
};

// Armed, the scene starts once left of x 576 and turns the cars left of
// x 1280 into marks of the scene; "badink" turns them back.
TEST_F(ElevatorRoomTest, TheElevatorSceneStartsOnceAndBadinkGivesTheCarsBack) {
    p.insert(kTriggerSilver3, 1);
    Sprite& near = car(400);
    Sprite& far = car(1280);
    player().set_position(575, 500);
    entering("18+");
    tick();
    EXPECT_TRUE(scene_loaded("silver_elevator_guards"));
    EXPECT_FALSE(p.has(kTriggerSilver3));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(near, kObject162Kind), -kKindElevatorCar);
    EXPECT_EQ(value(far, kObject162Kind), kKindElevatorCar);
    w.insert(kBadink, 1);
    tick();
    EXPECT_FALSE(w.has(kBadink));
    EXPECT_EQ(value(near, kObject162Kind), kKindElevatorCar);
}

// While the player rides the elevator the scene waits, and the player is
// centred on the first mark every tick.
TEST_F(ElevatorRoomTest, RidingTheElevatorCentresThePlayerOnTheFirstMark) {
    p.insert(kTriggerSilver3, 1);
    Sprite& mark = car(400);
    car(500);
    player().set_position(100, 500);
    set_value(player(), kMotherMove1, kStateElevator);
    tick();
    EXPECT_TRUE(p.has(kTriggerSilver3));
    EXPECT_EQ(value(player(), kMotherX), box_centre_x(mark));
    EXPECT_EQ(player().exact_x, round_half_up(box_centre_x(mark)));
}

TEST_F(ElevatorRoomTest, RightOfTheSceneTheActorsLeave) {
    p.insert(kTriggerSilver3, 1);
    Sprite& guard = actor(22);
    player().set_position(576, 500);
    tick();
    EXPECT_EQ(value(guard, kDemoDestroy), 1);
    EXPECT_TRUE(p.has(kTriggerSilver3));
}

// "silverstart" starts the third battle from actor 24: the fight's body at
// Silver, and the car's box lowered when above the player.
TEST_F(ElevatorRoomTest, SilverstartStartsTheThirdBattleFromActor24) {
    w.insert(kSilverStart, 1);
    tick();
    EXPECT_TRUE(w.has(kSilverStart)) << "waits for actor 24";
    Sprite& starter = actor(24);
    place(kSilverList, 333, 444);
    Sprite& box = place(kSolidBlockList, 0, 100);
    set_value(box, kSolidBlockTag, kSolidBlockCarBox);
    player().set_position(0, 111);
    p.insert(kWatchmanBattle, 2);
    const std::vector<Sprite*> bodies = step_made(kNpcList);
    EXPECT_FALSE(w.has(kSilverStart));
    EXPECT_EQ(p.number(kWatchmanBattle), 3);
    EXPECT_TRUE(flag(frames, LevelFlag::kSilverFight));
    EXPECT_TRUE(is_destroyed(starter));
    EXPECT_EQ(w.number(kCutsceneNo), 2);
    ASSERT_EQ(bodies.size(), 1u);
    const Sprite& body = *bodies[0];
    EXPECT_EQ(body.get_x(), 333);
    EXPECT_EQ(body.get_y(), 444);
    EXPECT_EQ(layer_index_of(body), kLayerCollisions);
    // Kind, fall, box, health, death and vulnerability of the fight's body.
    EXPECT_EQ((std::vector<double>{value(body, kNpcType), value(body, kNpcGravity), value(body, kNpcWidth),
                                   value(body, kNpcHeight), value(body, kNpcHealth), value(body, kNpcMaxHealth),
                                   value(body, kNpcDeathStyle), value(body, kNpcVulnerable)}),
              (std::vector<double>{kFinaleBossBody, 800, 80, 96, 900, 900, 2, 1}));
    EXPECT_EQ(string(body, kNpcStrWeaknesses), "1,1,1,1,1,1,-1,1,1,1");
    EXPECT_EQ(box.get_y(), 138);
    EXPECT_EQ(box.get_height(), 26);
}

// "boogey" counts the stopped actors while below 2; only 2 exactly starts
// the third cutscene, so two actors stopping at 1 skip it.
TEST_F(ElevatorRoomTest, BoogeyStartsTheThirdSceneOnlyAtTwo) {
    Sprite& left = actor(22);
    Sprite& right = actor(23);
    set_value(left, kDemoStopped, 1);
    w.insert(kBoogey, 0);
    tick();
    EXPECT_EQ(w.number(kBoogey), 1);
    EXPECT_EQ(value(left, kDemoDirection), 1);
    EXPECT_EQ(string(left, kDemoStrAnimation), "Default");
    set_value(right, kDemoStopped, 1);
    tick();
    EXPECT_EQ(w.number(kBoogey), 3);
    EXPECT_NE(w.number(kCutsceneNo), 3);
    w.set(kBoogey, 2);
    tick();
    EXPECT_FALSE(w.has(kBoogey));
    EXPECT_EQ(w.number(kCutsceneNo), 3);
    EXPECT_EQ(value(player(), kMotherMove3), 448);
}

// After the black tower, Mina's return: its scene, "blacktower2" 4 and the
// first row of the table, numbers and strings in their cells.
TEST_F(ElevatorRoomTest, MinasReturnWritesTheFirstTableRow) {
    Array& table = place<Array>(kScratchTableList, 0, 0, kLayerTop);
    table.resize(10, 50, 1);
    Sprite& guard = actor(23);
    p.insert(kBlackTower2, 3);
    tick();
    EXPECT_TRUE(scene_loaded("tower_minasamba"));
    EXPECT_EQ(p.number(kBlackTower2), 4);
    EXPECT_EQ(value(guard, kDemoDestroy), 1);
    EXPECT_EQ(table.get_2d(3, 1).to_string(), "384");
    EXPECT_EQ(table.get_2d(6, 1).to_string(), "5+");
    EXPECT_TRUE(table.get_2d(5, 1).is_string());
    EXPECT_FALSE(table.get_2d(7, 1).is_string());
    EXPECT_EQ(table.get_2d(8, 1).to_string(), "54");
}

TEST_F(ElevatorRoomTest, SilfverStartsTheShaftDash) {
    w.insert(kSilfver, 1);
    tick();
    EXPECT_FALSE(w.has(kSilfver));
    EXPECT_EQ(w.number(kSilverDashY1), -126);
    EXPECT_EQ(w.number(kSilverDashY2), 152);
}

}  // namespace tower_elevator_room_test
