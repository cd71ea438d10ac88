#pragma once
// Object142: the special projectiles that the launcher fires.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject142List = type_list("Object142");

inline constexpr int kObject142Id = 1;    // B: the shot's id
inline constexpr int kObject142Type = 2;  // C: the shot type
inline constexpr int kObject142Life = 7;  // H: the shot's life; 0 ends it
