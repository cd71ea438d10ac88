#pragma once
// The city boss fight: the boss (the N_Mother sprite) rides a creature of
// Object69 parts told apart by their kind (kCityRigKind); its hit
// targets are NPCs (the rider's body, the body box, the head); its state
// lives in the "mo_" keys of the working store. The city's group sets it up
// and runs, each tick, the behaviour, the animation program, the rig with
// its boxes, and the later steps.
#include <span>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "runtime/color.h"
#include "runtime/value.h"

class Frames;

// The behaviour ("mo_behave"): waiting, the intro, the main loop, the
// wind-up, the launch; defeated, and the defeat running.
inline constexpr double kMotherWaiting = 0;
inline constexpr double kMotherIntro = 1;
inline constexpr double kMotherMainLoop = 2;
inline constexpr double kMotherWindUp = 3;
inline constexpr double kMotherLaunch = 4;
inline constexpr double kMotherDefeated = 60;
inline constexpr double kMotherDefeatRunning = 61;

// The animation program ("mo_animation").
inline constexpr double kMotherIdle = 0;
inline constexpr double kMotherHop = 1;
inline constexpr double kMotherRecover = 2;
inline constexpr double kMotherWalk = 3;
inline constexpr double kMotherCharge = 4;
inline constexpr double kMotherLeap = 5;
inline constexpr double kMotherTailSlam = 6;
inline constexpr double kMotherHeadShots = 7;
inline constexpr double kMotherSummonAttack = 8;
inline constexpr double kMotherKnockdown = 9;
inline constexpr double kMotherRemount = 10;
// The knock-down's clock ("mo_animvar1") ends it here; the climb back to
// the seat sets it there.
inline constexpr double kMotherKnockdownEnd = 250;
// The fallen boss's phase ("mo_animvar3") once Mina's punch has landed.
inline constexpr double kMotherPunched = 1000;

// The main point stands this far above the floor; a hop ends this far
// above it.
inline constexpr double kMotherMainAboveGround = 190;
inline constexpr double kMotherHopEndAboveGround = 100;

// The ball ("mo_ball"): none, thrown by the next hop, in play.
inline constexpr double kMotherBallThrown = 1;
inline constexpr double kMotherBallInPlay = 2;

// A hop of the creature, as its starters set it up: the animation program
// at the hop, its speed (the progress gains it twice a second), the arc's
// height and the x it lands at.
inline void start_mother_hop(const Store& w, double speed, double height, double goal_x) {
    w.set(kMotherAnimation, kMotherHop);
    w.set(kMotherJump1, speed);
    w.set(kMotherJumpHeight, height);
    w.set(kMotherJumpGoX, goal_x);
}
// The hop in place that turns the creature round a quarter of the way.
inline void start_mother_turn_hop(const Store& w) {
    start_mother_hop(w, 1, 300, w.number(kMotherMainX));
    w.set(kMotherTurn, 1);
}
// The hop in place that throws the ball at 40 % of the way, the ball's
// clocks back at their start.
inline void start_mother_ball_hop(const Store& w) {
    start_mother_hop(w, 1, 400, w.number(kMotherMainX));
    w.set(kMotherBall, kMotherBallThrown);
    w.set(kMotherBall2, 0);
    w.set(kMotherBall3, 0);
}

// The creature faces the player: its facing is the side the player is on
// (never when level with it).
inline bool mother_faces_player(Frames& frames) {
    const Store w = working(frames);
    return w.number(kMotherMainD) == sign_of(player_x(frames) - w.number(kMotherMainX));
}

// A sound of the creature, panned at its main point: (sample, frequency
// ratio, volume in dB).
inline void play_mother_sound(Frames& frames, double sample, double ratio, double db) {
    call_play_sound_all_object69(frames, sample, ratio, working(frames).number(kMotherMainX), db);
}

// One pose value of the parts of a kind (and, where a group index is
// given, of that place in their group): slope × t + offset.
inline constexpr double kAnyGroupIndex = -1;
struct MotherPose {
    double kind;
    int index;
    double offset;
    double slope = 0;
    double group = kAnyGroupIndex;
};

// The body's sway: the tail segments eased at 15, then each row's kind
// eased at its rate, bobbing (G) and tilting (K) by the sines of a phase in
// degrees (the key's value, read for each part) shifted by the row's offsets.
struct MotherSway {
    double kind;
    double easing;
    double bob_phase, bob, tilt_phase, tilt;
};
void sway_mother_body(Frames& frames, StoreKey phase, std::span<const MotherSway> sways);

// An ally's fighter (an NPC of that type, not an enemy) made on layer
// "Sprites" at the first sprite of the ally's list.
inline Sprite& spawn_mother_ally_fighter(Frames& frames, int sprites, double type) {
    const Sprite& ally = first_sprite(frames, sprites);
    Sprite& fighter = spawn_at(frames, create_NPC, ally.exact_x, ally.exact_y, kLayerSprites);
    set_value(fighter, kNpcType, type);
    set_value(fighter, kNpcNotEnemy, 1);
    return fighter;
}

// The parts the rig and the animation work on: below the ball pieces, and
// not the part no pass touches.
inline bool is_mother_body_part(const FrameObject& part) {
    const double kind = value(part, kCityRigKind);
    return kind < kMotherBallPiece && kind != kMotherLoosePart;
}
inline auto mother_part_of_kind(double kind) { return value_equals(kCityRigKind, kind); }
inline bool is_mother_ball_piece(const FrameObject& part) {
    return value(part, kCityRigKind) >= kMotherBallPiece;
}
inline bool is_mother_head_target(const FrameObject& npc) { return value(npc, kNpcType) == kMotherHeadTarget; }
// "mina_talk" once Mina has said her line about the seeds.
inline constexpr double kMinaHasTalked = 1000;
// "mina_seed" while Mina stands at the fallen boss playing her punch, and
// once the punch has landed.
inline constexpr double kMinaPunching = 3;
inline constexpr double kMinaPunchLanded = 4;
// "royal_behave" while the royal ally summons, and once the creature he
// fought has died (he tires).
inline constexpr double kRoyalSummoning = 3;
inline constexpr double kRoyalTired = 4;
// The boss's sprite: the first N_Mother (the list's default sprite while
// there is none).
inline Sprite& mother_boss(Frames& frames) { return first_sprite(frames, kNMotherList); }
inline bool mother_fight_on(Frames& frames) { return in_area_fight(frames, kCityArea, LevelFlag::kMotherFight); }
// The running animation state's clock ("mo_animvar1").
inline double mother_state_clock(Frames& frames) { return working(frames).number(kMotherAnimVar1); }
// The behaviour runs from the intro until the defeat.
inline bool mother_behaving(double behave) { return behave >= kMotherIntro && behave < kMotherDefeated; }

// The props (Object162) of this kind show from the start signal until the
// defeat.
inline constexpr double kMotherFightProp = 0;
// The head bar's fill keeps this colour.
inline constexpr Color kHeadBarFillTint{255, 87, 252, 255};

// The set-up (city_setup.cpp).
void init_mother_fight(Frames& frames);
void init_mother_animation_keys(Frames& frames);
void create_mother_parts(Frames& frames);
void create_mother_fight_targets(Frames& frames);
void start_mother_fight_cast(Frames& frames);
// The rider's body target, at the boss, made by the first start phase.
void create_mother_rider_target(Frames& frames);

// The frame's small steps (city_group.cpp).
void place_mother_ball_pieces(Frames& frames);
void clamp_mother_camera(Frames& frames);
void anchor_mother_fight_markers(Frames& frames);
void check_mina_seeds(Frames& frames);
// A mote of the summons rising from above that sprite, made on "Sprites"
// (city_group.cpp): the boss's summon particles and the royal ally's motes.
Sprite& spawn_summon_mote(Frames& frames, const Sprite& source);

// The allies (mother_allies.cpp, mina_ally.cpp, royal_ally.cpp,
// elro_stroll.cpp): each NPC's ally step with its follow modes, which
// change nothing of an NPC whose kind has no mode and attack keys; Mina's
// shot clock, her shot and her punch at the fallen boss; the royal ally's
// summon; Elro's stroll, with his actors selected.
// Mina aims from this far above her point; an aim's angle is taken between
// the two points in whole pixels.
inline constexpr double kMinaAimAbove = 48;
inline double aim_in_whole_pixels(double from_x, double from_y, double to_x, double to_y) {
    return degrees_atan2(double_to_int(to_y) - double_to_int(from_y), double_to_int(to_x) - double_to_int(from_x));
}
void update_mother_ally(Frames& frames, Sprite& npc);
void run_ally_modes(Frames& frames, Sprite& npc);
void time_mina_shots(Frames& frames, Sprite& mina);
void fire_mina_shot(Frames& frames, Sprite& mina);
void run_mina_punch(Frames& frames, Sprite& mina);
void run_royal_summon(Frames& frames, Sprite& royal);
void run_elro_stroll(Frames& frames);

// The behaviour selector (mother_behaviour.cpp).
void run_mother_behaviour(Frames& frames);
void check_mother_near_edge(Frames& frames);
void end_mother_intro(Frames& frames);
void return_mother_to_arena(Frames& frames);
void count_mother_idle(Frames& frames);
void choose_mother_idle_action(Frames& frames);
void turn_mother_to_player(Frames& frames);
void limit_mother_turn_attack(Frames& frames);
void count_mother_attack(Frames& frames);
void choose_mother_attack(Frames& frames);
void wind_up_mother_attack(Frames& frames);
void prepare_mother_charge(Frames& frames);
void launch_mother_attack(Frames& frames);
void count_mother_rocks(Frames& frames);
void spawn_mother_rock(Frames& frames);

// The animation controller (mother_animation.cpp), on the body parts.
void run_mother_animation(Frames& frames);
void animate_mother_idle(Frames& frames);
void animate_mother_recover(Frames& frames);
// The coast's speed ("mo_slowdown") worn toward 0.
void decay_mother_slowdown(Frames& frames);

// The summon attack (mother_summon.cpp) and the creature it summons
// (summoned_creature.cpp): the creature's routines run with its bodies
// selected, its hit target's with the hit targets selected too.
void spawn_royal_fighter(Frames& frames);
void summon_mother_creature(Frames& frames);
void spawn_summon_floor_debris(Frames& frames);
void end_mother_summon(Frames& frames);
void update_summoned_creature(Frames& frames);
void update_creature_flight(Frames& frames);
void play_creature_dash_sound(Frames& frames);
void update_creature_hit_target(Frames& frames);
void kill_creature_at_floor(Frames& frames);
void spawn_creature_death_debris(Frames& frames);
void spawn_creature_death_spark(Frames& frames);

// The animation states (mother_moves.cpp, mother_attacks.cpp), on the
// body parts the controller selected; the crouch sway that the leap and the
// head shots share; the tail's wag outside the knock-down.
void animate_mother_hop(Frames& frames);
void animate_mother_walk(Frames& frames);
void animate_mother_charge(Frames& frames);
void animate_mother_leap(Frames& frames);
void animate_mother_tail_slam(Frames& frames);
void animate_mother_head_shots(Frames& frames);
void sway_mother_crouch(Frames& frames);
void update_mother_tail_wag(Frames& frames);
void apply_mother_tail_wag(Frames& frames);
// Each row's value on the selected parts it names, in row order.
void pose_mother_parts(Frames& frames, std::span<const MotherPose> rows, double t = 0);

// The knock-down (mother_knockdown.cpp), on the parts the controller
// selected: its first tick's burst, the body target's health floor, a
// flung part's bounce on the floor (the part given), and the creature put
// together again; the hang and the fall of the boss (mother_hang.cpp), on
// the body targets selected (the hang also on the selected heads), the
// climb back to the seat and the health floor after a punch.
void start_mother_knockdown(Frames& frames);
void shield_mother_body(Frames& frames);
void bounce_mother_part(Frames& frames, Sprite& part);
void reassemble_mother_parts(Frames& frames);
void update_mother_hang(Frames& frames);
void update_mother_fall(Frames& frames);
void remount_mother(Frames& frames);
void guard_mother_after_punch(Frames& frames);

// The developer keys (mother_debug_keys.cpp), run by the rig.
void run_mother_debug_keys(Frames& frames);
void run_mother_debug_shift_keys(Frames& frames);

// The ball (mother_ball.cpp), on the ball pieces.
void run_mother_ball(Frames& frames);
void spawn_mother_ball_bits(Frames& frames);
void pulse_mother_ball(Frames& frames);
void pop_mother_ball(Frames& frames);
void drop_mother_ball(Frames& frames);
void roll_mother_ball(Frames& frames);
void push_mother_ball(Frames& frames);
void leap_mother_ball(Frames& frames);

// The rider (mother_rider.cpp), with the body targets selected.
void update_mother_rider(Frames& frames);
void cap_mother_rider_health(Frames& frames);
void seat_mother_rider(Frames& frames);
void animate_mother_rider_hop(Frames& frames);

// The bars (mother_bars.cpp): the boss bar on its selected items; the head
// bar on its frame and fill with the head targets selected.
void update_mother_boss_bar(Frames& frames);
void update_mother_head_bar(Frames& frames);
void place_mother_head_bar(Frames& frames);

// The defeat (mother_defeat.cpp): its first tick ("mo_behave" 60), and
// each later tick, which advances its clock first.
void begin_mother_defeat(Frames& frames);
void start_mother_defeat(Frames& frames);
void advance_mother_defeat(Frames& frames);
void run_mother_defeat(Frames& frames);
void explode_mother(Frames& frames);
void prepare_mother_defeat_scene(Frames& frames);

// The rig and its boxes (mother_rig.cpp, mother_boxes.cpp), on the body parts.
void run_mother_rig(Frames& frames);
void place_mother_body_and_legs(Frames& frames);
void place_mother_tail(Frames& frames);
void run_mother_body_boxes(Frames& frames);
