#pragma once
// Object55: the item lines, a text kept across frames: the dialogue line
// of each reward number, comma-separated from number 1.
#include "game/definitions/object_type_table.h"

inline constexpr int kItemLineList = type_list("Object55");
