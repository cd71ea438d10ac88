#pragma once
// N_Turkosa (24): Turkosa's character sprite, hidden in the city's room 7+.
#include "game/definitions/object_type_table.h"

inline constexpr int kTurkosaList = type_list("N_Turkosa");
