#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "tower_fixture.h"

namespace tower_side_rooms_test {

class SideRoomsTest : public tower_fixture::TowerRoomTest {
protected:
    const std::string& transition() { return string(level_controller(frames), kLevelControllerStrTransition); }
};

// "leaved" leads rooms "3+", "8+" and "18+" to the house, once.
TEST_F(SideRoomsTest, LeavedLeadsToTheHouseOnce) {
    for (const char* room : {"3+", "8+", "18+"}) {
        in_room(room);
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        w.insert(kLeaved, 0);
        tick();
        EXPECT_EQ(transition(), "99,house,8+,1,1") << room;
        EXPECT_FALSE(w.has(kLeaved));
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        tick();
        EXPECT_EQ(transition(), "") << room;
    }
}

TEST_F(SideRoomsTest, Room3RaisesTheFliesToThree) {
    in_room("3+");
    tick();
    EXPECT_FALSE(p.has(kGuideFlies));
    for (const double flies : {2.0, 7.0}) {
        p.remove(kGuideFlies);
        p.insert(kGuideFlies, flies);
        tick();
        EXPECT_EQ(p.number(kGuideFlies), flies < 3 ? 3 : flies);
    }
}

// Both meetings of room "8+" on one entry: the tolo one first, then the
// concern's visit, whose scene is the one left loaded.
TEST_F(SideRoomsTest, Room8PlaysItsMeetingsOnEntry) {
    p.insert(kTowerCrafterFlag, 3);
    p.insert(kTheConcernFlag, 4);
    p.insert(kObjective, 0);
    entering("8+");
    tick();
    EXPECT_TRUE(scene_loaded("tower_tolo"));
    EXPECT_TRUE(scene_loaded("doctor_tower"));
    EXPECT_LT(log.find("scene\\tower_tolo"), log.find("scene\\doctor_tower"));
    for (StoreKey k : {kTowerToloFlag, kToloTowerFlag, kTheaterPlaying, kAshArrows}) EXPECT_EQ(p.number(k), 1);
    EXPECT_EQ(p.number(kTheConcernFlag), 5);
    EXPECT_EQ(p.number(kObjective), 2063);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    entering("8+");
    tick();
    EXPECT_FALSE(scene_loaded("tower_tolo")) << "once per game";
}

// Actor 40 times Silver's dash: at 149.9 nothing, the first tick at 150 or
// more takes the actor away and starts the dash; "watchman1" goes on entry.
TEST_F(SideRoomsTest, Room9DashesWhenItsActorsCounterReaches150) {
    in_room("9+");
    p.insert(kWatchman1, 1);
    Sprite& timer = actor(40);
    set_value(timer, kDemoVariable, 148.9);
    tick();
    EXPECT_FALSE(p.has(kWatchman1));
    EXPECT_DOUBLE_EQ(value(timer, kDemoVariable), 149.9);
    EXPECT_FALSE(w.has(kSilverDashX1));
    tick();
    EXPECT_EQ(value(timer, kDemoDestroy), 1);
    EXPECT_EQ(w.number(kSilverDashX1), 688);
    EXPECT_EQ(w.number(kSilverDashY1), 896);
    EXPECT_EQ(w.number(kSilverDashX2), 686);
    EXPECT_EQ(w.number(kSilverDashY2), 40);
    EXPECT_EQ(w.number(kSilverDashFast), 0);
}

// The crafter: freed (1) starts the first scene; the electrified wrench
// leaves a talk controller and the keys; the wrench scene follows a tick
// later, not while the player is held by an item scene.
TEST_F(SideRoomsTest, TheCrafterElectrifiesTheWrench) {
    in_room("20+");
    p.insert(kTowerCrafterFlag, 1);
    p.insert(kGuideFlies, 9);
    p.insert(kWrenchPlus, 0);
    player().set_position(300.7, 200.2);
    step();
    EXPECT_EQ(p.number(kTowerCrafterFlag), 2);
    EXPECT_EQ(p.number(kGuideFlies), 10);
    EXPECT_EQ(value(player(), kMotherMove3), 1888);
    w.insert(kElecWrench, 0);
    set_value(player(), kMotherMove1, kStateItemScene);
    const std::vector<Sprite*> talks = step_made(kMarkerList);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0]->get_x(), 300);
    EXPECT_EQ(talks[0]->get_y(), 200);
    EXPECT_EQ(string(*talks[0], kMarkerStrCommand), "4,3,3588");
    EXPECT_EQ(value(*talks[0], kMarkerKind), 4);
    EXPECT_EQ(value(*talks[0], kTalkControllerArmed), 1);
    EXPECT_EQ(p.number(kElectrifying), 0);
    EXPECT_EQ(p.number(kTowerKeys), 0);
    EXPECT_EQ(p.number(kTowerCrafterFlag), 2) << "held by the item scene";
    set_value(player(), kMotherMove1, 0);
    step();
    EXPECT_EQ(p.number(kTowerCrafterFlag), 3);
    EXPECT_EQ(p.number(kWrenchPlus), 3);
    EXPECT_EQ(w.number(kCutsceneNo), 2);
}

}  // namespace tower_side_rooms_test
