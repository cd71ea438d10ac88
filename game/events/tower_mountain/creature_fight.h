#pragma once
// The mountain creature fight in the dark cave: a creature of eleven parts
// (Object69, numbered 0 to 10, the body part 2) with four hit NPCs and a
// second attacker, run by the mountain's group while its Level flag is on.
// Its state is in the "e_" keys, its phase in "e_active".
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/selection_steps.h"

class Frames;
class Sprite;

// The creature's parts by number, by role, and its body, as tests for the
// narrow family.
inline auto is_creature_part(double number) { return value_equals(kCreaturePartNumber, number); }
inline auto has_creature_role(double role) { return value_equals(kCreatureRole, role); }
inline auto is_creature_body() { return is_creature_part(kCreatureBody); }

// The fight's phases ("e_active"): the one tick of the opening, the first
// phase it rises to, the second attacker's, the frenzy, and from the
// defeat on the death.
inline constexpr double kCreatureOpening = 1;
inline constexpr double kCreatureFirstPhase = 100;
inline constexpr double kCreatureAttackerPhase = 200;
inline constexpr double kCreatureFrenzy = 300;
inline constexpr double kCreatureDying = 400;
// Global 0 holds this for the rest of the tick in which the death sequence
// ends: the body rig then places only the arms.
inline constexpr double kCreatureDeathOver = -9488;

// The driver, once per tick.
void run_mountain_creature_boss_fight(Frames& frames);
// The creature made: its hit parts and HUD items, its keys, its eleven
// parts, each given the look and values of the part numbered by global 0,
// which then moves on.
void make_eyethunk_creature(Frames& frames);
void create_creature_hit_parts(Frames& frames);
void init_creature_keys(Frames& frames);
void place_creature_piece(Frames& frames, Sprite& piece);
// The eyes' places taken from the body, each only while absent.
void seed_creature_eyes(Frames& frames);
// The creature's behaviour by phase, the second attacker, the arena's
// walls and view, and the boss bar (with the HUD items narrowed to it).
void run_creature_behaviour(Frames& frames);
void run_second_attacker(Frames& frames);
void run_creature_arena_view(Frames& frames);
void update_creature_boss_bar(Frames& frames);
// The body rig, every tick whatever the phase: the parts sized, aimed and
// placed, then the arms held in the arena (with the parts narrowed to
// them) and the hit NPCs placed on the pictures.
void update_creature_body(Frames& frames);
void bound_creature_arms(Frames& frames);
void update_silver_npc_part(Frames& frames);
void shrink_contact_box(Frames& frames);
void place_part10_npc_part(Frames& frames);
void place_core(Frames& frames);

// The creature's behaviour, step by step: the walk while "e_behave" is 1,
// the hold while it stands, the crawl while it moves (global 0 at 0 on
// entry), and the gait on the bodies selected.
void run_creature_walk(Frames& frames);
void hold_creature(Frames& frames);
void move_creature(Frames& frames);
void update_creature_gait(Frames& frames);
// Phase 300: the frenzy, which also watches the core for the defeat.
void run_creature_frenzy(Frames& frames);
// From phase 400: the death sequence on its clock "e_add".
void run_creature_death(Frames& frames);
