#pragma once
// Object66: the nearest layer of looks 13 and 14; the back snow layer is
// kept behind it.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject66List = type_list("Object66");
