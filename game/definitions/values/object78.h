#pragma once
// Object78: the parallax backdrop of the concern's ark room.
#include "game/definitions/object_type_table.h"

inline constexpr int kArkBackdropList = type_list("Object78");
