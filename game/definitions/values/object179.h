#pragma once
// Object179: the tiled column of a sky strike.
#include "game/definitions/object_type_table.h"

inline constexpr int kStrikeColumnList = type_list("Object179");

inline constexpr int kStrikeColumnLink = 0;       // the link number of its strike
inline constexpr int kStrikeColumnHalfWidth = 1;  // half-width factor, growing from 0 to 2
inline constexpr int kStrikeColumnScroll = 2;     // vertical scroll of its pattern, in pixels
