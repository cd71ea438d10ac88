#pragma once
// The services of the encounters of the second stronghold that the other
// event directories call, and the groups its area group runs from one file
// to another.
#include <string>

#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_mendelejev.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/level.h"

class Frames;
class Sprite;

// The area group, run while "sh_concernb" is 1.
void run_concernb_encounters(Frames& frames);

// ---------------------------------------------------------------------------
// What the area group runs, each under its Level flag: the swinging weights
// and the walkers, then the four fights' roots; and the fury's punch
// effects, with the Effects of kFuryPunchEffect selected.
void run_swing_obstacles(Frames& frames);
void run_walker_obstacles(Frames& frames);
// The room hazards of one kind (the swinging weights, the walkers): the
// NPC bodies of its "type" selected; each new one ("set" 1) set up once,
// each one stepped with its sprites selected (those whose value `body_id`
// is its "id"), then each sprite of its list placed with its bodies
// selected; a body without sprites, or a sprite without a body, is passed
// over. Each finds its own by one index of the other list, not by
// narrowing the whole list for each.
struct RoomHazard {
    double type;
    void (*set_up)(Frames&, Sprite&);
    void (*step)(Frames&, Sprite&);
    int sprites;
    int body_id;
    void (*place)(Frames&, Sprite&);
};
inline void run_room_hazards(Frames& frames, const RoomHazard& hazard) {
    constexpr double kNewHazard = 1;
    constexpr double kHazardSetUp = 2;
    narrow(frames, kNpcList, value_equals(kNpcType, hazard.type), [&] {
        ObjectList& bodies = frames.list(kNpcList);
        each_selected(bodies, [&](Sprite& body) {
            if (value(body, kNpcSet) != kNewHazard) return;
            set_value(body, kNpcSet, kHazardSetUp);
            hazard.set_up(frames, body);
        });
        {
            NarrowingByValue own(frames, hazard.sprites, hazard.body_id);
            each_selected(bodies, [&](Sprite& body) {
                own.narrow(value(body, kNpcId), [&] { hazard.step(frames, body); });
            });
        }
        each_instance_with_matches(frames, hazard.sprites, hazard.body_id, kNpcList, kNpcId,
                                   [&](Sprite& sprite) { hazard.place(frames, sprite); });
    });
}
void run_grabber_boss_fight(Frames& frames);
void run_vanisher_boss_fight(Frames& frames);
void run_swordbirds_boss_fight(Frames& frames);
void run_fury_boss_fight(Frames& frames);
void run_fury_punch_glass(Frames& frames);

// ---------------------------------------------------------------------------
// The frame the four fights share: their state in the "me-" keys of the
// working store, the boss set (NPCs of kStrongholdBoss), the camera held on
// the arena while "me-scroll" is 0, and the boss bar.

inline bool is_stronghold_boss(const FrameObject& npc) { return value(npc, kNpcType) == kStrongholdBoss; }
// Each selected NPC's body moved to its logical place, its "x" and "y"
// rounded, halves up (the bosses and the room's hazards steer their bodies
// by those values).
inline void place_selected_npcs(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    });
}
// act() with the NPC selection narrowed to the bosses, when any is there;
// whether any was.
template <typename Act>
bool on_stronghold_bosses(Frames& frames, Act&& act) {
    return narrow(frames, kNpcList, is_stronghold_boss, act);
}

// On the selected items of the boss bar, with global values 0 and 3 at 0:
// the first boss's health (within 0 and its maximum) into their value K,
// and into value L the maximum the bar had on its first tick ("bossmax").
void update_concernb_boss_bar(Frames& frames);
// The camera held on the arena's centre ("me-center") while "me-scroll" is
// 0 and no scene runs; answers whether it is held, so that a fight sets
// its own height.
bool hold_concernb_camera(Frames& frames);

// ---------------------------------------------------------------------------
// The area's routines, each acting while the second stronghold is in play
// and its fight's flag is set (in_area_fight): the grabber's (_a), the
// vanisher's (_b), the swordbirds' (_c) and the fury's (_d) move reset:
// "me-move1" to "me-move6" and "me-lerp" back to 0 (present keys only);
// _a also ends the trail, _c the hit, and _b puts the vanisher's sprites on
// the sprites' layer just behind the player's.
void run_concernb_me_moves_a(Frames& frames);
void run_concernb_me_moves_b(Frames& frames);
void run_concernb_me_moves_c(Frames& frames);
void run_concernb_me_moves_d(Frames& frames);
// The fury's leap (numbers 1 to 8: peak mode, rate, start, end, peak): the
// bosses handed back from the shared movement, the leap's keys written
// (present keys only); peak mode 1 puts the peak midway and 500 above the
// lower end.
void run_start_me_lerp(Frames& frames);
// The vanisher's leap (numbers 1 to 9: peak mode, rate, start, end, peak,
// and 1 to send its sprites to the back of the text layer): its sprites
// jump from the start.
void run_start_vanisher_leap(Frames& frames);
// The vanisher's leap called off: the bosses back at its start.
void run_cancel_vanisher_leap(Frames& frames);

// The vanisher's sprites sent to the back of the text layer for its leap
// (number 9 of its start).
inline constexpr double kLeapSpriteToBack = 1;

inline constexpr Routine kConcernbMeMovesA{run_concernb_me_moves_a, 0};
inline constexpr Routine kConcernbMeMovesB{run_concernb_me_moves_b, 0};
inline constexpr Routine kConcernbMeMovesC{run_concernb_me_moves_c, 0};
inline constexpr Routine kConcernbMeMovesD{run_concernb_me_moves_d, 0};
inline constexpr Routine kStartMeLerp{run_start_me_lerp, 8};
inline constexpr Routine kStartVanisherLeap{run_start_vanisher_leap, 9};
inline constexpr Routine kCancelVanisherLeap{run_cancel_vanisher_leap, 0};

// The grabber's move reset with every NPC and N_Mendelejev selected.
inline void call_concernb_me_moves_a_all_npc_n_mendelejev(Frames& f) {
    call_routine<kNpcList, kMendelejevList>(f, kConcernbMeMovesA);
}
// The same with every NPC selected: the vanisher's opening wait calls it.
inline void call_concernb_me_moves_a_all_npc(Frames& f) { call_routine<kNpcList>(f, kConcernbMeMovesA); }
// The vanisher's move reset, its leap and the leap called off, with every
// NPC selected.
inline void call_concernb_me_moves_b_all_npc(Frames& f) { call_routine<kNpcList>(f, kConcernbMeMovesB); }
// The same with every contra's sprite selected as well.
inline void call_concernb_me_moves_b_all_npc_object162(Frames& f) {
    call_routine<kNpcList, kObject162List>(f, kConcernbMeMovesB);
}
inline void call_concernb_me_moves_b_all_npc_n_contra(Frames& f) {
    call_routine<kNpcList, kContraList>(f, kConcernbMeMovesB);
}
inline void call_start_vanisher_leap_all_npc(Frames& f, double peak_mode, double rate, double x0, double y0,
                                             double x1, double y1, double peak_x, double peak_y, double to_back) {
    call_routine<kNpcList>(f, kStartVanisherLeap, peak_mode, rate, x0, y0, x1, y1, peak_x, peak_y, to_back);
}
inline void call_cancel_vanisher_leap_all_npc(Frames& f) { call_routine<kNpcList>(f, kCancelVanisherLeap); }
// The swordbirds' move reset, on the caller's selection and with every NPC
// selected.
inline void call_concernb_me_moves_c(Frames& f) { call_routine(f, kConcernbMeMovesC); }
inline void call_concernb_me_moves_c_all_npc(Frames& f) { call_routine<kNpcList>(f, kConcernbMeMovesC); }
// The fury's move reset with every NPC (and every N_Black2) selected, and
// its leap with every NPC (and every Object162) selected.
inline void call_concernb_me_moves_d_all_npc(Frames& f) { call_routine<kNpcList>(f, kConcernbMeMovesD); }
inline void call_concernb_me_moves_d_all_npc_n_black2(Frames& f) {
    call_routine<kNpcList, kBlack2List>(f, kConcernbMeMovesD);
}
inline void call_start_me_lerp_all_npc(Frames& f, double peak_mode, double rate, double x0, double y0, double x1,
                                       double y1, double peak_x, double peak_y) {
    call_routine<kNpcList>(f, kStartMeLerp, peak_mode, rate, x0, y0, x1, y1, peak_x, peak_y);
}
inline void call_start_me_lerp_all_npc_object162(Frames& f, double peak_mode, double rate, double x0, double y0,
                                                 double x1, double y1, double peak_x, double peak_y) {
    call_routine<kNpcList, kObject162List>(f, kStartMeLerp, peak_mode, rate, x0, y0, x1, y1, peak_x, peak_y);
}

// ---------------------------------------------------------------------------
// The grabber fight (flag kGrabberFight): its start and its move
// dispatcher, then the groups its root and dispatcher run.
void start_grabber_fight(Frames& frames);
void run_grabber_moves(Frames& frames);
// The grabber's moves by "me-move1"; 0 is rest, and 8 has no move.
inline constexpr double kGrabberRest = 0;
inline constexpr double kGrabberIgniteMove = 1;
inline constexpr double kGrabberHopMove = 2;
inline constexpr double kGrabberFlipFireMove = 3;
inline constexpr double kGrabberGrabMove = 4;
inline constexpr double kGrabberDiveMove = 5;
inline constexpr double kGrabberWallKickMove = 6;
inline constexpr double kGrabberKnockdownMove = 7;
inline constexpr double kGrabberCrossLeapMove = 9;
// The moves that aim at the floor platforms, which hold the platforms'
// cycle still.
inline bool grabber_move_holds_floors(double move) {
    return move == kGrabberIgniteMove || move == kGrabberGrabMove || move == kGrabberWallKickMove ||
           move == kGrabberKnockdownMove || move == kGrabberCrossLeapMove;
}
// Burning from this level of "me-ignited".
inline constexpr double kGrabberBurning = 1;
// The player's sprite is held out of view (its "offy") while grabbed.
inline constexpr double kHeldOutOfView = 720;
// The shock of the boss (a shock post touched, or its defeat's landing):
// a flash over the whole view, a shade behind, and a burst at its body.
inline constexpr const char* kGrabberShockFlash = "#Type,16,AnimFrame,23,#Death,2,Width,1280,Height,720";
inline constexpr const char* kGrabberShockShade =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,40,#SubOpacity,50";
inline constexpr const char* kGrabberShockBurst =
    "AnimFrame,7,Width*,0.5,Height*,0.5,#Resize,1200,#SubOpacity,1200,#Opacity,300,Filter,16701274";
// The arena: the walls lie this far either side of its centre
// ("me-center"), its floor at this height, and the ledges where fireballs
// come to rest at that one.
inline constexpr double kGrabberWallReach = 448;
inline constexpr double kGrabberFloorY = 576;
inline constexpr double kGrabberLedgeY = 432;
// The arena's two floor platforms (Object162 of kKindWideSolid) and its
// shock posts (electric traps).
inline bool is_grabber_floor(const FrameObject& o) { return is_object162_kind(o, kKindWideSolid); }
inline bool is_grabber_shock_post(const FrameObject& o) { return is_object162_kind(o, kKindElectricTrap); }
// fn(bolt) for each electric bolt (an Effects of kFuryBoltEffect, its
// "variable" its post's id) that belongs to the selected shock post of its
// rank among the bolts, round the posts; the Effects selection comes back.
template <typename Fn>
void each_ranked_post_bolt(Frames& frames, Fn&& fn) {
    const ObjectList& posts = frames.list(kObject162List);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kFuryBoltEffect), [&] {
        narrow_each(frames, kEffectsList, paired_with(posts, [](const FrameObject& bolt, const FrameObject& post) {
                        return value(bolt, kEffectsVariable) == value(post, kObject162Id);
                    }),
                    fn);
    });
}
void update_grabber_behaviour(Frames& frames);
void follow_grabber_floor_target(Frames& frames);
void mark_effects_touching_grabber(Frames& frames);
void update_grabber_fire_bombs(Frames& frames);
void rest_grabber_fireballs_on_ledges(Frames& frames);
void move_grabber_fire_spots(Frames& frames);
void run_grabber_floor_cycle(Frames& frames);
void update_grabber_body(Frames& frames);
void update_grabber_landing_animation(Frames& frames);
void spawn_grabber_trail_copy(Frames& frames);
void fade_grabber_trail_copies(Frames& frames);
void update_grabber_health_bar(Frames& frames);
void run_grabber_defeat(Frames& frames);
void run_grabber_ignite_move(Frames& frames);
void update_grabber_burning_state(Frames& frames);
void run_grabber_hop_move(Frames& frames);
void run_grabber_flip_fire_move(Frames& frames);
void run_grabber_grab_move(Frames& frames);
void run_grabber_burning_walk(Frames& frames);
void run_grabber_return_leap(Frames& frames);
void run_grabber_dive_move(Frames& frames);
void run_grabber_wall_kick_move(Frames& frames);
void run_grabber_knockdown_move(Frames& frames);
void run_grabber_cross_leap_move(Frames& frames);
// What the grabber's moves share: the boss (the first selected body, or
// the list's first) and its sprites; and the leap along the quadratic
// curve from ("me-wasx", "me-wasy") over ("me-peakx", "me-peaky") to
// ("me-gox", "me-goy") at "me-lerp": the bosses put on its point, the
// sprites shown in the backflip of that progress, and the landing aimed at
// the floor platform on the boss's own side.
inline Sprite& grabber_boss(Frames& frames) { return first_selected_or_first(frames.list(kNpcList)); }
template <typename Fn>
void each_grabber_boss(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kNpcList), fn);
}
template <typename Fn>
void each_grabber_sprite(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kMendelejevList), fn);
}
void place_grabber_on_leap(Frames& frames);
void pose_grabber_backflip(Frames& frames);
void aim_grabber_leap_at_side_marker(Frames& frames);
// The backflip down onto the floor platform (moves 3 and 6), the next
// stage 5.
void step_grabber_flip_return(Frames& frames);
// A heavy landing: the camera shaken, its two sounds and a big puff.
void land_grabber_heavily(Frames& frames);
// The rest after a move's landing: "me-move2" counts on from `from`; at
// `end` the moves' reset runs (answered).
bool settle_grabber_move(Frames& frames, double from, double end);
// The blast where a hop lands or a dive bounces: explosions at the feet
// and flames from the body's centre.
void spawn_grabber_landing_blast(Frames& frames);

// ---------------------------------------------------------------------------
// The vanisher fight (flag kVanisherFight): a boss (its hit body an NPC of
// kStrongholdBoss, its look every N_Nobel) that fades in and out of sight,
// leaps between four floors, bombs and gasses the room and grabs the
// contras (NPCs of kVanisherContraNpc, each linked to its N_Contra). Its
// root, start and developer keys, its behaviour entry and move dispatcher,
// and the frame's per-tick steps.
void start_vanisher_fight(Frames& frames);
void run_vanisher_developer_keys(Frames& frames);
void spawn_vanisher_transform_effect(Frames& frames);
void run_vanisher_behaviour(Frames& frames);
void run_vanisher_moves(Frames& frames);
void update_vanisher_phase(Frames& frames);
void land_vanisher_emp_bolts(Frames& frames);
void lock_vanisher_camera(Frames& frames);
void check_vanisher_defeat(Frames& frames);
void update_vanisher_body(Frames& frames);
// The fading, the gas, the contras, the leap and the defeat.
void update_vanisher_visibility(Frames& frames);
void run_vanisher_gas(Frames& frames);
void run_vanisher_contra(Frames& frames, Sprite& contra);
void run_vanisher_contra_body(Frames& frames, Sprite& contra);
void run_vanisher_leap(Frames& frames);
void start_vanisher_defeat(Frames& frames);
void run_vanisher_death(Frames& frames);
// The behaviours and moves the dispatcher runs, on the bosses.
void spawn_vanisher_contras(Frames& frames);
void run_vanisher_behaviour_1(Frames& frames);
void run_vanisher_behaviour_2(Frames& frames);
void run_vanisher_behaviour_3(Frames& frames);
void run_vanisher_behaviour_4(Frames& frames);
void run_vanisher_behaviour_5(Frames& frames);
void end_vanisher_nearby_wait(Frames& frames);
void roll_vanisher_near_attack(Frames& frames);
void roll_vanisher_emp_attack(Frames& frames);
void roll_vanisher_sparkat_attack(Frames& frames);
void update_vanisher_totalgone(Frames& frames);
void clear_vanisher_placed(Frames& frames);
void roll_vanisher_placement(Frames& frames);
void check_vanisher_contact(Frames& frames);
void run_vanisher_handlebomb(Frames& frames, Sprite& bomb);
// The behaviours ("me-behave1"): the opening wait, the outer floors'
// patrol, the middle floors' bomb run, knocked and carried, the grab's
// hold; the sixth only keeps the nearby wait from counting.
inline constexpr double kVanisherBehaveWait = 1;
inline constexpr double kVanisherBehavePatrol = 2;
inline constexpr double kVanisherBehaveBombRun = 3;
inline constexpr double kVanisherBehaveKnocked = 4;
inline constexpr double kVanisherBehaveHold = 5;
inline constexpr double kVanisherBehaveNoNearbyWait = 6;
// "me-starting" from which the gas fills the room and the contras idle.
inline constexpr double kVanisherStartingGas = 150;
// The boss is on a middle floor (2 or 3), where it changes floor at once.
bool on_vanisher_middle_floor(Frames& frames);
// Every N_Nobel back on the sprites' layer, just behind the player's sprite.
void put_vanisher_sprites_behind_player(Frames& frames);
// A contra's hit body.
inline bool is_vanisher_contra(const FrameObject& npc) { return value(npc, kNpcType) == kVanisherContraNpc; }
// The y of floor n (from 1, rounded): token n of "me-floors".
double vanisher_floor_y(Frames& frames, double floor);
// The contra's body and its sprite (the N_Contra whose fixed value is the
// body's "variable") go.
void remove_vanisher_contra(Frames& frames, Sprite& body);
// Global value 11 = 1 when a handle bomb (Effects of kPhaseHandBombEffect)
// exists.
void check_vanisher_handlebomb_present(Frames& frames);
// The leap to floor "me-floor", 480 px from the centre on the side the
// boss's back is to, with the landing to follow.
void start_vanisher_floor_leap(Frames& frames);
// Every N_Nobel plays that pose from its start.
inline void show_vanisher_pose(Frames& frames, const char* pose) {
    each_instance(frames, kNobelList, [pose](Sprite& s) { restart_animation(s, pose); });
}
// The grab and hold's steps, the close attacks' and the vanish timers'.
void try_vanisher_contra_grab(Frames& frames);
void spawn_vanisher_grab_spark(Frames& frames);
void keep_vanisher_off_hazards(Frames& frames);
void end_vanisher_hold_on_hit(Frames& frames);
void try_vanisher_emp(Frames& frames);
void check_vanisher_emp_allowed(Frames& frames);
void try_vanisher_sparkat(Frames& frames);
void check_vanisher_sparkat_allowed(Frames& frames);
// An EMP at the sprite: its ring, the bolt (its flight's "#Gravity" and
// "#MoveSpeed" given, landing at land_y) and a puff.
void spawn_vanisher_emp(Frames& frames, double land_y, const std::string& flight);
// Global value 11 += the EMP bolts in flight and the landed EMPs.
void count_vanisher_emps(Frames& frames);
void cycle_vanisher_fade(Frames& frames);
void schedule_vanisher_vanish(Frames& frames);
void schedule_vanisher_return(Frames& frames);
void check_vanisher_reveal_hits(Frames& frames);
void reveal_vanisher(Frames& frames);
void place_vanisher(Frames& frames);
void place_vanisher_handlebomb(Frames& frames);
void try_vanisher_placed_emp(Frames& frames);
void knock_vanisher(Frames& frames, Sprite& boss);
void spawn_vanisher_knock_sparks(Frames& frames, Sprite& boss);
void carry_vanisher(Frames& frames);
void remove_vanisher_stars(Frames& frames);
void spawn_handlebomb_sparks(Frames& frames, Sprite& bomb);
void spawn_handlebomb_puffs(Frames& frames, Sprite& bomb);
void apply_vanisher_gas_damage(Frames& frames);
void spawn_vanisher_gas_clouds(Frames& frames);
void cap_vanisher_gas_clouds(Frames& frames);
void update_vanisher_gas_overlay(Frames& frames);
void wrap_vanisher_gas_phase(Frames& frames);
// The puff that makes a visible boss vanish.
inline constexpr const char* kVanisherVanishPuff = "#Type,54,#Variable3,1,Animation,Default2,AnimFrame,100,Back";

// ---------------------------------------------------------------------------
// The swordbirds fight (flag kSwordbirdsFight): a sword fighter (its hit
// body an NPC of kStrongholdBoss, its look every N_Lawrence) with knives,
// shots, punches and bird waves, beside the player's N_Elro3. Its start,
// developer keys, health and bounds, and the defeat's closing.
void start_swordbirds_fight(Frames& frames);
void remove_swordbirds_old_sprites(Frames& frames);
void run_swordbirds_developer_keys(Frames& frames);
void update_swordbirds_health_and_bounds(Frames& frames);
void run_swordbirds_death(Frames& frames);
void place_swordbirds_scene_actors(Frames& frames);
// The behaviour and move choice, the moves, the body, and the birds.
void run_swordbirds_behaviour(Frames& frames);
void run_swordbirds_moves(Frames& frames);
void update_swordbirds_body_and_sprite(Frames& frames);
void run_swordbirds_birds(Frames& frames);
// The swordbirds boss's answer to a hit, and its punch (move 4): as a
// counter after a hit, or when the player lingers close.
void start_swordbirds_hurt(Frames& frames);
void start_swordbirds_counter_punch(Frames& frames);
void start_swordbirds_close_punch(Frames& frames);
void run_swordbirds_move_punch(Frames& frames);
// The swordbirds boss the moves act from: the first selected boss, or the
// list's first.
inline Sprite& first_swordbirds_boss(Frames& frames) { return first_selected_or_first(frames.list(kNpcList)); }
// The fury fight (flag kFuryFight, fought twice): its start and its move
// dispatcher, run with the bosses selected.
void start_fury_fight(Frames& frames);
void run_fury_moves(Frames& frames);
// The behaviour's phases ("me-behave1"): the chase, the floor jump, the
// move choice and the phase in which the chosen move runs.
inline constexpr double kFuryPhaseChase = 0;
inline constexpr double kFuryPhaseFloorJump = 1;
inline constexpr double kFuryPhaseChoice = 2;
inline constexpr double kFuryPhaseMove = 3;
// The moves by "me-move1".
inline constexpr double kFuryMoveFire = 1;
inline constexpr double kFuryMoveLeap = 2;
inline constexpr double kFuryMoveSlam = 3;
inline constexpr double kFuryMovePunch = 4;
inline constexpr double kFuryMoveRecover = 5;
inline constexpr double kFuryMoveJump = 6;
inline constexpr double kFuryMovePunched = 7;
// The slam's timer ("me-move2" in move 3) at its impact.
inline constexpr double kFurySlamImpact = 300;
// The floor the fury's bodies stand on while it dies.
inline constexpr double kFuryDeathFloorY = 576;
// Its behaviour phases and watch (bosses selected), its bolts (the bolts
// selected), its path, death, texts (bosses selected) and breaches (the
// breaches selected).
void run_fury_behaviour(Frames& frames);
void update_fury_bolts(Frames& frames);
void run_fury_watch(Frames& frames);
void update_fury_path(Frames& frames);
void run_fury_death(Frames& frames);
void place_fury_texts(Frames& frames);
void run_fury_breach(Frames& frames);
// Its moves by "me-move1", 1 to 7, each with the bosses selected.
void run_fury_move_fire(Frames& frames);
void run_fury_move_leap(Frames& frames);
void run_fury_move_slam(Frames& frames);
void run_fury_move_punch(Frames& frames);
void run_fury_move_recover(Frames& frames);
void run_fury_move_jump(Frames& frames);
void run_fury_move_punched(Frames& frames);
// The first selected boss; the fury's bolts (Effects of kFuryBoltEffect);
// the scene actor that stands in for its body.
inline Sprite& first_fury_boss(Frames& frames) { return first_selected_of(frames, kNpcList); }
inline bool is_fury_bolt(const FrameObject& e) { return value(e, kEffectsType) == kFuryBoltEffect; }
inline bool is_fury_body_actor(const FrameObject& actor) { return value(actor, kDemoId) == kFuryBodyActor; }
// A move's end: the move keys reset with every NPC (and, with_bodies,
// every N_Black2) selected, the chase again with "me-behave3" at behave3.
void end_fury_move(Frames& frames, double behave3, bool with_bodies);
// The fury's bodies (every N_Black2), of any animation or of the one
// named: whether one shows that frame; each one past `frame` held there;
// each one at `from` moved on to `to` and played on.
bool fury_body_at(Frames& frames, int frame, const char* animation = nullptr);
void hold_fury_bodies(Frames& frames, int frame, const char* animation = nullptr);
void move_fury_bodies_on(Frames& frames, int from, int to, const char* animation = nullptr);
// A landing of the first selected boss: the bodies play "Fury Land" from
// its start, sounds 13 and 92 at their rates and volumes, its dust, and
// the camera shaken.
struct FuryLanding {
    double thud_rate, thud_db, crash_rate, crash_db, shake;
};
void land_fury(Frames& frames, const FuryLanding& landing);
// The y of the middle of the first selected boss, in single precision.
double fury_middle_y(Frames& frames);
// The rubble of a slam at the first selected boss's feet, `pieces` of it,
// spawned with every NPC (and, with_bodies, every N_Black2) selected.
void spawn_fury_rubble(Frames& frames, int pieces, bool with_bodies);
// The bolt emitters the slam charged back to their own cycle, their bolts
// gone in blue puffs (move 3, and the second encounter's hurt).
void discharge_fury_emitters(Frames& frames);
// The second encounter's steps of move 5, with the bosses selected: the
// hurt start, the run to the glass and the punch prompt.
void start_fury_recover_hurt(Frames& frames);
void start_fury_glass_run(Frames& frames);
void watch_fury_punch_prompt(Frames& frames);
// The royal ally beside the player, with the allies selected: his summon on
// the lowest floor, and his leaving by the charged elevator.
void run_fury_summon_move(Frames& frames);
void send_fury_royal_ally_away(Frames& frames);
