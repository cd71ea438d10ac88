#pragma once
// Object118 to Object121: the screen borders (`screen_border`); the left
// border carries the border markers.
#include "game/definitions/object_type_table.h"

inline constexpr int kBorderMarkerX = 0;
inline constexpr int kBorderMarkerY = 1;
// The view's top-left corner without parallax, beside the markers' corner
// with it.
inline constexpr int kBorderViewX = 2;
inline constexpr int kBorderViewY = 3;
