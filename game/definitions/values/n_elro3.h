#pragma once
// N_Elro3 (111): the other companion the player can switch to. Its values
// are those of N_Mina (kCompanionPlayed, kCompanionSteered).
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/n_mina.h"

inline constexpr int kElro3List = type_list("N_Elro3");
