#pragma once
// Object199: the grey bands of the nightmare stalks' first stage.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject199List = type_list("Object199");

// Alterable values.
inline constexpr int kObject199Speed = 0;   // pixels per second
inline constexpr int kObject199Offset = 1;  // the pattern's x offset, wrapped at 512
