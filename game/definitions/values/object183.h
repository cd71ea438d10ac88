#pragma once
// Object183: the orange cloud strip of look 18.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject183List = type_list("Object183");

// Alterable values.
inline constexpr int kObject183Offset = 0;  // the pattern's scroll, pixels
