#pragma once
// The services of the encounters of the wasteland that the other event directories call.
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/routine_call.h"

class Frames;

// The area group, run once per tick while "sh_wasteland" is 1: the groups
// of its enemy kinds 7, 8 and 10, each seeing only the NPCs of its kind,
// then its two fights, while their Level flags are set (both switched off
// while a room is starting).
void run_wasteland_encounters(Frames& frames);

// The kind groups and the two fights.
void update_enemy_type_7(Frames& frames);
void update_enemy_type_8(Frames& frames);
void update_enemy_type_10(Frames& frames);
void run_kibuka_boss_fight(Frames& frames);
void run_helicopter_boss_fight(Frames& frames);
// The helicopter fight's second encounter, run by its root from "heli_mode"
// 12 on.
void run_helicopter_high_modes(Frames& frames);

// ---------------------------------------------------------------------------
// The puppet fight's rig routines, each acting only while "sh_wasteland" is
// 1 and the level, gameplay and puppet-fight groups are on.

// The selected part numbered by global value 0 posed from the anchor
// point and angle of its boss controller; the anchor becomes that part's
// action point 0 and angle, and the number moves on. Nothing, and the
// number stays, when no selected part has it.
void run_pose_kibuka_part(Frames& frames);
// Number 2's parts stretched to image point 0 of the first part numbered
// by number 1: turned toward it and just long enough to reach it.
void run_link_kibuka_limb(Frames& frames);

inline constexpr Routine kPoseKibukaPart{run_pose_kibuka_part, 0};
inline constexpr Routine kLinkKibukaLimb{run_link_kibuka_limb, 2};
inline void call_pose_kibuka_part_all_object69(Frames& f) { call_routine<kPartList>(f, kPoseKibukaPart); }
inline void call_link_kibuka_limb_all_object69(Frames& f, double source, double stretched) {
    call_routine<kPartList>(f, kLinkKibukaLimb, source, stretched);
}

// ---------------------------------------------------------------------------
// The groups of the puppet fight that its frame and its phase group run,
// each on the boss controllers selected: the agent's dashes and strikes,
// the skull bombs that reach the floor, and the groups of phases 2 to 6.
void run_kibuka_attacks(Frames& frames);
void land_skull_bombs(Frames& frames);
void run_kibuka_shooting(Frames& frames);
void run_kibuka_hole_phase(Frames& frames);
void run_kibuka_launcher_phase(Frames& frames);
void run_kibuka_last_stand(Frames& frames);
void run_kibuka_defeat(Frames& frames);
