#pragma once
// Object182: the sprites of look 18's sky, told apart by their frame: the
// glow, the sparkles, the rays and one piece that follows the view.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject182List = type_list("Object182");

// Alterable values.
// Value A: 3 on the storm's sky pieces, the lightning drawn just in front of
// the furthest back of them.
inline constexpr int kObject182Role = 0;
inline constexpr double kObject182StormSky = 3;
// The glow's colour phase; the turning speed of a ray or sparkle, degrees a second.
inline constexpr int kObject182Phase = 1;
inline constexpr int kObject182Fade = 2;  // a sparkle's fade phase, degrees
