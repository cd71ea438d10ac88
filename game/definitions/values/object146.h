#pragma once
// Object146: the sprite of a final-battle slime (an NPC of kind 42), which
// its kind's group makes, shapes and places every tick; the third area's
// riders and crawlers (kind 14) are drawn by it too.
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
// As a kind-14 creature's body: the owner is kSlimeOwner, the pulse phase
// (degrees) kSlimeWobble; the crawler's random-action clock, its moving
// flag, and the contact cooldown after a stomp (sixtieths).
inline constexpr int kSlimeCrawlClock = 25;
inline constexpr int kSlimeCrawling = 26;
inline constexpr int kSlimeContactCooldown = 27;
