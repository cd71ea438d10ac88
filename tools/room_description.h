#pragma once
// Room descriptions: a readable JSON file per area (content/demo/README.md
// has the format) turned into the area folder the game loads rooms from:
// "data/lvl/<area>/<room id>.lvl", one "ARR1.0" room file per room, and the
// area's "map.file".
//
// A room file is an array of 13 columns by (object rows + 2) rows:
// - row 1, the header: (1) the last object row + 2, (2) and (3) the room's
//   width and height in screens, (4) and (5) its map position, (6) its cell
//   list ("1,2," - cell c lies at map x + c mod 15, map y + c / 15), (7) the
//   area look;
// - row 2, unread;
// - rows 3 on, one object each: x, y, width (a facing by its sign), height,
//   angle, opacity, colour (red in the low byte), frame or code or animation,
//   sub-kind text ("a" zone, "2" tile or decoration, "1" object by code, else
//   a scenery animation), kind (1 scenery, tiles and zones, 2 enemy, 3
//   markers, decorations and objects by code), layer, parameter text,
//   condition key.
// The area's "map.file" is 100 by 101 by 4: map cell (x, y) has layer 1 = 1
// where a room lies, layer 2 = the room's number in the description (so the
// cells of one room join on the map); row 101 lists each room's cells as
// "x+y," texts, one room per column.
//
// Each row names the object type it places, by the type table's own name or
// id; the type decides the row's kind, and "zone", "code" or "enemy" picks
// the number where several zone, object or enemy codes make that type. A bad
// row is refused with "<file>:<line>: <reason>".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/vocabulary/room_file.h"
#include "runtime/array.h"
#include "tools/array_file.h"

namespace room_description {

inline constexpr int kRoomColumns = 13;
inline constexpr int kMapWidth = 100;
inline constexpr int kMapRows = 100;
inline constexpr int kMapListRow = 101;
inline constexpr int kMapLayers = 4;
// A room holds from 1 to kMaxRoomObjectRows rows, as the game plays them
// (room_rows_playable); a room of more rows is refused at the line of its
// list, one of none at the line of its "rows". The rows of all rooms
// together are held to as many as the game's cell bound lets one room file
// hold, so that the description's tree stays small; a description of more
// is refused at the line of the list that goes past it.
inline constexpr std::size_t kMaxDescriptionRows = Array::kMaxLoadedCells / kRoomColumns - kRowBeforeObjectRows;

struct RoomFile {
    std::string id;  // "11+": the file is "11+.lvl"
    tools::ArrayGrid cells;
};

struct AreaFiles {
    std::string area;
    std::vector<RoomFile> rooms;
    tools::ArrayGrid map{kMapWidth, kMapListRow, kMapLayers};
};

// The game's lookup of a type name (get_object_type_by_name): the id whose
// name is exactly the text, else -1. Callers hand it in, so that this code
// needs nothing of the game but its type table.
using TypeByName = int (*)(std::string_view name);

// Reads the description `text`, named `file_name` in messages. On a fault
// returns false with "<file_name>:<line>: <reason>" in `error`.
bool read_description(std::string_view text, const std::string& file_name, TypeByName type_by_name,
                      AreaFiles& area, std::string& error);

// The largest description file read: far above a whole area's rows, and
// small enough that its tree fits in memory.
inline constexpr std::uintmax_t kMaxDescriptionBytes = 16u << 20;

// The same for the file at `path`; a path that is no readable file, or a
// file larger than kMaxDescriptionBytes, is refused at line 1.
bool read_description_file(const std::filesystem::path& path, TypeByName type_by_name, AreaFiles& area,
                           std::string& error);

// Replaces the folder "<pack>/data/lvl/<area>/" with the area's files.
bool write_area(const AreaFiles& area, const std::filesystem::path& pack, std::string& error);

}  // namespace room_description
