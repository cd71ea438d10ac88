#pragma once
// Object38: the names of the power-ups, comma-separated (a TextHolder).
#include "game/definitions/object_type_table.h"

inline constexpr int kPowerupNamesList = type_list("Object38");
