#pragma once
// N_HazardArmor (187): the hazard armours of the opening area's story
// rooms, whose walk plays a step on its frames 5 and 10 and which spark
// where they stand; the drawn body of the concern's armoured grenadier
// (enemy type 35), which holds its state.
#include "game/definitions/object_type_table.h"

inline constexpr int kHazardArmorList = type_list("N_HazardArmor");

// Rises by 60 a second; a spark is due once it reaches 0.
inline constexpr int kHazardArmorSparkTimer = 5;

// The grenadier's body; its timers count sixtieths of a second.
inline constexpr int kGrenadierBodyOwner = 0;  // A: the "id" of its grenadier
inline constexpr int kGrenadierState = 1;      // B
inline constexpr int kGrenadierStep = 2;       // C: the guard's turns, the advance's reach and walk
inline constexpr int kGrenadierLostSight = 3;  // D
inline constexpr int kGrenadierShot = 4;       // E
// Its states.
inline constexpr double kGrenadierGuarding = 0;
inline constexpr double kGrenadierAdvancing = 1;
inline constexpr double kGrenadierShooting = 2;
// The advance's marks on its step timer: walking, and turning toward a
// player seen behind.
inline constexpr double kGrenadierWalking = 80;
inline constexpr double kGrenadierTurning = 81;
