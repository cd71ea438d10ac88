#pragma once
// Object246: solid blocks: the invisible blocks of mechanics, the walls of
// scenes, and the pound floors.
#include "game/definitions/object_type_table.h"

inline constexpr int kSolidBlockList = type_list("Object246");

inline constexpr int kSolidBlockOwner = 0;  // the id of the mechanic it belongs to
// A kind tag: 66 for a pound floor; a scene wall's id.
inline constexpr int kSolidBlockTag = 1;
inline constexpr int kSolidBlockMark = 3;  // 1 on a roadblock's block
// Where a pound floor stands while it works (while the player pounds, or
// the pulse bombs run).
inline constexpr int kSolidBlockWorkX = 4;
inline constexpr int kSolidBlockWorkY = 5;
