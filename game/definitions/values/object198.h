#pragma once
// Object198: the game-over scene's scrolling overlays.
#include "game/definitions/object_type_table.h"

inline constexpr int kGameOverOverlayList = type_list("Object198");

inline constexpr int kObject198Scroll = 0;     // pixels, wrapped at 512
inline constexpr int kObject198Direction = 1;  // 1 or -1
inline constexpr int kObject198Opacity = 2;    // percent
