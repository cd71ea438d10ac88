#pragma once
// Object167: the debris sounds are panned at its first instance; its
// instances are the hosts that a wandering flyer (enemy type 6) flies into,
// and the barricades, the bodies of the third area's enemies of type 17.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject167List = type_list("Object167");

// A barricade's box (Object246) has its id as its owner, its own NPCs (of
// type 17) as their "id"; while it is taken it counts as an enemy.
inline constexpr int kHostId = 3;
inline constexpr int kHostMerged = 21;  // 1 once a flyer merged into it
inline constexpr int kHostHealth = 22;  // the merged flyer's health
inline constexpr int kHostTaken = 29;   // 1 while a flyer has chosen it
// A barricade's motion (0 standing; its own code moves it by this) and its
// mark once knocked.
inline constexpr int kBarricadeMotion = 30;
inline constexpr int kBarricadeKnocked = 31;
