#pragma once
// The hide-and-shoot chase of house room 6, inside this directory: the
// chaser, its bodies, the dialogue lines it opens and the steps its driver
// (run_hide_and_shoot_chase) runs.
//
// The chaser is an NPC of kChaserType, moved by the shared enemy code from
// its values; the driver runs each chaser step with the NPC list narrowed to
// the chasers, so that "the chaser" is the first selected NPC and "every
// chaser" every selected one. Its bodies are the N_HazardArmor instances
// the room places, which the driver keeps on the chasers. The chase's state
// lives in the working store under the kChase... keys.
#include <string>
#include <utility>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object88.h"
#include "game/events/first_area/first_area.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace chase {

// ---------------------------------------------------------------------------
// The chaser and its bodies.

inline bool is_chaser(const FrameObject& npc) { return value(npc, kNpcType) == kChaserType; }
// The first selected NPC: the chaser while the driver has narrowed the list.
inline Sprite& the_chaser(Frames& frames) { return static_cast<Sprite&>(*frames.list(kNpcList).first_selected()); }
template <typename Fn>
void each_chaser(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kNpcList), std::forward<Fn>(fn));
}
template <typename Fn>
void each_body(Frames& frames, Fn&& fn) {
    each_instance(frames, kHazardArmorList, std::forward<Fn>(fn));
}
// fn(body) for the bodies for which keep(body) holds; whether there were any.
template <typename Keep, typename Fn>
bool bodies_where(Frames& frames, Keep&& keep, Fn&& fn) {
    return select_each_where(frames, kHazardArmorList, std::forward<Keep>(keep), std::forward<Fn>(fn));
}
inline auto at_frame(int n) {
    return [n](const Sprite& body) { return body.get_frame() == n; };
}
inline auto plays_at(const char* animation, int n) {
    return [animation, n](const Sprite& body) { return body.is_animation(animation) && body.get_frame() == n; };
}
// The animation set, shown from frame n and played on from there.
inline void play_from_frame(Sprite& body, const char* animation, int n) {
    body.set_animation(animation);
    body.force_frame(n);
    body.resume_animation();
}
// The walk, at its animation speed.
inline void restart_walk(Sprite& body) {
    constexpr float kWalkSpeed = 16;
    restart_animation(body, "Walk");
    body.set_animation_speed(kWalkSpeed);
}
inline void set_moving(Frames& frames, double moving) {
    each_chaser(frames, [moving](Sprite& c) { set_value(c, kNpcMoving, moving); });
}
// A sound panned at the chaser.
inline void play_at_chaser(Frames& frames, double sound, double ratio, double volume_db) {
    call_play_sound_all_npc(frames, sound, ratio, the_chaser(frames).exact_x, volume_db);
}
// Sound 82, the chaser's wind-up and turn.
inline constexpr double kWindUpSound = 82;

// The horizontal distance between the player and x.
inline double player_distance_x(Frames& frames, double x) { return std::abs(player_x(frames) - x); }
inline bool player_hangs(Frames& frames) {
    return value(player_controller(frames), kMotherMoveState) == kMoveStateHanging;
}

// ---------------------------------------------------------------------------
// The dialogue lines of the chase: a box opened on a line of the dialogue
// table, the close request of a box, and the boxes of the lines the chase
// speaks (those whose speaker is the room's watcher).
inline void open_line(Frames& frames, double line) {
    set_value(spawn_at(frames, create_object_88, -2, -2, kLayerHud), kTextLineId, line);
}
inline void request_close(FrameObject& box) {
    constexpr double kKillCountdown = 10;
    set_value(box, kTextKill, kKillCountdown);
    set_value(box, kTextAdvanceRequest, 1);
}
inline void close_line(Frames& frames, double line) {
    each_instance(frames, kTextList, [line](Sprite& box) {
        if (value(box, kTextLineId) == line) request_close(box);
    });
}
inline bool watcher_line(const FrameObject& box) { return value(box, kTextSpeaker) == kHouse6WatcherActor; }
inline void close_watcher_lines(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& box) {
        if (watcher_line(box)) request_close(box);
    });
}

// The chaser lands: dust at its feet, two sounds and a shake.
void land_chaser(Frames& frames);

// ---------------------------------------------------------------------------
// The driver's steps, each with the chasers selected where it acts on them.

// Level changes and turning (hide_and_shoot_moves.cpp).
void update_chaser_level_change(Frames& frames);
void clear_ledge_hide(Frames& frames);
void play_chaser_footsteps(Frames& frames);
// Sight, approach, search and the lines (hide_and_shoot_sight.cpp).
void check_chaser_alerted(Frames& frames);
void update_chaser_approach(Frames& frames);
void run_chaser_search(Frames& frames);
void update_player_hiding(Frames& frames);
void update_taunt_timer(Frames& frames);
// The laser (hide_and_shoot_laser.cpp).
void advance_shot_timer(Frames& frames);
void run_chaser_shot(Frames& frames);
// The cover block, its break and the end (hide_and_shoot_block.cpp).
void update_cover_block_hits(Frames& frames);
void update_block_strength_bar(Frames& frames);
void close_chase_dialogue(Frames& frames);
void run_chase_ending(Frames& frames);

}  // namespace chase
