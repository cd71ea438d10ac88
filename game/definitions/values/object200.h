#pragma once
// Object200: the turning backdrop of the nightmare stalks' third stage.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject200List = type_list("Object200");

// Alterable values.
inline constexpr int kObject200Angle = 0;   // the pattern's, in degrees
inline constexpr int kObject200Offset = 1;  // the pattern's x offset, wrapped at 512
