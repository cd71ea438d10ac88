#pragma once
// Object141: the launcher, the upper body drawn in place of the player
// sprite while it shoots.
#include "game/definitions/object_type_table.h"

inline constexpr int kOverlay141List = type_list("Object141");

inline constexpr int kOverlayOffsetX = 0;  // from the player sprite
inline constexpr int kOverlayOffsetY = 1;
// The special shots' trigger and meters.
inline constexpr int kOverlayCooldown = 2;     // ticks before a tapped shot may fire again
inline constexpr int kOverlayFireRequest = 4;  // 1: fire in this tick
inline constexpr int kOverlayLaunchAngle = 5;  // degrees, y down
inline constexpr int kOverlayAimRadius = 6;    // auto-aim reach in pixels
inline constexpr int kOverlayChargeTimer = 9;  // ticks of the charge cycle; kChargedRelease marks a charged shot
inline constexpr int kOverlayHeat = 11;  // 0 to 1000, drawn by the first bar over the player's head
inline constexpr int kOverlayCoolingRate = 12;  // heat lost per second
inline constexpr int kOverlayOverheated = 13;   // 1 until the heat is back at 0
inline constexpr int kOverlayStandingRelease = 17;  // 1 from a standing charged shot until the player lands
// The charge at which the electrified state ends: the top of the charge's
// range above kChargeFull, drawn by the second bar.
inline constexpr int kOverlayDischarge = 18;
inline constexpr int kOverlayBuffered = 21;     // 1: a tap waits for the cooldown
inline constexpr int kOverlayGunUsed = 8;     // the special shot type, kept as "gun_used"
inline constexpr int kOverlayTool = 10;       // the selected tool (1 the wrench)
inline constexpr int kOverlayLaunchOffsetY = 14;  // the launch point below the upper body
inline constexpr int kOverlayCharge = 15;     // the electric charge; charged at kChargeFull or more
inline constexpr int kOverlayChargeDecay = 16;  // how fast a partial charge drains; 0 while a move charges
inline constexpr int kOverlayFallGrace = 20;  // the fall grace, in ticks
inline constexpr int kOverlayStomp = 22;      // marks a stomp under way
inline constexpr int kOverlayChargePulse = 19;  // ticks toward the charge nodes' next pulse

// The electric charge at which the launcher counts as charged, and which
// charging never passes.
inline constexpr double kChargeFull = 1000;
// The charge timer of a shot released charged.
inline constexpr double kChargedRelease = -1;
// Shot types (kOverlayGunUsed); a charged shot's projectile carries the
// negative type.
inline constexpr double kAimedShot = 1;
inline constexpr double kBombShot = 2;
inline constexpr double kUsurperShot = 3;
// Heat above this overheats the launcher.
inline constexpr double kHeatLimit = 1000;
