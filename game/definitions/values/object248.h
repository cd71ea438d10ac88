#pragma once
// Object248: the body of the first area's walker (enemy type 1).
#include "game/definitions/object_type_table.h"

inline constexpr int kWalkerBodyList = type_list("Object248");

// 1 walking, 0 standing, -6 frozen by a stomp or hold, -7 down to -250
// lying upside down (a countdown; it may right itself from -200 on).
inline constexpr int kWalkerBodyState = 21;
inline constexpr double kWalkerStanding = 0;
inline constexpr double kWalkerWalking = 1;
inline constexpr double kWalkerFrozen = -6;
inline constexpr double kWalkerUpsideDown = -7;
inline constexpr double kWalkerMayRight = -200;
inline constexpr double kWalkerCountdownEnd = -250;
// Below 0 a cooldown counting up to 0; 0 or more the last decision roll.
inline constexpr int kWalkerBodyDecision = 22;
// The leap's clock: 0 when not leaping, 35 when a leap starts.
inline constexpr int kWalkerBodyLeap = 23;
// Grows by the timer step; every 2 units a decision roll is due.
inline constexpr int kWalkerBodyClock = 24;
inline constexpr int kWalkerBodyParried = 25;  // 1 once parried in this high leap
