#pragma once
// N_Royal (106): the companion Royal, walked by its companion agent.
#include "game/definitions/object_type_table.h"

inline constexpr int kRoyalList = type_list("N_Royal");
