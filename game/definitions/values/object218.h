#pragma once
// Object218: the area map's layout (an Array): the cell at (x, y) holds the
// map cell's zone; row 101 lists, per column, the map cells of the area as
// "x+y" texts.
#include "game/definitions/object_type_table.h"

inline constexpr int kMapLayoutList = type_list("Object218");
