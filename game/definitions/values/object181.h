#pragma once
// Object181: a layer of looks 18 and 20, placed by one of two rules.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject181List = type_list("Object181");

// Alterable values.
inline constexpr int kObject181Rule = 0;  // 0 or 1
