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

inline void face_player(Frames& frames, Sprite& npc) { set_value(npc, kNpcDirection, side_of_player(frames, npc)); }
// The room's width in frame pixels.
inline double room_width(Frames& frames) {
    return value(level_controller(frames), kLevelControllerWidth) * view_width(frames);
}
// A spot to go to lies this far inside the room at least.
inline constexpr double kRoomMargin = 64;
// Fallen this far below the frame, an NPC is gone with its sprites.
inline constexpr double kFallenBelow = 64;
// The NPC in the view, grown by 64 pixels left and right and 128 below.
bool in_grown_view(Frames& frames, const Sprite& npc);
// The alert mark (frame 33) that follows the NPC.
inline void spawn_alert_mark(Frames& frames, const Sprite& npc) { spawn_warning_marker(frames, npc); }
// The soldier's animation speed at rest and walking.
inline constexpr float kSoldierAnimationSpeed = 18;

// Combat (soldier_combat.cpp): the steps of modes 2 to 5.
void update_enemy_type_18_reposition(Frames& frames, Sprite& npc);
void choose_enemy_type_18_attack(Frames& frames, Sprite& npc);
void update_enemy_type_18_shoot(Frames& frames, Sprite& npc);
void update_enemy_type_18_throw(Frames& frames, Sprite& npc);

}  // namespace isi_soldiers
