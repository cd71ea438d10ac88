#pragma once
// Object100: the remote charges that the detonator sets off.
#include "game/definitions/object_type_table.h"

inline constexpr int kChargeList = type_list("Object100");

inline constexpr int kChargeFuse = 25;  // Z: 0 sets the charge off; a thrown bomb's fuse, in ticks

// The sprites that draw the thrown explosives and the skull bombs (NPC
// kinds 9 and 11); an index can have a name under each.
inline constexpr int kBombSpriteOwner = 3;        // the "id" of its explosive or skull bomb
inline constexpr int kBombSpriteLook = 5;         // 2 a bomb, 3 napalm or EMP
inline constexpr int kBombSpriteWallProof = 21;   // 1: no longer turns at walls
inline constexpr int kBombSpriteFallSpeed = 22;   // the explosive's vertical speed while airborne
inline constexpr int kBombSpriteBounces = 23;     // bounces left
inline constexpr int kBombSpriteLanding = 24;     // 1 while a landing is pending
inline constexpr int kBombSpriteParried = 26;     // 1 once parried, deflected or struck back
inline constexpr int kBombSpriteBlink = 27;       // a bomb's blink timer
inline constexpr int kBombSpriteBlowUp = 28;      // above 0: blow up (or go) now
inline constexpr int kBombSpriteFallStart = 36;   // a shocker's: the height its fall began at
inline constexpr int kBombSpriteSplashed = 36;    // a bomb's: 1 once it splashed
inline constexpr int kBombSpriteSparks = 37;      // spark timer of an EMP or a shocker
inline constexpr int kBombSpriteElectric = 39;    // 1: an electrified bomb
inline constexpr int kBombSpriteRebound = 40;     // an egg's last rebound speed
inline constexpr int kBombSpriteElecSparks = 40;  // an electrified bomb's spark timer
inline constexpr int kBombSpriteUnseen = 41;      // ticks since last seen with its bomb
// Skull bombs.
inline constexpr int kSkullSpriteMode = 21;       // 0 homing, -1 struck back
inline constexpr int kSkullSpriteHeading = 22;    // degrees
inline constexpr int kSkullSpriteTurnRate = 23;
inline constexpr int kSkullSpriteMaxSpeed = 24;
inline constexpr int kSkullSpriteSpeed = 27;
inline constexpr int kSkullSpriteMarker = 29;     // 1 on every skull bomb's sprite
inline constexpr int kSkullSpriteLanded = 25;     // the wasteland puppet's: 1 once it lay on the floor
inline constexpr int kSkullSpriteTargetX = 30;
inline constexpr int kSkullSpriteTargetY = 31;
inline constexpr int kSkullSpriteBraking = 32;    // 1 while more than 45 degrees off its target
inline constexpr int kSkullSpriteGoalX = 33;      // above 0: a fixed target instead of the player
inline constexpr int kSkullSpriteGoalY = 34;
inline constexpr int kSkullSpriteExhaust = 35;    // exhaust timer
inline constexpr int kSkullSpriteAcceleration = 36;
// The anchor that follows debris tied to its thrower.
inline constexpr int kDebrisAnchorId = 3;        // the "variable6" of its debris
inline constexpr int kDebrisAnchorMark = 26;     // 1 on every debris anchor
inline constexpr int kDebrisAnchorRelease = 28;  // 1 once its debris is batted or broken
inline constexpr int kDebrisAnchorLift = 36;     // -880 on every debris anchor
