#pragma once
// Object139: a room object of isi room 20 whose NPCs go with it.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject139List = type_list("Object139");
inline constexpr int kObject139NpcLink = 3;  // the "id" of its NPCs
