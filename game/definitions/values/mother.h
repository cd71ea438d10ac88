#pragma once
// Mother (67): the player controller (`player_controller`). The indexes are
// those its setters bind its names to (game/definitions/named_variables.h),
// in the order of those names.
#include "game/definitions/object_type_table.h"

inline constexpr int kMotherList = type_list("Mother");

// Alterable values.
inline constexpr int kMotherId = 0;
inline constexpr int kMotherType = 1;
inline constexpr int kMotherSet = 2;
inline constexpr int kMotherHooks = 3;
inline constexpr int kMotherStop = 4;
inline constexpr int kMotherSpeed = 5;
inline constexpr int kMotherSpeed2 = 6;
inline constexpr int kMotherMaxSpeed = 7;
inline constexpr int kMotherMaxFall = 8;
inline constexpr int kMotherX = 9;
inline constexpr int kMotherY = 10;
inline constexpr int kMotherAir = 11;
inline constexpr int kMotherLockJump = 12;
inline constexpr int kMotherMoveState = 13;
inline constexpr int kMotherAutoCrouch = 14;
inline constexpr int kMotherDirection = 15;
inline constexpr int kMotherDirLock = 16;
inline constexpr int kMotherAniLock = 17;
inline constexpr int kMotherMultiX = 18;
inline constexpr int kMotherMultiY = 19;
inline constexpr int kMotherMove1 = 20;
inline constexpr int kMotherMove2 = 21;
inline constexpr int kMotherMove3 = 22;
inline constexpr int kMotherMove4 = 23;
inline constexpr int kMotherAutoY = 24;
inline constexpr int kMotherFreePos = 25;
inline constexpr int kMotherHurt = 26;
inline constexpr int kMotherInvincible = 27;
inline constexpr int kMotherTerrain = 28;
inline constexpr int kMotherSlope = 29;
inline constexpr int kMotherCutscene = 30;
inline constexpr int kMotherCorrectX = 31;
inline constexpr int kMotherMove5 = 32;
inline constexpr int kMotherWater = 33;
inline constexpr int kMotherSwim = 34;
inline constexpr int kMotherMaxSwim = 35;
inline constexpr int kMotherSwimAngle = 36;
inline constexpr int kMotherMultiSwim = 37;
inline constexpr int kMotherSwimAngle2 = 38;
inline constexpr int kMotherSwimStart = 39;
inline constexpr int kMotherSwimAngle3 = 40;
inline constexpr int kMotherCharacter = 41;
inline constexpr int kMotherCharacter2 = 42;
inline constexpr int kMotherMove6 = 43;
inline constexpr int kMotherMove7 = 44;
inline constexpr int kMotherKeepMusic = 45;
inline constexpr int kMotherLiftBox = 46;
inline constexpr int kMotherJumped = 47;
inline constexpr int kMotherMouseMoving = 48;
inline constexpr int kMotherAnimFrame = 49;
inline constexpr int kMotherLight = 50;
inline constexpr int kMotherStayRoom = 51;
inline constexpr int kMotherWillSlope = 52;
inline constexpr int kMotherMove8 = 53;
// "cutscene" (kMotherCutscene) while a scene runs.
inline constexpr double kInCutscene = 1;
// Alterable strings.
inline constexpr int kMotherStrMoveText = 0;
