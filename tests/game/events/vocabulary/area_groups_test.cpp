/*
 * Tests how run_area_group runs one table of routines by NPC type and another of set pieces by
 * level flag. The recording routines append to the shared `seen`, and each test compares it with
 * the order it expects. The fixture empties `seen`, marks the room as started and switches the set
 * pieces off, so a test turns on just what it needs before it calls run().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/events/level/level_test_support.h"
#include "game/events/vocabulary/area_groups.h"

namespace area_groups_test {

using level_test::EventFixture;

// What the recording roots and set pieces saw, in the order they ran: a
// root its type and the "id" of each NPC selected for it.
std::vector<std::string> seen;

// Lists the NPCs still selected at the call, so the entry shows how far the list was narrowed:
// NPCs 1 and 4 of type 31 give "type 31: 1 4".
template <int N>
void record_type(Frames& frames) {
    std::string entry = "type " + std::to_string(N) + ":";
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { entry += " " + std::to_string(int(value(npc, kNpcId))); });
    seen.push_back(entry);
}
void record_first(Frames&) { seen.push_back("first"); }
// The second set piece switches the third off in the same tick.
void record_second(Frames& frames) {
    seen.push_back("second");
    set_flag(frames, LevelFlag::kStealth, false);
}
void record_third(Frames&) { seen.push_back("third"); }

constexpr EnemyTypeGroup kTypes[] = {{20, record_type<20>}, {21, record_type<21>}, {31, record_type<31>}};
constexpr GatedGroup kSetPieces[] = {{LevelFlag::kPullMachine, record_first},
                                     {LevelFlag::kCarverFight, record_second},
                                     {LevelFlag::kStealth, record_third}};

class AreaGroupsTest : public ::testing::Test, public EventFixture {
protected:
    AreaGroupsTest() {
        seen.clear();
        set_global(frames, kGlobalRoomStarted, 1);
        for (const GatedGroup& piece : kSetPieces) set_flag(frames, piece.gate, false);
    }
    Sprite* npc(double type, double id) {
        Sprite* n = make(kNpcList, 0, 0);
        set_value(*n, kNpcType, type);
        set_value(*n, kNpcId, id);
        return n;
    }
    void run() { run_area_group(frames, kTypes, kSetPieces); }
};

TEST_F(AreaGroupsTest, EachTypePresentRunsOnceInTableOrderOnItsOwnNpcs) {
    npc(31, 1);
    npc(25, 2);
    npc(20, 3);
    npc(31, 4);
    // Type 21 has a row in the table, but its one NPC is deselected, so its routine must not run
    // at all; a run would leave "type 21:" with no ids.
    Sprite* left_out = npc(21, 5);
    keep_if(frames.list(kNpcList), [&](const FrameObject& n) { return &n != left_out; });
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"type 20: 3", "type 31: 1 4"}))
        << "type 25 is nobody's, and an NPC outside the caller's selection is left out";
    EXPECT_EQ(frames.list(kNpcList).selected_count(), 4) << "the caller's selection comes back";
}

TEST_F(AreaGroupsTest, SetPiecesRunByTheirFlagsReadAsEachComesDue) {
    for (const GatedGroup& piece : kSetPieces) set_flag(frames, piece.gate, true);
    run();
    // "third" is missing though its flag was on when run() began: reading the flags up front would
    // have recorded it.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AreaGroupsTest, ARoomsFirstTickSwitchesEverySetPieceOffBeforeTheyAreTested) {
    npc(20, 1);
    for (const GatedGroup& piece : kSetPieces) set_flag(frames, piece.gate, true);
    // Undoes the fixture's 1, which makes this run the room's first tick.
    set_global(frames, kGlobalRoomStarted, 0);
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"type 20: 1"})) << "the enemy types still run";
    for (const GatedGroup& piece : kSetPieces) EXPECT_FALSE(flag(frames, piece.gate));
}

}  // namespace area_groups_test
