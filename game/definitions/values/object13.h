#pragma once
// Object13: objects of the pause screens.
#include "game/definitions/object_type_table.h"

inline constexpr int kPauseScreenPartList = type_list("Object13");
