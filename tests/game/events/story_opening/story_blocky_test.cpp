/*
 * Checks which room groups of the blocky area run for a given room string, and then single rules
 * of its rooms, all through run_story_blocky. The parameterised test prepares the stores so that
 * each group leaves one visible mark, runs one entry tick and compares the marks with the groups
 * expected for that room. The other tests use the same fixture, which begins with the room already
 * started. Marks stay in the stores once made, so refused cases are checked before the one that
 * succeeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace story_blocky_test {

// Each room group shows that it ran by one rule it carries out on a
// room-entry tick set up for all of them at once.
struct RoomGroup {
    const char* name;
    // Looks for the group's mark after the tick; false means that the group did not run.
    bool (*ran)(Frames&);
};
// A mark is a key added, a key removed or a number moved on. The last two kinds need a starting
// value from the test, such as 13 for kVillage17, which its group moves to 14.
const std::vector<RoomGroup> kRoomGroups = {
    {"run_blocky_home_room", [](Frames& f) { return progress(f).has(store_key("cutsc1")); }},
    {"run_blocky_room_3", [](Frames& f) { return progress(f).has(kEndVar); }},
    {"run_blocky_boss_arena", [](Frames& f) { return !working(f).has(kPoundWithAttack); }},
    {"run_blocky_room_4", [](Frames& f) { return progress(f).number(kRoadblock70Open) == 1.0; }},
    {"run_blocky_room_12", [](Frames& f) { return progress(f).number(kGoFerrier) == 2.0; }},
    {"run_blocky_room_13", [](Frames& f) { return progress(f).number(kVillage17) == 14.0; }},
    {"run_blocky_room_18", [](Frames& f) { return !working(f).has(kPartyChange); }},
};

class BlockyFixture : public level_frame::LevelFrameFixture {
protected:
    BlockyFixture() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "blocky");
        progress(frames).insert(kBoss1, 1);  // no room-1 wall unless a test asks
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    void tick() { level_frame::logged([&] { run_story_blocky(frames); }); }
};

struct RoomCase {
    const char* room;
    std::vector<std::string> groups;
};

class BlockyRoomTest : public ::testing::TestWithParam<RoomCase>, public BlockyFixture {};

TEST_P(BlockyRoomTest, RunsTheGroupsOfItsRoomTest) {
    in_room(GetParam().room);
    set_global(frames, kGlobalRoomStarted, 0);
    progress(frames).insert(kFinalBattle, 1);
    // The starting numbers 0, 1 and 13 are not the ones the checks look for (1, 2 and 14), so an
    // untouched key counts as a group that did not run.
    progress(frames).insert(kRoadblock70Open, 0);
    progress(frames).insert(kGoFerrier, 1);
    progress(frames).insert(kVillage17, 13);
    working(frames).insert(kPoundWithAttack, 1);
    working(frames).insert(kPartyChange, 1);
    player_controller(frames).set_position(0, 1300);
    tick();
    // Goes through the whole table, so a group that runs in a room where it is not expected fails
    // just as one that stays idle where it is.
    for (const RoomGroup& group : kRoomGroups) {
        const bool expected =
            std::find(GetParam().groups.begin(), GetParam().groups.end(), group.name) != GetParam().groups.end();
        EXPECT_EQ(group.ran(frames), expected) << group.name << " in room " << GetParam().room;
    }
}

// The groups match their rooms differently: "04+" and "4+7" still run room 4, "05+" and "5+1" do
// not run the boss arena, and "2+1" runs the home room while "20+" and "12+" do not.
INSTANTIATE_TEST_SUITE_P(
    Rooms, BlockyRoomTest,
    ::testing::Values(RoomCase{"2+", {"run_blocky_home_room"}}, RoomCase{"2+1", {"run_blocky_home_room"}},
                      RoomCase{"20+", {}}, RoomCase{"3+", {"run_blocky_room_3"}}, RoomCase{"33+", {}},
                      RoomCase{"4+", {"run_blocky_room_4"}}, RoomCase{"04+", {"run_blocky_room_4"}},
                      RoomCase{"4+7", {"run_blocky_room_4"}}, RoomCase{"5+", {"run_blocky_boss_arena"}},
                      RoomCase{"05+", {}}, RoomCase{"5+1", {}}, RoomCase{"11+", {}},
                      RoomCase{"12+", {"run_blocky_room_12"}}, RoomCase{"13+", {"run_blocky_room_13"}},
                      RoomCase{"18+", {"run_blocky_room_18"}}, RoomCase{"1+", {}}, RoomCase{"", {}}));

class BlockyRulesTest : public ::testing::Test, public BlockyFixture {};

TEST_F(BlockyRulesTest, TheVillageRunsOnlyInItsWholePath) {
    // The exact path comes last, because the key it adds stays in the store and would spoil the
    // checks for the other two.
    for (const char* room : {"11+1", "011+", "11+"}) {
        in_room(room);
        tick();
        EXPECT_EQ(progress(frames).has(kVillage17), std::string(room) == "11+") << room;
    }
}

TEST_F(BlockyRulesTest, MechinaIsDoneOnlyOnAnEntryTickWithBothFlagsAtStageFive) {
    in_room("7+");
    Store p = progress(frames);
    p.insert(kMechina, 5);
    p.insert(kMechinaDoneGate, 1);
    p.insert(kMidwayFlag, 1);
    tick();
    EXPECT_FALSE(p.has(kMechinaDone)) << "not an entry tick";
    p.remove(kMidwayFlag);
    // Stays 0 for the remaining ticks, so from here on only the flag and the stage decide.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_FALSE(p.has(kMechinaDone)) << "\"-midway\" missing";
    p.insert(kMidwayFlag, 1);
    p.set(kMechina, 4);
    tick();
    EXPECT_FALSE(p.has(kMechinaDone)) << "stage 4";
    p.set(kMechina, 5);
    tick();
    EXPECT_EQ(p.number(kMechinaDone), 1);
}

TEST_F(BlockyRulesTest, RoomOneIsBarredUntilTheFirstArenaAndTheWallComesBack) {
    in_room("1+");
    tick();
    EXPECT_TRUE(made(kSolidBlockList).empty()) << "\"boss1\" present";
    progress(frames).remove(kBoss1);
    tick();
    std::vector<Sprite*> walls = made(kSolidBlockList);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->get_x(), 2944);
    EXPECT_EQ(walls[0]->get_y(), 1072);
    EXPECT_EQ(walls[0]->get_width(), 64);
    EXPECT_EQ(walls[0]->get_height(), 160);
    EXPECT_EQ(layer_index_of(*walls[0]), kLayerCollisions);
    // Puts the new wall among the standing instances, where the next tick finds it and makes no
    // second one.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kSolidBlockList).empty()) << "one wall stands";
    frames.list(kSolidBlockList).first_instance()->destroy();
    frames.commit_new_instances();
    // Completes the removal before the tick, which then finds no wall standing and makes a new
    // one.
    frames.process_destroy_queue();
    tick();
    EXPECT_EQ(made(kSolidBlockList).size(), 1u);
}

TEST_F(BlockyRulesTest, RainTurnsNightOnlyWhereNightExists) {
    in_room("7+");
    Store p = progress(frames);
    p.insert(kRain, 1);
    tick();
    EXPECT_FALSE(p.has(kNight));
    // A key at 0 is enough for the rule to set it to 1; where the key is missing, rain does not
    // create it.
    p.insert(kNight, 0);
    tick();
    EXPECT_EQ(p.number(kNight), 1);
}

TEST_F(BlockyRulesTest, RoomTenForgetsItsEnemyKeyAndNoOtherRoomDoes) {
    Store counters = keyed_counter(frames);
    counters.insert(kEnemy5At2320x544, 3);
    // "100+" begins with the same digits as "10+", so it shows that the room is not matched by
    // them alone.
    in_room("100+");
    tick();
    EXPECT_TRUE(counters.has(kEnemy5At2320x544));
    in_room("10+");
    tick();
    EXPECT_FALSE(counters.has(kEnemy5At2320x544));
}

}  // namespace story_blocky_test
