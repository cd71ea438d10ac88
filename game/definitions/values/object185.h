#pragma once
// Object185: the sprite of a walking hazard of the second stronghold,
// linked to its hit body (an NPC of kStrongholdWalkerNpc) by the body's
// "id"; it grows into view from nothing.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject185List = type_list("Object185");

inline constexpr int kWalkerSpriteBodyId = 3;
// From 0 to 1: the sprite's share of its full size.
inline constexpr int kWalkerSpriteGrowth = 2;
