#pragma once
// Alterables by name. Seven types let routines set an instance's alterable
// values and strings by a name taken from data ("#MoveDir,-90" in a parameter
// string). Each type binds its names to alterable value k or alterable
// string k; the constants below are the indexes that event code uses by
// meaning (kMotherCharacter rather than 41).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/frame_object.h"
#include "runtime/value.h"

// Demo (3): alterable values.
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
// Demo (3): alterable strings.
inline constexpr int kDemoStrAnimation = 0;
inline constexpr int kDemoStrAnimWas = 1;
inline constexpr int kDemoStrPatrol = 2;

// Effects (87): alterable values.
inline constexpr int kEffectsSet = 0;
inline constexpr int kEffectsType = 1;
inline constexpr int kEffectsLife = 2;
inline constexpr int kEffectsX = 3;
inline constexpr int kEffectsY = 4;
inline constexpr int kEffectsMoveSpeed = 5;
inline constexpr int kEffectsMoveDir = 6;
inline constexpr int kEffectsOpacity = 7;
inline constexpr int kEffectsSubOpacity = 8;
inline constexpr int kEffectsResize = 9;
inline constexpr int kEffectsAnimDestroy = 10;
inline constexpr int kEffectsDeath = 11;
inline constexpr int kEffectsAngle = 12;
inline constexpr int kEffectsVariable = 13;
inline constexpr int kEffectsVariable2 = 14;
inline constexpr int kEffectsVariable3 = 15;
inline constexpr int kEffectsVariable4 = 16;
inline constexpr int kEffectsGravity = 17;
inline constexpr int kEffectsVariable5 = 18;
inline constexpr int kEffectsVariable6 = 19;
inline constexpr int kEffectsDamager = 20;
inline constexpr int kEffectsCutscene = 21;
inline constexpr int kEffectsSlowDown = 22;
inline constexpr int kEffectsVariable7 = 23;
inline constexpr int kEffectsVariable8 = 24;
inline constexpr int kEffectsCutsceneMade = 25;
inline constexpr int kEffectsDontDestroy = 26;
inline constexpr int kEffectsFixHeight = 27;
inline constexpr int kEffectsFixWidth = 28;
inline constexpr int kEffectsVariable9 = 29;
// Effects (87): alterable strings.
inline constexpr int kEffectsStrString = 0;

// Mother (67): alterable values.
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
// Mother (67): alterable strings.
inline constexpr int kMotherStrMoveText = 0;

// NPC (86): alterable values.
inline constexpr int kNpcSet = 0;
inline constexpr int kNpcId = 1;
inline constexpr int kNpcType = 2;
inline constexpr int kNpcVulnerable = 3;
inline constexpr int kNpcHealth = 4;
inline constexpr int kNpcMaxHealth = 5;
inline constexpr int kNpcSpeed = 6;
inline constexpr int kNpcSpeed2 = 7;
inline constexpr int kNpcMaxSpeed = 8;
inline constexpr int kNpcMaxFall = 9;
inline constexpr int kNpcWidth = 10;
inline constexpr int kNpcHeight = 11;
inline constexpr int kNpcX = 12;
inline constexpr int kNpcY = 13;
inline constexpr int kNpcDecelerate = 14;
inline constexpr int kNpcGravity = 15;
inline constexpr int kNpcMoving = 16;
inline constexpr int kNpcDirection = 17;
inline constexpr int kNpcColliding = 18;
inline constexpr int kNpcEnabled = 19;
inline constexpr int kNpcLiftable = 20;
inline constexpr int kNpcStompable = 21;
inline constexpr int kNpcAir = 22;
inline constexpr int kNpcVariable = 23;
inline constexpr int kNpcInvincible = 24;
inline constexpr int kNpcAngle = 25;
inline constexpr int kNpcHurtful = 26;
inline constexpr int kNpcDeathStyle = 27;
inline constexpr int kNpcSeeMe = 28;
inline constexpr int kNpcDrop = 29;
inline constexpr int kNpcFall = 30;
inline constexpr int kNpcCheckAgainst = 31;
inline constexpr int kNpcWeakAngle = 32;
inline constexpr int kNpcHitPlatform = 33;
inline constexpr int kNpcNotEnemy = 34;
inline constexpr int kNpcInvinciSound = 35;
inline constexpr int kNpcHardStomp = 36;
inline constexpr int kNpcHitBy = 37;
inline constexpr int kNpcFindPlayer = 38;
inline constexpr int kNpcFindInterval = 39;
inline constexpr int kNpcRoller = 40;
inline constexpr int kNpcGoodSight = 41;
inline constexpr int kNpcDeathPause = 42;
inline constexpr int kNpcOnScreen = 43;
inline constexpr int kNpcLastDamage = 44;
inline constexpr int kNpcCutscene = 45;
inline constexpr int kNpcStompedWait = 46;
inline constexpr int kNpcQuads = 47;
inline constexpr int kNpcLight = 48;
inline constexpr int kNpcUsurper = 49;
inline constexpr int kNpcUsurpY = 50;
inline constexpr int kNpcUsurperLive = 51;
// NPC (86): alterable strings.
inline constexpr int kNpcStrData = 0;
inline constexpr int kNpcStrWeaknesses = 1;
inline constexpr int kNpcStrMemory = 2;
inline constexpr int kNpcStrWeakMulti = 3;
inline constexpr int kNpcStrStartPos = 4;

// Randoms (33): alterable values.
inline constexpr int kRandomsXGo = 0;
inline constexpr int kRandomsYGo = 1;
inline constexpr int kRandomsId = 2;
inline constexpr int kRandomsType = 3;
inline constexpr int kRandomsValue1 = 4;
inline constexpr int kRandomsValue2 = 5;
inline constexpr int kRandomsValue3 = 6;
inline constexpr int kRandomsXY = 7;
inline constexpr int kRandomsSet = 8;
inline constexpr int kRandomsValue4 = 9;
inline constexpr int kRandomsValue5 = 10;
inline constexpr int kRandomsGrey = 11;
inline constexpr int kRandomsValue6 = 12;
inline constexpr int kRandomsDirectional = 13;
inline constexpr int kRandomsValue7 = 14;
inline constexpr int kRandomsDamageType = 15;
inline constexpr int kRandomsWater = 16;
inline constexpr int kRandomsValue8 = 17;
inline constexpr int kRandomsValue9 = 18;
inline constexpr int kRandomsValue10 = 19;
inline constexpr int kRandomsValue11 = 20;
inline constexpr int kRandomsValue12 = 21;
inline constexpr int kRandomsCutsceneMade = 22;
// Randoms (33): alterable strings.
inline constexpr int kRandomsStrString = 0;
inline constexpr int kRandomsStrString2 = 1;

// Robin (116): alterable values.
inline constexpr int kRobinLand = 0;
inline constexpr int kRobinNoWall = 1;
inline constexpr int kRobinNoLedge = 2;
inline constexpr int kRobinAutoAim = 3;
inline constexpr int kRobinShooting = 4;
inline constexpr int kRobinDive = 5;
inline constexpr int kRobinKickBack = 6;
inline constexpr int kRobinRed = 7;
inline constexpr int kRobinGreen = 8;
inline constexpr int kRobinBlue = 9;
inline constexpr int kRobinIdle = 10;
inline constexpr int kRobinOffY = 11;
inline constexpr int kRobinHanger = 12;
inline constexpr int kRobinSave = 13;
inline constexpr int kRobinStillTalking = 14;
inline constexpr int kRobinMoveChanger = 15;
inline constexpr int kRobinHopDown = 16;
inline constexpr int kRobinSwimBoost = 17;
inline constexpr int kRobinSwimAnim = 18;
inline constexpr int kRobinAir = 19;
inline constexpr int kRobinDrown = 20;
inline constexpr int kRobinAbility = 21;
inline constexpr int kRobinBounce = 22;
inline constexpr int kRobinAlt = 23;
inline constexpr int kRobinSwingX = 24;
inline constexpr int kRobinSwingY = 25;
inline constexpr int kRobinTintType = 26;
inline constexpr int kRobinTintSpeed = 27;
inline constexpr int kRobinTintSine = 28;
inline constexpr int kRobinTintDivide = 29;
inline constexpr int kRobinOffX = 30;
inline constexpr int kRobinAirFire = 31;
inline constexpr int kRobinQuad = 32;
inline constexpr int kRobinQuadNo = 33;
inline constexpr int kRobinQuadReserve = 34;
inline constexpr int kRobinQuadMax = 35;
inline constexpr int kRobinQuadActive = 36;
inline constexpr int kRobinQuadActivated = 37;
inline constexpr int kRobinGas = 38;
inline constexpr int kRobinDropLedge = 39;
inline constexpr int kRobinInGround = 40;
inline constexpr int kRobinStepp = 41;
// Robin (116): alterable strings.
inline constexpr int kRobinStrInteract = 0;

// Scroll (161): alterable values.
inline constexpr int kScrollX = 0;
inline constexpr int kScrollY = 1;
inline constexpr int kScrollGoX = 2;
inline constexpr int kScrollGoY = 3;
inline constexpr int kScrollShake = 4;
inline constexpr int kScrollShakeVel = 5;
inline constexpr int kScrollLeft = 6;
inline constexpr int kScrollRight = 7;
inline constexpr int kScrollTop = 8;
inline constexpr int kScrollBottom = 9;
inline constexpr int kScrollSpeed = 10;
inline constexpr int kScrollShakeVel2 = 11;
inline constexpr int kScrollXOff = 12;
inline constexpr int kScrollYOff = 13;
inline constexpr int kScrollMode = 14;
inline constexpr int kScrollModeVar = 15;
inline constexpr int kScrollShaker = 16;
inline constexpr int kScrollForceX = 17;
inline constexpr int kScrollForceY = 18;
inline constexpr int kScrollShakeRandX = 19;
inline constexpr int kScrollShakeRandY = 20;
inline constexpr int kScrollSkipRoom = 21;
inline constexpr int kScroll4By3Off = 22;
inline constexpr int kScrollXOffRobin = 23;
inline constexpr int kScrollYOffRobin = 24;
inline constexpr int kScrollSlideX = 25;
inline constexpr int kScrollSlideY = 26;
inline constexpr int kScrollShakeDir = 27;
inline constexpr int kScrollXParallax = 28;
inline constexpr int kScrollYParallax = 29;
inline constexpr int kScrollSkipRoom2 = 30;
inline constexpr int kScrollNoSideCheck = 31;
inline constexpr int kScrollNotFollowPlayer = 32;
inline constexpr int kScrollSkipRoom3 = 33;
inline constexpr int kScrollNoNewY = 34;
inline constexpr int kScrollNoNewX = 35;

enum class AlterableSlot : std::uint8_t { Value, String };

struct NamedAlterable {
    std::string_view name;  // lower case
    int index;
};

// The names one type knows. Names are unique within a type.
struct NamedVariableTable {
    int type_id;
    std::string_view type_name;
    std::span<const NamedAlterable> values;
    std::span<const NamedAlterable> strings;
};

struct NamedVariable {
    AlterableSlot slot;
    int index;
};

namespace named_variable_data {

inline constexpr NamedAlterable kDemoValues[] = {
    {"uid", kDemoUid},
    {"id", kDemoId},
    {"direction", kDemoDirection},
    {"movex", kDemoMoveX},
    {"speedx", kDemoSpeedX},
    {"movey", kDemoMoveY},
    {"speedy", kDemoSpeedY},
    {"animstart", kDemoAnimStart},
    {"animend", kDemoAnimEnd},
    {"nextanim", kDemoNextAnim},
    {"shake", kDemoShake},
    {"width", kDemoWidth},
    {"height", kDemoHeight},
    {"destroy", kDemoDestroy},
    {"forceframe", kDemoForceFrame},
    {"forceframe2", kDemoForceFrame2},
    {"stopped", kDemoStopped},
    {"variable", kDemoVariable},
    {"staygrounded", kDemoStayGrounded},
    {"patrolrange", kDemoPatrolRange},
    {"patrolspeed", kDemoPatrolSpeed},
    {"movetime", kDemoMoveTime},
    {"skip", kDemoSkip},
    {"animspeed", kDemoAnimSpeed},
    {"eyesfollow", kDemoEyesFollow},
    {"gravity", kDemoGravity},
    {"fallspeed", kDemoFallSpeed},
    {"frametrigger", kDemoFrameTrigger},
    {"frametriggerid", kDemoFrameTriggerId},
    {"frametriggerdone", kDemoFrameTriggerDone},
    {"movex2", kDemoMoveX2},
    {"shaketime", kDemoShakeTime},
};
inline constexpr NamedAlterable kDemoStrings[] = {
    {"animation", kDemoStrAnimation},
    {"animwas", kDemoStrAnimWas},
    {"patrol", kDemoStrPatrol},
};
inline constexpr NamedAlterable kEffectsValues[] = {
    {"set", kEffectsSet},
    {"type", kEffectsType},
    {"life", kEffectsLife},
    {"x", kEffectsX},
    {"y", kEffectsY},
    {"movespeed", kEffectsMoveSpeed},
    {"movedir", kEffectsMoveDir},
    {"opacity", kEffectsOpacity},
    {"subopacity", kEffectsSubOpacity},
    {"resize", kEffectsResize},
    {"animdestroy", kEffectsAnimDestroy},
    {"death", kEffectsDeath},
    {"angle", kEffectsAngle},
    {"variable", kEffectsVariable},
    {"variable2", kEffectsVariable2},
    {"variable3", kEffectsVariable3},
    {"variable4", kEffectsVariable4},
    {"gravity", kEffectsGravity},
    {"variable5", kEffectsVariable5},
    {"variable6", kEffectsVariable6},
    {"damager", kEffectsDamager},
    {"cutscene", kEffectsCutscene},
    {"slowdown", kEffectsSlowDown},
    {"variable7", kEffectsVariable7},
    {"variable8", kEffectsVariable8},
    {"cutscenemade", kEffectsCutsceneMade},
    {"dontdestroy", kEffectsDontDestroy},
    {"fixheight", kEffectsFixHeight},
    {"fixwidth", kEffectsFixWidth},
    {"variable9", kEffectsVariable9},
};
inline constexpr NamedAlterable kEffectsStrings[] = {
    {"string", kEffectsStrString},
};
inline constexpr NamedAlterable kMotherValues[] = {
    {"id", kMotherId},
    {"type", kMotherType},
    {"set", kMotherSet},
    {"hooks", kMotherHooks},
    {"stop", kMotherStop},
    {"speed", kMotherSpeed},
    {"speed2", kMotherSpeed2},
    {"maxspeed", kMotherMaxSpeed},
    {"maxfall", kMotherMaxFall},
    {"x", kMotherX},
    {"y", kMotherY},
    {"air", kMotherAir},
    {"lockjump", kMotherLockJump},
    {"movestate", kMotherMoveState},
    {"autocrouch", kMotherAutoCrouch},
    {"direction", kMotherDirection},
    {"dirlock", kMotherDirLock},
    {"anilock", kMotherAniLock},
    {"multix", kMotherMultiX},
    {"multiy", kMotherMultiY},
    {"move1", kMotherMove1},
    {"move2", kMotherMove2},
    {"move3", kMotherMove3},
    {"move4", kMotherMove4},
    {"autoy", kMotherAutoY},
    {"freepos", kMotherFreePos},
    {"hurt", kMotherHurt},
    {"invincible", kMotherInvincible},
    {"terrain", kMotherTerrain},
    {"slope", kMotherSlope},
    {"cutscene", kMotherCutscene},
    {"correctx", kMotherCorrectX},
    {"move5", kMotherMove5},
    {"water", kMotherWater},
    {"swim", kMotherSwim},
    {"maxswim", kMotherMaxSwim},
    {"swimangle", kMotherSwimAngle},
    {"multiswim", kMotherMultiSwim},
    {"swimangle2", kMotherSwimAngle2},
    {"swimstart", kMotherSwimStart},
    {"swimangle3", kMotherSwimAngle3},
    {"character", kMotherCharacter},
    {"character2", kMotherCharacter2},
    {"move6", kMotherMove6},
    {"move7", kMotherMove7},
    {"keepmusic", kMotherKeepMusic},
    {"liftbox", kMotherLiftBox},
    {"jumped", kMotherJumped},
    {"mousemoving", kMotherMouseMoving},
    {"animframe", kMotherAnimFrame},
    {"light", kMotherLight},
    {"stayroom", kMotherStayRoom},
    {"willslope", kMotherWillSlope},
    {"move8", kMotherMove8},
};
inline constexpr NamedAlterable kMotherStrings[] = {
    {"movetext", kMotherStrMoveText},
};
inline constexpr NamedAlterable kNpcValues[] = {
    {"set", kNpcSet},
    {"id", kNpcId},
    {"type", kNpcType},
    {"vulnerable", kNpcVulnerable},
    {"health", kNpcHealth},
    {"maxhealth", kNpcMaxHealth},
    {"speed", kNpcSpeed},
    {"speed2", kNpcSpeed2},
    {"maxspeed", kNpcMaxSpeed},
    {"maxfall", kNpcMaxFall},
    {"width", kNpcWidth},
    {"height", kNpcHeight},
    {"x", kNpcX},
    {"y", kNpcY},
    {"decelerate", kNpcDecelerate},
    {"gravity", kNpcGravity},
    {"moving", kNpcMoving},
    {"direction", kNpcDirection},
    {"colliding", kNpcColliding},
    {"enabled", kNpcEnabled},
    {"liftable", kNpcLiftable},
    {"stompable", kNpcStompable},
    {"air", kNpcAir},
    {"variable", kNpcVariable},
    {"invincible", kNpcInvincible},
    {"angle", kNpcAngle},
    {"hurtful", kNpcHurtful},
    {"deathstyle", kNpcDeathStyle},
    {"seeme", kNpcSeeMe},
    {"drop", kNpcDrop},
    {"fall", kNpcFall},
    {"checkagainst", kNpcCheckAgainst},
    {"weakangle", kNpcWeakAngle},
    {"hitplatform", kNpcHitPlatform},
    {"notenemy", kNpcNotEnemy},
    {"invincisound", kNpcInvinciSound},
    {"hardstomp", kNpcHardStomp},
    {"hitby", kNpcHitBy},
    {"findplayer", kNpcFindPlayer},
    {"findinterval", kNpcFindInterval},
    {"roller", kNpcRoller},
    {"goodsight", kNpcGoodSight},
    {"deathpause", kNpcDeathPause},
    {"onscreen", kNpcOnScreen},
    {"lastdamage", kNpcLastDamage},
    {"cutscene", kNpcCutscene},
    {"stompedwait", kNpcStompedWait},
    {"quads", kNpcQuads},
    {"light", kNpcLight},
    {"usurper", kNpcUsurper},
    {"usurpy", kNpcUsurpY},
    {"usurperlive", kNpcUsurperLive},
};
inline constexpr NamedAlterable kNpcStrings[] = {
    {"data", kNpcStrData},
    {"weaknesses", kNpcStrWeaknesses},
    {"memory", kNpcStrMemory},
    {"weakmulti", kNpcStrWeakMulti},
    {"startpos", kNpcStrStartPos},
};
inline constexpr NamedAlterable kRandomsValues[] = {
    {"xgo", kRandomsXGo},
    {"ygo", kRandomsYGo},
    {"id", kRandomsId},
    {"type", kRandomsType},
    {"value1", kRandomsValue1},
    {"value2", kRandomsValue2},
    {"value3", kRandomsValue3},
    {"xy", kRandomsXY},
    {"set", kRandomsSet},
    {"value4", kRandomsValue4},
    {"value5", kRandomsValue5},
    {"grey", kRandomsGrey},
    {"value6", kRandomsValue6},
    {"directional", kRandomsDirectional},
    {"value7", kRandomsValue7},
    {"damagetype", kRandomsDamageType},
    {"water", kRandomsWater},
    {"value8", kRandomsValue8},
    {"value9", kRandomsValue9},
    {"value10", kRandomsValue10},
    {"value11", kRandomsValue11},
    {"value12", kRandomsValue12},
    {"cutscenemade", kRandomsCutsceneMade},
};
inline constexpr NamedAlterable kRandomsStrings[] = {
    {"string", kRandomsStrString},
    {"string2", kRandomsStrString2},
};
inline constexpr NamedAlterable kRobinValues[] = {
    {"land", kRobinLand},
    {"nowall", kRobinNoWall},
    {"noledge", kRobinNoLedge},
    {"autoaim", kRobinAutoAim},
    {"shooting", kRobinShooting},
    {"dive", kRobinDive},
    {"kickback", kRobinKickBack},
    {"red", kRobinRed},
    {"green", kRobinGreen},
    {"blue", kRobinBlue},
    {"idle", kRobinIdle},
    {"offy", kRobinOffY},
    {"hanger", kRobinHanger},
    {"save", kRobinSave},
    {"stilltalking", kRobinStillTalking},
    {"movechanger", kRobinMoveChanger},
    {"hopdown", kRobinHopDown},
    {"swimboost", kRobinSwimBoost},
    {"swimanim", kRobinSwimAnim},
    {"air", kRobinAir},
    {"drown", kRobinDrown},
    {"ability", kRobinAbility},
    {"bounce", kRobinBounce},
    {"alt", kRobinAlt},
    {"swingx", kRobinSwingX},
    {"swingy", kRobinSwingY},
    {"tinttype", kRobinTintType},
    {"tintspeed", kRobinTintSpeed},
    {"tintsine", kRobinTintSine},
    {"tintdivide", kRobinTintDivide},
    {"offx", kRobinOffX},
    {"airfire", kRobinAirFire},
    {"quad", kRobinQuad},
    {"quadno", kRobinQuadNo},
    {"quadreserve", kRobinQuadReserve},
    {"quadmax", kRobinQuadMax},
    {"quadactive", kRobinQuadActive},
    {"quadactivated", kRobinQuadActivated},
    {"gas", kRobinGas},
    {"dropledge", kRobinDropLedge},
    {"inground", kRobinInGround},
    {"stepp", kRobinStepp},
};
inline constexpr NamedAlterable kRobinStrings[] = {
    {"interact", kRobinStrInteract},
};
inline constexpr NamedAlterable kScrollValues[] = {
    {"x", kScrollX},
    {"y", kScrollY},
    {"gox", kScrollGoX},
    {"goy", kScrollGoY},
    {"shake", kScrollShake},
    {"shakevel", kScrollShakeVel},
    {"left", kScrollLeft},
    {"right", kScrollRight},
    {"top", kScrollTop},
    {"bottom", kScrollBottom},
    {"speed", kScrollSpeed},
    {"shakevel2", kScrollShakeVel2},
    {"xoff", kScrollXOff},
    {"yoff", kScrollYOff},
    {"mode", kScrollMode},
    {"modevar", kScrollModeVar},
    {"shaker", kScrollShaker},
    {"forcex", kScrollForceX},
    {"forcey", kScrollForceY},
    {"shakerandx", kScrollShakeRandX},
    {"shakerandy", kScrollShakeRandY},
    {"skiproom", kScrollSkipRoom},
    {"4by3off", kScroll4By3Off},
    {"xoffrobin", kScrollXOffRobin},
    {"yoffrobin", kScrollYOffRobin},
    {"slidex", kScrollSlideX},
    {"slidey", kScrollSlideY},
    {"shakedir", kScrollShakeDir},
    {"xparallax", kScrollXParallax},
    {"yparallax", kScrollYParallax},
    {"skiproom2", kScrollSkipRoom2},
    {"nosidecheck", kScrollNoSideCheck},
    {"notfollowplayer", kScrollNotFollowPlayer},
    {"skiproom3", kScrollSkipRoom3},
    {"nonewy", kScrollNoNewY},
    {"nonewx", kScrollNoNewX},
};

}  // namespace named_variable_data

inline constexpr NamedVariableTable kDemoVariables{3, "Demo", named_variable_data::kDemoValues, named_variable_data::kDemoStrings};
inline constexpr NamedVariableTable kEffectsVariables{87, "Effects", named_variable_data::kEffectsValues, named_variable_data::kEffectsStrings};
inline constexpr NamedVariableTable kMotherVariables{67, "Mother", named_variable_data::kMotherValues, named_variable_data::kMotherStrings};
inline constexpr NamedVariableTable kNpcVariables{86, "NPC", named_variable_data::kNpcValues, named_variable_data::kNpcStrings};
inline constexpr NamedVariableTable kRandomsVariables{33, "Randoms", named_variable_data::kRandomsValues, named_variable_data::kRandomsStrings};
inline constexpr NamedVariableTable kRobinVariables{116, "Robin", named_variable_data::kRobinValues, named_variable_data::kRobinStrings};
inline constexpr NamedVariableTable kScrollVariables{161, "Scroll", named_variable_data::kScrollValues, {}};

inline constexpr const NamedVariableTable* kNamedVariableTables[] = {
    &kDemoVariables, &kEffectsVariables, &kMotherVariables, &kNpcVariables,
    &kRandomsVariables, &kRobinVariables, &kScrollVariables,
};

// The variable a lower-case name binds to in `table`: the whole name must
// match (so "speed" never finds "speed2").
std::optional<NamedVariable> find_named_variable(const NamedVariableTable& table, std::string_view lower_name);

// Which setter asks; the miss line names it.
enum class SetterSource : std::uint8_t { String, Value };

// Lower-cases `name` and looks it up; when the type lacks it, logs
// "Could not find variable name <name> for obj <type> and type String"
// (or "and type Value") and yields nothing.
std::optional<NamedVariable> resolve_named_variable(const NamedVariableTable& table, std::string_view name,
                                                    SetterSource source);

// The two setters. `instance` is anything with set_value(instance, k, x) and
// set_string(instance, k, text), found by argument-dependent lookup: the
// instance accessors of the runtime. A text reaches an alterable value as its
// leading number (0 when empty); a number reaches an alterable string as
// number_to_string of it.
template <typename Instance>
void set_string_by_name(Instance& instance, const NamedVariableTable& table, std::string_view name,
                        const std::string& text) {
    std::optional<NamedVariable> target = resolve_named_variable(table, name, SetterSource::String);
    if (!target) return;
    if (target->slot == AlterableSlot::Value) {
        set_value(instance, target->index, parse_number(text));
    } else {
        set_string(instance, target->index, text);
    }
}

template <typename Instance>
void set_value_by_name(Instance& instance, const NamedVariableTable& table, std::string_view name, double x) {
    std::optional<NamedVariable> target = resolve_named_variable(table, name, SetterSource::Value);
    if (!target) return;
    if (target->slot == AlterableSlot::Value) {
        set_value(instance, target->index, x);
    } else {
        set_string(instance, target->index, number_to_string(x));
    }
}

// The setters of the seven types, as event code calls them
// (Demo::set_value_by_name(instance, "MoveX", 2)). The instance must be of
// the named type.
namespace Demo {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Demo

namespace Effects {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Effects

namespace Mother {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Mother

namespace NPC {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace NPC

namespace Randoms {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Randoms

namespace Robin {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Robin

namespace Scroll {
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Scroll
