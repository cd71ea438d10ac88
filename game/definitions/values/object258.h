#pragma once
// Object258: a prop the player can stand behind (the village's raid cover).
#include "game/definitions/object_type_table.h"

inline constexpr int kObject258List = type_list("Object258");
