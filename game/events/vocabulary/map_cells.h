#pragma once
// The room's map cells: the cell the level controller's Value 0 names,
// placed on the area map from the room's origin (its string 3, "x,y"), and
// marking that cell explored in the minimap. The camera, the ride's end
// and the elevator cars mark the same cell, so it is computed here only.
#include <string>

#include "game/definitions/values/object103.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object31.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "runtime/text.h"

// Map cells count from 1, in rows of 15.
inline constexpr int kMapCellsPerRow = 15;

struct MapPosition {
    int x;
    int y;
};

// Column origin + (v mod 15) - 1 and row origin + v / 15, with v the
// controller's Value 0 truncated; the row is taken in single precision and
// truncated, as the minimap and the zone table were laid out by it.
inline MapPosition level_map_position(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    const std::string& origin = string(controller, kLevelControllerStrMapPosition);
    const int ox = string_to_int(get_token(origin, 1, token_delimiter));
    const int oy = string_to_int(get_token(origin, 2, token_delimiter));
    const int c = double_to_int(value_cell(controller, kLevelControllerMapCell).number_field());
    return MapPosition{ox - 1 + c % kMapCellsPerRow,
                       double_to_int(static_cast<float>(oy) + static_cast<float>(c) / static_cast<float>(kMapCellsPerRow))};
}

// The controller's cell is explored: 1 in the minimap (a room without one
// marks nothing).
inline void mark_level_map_cell(Frames& frames) {
    const MapPosition p = level_map_position(frames);
    set_array_cell(first_array(frames, kMinimapList), p.x, p.y, 1);
}

// The fields of a marked-icon entry of progress "map_icons"
// ("area+x+y+frame"), counted from 1: the area, and the others as numbers
// (a missing field reads 0).
inline const std::string& map_entry_separator() {
    static const std::string plus = "+";
    return plus;
}
inline std::string map_entry_area(const std::string& entry) { return get_token(entry, 1, map_entry_separator()); }
inline int map_entry_field(const std::string& entry, int n) {
    return string_to_int(get_token(entry, n, map_entry_separator()));
}

// Each entry of progress "map_icons" in turn, read through global Value 24
// and counted in global 37 as the map pages always have; the entries are
// read in order through one cursor, so a list of any length is read once.
template <class Visit>
void each_marked_map_icon(Frames& frames, Visit&& visit) {
    const std::string icons = progress(frames).text(kMapIcons);
    if (icons.empty()) return;
    const int count = count_tokens(icons, token_delimiter);
    TokenCursor entries(icons, token_delimiter);
    Value& entry = global_value(frames, kGlobalValueScratch24);
    for (int i = 1; i <= count; ++i) {
        add_global(frames, kGlobalScratch37, 1);
        entry.set_string(entries.token(i));
        visit(entry.text());
    }
}

// Whether row `row` of the global objects' table (the elevators among
// them) stands in the area on map cell (x, y).
inline bool global_object_on_cell(const Array& objects, int row, const std::string& area, int x, int y) {
    return objects.get_2d(kCarriedObjectArea, row).to_string() == area &&
           string_to_int(objects.get_2d(kCarriedObjectMapX, row).to_string()) == x &&
           string_to_int(objects.get_2d(kCarriedObjectMapY, row).to_string()) == y;
}
