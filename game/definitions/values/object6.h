#pragma once
// Object6: the body of the first area's roller (enemy type 5).
#include "game/definitions/object_type_table.h"

inline constexpr int kRollerBodyList = type_list("Object6");

inline constexpr int kRollerBodyState = 21;
inline constexpr double kRollerWalking = 0;
inline constexpr double kRollerAlerted = 1;
inline constexpr double kRollerAttacking = 2;
inline constexpr int kRollerBodyAlert = 22;      // set by this tick's alert check
inline constexpr int kRollerBodyFacing = 23;     // wanted facing; "direction" follows after a "Turn"
inline constexpr int kRollerBodyCountdown = 24;  // 25 down to 5 alerted, then from 0 down through the attack
inline constexpr int kRollerBodyTrail = 26;      // the roll's dust clock
inline constexpr int kRollerBodyTarget = 27;     // the roll's target x
inline constexpr int kRollerBodyParried = 28;    // 1 once parried in this attack cycle
