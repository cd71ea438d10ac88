#pragma once
// Object100: the remote charges that the detonator sets off.
#include "game/definitions/object_type_table.h"

inline constexpr int kChargeList = type_list("Object100");

inline constexpr int kChargeFuse = 25;  // Z: 0 sets the charge off
