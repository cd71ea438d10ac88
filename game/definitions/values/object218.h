#pragma once
// Object218: the area map's layout (an Array): the cell at (x, y) holds the
// map cell's zone; row 101 lists, per column, the map cells of the area as
// "x+y" texts.
#include "game/definitions/object_type_table.h"

inline constexpr int kMapLayoutList = type_list("Object218");

// Cells (x, y) of rows 1 to 100 are map cells, by layer; row 101 lists the
// cells of column c in its cell (c, 101).
inline constexpr int kMapLayoutColumns = 100;
inline constexpr int kMapLayoutIndexRow = 101;
inline constexpr int kMapLayoutRoom = 1;       // above 0: the cell exists
inline constexpr int kMapLayoutRoomPart = 2;
inline constexpr int kMapLayoutLandmark = 3;   // the landmark kind; kMapLayoutLoot marks loot
inline constexpr int kMapLayoutDoors = 4;
inline constexpr int kMapLayoutLoot = 3;
