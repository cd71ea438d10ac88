#pragma once
// Object101: the armed agent of the desert boss fight.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject101List = type_list("Object101");
// The drawn body of the wasteland's hopping spitter (NPC kind 7); its
// value 3 is the NPC's "id" (kEnemyBodyNpcId). Its state, the state's
// timer (sixtieths of a second), its variant (the NPC's "variable": 0 the
// hopper, 1 the spitter) and 1 while a goo blob holds its NPC.
inline constexpr int kHopperState = 21;
inline constexpr int kHopperTimer = 22;
inline constexpr int kHopperVariant = 23;
inline constexpr int kHopperGooed = 24;
inline constexpr double kHopperIdle = 0;
inline constexpr double kHopperHopAsked = 1;
inline constexpr double kHopperRunning = 2;
inline constexpr double kHopperSkidding = 3;
inline constexpr double kHopperStunned = 4;
inline constexpr double kHopperSpitting = 6;
inline constexpr double kHopperSwallowed = 88;
inline constexpr double kHopperVariantHopper = 0;
inline constexpr double kHopperVariantSpitter = 1;
