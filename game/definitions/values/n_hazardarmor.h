#pragma once
// N_HazardArmor (187): the armoured figure of the opening area's story
// rooms, whose walk plays a step on its frames 5 and 10.
#include "game/definitions/object_type_table.h"

inline constexpr int kHazardArmorList = type_list("N_HazardArmor");
