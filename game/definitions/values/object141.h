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
inline constexpr int kOverlayTool = 10;
// Drawn by the first bar over the player's head, 0 to 1000.
inline constexpr int kOverlayGauge = 11;       // the selected tool (1 the wrench)
inline constexpr int kOverlayLaunchOffsetY = 14;  // the launch point below the upper body
inline constexpr int kOverlayCharge = 15;     // the electric charge; charged at kChargeFull or more
inline constexpr int kOverlayChargeDecay = 16;  // how fast a partial charge drains; 0 while a move charges
inline constexpr int kOverlayFallGrace = 20;  // the fall grace, in ticks
inline constexpr int kOverlayStomp = 22;      // marks a stomp under way
inline constexpr int kOverlayChargePulse = 19;
// The top of the charge's range above kChargeFull, drawn by the second bar.
inline constexpr int kOverlayChargeTop = 18;  // ticks toward the charge nodes' next pulse

// The electric charge at which the launcher counts as charged, and which
// charging never passes.
inline constexpr double kChargeFull = 1000;
