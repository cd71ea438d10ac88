#pragma once
// Demo (3): the actors of scenes. The indexes are those its setters bind its
// names to (game/definitions/named_variables.h), in the order of those
// names.
#include "game/definitions/object_type_table.h"

inline constexpr int kDemoList = type_list("Demo");

// Alterable values.
inline constexpr int kDemoUid = 0;
inline constexpr int kDemoId = 1;
inline constexpr int kDemoDirection = 2;
inline constexpr int kDemoMoveX = 3;
inline constexpr int kDemoSpeedX = 4;
inline constexpr int kDemoMoveY = 5;
inline constexpr int kDemoSpeedY = 6;
inline constexpr int kDemoAnimStart = 7;
inline constexpr int kDemoAnimEnd = 8;
inline constexpr int kDemoNextAnim = 9;
inline constexpr int kDemoShake = 10;
inline constexpr int kDemoWidth = 11;
inline constexpr int kDemoHeight = 12;
inline constexpr int kDemoDestroy = 13;
inline constexpr int kDemoForceFrame = 14;
inline constexpr int kDemoForceFrame2 = 15;
inline constexpr int kDemoStopped = 16;
inline constexpr int kDemoVariable = 17;
inline constexpr int kDemoStayGrounded = 18;
inline constexpr int kDemoPatrolRange = 19;
inline constexpr int kDemoPatrolSpeed = 20;
inline constexpr int kDemoMoveTime = 21;
inline constexpr int kDemoSkip = 22;
inline constexpr int kDemoAnimSpeed = 23;
inline constexpr int kDemoEyesFollow = 24;
inline constexpr int kDemoGravity = 25;
inline constexpr int kDemoFallSpeed = 26;
inline constexpr int kDemoFrameTrigger = 27;
inline constexpr int kDemoFrameTriggerId = 28;
inline constexpr int kDemoFrameTriggerDone = 29;
inline constexpr int kDemoMoveX2 = 30;
inline constexpr int kDemoShakeTime = 31;
// Alterable strings.
inline constexpr int kDemoStrAnimation = 0;
inline constexpr int kDemoStrAnimWas = 1;
inline constexpr int kDemoStrPatrol = 2;

// The actor ids of blocky room 12's scenes (kDemoId).
inline constexpr double kBlocky12SoldierActor = 25;
inline constexpr double kBlocky12MinaActor = 100;
// The actor ids of desert room 23's scenes: the Royal, and the one who
// shows at the helicopter.
inline constexpr double kDesert23RoyalActor = 1;
inline constexpr double kDesert23LatecomerActor = 2;

// The actor ids of house room 6's scenes: the hazard armour that the
// hide-and-shoot chase carries on its chaser, and the watcher.
inline constexpr double kHouse6ArmourActor = 2;
inline constexpr double kHouse6WatcherActor = 3;

// The bystander of the tag-team fight's victory, scared when the fighters
// are thrown apart.
inline constexpr double kTagteamBystanderActor = 3;
// The scene actor that stands for the last boss in the final room's scenes;
// its frame triggers raise "demo_666_" and the trigger's number.
inline constexpr double kLastBossActor = 666;
// The companion's actor in the Saturn fight, placed by the story: she is
// made at it and it follows her; the fight's end places it for the ending.
inline constexpr double kFinalCompanionActor = 40;
// The summoner's actor in the epilogue's paired fight; N_Fitzroy draws it.
inline constexpr double kSummonerActor = 1;
// The city boss fight's actors: the boss's, and Royal's, Mina's and Elro's;
// the fight's text boxes follow the first three by these speaker ids.
inline constexpr double kCityMotherActor = 10;
inline constexpr double kCityRoyalActor = 13;
inline constexpr double kCityMinaActor = 14;
inline constexpr double kCityElroActor = 15;
// The second stronghold's swordbirds fight: the actor that holds its boss's
// sprite for the scenes, and the one of the N_Elro3 its closing places.
inline constexpr double kSwordbirdsBossActor = 1;
inline constexpr double kSwordbirdsElroActor = 3;
// The fury fight's actor that stands in for the fury's body in the scenes.
inline constexpr double kFuryBodyActor = 2;
// The actors of the closing scene of the White's encounter in area "isi":
// Mina's and the White's, placed where their sprites stood.
inline constexpr double kIsiWhiteMinaActor = 6;
inline constexpr double kIsiWhiteActor = 7;
// The second stronghold's beast fight: the Royal's actor, with which the
// royal aftermath runs.
inline constexpr double kBeastRoyalActor = 1;
