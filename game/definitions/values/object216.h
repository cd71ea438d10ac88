#pragma once
// Object216: the body of the forest's route rider (NPC type 21), which
// also holds its ride along its route; its value D (kEnemyBodyNpcId) is its
// NPC's "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kRiderBodyList = type_list("Object216");

inline constexpr int kRiderStep = 0;         // A: 1 forward along the route, -1 back
inline constexpr int kRiderSpeed = 1;        // B: pixels per second
inline constexpr int kRiderCounted = 2;      // C: 1 once its route's points are counted
inline constexpr int kRiderTopSpeed = 21;    // V
inline constexpr int kRiderTurnsBack = 22;   // W: 1 turns back at marked points
inline constexpr int kRiderAngle = 23;       // X: drawn angle, degrees
inline constexpr int kRiderLegLeft = 24;     // Y: distance to the next point
inline constexpr int kRiderDrawnX = 27;      // AB: it trails its NPC
inline constexpr int kRiderDrawnY = 28;      // AC
inline constexpr int kRiderLoudness = 29;    // AD: the engine's dB
inline constexpr int kRiderSpinTarget = 31;  // AF: degrees per second
inline constexpr int kRiderNextPoint = 32;   // AG: index of the next route point
inline constexpr int kRiderRoute = 33;       // AH: route number
inline constexpr int kRiderAcceleration = 34;  // AI: pixels per second per second
inline constexpr int kRiderHeading = 35;     // AJ: degrees, toward the next point
inline constexpr int kRiderPointCount = 36;  // AK
inline constexpr int kRiderTurnMark = 37;    // AL: the last point's turn-back mark
inline constexpr int kRiderSpinRate = 38;        // AM: degrees per second
inline constexpr int kRiderEngineTimer = 39;  // AN
