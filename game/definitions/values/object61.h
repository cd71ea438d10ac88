#pragma once
// Object61: the body of the forest's turret (NPC type 31), which holds its
// firing schedule; its value D (kEnemyBodyNpcId) is its NPC's "id".
// Frame 1 is its rest, 2 to 4 its firing, 5 the way back to 1.
#include "game/definitions/object_type_table.h"

inline constexpr int kTurretBodyList = type_list("Object61");

inline constexpr int kTurretShotSpeed = 21;     // V: pixels per second
inline constexpr int kTurretClock = 23;         // X: of its cycle, in sixtieths of a second
inline constexpr int kTurretBarrel = 24;        // Y: its barrel's offset, degrees
inline constexpr int kTurretCycle = 26;         // AA: the cycle's length
inline constexpr int kTurretFire = 27;          // AB: 1 asks for a shot in this tick
inline constexpr int kTurretNextTime = 28;      // AC: 1-based index of the next firing time
inline constexpr int kTurretFirstSight = 29;    // AD: timer of the first-sight explosion
// String A: its firing times in the cycle, "+"-separated.
inline constexpr int kTurretStrTimes = 0;
