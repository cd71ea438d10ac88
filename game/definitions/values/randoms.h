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
// The "type" of a Randoms that spawn_randoms makes: an emitter whose
// "value2" picks what it gives off (dust, flashes, debris, blasts).
inline constexpr double kRandomsSpawned = 5;
// Alterable strings.
inline constexpr int kRandomsStrString = 0;
inline constexpr int kRandomsStrString2 = 1;
