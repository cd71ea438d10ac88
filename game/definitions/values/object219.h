#pragma once
// Object219: a room's tiles, their animation the tile set ("3", "4", ...)
// and their frame the tile within it; also the room's border pieces.
#include "game/definitions/object_type_table.h"

inline constexpr int kTileList = type_list("Object219");

// The forest's cave boss room: the floor's strips (tileset "5", frames 58
// and 59) and the y each is pulled toward this tick.
inline constexpr int kStripTargetY = 1;
// The shaft of mountain room "41+": 1 on a tile the background swap moved
// in the current sweep.
inline constexpr int kTileSwept = 1;
