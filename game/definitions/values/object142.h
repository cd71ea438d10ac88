#pragma once
// Object142: the special projectiles that the launcher fires.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject142List = type_list("Object142");
