#pragma once
// N_Mina (71): the companion the player can switch to; N_Elro3 (n_elro3.h)
// keeps the same values.
#include "game/definitions/object_type_table.h"

inline constexpr int kMinaList = type_list("N_Mina");

// 1 while the player plays this companion, from the switch to it until the
// switch back; a room keeps only such companions.
inline constexpr int kCompanionPlayed = 0;
// 1 on a companion that the room placed while it is the steered body.
inline constexpr int kCompanionSteered = 1;
