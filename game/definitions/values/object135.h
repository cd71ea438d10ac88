#pragma once
// Object135: a glow of looks 15 to 17 over the view.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject135List = type_list("Object135");

// Alterable values.
inline constexpr int kObject135Opacity = 0;  // percent
