#pragma once
// Object166: a pattern backdrop, the far ground behind the train ride.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject166List = type_list("Object166");
