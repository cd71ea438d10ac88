#pragma once
// What the level mechanics offer the other directories: the per-tick group
// of the room mechanics, the kinds and shared values of the placed
// mechanics (Object162), the Object162 call thunks, and the routines of
// frame "Level" that lock and tint mechanics by id or by position.
#include <string>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/level.h"

// ---------------------------------------------------------------------------
// Object162: every placed mechanic, told apart by its kind (kObject162Kind).

// Set-up states (kObject162Setup): new, numbered, set up by the common
// first-tick set-up; each kind raises it further for its own set-up.
inline constexpr double kSetupNew = 0;
inline constexpr double kSetupNumbered = 1;
inline constexpr double kSetupDone = 2;

// Kinds (value 0). Kinds not listed have no behaviour in the mechanics group.
inline constexpr int kKindPart = 0;  // nut, hanging pulley, chest bulb, electric-trap part
inline constexpr int kKindLiftableBox = 1;
inline constexpr int kKindStompableBody = 2;
inline constexpr int kKindBoulder = 3;
inline constexpr int kKindFloatingPickup = 5;
inline constexpr int kKindRoadblock = 7;
inline constexpr int kKindKey = 8;
inline constexpr int kKindLockMarker = 9;
inline constexpr int kKindStatue = 10;  // a save statue, with its rising particles
inline constexpr int kKindChest = 11;
inline constexpr int kKindWheel = 12;
inline constexpr int kKindValve = 13;
inline constexpr int kKindRedBlock = 14;
inline constexpr int kKindHatch = 15;
inline constexpr int kKindPlatform = 16;  // bombs splash into it; a ground pound lands on it from below its top
inline constexpr int kKindBlowDoorBlock = 17;
inline constexpr int kKindElectricTrap = 18;
inline constexpr int kKindPolarityBar = 19;
inline constexpr int kKindWalkInDoor = 20;  // a door into another area; its text's token 1 names it
inline constexpr int kKindTopExitBlocker = 21;  // while the player touches it the top edge is no exit
inline constexpr int kKindPolaritySwitch = 22;
inline constexpr int kKindTeslaCoil = 23;
inline constexpr int kKindElecvator = 24;
inline constexpr int kKindElevatorCar = 25;
inline constexpr int kKindElevatorDoor = 26;
inline constexpr int kKindBouncePad = 27;
inline constexpr int kKindWarpStation = 29;
inline constexpr int kKindCyclingLight = 30;
inline constexpr int kKindGenerator = 31;
inline constexpr int kKindRocket = 32;
inline constexpr int kKindPulleyPlatform = 33;
inline constexpr int kKindGasBubble = 34;
inline constexpr int kKindTether = 35;
inline constexpr int kKindBird = 38;
inline constexpr int kKindWideSolid = 40;
inline constexpr int kKindLooseBlock = 41;
inline constexpr int kKindGreenlight = 42;
inline constexpr int kKindTrilightGate = 44;
inline constexpr int kKindTrilightLamp = 45;
inline constexpr int kKindFadingPulse = 46;
inline constexpr int kKindAlienController = 48;
inline constexpr int kKindEnemyController = 49;
inline constexpr int kKindStalk = 50;
inline constexpr int kKindForestController = 51;
inline constexpr int kKindFirstWorkbench = 52;
inline constexpr int kKindHelpPrompt = 53;
inline constexpr int kKindSchematic = 54;
inline constexpr int kKindGuideFly = 58;
inline constexpr int kKindOrbitingGuideFly = 59;
// Kinds that the room rows place and no mechanic of this group drives yet.
inline constexpr int kKindHiddenTrigger = 28;
inline constexpr int kKindSizedPanel = 36;
inline constexpr int kKindTrainDoor = 37;
inline constexpr int kKindElevatorLight = 43;
inline constexpr int kKindPlainProp = 47;
inline constexpr int kKindBanner = 55;
inline constexpr int kKindSmallProp = 56;
// Goop plants and the Mother Tree's anchor, which the level objects sway.
inline constexpr int kKindGoopPlant = 39;

// ---------------------------------------------------------------------------
// The group.

// The per-tick group of the room mechanics: its 84 steps once, in order.
// The caller tests the group's activation flag.
void update_level_mechanics(Frames& frames);

// The caller has narrowed the solid blocks (Object246) to those that
// overlap the mover; sets global value 3 to 1 when any of them belongs to
// another mechanic than the mover (a value 0 other than the mover's id).
// The solid blocks' selection is left as it was.
void flag_foreign_solid_overlap(Frames& frames, FrameObject& mover);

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

inline constexpr Routine kMechanicsRoutineB{run_mechanics_routine_b, 0};
inline constexpr Routine kFindNutAtPoint{run_find_nut_at_point, 0};
inline constexpr Routine kMechanicsRoutineC{run_mechanics_routine_c, 0};
inline constexpr Routine kApplyPulleyState{run_apply_pulley_state, 3};
inline constexpr Routine kLockMechanismsAtPosition{run_lock_mechanisms_at_position, 0};
inline constexpr Routine kCreateHelpBalls{run_create_help_balls, 0};
inline constexpr Routine kLightGreenlights{run_light_greenlights, 0};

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
