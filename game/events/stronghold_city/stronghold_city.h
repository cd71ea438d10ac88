#pragma once
// The services of the encounters of the stronghold and the city that the other event directories call.
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;
class FrameObject;

// The area groups. The concern's, run once per tick while "sh_concern" is
// 1: the groups of its four enemy kinds while their Level flags are set;
// then, with both switched off while a room is starting, its phase enemy
// and its black boss fight: the fight starts on the first tick of its flag,
// runs while "black_start" exists and falls while "black_death" exists;
// developer keys drive it in developer mode.
void run_concern_encounters(Frames& frames);
void run_cityone_encounters(Frames& frames);

// The concern's enemy groups and its phase enemy.
void run_concern_rushers(Frames& frames);
void run_concern_shooters(Frames& frames);
void run_concern_throwers(Frames& frames);
void run_concern_grenadiers(Frames& frames);
void run_concern_phase_enemy(Frames& frames);

// What the concern's enemies share with other fights. A drawn body with its NPCs selected: while one of them is hurt
// ("vulnerable" in (-25, -10]) it shakes red round it; once one is at -110
// or below it goes.
void update_enemy_body_hurt_and_death(Frames& frames, FrameObject& body);

// ---------------------------------------------------------------------------
// The city boss fight (its flag kMotherFight, its keys "mo_"): the area
// routines the fight calls, each acting only while the fight is in play
// (in_area_fight with "sh_cityone"): the animation reset on the selected
// parts, the placement of the selected parts of a rig step, and the marker
// over the body box.
void run_cityone_routine(Frames& frames);
void run_cityone_place_parts(Frames& frames);
void run_cityone_mo_step(Frames& frames);
inline constexpr Routine kCityoneRoutine{run_cityone_routine, 0};
inline constexpr Routine kCityonePlaceParts{run_cityone_place_parts, 0};
inline constexpr Routine kCityoneMoStep{run_cityone_mo_step, 0};
// The animation reset over every part (with every NPC too, where the head's
// damage asks for it); the placement and the marker on the caller's
// selections.
inline void call_cityone_routine_all_object69(Frames& f) { call_routine<kPartList>(f, kCityoneRoutine); }
inline void call_cityone_routine_all_object69_npc(Frames& f) { call_routine<kPartList, kNpcList>(f, kCityoneRoutine); }
inline void call_cityone_place_parts(Frames& f) { call_routine(f, kCityonePlaceParts); }
inline void call_cityone_mo_step(Frames& f) { call_routine(f, kCityoneMoStep); }

// With every part selected: the marker over the body box.
inline void call_cityone_mo_step_all_object69(Frames& f) { call_routine<kPartList>(f, kCityoneMoStep); }

// The animation states that the controller runs on the body parts it
// selected: the summon, the knock-down and the remount.
void animate_mother_summon(Frames& frames);
void animate_mother_knockdown(Frames& frames);
void animate_mother_remount(Frames& frames);
// The rocks that the boss calls up (NPCs of kCityRockNpc), each tick while
// the city's rock flag is set: their set-up, flight and drawn sprites.
void update_city_rocks(Frames& frames);
// The boss fight's allies, each tick before the defeat: their follow modes
// and attacks, Royal's summon and Elro's stroll.
void run_mother_allies(Frames& frames);
// The city's triggered shooters (NPCs of type 37), with them selected: each
// lies hidden until the player, a hit, a charged bomb shot or a thrown bomb
// sets it off while on screen; it then rises out of its hole, counts down,
// fires a ring of eight shots and dies.
void update_city_shooters(Frames& frames);
// The city's shooter group: the shooters among the NPCs, while the city's
// shooter flag is set.
void run_city_type37_npcs(Frames& frames);
