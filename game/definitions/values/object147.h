#pragma once
// Object147: a room object of isi room 20 whose NPCs go with it.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject147List = type_list("Object147");
inline constexpr int kObject147NpcLink = 3;  // the "id" of its NPCs
