#pragma once
// What the event code of the epilogue (endings, results and bonus fights)
// offers the other directories.

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/routine_call.h"

class Frames;

// The epilogue's four groups, run from two places with one list of steps:
// in house room "25+" right after the player groups (copy A), and as the
// last area group of the extra rooms (copy B). Each step runs its group's
// root of that copy while the group's flag is set; while the room is just
// starting the two bonus fights are switched off first.
void run_special_sequences(Frames& frames);
void run_special_sequences_extra(Frames& frames);

// The group roots, one per copy. The results and the ending play alike from
// either copy: each of their two names runs one body.
void run_end_results(Frames& frames);
void run_end_results_extra(Frames& frames);
void run_ending_sequence(Frames& frames);
void run_ending_sequence_extra(Frames& frames);
void run_rz_fight(Frames& frames);
void run_rz_fight_extra(Frames& frames);
void run_tagteam_fight(Frames& frames);
void run_tagteam_fight_extra(Frames& frames);

// The paired fight's resets, each run from the house's room "25+" and from
// the extra rooms while the fight's flag is set; they only change keys that
// exist: the attacker's move clocks zeroed (a), the summoner back in state 1
// with its clocks, walk, strike and summons zeroed (b).
void run_extra_house_routine_a(Frames& frames);
void run_extra_house_routine_b(Frames& frames);
inline constexpr Routine kExtraHouseRoutineA{run_extra_house_routine_a, 0};
inline constexpr Routine kExtraHouseRoutineB{run_extra_house_routine_b, 0};
inline void call_extra_house_routine_a(Frames& f) { call_routine(f, kExtraHouseRoutineA); }
inline void call_extra_house_routine_a_all_npc(Frames& f) { call_routine<kNpcList>(f, kExtraHouseRoutineA); }
inline void call_extra_house_routine_b(Frames& f) { call_routine(f, kExtraHouseRoutineB); }
inline void call_extra_house_routine_b_all_npc_demo(Frames& f) {
    call_routine<kNpcList, kDemoList>(f, kExtraHouseRoutineB);
}
inline void call_extra_house_routine_b_all_demo_n_fitzroy(Frames& f) {
    call_routine<kDemoList, kFitzroyList>(f, kExtraHouseRoutineB);
}
