#pragma once
// Object214: the strips scrolled sideways along the top and the bottom of
// the view at the cave's end (house room 23), pattern backdrops.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject214List = type_list("Object214");

inline constexpr int kObject214Scroll = 0;     // pixels, the pattern offset x, wrapped into (-256, 256)
inline constexpr int kObject214Direction = 1;  // -1 the top strip, 1 the bottom strip
