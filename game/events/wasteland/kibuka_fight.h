#pragma once
// What the files of the puppet fight share: the parts and the boss
// controller read by name, and the groups that its frame runs.
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/vocabulary.h"
#include "game/events/wasteland/wasteland.h"

namespace kibuka {

inline double part_number(const FrameObject& part) { return value(part, kKibukaPartNumber); }
inline auto part_numbered(double number) { return value_equals(kKibukaPartNumber, number); }
inline double facing(const FrameObject& c) { return value(c, kBossControllerFacing); }
inline double phase(const FrameObject& c) { return value(c, kBossControllerPhase); }
inline double move(const FrameObject& c) { return value(c, kBossControllerMove); }
inline double move_timer(const FrameObject& c) { return value(c, kBossControllerMoveTimer); }

// The first part of that number in the whole list; null when none.
inline Sprite* first_part(Frames& frames, double number) {
    return first_instance_where(frames, kPartList, part_numbered(number));
}

// Every instance of the list selected while act() runs; the list's own
// selection comes back.
template <typename Act>
void with_all(Frames& frames, int list, Act&& act) {
    select_where(frames, list, [](const FrameObject&) { return true; }, std::forward<Act>(act));
}

// The boss controllers that pass `keep`, from the whole list, selected
// while act() runs; nothing when none passes.
template <typename Keep, typename Act>
bool with_controllers(Frames& frames, Keep&& keep, Act&& act) {
    return select_where(frames, kBossControllerList, std::forward<Keep>(keep), std::forward<Act>(act));
}

// The same from the controllers the caller selected.
template <typename Keep, typename Act>
bool narrow_controllers(Frames& frames, Keep&& keep, Act&& act) {
    return narrow(frames, kBossControllerList, std::forward<Keep>(keep), std::forward<Act>(act));
}

// The rig (kibuka_rig.cpp), the moves (kibuka_moves.cpp) and the phase
// group (kibuka_phases.cpp).
void update_kibuka_rig(Frames& frames);
void hold_kibuka_feet_on_ground(Frames& frames);
void update_kibuka_moves(Frames& frames);
void run_kibuka_phases(Frames& frames);
// The royal-bomb tip over the agent: the agent's own prompt closes, a new
// tip is made and "royalbombtip" is inserted (phase 3 shows it).
void show_royal_bomb_tip(Frames& frames);

}  // namespace kibuka
