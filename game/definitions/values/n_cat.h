#pragma once
// N_Cat (152): the companion cat.
#include "game/definitions/object_type_table.h"

inline constexpr int kCatList = type_list("N_Cat");
