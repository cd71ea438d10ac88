#pragma once
// N_Shielder (191): the shield-bearing soldiers of the isi raid.
#include "game/definitions/object_type_table.h"

inline constexpr int kShielderList = type_list("N_Shielder");

// The "id" of the NPC whose body this sprite draws.
inline constexpr int kShielderNpcId = 0;
inline constexpr int kShielderMode = 1;
inline constexpr double kShielderWaiting = 0;
inline constexpr double kShielderRising = 1;
inline constexpr double kShielderGuarding = 2;
inline constexpr double kShielderThrowing = 4;
inline constexpr double kShielderBeaten = 99;
// C: the rise's timer, the guard's hop roll, the throw's timer; 1 once a
// beaten shielder has landed.
inline constexpr int kShielderTimer = 2;
inline constexpr int kShielderInView = 3;     // D: its NPC in the view grown by 64 aside and 128 below
inline constexpr int kShielderHop = 4;        // E: the hop's progress, 0 when none
inline constexpr int kShielderLandingX = 5;   // F: where the hop lands
inline constexpr int kShielderThrowRoll = 6;  // G
inline constexpr int kShielderTag = 7;        // H: its NPC's "data" as a number
inline constexpr int kShielderGuardTime = 8;  // I: sixtieths since the last hop tried
// Its start position, "x+y".
inline constexpr int kShielderStrPosition = 0;
