#pragma once
// Object266: the pattern behind the ending's credits.
#include "game/definitions/object_type_table.h"

inline constexpr int kCreditsBackdropList = type_list("Object266");
inline constexpr int kCreditsBackdropScroll = 0;  // the pattern's vertical offset, below 1024
