#pragma once
// Object221: rays.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject221List = type_list("Object221");

inline constexpr int kObject221State = 3;  // -1 or below: the ray fades
inline constexpr int kObject221Age = 21;      // of a fading ray, in sixtieths of a second
inline constexpr int kObject221Opacity = 23;  // of a fading ray, percent
