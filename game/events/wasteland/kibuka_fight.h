#pragma once
// What the files of the puppet fight share: the parts and the boss
// controller read by name, and the groups that its frame runs.
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "game/events/wasteland/wasteland.h"
#include "runtime/color.h"

namespace kibuka {

inline double part_number(const FrameObject& part) { return value(part, kKibukaPartNumber); }
inline auto part_numbered(double number) { return value_equals(kKibukaPartNumber, number); }
inline double facing(const FrameObject& c) { return value(c, kBossControllerFacing); }
inline double phase(const FrameObject& c) { return value(c, kBossControllerPhase); }
inline double move(const FrameObject& c) { return value(c, kBossControllerMove); }
inline double move_timer(const FrameObject& c) { return value(c, kBossControllerMoveTimer); }
inline double phase_timer(const FrameObject& c) { return value(c, kBossControllerPhaseTimer); }
inline double ground(const FrameObject& c) { return value(c, kBossControllerGroundY); }
inline void set_phase_timer(FrameObject& c, double z) { set_value(c, kBossControllerPhaseTimer, z); }
inline ObjectList& controller_list(Frames& frames) { return frames.list(kBossControllerList); }

// Controller tests on the phase timer: from `from` up to (not including)
// `to`; from `from` on; below `to`.
inline auto timer_within(double from, double to) {
    return [from, to](const FrameObject& c) { return phase_timer(c) >= from && phase_timer(c) < to; };
}
inline auto timer_from(double from) {
    return [from](const FrameObject& c) { return phase_timer(c) >= from; };
}
inline auto timer_below(double to) {
    return [to](const FrameObject& c) { return phase_timer(c) < to; };
}

inline bool is_hit_body(const FrameObject& npc) { return value(npc, kNpcType) == kKibukaHitBody; }
inline bool is_placeholder(const FrameObject& npc) { return value(npc, kNpcType) == kAgentPlaceholder; }
inline bool is_agent_on_foot(const FrameObject& npc) { return value(npc, kNpcType) == kRoyalAgent; }
inline bool is_arm(const FrameObject& p) { return in_range(part_number(p), kKibukaArm5, kKibukaArm6); }
inline bool is_foot(const FrameObject& p) { return in_range(part_number(p), kKibukaLeg1, kKibukaLeg2); }

// The middle of the camera's bounds, worked out in single precision.
inline double arena_middle(Frames& frames) {
    const Sprite& view = camera(frames);
    return static_cast<float>((value(view, kScrollLeft) + value(view, kScrollRight)) * 0.5);
}

// The pose resets, each with the boss controllers selected: a clears the
// parts' poses, b ends the move, c clears the feet; the phases run them in
// one of these two orders.
inline void reset_pose_acb(Frames& frames) {
    call_routine<kBossControllerList>(frames, kWastelandRoutineA);
    call_routine<kBossControllerList>(frames, kWastelandRoutineC);
    call_routine<kBossControllerList>(frames, kWastelandRoutineB);
}
inline void reset_pose_abc(Frames& frames) {
    call_routine<kBossControllerList>(frames, kWastelandRoutineA);
    call_routine<kBossControllerList>(frames, kWastelandRoutineB);
    call_routine<kBossControllerList>(frames, kWastelandRoutineC);
}

// A sound of the puppet, with its parts and controllers selected.
inline void part_sound(Frames& frames, double sample, double rate, double x, double db) {
    call_play_sound_all_object69_n_controller(frames, sample, rate, x, db);
}

// A particle emitter (Randoms of the emitter type) on that layer; the
// values given as 0 keep the type's own. value2 steers the particle code's
// look, value5 its size, value6 its fade and value7 its count.
struct Emitter {
    double value2;
    double value3 = 0;
    double value4 = 0;
    double value5 = 0;
    double value6 = 0;
    double value7 = 0;
};
Sprite& emit(Frames& frames, double x, double y, int layer, const Emitter& e);
// The colour of the wasteland's sand, and a puff of it on the sprites layer.
inline constexpr Color kSand{254, 237, 186, 255};
Sprite& puff(Frames& frames, double x, double y, const Emitter& e);
// A muzzle flash at (x, y) on the sprites layer.
void muzzle_flash(Frames& frames, double x, double y);
// The arms held drawn back: arm 5 on frame 3, arm 6 on frame 4.
void hold_arms_back(Frames& frames);
// A white flash the size of the room that follows the view, moved to the back
// of its layer when asked.
Sprite& flash_room(Frames& frames, bool to_back);

// The first part of that number in the whole list; null when none.
inline Sprite* first_part(Frames& frames, double number) {
    return first_instance_where(frames, kPartList, part_numbered(number));
}
inline Sprite* first_head(Frames& frames) { return first_part(frames, kKibukaHead); }
// Every part of the whole list takes the colour, keeping its alpha.
inline void tint_every_part(Frames& frames, const Color& colour) {
    each_instance(frames, kPartList, [&](Sprite& part) { tint_with(part, colour); });
}

// Every instance of the list selected while act() runs; the list's own
// selection comes back.
template <typename Act>
void with_all(Frames& frames, int list, Act&& act) {
    select_where(frames, list, [](const FrameObject&) { return true; }, std::forward<Act>(act));
}

// fn(head, controller) for the k-th head of the whole part list with the
// k-th of the controllers selected, counting round them.
template <typename Fn>
void each_head_with_controller(Frames& frames, Fn&& fn) {
    ObjectList& controllers = frames.list(kBossControllerList);
    select_where(frames, kPartList, part_numbered(kKibukaHead),
                 [&] { each_selected_pair(frames.list(kPartList), controllers, std::forward<Fn>(fn)); });
}

// fn(part) for every part of the whole list that passes keep, in list order.
template <typename Keep, typename Fn>
void each_part(Frames& frames, Keep&& keep, Fn&& fn) {
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (keep(part)) fn(part);
    });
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
// The groups of the other phases: the missile volley (kibuka_attacks.cpp)
// and the arm cycle of the last stand (kibuka_last_stand.cpp).
void update_missile_volley(Frames& frames);
void run_kibuka_arm_cycle(Frames& frames);
// The agent on foot made where the first placeholder stood, the
// placeholders gone and the agent's weapon timer back to 0; nothing
// without a placeholder.
void replace_placeholder_with_agent(Frames& frames);
// The royal-bomb tip over the agent: the agent's own prompt closes, a new
// tip is made and "royalbombtip" is inserted (phase 3 shows it).
void show_royal_bomb_tip(Frames& frames);

}  // namespace kibuka
