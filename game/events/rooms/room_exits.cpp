// Exits between rooms: the map cell beyond the edge the player crossed is
// looked up in the area's room table (every room row with the cells it
// covers), and the room that covers it becomes the room to load; with no
// such room the player goes back to the room he left. Once the new room is
// placed the player stands at the same spot of its screen cell.
#include <string>

#include "game/definitions/values/object138.h"
#include "game/definitions/values/object233.h"
#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace room_exits_cpp {

// Room ids with a variant the demo plays instead of the room itself.
constexpr const char* kDemoVariantRooms[] = {"blocky_4+",  "blocky_7+", "blocky_14+", "blocky_8+", "desert_23+",
                                             "wood_1+",    "wood_14+",  "wood_12+",   "wood_2+",   "wood_5+",
                                             "wood_8+",    "wood_4+",   "wood_9+"};
// A room's cell list numbers its cells 15 to a map row.
constexpr int kCellsPerMapRow = 15;
// The exit search's result in the level controller's value Q.
constexpr double kExitFound = -1;
constexpr double kExitSearching = 0;
constexpr double kExitFailed = 1;
constexpr const char* kOutOfBoundsNotice = "ERROR: OUT OF BOUNDS.\r\nReturned to previous room.";

void take_exit_room(Frames& frames) {
    Sprite& controller = level_controller(frames);
    const std::string room = global_value(frames, kGlobalValueScratch24).to_string();
    const RoomVariant variant = room_variant(frames, string(controller, kLevelControllerStrArea), room);
    if (!variant.present) {
        set_string(controller, kLevelControllerStrRoom, room);
        set_value(controller, kLevelControllerExitResult, kExitFound);
    } else if (variant.chosen) {
        set_string(controller, kLevelControllerStrRoom, room + variant.suffix);
        set_value(controller, kLevelControllerExitResult, kExitFound);
    }
}

void match_exit_cell(Frames& frames) {
    Store w = working(frames);
    if (global(frames, kGlobalScratch3) == double_to_int(w.number(kExitMapX)) &&
        global(frames, kGlobalScratch11) == double_to_int(w.number(kExitMapY))) {
        take_exit_room(frames);
    }
}

// Cell i (global 0, counted on) of the row's cell list, read through the
// row's cursor, as map x and y in global values 3 and 11.
void check_exit_cell(Frames& frames, TokenCursor& cells) {
    add_global(frames, kGlobalCounter, 1);
    const Array& rooms = area_rooms(frames);
    const int row = double_to_int(global(frames, kGlobalScratch7));
    const int i = double_to_int(global(frames, kGlobalCounter));
    const int c = string_to_int(get_token(cells.token(i), 1, "+"));
    set_global(frames, kGlobalScratch3, c % kCellsPerMapRow + rooms.get_2d(row, kAreaRoomMapX).get_number());
    const float map_row = event_div_single(c, kCellsPerMapRow);
    set_global(frames, kGlobalScratch11, double_to_int(map_row) + rooms.get_2d(row, kAreaRoomMapY).get_number());
    match_exit_cell(frames);
}

// The cell list ends with ",", so it has one token more than cells. The
// list is read once, in order, however many cells it holds.
void check_exit_row_cells(Frames& frames) {
    const int row = double_to_int(global(frames, kGlobalScratch7));
    const std::string text = area_rooms(frames).get_2d(row, kAreaRoomCells).to_string();
    const int cells = count_tokens(text, ",") - 1;
    TokenCursor cursor(text, ",");
    for (int i = 0; i < cells; ++i) check_exit_cell(frames, cursor);
}

void check_exit_row(Frames& frames) {
    add_global(frames, kGlobalScratch7, 1);
    set_global(frames, kGlobalCounter, 0);
    const int row = double_to_int(global(frames, kGlobalScratch7));
    global_value(frames, kGlobalValueScratch24).set_string(area_rooms(frames).get_2d(row, kAreaRoomId).to_string());
    check_exit_row_cells(frames);
}

}  // namespace room_exits_cpp

void find_exit_room(Frames& frames) {
    using namespace room_exits_cpp;
    Hashtable& p = frames.progress();
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild && !p.has_key(kDemoVariantRooms[0])) {
        for (const char* key : kDemoVariantRooms) {
            if (!p.has_key(key)) p.insert_int(key, 1);
        }
    }
    const int rows = area_rooms(frames).x_size;
    for (int i = 0; i < rows; ++i) check_exit_row(frames);
    Sprite& controller = level_controller(frames);
    // The room being left is still loaded: leaving a room at map x 0 fails.
    if (value(controller, kLevelControllerExitResult) == kExitFound &&
        room_data(frames).get_2d(kRoomHeaderMapX, kRoomHeaderRow).equals_int(0)) {
        set_value(controller, kLevelControllerExitResult, kExitSearching);
    }
    if (value(controller, kLevelControllerExitResult) == kExitSearching) {
        set_value(controller, kLevelControllerExitResult, kExitFailed);
    }
}

void return_to_previous_room(Frames& frames) {
    using namespace room_exits_cpp;
    Sprite& controller = level_controller(frames);
    const std::string& left = global_string(frames, kGlobalStrRoomLeft);
    set_string(controller, kLevelControllerStrArea, get_token(left, 1, ","));
    set_string(controller, kLevelControllerStrRoom, get_token(left, 2, ","));
    TextHolder& notice = notice_text(frames);
    notice.text = kOutOfBoundsNotice;
    set_value(notice, kNoticeAge, 0);
    set_value(controller, kLevelControllerExitResult, kExitSearching);
    set_value(controller, kLevelControllerExitReturned, 1);
}

void place_player_at_exit(Frames& frames) {
    Store w = working(frames);
    if (w.number(kExitDir) < 1) return;
    const Array& room = room_data(frames);
    const double x = (w.number(kExitMapX) - room.get_2d(kRoomHeaderMapX, kRoomHeaderRow).get_number() - 1) *
                         global(frames, kGlobalPlayWidth) +
                     w.number(kExitXOffset);
    const double y = (w.number(kExitMapY) - room.get_2d(kRoomHeaderMapY, kRoomHeaderRow).get_number()) *
                         global(frames, kGlobalPlayHeight) +
                     w.number(kExitYOffset);
    player_controller(frames).set_position(x, y);
}
