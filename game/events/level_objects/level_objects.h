#pragma once
// What the level-wide objects and effects offer the other event
// directories: the per-tick entry of the level-wide objects and the
// per-tick update of one effect emitter.
#include <string>

#include "game/events/level/level.h"

class Frames;
class Sprite;

// Once per tick from the gameplay group: places the Effects on their first
// tick, then the generic dispatcher, the room weather and the effect motion,
// each behind its own group flag.
void update_level_objects(Frames& frames);

// One tick of one effect emitter (a Randoms of "type" 5), for each of them
// in selection order with `Frames::foreach_index` set.
void update_effects(Frames& frames, Sprite& emitter);

// Strikes the phase enemy's ground wave back (or any projectile that flies
// the same way) when a wrench hit box is among the selected Randoms, those
// overlapping it: the parry, then it flies back at full speed as the
// player's (ground_wave_deflect.cpp).
void deflect_phase_enemy_ground_wave(Frames& frames, Sprite& wave);

