#pragma once
// Object77: the backing sprite of the concern's shield boss, drawn behind
// the player.
#include "game/definitions/object_type_table.h"

inline constexpr int kShieldBossBackingList = type_list("Object77");
