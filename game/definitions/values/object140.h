#pragma once
// Object140: the first of the player's overlay sprites.
#include "game/definitions/object_type_table.h"

inline constexpr int kOverlay140List = type_list("Object140");
