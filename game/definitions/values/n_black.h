#pragma once
// N_Black (263): the Black, a scene character of the desert camp and of
// blocky room 11's night.
#include "game/definitions/object_type_table.h"

inline constexpr int kBlackList = type_list("N_Black");
