// Room descriptions turned into an area folder: the room files and the map
// read back through the game's Array loader, and the rows a description may
// not hold refused with the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/definitions/object_names.h"
#include "game/events/rooms/rooms.h"
#include "runtime/array.h"
#include "support/build_paths.h"
#include "support/scratch_files.h"
#include "tools/room_description.h"

namespace room_description_test {

namespace fs = std::filesystem;

using Cell = std::variant<double, std::string>;

// The variant keeps texts and numbers apart, so a comparison of two cells also checks the kind:
// the text "1" that Object260 expects for its animation does not equal the number 1.0.
Cell cell_of(const Value& value) {
    if (value.is_string()) return value.text();
    return value.get_number();
}

// The loader's trouble is detected by what it prints: standard output is captured during the call,
// and a "Could not" in it fails the test with the whole output. The check is an EXPECT, so the
// array is returned even then and the caller's own size checks still run.
std::unique_ptr<Array> load(const std::string& path) {
    auto array = std::make_unique<Array>(0, 0, 217);
    testing::internal::CaptureStdout();
    array->load(path, kMaxRoomFileBytes);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said.find("Could not"), std::string::npos) << said;
    return array;
}

// Room 3+ goes through each way a row can say what it places: a type's name, a type's number,
// "zone", "enemy" and "code". It gives no "cells", so its header is expected to list cells 1 and 2
// for its size of 2 by 1. Room 4+1 does name its cells, 1 and 16, which lie one below the other in
// a room 1 wide and 2 high.
const char kDescription[] = R"({
  "area": "blocky",
  // Comments are allowed.
  "rooms": [
    {"id": "3+", "size": [2, 1], "map": [4, 2], "look": 5,
     "rows": [
       {"type": "Object89", "x": 0, "y": 640, "width": 2560, "height": 80},
       {"type": 258, "x": 10, "y": 20, "width": 64, "height": 32, "frame": 2, "layer": "Back", "opacity": 50,
        "colour": "#ff8000"},
       {"type": "Object75", "x": 1, "y": 2, "width": 3, "height": 4, "frame": 5, "layer": 1},
       {"type": "Object219", "x": 5, "y": 6, "width": 7, "height": 8, "angle": 90, "animation": "Sky", "frame": 24,
        "layer": "Far", "colour": 255},
       {"type": "Effects", "zone": 23, "x": 100, "y": 200, "width": 30, "height": 40.5, "params": "1,2,3"},
       {"type": "NPC", "enemy": 2, "x": 300, "y": 600, "facing": -1, "params": "data"},
       {"type": "Object235", "x": 7, "y": 8, "params": "1"},
       {"type": "Object260", "x": 9, "y": 10, "animation": "1", "params": "1,blocky,4+,1,1", "layer": "Back"},
       {"type": "Object162", "code": 13, "x": 11, "y": 12, "facing": 1, "params": "3", "condition": "-opened"}
     ]},
    {"id": "4+1", "size": [1, 2], "map": [6, 2], "cells": [1, 16],
     "rows": [{"type": "Object235", "x": 1, "y": 2, "params": "1"}]}
  ]
})";

// The colour expected of a row that gives none. Red goes into the lowest byte, so "#ff8000" turns
// into 255 + 128 * 256 + 0 * 65536 = 33023, while a plain number such as 255 is expected
// unchanged.
constexpr double kWhite = 0xffffff;

// The room file, row by row: the header, the unread row, then one object
// row per description row, in the columns the game's room loader reads.
const std::vector<std::vector<Cell>> kRoom3 = {
    {13.0, 2.0, 1.0, 4.0, 2.0, "1,2,", 5.0, 0.0, "", 0.0, "", "", ""},
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "", 0.0, "", "", ""},
    {0.0, 640.0, 2560.0, 80.0, 0.0, 100.0, kWhite, 1.0, "a", 1.0, "Collisions", "", ""},
    {10.0, 20.0, 64.0, 32.0, 0.0, 50.0, 33023.0, 2.0, "2", 1.0, "Back", "", ""},
    {1.0, 2.0, 3.0, 4.0, 0.0, 100.0, kWhite, 48.0, "2", 1.0, 1.0, "", ""},
    {5.0, 6.0, 7.0, 8.0, 90.0, 100.0, 255.0, 24.0, "Sky", 1.0, "Far", "", ""},
    {100.0, 200.0, 30.0, 40.5, 0.0, 100.0, kWhite, 23.0, "a", 1.0, "Collisions", "1,2,3", ""},
    {300.0, 600.0, -1.0, 0.0, 0.0, 100.0, kWhite, 2.0, "", 2.0, "", "data", ""},
    {7.0, 8.0, 0.0, 0.0, 0.0, 100.0, kWhite, 1.0, "", 3.0, "", "1", ""},
    {9.0, 10.0, 0.0, 0.0, 0.0, 100.0, kWhite, "1", "2", 3.0, "Back", "1,blocky,4+,1,1", ""},
    {11.0, 12.0, 1.0, 0.0, 0.0, 100.0, kWhite, 13.0, "1", 3.0, "Sprites", "3", "-opened"},
};

// Runs the whole path: text to AreaFiles, AreaFiles to a folder, and the folder back through the
// loader. The ASSERTs on reading and writing end the test early, since the later steps have
// nothing to look at without them.
TEST(RoomDescription, RoomFilesAndMapReadBackThroughTheArrayLoader) {
    room_description::AreaFiles area;
    std::string error;
    ASSERT_TRUE(room_description::read_description(kDescription, "test.json", get_object_type_by_name, area, error)) << error;
    const std::string pack = scratch::fresh_folder("room_pack");
    // A room file left from an earlier description goes with the folder.
    fs::create_directories(pack + "/data/lvl/blocky");
    scratch::write_bytes(pack + "/data/lvl/blocky/9+.lvl", "old");
    ASSERT_TRUE(room_description::write_area(area, pack, error)) << error;

    const std::string folder = pack + "/data/lvl/blocky/";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no set order, so they are sorted before being
    // compared with a fixed list.
    std::sort(files.begin(), files.end());
    // The exact list proves two things at once: 9+.lvl is gone, and the map is written beside the
    // two rooms with nothing else.
    EXPECT_EQ(files, (std::vector<std::string>{"3+.lvl", "4+1.lvl", "map.file"}));

    // The game names its files with backslashes; the loader takes either.
    auto room = load(pack + "\\data\\lvl\\blocky\\3+.lvl");
    // The sizes are ASSERTs because the loops below take their bounds from kRoom3 and would
    // otherwise ask the array for cells it does not have.
    ASSERT_EQ(room->x_size, 13);
    ASSERT_EQ(room->y_size, static_cast<int>(kRoom3.size()));
    EXPECT_EQ(room->z_size, 1);
    // Some expected cells differ from the description. Frame 5 of Object75 is stored as 48, while
    // frame 2 of type 258 stays 2. "facing" lands in the third column, where sized rows keep their
    // width, so the NPC row has -1 there. The tenth column is 1 for the sized rows, 2 for the
    // enemy and 3 for the rows placed by a code.
    for (std::size_t y = 0; y < kRoom3.size(); ++y) {
        for (std::size_t x = 0; x < kRoom3[y].size(); ++x) {
            // The array counts columns and rows from 1 and the vectors count from 0, hence the + 1
            // on both.
            EXPECT_EQ(cell_of(room->get_2d(static_cast<int>(x + 1), static_cast<int>(y + 1))), kRoom3[y][x])
                << "column " << x + 1 << ", row " << y + 1;
        }
    }
    // The header's row limit is the last row + 2, our rooms' own: the row
    // stage ends with the batch that reaches the last row.
    EXPECT_EQ(room->get_2d(1, 1).get_number() - 2, room->y_size);

    // The smallest room: header, unread row and one object row make 3 rows, and the header's limit
    // is 3 + 2 = 5. Its cell list is a single text in which each number is followed by a comma,
    // the last one too.
    auto one_row_room = load(folder + "4+1.lvl");
    EXPECT_EQ(one_row_room->y_size, 3);
    EXPECT_EQ(cell_of(one_row_room->get_2d(1, 1)), Cell(5.0));
    EXPECT_EQ(cell_of(one_row_room->get_2d(6, 1)), Cell("1,16,"));

    // Cell c of a room lies at (map x - 1 + c mod 15, map y + c / 15), as the
    // game places it: cell 1 at the room's map position.
    auto map = load(folder + "map.file");
    // The map is 100 by 100 cells with one row more: row 101 holds no cells but the list of each
    // room's cells, one room per column.
    EXPECT_EQ(map->x_size, 100);
    EXPECT_EQ(map->y_size, 101);
    EXPECT_EQ(map->z_size, 4);
    // The expected content of one map cell: plane 1 tells whether a room covers it, plane 2 holds
    // that room's number in the order of the description, counted from 1, or 0 for none.
    struct MapCell {
        int x, y;
        double exists, room;
    };
    // Cell 2 of room 3+ lies at (4 - 1 + 2, 2) = (5, 2). Cell 16 of room 4+1 has 16 mod 15 = 1 and
    // 16 / 15 = 1, so it lies at (6 - 1 + 1, 2 + 1) = (6, 3). The last three entries are
    // neighbours that must stay empty, which catches a position that is off by one.
    for (const MapCell& c : {MapCell{4, 2, 1, 1}, {5, 2, 1, 1}, {6, 2, 1, 2}, {6, 3, 1, 2}, {3, 2, 0, 0}, {7, 2, 0, 0},
                             {5, 3, 0, 0}}) {
        EXPECT_EQ(map->get_3d(c.x, c.y, 1).get_number(), c.exists) << c.x << "," << c.y;
        EXPECT_EQ(map->get_3d(c.x, c.y, 2).get_number(), c.room) << c.x << "," << c.y;
    }
    // Column n of row 101 lists the cells of the nth room as "x+y,", in the order of its cell
    // numbers.
    EXPECT_EQ(cell_of(map->get_3d(1, 101, 1)), Cell("4+2,5+2,"));
    EXPECT_EQ(cell_of(map->get_3d(2, 101, 1)), Cell("6+2,6+3,"));
    // Only two rooms are described, so the third column keeps the number 0 and not an empty text.
    EXPECT_EQ(map->get_3d(3, 101, 1).get_number(), 0);
}

// A description of area `area` whose room has the one row given, starting
// on line 3.
std::string with_row(const std::string& row, const std::string& area = "blocky") {
    return "{\"area\": \"" + area + "\", \"rooms\": [{\"id\": \"1+\", \"size\": [1, 1], \"map\": [1, 1],\n\"rows\": [\n" + row +
           "\n]}]}";
}

// Gives back the message for a text that must be refused. If the text is accepted, the
// EXPECT_FALSE reports it and the caller's comparison then runs on whatever the error holds. The
// name "rooms.json" is only the prefix of the message, no such file is opened.
std::string refusal(const std::string& text) {
    room_description::AreaFiles area;
    std::string error;
    EXPECT_FALSE(room_description::read_description(text, "rooms.json", get_object_type_by_name, area, error)) << text;
    return error;
}

TEST(RoomDescription, BadRowsAreRefusedWithTheFileAndLine) {
    // The columns a sized row cannot do without, shared by the cases so that each row holds just
    // the mistake it is about.
    const std::string solid = R"("x": 0, "y": 0, "width": 8, "height": 8)";
    struct Case {
        std::string row;
        std::string error;
    };
    // Some rows have two faults and so fix the order of the checks. Object162 with code 53 also
    // lacks "facing", yet the unknown code is reported; with the valid code 13 the missing column
    // is. Numbers are tried just past their range: frame 44 where 43 is the last, facing 2 where 1
    // is.
    const Case cases[] = {
        {R"({"type": "Objct89", )" + solid + "}", R"(rooms.json:3: unknown type "Objct89")"},
        {R"({"type": 300, )" + solid + "}", "rooms.json:3: unknown type id 300"},
        {R"({"type": -1, )" + solid + "}", "rooms.json:3: unknown type id -1"},
        {R"({"type": "Robin", "x": 0, "y": 0})", "rooms.json:3: no room row places Robin"},
        {R"({"type": "Object89", "y": 0, "width": 8, "height": 8})", R"(rooms.json:3: missing column "x")"},
        {R"({"type": "Object89", "x": 0, "y": 0, "width": 8})", R"(rooms.json:3: missing column "height")"},
        {R"({"y": 0})", R"(rooms.json:3: missing column "type")"},
        {R"({"type": "NPC", "enemy": 2, "x": 0, "y": 0})", R"(rooms.json:3: missing column "facing")"},
        {R"({"type": "Object162", "code": 13, "x": 0, "y": 0})", R"(rooms.json:3: missing column "facing")"},
        {R"({"type": "Object258", "frame": 1, )" + solid + "}", R"(rooms.json:3: missing column "layer")"},
        {R"({"type": "Object235", "x": 0, "y": 0})", R"(rooms.json:3: missing column "params")"},
        {R"({"type": "Object89", "x": "left", "y": 0, "width": 8, "height": 8})", R"(rooms.json:3: "x" is not a number)"},
        {R"({"type": "Object89", "x": 1.5, "y": 0, "width": 8, "height": 8})", R"(rooms.json:3: "x" is not a whole number)"},
        {R"({"type": "Object258", "frame": 44, "layer": "Back", )" + solid + "}",
         R"(rooms.json:3: "frame" is 44, outside 1 to 43)"},
        {R"({"type": "NPC", "enemy": 2, "x": 0, "y": 0, "facing": 2})", R"(rooms.json:3: "facing" is 2, outside -1 to 1)"},
        {R"({"type": "Object89", "colour": "red", )" + solid + "}", R"(rooms.json:3: "colour" is not "#rrggbb")"},
        {R"({"type": "Object235", "x": 0, "y": 0, "params": 1})", R"(rooms.json:3: "params" is not a text)"},
        {R"({"type": "Object89", "widht": 8, )" + solid + "}", R"(rooms.json:3: unknown column "widht")"},
        {R"({"type": "Object162", "x": 0, "y": 0})",
         R"(rooms.json:3: Object162 is placed by a code: give "zone", "code" or "enemy")"},
        {R"({"type": "Object162", "code": 53, "x": 0, "y": 0})", "rooms.json:3: no object has code 53"},
        {R"({"type": "NPC", "enemy": 43, "x": 0, "y": 0, "facing": 1})", "rooms.json:3: no enemy has code 43"},
        {R"({"type": "Object89", "zone": 7, )" + solid + "}", "rooms.json:3: zone 7 places Object162, not Object89"},
        {R"({"type": "Object162", "zone": 7, "code": 7, )" + solid + "}",
         R"(rooms.json:3: give one of "zone", "code" and "enemy")"},
        {R"({"type": "Object219", "animation": "a", )" + solid + R"(, "layer": "Back"})",
         R"(rooms.json:3: a scenery animation may not be "a")"},
        {R"({"type": "Object89", "frame": 3, )" + solid + "}", R"(rooms.json:3: "frame" means nothing for this row)"},
        {R"({"type": "NPC", "enemy": 2, "x": 0, "y": 0, "facing": 1, "width": 5})",
         R"(rooms.json:3: "facing" and "width" share one column: give one)"},
        // A value's line is its key's.
        {"{\"type\": \"Object89\",\n \"x\": 0, \"y\": 0,\n \"width\": \"wide\", \"height\": 8}",
         R"(rooms.json:5: "width" is not a number)"},
        {R"([1, 2])", "rooms.json:3: a row is an object"},
    };
    // The whole message is compared, so a change of wording in the reader has to be made in the
    // table too.
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(with_row(c.row)), c.error) << c.row;
    }
}

// An enemy that the area's group does not drive would stand in the room as
// an inert box: the row is refused, and so is any enemy of an area with no
// group.
TEST(RoomDescription, EnemiesOutsideTheAreasGroupAreRefused) {
    // Builds a row that is complete apart from the question of its enemy code, so a refusal can
    // only come from the code or the area.
    auto enemy = [](int code) {
        return R"({"type": "NPC", "enemy": )" + std::to_string(code) + R"(, "x": 0, "y": 0, "facing": 1})";
    };
    room_description::AreaFiles area;
    std::string error;
    // Codes 2 and 6 are the two ends of the group of "blocky", so both must be accepted; 7 below
    // is the first one past it.
    for (int code : {2, 6}) {
        EXPECT_TRUE(room_description::read_description(with_row(enemy(code)), "rooms.json", get_object_type_by_name,
                                                       area, error))
            << code << ": " << error;
    }
    EXPECT_EQ(refusal(with_row(enemy(7))), R"(rooms.json:3: enemy 7 is unknown to the group of area "blocky" (codes 2 to 6))");
    // Enemy 2 was accepted in "blocky" above, so here it is the area alone that causes the
    // refusal.
    EXPECT_EQ(refusal(with_row(enemy(2), "field")), R"(rooms.json:3: area "field" has no enemy group)");
}

TEST(RoomDescription, BadRoomsAndBadJsonAreRefusedWithTheLine) {
    const std::string room = R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": [{"type": "Object235", "x": 0, "y": 0, "params": "1"}]})";
    auto area = [](const std::string& rooms) { return "{\"area\": \"a\",\n\"rooms\": [\n" + rooms + "\n]}"; };
    struct Case {
        std::string text;
        std::string error;
    };
    // Several rooms here have an empty "rows" list, which is itself refused, but the message
    // expected is about the id, size, map or cells: those are checked before the rows are counted.
    // In the third case both rooms are 1 by 1 at map position (1, 1), so cell 1 of room 2+ falls
    // on the cell that 1+ already holds. An empty room list has no room to point at, so its line
    // is that of the "rooms" key.
    const Case cases[] = {
        {area(room + ",\n" + room), "rooms.json:4: room 1+ is described twice"},
        {area(room + ",\n" + R"({"id": "2+", "size": [1, 1], "map": [0, 1], "rows": []})"),
         R"(rooms.json:4: "map" is 0, outside 1 to 100)"},
        {area(room + ",\n" + R"({"id": "2+", "size": [1, 1], "map": [1, 1], "cells": [1], "rows": []})"),
         "rooms.json:4: map cell (1, 1) belongs to room 1+ already"},
        {area(R"({"id": "eleven", "size": [1, 1], "map": [1, 1], "rows": []})"),
         R"(rooms.json:3: room id "eleven" is not a number, "+" and an optional variant)"},
        {area(R"({"id": "1+", "size": [1], "map": [1, 1], "rows": []})"), R"(rooms.json:3: "size" is a list of two numbers)"},
        {area(R"({"id": "1+", "size": [1, 1], "map": [1, 1]})"), R"(rooms.json:3: missing room entry "rows")"},
        {area(""), R"(rooms.json:2: "rooms" is a list of rooms)"},
        {"{\"area\": \"../up\", \"rooms\": []}",
         R"(rooms.json:1: area "../up" is not a folder name (letters, digits, "_" and "-"))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.text), c.error) << c.text;
    }
    // The parser's own message for broken JSON, on the line where it stopped.
    const std::string broken = refusal("{\"area\": \"a\",\n\"rooms\": [\n{\"id\": \"1+\" \"size\": [1, 1]}]}");
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the message begins with the file and line. The rest is the parser's wording, of which only
    // "syntax error" is required.
    EXPECT_EQ(broken.rfind("rooms.json:3: ", 0), 0u) << broken;
    EXPECT_NE(broken.find("syntax error"), std::string::npos) << broken;
}

// The limits that keep the tool quick and its folder writable hold exactly:
// a room of kMaxRoomObjectRows rows passes the count and stops at its first
// bad row, and an area name as long as a folder name may be writes its
// folder.
TEST(RoomDescription, TheRowCountAndTheAreaNameStopAtTheirLimits) {
    std::string rows;
    for (int i = 0; i < kMaxRoomObjectRows; ++i) rows += "{},";
    // JSON allows no comma after the last entry, so the one left by the loop is dropped; otherwise
    // the refusal would be a syntax error.
    rows.pop_back();
    // The complaint is about the first empty row and not about the number of rows, which shows
    // that the count itself was accepted.
    EXPECT_EQ(refusal(with_row(rows)), R"(rooms.json:3: missing column "type")");

    const std::string longest(255, 'x');
    const std::string room = R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": [{"type": "Object235", "x": 0, "y": 0, "params": "1"}]})";
    room_description::AreaFiles area;
    std::string error;
    ASSERT_TRUE(room_description::read_description("{\"area\": \"" + longest + "\", \"rooms\": [" + room + "]}",
                                                   "rooms.json", get_object_type_by_name, area, error))
        << error;
    const std::string pack = fs::absolute(scratch::fresh_folder("room_longest_area")).string();
    ASSERT_TRUE(room_description::write_area(area, pack, error)) << error;
    EXPECT_TRUE(fs::exists(pack + "/data/lvl/" + longest + "/1+.lvl"));
    // One byte more than the name that was just written: 255 + 1 = 256. It is refused while
    // reading, so no folder is attempted.
    EXPECT_EQ(refusal("{\"area\": \"" + longest + "y\", \"rooms\": [" + room + "]}"),
              "rooms.json:1: the area's name is 256 bytes, more than the 255 a folder name may hold");
}

// The build runs the tool: a bad row must stop it, with the message, before
// any area folder is written.
TEST(RoomDescription, ToolFailsOnABadRowAndWritesNothing) {
    const std::string folder = scratch::fresh_folder("room_tool");
    const std::string good = folder + "/good.json";
    const std::string bad = folder + "/bad.json";
    scratch::write_bytes(good, std::string("{\"area\": \"first\", \"rooms\": [") + R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": [{"type": "Object235", "x": 0, "y": 0, "params": "1"}]})" + "]}");
    scratch::write_bytes(bad, with_row(R"({"type": "Nobody", "x": 0, "y": 0})"));
    const std::string said = folder + "/said.txt";
    const std::string tool = build_paths::path("BRASSWRIGHT_DEMO_ROOMS");
    // The good description comes first on purpose. A tool that wrote each area as soon as it had
    // read it would have created "first" before it reached the bad file. Errors go to a file so
    // that their text can be compared.
    const int status = std::system((tool + " " + folder + "/pack " + good + " " + bad + " 2>" + said).c_str());
    EXPECT_NE(status, 0);
    // The message starts with the path as it was given on the command line, and is the only thing
    // the tool writes to its error stream.
    EXPECT_EQ(scratch::read_bytes(said), bad + ":3: unknown type \"Nobody\"\n");
    EXPECT_FALSE(fs::exists(folder + "/pack/data/lvl/first"));

    // The same good file by itself succeeds, so the missing folder above was due to the bad
    // description beside it.
    EXPECT_EQ(std::system((tool + " " + folder + "/pack " + good).c_str()), 0);
    EXPECT_TRUE(fs::exists(folder + "/pack/data/lvl/first/1+.lvl"));
    EXPECT_TRUE(fs::exists(folder + "/pack/data/lvl/first/map.file"));
}

// Descriptions the tool must refuse whole, with the file and the line,
// without crashing and without touching an area folder: the pack already
// holds area "keep", which a bad name must not reach.
TEST(RoomDescription, ToolRefusesEveryBadDescriptionAndTouchesNoArea) {
    const std::string folder = fs::absolute(scratch::fresh_folder("room_tool_refusals")).string();
    const std::string pack = folder + "/pack";
    const std::string kept = pack + "/data/lvl/keep/1+.lvl";
    fs::create_directories(pack + "/data/lvl/keep");
    // These bytes are no room file; they are a mark that shows whether anything has rewritten or
    // removed the area.
    scratch::write_bytes(kept, "kept");
    auto description = [](const std::string& area, const std::string& room) {
        return "{\"area\": \"" + area + "\",\n\"rooms\": [\n" + room + "\n]}";
    };
    const std::string room = R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": [{"type": "Object235", "x": 0, "y": 0, "params": "1"}]})";
    const std::string digits(300, '7');
    // One more row than a room may hold, each as short as a row can be.
    std::string rows;
    // The <= makes this one row more than the limit, where the earlier test stops exactly at it.
    for (int i = 0; i <= kMaxRoomObjectRows; ++i) rows += "{},";
    rows.pop_back();
    const std::string many_rows = R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": [)" + rows + "]}";
    // More rows than a description may hold split over rooms of as many
    // rows as a room may hold, one room a line: each list is within its
    // bound, and the last room takes them past the description's, on its line.
    std::string split_rooms;
    const std::size_t per_room = kMaxRoomObjectRows;
    // The division rounds down, so one room more always passes the total, and the rooms before it
    // do not. If the limits were 10 rows in total and 4 a room, it would give 10 / 4 + 1 = 3
    // rooms: 8 rows after two, 12 after the third.
    const int split_room_count = static_cast<int>(room_description::kMaxDescriptionRows / per_room) + 1;
    for (int room_number = 1; room_number <= split_room_count; ++room_number) {
        // Starts as commas only and has each pair of places overwritten by "{}", leaving every
        // third comma as the separator. For 2 rows the length is 2 * 3 - 1 = 5 and ",,,,," becomes
        // "{},{}". The replacement is as long as what it replaces, so nothing shifts.
        std::string some(per_room * 3 - 1, ',');
        for (std::size_t i = 0; i < per_room; ++i) some.replace(i * 3, 2, "{}");
        // Each room has its own id and its own map row, so neither a repeated room nor a shared
        // map cell can be reported in place of the row total.
        split_rooms += std::string(room_number == 1 ? "" : ",\n") + R"({"id": ")" + std::to_string(room_number) +
                       R"(+", "size": [1, 1], "map": [1, )" + std::to_string(room_number) + R"(], "rows": [)" + some +
                       "]}";
    }
    const std::string long_area(5000, 'a');
    struct Case {
        std::string name;
        std::string text;  // the file's bytes; a case without them is a folder or a file of its own
        std::string error;  // after "<path>:"
    };
    const Case cases[] = {
        {"nested", "{\"area\": \"keep\",\n\"rooms\": " + std::string(100000, '['),
         "2: lists and objects nested more than 32 deep"},
        {"folder", "", "1: a folder, not a description"},
        {"large", "", "1: the description is " + std::to_string(room_description::kMaxDescriptionBytes + 1) +
                          " bytes, more than the " + std::to_string(room_description::kMaxDescriptionBytes) +
                          " a description may hold"},
        {"nul", description("keep\\u0000", room),
         R"(1: area "keep\u0000" is not a folder name (letters, digits, "_" and "-"))"},
        {"no_rows", description("keep", R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": []})"),
         "3: a room holds 1 to " + std::to_string(kMaxRoomObjectRows) + " rows, not 0"},
        {"many_rows", description("keep", many_rows),
         "3: more than " + std::to_string(kMaxRoomObjectRows) + " entries in one list or object (a room holds at most " +
             std::to_string(kMaxRoomObjectRows) + " rows)"},
        {"split_rows", description("keep", split_rooms),
         std::to_string(2 + split_room_count) + ": more than " +
             std::to_string(room_description::kMaxDescriptionRows) + " rows in the rooms of the description together"},
        {"long_area", description(long_area, room),
         "1: the area's name is 5000 bytes, more than the 255 a folder name may hold"},
        {"separator", description("x/../keep", room),
         R"(1: area "x/../keep" is not a folder name (letters, digits, "_" and "-"))"},
        {"long_id", description("keep", R"({"id": ")" + digits + R"(+", "size": [1, 1], "map": [1, 1], "rows": []})"),
         "3: room id \"" + digits + "+\" has more than 4 digits in its number or variant"},
        {"huge_number", description("keep", R"({"id": "1+", "size": [1, 1], "map": [1, 1], "rows": [
            {"type": "Object89", "x": 1e300, "y": 0, "width": 8, "height": 8}]})"),
         R"(4: "x" is 1e+300, outside -100000 to 100000)"},
        {"below_int64", description("keep", R"({"id": "1+", "size": [1, -9223372036854775809], "map": [1, 1], "rows": []})"),
         R"(3: "size" is -9.22337e+18, outside 1 to 15)"},
    };
    const std::string tool = build_paths::path("BRASSWRIGHT_DEMO_ROOMS");
    for (const Case& c : cases) {
        // Adds the case's name to any failure in this pass of the loop, as the checks below are
        // the same for each case.
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name + ".json";
        if (c.name == "folder") {
            fs::create_directories(path);
        } else if (c.name == "large") {
            scratch::write_bytes(path, description("keep", room));
            // Growing a file this way fills it with zero bytes. The text in front is a valid
            // description and the file is a single byte over the limit, and the size is what must
            // be reported.
            fs::resize_file(path, room_description::kMaxDescriptionBytes + 1);
        } else {
            scratch::write_bytes(path, c.text);
        }
        const std::string said = folder + "/said.txt";
        const int status = std::system((tool + " " + pack + " " + path + " 2>" + said).c_str());
        EXPECT_NE(status, 0);
        // A crash would also give a status other than 0, so the exact error text is what shows
        // that the tool refused the description in an orderly way.
        EXPECT_EQ(scratch::read_bytes(said), path + ":" + c.error + "\n");
        EXPECT_EQ(scratch::read_bytes(kept), "kept");
        std::vector<std::string> areas;
        for (const fs::directory_entry& entry : fs::directory_iterator(pack + "/data/lvl")) {
            areas.push_back(entry.path().filename().string());
        }
        // The bytes of the kept file prove that "keep" was not rewritten; this list proves that no
        // other area folder was made beside it.
        EXPECT_EQ(areas, std::vector<std::string>{"keep"});
    }
}

}  // namespace room_description_test
