#pragma once
// Object211: the title screen's drifting pattern.
#include "game/definitions/object_type_table.h"

inline constexpr int kTitlePatternList = type_list("Object211");

inline constexpr int kObject211Opacity = 0;  // percent, from -20 up to 20
inline constexpr int kObject211Offset = 3;   // the scroll offset in pixels, wrapped at 512
