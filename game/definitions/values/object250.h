#pragma once
// Object250: the companions of the wasteland enemy types 7 and 8.
#include "game/definitions/object_type_table.h"

inline constexpr int kCompanionList = type_list("Object250");

inline constexpr int kCompanionOwner = 3;  // the owner's "id"
inline constexpr int kCompanionState = 21;
inline constexpr int kCompanionValueW = 22;
// The bomb thrower's: its states (buried, stunned; attacking is 2), and
// the throw's aim numbers worked out on its frame 7.
inline constexpr double kCompanionBuried = 0;
inline constexpr double kCompanionStunned = 1;
inline constexpr double kCompanionAttacking = 2;
inline constexpr int kCompanionAimX = 23;
inline constexpr int kCompanionAimY = 24;
