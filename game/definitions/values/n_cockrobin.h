#pragma once
// N_Cockrobin (215): the character that orbiting rocks circle.
#include "game/definitions/object_type_table.h"

inline constexpr int kCockrobinList = type_list("N_Cockrobin");

// Only the ones whose value A is 0 are circled.
inline constexpr int kNCockrobinValueA = 0;
// The Saturn boss's sprite (value A 0) and its fading afterimages (1),
// whose value B is their opacity in percent.
inline constexpr double kCockrobinBody = 0;
inline constexpr double kCockrobinTrail = 1;
inline constexpr int kCockrobinOpacity = 1;
