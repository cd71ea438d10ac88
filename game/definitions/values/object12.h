#pragma once
// Object12: a part drawn with an enemy, tied to it by the enemy's "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kObject12List = type_list("Object12");
inline constexpr int kObject12NpcId = 3;  // the "id" of the NPC it belongs to
