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
// The emitter whose "value2" is this: a shock wave along the floor.
inline constexpr double kShockWaveEmitter = 11;
// The emitter whose "value2" is this: a burst of dust.
inline constexpr double kDustEmitter = 2;
// The emitter of a shotgun's muzzle flash; its "value3" is the shot's
// direction in degrees.
inline constexpr double kMuzzleFlashEmitter = 4;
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
