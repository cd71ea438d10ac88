#pragma once
// Object49: the back snow layer.
#include "game/definitions/object_type_table.h"

inline constexpr int kBackSnowList = type_list("Object49");

// Alterable values: the pattern's scroll, pixels.
inline constexpr int kObject49ScrollX = 0;
inline constexpr int kObject49ScrollY = 1;
