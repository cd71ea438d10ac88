#pragma once
// Object139: the drawn body of the third area's biter (an NPC of kind 12),
// which keeps its state; isi room 20 removes its NPCs with it.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject139List = type_list("Object139");
inline constexpr int kObject139NpcLink = 3;  // the "id" of its NPCs
// The biter's state and the state's timer (sixtieths of a second).
inline constexpr int kBiterState = 21;
inline constexpr int kBiterTimer = 22;
inline constexpr double kBiterIdle = 0;
inline constexpr double kBiterWindUp = 1;
inline constexpr double kBiterChase = 2;
inline constexpr double kBiterGiveUp = 3;
inline constexpr double kBiterStunned = 4;
