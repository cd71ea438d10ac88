#pragma once
// Object37: the collection table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kCollectionList = type_list("Object37");
