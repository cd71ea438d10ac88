#pragma once
// Object192: the body of the forest's floater (NPC type 20), which also
// holds its mood and motion; its value D (kEnemyBodyNpcId) is its NPC's
// "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kFloaterBodyList = type_list("Object192");

inline constexpr int kFloaterSpeed = 1;      // B: pixels per second
inline constexpr int kFloaterDistance = 17;  // R: travel left, pixels
inline constexpr int kFloaterHeading = 18;   // S: degrees, 0 right, 90 down
inline constexpr int kFloaterMood = 21;      // V
inline constexpr double kFloaterCalm = 0;
inline constexpr double kFloaterUpset = 1;
inline constexpr double kFloaterKnocked = 2;
inline constexpr int kFloaterMoodTimer = 22;  // W: ticks in the mood
// X: while calm, the wander roll (a new target on kFloaterWanderRoll);
// while upset, 1 once the chase has begun.
inline constexpr int kFloaterRoll = 23;
inline constexpr double kFloaterWanderRoll = 10;
inline constexpr int kFloaterTargetX = 24;        // Y
inline constexpr int kFloaterTargetY = 25;        // Z
inline constexpr int kFloaterOpacity = 26;        // AA: percent
inline constexpr int kFloaterTargetOpacity = 27;  // AB: percent
inline constexpr int kFloaterHitCooldown = 28;    // AC: ticks
inline constexpr int kFloaterTrailTimer = 29;     // AD: ticks
inline constexpr int kFloaterFlickerTimer = 30;   // AE: ticks
inline constexpr int kFloaterRetarget = 31;       // AF: ticks of the chase
