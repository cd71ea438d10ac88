#pragma once
// Object223: forest walkers.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject223List = type_list("Object223");

inline constexpr int kWalkerPhase = 0;
inline constexpr int kWalkerTurn = 1;
inline constexpr int kWalkerGrowth = 2;   // 0 to 1: the share of its full size it has grown to
inline constexpr int kWalkerHandled = 3;  // 0 while new
inline constexpr int kWalkerStride = 4;
inline constexpr int kWalkerPace = 5;
inline constexpr int kWalkerMirror = 6;
inline constexpr int kWalkerGrown = 7;
