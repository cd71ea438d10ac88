#pragma once
// N_Elro2 (186): the companion Elro, walked by its companion agent.
#include "game/definitions/object_type_table.h"

inline constexpr int kElroList = type_list("N_Elro2");
