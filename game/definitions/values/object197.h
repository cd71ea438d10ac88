#pragma once
// Object197: a rain strip of house room 19, a pattern backdrop whose pattern
// follows half its scroll value, which the fight code lowers.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject197List = type_list("Object197");

// Alterable values.
inline constexpr int kObject197Scroll = 0;
