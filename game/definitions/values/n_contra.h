#pragma once
// N_Contra (42): a scene character of the desert and of the mountain's
// royal machine.
#include "game/definitions/object_type_table.h"

inline constexpr int kContraList = type_list("N_Contra");
