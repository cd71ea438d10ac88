#pragma once
// Object165: a pattern backdrop, the ground along the train ride's track.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject165List = type_list("Object165");
