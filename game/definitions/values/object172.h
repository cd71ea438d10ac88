#pragma once
// Object172: the covers that the title groups fade out over their screens.
#include "game/definitions/object_type_table.h"

inline constexpr int kCoverList = type_list("Object172");

inline constexpr int kCoverKind = 0;     // 1110: fades out by itself
inline constexpr int kCoverOpacity = 1;  // percent
