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

// The rows not built yet, in the order one tick reaches them, by the
// whole room id: the tremor and the rooms 41 and 42, which run through the
// same gates, are built and answer nothing.
TEST_P(MountainGateTest, EveryMatchingRowRunsInTheTablesOrder) {
    in_room(GetParam().room);
    set_global(frames, kGlobalPause, GetParam().paused ? 1 : 0);
    EXPECT_EQ(tick(), GetParam().groups) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, MountainGateTest,
    ::testing::Values(GateCase{"41+", false, {}}, GateCase{"42+2", false, {}}, GateCase{"043+", false, {}},
                      GateCase{"43+", false, {"run_mountain_pit_story"}}, GateCase{"44+", true, {"run_omega_eye_story"}},
                      GateCase{"45+", false, {"run_mountain_concern_gate_story"}},
                      GateCase{"48+", false, {"run_mountain_mina_story"}}, GateCase{"420+", false, {}},
                      GateCase{"x41+", false, {}}, GateCase{"40+", false, {}}, GateCase{"+", false, {}}));

// The tremor row by the room's number (41 to 44, while the game runs) and
// the room 42 row by the id's first piece as text: a tremor's clock moves
// on only there, and "accept_royal2" loads the captain's scene on entry in
// any id of room 42.
TEST_F(MountainRootTest, TheTremorAndRoom42RowsFollowTheirGates) {
    struct Case {
        const char* room;
        bool paused;
        bool shakes;
        bool captain;
    };
    for (const Case& c : {Case{"41+", false, true, false}, Case{"41+", true, false, false},
                          Case{"42", false, true, true}, Case{"42+2", true, false, true}, Case{"043+", false, true, false},
                          Case{"44+", false, true, false}, Case{"45+", false, false, false},
                          Case{"420+", false, false, false}, Case{"40+", false, false, false}}) {
        w.remove(kShaker);
        w.insert(kShaker, 100);
        p.insert(kAcceptRoyal2, 0);
        entering(c.room);
        set_global(frames, kGlobalPause, c.paused ? 1 : 0);
        tick();
        EXPECT_EQ(w.number(kShaker) > 100, c.shakes) << c.room << (c.paused ? " paused" : "");
        EXPECT_EQ(scene_loaded("mountain_captain"), c.captain) << c.room;
    }
}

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
