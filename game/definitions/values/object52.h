#pragma once
// Object52: a layer of looks 11 to 13, placed by one of two rules.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject52List = type_list("Object52");

// Alterable values.
inline constexpr int kObject52Rule = 0;  // 0 or 1
