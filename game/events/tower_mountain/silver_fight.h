#pragma once
// The tower boss fight against Silver: a duel in three stages told apart
// by the progress key "watchman_battle", run by the tower's group while
// its Level flag is on. The boss is the NPC of kSilverBossNpc, his picture
// the N_Silver instance; the fight's state is in the "silver_" keys.
#include "game/definitions/values/npc.h"
#include "runtime/frame_object.h"

class Frames;

// The boss's body, which every group of the fight narrows the NPCs to.
inline bool is_silver_boss(const FrameObject& npc) { return value(npc, kNpcType) == kSilverBossNpc; }

// The driver, once per tick.
void run_silver_boss_fight(Frames& frames);
// Stages 1 and 2: the set-up from the picture the story placed, then the
// boss's timers and behaviour.
void run_silver_stages_one_two(Frames& frames);
// The set-up, on the first selected picture: the keys, the life and the
// boss at the picture's place, who joins the fight from the next tick.
void setup_silver_boss(Frames& frames);
// The maximum life and the life by stage and mode switch.
void set_silver_life(Frames& frames);
void raise_silver_life(Frames& frames);
// Stages 1 and 2, with the NPC list narrowed to the boss: the wander and
// attack clocks and the attack's choice, then the boss's step (the forced
// stab, the dodges, the attack, the hits, the parry, the stagger and the
// weaknesses, in that order).
void update_silver_timers(Frames& frames);
void update_silver_boss(Frames& frames);
// A stab at once: stage 2's answer to a normal hit.
void force_silver_stab(Frames& frames);
// The three attacks, one phase step per tick each.
void run_silver_underswing(Frames& frames);
void run_silver_overswing(Frames& frames);
void run_silver_stab(Frames& frames);
// The warning marker over the boss's picture; the dash trails removed.
void mark_silver_attack(Frames& frames);
void remove_silver_trails(Frames& frames);
// The parry that opens the stagger, and the stagger's step.
void check_silver_parry(Frames& frames);
void run_silver_stagger(Frames& frames);
// Stage 2's reactions: a damaging hit, the weak side, the head block.
void take_silver_heavy_hit(Frames& frames);
void set_silver_weak_side(Frames& frames);
void check_silver_head_block(Frames& frames);
// The end of stages 1 and 2 once the life is gone.
void defeat_silver_stages(Frames& frames);
// Stage 3, with the NPC list narrowed to the boss.
void run_silver_stage_three(Frames& frames);
// The stage-3 defeat and the fight's end, while "watchman_battle" is 3.
void run_silver_defeat(Frames& frames);
// The boss held between the walls and turned, his picture placed on him,
// with the NPC list narrowed to the living bosses.
void place_silver_sprites(Frames& frames);
// The boss bar fed his life, with the HUD items narrowed to its parts.
void update_silver_life_bar(Frames& frames);
