#pragma once
// N_Controller (245): the controller of the first area's boss fight.
#include "game/definitions/object_type_table.h"

inline constexpr int kBossControllerList = type_list("N_Controller");

// 1 while the boss lies open to Mina's shots at its part 14.
inline constexpr int kBossControllerOpen = 37;
