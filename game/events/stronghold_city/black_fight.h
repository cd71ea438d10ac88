#pragma once
// The concern's black boss fight: its start, its root and behaviour, its
// leaps and charge, its attacks and its defeat. The boss is an NPC of
// kBlackBossNpc that carries its numbers and exact position; the room's
// N_Black2 sprites show it (the first of them stands for it where one
// position is needed). Its state lives in the "black_" keys of the working
// store.
#include <string>

#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;

// The boss's move ("black_mode").
inline constexpr double kBlackModeNone = 0;
inline constexpr double kBlackModeLeap = 1;  // a bare leap, by the developer key alone
inline constexpr double kBlackModeCharge = 2;
inline constexpr double kBlackModePunch = 3;
inline constexpr double kBlackModeThrow = 4;
inline constexpr double kBlackModeLeapShot = 5;
inline constexpr double kBlackModeGrab = 6;
inline constexpr double kBlackModeJumpSlam = 7;
inline constexpr double kBlackModeEliteBall = 8;

// A leap ("black_go"): none, asked for by a move, in flight.
inline constexpr double kBlackLeapNone = 0;
inline constexpr double kBlackLeapAsked = 1;
inline constexpr double kBlackLeapFlying = 2;

// The arena: its middle, which the leaps to the far side mirror, and the
// floor the leaps end on.
inline constexpr double kBlackArenaMiddle = 1264;
inline constexpr double kBlackFarSideReach = 448;
inline constexpr double kBlackFloorY = 638;
// A leap's progress per second when it crosses the arena.
inline constexpr double kBlackCrossingSpeed = 1.2;

// The start and the per-tick root (run by the concern's group).
void start_black_boss_fight(Frames& frames);
void run_black_boss_fight(Frames& frames);
void start_black_stage(Frames& frames);
void update_black_behaviour(Frames& frames);
void choose_black_move(Frames& frames);
void check_black_grab_thresholds(Frames& frames);
void set_black_special_mode(Frames& frames);
void place_black_sprites(Frames& frames);
void update_black_sprite_look(Frames& frames);
void clamp_black_camera(Frames& frames);
void update_black_health_bar(Frames& frames);
// A leap from the first NPC to the far side of the arena.
void set_black_move_target(Frames& frames);

// The move runner: leaps, the charge, the minions.
void run_black_moves(Frames& frames);
void update_black_leap(Frames& frames);
void spawn_black_takeoff_puffs(Frames& frames);
void land_black_leap(Frames& frames);
void spawn_black_puff(Frames& frames);
void run_black_charge(Frames& frames);
void check_black_charge_range(Frames& frames);
void end_black_charge_in_range(Frames& frames);
void update_black_charge_run(Frames& frames);
void stop_black_charge_run(Frames& frames);
void update_black_minions(Frames& frames);

// The attacks, each run with the NPC selection narrowed to the boss.
void run_black_attacks(Frames& frames);
void run_black_cocky_walk(Frames& frames);
void test_black_cocky_reach(Frames& frames);
void run_black_enemy_drops(Frames& frames);
void run_black_punch(Frames& frames);
void hold_black_punch_windup(Frames& frames);
void run_black_throw(Frames& frames);
void run_black_leap_shot(Frames& frames);
void start_black_side_leap(Frames& frames);
void start_black_leap_throw(Frames& frames);
void spawn_black_frown_shot(Frames& frames);
void run_black_jump_slam(Frames& frames);
void spawn_black_anger_mark(Frames& frames);
void run_black_anger_roar(Frames& frames);
void run_black_jump_slam_phases(Frames& frames);
void land_black_jump_slam(Frames& frames);
void spawn_black_jump_slam_effects(Frames& frames);
void spawn_black_shockwaves(Frames& frames);
void run_black_elite_ball(Frames& frames);
void hold_black_shoot_windup(Frames& frames);
void hold_black_shoot_follow(Frames& frames);
void run_black_grab(Frames& frames);
void run_black_grab_leap(Frames& frames);
void aim_black_grab_leap(Frames& frames);
void run_black_grab_hold(Frames& frames);
void run_black_grab_rise(Frames& frames);
void cap_black_grab_rise(Frames& frames);
void run_black_grab_slam(Frames& frames);
void test_black_slam_ground(Frames& frames);
void run_black_slam_impact(Frames& frames);
void spawn_black_red_puff(Frames& frames);
void spawn_black_slam_final_hit(Frames& frames);
void catch_black_slam_bounce(Frames& frames);
void end_black_grab(Frames& frames);

// The defeat.
void check_black_defeat(Frames& frames);
void clear_black_effects(Frames& frames);
void run_black_defeat(Frames& frames);
void drop_black_boss(Frames& frames);
void land_black_boss(Frames& frames, Sprite& sprite);

// ---------------------------------------------------------------------------
// What the fight's files share.

inline bool is_black_boss(const FrameObject& npc) { return value(npc, kNpcType) == kBlackBossNpc; }
inline bool is_black_minion(const FrameObject& npc) { return value(npc, kNpcType) == kBlockrockFlyer; }

// The first N_Black2: where the boss is drawn.
inline Sprite& black_sprite(Frames& frames) { return first_sprite(frames, kBlack2List); }

// fn(sprite) for every N_Black2, whatever is selected.
template <typename Fn>
void each_black_sprite(Frames& frames, Fn&& fn) {
    each_instance(frames, kBlack2List, fn);
}

// fn(sprite) for the N_Black2 sprites that pass keep, whatever was
// selected; whether any did.
template <typename Keep, typename Fn>
bool black_sprites_where(Frames& frames, Keep&& keep, Fn&& fn) {
    return select_each_where(frames, kBlack2List, keep, fn);
}

// Every N_Black2 from its first frame of that animation.
inline void restart_black_sprites(Frames& frames, const std::string& animation) {
    each_black_sprite(frames, [&](Sprite& s) { restart_animation(s, animation); });
}

// Holding a pose: every N_Black2 showing frame `from` or later is put back
// on frame `to` and stopped there.
inline void hold_black_sprites(Frames& frames, int from, int to) {
    black_sprites_where(frames, [&](const Sprite& s) { return s.get_frame() >= from; },
                        [&](Sprite& s) { s.force_frame(to); });
}

// Every N_Black2 put on that frame, then running on from it.
inline void run_black_sprites_from(Frames& frames, int frame) {
    each_black_sprite(frames, [&](Sprite& s) {
        s.force_frame(frame);
        s.resume_animation();
    });
}

// In the attacks: the first selected boss, and its "direction".
inline Sprite& selected_black_boss(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kNpcList).first_selected());
}
inline double black_dir(Frames& frames) { return value(selected_black_boss(frames), kNpcDirection); }

// fn(boss) for each selected NPC (the boss, in the attacks).
template <typename Fn>
void each_selected_boss(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kNpcList), fn);
}

// Every selected boss faces the player.
inline void face_black_boss_to_player(Frames& frames) {
    const double px = player_x(frames);
    each_selected_boss(frames, [&](Sprite& b) { set_value(b, kNpcDirection, sign_of(px - b.exact_x)); });
}

// A leap from the boss's place to (x, y), at `speed` of progress a second,
// carried out by the move runner.
inline void ask_black_leap(Frames& frames, double from_x, double from_y, double x, double y, double speed) {
    const Store w = working(frames);
    w.set(kBlackWasX, from_x);
    w.set(kBlackWasY, from_y);
    w.set(kBlackGoX, x);
    w.set(kBlackGoY, y);
    w.set(kBlackGo, kBlackLeapAsked);
    w.set(kBlackGoSpeed, speed);
}

// The x on the other side of the arena's middle from the first N_Black2,
// `reach` from the middle (the middle itself when it stands there).
inline double black_far_side_x(Frames& frames, double reach) {
    return sign_of(kBlackArenaMiddle - black_sprite(frames).exact_x) * reach + kBlackArenaMiddle;
}
