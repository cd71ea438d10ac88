#pragma once
// Object15: a text holder; in the dialogue test room the one with value 0
// at 1 shows the selected line number.
#include "game/definitions/object_type_table.h"

inline constexpr int kTextHolderList = type_list("Object15");

inline constexpr int kTextHolderShowsLine = 0;  // 1: shows the selected line
