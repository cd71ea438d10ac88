#pragma once
// Object222: a pattern backdrop: the sky of the ending's first room.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject222List = type_list("Object222");
