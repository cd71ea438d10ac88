/*
 * Checks the per-tick step that decides whether a room load starts, and the work that hangs on it.
 * When the controller's area differs from the area listed last, the step reads the room files'
 * headers into the room table. A load request then resets the state of the old room, raises the
 * load flag and may put up a door cover, unless certain working keys hold it back. Most tests set
 * up controller values and globals, call switch_room once or twice and compare the state left
 * behind; two call the header reading or the load start directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object233.h"
#include "rooms_test_support.h"
#include "runtime/array_head.h"

namespace room_switch_test {

using rooms_test::array_file;
using rooms_test::fresh_area;
using rooms_test::header;
using rooms_test::RoomsFixture;
using rooms_test::write_area_file;

// Starts idle with its area marked as listed, so a test that wants a listing has to change the
// listed area, and one that wants a load has to set the request.
class RoomSwitchTest : public RoomsFixture {
protected:
    RoomSwitchTest() : area(test_name()) {
        fresh_area(area);
        Sprite& controller = level_controller(frames);
        set_string(controller, kLevelControllerStrArea, area);
        set_string(controller, kLevelControllerStrListedArea, area);  // listed already
        set_value(controller, kLevelControllerLoadRequest, kLoadIdle);
    }

    void write_room(const std::string& name, double map_x, double map_y, const std::string& cells) {
        // The file holds nothing but the header row, which is all that a listing takes from it.
        write_area_file(area, name, array_file({header(10, 1, 1, map_x, map_y, cells, 1)}));
    }
    Sprite& controller() { return level_controller(frames); }
    // Rows and columns count from 1, and the table's rows are its x dimension.
    const Value& room_cell(int row, int column) { return area_rooms(frames).get_2d(row, column); }

    std::string area;
};

// The files are written out of order on purpose, so the order in the table can only come from
// sorting the names.
TEST_F(RoomSwitchTest, AChangedAreaIsListedInNameOrderIntoTheRoomTable) {
    write_room("2+.lvl", 3, 4, "16,17+a,");
    write_room("10+.lvl", 5, 6, "1,");
    write_room("1+.lvl", 7, 8, "0,");
    write_room("4+1.lvl", 9, 10, "2,");
    write_room("07+.lvl", 11, 12, "3,");
    // An empty file has no array to read, yet it must keep its place in the table.
    write_area_file(area, "5+.lvl", "");  // unreadable
    write_area_file(area, "map.file", array_file({{1.0}}));
    std::filesystem::create_directories("data/lvl/" + area + "/3+.lvl");  // a folder is no room file
    // A listed area other than the controller's own is what sets off the listing.
    set_string(controller(), kLevelControllerStrListedArea, "elsewhere");

    switch_room(frames);

    EXPECT_EQ(string(controller(), kLevelControllerStrListedArea), area);
    Array& rooms = area_rooms(frames);
    // Seven plain files: six rooms and map.file. The folder 3+.lvl adds no row.
    ASSERT_EQ(rooms.x_size, 7) << "one row per plain file, map.file included";
    EXPECT_EQ(rooms.y_size, kAreaRoomColumns);
    struct Row {
        const char* id;
        double variant;
        double map_x;
        double map_y;
        const char* cells;
    };
    // Names sort as text, not as numbers: "07+" comes first, and "1+" precedes "10+" because a
    // plus sorts before a digit. The id then loses its leading zero, giving "7+", and a number
    // after the plus moves into the variant, so "4+1" becomes "4+" with variant 1.
    const Row rows[] = {
        {"7+", 0, 11, 12, "3,"}, {"1+", 0, 7, 8, "0,"}, {"10+", 0, 5, 6, "1,"},
        {"2+", 0, 3, 4, "16,17+a,"}, {"4+", 1, 9, 10, "2,"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_TRUE(room_cell(i + 1, kAreaRoomId).equals_string(rows[i].id));
        EXPECT_EQ(room_cell(i + 1, kAreaRoomVariant).get_number(), rows[i].variant);
        EXPECT_EQ(room_cell(i + 1, kAreaRoomMapX).get_number(), rows[i].map_x);
        EXPECT_EQ(room_cell(i + 1, kAreaRoomMapY).get_number(), rows[i].map_y);
        EXPECT_TRUE(room_cell(i + 1, kAreaRoomCells).equals_string(rows[i].cells));
    }
    // The unreadable file still names its room; its header cells read 0.
    EXPECT_TRUE(room_cell(6, kAreaRoomId).equals_string("5+"));
    EXPECT_TRUE(room_cell(6, kAreaRoomMapX).equals_int(0));
    // A cell that reads as the number 0 tells the unreadable room apart from the unused row below,
    // whose cells are empty strings.
    EXPECT_FALSE(room_cell(6, kAreaRoomMapX).is_string());
    for (int column = 1; column <= kAreaRoomColumns; ++column) {
        EXPECT_TRUE(room_cell(7, column).equals_string("")) << "the row past the last room, column " << column;
    }
    // The last name in the sorted order stays behind here.
    EXPECT_EQ(frames.listed_file_name, "map.file");
    // The counter stops at the six room files, although the table has seven rows.
    EXPECT_EQ(global(frames, kGlobalCounter), 6.0);
    // This key marks a tick on which an area was listed; the next test checks that it goes away
    // again.
    EXPECT_TRUE(frames.working().has_key("mapz"));
}

TEST_F(RoomSwitchTest, TheSameAreaIsNotListedAgainAndTheListingMarkLastsOneTick) {
    write_room("1+.lvl", 1, 1, "0,");
    // An empty listed area also differs from the controller's, so the first switch lists the
    // folder and records the area as listed.
    set_string(controller(), kLevelControllerStrListedArea, "");
    switch_room(frames);
    ASSERT_EQ(area_rooms(frames).x_size, 1);
    write_room("2+.lvl", 2, 2, "0,");
    switch_room(frames);
    // The second file is on disk by now, but the area has not changed, so the table keeps its
    // single row.
    EXPECT_EQ(area_rooms(frames).x_size, 1);
    EXPECT_FALSE(frames.working().has_key("mapz"));
}

TEST_F(RoomSwitchTest, MoreRoomFilesThanCountedGrowTheTable) {
    write_room("1+.lvl", 1, 1, "0,");
    // Two rows with the counter at 3 stand for a folder that gained a file after its files were
    // counted.
    area_rooms(frames).resize(2, kAreaRoomColumns, 1);  // as counted when the area was listed
    set_global(frames, kGlobalCounter, 3);
    frames.listed_file_name = "1+.lvl";
    read_room_file_header(frames);
    EXPECT_EQ(area_rooms(frames).x_size, 3);
    EXPECT_EQ(area_rooms(frames).y_size, kAreaRoomColumns);
    // The header goes to the row the counter names, so row 3 has to exist before its cells are
    // set.
    EXPECT_TRUE(room_cell(3, kAreaRoomId).equals_string("1+"));
    EXPECT_TRUE(room_cell(3, kAreaRoomCells).equals_string("0,"));
}

// Large room files (some 3.6 MB each here, up to kMaxRoomFileBytes in a
// modder's area) give the room table their headers as small ones do, and
// the listing keeps none of them: each path then reads what its file holds
// now, not what the listing read (memory: bench_area_rooms).
TEST_F(RoomSwitchTest, AnAreaOfLargeRoomFilesIsListedFromTheirHeadersAlone) {
    struct Room {
        const char* file;
        double map_x;
        double map_y;
        const char* cells;
    };
    const Room rooms[] = {{"1+.lvl", 3, 4, "16,17+a,"}, {"2+.lvl", 5, 6, "1,"}, {"3+1.lvl", 7, 8, "2,"}};
    // A file of 40002 rows with 7 cells each; only row 0 is replaced for each room, so everything
    // after the header is filler.
    rooms_test::Rows rows(2 + 40000, std::vector<rooms_test::Cell>(7, 1.5));
    for (const Room& room : rooms) {
        rows[0] = header(10, 1, 1, room.map_x, room.map_y, room.cells, 1);
        write_area_file(area, room.file, array_file(rows));
    }
    set_string(controller(), kLevelControllerStrListedArea, "elsewhere");

    switch_room(frames);

    ASSERT_EQ(area_rooms(frames).x_size, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rooms[i].file);
        EXPECT_TRUE(room_cell(i + 1, kAreaRoomCells).equals_string(rooms[i].cells));
        EXPECT_EQ(room_cell(i + 1, kAreaRoomMapX).get_number(), rooms[i].map_x);
        EXPECT_EQ(room_cell(i + 1, kAreaRoomMapY).get_number(), rooms[i].map_y);
    }
    EXPECT_TRUE(room_cell(3, kAreaRoomId).equals_string("3+"));
    EXPECT_EQ(room_cell(3, kAreaRoomVariant).get_number(), 1.0);
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.file);
        // Each file is replaced by a single row with new header values. Had the listing kept the
        // old arrays by path, the reads below would give 40002 rows and the old cell text.
        write_area_file(area, room.file, array_file({header(10, 1, 1, 9, 9, "changed,", 1)}));
        const std::string path = area_folder(area) + room.file;
        // In an array read from a file the rows are the y dimension, unlike in the room table,
        // where they are x.
        EXPECT_EQ(read_array_file(path, kMaxRoomFileBytes).y_size, 1);
        EXPECT_TRUE(read_array_head(path, kMaxRoomFileBytes).cells[kRoomHeaderCells - 1].equals_string("changed,"));
    }
}

TEST_F(RoomSwitchTest, ARequestStartsTheLoadAndIdleSwitchesTheLevelGroupsBackOn) {
    Sprite& reference = reference_object(frames);
    // Everything from here to the request gets a value other than the one expected afterwards, so
    // each check below proves a reset and not a value that was there from the start.
    for (int k : {12, 24, 25, 26, 27, 28}) set_value(reference, k, 7);
    set_value(player_controller(frames), kMotherInvincible, 1);
    set_value(player_controller(frames), kMotherStayRoom, 1);
    set_value(camera(frames), kScrollNoSideCheck, 1);
    set_value(controller(), kLevelControllerExitResult, 1);
    set_global(frames, kGlobalRoomStarted, 1);
    set_global(frames, kGlobalIdCounter, 12);
    set_global(frames, kGlobalOverlayOpacity, 20);
    // The key has to exist beforehand: a request sets it to 0 only when it is present, as the next
    // test shows.
    frames.working().insert_int("waitarea", 30);
    set_string(controller(), kLevelControllerStrRoom, "12+3");
    set_flag(frames, LevelFlag::kRoomEntryOnce, false);

    set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
    switch_room(frames);

    EXPECT_TRUE(flag(frames, LevelFlag::kLoadRoom));
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomEntryOnce));
    // The level groups are switched off while the load is requested and come back on once the
    // request is idle again.
    EXPECT_FALSE(flag(frames, LevelFlag::kLevelGroups));
    EXPECT_EQ(global(frames, kGlobalRoomStarted), 0.0);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 0.0);
    EXPECT_EQ(global(frames, kGlobalOverlayOpacity), 100.0);
    for (int k : {12, 24, 25, 26, 27, 28}) EXPECT_EQ(value(reference, k), 0.0) << k;
    EXPECT_EQ(string(reference, kReferenceStrAutoplay), "x");
    EXPECT_EQ(value(player_controller(frames), kMotherInvincible), 0.0);
    EXPECT_EQ(value(player_controller(frames), kMotherStayRoom), 0.0);
    EXPECT_EQ(value(camera(frames), kScrollNoSideCheck), 0.0);
    EXPECT_EQ(value(controller(), kLevelControllerExitResult), 0.0);
    EXPECT_EQ(frames.working().get_number("waitarea"), 0.0);
    EXPECT_EQ(frames.requested_scroll_x, 0) << "the view at the frame's top-left";
    EXPECT_EQ(frames.requested_scroll_y, 0);
    // The room number is the part before the plus, so "12+3" gives "12".
    EXPECT_EQ(string(controller(), kLevelControllerStrRoomNumber), "12");
    EXPECT_TRUE(frames.new_instances.empty()) << "no door destination, no cover";

    set_value(controller(), kLevelControllerLoadRequest, kLoadIdle);
    switch_room(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kLoadRoom));
    EXPECT_TRUE(flag(frames, LevelFlag::kLevelGroups));
}

TEST_F(RoomSwitchTest, NoFadeHoldsARequestBackAndLeavesTheFlagsAsTheyAre) {
    // The key's presence counts, not its value, so 0 holds the request back just as well.
    frames.working().insert_int("nofade", 0);
    set_flag(frames, LevelFlag::kLevelGroups, true);
    set_global(frames, kGlobalRoomStarted, 1);
    set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
    switch_room(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kLoadRoom));
    // Both this flag and the started mark below are values a request would have cleared, which
    // shows that the whole step was skipped and not just the load flag.
    EXPECT_TRUE(flag(frames, LevelFlag::kLevelGroups));
    EXPECT_EQ(global(frames, kGlobalRoomStarted), 1.0);
    EXPECT_FALSE(frames.working().has_key("waitarea")) << "a present key only is set";
}

TEST_F(RoomSwitchTest, ADoorDestinationGetsItsScreenCoverUnlessNoFade2) {
    set_string(controller(), kLevelControllerStrDoorDestination, "wood,4+");
    set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
    Sprite& reference = reference_object(frames);
    switch_room(frames);
    // The cover is still waiting for its commit, so it is looked for among the new instances and
    // not in the effects list.
    ASSERT_EQ(frames.new_instances.size(), 1u);
    FrameObject& cover = *frames.new_instances.front();
    EXPECT_EQ(cover.type_id, kEffectsList);
    EXPECT_EQ(cover.layer, &frames.layer(frames.find_layer("HUD")));
    // The cover takes its position from the reference object.
    EXPECT_EQ(cover.x, reference.x);
    EXPECT_EQ(cover.y, reference.y);
    EXPECT_EQ(value(cover, kEffectsCutscene), kDoorCoverCutscene);
    EXPECT_EQ(value(cover, kEffectsDontDestroy), 1.0);
    EXPECT_EQ(frames.params.count, 4);
    EXPECT_EQ(frames.params.number(5), 0.0);

    // Moves the first cover out of the new instances, so that an empty list after the second
    // switch means no further cover was made. The request is still set, which leaves "nofade2" as
    // the reason.
    frames.commit_new_instances();
    frames.working().insert_int("nofade2", 0);
    switch_room(frames);
    EXPECT_TRUE(frames.new_instances.empty());
}

TEST_F(RoomSwitchTest, AStoryCheckpointRunsOnlyWithoutASaveAndIsUsedUpEitherWay) {
    // Fills the parameters with a value that neither case passes, so a checkpoint that runs gives
    // itself away by overwriting them.
    frames.params.numbers.fill(9);
    frames.params.count = 9;
    set_global(frames, kGlobalStoryCheckpoint, 5);
    // A load source other than 0 stands for a load from a save, which keeps the checkpoint from
    // running.
    set_global(frames, kGlobalLoadSource, 3);
    switch_room(frames);
    // The checkpoint is set to -1 even when it was not run, so it cannot fire on a later tick.
    EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), -1.0);
    EXPECT_EQ(frames.params.count, 9) << "not run";

    set_global(frames, kGlobalStoryCheckpoint, 5);
    set_global(frames, kGlobalLoadSource, 0);
    switch_room(frames);
    EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), -1.0);
    // A run passes the checkpoint's number as its single parameter, here 5.
    EXPECT_EQ(frames.params.count, 1);
    EXPECT_EQ(frames.params.number(1), 5.0);
}

TEST_F(RoomSwitchTest, ALoadStartTakesTheCheckpointsAreaAndRoom) {
    set_global_string(frames, kGlobalStrCheckpointArea, "wood");
    set_global_string(frames, kGlobalStrCheckpointRoom, "4+1");
    // Called directly, without a request or switch_room, to look at the checkpoint handling alone.
    begin_room_load(frames);
    EXPECT_EQ(string(controller(), kLevelControllerStrArea), "wood");
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "4+1");
    EXPECT_EQ(string(controller(), kLevelControllerStrRoomNumber), "4");
    // Both texts are emptied once taken over, so the next load does not go back to the same
    // checkpoint.
    EXPECT_EQ(global_string(frames, kGlobalStrCheckpointArea), "");
    EXPECT_EQ(global_string(frames, kGlobalStrCheckpointRoom), "");

    // The start value "0" is one character: nothing pending.
    set_global_string(frames, kGlobalStrCheckpointArea, "0");
    begin_room_load(frames);
    // The area from the first load is kept; had "0" been taken as an area name, it would stand
    // here instead.
    EXPECT_EQ(string(controller(), kLevelControllerStrArea), "wood");
}

TEST_F(RoomSwitchTest, CountersAndOverlayTextsOfEveryTick) {
    FrameObject& text = place<FrameObject>(kOverlayTextList);
    // Made visible first, because the tick is expected to hide it.
    text.set_visible(true);
    set_global(frames, kGlobalTickCountdown, 3);
    set_global(frames, kGlobalProjectileIds, 1500);
    switch_room(frames);
    EXPECT_FALSE(text.is_visible());
    EXPECT_DOUBLE_EQ(global(frames, kGlobalTickCountdown), 2.0);
    // The id counter drops by 1000 from 1500, and the second tick below leaves 500 as it is.
    EXPECT_EQ(global(frames, kGlobalProjectileIds), 500.0);
    switch_room(frames);
    EXPECT_EQ(global(frames, kGlobalProjectileIds), 500.0);
}

}  // namespace room_switch_test
