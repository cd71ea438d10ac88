#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/area_groups.h"
#include "game/events/level/level_test_support.h"

namespace area_group_test {

using level_test::EventFixture;

// What the recording drivers and set pieces saw, in the order they ran:
// a driver its name and the "id" of each NPC selected for it.
std::vector<std::string> seen;

template <int N>
void record_driver(Frames& frames) {
    std::string entry = "type " + std::to_string(N) + ":";
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { entry += " " + std::to_string(int(value(npc, kNpcId))); });
    seen.push_back(entry);
}

void record_fighters(Frames&) { seen.push_back("fighters"); }
// The boss fight stops the chase, which comes after it, in the same tick.
void record_boss(Frames& frames) {
    seen.push_back("boss");
    set_flag(frames, LevelFlag::kHideAndShootChase, false);
}
void record_chase(Frames&) { seen.push_back("chase"); }

constexpr EnemyTypeGroup kDrivers[] = {{1, record_driver<1>}, {2, record_driver<2>}, {3, record_driver<3>},
                                        {4, record_driver<4>}, {5, record_driver<5>}, {6, record_driver<6>}};
constexpr GatedGroup kSetPieces[] = {{LevelFlag::kFightersScene, record_fighters},
                                     {LevelFlag::kBlockrockBossFight, record_boss},
                                     {LevelFlag::kHideAndShootChase, record_chase}};

class AreaGroupTest : public ::testing::Test, public EventFixture {
protected:
    AreaGroupTest() {
        seen.clear();
        set_global(frames, kGlobalRoomStarted, 1);
        for (LevelFlag f : {LevelFlag::kFightersScene, LevelFlag::kBlockrockBossFight, LevelFlag::kHideAndShootChase}) {
            set_flag(frames, f, false);
        }
    }

    Sprite* npc(double type, double id) {
        Sprite* n = make(kNpcList, 0, 0);
        set_value(*n, kNpcType, type);
        set_value(*n, kNpcId, id);
        return n;
    }

    void run() { run_area_group(frames, kDrivers, kSetPieces); }
};

TEST_F(AreaGroupTest, OnlyTheDriversOfTheTypesPresentRunEachOnItsOwnType) {
    npc(2, 21);
    npc(5, 51);
    npc(0, 1);
    npc(2, 22);
    npc(7, 71);
    // The group narrows from the selection it finds: an NPC left out of it
    // is nobody's.
    Sprite* left_out = npc(5, 52);
    keep_if(frames.list(kNpcList), [&](const FrameObject& n) { return &n != left_out; });
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"type 2: 21 22", "type 5: 51"}));
    EXPECT_EQ(frames.list(kNpcList).selected_count(), 5) << "the group's selection comes back";
}

TEST_F(AreaGroupTest, SetPiecesRunWhileTheirFlagsAreSetAndTheFlagIsReadAsEachComesDue) {
    set_flag(frames, LevelFlag::kFightersScene, true);
    set_flag(frames, LevelFlag::kHideAndShootChase, true);
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"fighters", "chase"}));

    seen.clear();
    set_flag(frames, LevelFlag::kBlockrockBossFight, true);
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"fighters", "boss"})) << "the boss fight cleared the chase's flag";
}

TEST_F(AreaGroupTest, ARoomsFirstTickSwitchesTheSetPiecesOffUntilTheirFlagsAreSetAgain) {
    for (LevelFlag f : {LevelFlag::kFightersScene, LevelFlag::kBlockrockBossFight, LevelFlag::kHideAndShootChase}) {
        set_flag(frames, f, true);
    }
    npc(1, 11);
    set_global(frames, kGlobalRoomStarted, 0);
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"type 1: 11"})) << "the enemies run, the set pieces do not";
    set_global(frames, kGlobalRoomStarted, 1);
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"type 1: 11", "type 1: 11"}));
    EXPECT_FALSE(flag(frames, LevelFlag::kFightersScene));
    set_flag(frames, LevelFlag::kFightersScene, true);
    run();
    EXPECT_EQ(seen.back(), "fighters");
}

// The area's own table hands each type present to its driver: a placed
// roller is set up, and nothing else is.
TEST_F(AreaGroupTest, TheAreaGroupHandsTheTypesPresentToTheirDrivers) {
    make(kMotherList, 2000, 0);  // the player, far away
    Sprite* roller = npc(kBlockrockRoller, 3);
    Sprite* stranger = npc(7, 4);
    set_value(*roller, kNpcSet, 1);
    set_value(*stranger, kNpcSet, 1);
    set_flag(frames, LevelFlag::kBlockrockRollers, true);
    set_global(frames, kGlobalRoomStarted, 0);
    run_blockrock_encounters(frames);
    EXPECT_EQ(value(*roller, kNpcSet), 2.0);
    EXPECT_EQ(value(*stranger, kNpcSet), 1.0);
}

}  // namespace area_group_test
