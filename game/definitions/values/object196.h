#pragma once
// Object196: a rain strip of house room 19, a pattern backdrop whose pattern
// follows half its scroll value, which the fight code lowers.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject196List = type_list("Object196");

// Alterable values.
inline constexpr int kObject196Scroll = 0;
