#pragma once
// Object177: the scene array (an Array): one plane per loaded script, one
// line per row.
#include "game/definitions/object_type_table.h"

inline constexpr int kSceneArrayList = type_list("Object177");
