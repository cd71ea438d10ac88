#pragma once
// Object136: props of the rooms, kept on the collision layer while the
// epilogue's paired fight runs.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject136List = type_list("Object136");

// In the city it is the drawn rock of a rock NPC (kCityRockNpc), and holds
// the rock's flight.
inline constexpr int kRockSpriteOwner = 3;        // D: the "id" of its rock
inline constexpr int kRockSpriteSpeed = 1;        // B: pixels per second, before the base 100 is added
inline constexpr int kRockSpriteState = 21;       // V: rising, aiming, flying
inline constexpr int kRockSpriteSmokeClock = 22;  // W: a smoke puff each time it is 0 or more
inline constexpr int kRockSpriteHeading = 23;     // X: the direction of flight in degrees
inline constexpr int kRockSpriteClock = 24;       // Y: sixtieths, down while rising, up while aiming
inline constexpr int kRockSpriteTintClock = 25;   // Z: sixtieths of blue tint left after a puff
inline constexpr double kRockRising = 0;
inline constexpr double kRockAiming = 1;
inline constexpr double kRockFlying = 2;
