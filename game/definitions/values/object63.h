#pragma once
// Object63: the mist bands along the bottom and the top of the view.
#include "game/definitions/object_type_table.h"

inline constexpr int kMistBandList = type_list("Object63");

// Alterable values.
inline constexpr int kObject63Band = 0;  // 0 the bottom band, 1 the top band
