#pragma once
// Object189: the fast rain strip in front of the play field.
#include "game/definitions/object_type_table.h"

inline constexpr int kFastRainList = type_list("Object189");

// Alterable values.
inline constexpr int kObject189Offset = 0;  // the pattern's scroll, pixels
