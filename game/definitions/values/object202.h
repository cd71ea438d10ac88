#pragma once
// Object202: the frame sprites of the nightmare stalks' stages.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject202List = type_list("Object202");

// Alterable values.
inline constexpr int kObject202Role = 0;
inline constexpr double kIntroCurtain = 1;
inline constexpr double kStageFrame = 2;
inline constexpr double kSwingingSprite = 3;  // stage 1's
inline constexpr double kStageSprite9 = 4;    // stage 1's
inline constexpr double kStageSprite5 = 5;    // stage 2's
inline constexpr double kOrbiter = 6;         // stage 3's
inline constexpr int kObject202Opacity = 1;   // percent; the alpha byte follows it every tick
inline constexpr int kObject202Landed = 2;    // 1 once it has landed
inline constexpr int kObject202Phase = 3;     // degrees
