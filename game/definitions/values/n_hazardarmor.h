#pragma once
// N_HazardArmor (187): the hazard armours of the opening area's story
// rooms, whose walk plays a step on its frames 5 and 10 and which spark
// where they stand.
#include "game/definitions/object_type_table.h"

inline constexpr int kHazardArmorList = type_list("N_HazardArmor");

// Rises by 60 a second; a spark is due once it reaches 0.
inline constexpr int kHazardArmorSparkTimer = 5;
