#pragma once
// Object31: the scratch table (an Array): a row of numbers and texts that a
// routine hands on, and the global objects, by layer z, that the save
// writer stores.
#include "game/definitions/object_type_table.h"

inline constexpr int kScratchTableList = type_list("Object31");

// The global objects: one row each, of 50; these columns place it on the
// area map.
inline constexpr int kCarriedObjectRows = 50;
inline constexpr int kCarriedObjectArea = 5;
inline constexpr int kCarriedObjectMapX = 7;
inline constexpr int kCarriedObjectMapY = 8;
