#pragma once
// The concern's phase enemy: a walking gunner made of three instances the
// room provides. The NPC of kPhaseEnemyNpc carries its numbers and exact
// position, the Object77 body plays every pose and follows it, and the NPC
// of kPhaseEnemyShieldNpc is its shield, held in front of the body. Its
// state lives in generic keys of the working store ("behave", "add" ...),
// all inserted when the fight starts and cleared when it ends.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object77.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;

// The fight's states ("behave").
inline constexpr double kPhaseIntro = 0;
inline constexpr double kPhaseWalk = 1;
inline constexpr double kPhaseTurn = 2;
inline constexpr double kPhaseRecoil = 4;
inline constexpr double kPhaseDefeat = 5;
inline constexpr double kPhaseShoot = 6;
inline constexpr double kPhaseSpinShoot = 7;
inline constexpr double kPhaseHandBomb = 8;

// "blockerturn" at this many sixtieths of a second with its back to the
// player turns it round.
inline constexpr double kPhaseBackTurnedLimit = 50;
// In the turn's confused path the back is open until "add" reaches this.
inline constexpr double kPhaseOpenBackUntil = 150;
// Its weaknesses: the shared damage code's factors, open only from behind
// while confused.
inline constexpr const char* kPhaseGuarded = "-1,-1,-1,-1,-1,-1,0,1,-1,-1,-1";

// The arena's door at its right edge: closed by the intro with tiles of
// this tileset and frame, opened by the defeat, smoking both times.
inline constexpr const char* kPhaseGateTileset = "4";
inline constexpr int kPhaseGateFrame = 66;
inline constexpr double kPhaseDoorX = 1920;
inline constexpr double kPhaseDoorSmokeY = 224;
inline constexpr const char* kPhaseDoorSmoke = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100";

// The per-tick order's own steps.
void init_phase_enemy_keys(Frames& frames);
void settle_phase_enemy_on_ground(Frames& frames);
void raise_npc_out_of_ground(Frames& frames, Sprite& npc);
void clamp_phase_enemy_and_set_weaknesses(Frames& frames);
void shake_phase_enemy_when_hurt(Frames& frames);
void hide_phase_enemy_shield(Frames& frames);
void update_phase_enemy_boss_bar(Frames& frames);

// The arena intro.
void run_phase_enemy_intro(Frames& frames);
void close_phase_enemy_arena(Frames& frames);
void slide_phase_enemy_in(Frames& frames);

// Walking, turning and the attack choice.
void run_phase_enemy_walk(Frames& frames);
void animate_phase_enemy_walk(Frames& frames);
void step_phase_enemy_walk(Frames& frames);
void walk_phase_enemy_right(Frames& frames);
void walk_phase_enemy_left(Frames& frames);
void play_phase_enemy_footstep(Frames& frames);
void run_phase_enemy_attacks(Frames& frames);
void choose_phase_enemy_attack(Frames& frames);
void count_phase_enemy_attacks(Frames& frames);
void force_phase_enemy_bomb_attack(Frames& frames);
void choose_phase_enemy_bomb_target(Frames& frames);
void start_phase_enemy_turn(Frames& frames);
void run_phase_enemy_turn(Frames& frames);
void end_phase_enemy_recoil(Frames& frames);

// The attacks.
void run_phase_enemy_shoot_attack(Frames& frames);
void hold_phase_enemy_aim(Frames& frames);
void fire_phase_enemy_burst(Frames& frames);
void spawn_phase_enemy_bullet(Frames& frames);
void run_phase_enemy_spin_attack(Frames& frames);
void hold_phase_enemy_spin(Frames& frames);
void spawn_phase_enemy_ground_wave(Frames& frames);
void run_phase_enemy_bomb_attack(Frames& frames);
void aim_phase_enemy_bomb(Frames& frames);

// The ground waves and the hand bombs in flight.
void update_phase_enemy_ground_waves(Frames& frames);
void update_phase_enemy_hand_bombs(Frames& frames);

// The crusher hit and the defeat.
void check_phase_enemy_crusher_hit(Frames& frames);
void start_phase_enemy_crusher_hurt(Frames& frames);
void start_phase_enemy_defeat(Frames& frames);
void run_phase_enemy_defeat(Frames& frames);
void run_phase_enemy_defeat_blasts(Frames& frames);
void spawn_phase_enemy_blast_ring(Frames& frames);
void raise_object77_out_of_ground(Frames& frames, Sprite& body);
void finish_phase_enemy_fight(Frames& frames);

// ---------------------------------------------------------------------------
// What the fight's files share.

inline bool is_phase_enemy(const FrameObject& npc) { return value(npc, kNpcType) == kPhaseEnemyNpc; }
inline bool is_phase_shield(const FrameObject& npc) { return value(npc, kNpcType) == kPhaseEnemyShieldNpc; }

// The body: the first Object77, whatever is selected.
inline Sprite& phase_body(Frames& frames) { return first_sprite(frames, kShieldBossBackingList); }

// The Object77 partner of the k-th instance walked in another list: the
// bodies by list order, counting round; the default instance while there
// is none (null when that is unset too).
inline Sprite* phase_body_partner(Frames& frames, int k) {
    return static_cast<Sprite*>(nth_instance_round(frames.list(kShieldBossBackingList), k));
}

// Whether the body's back is turned to the player: its facing (the sign of
// its scaled width) points away from the player.
inline bool back_to_player(Frames& frames, const Sprite& body) {
    return sign_of(body.get_scaled_width()) == sign_of(body.exact_x - player_x(frames));
}

// The body's facing: the sign of its scaled width.
inline double phase_facing(Frames& frames) { return sign_of(phase_body(frames).get_scaled_width()); }

// Whether a selected enemy faces that way.
inline bool some_phase_enemy_facing(Frames& frames, double direction) {
    bool any = false;
    each_selected<FrameObject>(frames.list(kNpcList),
                               [&](const FrameObject& e) { any = any || value(e, kNpcDirection) == direction; });
    return any;
}

// Every body plays that pose from its start.
inline void restart_phase_bodies(Frames& frames, const char* animation) {
    each_instance(frames, kShieldBossBackingList, [&](Sprite& b) { restart_animation(b, animation); });
}
// Bodies past that frame of their pose are held on it.
inline void hold_phase_bodies_at(Frames& frames, int frame) {
    narrow_each(frames, kShieldBossBackingList, [&](const Sprite& b) { return b.get_frame() >= frame; },
                [&](Sprite& b) { b.force_frame(frame); });
}
// Bodies on that frame of their pose or later stand again.
inline void settle_phase_bodies_from(Frames& frames, int frame) {
    narrow_each(frames, kShieldBossBackingList, [&](const Sprite& b) { return b.get_frame() >= frame; },
                [](Sprite& b) { restart_animation(b, "Default"); });
}

inline bool in_phase_state(Frames& frames, double state) { return working(frames).number(kBehave) == state; }

// The fight's clocks run in sixtieths of a second.
inline void advance_phase_clock(Frames& frames) { working(frames).add(kAdd, sixtieths()); }
// The state's clock ("add") in [from, until).
inline bool in_phase_clock(Frames& frames, double from, double until) {
    const double add = working(frames).number(kAdd);
    return add >= from && add < until;
}

// A change of state: the sub-timer, the walk switch and the clock start over.
inline void enter_phase_state(Frames& frames, double state) {
    const Store w = working(frames);
    w.set(kBehave, state);
    w.set(kBehave2, 0);
    w.set(kBehave3, 0);
    w.set(kAdd, 0);
}

// An attack over: walking again, the attack clock set back by a random
// rest.
inline void end_phase_enemy_attack(Frames& frames) {
    working(frames).set(kPhaseAttack, -100 - random(70));
    enter_phase_state(frames, kPhaseWalk);
}
