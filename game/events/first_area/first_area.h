#pragma once
// The services of the encounters of the first area that the other event directories call.
#include <span>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/routine_call.h"

class Frames;
class FrameObject;
class Sprite;

// ---------------------------------------------------------------------------
// The area group, run once per tick while "sh_blockrock" is 1: the driver
// of each enemy type present, each seeing only the NPCs of its type, then
// the set pieces, each while its Level flag is set (all three switched off
// for good on a room's first tick).
void run_blockrock_encounters(Frames& frames);

// The drivers of the six enemy types, with the NPC list narrowed to their
// type.
void update_enemy_type_1(Frames& frames);
void update_enemy_type_2(Frames& frames);
void update_enemy_type_3(Frames& frames);
void update_enemy_type_4(Frames& frames);
void update_enemy_type_5(Frames& frames);
void update_enemy_type_6(Frames& frames);
// The set pieces: the fighters' fight in blocky room 5, the boss fight and
// the hide-and-shoot chase.
void run_fighters_scene(Frames& frames);
void run_blockrock_boss_fight(Frames& frames);
void run_hide_and_shoot_chase(Frames& frames);

// ---------------------------------------------------------------------------
// What the enemies of this area (and some of other areas) share. An enemy
// is an NPC and a drawn body whose value 3 is the NPC's "id". Each routine
// reads the caller's selections and leaves them as it found them.

// The dying body of a dead enemy, once its NPC's "vulnerable" is -100 or
// below: shaking round the NPC at twice its image's size on layer "Front";
// its stars go, and it goes itself at -110.
void place_dying_body(Frames& frames, Sprite& body);
// A hit box of 7 on the player when the player stands within 24 (32)
// pixels of the NPC's x, no higher than the NPC and no more than its own
// height below it, while the player is not invincible and the NPC is alive,
// hurtful and not held.
void hurt_player_on_contact(Frames& frames, const Sprite& npc);
void hurt_player_on_contact_wide(Frames& frames, const Sprite& npc);
// A pink puff of smoke at the middle of the first selected NPC, behind the
// rest of its layer.
void spawn_body_smoke_puff(Frames& frames);
// A piece of debris thrown up from the first selected NPC's position.
void spawn_debris_effect(Frames& frames);

// ---------------------------------------------------------------------------
// The area's routines, each acting only while "sh_blockrock" is 1 and the
// level and gameplay groups are on, on the caller's current selections.

// The selected walkers turned upside down (their bodies: the selected
// Object248), with stars over the first.
void run_blockrock_stars(Frames& frames);
// The selected chargers (type 4, alive) stunned, while their kind's group is on.
void run_blockrock_routine_a(Frames& frames);
// The boss's selected parts back to their pose (while the boss fight runs).
void run_blockrock_routine_b(Frames& frames);
// The boss's part numbered by global value 0 attached at its controller's
// point and angle, and the number moved on (while the boss fight runs).
void run_blockrock_routine_c(Frames& frames);

// The calls of the boss's two rig routines: the reset with every boss
// controller selected (the part selection is the caller's), the attach
// with every part selected.
inline constexpr Routine kBlockrockRoutineB{run_blockrock_routine_b, 0};
inline constexpr Routine kBlockrockRoutineC{run_blockrock_routine_c, 0};
inline void call_blockrock_routine_b_all_n_controller(Frames& f) {
    call_routine<kBossControllerList>(f, kBlockrockRoutineB);
}
inline void call_blockrock_routine_c_all_object69(Frames& f) { call_routine<kPartList>(f, kBlockrockRoutineC); }
inline void call_blockrock_routine_b_all_object69_n_controller(Frames& f) {
    call_routine<kPartList, kBossControllerList>(f, kBlockrockRoutineB);
}

// ---------------------------------------------------------------------------
// The boss fight of blocky room 12 (its root is run_blockrock_boss_fight):
// the groups that its root and its stage control run by phase, sub-state
// and stage, each on the boss controllers selected.

// The spear attack (phase 4) and the end of the companion's shot cooldown.
void run_boss_spear_attack(Frames& frames);
void expire_dont_shoot_cooldown(Frames& frames);
// The stun after the spear hit, the jump stage, the exposed stage and the
// defeat (stage 5).
void run_boss_stun(Frames& frames);
void run_boss_jump_stage(Frames& frames);
void run_boss_exposed_stage(Frames& frames);
void run_boss_defeat(Frames& frames);
// The arms (parts 7 and 8) swing back toward their rest, one tick's step.
void return_boss_arms_to_rest(Frames& frames);
