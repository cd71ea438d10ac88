#include <gtest/gtest.h>

#include "mountain_fixture.h"

namespace story_mountain_test {

class MountainRootTest : public mountain_fixture::MountainTest {};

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
