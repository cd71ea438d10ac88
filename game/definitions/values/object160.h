#pragma once
// Object160: the near water layer of looks 5 and 6 and the ground layer of
// looks 11 to 13; the bubbles and fish swim just in front of it.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject160List = type_list("Object160");
