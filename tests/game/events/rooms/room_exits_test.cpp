/*
 * Checks how leaving a room over its edge picks the next room, and what happens when no room can
 * be picked. An exit is a map cell left in the working table; the search compares it with the
 * cells listed by the area's room table and either writes the new room into the level controller
 * or asks for a return to the room left. The tests drive these steps by hand through the shared
 * frame state, so the order matters: table and exit first, then the search, then the return if it
 * was asked for. The last two tests cover the player's landing spot and the same path through a
 * whole room load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object138.h"
#include "game/definitions/values/object233.h"
#include "rooms_test_support.h"
#include "support/work_deadline.h"

namespace room_exits_test {

using rooms_test::array_file;
using rooms_test::fresh_area;
using rooms_test::header;
using rooms_test::RoomsFixture;
using rooms_test::write_area_file;

// A row of the area's room table as the room switch lists it.
struct RoomRow {
    // Cell numbers, each followed by a comma. The cases below count 15 cells to a map row: cell n
    // lies at map_x + n % 15, map_y + n / 15, so 16 with a base of (20, 6) is (21, 7).
    const char* cells;
    double map_x;
    double map_y;
    // Keeps its "+": the id also forms the variant key, as in "wood_2+", and a variant number is
    // appended to it, giving "2+1".
    const char* id;
};

class RoomExitsTest : public RoomsFixture {
protected:
    RoomExitsTest() {
        set_string(controller(), kLevelControllerStrArea, "wood");
        set_string(controller(), kLevelControllerStrRoom, "9+");
        // The room being left lies at map x 3.
        room_data(frames).resize(7, 1, 1);
        room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 3);
        // With 1 here the search would add variant keys such as "wood_2+" to the progress table,
        // and an exit expected to give "2+" would give "2+1".
        set_global(frames, kGlobalBuildSwitch, 0);
    }

    Sprite& controller() { return level_controller(frames); }

    // Replaces the whole room table. Array rows count from 1, so rows[0] goes to row 1; the order
    // is kept because a later row wins over an earlier one for the same cell.
    void write_rooms(const std::vector<RoomRow>& rows) {
        Array& rooms = area_rooms(frames);
        rooms.resize(static_cast<unsigned>(rows.size()), kAreaRoomColumns, 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            rooms.set_string_2d(row, kAreaRoomCells, rows[i].cells);
            rooms.set_double_2d(row, kAreaRoomMapX, rows[i].map_x);
            rooms.set_double_2d(row, kAreaRoomMapY, rows[i].map_y);
            rooms.set_string_2d(row, kAreaRoomId, rows[i].id);
        }
    }
    void exit_to(double map_x, double map_y) {
        // Any test that expects a move needs a direction other than 0, which means that no edge
        // was crossed.
        frames.working().insert_int("exit_dir", 2);
        frames.working().insert_double("exit_mapx", map_x);
        frames.working().insert_double("exit_mapy", map_y);
    }
    // The search as room loading runs it.
    void search() {
        set_global(frames, kGlobalScratch7, 0);
        set_value(controller(), kLevelControllerExitResult, 0);
        // Area and room joined by a comma; the return takes both from here.
        set_global_string(frames, kGlobalStrRoomLeft, "wood,9+");
        find_exit_room(frames);
        // The search leaves 1 to ask for the return and -1 when it has chosen a room, so a
        // successful exit never reaches the second call.
        if (value(controller(), kLevelControllerExitResult) == 1) return_to_previous_room(frames);
    }
};

TEST_F(RoomExitsTest, TheCellBeyondTheEdgeChoosesTheRoomOrSendsThePlayerBack) {
    const std::vector<RoomRow> rows = {
        {"1,2,", 10, 4, "2+"},      // cells (11, 4) and (12, 4)
        {"0,15,16,", 20, 6, "5+"},  // (20, 6), (20, 7), (21, 7)
        {"1+a,", 20, 6, "6+"},      // (21, 6); a cell keeps its zone after "+"
        {"16,", 20, 6, "7+"},       // (21, 7) again: the later row wins
        {"-1,", 30, 1, "8+"},       // the remainder keeps the sign: (29, 1)
    };
    struct Case {
        double map_x, map_y;
        const char* variant_key;  // "" none
        double variant;
        const char* room;  // "" the exit fails
    };
    // A variant key that is present with 0 differs from an absent one: (12, 4) gives "2+" without
    // the key, "2+3" with 3, and fails with 0 although the cell is listed. (13, 4) fails because
    // no row lists it.
    const Case cases[] = {
        {12, 4, "", 0, "2+"},       {11, 4, "", 0, "2+"},  {20, 7, "", 0, "5+"},
        {21, 6, "", 0, "6+"},       {21, 7, "", 0, "7+"},  {29, 1, "", 0, "8+"},
        {12, 4, "wood_2+", 1, "2+1"}, {12, 4, "wood_2+", 0, ""}, {12, 4, "wood_2+", 3, "2+3"},
        {13, 4, "", 0, ""},
    };
    write_rooms(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map_x) + "," + std::to_string(c.map_y) + " " + c.variant_key);
        frames.working().clear();
        frames.progress().clear();
        if (*c.variant_key != 0) frames.progress().insert_double(c.variant_key, c.variant);
        // The search overwrites the controller's room, so each case has to start again from the
        // room left.
        set_string(controller(), kLevelControllerStrArea, "wood");
        set_string(controller(), kLevelControllerStrRoom, "9+");
        set_value(controller(), kLevelControllerExitReturned, 0);
        notice_text(frames).text.clear();
        exit_to(c.map_x, c.map_y);
        search();
        if (*c.room != 0) {
            EXPECT_EQ(string(controller(), kLevelControllerStrRoom), c.room);
            EXPECT_EQ(value(controller(), kLevelControllerExitResult), -1);
            EXPECT_EQ(value(controller(), kLevelControllerExitReturned), 0);
            EXPECT_EQ(notice_text(frames).text, "");
        } else {
            EXPECT_EQ(string(controller(), kLevelControllerStrArea), "wood");
            EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "9+");
            // The search's 1 is gone by now: the return sets the result back to 0 and leaves its
            // own mark in the next value.
            EXPECT_EQ(value(controller(), kLevelControllerExitResult), 0);
            EXPECT_EQ(value(controller(), kLevelControllerExitReturned), 1);
            EXPECT_EQ(notice_text(frames).text, "ERROR: OUT OF BOUNDS.\r\nReturned to previous room.");
            EXPECT_EQ(value(notice_text(frames), kNoticeAge), 0);
        }
    }
}

// A row's cell list is read once, in order, however long: 400,000 cells
// (read from the start, and copied, for each cell the search took hours)
// end in well under the bound, and the last cell still chooses its room.
TEST_F(RoomExitsTest, ACellListOfAnyLengthIsReadOnceInOrder) {
    constexpr int kCells = 400000;
    std::string cells;
    for (int i = 0; i < kCells; ++i) cells += "0,";
    cells += "1,";  // (11, 4)
    // Neither the first row, cell (15, 4), nor the repeated 0, cell (10, 4), matches the exit, so
    // the search must reach the very last cell.
    write_rooms({{"5,", 10, 4, "3+"}, {cells.c_str(), 10, 4, "2+"}});
    exit_to(11, 4);
    work_deadline::ends_in_time([&] { search(); });
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "2+");
    EXPECT_EQ(value(controller(), kLevelControllerExitResult), -1);
    // The counter ends at the cells of the second row alone: 400,000 zeros and the final 1.
    EXPECT_EQ(global(frames, kGlobalCounter), kCells + 1);
}

TEST_F(RoomExitsTest, LeavingARoomAtMapXZeroReturnsToItFromAnotherArea) {
    write_rooms({{"1,", 10, 4, "2+"}});
    // The exit's cell (11, 4) is in the table, yet the search still asks for the return: a map x
    // of 0 in the room left is enough.
    room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 0);
    set_value(notice_text(frames), kNoticeAge, 300);
    exit_to(11, 4);
    set_global(frames, kGlobalScratch7, 0);
    set_value(controller(), kLevelControllerExitResult, 0);
    // Differs from the controller's "wood" and "9+", so the checks below show that the return
    // restores the area as well as the room. The helper search() would write "wood,9+" here.
    set_global_string(frames, kGlobalStrRoomLeft, "house,3+");
    find_exit_room(frames);
    ASSERT_EQ(value(controller(), kLevelControllerExitResult), 1);
    return_to_previous_room(frames);
    EXPECT_EQ(string(controller(), kLevelControllerStrArea), "house");
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "3+");
    EXPECT_EQ(value(controller(), kLevelControllerExitReturned), 1);
    EXPECT_EQ(value(notice_text(frames), kNoticeAge), 0);
}

TEST_F(RoomExitsTest, TheDemoSendsItsRoomsToTheirVariantsFromTheFirstExitOn) {
    write_rooms({{"1,", 10, 4, "4+"}});
    set_string(controller(), kLevelControllerStrArea, "blocky");
    set_global(frames, kGlobalBuildSwitch, 1);
    frames.progress().insert_int("wood_9+", 0);  // already there: kept
    exit_to(11, 4);
    search();
    // The keys are added before the variant is looked up, so "blocky_4+" at 1 already applies to
    // this first exit.
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "4+1");
    for (const char* key : {"blocky_4+", "blocky_7+", "blocky_14+", "blocky_8+", "desert_23+", "wood_1+", "wood_14+",
                            "wood_12+", "wood_2+", "wood_5+", "wood_8+", "wood_4+"}) {
        EXPECT_EQ(frames.progress().get_number(key), 1) << key;
    }
    EXPECT_EQ(frames.progress().get_number("wood_9+"), 0);
    // Once "blocky_4+" is there, no key comes back.
    frames.progress().remove("wood_1+");
    search();
    EXPECT_FALSE(frames.progress().has_key("wood_1+"));
}

TEST_F(RoomExitsTest, ThePlayerLandsAtTheSameSpotOfTheNewCell) {
    room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 10);
    room_data(frames).set_int_2d(kRoomHeaderMapY, kRoomHeaderRow, 4);
    exit_to(12, 5);
    frames.working().insert_double("exit_x_offset", 300);
    frames.working().insert_double("exit_y_offset", 200);
    place_player_at_exit(frames);
    // The column is one less than the difference in map x, 12 - 10 - 1 = 1, giving 1580; the row
    // is the plain difference, 5 - 4 = 1, giving 920.
    EXPECT_EQ(player_controller(frames).exact_x, 1 * 1280 + 300);
    EXPECT_EQ(player_controller(frames).exact_y, 1 * 720 + 200);
    // No edge crossed: the player stays.
    frames.working().set_int("exit_dir", 0);
    player_controller(frames).set_position(5, 6);
    place_player_at_exit(frames);
    EXPECT_EQ(player_controller(frames).exact_x, 5);
}

// Room loading runs the search and the return on the first tick of the load.
TEST_F(RoomExitsTest, AFailedExitReloadsTheRoomLeft) {
    const std::string area = test_name();
    fresh_area(area);
    // The room left needs a real file, since the failed exit makes the load read it again.
    write_area_file(area, "9+.lvl", array_file({header(5, 1, 1, 3, 4, "0,", 1), {}, {}}));
    set_string(controller(), kLevelControllerStrArea, area);
    set_string(controller(), kLevelControllerStrListedArea, area);
    write_rooms({{"1,", 10, 4, "2+"}});
    // The table lists only cell (11, 4), so this exit finds no room.
    exit_to(40, 40);
    set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
    load_room(frames);
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "9+");
    EXPECT_EQ(value(controller(), kLevelControllerExitReturned), 1);
    EXPECT_EQ(value(controller(), kLevelControllerStage), 1) << "the room left was read again";
    EXPECT_EQ(notice_text(frames).text, "ERROR: OUT OF BOUNDS.\r\nReturned to previous room.");
}

}  // namespace room_exits_test
