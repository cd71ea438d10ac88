#pragma once
// Object37: the collection table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kCollectionList = type_list("Object37");

// Column 4, row n: how many components of number n were found.
inline constexpr int kCollectionFoundColumn = 4;
// Column 5, rows 1 to the table's height: the item number each row holds.
inline constexpr int kCollectionItemColumn = 5;
