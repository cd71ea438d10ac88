#pragma once
// Object147: a room object of isi room 20 whose NPCs go with it; the drawn
// body of the third area's surface spitters (enemy type 16), which holds
// their state, timers and surface.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject147List = type_list("Object147");
inline constexpr int kObject147NpcLink = 3;  // the "id" of its NPCs

// The spitter's body.
inline constexpr int kSpitterSpeed = 1;      // B: scuttling speed, pixels per second
inline constexpr int kSpitterVariant = 5;    // F: 1 or 2, appended to its animation names
inline constexpr int kSpitterState = 21;     // V
inline constexpr int kSpitterTimer = 22;     // W: of its state, in sixtieths of a second
inline constexpr int kSpitterSurface = 23;   // X
inline constexpr int kSpitterHeading = 24;   // Y: 1 or -1 along its surface; mirrors the body
inline constexpr int kSpitterOffsetX = 25;   // Z: drawn this far from its NPC
inline constexpr int kSpitterOffsetY = 26;   // AA
inline constexpr int kSpitterAttack = 27;    // AB: attack timer, in sixtieths of a second
// Its states.
inline constexpr double kSpitterResting = 0;
inline constexpr double kSpitterScuttling = 1;
inline constexpr double kSpitterAttacking = 2;
// The surfaces it clings to.
inline constexpr double kSurfaceFloor = 0;
inline constexpr double kSurfaceCeiling = 1;
inline constexpr double kSurfaceRightWall = 2;
inline constexpr double kSurfaceLeftWall = 3;
