#pragma once
// Object70: the bodies of the first area's flying enemies, Mina's targets.
#include "game/definitions/object_type_table.h"

inline constexpr int kFlyerList = type_list("Object70");

inline constexpr int kFlyerTarget = 3;  // what Mina keeps as her target ("100targeting")
