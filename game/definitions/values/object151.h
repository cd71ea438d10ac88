#pragma once
// Object151: the drawn body of the city's triggered shooter (enemy type
// 37), which holds its state: hidden in its hole, rising along its facing,
// then counting down to its ring of shots.
#include "game/definitions/object_type_table.h"

inline constexpr int kCityShooterBodyList = type_list("Object151");
inline constexpr int kCityShooterBodyOwner = 3;  // D: the "id" of its shooter
inline constexpr int kCityShooterReach = 9;      // J: how far it rises, in pixels
inline constexpr int kCityShooterHomeX = 17;     // R: the shooter's place in its hole
inline constexpr int kCityShooterHomeY = 18;     // S
inline constexpr int kCityShooterState = 21;     // V: a state below, or the countdown from kCityShooterCounting
inline constexpr int kCityShooterSmoke = 22;     // W: sixtieths toward the next smoke ring
inline constexpr int kCityShooterRise = 23;      // X: the rise's progress in degrees, 0 to 90

// The states (kCityShooterState). Triggered lasts no time: the same tick
// turns it into rising.
inline constexpr double kCityShooterHidden = 0;
inline constexpr double kCityShooterTriggered = 1;
inline constexpr double kCityShooterRising = 2;
inline constexpr double kCityShooterCounting = 3;
// The countdown fires the ring of shots once it reaches this.
inline constexpr double kCityShooterFires = 30;
