#pragma once
// The services of the encounters of the forest that the other event directories call.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/routine_call.h"
#include "runtime/frame_object.h"
class Frames;

// ---------------------------------------------------------------------------
// The area group, run once per tick while "sh_shockwood" is 1: the root of
// each forest enemy type present, each seeing only the NPCs of its type,
// then the three set pieces, each while its Level flag is set (all three
// switched off on a room's first tick).
void run_shockwood_encounters(Frames& frames);

// The roots of the six enemy types, with the NPC list narrowed to their
// type; each does nothing while its own Level flag is 0.
void update_enemy_type_20(Frames& frames);
void update_enemy_type_21(Frames& frames);
void update_enemy_type_22(Frames& frames);
void update_enemy_type_23(Frames& frames);
void update_enemy_type_24(Frames& frames);
void update_enemy_type_31(Frames& frames);

// ---------------------------------------------------------------------------
// The set pieces: the pull machine under the floor, the carver machine's
// chase and fight, and the hide-and-seek with the seeker.
void run_pull_machine_scene(Frames& frames);
void run_carver_machine_fight(Frames& frames);
void run_stealth_sequence(Frames& frames);

// The pull machine scene's parts: its start, its attack pick (state 0),
// the floor probe under the player, the hurt flash; the attacks by state
// (1 drop, 2 slam, 3 clap, 4 sweep, 5 burst, 6 swing, 7 defeat) and the
// defeat's start.
void start_pull_machine_scene(Frames& frames);
void pick_pull_machine_attack(Frames& frames);
void probe_pull_machine_floor(Frames& frames);
void tint_pull_machine_hurt(Frames& frames);
void run_pull_machine_drop(Frames& frames);
void run_pull_machine_slam(Frames& frames);
void run_pull_machine_clap(Frames& frames);
void run_pull_machine_sweep(Frames& frames);
void run_pull_machine_burst(Frames& frames);
void run_pull_machine_swing(Frames& frames);
void start_pull_machine_defeat(Frames& frames);
void run_pull_machine_defeat(Frames& frames);

// The carver fight's steps, in the order its root runs them.
void init_carver_fight_keys(Frames& frames);
void update_carver_start_delay(Frames& frames);
void run_carver_action_cycle(Frames& frames);
void run_carver_circle_phase(Frames& frames);
void run_carver_blades(Frames& frames);
void run_carver_contact(Frames& frames);
void run_carver_circle_defeat(Frames& frames);
void run_carver_ground_phase(Frames& frames);
void run_carver_ground_act(Frames& frames);
void run_carver_fight_end(Frames& frames);
void run_carver_end_scene_sink(Frames& frames);
void run_carver_end_scene_blast(Frames& frames);
void run_carver_part_placement(Frames& frames);
void run_carver_marker(Frames& frames);
// What the carver fight's steps share: the centre of the carver's circular
// track (its launched creatures race round it too); the "act" from which
// the carver is beaten (the circle stage's cycle stops and its last lap
// begins); an angle in degrees brought into [0, 360) by one turn either way.
inline constexpr double kCarverTrackCentreX = 1920;
inline constexpr double kCarverTrackCentreY = 1088;
inline constexpr double kCarverDefeatAct = 500;
inline double within_one_turn(double degrees) {
    if (degrees >= 360) degrees -= 360;
    if (degrees < 0) degrees += 360;
    return degrees;
}
// The act at which the beaten carver's crash begins; the shoves from which
// the end begins, and at which the blades and the ground stage stop; the
// carver NPC, whose health is the fight's; the player's point that the
// carver strikes, this far above the player controller.
inline constexpr double kCarverCrashAct = 502;
// The act of the ground stage, from the new carver NPC on.
inline constexpr double kCarverGroundAct = 1000;
// "bladeshitable": the blades are ready at kBladesReady, busy below it
// (kBladesBusy while a behaviour spins them up), cooling down above it.
inline constexpr double kBladesBusy = 0;
inline constexpr double kBladesReady = 1;
inline constexpr double kCarverEndShoves = 20;
inline constexpr double kCarverLastShove = 22;
inline bool is_carver_npc(const FrameObject& npc) { return value(npc, kNpcType) == kCarverNpc; }
// The carver's parts by kind: its hands, its main body, its blades.
inline bool is_carver_kind(const FrameObject& part, double kind) { return value(part, kCarverPartKind) == kind; }
inline bool is_carver_hand(const FrameObject& part) { return is_carver_kind(part, kCarverHand); }
inline bool is_carver_main_body(const FrameObject& part) { return is_carver_kind(part, kCarverMainBody); }
inline bool is_carver_blade(const FrameObject& part) { return is_carver_kind(part, kCarverBlade); }
inline bool is_carver_wheel_part(const FrameObject& part) { return value(part, kCarverPartKind) >= kCarverFirstWheel; }
// The companion who fights beside the player on the ground, and the scene
// actor that stands in for it (the bystander of the crash).
inline bool is_carver_companion(const FrameObject& npc) { return value(npc, kNpcType) == kElroAgent; }
inline constexpr double kCarverCompanionActor = 1;
inline bool is_carver_companion_actor(const FrameObject& actor) { return value(actor, kDemoId) == kCarverCompanionActor; }
// The behaviours of the ground stage on "behave": the advance, the stun
// after the sword struck, the recoil after a shove, the dig attack.
inline constexpr double kCarverAdvance = -1;
inline constexpr double kCarverStunned = -2;
inline constexpr double kCarverRecoil = -3;
inline constexpr double kCarverDigging = -4;
// The frame of the placed marks (spawn_placed_mark) of the circle's rocking
// and launch and the ground's dig; the parameters of a spray of rubble
// thrown up from the ground, its gravity drawn before its direction.
inline constexpr int kCarverMarkFrame = 33;
std::string draw_carver_rubble();
inline constexpr double kCarverStrikeRise = 48;

// The hide-and-seek's pieces: its start, the seeker's walk-in, the heart
// pickup, the seeker's death and its timeline (here); the hiding, the
// seeker's phases, the hide timer, the footsteps, the seeker's sprites,
// the companion marker and the seeker's speech.
void start_stealth_sequence(Frames& frames);
void update_stealth_walk_in(Frames& frames);
void update_stealth_heart(Frames& frames);
void start_seeker_death(Frames& frames);
void update_seeker_death(Frames& frames);
void update_stealth_hiding(Frames& frames);
void update_stealth_seeker(Frames& frames);
void update_stealth_hide_timer(Frames& frames);
void update_stealth_footsteps(Frames& frames);
void place_seeker_sprites(Frames& frames);
void place_companion_marker(Frames& frames);
void clamp_seeker_speech(Frames& frames);
// The pieces those run: what the seeker notices and the chase it starts;
// the search point it picks, its search, the ping of its steps off screen
// and its chase; its weak window and its stun.
void update_stealth_noticing(Frames& frames);
void start_stealth_chase(Frames& frames);
void pick_search_point(Frames& frames);
void update_stealth_search(Frames& frames);
void show_sonar_ping(Frames& frames);
void update_stealth_chase(Frames& frames);
void update_stealth_weakness(Frames& frames);
void update_stealth_stun(Frames& frames);

// ---------------------------------------------------------------------------
// The area's routines, each acting only while "sh_shockwood" is 1 and the
// level and gameplay groups are on, and behind the flag of its set piece
// (the carver fight's, or the hide-and-seek's for run_stealth_catch).

// The generic keys "behave" to "moveto" at 0, where they exist.
void run_reset_shockwood_behaviour(Frames& frames);
inline constexpr Routine kResetShockwoodBehaviour{run_reset_shockwood_behaviour, 0};
inline void call_reset_shockwood_behaviour(Frames& f) { call_routine(f, kResetShockwoodBehaviour); }
// Numbers 1 kind, 2 x, 3 y, 4 angle: the carver's parts of that kind there;
// a hand follows its swing while the carver moves.
void run_place_carver_part(Frames& frames);
inline constexpr Routine kPlaceCarverPart{run_place_carver_part, 4};
inline void call_place_carver_part(Frames& f, double kind, double x, double y, double angle) {
    call_routine(f, kPlaceCarverPart, kind, x, y, angle);
}
// The selected arm tips of the part kind in global 0 at (global 3,
// global 7), turned to global 11 + 90.
void run_place_carver_arm_tip(Frames& frames);
inline constexpr Routine kPlaceCarverArmTip{run_place_carver_arm_tip, 0};
inline void call_place_carver_arm_tip_all_object69(Frames& f) { call_routine<kPartList>(f, kPlaceCarverArmTip); }
// The seeker's catch: control goes back to the character it noticed, and
// the hunt starts over with the player held.
void run_stealth_catch(Frames& frames);
inline constexpr Routine kStealthCatch{run_stealth_catch, 0};
inline void call_stealth_catch_all_npc(Frames& f) { call_routine<kNpcList>(f, kStealthCatch); }
