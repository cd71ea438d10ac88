#pragma once
// Object99: the drawn body of the wasteland's rebounding flier (NPC kind
// 10); its value 3 is the NPC's "id" (kEnemyBodyNpcId).
#include "game/definitions/object_type_table.h"

inline constexpr int kFlierBodyList = type_list("Object99");
// The rest's speed-up (token 2 of the NPC's "data"); 1 while it moves (0
// resting); 1 for the leaper; the rest's countdown (the leap's vertical
// speed while leaping); the leaper's start y.
inline constexpr int kFlierRestSpeedUp = 1;
inline constexpr int kFlierMoving = 23;
inline constexpr int kFlierLeaper = 24;
inline constexpr int kFlierCountdown = 21;
inline constexpr int kFlierStartY = 25;
