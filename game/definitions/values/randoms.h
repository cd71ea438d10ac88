#pragma once
// Randoms (33): effect emitters and hit boxes. The indexes are those its
// setters bind its names to (game/definitions/named_variables.h), in the
// order of those names.
#include "game/definitions/object_type_table.h"

inline constexpr int kRandomsList = type_list("Randoms");

// Alterable values.
inline constexpr int kRandomsXGo = 0;
inline constexpr int kRandomsYGo = 1;
inline constexpr int kRandomsId = 2;
inline constexpr int kRandomsType = 3;
// Its codes: a hit box; a box that lives one tick whatever its life says;
// an effect emitter (what spawn_randoms makes) whose "value2" picks what it
// gives off (dust, flashes, debris, blasts).
inline constexpr double kHitBoxType = 0;
inline constexpr double kOneTickType = 2;
inline constexpr double kEmitterType = 5;
// An emitter's kinds ("value2"), named by what the effect emitters
// (game/events/level_objects/effect_emitters.cpp) give off for each; one
// name a kind, whoever makes the emitter.
// A trail of flying pieces.
inline constexpr double kTrailEmitter = 1;
// A ring of explosion puffs (smoke puffs when "grey" is 1): a burst of dust.
inline constexpr double kExplosionRingEmitter = 2;
// Two rows of smoke puffs out to both sides: a step's dust.
inline constexpr double kSidePuffsEmitter = 3;
// A fan of blasts along "value3" (degrees) with a smoke trail: a muzzle
// flash, a shotgun's pellets, a bomb's blast.
inline constexpr double kBlastFanEmitter = 4;
// A strip of fire that ages and burns out.
inline constexpr double kBurningAreaEmitter = 9;
// A rising trail of puffs.
inline constexpr double kPuffTrailEmitter = 10;
// A shock wave along the floor.
inline constexpr double kShockWaveEmitter = 11;
// A big explosion: its sounds, flash and pieces, once.
inline constexpr double kBigExplosionEmitter = 12;
// A lightning bolt that ages away.
inline constexpr double kLightningBoltEmitter = 13;
// Streaks drawn in to the emitter: the city boss's healing marker, and what
// the White's crouch in area "isi" gives off until Mina's punch lands.
inline constexpr double kImplosionEmitter = 16;
inline constexpr int kRandomsValue1 = 4;
inline constexpr int kRandomsValue2 = 5;
inline constexpr int kRandomsValue3 = 6;
// A hit box's targets.
inline constexpr double kHitEnemies = 0;
inline constexpr double kHitAll = 1;
inline constexpr double kHitPlayer = 2;
inline constexpr int kRandomsXY = 7;
inline constexpr int kRandomsSet = 8;
inline constexpr int kRandomsValue4 = 9;
inline constexpr int kRandomsValue5 = 10;
inline constexpr int kRandomsGrey = 11;
inline constexpr int kRandomsValue6 = 12;
// A hit box's attack kind: one of these, or the type of the launcher shot
// that made it (kObject142Type).
inline constexpr double kSecondBombAttack = 99;
inline constexpr double kBombAttack = 100;
inline constexpr double kWrenchSpin = 101;
inline constexpr double kWrenchSwing = 102;
inline constexpr double kBoulderBlast = 104;
inline constexpr double kMissileAttack = 120;
inline constexpr int kRandomsDirectional = 13;
inline constexpr int kRandomsValue7 = 14;
inline constexpr int kRandomsDamageType = 15;
inline constexpr double kDamageTypeElectric = 2;
inline constexpr double kDamageTypeMelee = 3;  // the player's melee attacks
inline constexpr double kDamageTypeShock = 10;  // the electrified wrench's shock burst
inline constexpr double kDamageTypeBlast = 4;  // a bomb's blast
inline constexpr int kRandomsWater = 16;
inline constexpr int kRandomsValue8 = 17;
inline constexpr int kRandomsValue9 = 18;
inline constexpr int kRandomsValue10 = 19;
inline constexpr int kRandomsValue11 = 20;
inline constexpr int kRandomsValue12 = 21;
inline constexpr int kRandomsCutsceneMade = 22;
// Alterable strings.
inline constexpr int kRandomsStrString = 0;
inline constexpr int kRandomsStrString2 = 1;
