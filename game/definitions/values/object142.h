#pragma once
// Object142: the special projectiles that the launcher fires.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject142List = type_list("Object142");

inline constexpr int kObject142Id = 1;    // B: the shot's id
inline constexpr int kObject142Type = 2;  // C: the shot type
inline constexpr int kObject142Life = 7;  // H: the shot's life; 0 ends it
// Shots that glance off a hard boulder are turned back and marked.
inline constexpr int kObject142ValueG = 6;      // G: 847 on a shot turned back
inline constexpr int kObject142Glanced = 16;    // 1 once turned back or stopped by a boulder
inline constexpr int kObject142Piercing = 18;   // above 0: a kind -2 shot that breaks hard boulders
