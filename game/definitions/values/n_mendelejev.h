#pragma once
// N_Mendelejev (92): the boss of the grabber fight in area "concernb".
#include "game/definitions/object_type_table.h"

inline constexpr int kMendelejevList = type_list("N_Mendelejev");
