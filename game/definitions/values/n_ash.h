#pragma once
// N_Ash (76): Ash, the archer the party sneaks past in the forest.
#include "game/definitions/object_type_table.h"

inline constexpr int kAshList = type_list("N_Ash");
