#pragma once
// N_Black2 (94): Black in the third fight, in house room 19.
#include "game/definitions/object_type_table.h"

inline constexpr int kBlack2List = type_list("N_Black2");
