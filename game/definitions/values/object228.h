#pragma once
// Object228: the tweak table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kTweakList = type_list("Object228");
