#pragma once
// Object146: the sprite of a final-battle slime (an NPC of kind 42), which
// its kind's group makes, shapes and places every tick.
#include "game/definitions/object_type_table.h"

inline constexpr int kSlimeSpriteList = type_list("Object146");

// Alterable values: the owner NPC's "id"; the wobble angle (degrees), the
// splash and re-aim counters (ticks) and the phase.
inline constexpr int kSlimeOwner = 3;
inline constexpr int kSlimeWobble = 21;
inline constexpr int kSlimeSplash = 22;
inline constexpr int kSlimePhase = 23;
inline constexpr int kSlimeReaim = 24;
// The phase: below kSlimeLanded it falls, from there it runs, and from
// kSlimeHarmful on its touch hurts.
inline constexpr double kSlimeLanded = 100;
inline constexpr double kSlimeHarmful = 130;
