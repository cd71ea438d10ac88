#pragma once
// Object184: a pattern backdrop (effect id 42): the launch room's darkness
// and the rain room's dark tint over the view.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject184List = type_list("Object184");
