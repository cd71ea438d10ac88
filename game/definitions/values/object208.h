#pragma once
// Object208: the shuttle flights' star field, a pattern backdrop scrolled
// by its value 0.
#include "game/definitions/object_type_table.h"

inline constexpr int kStarFieldList = type_list("Object208");

inline constexpr int kStarFieldScroll = 0;  // pixels, the pattern offset y, wrapped at -512
