#pragma once
// N_Mendelejev (92): the boss of the grabber fight in area "concernb".
#include "game/definitions/object_type_table.h"

inline constexpr int kMendelejevList = type_list("N_Mendelejev");

// Value A: the grabber's sprite, or one of the fading copies of its trail,
// whose value B is its opacity in percent.
inline constexpr int kMendelejevRole = 0;
inline constexpr double kMendelejevSprite = 0;
inline constexpr double kMendelejevTrailCopy = 1;
inline constexpr int kMendelejevOpacity = 1;
// Its effect's parameter that sets how strong the burning flicker shows.
inline constexpr int kMendelejevFlicker = 111;
