#pragma once
// Object103: the visited map cells of the minimap (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kMinimapList = type_list("Object103");
