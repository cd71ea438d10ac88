#pragma once
// Object167: the debris sounds are panned at its first instance; its
// instances are the hosts that a wandering flyer (enemy type 6) flies into,
// and the barricades, the bodies of the third area's enemies of type 17.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject167List = type_list("Object167");

// A barricade's box (Object246) has its id as its owner, its own NPCs (of
// type 17) as their "id"; while it is taken it counts as an enemy.
inline constexpr int kHostId = 3;
inline constexpr int kHostMode = 21;    // V: the body's mode; a flyer that merges into it sets kHostWaking
inline constexpr int kHostHealth = 22;  // the merged flyer's health
inline constexpr int kHostTaken = 29;   // 1 while a flyer has chosen it
// A barricade's motion (0 standing; its own code moves it by this) and its
// mark once knocked.
inline constexpr int kBarricadeMotion = 30;
inline constexpr int kBarricadeKnocked = 31;

// The modes of a type-17 body.
inline constexpr double kHostDormant = 0;
inline constexpr double kHostWaking = 1;
inline constexpr double kHostActive = 2;  // idle or walking
inline constexpr double kHostAttacking = 3;
inline constexpr double kHostStunned = 4;
// Its timers and rolls.
inline constexpr int kHostModeClock = 23;       // X: of its mode, in ticks
// An attack's clock runs from 10 up to the stun's start; a stun's from
// there below its top.
inline constexpr double kHostStunClockStart = 500;
inline constexpr double kHostStunClockTop = 700;
inline constexpr int kHostShake = 24;       // Y: shake countdown, in ticks
inline constexpr int kHostWalkRoll = 25;    // Z
inline constexpr int kHostWalkLeft = 26;    // AA: ticks of walk left
inline constexpr int kHostCooldown = 27;    // AB: attack cool-down, then its roll
inline constexpr int kHostNextAttack = 28;  // AC: 1 a stomp, 0 a throw
