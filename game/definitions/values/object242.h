#pragma once
// Object242: the music table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kMusicTableList = type_list("Object242");
