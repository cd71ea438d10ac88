#pragma once
// N_Gustavo (156): Gustavo, in the forest's rooms.
#include "game/definitions/object_type_table.h"

inline constexpr int kGustavoList = type_list("N_Gustavo");
