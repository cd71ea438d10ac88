#pragma once
// Object48: the picture of the mountain's orbiting eye (NPC type 28), which
// also holds the eye's motion; its value D (kEnemyBodyNpcId) is its NPC's
// "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kOrbitEyeList = type_list("Object48");

// The orbit: its target speed and current speed (degrees per second), its
// centre, its two radii and its angle (degrees, in [0, 360)).
inline constexpr int kOrbitEyeTargetSpeed = 1;    // B: "data" token 2
inline constexpr int kOrbitEyeSpeed = 14;         // O
inline constexpr int kOrbitEyeCentreX = 17;       // R
inline constexpr int kOrbitEyeCentreY = 18;       // S
inline constexpr int kOrbitEyeRadiusX = 21;       // V: "data" token 4
inline constexpr int kOrbitEyeRadiusY = 22;       // W: "data" token 5
inline constexpr int kOrbitEyeAngle = 26;         // AA
// The path the centre travels: its number (0 none), 1 once its waypoints
// are counted, their count, the path speed and the current one, the
// distance left to the waypoint aimed at, its index, the heading to it,
// 1 when reaching it turns the eye back, the index step (+1 or -1) and the
// phase (0 speeding up, 1 arriving).
inline constexpr int kOrbitEyePath = 23;          // X: "data" token 3
inline constexpr int kOrbitEyePathCounted = 2;    // C
inline constexpr int kOrbitEyeWaypoints = 33;     // AH
inline constexpr int kOrbitEyePathSpeed = 27;     // AB: "data" token 6
inline constexpr int kOrbitEyeTravel = 28;        // AC
inline constexpr int kOrbitEyeDistanceLeft = 29;  // AD
inline constexpr int kOrbitEyeWaypoint = 30;      // AE
inline constexpr int kOrbitEyeHeading = 31;       // AF
inline constexpr int kOrbitEyeTurnsBack = 32;     // AG
inline constexpr int kOrbitEyeStep = 34;          // AI
inline constexpr int kOrbitEyeArriving = 35;      // AJ
// The variant (1 the "Eye" one, lit by light), the contact cooldown, the
// goo clock, the blink sounds' volume, the stun clock and 1 once the
// current stun has started.
inline constexpr int kOrbitEyeVariant = 24;       // Y
inline constexpr int kOrbitEyeCooldown = 25;      // Z
inline constexpr int kOrbitEyeGoo = 36;           // AK
inline constexpr int kOrbitEyeVolume = 37;        // AL
inline constexpr int kOrbitEyeStun = 38;          // AM
inline constexpr int kOrbitEyeStunStarted = 39;   // AN
inline constexpr double kOrbitEyeLitVariant = 1;
