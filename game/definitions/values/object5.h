#pragma once
// Object5: the body of the first area's charger (enemy type 4).
#include "game/definitions/object_type_table.h"

inline constexpr int kChargerBodyList = type_list("Object5");

inline constexpr int kChargerBodyWalking = 13;  // of the patrol: 1 walking, 0 standing
inline constexpr int kChargerBodyState = 21;
inline constexpr double kChargerBuried = 0;
inline constexpr double kChargerPatrol = 1;
inline constexpr double kChargerCharge = 2;
inline constexpr double kChargerSquashed = 3;
inline constexpr double kChargerStunned = 5;
inline constexpr double kChargerDive = 6;
inline constexpr int kChargerBodyOffsetY = 22;  // below its NPC's "y": 90 buried, 24 in the dive
inline constexpr int kChargerBodyFell = 23;     // set while falling, taken by the landing
inline constexpr int kChargerBodyTimer = 24;  // of the state it is in
inline constexpr int kChargerBodyDiveAngle = 26;  // degrees
inline constexpr int kChargerBodyAtEdge = 27;     // 1 when its NPC met a frame edge this tick
inline constexpr int kChargerBodyRoll = 28;       // the patrol's last roll
inline constexpr int kChargerBodyDecision = 29;   // the patrol's decision clock
inline constexpr int kChargerBodyAlternate = 30;  // 1: the last attack was a charge
