#pragma once
// Object184: a pattern backdrop (effect id 42): the launch room's darkness.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject184List = type_list("Object184");
