#pragma once
// Object145: the drawn body of the third area's patrolling walker (an NPC
// of kind 13), which keeps its state.
#include "game/definitions/object_type_table.h"

inline constexpr int kPatrolBodyList = type_list("Object145");

// Alterable values: the owner's facing (its rider reads it), the owner's
// "id", the state and its timer (sixtieths of a second), the alert flag, 1
// once the rider has died, and the contact cooldown (sixtieths).
inline constexpr int kPatrolBodyFacing = 0;
inline constexpr int kPatrolBodyOwner = 3;
inline constexpr int kPatrolBodyState = 21;
inline constexpr int kPatrolBodyTimer = 22;
inline constexpr int kPatrolBodyAlert = 23;
inline constexpr int kPatrolBodyRiderDead = 25;
inline constexpr int kPatrolBodyCooldown = 26;
// The states.
inline constexpr double kPatrolWalking = 0;
inline constexpr double kPatrolShaking = 1;
inline constexpr double kPatrolHurt = 2;
