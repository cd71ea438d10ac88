#pragma once
// Object228: the tweak table.
#include "game/definitions/object_type_table.h"

inline constexpr int kTweakList = type_list("Object228");
