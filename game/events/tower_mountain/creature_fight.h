#pragma once
// The mountain creature fight in the dark cave: a creature of eleven parts
// (Object69, numbered 0 to 10, the body part 2) with four hit NPCs and a
// second attacker, run by the mountain's group while its Level flag is on.
// Its state is in the "e_" keys, its phase in "e_active".
class Frames;
class Sprite;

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
