#pragma once
// Object193: a scrolling strip of looks 7, 15 to 17 and 20.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject193List = type_list("Object193");

// Alterable values.
inline constexpr int kObject193Offset = 0;  // the pattern's scroll, pixels
inline constexpr int kObject193Phase = 1;   // look 7's opacity phase, degrees
inline constexpr int kObject193Mark = 2;    // look 20: 0 marks the strip that goes
