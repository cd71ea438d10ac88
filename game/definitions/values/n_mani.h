#pragma once
// N_Mani (123): Mani's character sprite, hidden in the city's room 7+.
#include "game/definitions/object_type_table.h"

inline constexpr int kManiList = type_list("N_Mani");
