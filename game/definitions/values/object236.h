#pragma once
// Object236: the sky and gradient sprites of the area looks; value A is
// each one's role in its look (1 the sky, 2 and on the strips under the
// layers).
#include "game/definitions/object_type_table.h"

inline constexpr int kSkySpriteList = type_list("Object236");

// Alterable values.
inline constexpr int kObject236Role = 0;
// Roles of the ending's sky sprites.
inline constexpr double kSkyRoleSky = 1;
inline constexpr double kSkyRoleEndingBand = 87;
inline constexpr double kSkyRoleEndingMoon = 88;
