#pragma once
// Object249: the body of the first area's surface crawler (enemy type 2).
// It crawls, and its NPC is put where it is.
#include "game/definitions/object_type_table.h"

inline constexpr int kCrawlerBodyList = type_list("Object249");

// The surface it clings to, fixed at set-up.
inline constexpr int kCrawlerSurface = 21;
inline constexpr double kCrawlerOnFloor = 0;
inline constexpr double kCrawlerOnCeiling = 1;
inline constexpr double kCrawlerOnRightWall = 2;
inline constexpr double kCrawlerOnLeftWall = 3;
// The body's offset from its NPC's "x" and "y".
inline constexpr int kCrawlerOffsetX = 22;
inline constexpr int kCrawlerOffsetY = 23;
inline constexpr int kCrawlerWalking = 24;    // 1 crawling, 0 standing
inline constexpr int kCrawlerRollClock = 25;  // one roll per unit
// Below 0 a cooldown counting up to 0; 0 or more the last roll; kCrawlerBlocked
// for the rest of a tick in which its way was blocked.
inline constexpr int kCrawlerRoll = 26;
inline constexpr double kCrawlerBlocked = 600;
inline constexpr int kCrawlerDirection = 27;  // +1 or -1 along the surface
// +1 when the surface lies towards larger y (floor) or x (right wall).
inline constexpr int kCrawlerSide = 28;
