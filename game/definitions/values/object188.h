#pragma once
// Object188: the slow rain strip, a tiled backdrop that scrolls down.
#include "game/definitions/object_type_table.h"

inline constexpr int kSlowRainList = type_list("Object188");

// Alterable values.
inline constexpr int kObject188Offset = 0;  // the pattern's scroll, pixels
