#pragma once
// Object194: a strip placed by room objects whose pattern steps while it
// rains.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject194List = type_list("Object194");

// Alterable values.
inline constexpr int kObject194Step = 0;  // the pattern step, 0 to 4
