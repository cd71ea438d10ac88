#pragma once
// N_Mechanic (105): the sprite that shows the mechanic of house room 4,
// placed and sized from the NPC that steers him.
#include "game/definitions/object_type_table.h"

inline constexpr int kMechanicList = type_list("N_Mechanic");
