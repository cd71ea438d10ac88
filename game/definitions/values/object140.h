#pragma once
// Object140: the legs drawn in place of the player sprite while it shoots.
#include "game/definitions/object_type_table.h"

inline constexpr int kOverlay140List = type_list("Object140");
