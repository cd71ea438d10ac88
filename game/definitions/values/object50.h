#pragma once
// Object50: the front snow layer.
#include "game/definitions/object_type_table.h"

inline constexpr int kFrontSnowList = type_list("Object50");

// Alterable values: the pattern's scroll, pixels.
inline constexpr int kObject50ScrollX = 0;
inline constexpr int kObject50ScrollY = 1;
