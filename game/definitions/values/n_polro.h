#pragma once
// N_Polro (176): Polro, the isi guide whom the mountain's arrival scene
// seats beside the others.
#include "game/definitions/object_type_table.h"

inline constexpr int kPolroList = type_list("N_Polro");
