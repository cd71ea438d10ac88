/*
 * Names the camera's object list and its numeric value slots as compile-time constants, which the
 * scenes hand to value() and set_value(). The slots run from 0 to 35 without a gap, and a wrong
 * number still compiles but reads or changes another slot.
 */
#pragma once
// Scroll (161): the camera (`camera`). The indexes are those its setters
// bind its names to (game/definitions/named_variables.h), in the order of
// those names.
#include "game/definitions/object_type_table.h"

inline constexpr int kScrollList = type_list("Scroll");

// Alterable values.
inline constexpr int kScrollX = 0;
inline constexpr int kScrollY = 1;
// The word scenes of blocky room 11 write this together with kScrollX, and kScrollGoY together
// with kScrollY, with equal numbers in each pair.
inline constexpr int kScrollGoX = 2;
inline constexpr int kScrollGoY = 3;
// The night scene of blocky room 11 writes 20 here on each pass while its shaken line is up.
inline constexpr int kScrollShake = 4;
inline constexpr int kScrollShakeVel = 5;
inline constexpr int kScrollLeft = 6;
inline constexpr int kScrollRight = 7;
inline constexpr int kScrollTop = 8;
inline constexpr int kScrollBottom = 9;
inline constexpr int kScrollSpeed = 10;
inline constexpr int kScrollShakeVel2 = 11;
inline constexpr int kScrollXOff = 12;
inline constexpr int kScrollYOff = 13;
inline constexpr int kScrollMode = 14;
inline constexpr int kScrollModeVar = 15;
inline constexpr int kScrollShaker = 16;
inline constexpr int kScrollForceX = 17;
inline constexpr int kScrollForceY = 18;
inline constexpr int kScrollShakeRandX = 19;
inline constexpr int kScrollShakeRandY = 20;
inline constexpr int kScrollSkipRoom = 21;
inline constexpr int kScroll4By3Off = 22;
inline constexpr int kScrollXOffRobin = 23;
inline constexpr int kScrollYOffRobin = 24;
inline constexpr int kScrollSlideX = 25;
inline constexpr int kScrollSlideY = 26;
inline constexpr int kScrollShakeDir = 27;
inline constexpr int kScrollXParallax = 28;
inline constexpr int kScrollYParallax = 29;
inline constexpr int kScrollSkipRoom2 = 30;
inline constexpr int kScrollNoSideCheck = 31;
inline constexpr int kScrollNotFollowPlayer = 32;
inline constexpr int kScrollSkipRoom3 = 33;
inline constexpr int kScrollNoNewY = 34;
inline constexpr int kScrollNoNewX = 35;
