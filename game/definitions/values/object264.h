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
