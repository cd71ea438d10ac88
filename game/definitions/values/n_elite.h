#pragma once
// N_Elite (10): the tower's elite guards.
#include "game/definitions/object_type_table.h"

inline constexpr int kEliteList = type_list("N_Elite");

// The id of the elite soldier it draws; the stars over a stunned elite
// find it by their "variable4".
inline constexpr int kNEliteOwnerId = 0;
// The body's kind number, from its "data" at set-up; kEliteKindPermanent
// makes its defeat stay through a kill key.
inline constexpr int kNEliteKind = 1;
inline constexpr double kEliteKindPermanent = 9;
// 0 while the elite fights, 1 from its defeat on.
inline constexpr int kNEliteDefeated = 2;
// The state and its clock (60 per second; in the patrol the last roll).
inline constexpr int kNEliteState = 3;
inline constexpr double kEliteStatePatrol = 0;
inline constexpr double kEliteStateAlerted = 1;
inline constexpr double kEliteStateChase = 2;
inline constexpr double kEliteStateReady = 3;
inline constexpr double kEliteStateShoot = 4;
inline constexpr double kEliteStateBaton = 5;
inline constexpr double kEliteStateBlock = 10;
inline constexpr double kEliteStateSlide = 11;
inline constexpr double kEliteStateDefeated = 99;
inline constexpr int kNEliteClock = 4;
// The patrol's pause countdown, the chase target x (kEliteNewTarget: choose
// one; kEliteInReach: attack), the ready state's wait up to 0.
inline constexpr int kNEliteTarget = 5;
inline constexpr double kEliteNewTarget = 0;
inline constexpr double kEliteInReach = -100;
// 1 while a chase jump is under way.
inline constexpr int kNEliteJumping = 6;
// 1 once the baton has let its ball go in this attack.
inline constexpr int kNEliteBallReleased = 7;
// The baton sparks' and slide smoke's accumulator, spent in steps.
inline constexpr int kNEliteEffectClock = 8;
// The block's break clock.
inline constexpr int kNEliteBreakClock = 9;
// The body's start position, "x+y": part of its kill key.
inline constexpr int kNEliteStrPosition = 0;
