#pragma once
// Object82: the ropes of the hanging pulleys (tiled pattern backdrops).
#include "game/definitions/object_type_table.h"

inline constexpr int kRopeList = type_list("Object82");

inline constexpr int kRopeOwner = 0;   // the id of its pulley
inline constexpr int kRopeHeight = 1;  // its height when made
