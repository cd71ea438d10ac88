#pragma once
// What the level mechanics offer the other directories: the per-tick group
// of the room mechanics, the Object162 call thunks, and the routines of
// frame "Level" that lock and tint mechanics by id or by position. The
// kinds and shared values of the placed mechanics are Object162's own.
#include <string>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/level.h"

// ---------------------------------------------------------------------------
// The group.

// The per-tick group of the room mechanics: its 84 steps once, in order.
// The caller tests the group's activation flag.
void update_level_mechanics(Frames& frames);

// Every roadblock eases toward that height (at 20 times the tick's share of
// the way, to whole pixels), its home height following it: a room or a
// fight that moves its gates without opening them.
void ease_roadblocks_to(Frames& frames, double y);

// The caller has narrowed the solid blocks (Object246) to those that
// overlap the mover; sets global value 3 to 1 when any of them belongs to
// another mechanic than the mover (a value 0 other than the mover's id).
// The solid blocks' selection is left as it was.
void flag_foreign_solid_overlap(Frames& frames, FrameObject& mover);
// Destroys every solid block (Object246) whose owner is the object's value 1
// (its id); the selection of the solid blocks is left as it was
// (solid_blocks.cpp).
void destroy_object246_of_object(Frames& frames, const FrameObject& object);

// ---------------------------------------------------------------------------
// Routines of frame "Level" over the mechanics, gated by the groups of the
// level groups, the gameplay and the mechanics. Each runs with the count 0
// and the Object162 list selected as its caller left it (the thunks below
// select it whole). Global value 0 names the id or the position. The lock
// of the valves by id is one of the Level's shared routines
// (run_mechanics_routine_a).

// Parts whose link id is global value 0 are tinted red.
void run_mechanics_routine_b(Frames& frames);
// Parts, then valves, whose x times y is global value 0 are locked.
void run_lock_mechanisms_at_position(Frames& frames);
// The greenlights whose group is global value 3 are powered.
void run_light_greenlights(Frames& frames);

// The pulley platforms of link number 1 follow their pulley: number 3 is
// how far down it is (0 at home, 1 at the bottom), and number 2 above 0
// holds them at the bottom.
void run_apply_pulley_state(Frames& frames);
// The three hidden pointer dots of the help prompts, on the HUD layer.
void run_create_help_balls(Frames& frames);

// Blow-door blocks of door global value 0, among those selected, are pushed
// in direction global value 3; a one-way block keeps its own direction and
// rests when pushed another way.
void run_mechanics_routine_c(Frames& frames);
// Global value 11 = 0 when a part stands exactly at (global value 3,
// global value 7); otherwise it keeps its value.
void run_find_nut_at_point(Frames& frames);

// Numbers 1 to 3: a stalk of that number grows from (x, y): its seven
// pieces, its root and the burst at its foot.
void run_mechanics_spark(Frames& frames);

inline constexpr Routine kMechanicsRoutineB{run_mechanics_routine_b, 0};
inline constexpr Routine kFindNutAtPoint{run_find_nut_at_point, 0};
inline constexpr Routine kMechanicsRoutineC{run_mechanics_routine_c, 0};
inline constexpr Routine kApplyPulleyState{run_apply_pulley_state, 3};
inline constexpr Routine kLockMechanismsAtPosition{run_lock_mechanisms_at_position, 0};
inline constexpr Routine kCreateHelpBalls{run_create_help_balls, 0};
inline constexpr Routine kLightGreenlights{run_light_greenlights, 0};
inline constexpr Routine kMechanicsSpark{run_mechanics_spark, 3};

// ---------------------------------------------------------------------------
// Call thunks with the whole Object162 list selected.

inline void call_mechanics_routine_b_all_object162(Frames& f) { call_routine<kObject162List>(f, kMechanicsRoutineB); }
inline void call_apply_pulley_state_all_object162(Frames& f, double link, double held, double fraction) {
    call_routine<kObject162List>(f, kApplyPulleyState, link, held, fraction);
}
inline void call_find_nut_at_point_all_object162(Frames& f) { call_routine<kObject162List>(f, kFindNutAtPoint); }
// The vertical pushes of a blow door, with the Randoms selected too.
inline void call_mechanics_routine_c_all_randoms_object162(Frames& f) {
    call_routine<kRandomsList, kObject162List>(f, kMechanicsRoutineC);
}
inline void call_mechanics_routine_c_all_object162(Frames& f) { call_routine<kObject162List>(f, kMechanicsRoutineC); }
inline void call_lock_mechanisms_at_position_all_object162(Frames& f) {
    call_routine<kObject162List>(f, kLockMechanismsAtPosition);
}
inline void call_create_help_balls_all_object162(Frames& f) { call_routine<kObject162List>(f, kCreateHelpBalls); }
inline void call_light_greenlights_all_object162(Frames& f) { call_routine<kObject162List>(f, kLightGreenlights); }
// (stalk number, x, y)
inline void call_mechanics_spark(Frames& f, double stalk, double x, double y) {
    call_routine(f, kMechanicsSpark, stalk, x, y);
}
