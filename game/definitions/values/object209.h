#pragma once
// Object209: a layer of look 19.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject209List = type_list("Object209");

// Alterable values.
inline constexpr int kObject209Drop = 0;  // pixels below its place
