#pragma once
// N_Shielder (191): the shield-bearing soldiers of the isi raid.
#include "game/definitions/object_type_table.h"

inline constexpr int kShielderList = type_list("N_Shielder");

// The "id" of the NPC whose body this sprite draws.
inline constexpr int kShielderNpcId = 0;
