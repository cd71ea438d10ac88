#pragma once
// The city boss fight: the boss (the N_Mother sprite) rides a creature of
// Object69 parts told apart by their kind (kCityRigKind); its hit
// targets are NPCs (the rider's body, the body box, the head); its state
// lives in the "mo_" keys of the working store. The city's group sets it up
// and runs, each tick, the behaviour, the animation program, the rig with
// its boxes, and the later steps.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "game/events/stronghold_city/stronghold_city.h"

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

// The ball ("mo_ball"): none, thrown by the next hop, in play.
inline constexpr double kMotherBallThrown = 1;
inline constexpr double kMotherBallInPlay = 2;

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
inline bool mother_fight_on(Frames& frames) { return in_area_fight(frames, kCityArea, LevelFlag::kMotherFight); }
// The behaviour runs from the intro until the defeat.
inline bool mother_behaving(double behave) { return behave >= kMotherIntro && behave < kMotherDefeated; }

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

// The rig and its boxes (mother_rig.cpp, mother_boxes.cpp), on the body parts.
void run_mother_rig(Frames& frames);
void place_mother_body_and_legs(Frames& frames);
void place_mother_tail(Frames& frames);
void run_mother_body_boxes(Frames& frames);
