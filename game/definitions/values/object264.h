#pragma once
// Object264: the picture of the mountain's charging eye (NPC type 29),
// which also holds the creature's state; its value D (kEnemyBodyNpcId) is
// its NPC's "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kChargingEyeList = type_list("Object264");

// Where its NPC stood when it was made (the kill key names the place).
inline constexpr int kChargingEyeStartX = 17;  // R
inline constexpr int kChargingEyeStartY = 18;  // S
inline constexpr int kChargingEyeState = 21;   // V
inline constexpr double kChargingEyeWatching = 0;
inline constexpr double kChargingEyeCharging = 1;
inline constexpr double kChargingEyePounding = 2;
inline constexpr double kChargingEyeBlinded = 3;
// The clock of the current state, the clock of the player being behind it
// while it charges, and its recovery clock while blinded.
inline constexpr int kChargingEyeClock = 23;   // X
inline constexpr int kChargingEyeBehind = 24;  // Y
inline constexpr int kChargingEyeDaze = 25;    // Z

// The forest's pounder (NPC type 23) draws with the same picture, which
// holds its own state: where its NPC stood (kChargingEyeStartX and Y, for
// its kill key), guarding or pounding, its stun (0 free, negative while
// stunned, rising back to 0) and its pound timer.
inline constexpr int kPounderState = 21;  // V
inline constexpr double kPounderGuarding = 0;
inline constexpr double kPounderPounding = 1;
inline constexpr int kPounderStun = 22;   // W
inline constexpr int kPounderTimer = 23;  // X
