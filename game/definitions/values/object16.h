#pragma once
// Object16: the platform object, kept across frames; earned achievements
// are reported to it.
#include "game/definitions/object_type_table.h"

inline constexpr int kPlatformObjectList = type_list("Object16");
