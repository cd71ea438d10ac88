#pragma once
// N_Mina (71): the companion the player can switch to; N_Elro3 (n_elro3.h)
// keeps the same values.
#include "game/definitions/object_type_table.h"

inline constexpr int kMinaList = type_list("N_Mina");

// 1 while the player plays this companion, from the switch to it until the
// switch back; a room keeps only such companions.
inline constexpr int kCompanionPlayed = 0;
// 1 on a companion that the room placed while it is the steered body.
inline constexpr int kCompanionSteered = 1;
// The shotgun's aim while she is played.
inline constexpr int kMinaAimAngle = 2;  // C: degrees, 0 right, 90 down
inline constexpr int kMinaAimHum = 3;    // D: ticks toward the next hum
inline constexpr int kMinaAimLine = 4;   // E: the aim line's phase, pixels
inline constexpr int kMinaAimKept = 5;   // F: 1 after a shot, until the player moves
