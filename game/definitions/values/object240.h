#pragma once
// Object240: the sales of the tweak table.
#include "game/definitions/object_type_table.h"

inline constexpr int kTweakSalesList = type_list("Object240");
