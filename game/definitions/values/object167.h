#pragma once
// Object167: the debris sounds are panned at its first instance; its
// instances are the hosts that a wandering flyer (enemy type 6) flies into.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject167List = type_list("Object167");

inline constexpr int kHostId = 3;
inline constexpr int kHostMerged = 21;  // 1 once a flyer merged into it
inline constexpr int kHostHealth = 22;  // the merged flyer's health
inline constexpr int kHostTaken = 29;   // 1 while a flyer has chosen it
