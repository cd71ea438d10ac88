#pragma once
// Object167: the debris sounds are panned at its first instance.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject167List = type_list("Object167");
