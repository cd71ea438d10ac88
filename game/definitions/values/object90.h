#pragma once
// Object90: the cloud strip of the sky looks, a tiled backdrop that drifts
// right and wraps by its pattern period.
#include "game/definitions/object_type_table.h"

inline constexpr int kCloudStripList = type_list("Object90");

// Alterable values.
inline constexpr int kObject90Offset = 0;  // pixels
