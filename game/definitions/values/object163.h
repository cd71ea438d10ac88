#pragma once
// Object163: the letters that text objects (Object88) type.
#include "game/definitions/object_type_table.h"

inline constexpr int kLetterList = type_list("Object163");

inline constexpr int kLetterOffsetX = 0;
inline constexpr int kLetterOffsetY = 1;
inline constexpr int kLetterDelay = 2;
inline constexpr int kLetterTextId = 3;  // the id of its text object
inline constexpr int kLetterEffect = 4;
inline constexpr int kLetterIndex = 5;       // also the phase offset of its effect, in tens of degrees
inline constexpr int kLetterPhase = 6;       // the effect's phase in degrees, 0 to 360
inline constexpr int kLetterDye = 7;
inline constexpr int kLetterNameCount = 8;   // 0: kept in front of its text as the text's style says
inline constexpr int kLetterBubble = 9;      // kLetterCountsWhilePaused: its delay runs during a pause
inline constexpr double kLetterCountsWhilePaused = 3;
inline constexpr int kLetterSpeedUp = 10;    // added to the speed its delay runs down at
inline constexpr int kLetterRevealMark = 11; // 1 once a reveal has looked at it
inline constexpr int kLetterMark = 12;       // 1: a stop letter, which ends a reveal
inline constexpr int kLetterPace = 13;       // the delay a reveal adds behind it
inline constexpr int kLetterLine = 14;
inline constexpr int kLetterOrphanTicks = 15;  // ticks without its text object
