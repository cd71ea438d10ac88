#pragma once
// Object248: the body of the first area's walker (enemy type 1).
#include "game/definitions/object_type_table.h"

inline constexpr int kWalkerBodyList = type_list("Object248");

// 1 walking, 0 standing, -6 frozen by a stomp or hold, -7 down to -250
// lying upside down (a countdown).
inline constexpr int kWalkerBodyState = 21;
inline constexpr double kWalkerUpsideDown = -7;
