#pragma once
// Object223: forest trees.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject223List = type_list("Object223");

inline constexpr int kTreePhaseOffset = 0;
inline constexpr int kTreeSwayPhase = 1;
inline constexpr int kTreeGrowth = 2;   // 0 to 1: the share of its full size it has grown to
inline constexpr int kTreeHandled = 3;  // 0 while new
inline constexpr int kTreeSwayAmplitude = 4;
inline constexpr int kTreeSwaySpeed = 5;
inline constexpr int kTreeMirror = 6;
inline constexpr int kTreePlaceGrown = 7;
