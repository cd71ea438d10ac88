// The map-screen data: the current area's map turned into invisible map
// pieces (tiles, icons, markers of the global objects, landmarks) and the
// counters the map screen shows. Both frames build it the same way; only
// the layer of the pieces differs.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object31.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

namespace map_screen_data_cpp {

constexpr int kCellPixels = 16;
const std::string kLootsSuffix = "_loots";
// Areas whose loot includes two pieces that lie on no loot cell.
constexpr const char* kAreasWithExtraLoot[] = {"wood", "isi"};
constexpr double kExtraLoot = 2;

std::string loots_key(Frames& frames) { return current_area(frames) + kLootsSuffix; }

double layout(Frames& frames, int x, int y, int layer) { return area_map(frames).get_3d(x, y, layer).get_number(); }
double explored(Frames& frames, int x, int y, int layer) {
    return minimap_cells(frames).get_3d(x, y, layer).get_number();
}
void add_to_counter(Frames& frames, int column) {
    Array& cells = minimap_cells(frames);
    cells.set_double_2d(column, kMinimapCounterRow, cells.get_2d(column, kMinimapCounterRow).get_number() + 1);
}

Sprite& make_piece(Frames& frames, int layer, int x, int y) {
    Sprite& piece =
        spawn_at(frames, create_object_259, kCellPixels * x + 1, kCellPixels * y + 1, layer);
    piece.set_visible(false);
    set_value(piece, kMapPieceCellX, x);
    set_value(piece, kMapPieceCellY, y);
    set_value(piece, kMapPieceKept, 1);
    return piece;
}

// Icons, markers and landmarks: shown whenever the map is, and already
// shaped for the map page.
Sprite& make_marker(Frames& frames, int layer, int x, int y, const char* animation) {
    Sprite& marker = make_piece(frames, layer, x, y);
    marker.set_animation(animation);
    set_value(marker, kMapPieceState, kMapPieceShaped);
    set_value(marker, kMapPieceShown, 1);
    return marker;
}

// The icons the story put on the map ("area+x+y+frame," entries); missing
// fields read 0.
void add_marked_map_icons(Frames& frames, int layer) {
    set_global(frames, kGlobalScratch37, 0);
    each_marked_map_icon(frames, [&](const std::string& text) {
        if (map_entry_area(text) != current_area(frames)) return;
        Sprite& icon =
            make_marker(frames, layer, map_entry_field(text, 2), map_entry_field(text, 3), kMapIconAnimation);
        icon.force_frame(map_entry_field(text, 4));
    });
}

// A loot cell of an area whose loot is not counted yet.
void count_map_loot(Frames& frames) {
    Hashtable& work = frames.working();
    const std::string key = loots_key(frames);
    if (!work.has_key(key)) {
        work.insert_double(key, 0);
        add_extra_area_loots(frames);
    }
    work.add_double(key, 1);
}

void mark_landmark_visited(Frames& frames, Sprite& landmark, int x, int y) {
    if (explored(frames, x, y, kMinimapState) > 0.0) landmark.set_animation(kMapLandmarkVisitedAnimation);
}

// The markers of the global objects of this area on the cell.
void add_global_object_markers(Frames& frames, int layer, int x, int y) {
    const Array& objects = global_objects(frames);
    const std::string here = current_area(frames);
    set_global(frames, kGlobalScratch37, 0);
    for (int row = 1; row <= kCarriedObjectRows; ++row) {
        add_global(frames, kGlobalScratch37, 1);
        if (global_object_on_cell(objects, row, here, x, y)) make_marker(frames, layer, x, y, kMapIconAnimation);
    }
}

void add_map_tile(Frames& frames, int layer, const std::string& cell) {
    add_to_counter(frames, kMinimapListedColumn);
    const int x = map_entry_field(cell, 1);
    const int y = map_entry_field(cell, 2);
    const double room = layout(frames, x, y, kMapLayoutRoom);
    if (!(room > 0.0)) return;
    Sprite& tile = make_piece(frames, layer, x, y);
    set_value(tile, kMapPieceRoom, room);
    set_value(tile, kMapPieceRoomPart, layout(frames, x, y, kMapLayoutRoomPart));
    set_value(tile, kMapPieceDoors, layout(frames, x, y, kMapLayoutDoors));
    add_global_object_markers(frames, layer, x, y);
    const double landmark = layout(frames, x, y, kMapLayoutLandmark);
    if (global(frames, kGlobalScratch43) == 0.0 && landmark == kMapLayoutLoot) count_map_loot(frames);
    if (!(explored(frames, x, y, kMinimapSeen) > 0.0)) return;
    add_to_counter(frames, kMinimapExploredColumn);
    set_value(tile, kMapPieceShown, 1);
    if (!(landmark > 0.0)) return;
    Sprite& mark = make_marker(frames, layer, x, y, kMapLandmarkAnimation);
    mark.force_frame(double_to_int(landmark));
    mark_landmark_visited(frames, mark, x, y);
}

// The cells listed in column c (global value 3) of the index row; the list
// ends with a comma, so its last token is empty.
void add_map_column_tiles(Frames& frames, int layer, const std::string& cells) {
    set_global(frames, kGlobalScratch11, 0);
    const int count = count_tokens(cells, token_delimiter) - 1;
    TokenCursor tokens(cells, token_delimiter);
    Value& entry = global_value(frames, kGlobalValueScratch24);
    for (int i = 1; i <= count; ++i) {
        add_global(frames, kGlobalScratch11, 1);
        entry.set_string(tokens.token(i));
        add_map_tile(frames, layer, entry.text());
    }
}

}  // namespace map_screen_data_cpp

void mark_area_loots_known(Frames& frames) {
    if (frames.working().has_key(map_screen_data_cpp::loots_key(frames))) set_global(frames, kGlobalScratch43, 1);
}

void add_extra_area_loots(Frames& frames) {
    using namespace map_screen_data_cpp;
    const std::string here = current_area(frames);
    for (const char* extra : kAreasWithExtraLoot) {
        if (here == extra) frames.working().add_double(loots_key(frames), kExtraLoot);
    }
}

void build_map_screen_data_on(Frames& frames, int layer) {
    using namespace map_screen_data_cpp;
    set_global(frames, kGlobalScratch3, 0);
    Array& cells = minimap_cells(frames);
    cells.set_double_2d(kMinimapListedColumn, kMinimapCounterRow, 0);
    cells.set_double_2d(kMinimapExploredColumn, kMinimapCounterRow, 0);
    add_marked_map_icons(frames, layer);
    set_global(frames, kGlobalScratch43, 0);
    mark_area_loots_known(frames);
    if (value(level_controller(frames), kLevelControllerOnMap) != 1.0) return;
    for (int column = 1; column <= kMapLayoutColumns; ++column) {
        set_global(frames, kGlobalScratch3, column);
        const std::string list = area_map(frames).get_2d(column, kMapLayoutIndexRow).to_string();
        if (list.size() > 1) add_map_column_tiles(frames, layer, list);
    }
}

void build_map_screen_data(Frames& frames) { build_map_screen_data_on(frames, kStartLayerHud); }

// Frame "START" builds the map for a screen over the title (menu 3) and
// while a screen closes, not while it hands over to frame "Level".
void run_build_map_screen_data_start(Frames& frames) {
    if (start_menu_entries_open(frames)) build_map_screen_data(frames);
}
