#pragma once
// Object184: the rain room's dark tint over the view, a pattern backdrop.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject184List = type_list("Object184");
