#pragma once
// Object171: the weight of a swinging hazard of the second stronghold,
// linked to its hit body (an NPC of kSwingWeightNpc) by the body's "id".
// Its values hold the body's parameters, read from the body's "data".
#include "game/definitions/object_type_table.h"

inline constexpr int kObject171List = type_list("Object171");

inline constexpr int kSwingWeightBodyId = 3;
// Turning speed in degrees a second (its sign the way it turns), the angle
// now in degrees, the pendulum's amplitude in degrees, the chain's length
// in pixels, and the mode.
inline constexpr int kSwingWeightSpeed = 1;
inline constexpr int kSwingWeightAngle = 22;
inline constexpr int kSwingWeightAmplitude = 23;
inline constexpr int kSwingWeightLength = 24;
inline constexpr int kSwingWeightMode = 21;
inline constexpr double kSwingPendulum = 0;
inline constexpr double kSwingRotor = 1;
// The fireballs: ticks between two (0 none), and the clock toward the next.
inline constexpr int kSwingWeightFireInterval = 26;
inline constexpr int kSwingWeightFireClock = 25;
// The pivot, where the body stood at its set-up.
inline constexpr int kSwingWeightPivotX = 17;
inline constexpr int kSwingWeightPivotY = 18;
