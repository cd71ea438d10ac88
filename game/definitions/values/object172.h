#pragma once
// Object172: pictures of the pause and title screens; some fade out.
#include "game/definitions/object_type_table.h"

inline constexpr int kScreenPictureList = type_list("Object172");

inline constexpr int kScreenPictureKind = 0;     // 1110 for the title pictures that fade out
inline constexpr int kScreenPictureOpacity = 1;  // in percent
