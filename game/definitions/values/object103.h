#pragma once
// Object103: the visited map cells of the minimap (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kMinimapList = type_list("Object103");

// Layers of a map cell: above 0 in the first once it is explored; the second
// holds its state. Row 101 holds the map screen's counters.
inline constexpr int kMinimapSeen = 1;
inline constexpr int kMinimapState = 2;
inline constexpr int kMinimapCounterRow = 101;
inline constexpr int kMinimapListedColumn = 2;    // map cells listed
inline constexpr int kMinimapExploredColumn = 3;  // of those, explored
