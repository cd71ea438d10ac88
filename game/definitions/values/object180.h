#pragma once
// Object180: a pattern backdrop of the village, tinted by the darkening.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject180List = type_list("Object180");
