#pragma once
// What the two files of the third area's enemy of type 17 share: the
// attacks, the catch, the stun and the release (isi_type17_attacks.cpp),
// which the per-NPC mode machine (isi_type17_body.cpp) runs. Each runs
// for the mode machine's NPC with the Object167 selection holding that
// NPC's bodies, narrows it as it needs and gives it back.
#include "game/definitions/values/object167.h"
#include "game/events/third_area/isi_enemies.h"

namespace isi_type17 {

// The first selected body: "the body" whose x, y and edges the steps read.
inline Sprite& first_body(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kObject167List).first_selected());
}
// fn(body) for each selected body.
template <typename Fn>
void each_body(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kObject167List), std::forward<Fn>(fn));
}
// Narrows the body selection, runs act() when any remain, gives it back.
// Most of the mode machine's blocks find none of an NPC's bodies in their
// state, and tell so without saving the selection (the whole body list).
template <typename Keep, typename Act>
bool bodies_where(Frames& frames, Keep&& keep, Act&& act) {
    return narrow_if_any(frames, kObject167List, std::forward<Keep>(keep), std::forward<Act>(act));
}
// The attack cool-down after set-up and after each attack.
inline constexpr double kAfterAttackCooldown = -50;
inline double mode_of(const FrameObject& body) { return value(body, kHostMode); }
inline double clock_of(const FrameObject& body) { return value(body, kHostModeClock); }
// The body's mode entered afresh, its clock at `clock`.
inline void enter_mode(FrameObject& body, double mode, double clock) {
    set_value(body, kHostMode, mode);
    set_value(body, kHostModeClock, clock);
}
// A sound of the enemy, panned at its first selected body.
void play_body_sound(Frames& frames, double sample, double rate, double volume);

void update_enemy_type_17_stomp(Frames& frames, Sprite& npc);
void update_enemy_type_17_throw(Frames& frames, Sprite& npc);
void catch_explosive_by_enemy_type_17(Frames& frames, Sprite& npc);
// With the Effects that overlap the NPC selected.
void stun_enemy_type_17_by_own_projectile(Frames& frames, Sprite& npc);
void update_enemy_type_17_stun(Frames& frames, Sprite& npc);

}  // namespace isi_type17
