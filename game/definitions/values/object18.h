#pragma once
// Object18: a pattern backdrop, bushes beside the train ride's track.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject18List = type_list("Object18");
