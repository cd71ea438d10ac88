#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object89.h"
#include "tower_fixture.h"

namespace tower_roadblock_room_test {

class RoadblockRoomTest : public tower_fixture::TowerRoomTest {
protected:
    RoadblockRoomTest() { set_value(first_sprite(frames, kOverlay141List), kOverlayTool, 0); }
    void tool(double t) { set_value(first_sprite(frames, kOverlay141List), kOverlayTool, t); }
    std::vector<Sprite*> door_sprites() {
        std::vector<Sprite*> out;
        for (Sprite* e : live(kEffectsList)) {
            if (value(*e, kEffectsType) == kRoadblockDoorEffect) out.push_back(e);
        }
        return out;
    }
};

// Door 253: nothing on the entry tick; the tick after, the walker sets off
// with its door sprite, which rides 48 above it from the next tick on; 175
// ticks later the door opens and the walker, sprite and block go.
TEST_F(RoadblockRoomTest, TheWalkerCarriesTheDoorSpriteThroughDoor253) {
    Sprite& walker = actor(1, 500, 400);
    Sprite& block = place(kObstacleList, 896, 300);
    entering("10+");
    step();
    EXPECT_FALSE(p.has(kRoadblock253Open)) << "not on the entry tick";
    const std::vector<Sprite*> made_now = step_made(kEffectsList);
    ASSERT_EQ(made_now.size(), 1u);
    Sprite& door = *made_now[0];
    EXPECT_EQ(p.number(kRoadblock253Open), 0);
    EXPECT_EQ(p.number(kDoor253Flag), 1);
    EXPECT_EQ(value(walker, kDemoSpeedX), 300);
    EXPECT_EQ(door.get_x(), 0) << "not moved in the tick it was made";
    EXPECT_EQ(layer_index_of(door), kLayerSprites);
    EXPECT_EQ(door.get_frame(), 33);
    step();
    EXPECT_EQ(door.get_x(), 500);
    EXPECT_EQ(door.get_y(), 352);
    while (w.has(kRoadblock253Timer) && w.number(kRoadblock253Timer) < 173.5) step();
    EXPECT_EQ(interact(), "");
    step();
    EXPECT_FALSE(w.has(kRoadblock253Timer));
    EXPECT_EQ(interact(), "253,roadblock");
    EXPECT_EQ(value(walker, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(door));
    EXPECT_TRUE(is_destroyed(block));
    EXPECT_TRUE(p.has(kRoadblock253Open)) << "the walk never repeats";
}

// With two walkers the sprite rides the first; with two sprites both ride
// the one walker.
TEST_F(RoadblockRoomTest, DoorSpritesRideTheSelectedWalkersInTurn) {
    p.insert(kRoadblock253Open, 0);
    in_room("10+");
    for (const int walkers : {2, 1}) {
        std::vector<Sprite*> sprites;
        actor(1, 100, 400);
        if (walkers == 2) actor(1, 700, 400);
        for (int i = 0; i < 3 - walkers; ++i) sprites.push_back(&effect_of_type(kRoadblockDoorEffect));
        tick();
        for (Sprite* s : sprites) {
            EXPECT_EQ(s->get_x(), 100) << walkers;
            EXPECT_EQ(s->get_y(), 352);
        }
        each_instance(frames, kDemoList, [](Sprite& a) { set_value(a, kDemoId, 0); });
        for (Sprite* s : sprites) set_value(*s, kEffectsType, 0);
    }
}

// Door 252 opens on the first tick an elite guard shows "Hurt", once, and
// not when the checkpoint loader already handled it.
TEST_F(RoadblockRoomTest, AHurtEliteOpensDoor252Once) {
    p.insert(kRoadblock253Open, 0);
    p.insert(kGuideFlies, 1);
    in_room("10+");
    Sprite& elite = place(kEliteList);
    tick();
    EXPECT_EQ(interact(), "");
    elite.set_animation("Hurt");
    tick();
    EXPECT_EQ(interact(), "252,roadblock");
    EXPECT_EQ(p.number(kDoor252Flag), 1);
    EXPECT_EQ(p.number(kGuideFlies), 2);
    set_string(player_sprite(frames), kRobinStrInteract, "");
    tick();
    EXPECT_EQ(interact(), "") << "once";
    p.remove(kDoor252Flag);
    p.insert(kRoadblock252Open, 0);
    tick();
    EXPECT_EQ(interact(), "") << "handled by the checkpoint loader";
}

TEST_F(RoadblockRoomTest, TheElitesHealthIsCapped) {
    p.insert(kRoadblock253Open, 0);
    in_room("10+");
    Sprite& elite = place(kNpcList);
    set_value(elite, kNpcType, kTowerEliteNpc);
    set_value(elite, kNpcHealth, 2000);
    Sprite& other = place(kNpcList);
    set_value(other, kNpcHealth, 2000);
    tick();
    EXPECT_EQ(value(elite, kNpcHealth), 1010);
    EXPECT_EQ(value(other, kNpcHealth), 2000);
}

// Silver dashes once per game, once the wrench is in hand and the player is
// at x 1312; its working keys are only inserted.
TEST_F(RoadblockRoomTest, SilverDashesOncePastX1312WithTheWrench) {
    p.insert(kRoadblock253Open, 0);
    in_room("10+");
    player().set_position(1312, 300);
    tick();
    EXPECT_FALSE(p.has(kWatchman1Flag)) << "not without the wrench";
    tool(1);
    player().set_position(1311.9, 300);
    tick();
    EXPECT_FALSE(p.has(kWatchman1Flag));
    player().set_position(1312, 300);
    w.insert(kSilverDashX1, 5);
    tick();
    EXPECT_EQ(p.number(kWatchman1Flag), 1);
    EXPECT_EQ(p.number(kWatchman1), 1);
    EXPECT_EQ(w.number(kSilverDashX1), 5) << "a dash under way keeps its keys";
    EXPECT_EQ(w.number(kSilverDashX2), 2345);
    EXPECT_EQ(w.number(kSilverDashY2), 446);
    p.remove(kWatchman1);
    tick();
    EXPECT_FALSE(p.has(kWatchman1)) << "once per game";
}

}  // namespace tower_roadblock_room_test
