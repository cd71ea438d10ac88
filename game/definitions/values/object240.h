#pragma once
// Object240: the tweak sales (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kTweakSalesList = type_list("Object240");
