#pragma once
// Object206: a layer of look 7 whose opacity pulses.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject206List = type_list("Object206");

// Alterable values.
inline constexpr int kObject206Phase = 0;  // degrees
