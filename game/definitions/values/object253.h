#pragma once
// Object253: the scrolling water surface of the strait's underwater room.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject253List = type_list("Object253");

// Alterable values.
inline constexpr int kObject253Offset = 0;  // the pattern's scroll, pixels
