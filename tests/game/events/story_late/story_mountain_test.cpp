#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mountain_fixture.h"

namespace story_mountain_test {

class MountainRootTest : public mountain_fixture::MountainTest {};

struct GateCase {
    const char* room;
    bool paused;
    std::vector<std::string> groups;
};
void PrintTo(const GateCase& c, std::ostream* out) { *out << '"' << c.room << '"' << (c.paused ? " paused" : ""); }

class MountainGateTest : public MountainRootTest, public ::testing::WithParamInterface<GateCase> {};

// The rows not built yet, in the order one tick reaches them: the tremor
// row by the room's number (41 to 44, while the game runs), the room 42
// row by the id's first piece as text, the others by the whole id.
TEST_P(MountainGateTest, EveryMatchingRowRunsInTheTablesOrder) {
    in_room(GetParam().room);
    set_global(frames, kGlobalPause, GetParam().paused ? 1 : 0);
    EXPECT_EQ(tick(), GetParam().groups) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, MountainGateTest,
    ::testing::Values(
        GateCase{"41+", false, {"run_mountain_tremor_shaker", "run_mountain_room41_story"}},
        GateCase{"41+", true, {"run_mountain_room41_story"}},
        GateCase{"42", false, {"run_mountain_tremor_shaker", "run_mountain_room42_story"}},
        GateCase{"42+2", false, {"run_mountain_tremor_shaker", "run_mountain_room42_story"}},
        GateCase{"043+", false, {"run_mountain_tremor_shaker"}},
        GateCase{"43+", false, {"run_mountain_tremor_shaker"}},
        GateCase{"44+", true, {}},
        GateCase{"420+", false, {}}, GateCase{"x41+", false, {}}, GateCase{"40+", false, {}},
        GateCase{"+", false, {}}));

// Room "3+" ends the climb by setting the key: a game without it gets none.
TEST_F(MountainRootTest, Room3EndsTheClimbOnlyWhereItHasBegun) {
    in_room("3+");
    tick();
    EXPECT_FALSE(p.has(kBlackTower2));
    for (double stage : {5.0, 9.5, 10.0, 12.0}) {
        p.remove(kBlackTower2);
        p.insert(kBlackTower2, stage);
        tick();
        EXPECT_EQ(p.number(kBlackTower2), stage < 10 ? 10 : stage) << stage;
    }
}

// Any room's entry forgets the red eyes, before the room's own rows run.
TEST_F(MountainRootTest, EveryRoomEntryClearsTheRedEyes) {
    in_room("9+");
    w.insert(kRedEye1X, 1);
    w.insert(kRedEye2Y, 2);
    tick();
    EXPECT_TRUE(w.has(kRedEye1X)) << "not an entry tick";
    entering("9+");
    tick();
    EXPECT_FALSE(w.has(kRedEye1X));
    EXPECT_FALSE(w.has(kRedEye2Y));
}

}  // namespace story_mountain_test
