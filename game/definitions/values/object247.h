#pragma once
// Object247: the body of the first area's ceiling dropper (enemy type 3).
#include "game/definitions/object_type_table.h"

inline constexpr int kDropperBodyList = type_list("Object247");

inline constexpr int kDropperOffsetY = 21;  // below its NPC's "y": -32 while hanging
inline constexpr int kDropperState = 22;
inline constexpr double kDropperWaiting = 0;
inline constexpr double kDropperDropping = 1;
inline constexpr double kDropperRunning = 2;
inline constexpr double kDropperFrozen = 3;
inline constexpr int kDropperHanging = 23;  // 1 while it hangs from a ceiling
