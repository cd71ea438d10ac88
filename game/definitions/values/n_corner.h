#pragma once
// N_Corner: the fighters of the corner fights. Value 0 is the fighter's
// number; 1 to 6 the arc's start, end and control points, 7 the arc's
// progress, 8 its speed, 9 the state with 10 to 13 its counters, 15 the
// idle wait (-1 none), 17 the hop flag (a flip has ended: the landing is
// due).
#include "game/definitions/object_type_table.h"

inline constexpr int kCornerList = type_list("N_Corner");

inline constexpr int kCornerFighter = 0;
inline constexpr int kCornerArcFirst = 1;
inline constexpr int kCornerArcStartX = 1;
inline constexpr int kCornerArcStartY = 2;
inline constexpr int kCornerArcEndX = 3;
inline constexpr int kCornerArcEndY = 4;
// The sword dive's angle in degrees, which the dive keeps in the arc's end x.
inline constexpr int kCornerDiveAngle = 3;
inline constexpr int kCornerArcControlX = 5;
inline constexpr int kCornerArcControlY = 6;
inline constexpr int kCornerArcProgress = 7;
inline constexpr int kCornerArcSpeed = 8;
inline constexpr int kCornerStateFirst = 9;
inline constexpr int kCornerStateLast = 13;
inline constexpr int kCornerState = 9;
inline constexpr int kCornerClock = 10;      // the move's step clock
inline constexpr int kCornerSide = 11;       // the side a joint attack faces, -1 or 1
inline constexpr int kCornerPuffs = 12;      // the move's scratch: its puff accumulator
inline constexpr int kCornerTrail = 13;      // above 0 the fighter leaves afterimages
inline constexpr int kCornerOpacity = 14;    // an afterimage's, 100 at birth
inline constexpr int kCornerIdleWait = 15;
inline constexpr int kCornerHop = 17;
inline constexpr int kCornerLastSound = 18;  // the frame a footstep or whoosh was played for
inline constexpr int kCornerWaiting = 19;    // 1 while the tagged-out fighter crouches at its corner

// The fighter number of an afterimage (kCornerFighter).
inline constexpr double kCornerAfterimage = -1;
// States (kCornerState): idle, the seven moves, tagged out, tagging in.
inline constexpr double kCornerIdle = 0;
inline constexpr double kCornerDive = 1;
inline constexpr double kCornerLeapSlam = 2;
inline constexpr double kCornerShockwave = 3;
inline constexpr double kCornerThrow = 4;
inline constexpr double kCornerJointAttack = 5;
inline constexpr double kCornerSwordRun = 6;
inline constexpr double kCornerChargedShot = 7;
inline constexpr double kCornerTaggedOut = 8;
inline constexpr double kCornerTaggingIn = 9;
// Alterable strings.
inline constexpr int kCornerStrSuffix = 0;  // what follows every animation's base name: "" or " B"
