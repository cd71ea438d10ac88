#pragma once
// The services of the second stronghold's final fight, the beast of linked
// parts, and the groups its root runs from one file to another. Its root,
// run_ivory_beast_fight, is declared with the Level routines
// (game/events/level/routines.h): the area group that runs it lies in a
// peer directory.
#include "game/events/level/level.h"

// ---------------------------------------------------------------------------
// The fight's routines, acting while the second stronghold is in play and
// its flag is set: the rest pose (every part's easing and turning back to
// 2, its pose offsets cleared, the pose's clocks back to 0 and the body and
// hand of the caller's selection aimed at their rest places), and the end
// of the current move ("me-move1" to "me-move4" 0, "me-string" empty).
void run_concernb_anim_sine(Frames& frames);
void run_concernb_me_string(Frames& frames);
inline constexpr Routine kConcernbAnimSine{run_concernb_anim_sine, 0};
inline constexpr Routine kConcernbMeString{run_concernb_me_string, 0};
inline void call_concernb_anim_sine(Frames& f) { call_routine(f, kConcernbAnimSine); }
inline void call_concernb_me_string(Frames& f) { call_routine(f, kConcernbMeString); }

// ---------------------------------------------------------------------------
// The fight's phase ("me-behave1"): 0 the intro, 1 the first form fights,
// 9 it dies, 10 the second form grows, 11 it fights, 12 the end.
inline constexpr double kBeastIntro = 0;
inline constexpr double kBeastFirstFight = 1;
inline constexpr double kBeastFirstDeath = 9;
inline constexpr double kBeastReassembly = 10;
inline constexpr double kBeastSecondFight = 11;
inline constexpr double kBeastEnd = 12;
// The poses ("anim"): the first form's idle, rise, body slam, rattle,
// shove and hand slam; the second form's climb and death.
inline constexpr double kBeastPoseIdle = 1;
inline constexpr double kBeastPoseRise = 2;
inline constexpr double kBeastPoseBodySlam = 3;
inline constexpr double kBeastPoseRattle = 4;
inline constexpr double kBeastPoseShove = 5;
inline constexpr double kBeastPoseHandSlam = 7;
inline constexpr double kBeastPoseClimb = 20;
inline constexpr double kBeastPoseDeath = 21;

// The phase machine, first of the root's groups; the set-up of the second
// form when the first form's death asks for it.
void update_ivory_beast_phase(Frames& frames);
void create_ivory_beast_second_form(Frames& frames);
// The move choice of phase 1.
void time_ivory_beast_moves(Frames& frames);
// The part chain of each form, on the parts of that form selected.
void chain_beast_first_form(Frames& frames);
void chain_beast_second_form(Frames& frames);
// The cores and the second form's body; the boss bar, on its selected
// items with global values 0 and 3 at 0.
void update_beast_cores_and_body(Frames& frames);
void update_beast_health_bar(Frames& frames);

// The first form's poses, on its parts selected; its current move and
// the line that keeps the player out of the view's right part; the
// developer keys.
void run_ivory_beast_poses(Frames& frames);
void run_ivory_beast_move(Frames& frames);
void run_beast_developer_keys(Frames& frames);
// The rising elevator stage while "elevatin" exists; the royal aftermath on
// the royal's actors selected while "roystuff" exists.
void run_beast_elevator(Frames& frames);
void run_royal_aftermath(Frames& frames);

// Groups of the fight not built yet (pending_stronghold_final.cpp): the
// first form's death; the second form's poses, on its parts selected;
// the fight's effects and its lightning.
void run_first_form_death(Frames& frames);
void run_ivory_beast_second_form(Frames& frames);
void update_beast_fight_effects(Frames& frames);
void strike_thunder(Frames& frames);
