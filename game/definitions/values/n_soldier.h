#pragma once
// N_Soldier (59): the soldiers of the village raid, of the desert and of the scenes.
#include "game/definitions/object_type_table.h"

inline constexpr int kSoldierList = type_list("N_Soldier");

// The "id" of the NPC whose body this sprite draws.
inline constexpr int kSoldierNpcId = 0;
