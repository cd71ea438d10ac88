#pragma once
// Object8: the body of the forest's surface crawler (NPC type 22), which
// holds its surface, walk and attack; its value D (kEnemyBodyNpcId) is its
// NPC's "id". Its surfaces are the spitter's codes (object147.h).
#include "game/definitions/object_type_table.h"

inline constexpr int kForestCrawlerBodyList = type_list("Object8");

inline constexpr int kForestCrawlerSpeed = 1;       // B: walking speed, pixels per second
inline constexpr int kForestCrawlerDirection = 21;  // V: 1 or -1 along its surface
inline constexpr int kForestCrawlerSurface = 22;    // W
inline constexpr int kForestCrawlerOffsetY = 23;    // X: drawn this far from its NPC
inline constexpr int kForestCrawlerOffsetX = 24;    // Y
inline constexpr int kForestCrawlerState = 25;      // Z
inline constexpr double kForestCrawlerResting = 0;
inline constexpr double kForestCrawlerWalking = 1;
inline constexpr double kForestCrawlerAttacking = 2;
inline constexpr int kForestCrawlerTimer = 26;   // AA: rest (counting up) or walk (counting down)
inline constexpr int kForestCrawlerAttack = 27;  // AB: attack timer, ticks
