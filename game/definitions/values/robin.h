/*
 * Gives compile-time names to the slots of the player sprite's stored values, so that code can
 * pass a slot number to value() or set_value(). kRobinList picks the object list, and the other
 * constants pick a slot in an object of that list. Numbers and strings are separate tables, which
 * is why kRobinStrInteract and kRobinLand can both be 0. The numeric slots run from 0 to 41
 * without a gap or a repeat.
 */
#pragma once
// Robin (116): the player sprite (`player_sprite`). The indexes are those
// its setters bind its names to (game/definitions/named_variables.h), in the
// order of those names.
#include "game/definitions/object_type_table.h"

// Being constexpr, the list index is worked out while compiling, so using it costs no search by
// name at run time.
inline constexpr int kRobinList = type_list("Robin");

// Alterable values.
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
// Alterable strings.
inline constexpr int kRobinStrInteract = 0;
