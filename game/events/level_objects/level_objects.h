#pragma once
// What the level-wide objects and effects offer the other event
// directories: the per-tick entry of the level-wide objects and the
// per-tick update of one effect emitter.
#include <string>

#include "game/definitions/values/n_white.h"
#include "game/events/level/level.h"
#include "game/events/vocabulary/vocabulary.h"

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

// The White's hidden markers (HUD items of kind 50) destroyed; the
// selection is left as it was.
void destroy_hud_objects_d50(Frames& frames);
// The first N_White instance, the list's default sprite while it has none.
inline Sprite* first_white(Frames& frames) { return static_cast<Sprite*>(frames.list(kWhiteList).first_instance()); }
// A hidden HUD marker of the White's (kind 50) at (x, y) on the sprites
// layer, with its values K to M.
Sprite& place_white_marker(Frames& frames, double x, double y, double k, double l, double m);
// A flash or a cover over the whole view: an effect on layer "Text" at the
// reference object, made by the parameter string.
void flash_view(Frames& frames, const char* parameters);
// The red flash over the view with which the White comes on.
inline constexpr const char* kWhiteFlash =
    "AnimFrame,23,#Type,16,#SubOpacity,800,Filter,255,Width,1280,Height,720,Back";
