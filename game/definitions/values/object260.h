#pragma once
// Object260: doors.
#include "game/definitions/object_type_table.h"

inline constexpr int kDoorList = type_list("Object260");

inline constexpr int kDoorLocked = 6;  // 0 lets the player use it
// Alterable strings.
inline constexpr int kDoorStrTransition = 0;  // the door's RoomTransition
