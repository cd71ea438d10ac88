#pragma once
// Object5: the body of the first area's charger (enemy type 4).
#include "game/definitions/object_type_table.h"

inline constexpr int kChargerBodyList = type_list("Object5");

inline constexpr int kChargerBodyState = 21;
inline constexpr double kChargerStunned = 5;
inline constexpr int kChargerBodyTimer = 24;  // of the state it is in
