// The camera-zone tokens of the level controller's string 4: "cell+zone"
// pairs, each naming a map cell of the room and the camera zone it belongs
// to. The zone of the player's cell snaps the camera limits to that cell;
// the other cells of the zone then widen them cell by cell.
#include <string>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/vocabulary/map_cells.h"
#include "runtime/text.h"

namespace camera_zones_cpp {

// The margin that widens the horizontal limits while the view is scaled
// by height (global 53 = 0).
constexpr double kHeightScaledMargin = 160;
// The camera follows the point this far above the player's feet.
constexpr double kCameraHeightOffset = 48;

const std::string kFieldDelimiter = "+";

struct ZoneToken {
    double cell;
    double zone;
};

ZoneToken zone_token(const std::string& token) {
    return {parse_number(get_token(token, 1, kFieldDelimiter)), parse_number(get_token(token, 2, kFieldDelimiter))};
}

bool zone_gate_open(Frames& frames) {
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kCameraAndMinimap}) &&
           global(frames, kGlobalScratch37) == 1;
}

// Column and row of a map cell, counted from 0.
struct Cell {
    int column;
    int row;
};

Cell cell_of_number(double cell) {
    const int c = double_to_int(cell) - 1;
    return {c % kMapCellsPerRow, c / kMapCellsPerRow};
}

// The column or row of a camera position along one axis.
int index_of(double position, double size) { return double_to_int(event_div(position, size)); }

}  // namespace camera_zones_cpp

void apply_camera_zone(Frames& frames, const std::string& zone_text) {
    using namespace camera_zones_cpp;
    if (!zone_gate_open(frames)) return;
    const ZoneToken token = zone_token(zone_text);
    if (token.cell != value_cell(level_controller(frames), kLevelControllerMapCell).get_number()) return;
    set_global(frames, kGlobalScratch7, token.zone);
    const Sprite& player = player_controller(frames);
    Sprite& view = camera(frames);
    const double width = global(frames, kGlobalViewWidth);
    const double height = global(frames, kGlobalViewHeight);
    if (value(view, kScrollNoNewX) == 0) {
        const double centre = index_of(player.exact_x, width) * width + width / 2;
        const double margin = global(frames, kGlobalScalingMode) == 0 ? kHeightScaledMargin : 0;
        set_value(view, kScrollLeft, centre - margin);
        set_value(view, kScrollRight, centre + margin);
    }
    if (value(view, kScrollNoNewY) == 0) {
        const double centre = index_of(player.exact_y - kCameraHeightOffset, height) * height + height / 2;
        set_value(view, kScrollTop, centre);
        set_value(view, kScrollBottom, centre);
    }
    frames.foreach_stop = 1;
}

void extend_camera_zone(Frames& frames, const std::string& zone_text) {
    using namespace camera_zones_cpp;
    if (!zone_gate_open(frames)) return;
    const ZoneToken token = zone_token(zone_text);
    const double zone = global(frames, kGlobalScratch7);
    if (token.zone != zone && !(token.zone == 0 && zone == 1)) return;
    Sprite& view = camera(frames);
    const double width = global(frames, kGlobalViewWidth);
    const double height = global(frames, kGlobalViewHeight);
    // The cells the limits span now: the camera centre's cell at each limit.
    const int left = index_of(value(view, kScrollLeft), width);
    const int right = index_of(value(view, kScrollRight), width);
    const int top = index_of(value(view, kScrollTop), height);
    const int bottom = index_of(value(view, kScrollBottom), height);
    const Cell cell = cell_of_number(token.cell);
    const bool in_rows = cell.row >= top && cell.row <= bottom;
    const bool in_columns = cell.column >= left && cell.column <= right;
    if (value(view, kScrollNoNewX) == 0 && in_rows) {
        if (cell.column == right + 1) add_value(view, kScrollRight, width);
        if (cell.column == left - 1) add_value(view, kScrollLeft, -width);
    }
    if (value(view, kScrollNoNewY) == 0 && in_columns) {
        if (cell.row == bottom + 1) add_value(view, kScrollBottom, height);
        if (cell.row == top - 1) add_value(view, kScrollTop, -height);
    }
}
