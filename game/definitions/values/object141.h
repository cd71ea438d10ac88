#pragma once
// Object141: the launcher, the upper body drawn in place of the player
// sprite while it shoots.
#include "game/definitions/object_type_table.h"

inline constexpr int kOverlay141List = type_list("Object141");

inline constexpr int kOverlayOffsetX = 0;  // from the player sprite
inline constexpr int kOverlayOffsetY = 1;
inline constexpr int kOverlayValueC = 2;
inline constexpr int kOverlayValueE = 4;
inline constexpr int kOverlayGunUsed = 8;     // the special shot type, kept as "gun_used"
inline constexpr int kOverlayTool = 10;       // the selected tool (1 the wrench)
inline constexpr int kOverlayCharge = 15;     // the electric charge; charged at 1000 or more
inline constexpr int kOverlayFallGrace = 20;  // the fall grace, in ticks
inline constexpr int kOverlayStomp = 22;      // marks a stomp under way
