#pragma once
// What the isi soldiers' files share: an NPC's soldiers (the N_Soldier
// sprites whose value A is its "id") and the steps each file runs for the
// others. Each step is given one soldier NPC with its soldiers selected;
// an action on "the soldier" is taken by each selected one, a number read
// from it comes from the first.
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_soldier.h"
#include "game/events/third_area/isi_enemies.h"

namespace isi_soldiers {

// The NPC's soldiers, out of the whole list, selected while act() runs;
// false when it has none.
template <typename Act>
bool with_soldiers(Frames& frames, const Sprite& npc, Act&& act) {
    return select_where(frames, kSoldierList, value_equals(kSoldierNpcId, value(npc, kNpcId)), std::forward<Act>(act));
}

// The NPC alone selected in the NPC list while act() runs.
template <typename Act>
void with_npc_alone(Frames& frames, const Sprite& npc, Act&& act) {
    select_where(frames, kNpcList, [&](const Sprite& o) { return &o == &npc; }, std::forward<Act>(act));
}

// fn(soldier) for each selected soldier for which keep(soldier) holds.
template <typename Keep, typename Fn>
void each_soldier(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kSoldierList, std::forward<Keep>(keep), std::forward<Fn>(fn));
}
template <typename Fn>
void each_soldier(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kSoldierList), std::forward<Fn>(fn));
}
inline Sprite& first_soldier(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kSoldierList).first_selected());
}
// The selected soldiers in that mode.
inline auto in_mode(double mode) { return value_equals(kSoldierMode, mode); }

// The side of the player seen from the NPC: -1, 1, or 0 level with it.
inline double side_of_player(Frames& frames, const Sprite& npc) { return sign_of(player_x(frames) - npc.exact_x); }
inline void face_player(Frames& frames, Sprite& npc) { set_value(npc, kNpcDirection, side_of_player(frames, npc)); }
// The player controller sees the NPC through the shared sight test.
inline bool sees_player(const Sprite& npc) { return value(npc, kNpcFindPlayer) == kFindPlayerSeen; }
// The room's width in frame pixels.
inline double room_width(Frames& frames) {
    return value(level_controller(frames), kLevelControllerWidth) * view_width(frames);
}
// The sight alert's test: the NPC sees the player, stands on the ground,
// and their middles lie within 128 in height and 960 across.
bool player_noticed(Frames& frames, const Sprite& npc);
// A spot to go to lies this far inside the room at least.
inline constexpr double kRoomMargin = 64;
// Fallen this far below the frame, an NPC is gone with its sprites.
inline constexpr double kFallenBelow = 64;
// The NPC in the view, grown by 64 pixels left and right and 128 below.
bool in_grown_view(Frames& frames, const Sprite& npc);
// The animation of that name, restarted, unless it shows already.
void show_animation(Sprite& sprite, const char* name);
// The alert mark (frame 33) that follows the NPC.
inline void spawn_alert_mark(Frames& frames, const Sprite& npc) { spawn_warning_marker(frames, npc); }
// The NPC's position as its sprite keeps it at set-up: "x+y".
inline std::string position_text(const Sprite& npc) {
    return number_to_string(npc.get_x()) + "+" + number_to_string(npc.get_y());
}
// The beating of a soldier or shielder NPC: its reward (with it alone
// selected), immunity, the hit pause and its sound through the kind's
// thunk, and its facing toward the player.
void beat_npc(Frames& frames, Sprite& npc, void (*play_sound)(Frames&, double, double, double, double));
// The soldier's animation speed at rest and walking.
inline constexpr float kSoldierAnimationSpeed = 18;

// Combat (soldier_combat.cpp): the steps of modes 2 to 5.
void update_enemy_type_18_reposition(Frames& frames, Sprite& npc);
void choose_enemy_type_18_attack(Frames& frames, Sprite& npc);
void update_enemy_type_18_shoot(Frames& frames, Sprite& npc);
void update_enemy_type_18_throw(Frames& frames, Sprite& npc);

}  // namespace isi_soldiers
