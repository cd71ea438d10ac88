#pragma once
// Object217: the map offsets of the room (an Array): cells (4, 1) and
// (5, 1) hold the room's offset on the area map.
#include "game/definitions/object_type_table.h"

inline constexpr int kMapOffsetList = type_list("Object217");
