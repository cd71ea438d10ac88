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
// "movestate": crouching, and hanging from a ledge.
inline constexpr double kMoveStateCrouching = 1;
inline constexpr double kMoveStateHanging = 4;
inline constexpr int kMotherAutoCrouch = 14;
inline constexpr int kMotherDirection = 15;
inline constexpr int kMotherDirLock = 16;
inline constexpr int kMotherAniLock = 17;
inline constexpr int kMotherMultiX = 18;
inline constexpr int kMotherMultiY = 19;
inline constexpr int kMotherMove1 = 20;

// Its codes, the player's state: what it is doing and which groups act.
inline constexpr double kStateFree = 0;
inline constexpr double kStateWrenchAttack = 1;
inline constexpr double kStateWrenchSpin = 2;
inline constexpr double kStateSwing = 4;
inline constexpr double kStateHang = 5;
inline constexpr double kStateBolt = 6;
inline constexpr double kStateLift = 11;
inline constexpr double kStateCarryEnemy = 12;
inline constexpr double kStateThrow = 13;
inline constexpr double kStateStompBounce = 15;
inline constexpr double kStateItemScene = 17;  // an item handed over: isi room 4's wrench, the tower's gun and tools
inline constexpr double kStateBusy = 18;          // talking, or in a menu or a talk scene: no acting
inline constexpr double kStatePauseBlocked = 19;  // the pause key does nothing
inline constexpr double kStateWalk = 20;          // the scripted walk to "move3"
inline constexpr double kStateGroundPound = 22;
inline constexpr double kStateMinaShot = 25;    // Mina fires her shotgun
inline constexpr double kStateTumble = 26;
inline constexpr double kStateHangTravel = 27;
inline constexpr double kStateDash = 30;
inline constexpr double kStateKeyScene = 31;  // a key taken: the tower's prison key and its tiles
// A state in which the player cannot die (a dying player waits until it
// ends); the carver throws a player in it harder.
inline constexpr double kStateDeathHeld = 9;
inline constexpr double kStateElevator = 38;      // "move3" the direction, -1 up
inline constexpr double kStateShotOnly = 39;      // the fury fight answers it with its fire shots only
inline constexpr double kStateGrab = 41;          // the seeker's grab
inline constexpr double kStateOrbCollected = 50;  // held as a sparkle orb is collected
inline constexpr double kStateStagger = 51;       // off balance until "move2" reaches "move3"
inline constexpr double kStateCarry = 52;         // carrying the royal
inline constexpr double kStateDeath = 99;         // the death; the HUD hides its panel and labels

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
