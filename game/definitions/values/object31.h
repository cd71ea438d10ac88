#pragma once
// Object31: the scratch table, where a row of numbers and texts goes and
// where the save writer gathers what it writes.
#include "game/definitions/object_type_table.h"

inline constexpr int kScratchTableList = type_list("Object31");
