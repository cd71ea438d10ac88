/*
 * Drives run_room_exit one tick at a time and checks what it writes to the working store when the
 * player is past an edge of the view. A case sets the view's corner, the player's position with
 * separate "x" and "y" values, and the conditions that may hold an exit back. After the tick it
 * reads the direction, the cell entered and the spot in that cell from the "exit_" keys. Those
 * keys outlive a tick and a pending exit stops a new one, so the table cases empty the working
 * store first.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace room_exit_test {

// Dividing a position by the view's size gives its cell: 642.5 / 640 truncates to 1, and the
// remaining 2.5 is the offset into it.
constexpr double kWidth = 640;
constexpr double kHeight = 360;
// Written to the room header and added to the cell found. Columns get one more on top, so the
// right case enters 1 + 4 + 1 = 6, while rows add only the origin, as in 1 + 2 = 3 for the bottom
// case.
constexpr double kOriginX = 4;
constexpr double kOriginY = 2;

class RoomExitTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    RoomExitTest() {
        enter_level();
        frames.place_instance(create_object_by_id(217, 0, 0), frames.layer(10));
        room_data(frames).resize(7, 2, 1);
        room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, static_cast<int>(kOriginX));
        room_data(frames).set_int_2d(kRoomHeaderMapY, kRoomHeaderRow, static_cast<int>(kOriginY));
        set_global(frames, kGlobalPlayWidth, kWidth);
        set_global(frames, kGlobalPlayHeight, kHeight);
        // With 0 here the tick would count as an entry tick, on which no exit is made.
        set_global(frames, kGlobalRoomStarted, 1);
        view_at(0, 0);
        clear_obstacles();
    }

    // The frame's own obstacles out of the way: only what a case places counts.
    void clear_obstacles() {
        each_instance<FrameObject>(frames, kGroupObstacles, [](FrameObject& o) { o.set_position(-100000, -100000); });
    }

    Sprite& player() { return player_controller(frames); }
    // Both coordinates of the view's corner go on the left border marker; the other markers stay
    // as they are.
    void view_at(double x, double y) {
        set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerX, x);
        set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerY, y);
    }
    // The controller at that position with its own "x" and "y" values.
    void player_at(int x, int y, double value_x, double value_y) {
        player().set_position(x, y);
        set_value(player(), kMotherX, value_x);
        set_value(player(), kMotherY, value_y);
    }
    void player_at(int x, int y) { player_at(x, y, x, y); }
    bool has(const char* key) { return frames.working().has_key(key); }
    double key(const char* k) { return frames.working().get_number(k); }
};

TEST_F(RoomExitTest, EachEdgeWritesTheCellAndTheSpotEntered) {
    struct Case {
        const char* name;
        double view_x, view_y;
        int x, y;
        // These can differ from the position. In the right case the position is 642, so an
        // expected offset of 2.5 can only come from the value 642.5.
        double value_x, value_y;
        // A value of 39 takes 16 off the row entered at the top: 47 + 360 = 407 without it, 391
        // with it.
        double move1;
        // The direction is 1 for right, 2 for left, 3 for bottom and 4 for top. Passing the left
        // edge at -10 gives column 4, but passing the bottom in the same tick makes it 5.
        double dir, map_x, map_y, x_offset, y_offset;
    };
    const Case cases[] = {
        {"right", 0, 0, 642, 100, 642.5, 100, 0, 1, 1 + kOriginX + 1, kOriginY, 2.5, 100},
        // A view that does not start at 0: the cell right of the truncated one.
        {"left, view not at 0", 640, 0, 637, 100, 637, 100, 0, 2, 0 + kOriginX + 1, kOriginY, 637, 100},
        // Negative positions truncate toward zero; the spot comes from the left cell's width.
        {"left, negative", 0, 0, -10, 100, -10, 100, 0, 2, kOriginX, kOriginY, 630, 100},
        {"bottom", 0, 0, 300, 424, 300, 424, 0, 3, kOriginX + 1, 1 + kOriginY, 300, 64},
        {"top", 0, 0, 100, 47, 100, 47, 0, 4, kOriginX + 1, kOriginY - 1, 100, 407},
        {"top, climbing", 0, 0, 100, 47, 100, 47, 39, 4, kOriginX + 1, kOriginY - 1, 100, 391},
        {"top, negative", 0, 0, 100, -10, 100, -10, 0, 4, kOriginX + 1, kOriginY - 1, 100, 350},
        // Left and bottom together: the first edge's direction, the bottom's
        // cell correction.
        {"left and bottom", 0, 0, -10, 424, -10, 424, 0, 2, kOriginX + 1, 1 + kOriginY, 630, 64},
        // The quotient is single precision: 1279.99999 / 640 rounds to 2.
        {"single precision", 0, 0, 1300, 100, 1279.99999, 100, 0, 1, 2 + kOriginX + 1, kOriginY, 1279.99999 - 1280,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.working().clear();
        view_at(c.view_x, c.view_y);
        player_at(c.x, c.y, c.value_x, c.value_y);
        set_value(player(), kMotherMove1, c.move1);
        // Both shake values start above 0, so the 0 read after the tick shows that the exit
        // stopped the shaking.
        set_value(camera(frames), kScrollShake, 5);
        set_value(camera(frames), kScrollShaker, 5);
        run_room_exit(frames);
        EXPECT_EQ(key("exit_dir"), c.dir);
        EXPECT_EQ(key("exit_mapx"), c.map_x);
        EXPECT_EQ(key("exit_mapy"), c.map_y);
        EXPECT_DOUBLE_EQ(key("exit_x_offset"), c.x_offset);
        EXPECT_DOUBLE_EQ(key("exit_y_offset"), c.y_offset);
        EXPECT_FALSE(has("exit_xadd"));
        EXPECT_FALSE(has("exit_yadd"));
        EXPECT_EQ(key("newpause"), 99);
        EXPECT_EQ(key("transitype"), 1);
        EXPECT_EQ(value(camera(frames), kScrollShake), 0);
        EXPECT_EQ(value(camera(frames), kScrollShaker), 0);
    }
}

TEST_F(RoomExitTest, NoExitWhileSomethingHoldsThePlayerInTheRoom) {
    struct Case {
        const char* name;
        double room_started, cutscene, stay_room, move1;
        const char* present_key;  // "" none
    };
    const Case cases[] = {
        {"inside the view", 1, 0, 0, 0, ""},  // the player is placed inside for this case below
        {"entry tick", 0, 0, 0, 0, ""},       {"cutscene", 1, 1, 0, 0, ""},
        {"stays in the room", 1, 0, 1, 0, ""}, {"move1 15", 1, 0, 0, 15, ""},
        {"exit pending", 1, 0, 0, 0, "exit_dir"}, {"pause screen asked", 1, 0, 0, 0, "newpause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.working().clear();
        if (std::string(c.name) == "inside the view") {
            player_at(300, 200);
        } else {
            // x 700 is past the right edge at 640, so the one condition the row changes is all
            // that keeps the exit from being made.
            player_at(700, 100);
        }
        set_global(frames, kGlobalRoomStarted, c.room_started);
        set_value(player(), kMotherCutscene, c.cutscene);
        set_value(player(), kMotherStayRoom, c.stay_room);
        set_value(player(), kMotherMove1, c.move1);
        // The test itself puts in "exit_dir" or "newpause" here, so the checks below look at
        // "exit_mapx" and "transitype" instead, which a new exit would write.
        if (*c.present_key != '\0') frames.working().insert_int(c.present_key, 7);
        for (int g : {kGlobalCounter, kGlobalScratch7, kGlobalSoundScratch}) set_global(frames, g, 3);
        run_room_exit(frames);
        EXPECT_FALSE(has("exit_mapx"));
        EXPECT_FALSE(has("transitype"));
        // The scratch values are cleared every tick, exit or not.
        for (int g : {kGlobalCounter, kGlobalScratch7, kGlobalSoundScratch}) EXPECT_EQ(global(frames, g), 0);
    }
}

TEST_F(RoomExitTest, SafeGroundRefusesEveryEdgeAndTheBlockerOnlyTheTop) {
    struct Case {
        const char* name;
        int x, y;
        bool safe_ground, blocker;
        double dir;  // 0: no exit
    };
    // In the last row the player is past the left and the top edge. The blocker takes away only
    // the top, so the exit is still made to the left, with direction 2.
    const Case cases[] = {
        {"right on safe ground", 700, 100, true, false, 0},
        {"top on safe ground", 100, 20, true, false, 0},
        {"top at a blocker", 100, 20, false, true, 0},
        {"right at a blocker", 700, 100, false, true, 1},
        {"top and left at a blocker", -10, 20, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.working().clear();
        // Drops the ground and props placed by the row before, after which the level has to be set
        // up again. The origin is not written this time; no cell is checked in this test, only the
        // direction.
        frames.clear_frame();
        enter_level();
        frames.place_instance(create_object_by_id(217, 0, 0), frames.layer(10));
        room_data(frames).resize(7, 2, 1);
        set_global(frames, kGlobalPlayWidth, kWidth);
        set_global(frames, kGlobalPlayHeight, kHeight);
        set_global(frames, kGlobalRoomStarted, 1);
        view_at(0, 0);
        clear_obstacles();
        player_at(c.x, c.y);
        if (c.safe_ground) place(190, c.x, c.y);
        if (c.blocker) {
            set_value(place(kObject162List, c.x, c.y), kObject162Kind, kKindTopExitBlocker);
            // A prop of another kind blocks nothing.
            place(kObject162List, c.x, c.y);
        }
        // Has to come before the tick, so that run_room_exit finds the ground and props just
        // placed.
        frames.commit_new_instances();
        run_room_exit(frames);
        // A missing "exit_dir" reads as 0, which is what rows without an exit expect.
        EXPECT_EQ(key("exit_dir"), c.dir);
        EXPECT_EQ(has("newpause"), c.dir != 0);
    }
}

TEST_F(RoomExitTest, StopQuickExitHoldsExitsUntilItRunsOut) {
    frames.working().insert_int("stopquickexit", 30);
    player_at(700, 100);
    for (int tick = 1; tick < 30; ++tick) {
        run_room_exit(frames);
        ASSERT_FALSE(has("exit_dir")) << "tick " << tick;
        ASSERT_TRUE(has("stopquickexit"));
    }
    // A count of 30 holds the exit for 29 ticks. On the 30th the key is removed and the exit is
    // made in that same tick, with the player still standing at x 700.
    run_room_exit(frames);
    EXPECT_FALSE(has("stopquickexit"));
    EXPECT_EQ(key("exit_dir"), 1);
}

}  // namespace room_exit_test
