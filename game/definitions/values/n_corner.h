#pragma once
// N_Corner: the fighters of the corner fights. Value 0 is the fighter's
// number; 1 to 6 the arc's start, end and control points, 7 the arc's
// progress, 8 its speed, 9 the state with 10 to 13 its counters, 15 the
// idle wait (-1 none), 17 the hop flag.
#include "game/definitions/object_type_table.h"

inline constexpr int kCornerList = type_list("N_Corner");

inline constexpr int kCornerFighter = 0;
inline constexpr int kCornerArcFirst = 1;
inline constexpr int kCornerArcControlX = 5;
inline constexpr int kCornerArcControlY = 6;
inline constexpr int kCornerArcProgress = 7;
inline constexpr int kCornerArcSpeed = 8;
inline constexpr int kCornerStateFirst = 9;
inline constexpr int kCornerStateLast = 13;
inline constexpr int kCornerIdleWait = 15;
inline constexpr int kCornerHop = 17;
// Alterable strings.
inline constexpr int kCornerStrFlip = 0;  // the name of its flip animation after "Flip"
