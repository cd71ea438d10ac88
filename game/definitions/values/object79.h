#pragma once
// Object79: the drawn body of the concern's rusher (enemy type 32), which
// holds its state.
#include "game/definitions/object_type_table.h"

inline constexpr int kRusherBodyList = type_list("Object79");
inline constexpr int kRusherBodyOwner = 3;  // D: the "id" of its rusher
inline constexpr int kRusherState = 21;     // V
inline constexpr int kRusherTimer = 22;     // W: of its state, in sixtieths of a second
inline constexpr int kRusherStepLatch = 23;  // X: 1 once a footstep sounded on this pass through its frame
// Its states.
inline constexpr double kRusherWatching = 0;
inline constexpr double kRusherHopping = 1;
inline constexpr double kRusherRushing = 2;
