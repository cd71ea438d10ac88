#pragma once
// Object83: a pattern backdrop, dunes nearer the train ride.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject83List = type_list("Object83");
