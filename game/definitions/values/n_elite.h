#pragma once
// N_Elite (10): the tower's elite guards.
#include "game/definitions/object_type_table.h"

inline constexpr int kEliteList = type_list("N_Elite");

// The id of the elite soldier it draws; the stars over a stunned elite
// find it by their "variable4".
inline constexpr int kNEliteOwnerId = 0;
