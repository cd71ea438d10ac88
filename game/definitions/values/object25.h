#pragma once
// Object25: objects of the pause screens.
#include "game/definitions/object_type_table.h"

inline constexpr int kPauseScreenItemList = type_list("Object25");
