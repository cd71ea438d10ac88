// The small map window: its slots, five to a row, show the cells around the
// player's map cell, from two columns left to two right and from the row
// above down. A visited cell gets its tile with its elevators and its
// landmark; the icons the story marked on a cell come whether or not it was
// visited. And the marked-icon list, from which an entry can be taken out.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object31.h"
#include "game/events/menus/menus.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

namespace map_window_cpp {

constexpr int kCellPixels = 16;
constexpr double kWindowColumns = 5;
// The window's first column is this many left of the player's, its first
// row this many above (counting the window's from 1).
constexpr double kColumnsLeft = 3;
constexpr double kRowsAbove = 2;

// The slot being filled: its window column and row (from 1), the map cell
// it shows and the window's origin.
struct WindowCell {
    int column;
    int row;
    int x;
    int y;
    int origin_x;
    int origin_y;
};


Sprite& add_window_marker(Frames& frames, const WindowCell& c) {
    Sprite& marker = spawn_at(frames, create_object_259, c.origin_x + kCellPixels * (c.column - 1),
                              c.origin_y + kCellPixels * (c.row - 1), kLayerHud);
    marker.set_visible(false);
    set_value(marker, kMapPieceCellX, c.x);
    set_value(marker, kMapPieceCellY, c.y);
    set_value(marker, kMapPieceWindowColumn, c.column - 1);
    set_value(marker, kMapPieceWindowRow, c.row - 1);
    return marker;
}

Sprite& add_window_icon(Frames& frames, const WindowCell& c, const char* animation) {
    Sprite& icon = add_window_marker(frames, c);
    icon.set_animation(animation);
    set_value(icon, kMapPieceState, kMapPieceShaped);
    return icon;
}

void add_window_marked_icon(Frames& frames, const WindowCell& c, const std::string& entry) {
    if (map_entry_area(entry) != current_area(frames) || map_entry_field(entry, 2) != c.x || map_entry_field(entry, 3) != c.y) {
        return;
    }
    add_window_icon(frames, c, kMapIconAnimation).force_frame(map_entry_field(entry, 4));
}

void add_window_marked_icons(Frames& frames, const WindowCell& c) {
    each_marked_map_icon(frames, [&](const std::string& entry) { add_window_marked_icon(frames, c, entry); });
}

void add_window_tile_elevators(Frames& frames, const WindowCell& c) {
    set_global(frames, kGlobalScratch37, 0);
    const Array& objects = global_objects(frames);
    const std::string here = current_area(frames);
    for (int row = 1; row <= kCarriedObjectRows; ++row) {
        add_global(frames, kGlobalScratch37, 1);
        if (global_object_on_cell(objects, row, here, c.x, c.y)) add_window_icon(frames, c, kMapIconAnimation);
    }
}

void mark_window_landmark_visited(Frames& frames, const WindowCell& c, Sprite& landmark) {
    if (minimap_cells(frames).get_3d(c.x, c.y, kMinimapState).get_number() != 0.0) {
        landmark.set_animation(kMapLandmarkVisitedAnimation);
    }
}

void decorate_map_window_tile(Frames& frames, const WindowCell& c, Sprite& tile) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherCutscene) == kInCutscene) tile.set_visible(false);
    // Riding an elevator, the window shows none.
    if (value(player, kMotherMove1) != kStateElevator) add_window_tile_elevators(frames, c);
    const double landmark = area_map(frames).get_3d(c.x, c.y, kMapLayoutLandmark).get_number();
    if (landmark != 0.0) {
        Sprite& mark = add_window_icon(frames, c, kMapLandmarkAnimation);
        mark.force_frame(double_to_int(landmark));
        mark_window_landmark_visited(frames, c, mark);
    }
    // Again, after its decorations.
    if (value(player, kMotherCutscene) == kInCutscene) tile.set_visible(false);
}

void add_map_window_tile(Frames& frames, const Sprite& origin) {
    if (global(frames, kGlobalCounter) == kWindowColumns + 1) {
        set_global(frames, kGlobalCounter, 1);
        add_global(frames, kGlobalScratch3, 1);
    }
    const Sprite& controller = level_controller(frames);
    const int column = double_to_int(global(frames, kGlobalCounter));
    const int row = double_to_int(global(frames, kGlobalScratch3));
    const WindowCell c{column,
                       row,
                       double_to_int(value(controller, kLevelControllerMapX) - kColumnsLeft + column),
                       double_to_int(value(controller, kLevelControllerMapY) - kRowsAbove + row),
                       origin.x,
                       origin.y};
    set_global(frames, kGlobalScratch37, 0);
    add_window_marked_icons(frames, c);
    const Array& layout = area_map(frames);
    if (layout.get_3d(c.x, c.y, kMapLayoutRoom).get_number() == 0.0 ||
        minimap_cells(frames).get_3d(c.x, c.y, kMinimapSeen).get_number() == 0.0) {
        return;
    }
    Sprite& tile = add_window_marker(frames, c);
    set_value(tile, kMapPieceRoom, layout.get_3d(c.x, c.y, kMapLayoutRoom).get_number());
    set_value(tile, kMapPieceRoomPart, layout.get_3d(c.x, c.y, kMapLayoutRoomPart).get_number());
    set_value(tile, kMapPieceDoors, layout.get_3d(c.x, c.y, kMapLayoutDoors).get_number());
    decorate_map_window_tile(frames, c, tile);
}

}  // namespace map_window_cpp

void update_map_screen(Frames& frames) {
    using namespace map_window_cpp;
    const Sprite* origin = first_instance_where(
        frames, kHudItemList, [](const Sprite& s) { return value(s, kHudItemKind) == kMenuItemMapWindowSlot; });
    if (origin == nullptr) return;
    each_instance(frames, kHudItemList, [&](Sprite& slot) {
        if (value(slot, kHudItemKind) != kMenuItemMapWindowSlot) return;
        add_global(frames, kGlobalCounter, 1);
        add_map_window_tile(frames, *origin);
    });
}

// An entry is dropped wherever it stands; the empty entry after the last
// comma is dropped too, so removals never pile commas up at the end.
void remove_map_icon_entries(Frames& frames) {
    const std::string old_list = global_value(frames, kGlobalValueScratch24).text();
    const std::string& removed = frames.params.string(1);
    const Store p = progress(frames);
    const int count = count_tokens(old_list, token_delimiter);
    // Read in order through one cursor, the kept entries gathered and
    // stored once: the same text as storing each in turn.
    TokenCursor entries(old_list, token_delimiter);
    std::string kept = p.text(kMapIcons);
    bool any_kept = false;
    for (int i = 1; i <= count; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const std::string entry = entries.token(i);
        if (entry.empty() || entry == removed) continue;
        kept += entry + token_delimiter;
        any_kept = true;
    }
    if (any_kept) p.set_text(kMapIcons, kept);
}
