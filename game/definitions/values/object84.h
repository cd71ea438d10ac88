#pragma once
// Object84: a pattern backdrop, dunes far behind the train ride.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject84List = type_list("Object84");
