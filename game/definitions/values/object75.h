#pragma once
// Object75: a sprite of the house rooms; at frame 20 it is the launch
// room's far view, kept in front of the pattern layers of type 181.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject75List = type_list("Object75");
