#pragma once
// Object81: the drawn body of the concern's egg thrower (enemy type 34),
// which holds its throw and its final fall.
#include "game/definitions/object_type_table.h"

inline constexpr int kThrowerBodyList = type_list("Object81");
inline constexpr int kThrowerBodyOwner = 3;  // D: the "id" of its thrower
inline constexpr int kThrowerCycle = 21;     // V: 0 while the throw cycle runs
inline constexpr int kThrowerClock = 22;     // W: the throw clock, in sixtieths of a second
// X: the final fall: 0 none, 1 jumping, from 2 on landed (then a clock in
// sixtieths of a second).
inline constexpr int kThrowerFall = 23;
inline constexpr int kThrowerFacing = 24;  // Y: token 2 of the thrower's "data"; 0 turns to the player
inline constexpr double kThrowerNotFalling = 0;
inline constexpr double kThrowerJumping = 1;
inline constexpr double kThrowerLanded = 2;
