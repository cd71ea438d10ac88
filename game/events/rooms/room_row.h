#pragma once
// The current object row of the room file (global value 19) as the placers
// of scenery, enemies and objects read it, and the placing steps they share.
// A number is the cell's number (a text cell parsed), an integer that number
// truncated toward zero, a text the cell's text (empty for a number cell)
// and a token a piece of that text read with string_to_int.
#include <string>

#include "game/definitions/values/object233.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/value.h"

struct RoomRow {
    Frames& frames;
    int row;

    const Value& cell(int column) const { return room_data(frames).get_2d(column, row); }
    double number(int column) const { return cell(column).get_number(); }
    int integer(int column) const { return double_to_int(number(column)); }
    const std::string& text(int column) const { return cell(column).text(); }
    // A number cell as its formatted number, as keys and animation names read it.
    std::string formatted(int column) const { return cell(column).to_string(); }
    std::string token_text(int column, int n) const { return get_token(text(column), n, token_delimiter); }
    int token(int column, int n) const { return string_to_int(token_text(column, n)); }
    // The parameter text of column 12 and its tokens, the most read of all.
    const std::string& params() const { return text(kRowColumnParams); }
    int param(int n) const { return token(kRowColumnParams, n); }
};

inline RoomRow current_room_row(Frames& frames) {
    return RoomRow{frames, double_to_int(global(frames, kGlobalScratch19))};
}

// Where an object waits off the room, left of its edge, until it is used: a
// key until the mechanics carry it, a second pound floor.
inline constexpr double kParkedX = -200;

// A new instance on the layer that column 11 names, or on a layer by index;
// tables of placers write kOnRowsLayerCell for column 11. (An instance at
// the row's position on a fixed layer is vocabulary's spawn_at.)
inline constexpr int kOnRowsLayerCell = -1;
template <typename Kind>
Kind& place_on_row_layer(const RoomRow& row, Kind* instance) {
    row.frames.add_instance_on_layer_value(instance, row.cell(kRowColumnLayerCell));
    return *instance;
}
template <typename Kind>
Kind& place_on_layer(const RoomRow& row, Kind* instance, int layer) {
    if (layer == kOnRowsLayerCell) return place_on_row_layer(row, instance);
    row.frames.add_instance(instance, layer);
    return *instance;
}

// Sizes and angles pass through single precision.
inline void row_width(const RoomRow& row, Sprite& sprite) {
    sprite.set_width(static_cast<float>(row.number(kRowColumnWidth)));
}
inline void row_height(const RoomRow& row, Sprite& sprite) {
    sprite.set_height(static_cast<float>(row.number(kRowColumnHeight)));
}
inline void row_size(const RoomRow& row, Sprite& sprite) {
    row_width(row, sprite);
    row_height(row, sprite);
}
inline void row_angle(const RoomRow& row, Sprite& sprite) {
    sprite.set_angle(static_cast<float>(row.number(kRowColumnAngle)));
}
