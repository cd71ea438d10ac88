#pragma once
// Object118 to Object121: the screen borders (`screen_border`); the left
// border carries the border markers.
#include "game/definitions/object_type_table.h"

inline constexpr int kBorderMarkerX = 0;
inline constexpr int kBorderMarkerY = 1;
