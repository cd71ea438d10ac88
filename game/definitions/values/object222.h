#pragma once
// Object222: a pattern backdrop of the story rooms: the home's parallax sky,
// the night sky that the endings lay over the far layer, and the sky of the
// ending's first room.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject222List = type_list("Object222");
