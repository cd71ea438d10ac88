#pragma once
// N_Fitzroy (225): Fitzroy's sprite in the strait's scenes.
#include "game/definitions/object_type_table.h"

inline constexpr int kFitzroyList = type_list("N_Fitzroy");

// In the paired fight the figures draw the summoner: A is its tint factor.
inline constexpr int kFitzroyTint = 0;
// Its effect's parameter "factor", the strength of that tint: it pulses
// while the summoner flashes.
inline constexpr int kFitzroyTintFactor = 111;
