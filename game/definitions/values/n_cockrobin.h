#pragma once
// N_Cockrobin (215): the character that orbiting rocks circle.
#include "game/definitions/object_type_table.h"

inline constexpr int kCockrobinList = type_list("N_Cockrobin");

// Only the ones whose value A is 0 are circled.
inline constexpr int kNCockrobinValueA = 0;
