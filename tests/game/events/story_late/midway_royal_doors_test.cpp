/*
 * Steps the royal's escort through rooms "1+" and "2+" one tick at a time: each test places
 * actors, doors and the player, ticks, then reads back the state key, the door keys and the values
 * written on the sprites. The state goes from 0 (waiting for the player) to 1 (running to the
 * door) to 2 (waiting there), and the key is removed at the end. Positions sit on either side of a
 * threshold to pin whether it is strict.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object233.h"
#include "midway_fixture.h"

namespace midway_royal_doors_test {

class RoyalDoorsTest : public midway_fixture::MidwayTest {
protected:
    // The width of 3 and the play width of 1280 fix the final run's target at 3 * 1280 + 96 =
    // 3936, past the room's right edge.
    RoyalDoorsTest() {
        in_room("1+");
        set_value(level_controller(frames), kLevelControllerWidth, 3);
        set_global(frames, kGlobalPlayWidth, 1280);
    }
    // A finished escort has no key, so its end is checked with has() and not through this number.
    double state() { return w.number(kRoyalDoors); }
};

// The whole escort: the royal runs to the door once the player is near,
// waits there once it has stopped, and runs out of the room once the
// player has gone on; the room's door key records it.
TEST_F(RoyalDoorsTest, TheRoyalRunsToTheDoorWaitsAndRunsOn) {
    Sprite& actor = royal_actor(300);
    // Shares the royal's list and x, so position alone cannot explain why it stays put.
    Sprite& other = place(kDemoList, 300, 400);
    prop(kKindTrilightGate, 1000);
    w.insert(kRoyalDoors, 0);
    player_at(172);
    tick();
    EXPECT_EQ(state(), 0) << "x 300 is not left of 172 + 128";
    player_at(173);
    tick();
    EXPECT_EQ(state(), 1);
    // The target is the door's x plus 128: 1000 + 128.
    EXPECT_EQ(value(actor, kDemoMoveX), 1128);
    EXPECT_EQ(value(actor, kDemoSpeedX), 450);
    EXPECT_EQ(value(actor, kDemoDirection), 1);
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(other, kDemoMoveX), 0) << "only the royal's actors";

    // Being in state 1 is not enough: without the stopped mark the escort stays there.
    tick();
    EXPECT_EQ(state(), 1);
    set_value(actor, kDemoStopped, 1);
    // A nonzero value is planted so that the reset to 0 can be seen.
    set_value(actor, kDemoNextAnim, 5);
    tick();
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(actor, kDemoNextAnim), 0);

    player_at(512);
    tick();
    EXPECT_EQ(state(), 2) << "x 300 is not left of 512 - 212";
    // 513 - 212 = 301, so x 300 is now strictly left of it.
    player_at(513);
    tick();
    EXPECT_FALSE(w.has(kRoyalDoors));
    EXPECT_EQ(p.number(kMidwayDoor1), 1);
    EXPECT_EQ(value(actor, kDemoMoveX), 3 * 1280 + 96);
    EXPECT_EQ(value(actor, kDemoSpeedX), 600);
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Run");
}

// A state reached in a tick is taken on by the next state's test in the
// same tick.
TEST_F(RoyalDoorsTest, AStateReachedIsTakenOnInTheSameTick) {
    Sprite& actor = royal_actor(100);
    // Stopped beforehand, and 100 is left of both 400 + 128 and 400 - 212 = 188, so every state's
    // test already holds.
    set_value(actor, kDemoStopped, 1);
    prop(kKindTrilightGate, 600);
    w.insert(kRoyalDoors, 0);
    player_at(400);
    tick();
    EXPECT_FALSE(w.has(kRoyalDoors)) << "0, 1 and 2 in one tick";
    EXPECT_EQ(p.number(kMidwayDoor1), 1);
}

TEST_F(RoyalDoorsTest, WithoutADoorOrInACutsceneTheEscortWaits) {
    royal_actor(100);
    w.insert(kRoyalDoors, 0);
    player_at(400);
    tick();
    EXPECT_EQ(state(), 0) << "no door in the room";
    prop(kKindTrilightGate, 600);
    set_value(player(), kMotherCutscene, 1);
    tick();
    EXPECT_EQ(state(), 0) << "the player in a cutscene";
    set_value(player(), kMotherCutscene, 0);
    tick();
    EXPECT_EQ(state(), 1);
}

TEST_F(RoyalDoorsTest, TwoActorsAndOneDoorShareTheTarget) {
    Sprite& a = royal_actor(100);
    Sprite& b = royal_actor(150);
    // Placed before the gate; taking the lamp as the door would give 2128, not 728.
    prop(kKindTrilightLamp, 2000);
    prop(kKindTrilightGate, 600);
    w.insert(kRoyalDoors, 0);
    player_at(400);
    tick();
    EXPECT_EQ(value(a, kDemoMoveX), 728);
    EXPECT_EQ(value(b, kDemoMoveX), 728);
}

// Room "2+" arms its own escort, loads its scene on entry and starts it
// once, when the player reaches x 2080.
TEST_F(RoyalDoorsTest, TheSecondRoomsSceneAndWalkHappenOnce) {
    entering("2+");
    player_at(100);
    tick();
    EXPECT_TRUE(scene_loaded("midway3"));
    EXPECT_EQ(state(), 0);
    EXPECT_FALSE(p.has(kMidway2Flag));
    player_at(2079);
    tick();
    EXPECT_FALSE(p.has(kMidway2Flag));
    player_at(2080);
    tick();
    EXPECT_EQ(p.number(kMidway2Flag), 1);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 2290);

    // Clears what the first start left behind, so the checks below can only see a second start.
    w.remove(kCutsceneNo);
    set_value(player(), kMotherMove1, 0);
    p.insert(kMidwayDoor2, 1);
    entering("2+");
    tick();
    EXPECT_FALSE(scene_loaded("midway3"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_EQ(value(player(), kMotherMove1), 0);
    EXPECT_FALSE(w.has(kRoyalDoors)) << "its door was escorted";
}

TEST_F(RoyalDoorsTest, AfterTheMeetingTheSecondRoomsDoorsOpen) {
    Sprite& gate = prop(kKindTrilightGate);
    Sprite& lamp = prop(kKindTrilightLamp);
    Sprite& rocket = prop(kKindRocket);
    // The first flag alone must leave the gate shut; the third room's flag opens it on a plain
    // tick, without a new entry.
    p.insert(kMidway2Flag, 1);
    in_room("2+");
    tick();
    EXPECT_EQ(value(gate, kObject162GateSenseOffset), 0);
    p.insert(kMidway3Flag, 1);
    tick();
    EXPECT_EQ(value(gate, kObject162GateSenseOffset), 352);
    EXPECT_EQ(value(lamp, kObject162TrilightLampMoves), 1);
    EXPECT_EQ(value(rocket, kObject162GateSenseOffset), 0) << "only doors and lamps";
}

}  // namespace midway_royal_doors_test
