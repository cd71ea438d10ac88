#pragma once
// Object203: a layer of look 7, placed by one of two rules.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject203List = type_list("Object203");

// Alterable values.
inline constexpr int kObject203Rule = 0;  // 0 or 1
