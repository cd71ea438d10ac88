#pragma once
// Object12: a part drawn with an enemy, tied to it by the enemy's "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kObject12List = type_list("Object12");
inline constexpr int kObject12NpcId = 3;  // the "id" of the NPC it belongs to

// A tower watchman's base, which turns with the watchman's laser: the
// ticks (sixtieths) its laser shows and hides in each blink cycle (shown 0:
// no blinking), the cycle's clock, the stun's countdown and the clock of
// the sparks it throws while stunned.
inline constexpr int kWatchmanBaseLaserShown = 25;
inline constexpr int kWatchmanBaseLaserHidden = 26;
inline constexpr int kWatchmanBaseBlinkClock = 27;
inline constexpr int kWatchmanBaseStun = 28;
inline constexpr int kWatchmanBaseSparkClock = 29;
