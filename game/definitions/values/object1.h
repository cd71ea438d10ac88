#pragma once
// Object1: the body of the tower's crawler (NPC type 26), which draws it and
// keeps its clocks; its value D (kEnemyBodyNpcId) is its NPC's "id". Clocks
// count sixtieths, speeds are pixels per second.
#include "game/definitions/object_type_table.h"

inline constexpr int kShockCrawlerBodyList = type_list("Object1");

inline constexpr int kShockCrawlerSpeed = 1;         // B: its speed now
inline constexpr int kShockCrawlerTopSpeed = 14;     // O
inline constexpr int kShockCrawlerHeading = 21;      // V: 0 or 180, added to the NPC's angle to give its way
inline constexpr int kShockCrawlerLocked = 22;       // W: it crawls only while 0
inline constexpr int kShockCrawlerChargeTicks = 23;  // X: the charge before a shock
inline constexpr int kShockCrawlerShockTicks = 24;   // Y: the shock's length
inline constexpr int kShockCrawlerClock = 25;        // Z: charging below X, shocking from X to X + Y
inline constexpr int kShockCrawlerPause = 26;        // AA: the pause after a turn
inline constexpr int kShockCrawlerOffsetX = 27;      // AB: the body's offset from the NPC
inline constexpr int kShockCrawlerOffsetY = 28;      // AC
