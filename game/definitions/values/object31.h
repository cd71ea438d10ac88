#pragma once
// Object31: the scratch table (an Array): a row of numbers and texts that a
// routine hands on, and the global objects, by layer z, that the save
// writer stores.
#include "game/definitions/object_type_table.h"

inline constexpr int kScratchTableList = type_list("Object31");
