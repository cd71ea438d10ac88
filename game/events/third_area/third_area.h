#pragma once
// The services of the encounters of the third area that the other event directories call.
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/routine_call.h"

class Frames;
class SelectingByValue;
class Sprite;

// The area group, run once per tick while "sh_isilugar" is 1: the groups of
// its enemy kinds 12, 13, 14, 16, 17, 18 and 19 (19 while its Level flag is
// set), each seeing only the NPCs of its kind; the dizzy stars kept over
// their soldiers and shielders; then its boss fight and its scripted
// encounter, while their Level flags are set (both switched off while a
// room is starting).
void run_isilugar_encounters(Frames& frames);
// One dizzy-stars marker (Effects of kStarsEffect) over the first selected
// soldier, then shielder, whose value 0 is the marker's "variable4"; with
// neither it stays where it is.
void update_isilugar_effects_type_minus232(Frames& frames, Sprite& marker);

// The kind groups, each on the NPCs of its kind, and the two set pieces.
void update_enemy_type_12(Frames& frames);
void update_enemy_type_13(Frames& frames);
void update_enemy_type_14(Frames& frames);
void update_enemy_type_16(Frames& frames);
void update_enemy_type_17(Frames& frames);
void update_enemy_type_18(Frames& frames);
void update_enemy_type_19(Frames& frames);
// The Inti fight: its frame, once per tick while its Level flag is set,
// and the start values of its "inti_" keys, inserted where absent.
void run_inti_boss_fight(Frames& frames);
void reset_inti_fight_state(Frames& frames);
// The fight's steps that are routines of their own, each seeing the
// selection its step made: the character swap; the glow effects, the first
// phase's arena rules and the second phase's; the controller and the parts
// that show "Inti"; the carrier's travel, the cogs, the shock; the hit, the
// boss bar and the defeat.
void start_inti_tag(Frames& frames);
void update_inti_tag(Frames& frames);
void update_inti_glow_effects(Frames& frames);
void update_inti_arena(Frames& frames);
void update_inti_second_phase(Frames& frames);
void update_inti_attacks(Frames& frames);
void update_inti_movement(Frames& frames);
void update_inti_cogs(Frames& frames);
void update_inti_shock(Frames& frames);
void hurt_inti(Frames& frames);
void update_inti_boss_bar(Frames& frames);
void update_inti_defeat(Frames& frames);
// The gunners' rules (on the selected gunners) and the charge glows kept
// at one part's muzzle; the final sequence's start, the controller's
// flight, the carrier's smoke and the closing scene's placement, the steps
// of `update_inti_defeat` from "inti_mode" 2 on.
void update_inti_gunners(Frames& frames);
void follow_inti_charge_effects(Frames& frames, Sprite& part);
void start_inti_final_sequence(Frames& frames);
void update_inti_controller_flight(Frames& frames);
void update_inti_final_smoke(Frames& frames);
void place_inti_final_scene(Frames& frames);
// The Inti fight's reinforcement drop, run with the count 0 while the
// fight's gates are open: two impacts less one per Object70 present (at
// most one while the first phase's "inti_hp" is below 200), the first 212
// pixels from x 1280 toward the player, each next one 424 further across.
void run_isilugar_routine(Frames& frames);
inline constexpr Routine kIsilugarRoutine{run_isilugar_routine, 0};
inline void call_isilugar_routine_all_object69_n_controller(Frames& f) {
    call_routine<kPartList, kBossControllerList>(f, kIsilugarRoutine);
}

void run_isilugar_mina_encounter(Frames& frames);

// The soldiers (kind 18) and shielders (kind 19), one NPC each. The
// shielder's steps, in the order its group runs them: set-up of a new
// NPC, the mode machine, contact damage, the body's placing with the
// shield's break, then the defeat sequence; the soldier's defeat sequence.
// The steps run in a loop over the shielders take `shielders`, which
// selects each one's sprites (kShielderList by kShielderNpcId) from the
// whole list, as select_where would, at a cost of n log n for the loop;
// the soldier's defeat takes `soldiers` (kSoldierList by kSoldierNpcId)
// alike.
void init_enemy_type_19(Frames& frames, Sprite& npc);
void update_enemy_type_19_shielder(Frames& frames, Sprite& npc, SelectingByValue& shielders);
void hurt_player_on_enemy_type_19(Frames& frames, Sprite& npc);
void place_enemy_type_19_shielder(Frames& frames, Sprite& npc, SelectingByValue& shielders);
void update_enemy_type_19_defeat(Frames& frames, Sprite& npc, SelectingByValue& shielders);
void update_enemy_type_18_defeat(Frames& frames, Sprite& npc, SelectingByValue& soldiers);
