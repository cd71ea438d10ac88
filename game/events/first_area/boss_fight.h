#pragma once
// The giant of blocky room 12 inside this directory: the kit its groups
// share and the groups the fight's root runs.
//
// The boss is one invisible controller (N_Controller) and fifteen parts
// (Object69) told apart by their number. The controller carries the fight:
// the stage timer and count, the phase with its timer, the sub-state with
// its timer (values of n_controller.h). The phase code moves the body and
// writes the parts' offsets; the rig places every other part from them.
// Timelines are tables of windows on a controller's timer walked in order,
// each row reading the timer afresh.
#include <limits>
#include <span>
#include <utility>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/first_area/first_area.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace boss_fight {

// ---------------------------------------------------------------------------
// Controllers.

inline double phase(const FrameObject& c) { return value(c, kBlockrockBossPhase); }
inline double phase_timer(const FrameObject& c) { return value(c, kBlockrockBossPhaseTimer); }
inline double stage_timer(const FrameObject& c) { return value(c, kBlockrockBossStageTimer); }
inline double stage_count(const FrameObject& c) { return value(c, kBlockrockBossStageCount); }
inline double sub_state(const FrameObject& c) { return value(c, kBlockrockBossSubState); }
inline bool idle(const FrameObject& c) { return phase(c) == kBlockrockPhaseIdle; }
// The stage timer runs: the fight has begun.
inline bool fight_running(const FrameObject& c) { return stage_timer(c) > 0; }
// The side of the player when the step or the fist slam began.
inline double facing(const FrameObject& c) { return value(c, kBlockrockBossDirection); }
// The test that keeps every instance.
inline bool any_instance(const FrameObject&) { return true; }

// act(controllers) with the controllers for which keep(controller) holds
// selected, from the whole list; whether there were any.
template <typename Keep, typename Act>
bool with_controllers(Frames& frames, Keep&& keep, Act&& act) {
    ObjectList& controllers = frames.list(kBossControllerList);
    return select_where(frames, kBossControllerList, std::forward<Keep>(keep), [&] { act(controllers); });
}
// The same from the caller's selection.
template <typename Keep, typename Act>
bool narrow_controllers(Frames& frames, Keep&& keep, Act&& act) {
    ObjectList& controllers = frames.list(kBossControllerList);
    return narrow(frames, kBossControllerList, std::forward<Keep>(keep), [&] { act(controllers); });
}
// fn(controller) for each selected controller.
template <typename Fn>
void each_controller(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kBossControllerList), std::forward<Fn>(fn));
}
// The selected controllers start a phase (its timer is reset by the root
// when it takes the change).
void set_phase(Frames& frames, double phase);
// The selected controllers whose phase timer has reached `length` go back
// to idle with the timer at 0; whether any did.
bool end_phase_at(Frames& frames, double length);

// ---------------------------------------------------------------------------
// Parts.

inline bool is_part(const FrameObject& part, double number) { return value(part, kBossPartNumber) == number; }
inline bool past_set_up(const FrameObject& part) { return value(part, kBossPartSetUp) > 0; }
// +1 for the first part of a pair, -1 for its mirrored partner.
inline double side_of(const Sprite& part) { return sign_of(part.get_scaled_width()); }
// The part turned on by that many degrees.
inline void turn(Sprite& part, double degrees) { part.set_angle(static_cast<float>(part.get_angle() + degrees)); }

// act() with the parts of that number selected, from the whole list;
// whether there were any.
template <typename Act>
bool with_parts(Frames& frames, double number, Act&& act) {
    return select_where(frames, kPartList, value_equals(kBossPartNumber, number), std::forward<Act>(act));
}
// fn(part, controller) for each part of either number (one part, or the
// two of a pair) with its partner among the selected controllers.
template <typename Fn>
void each_part(Frames& frames, double first, double second, Fn&& fn) {
    select_where(
        frames, kPartList, [&](const FrameObject& p) { return is_part(p, first) || is_part(p, second); },
        [&] { each_selected_pair(frames.list(kPartList), frames.list(kBossControllerList), std::forward<Fn>(fn)); });
}
template <typename Fn>
void each_part(Frames& frames, double number, Fn&& fn) {
    each_part(frames, number, number, std::forward<Fn>(fn));
}
// The first part of that number in the list; null when there is none.
inline Sprite* first_part(Frames& frames, double number) {
    return first_instance_where(frames, kPartList, [number](const Sprite& p) { return is_part(p, number); });
}

// Parts 3 and 4 keep their home height while the body bobs or attacks.
void hold_lower_limbs_home(Frames& frames);

// An emitter of the level-wide effects (Randoms of "type" 5) at (x, y),
// truncated, on layer "Sprites", giving off what `kind` (its "value2")
// names: 1 flying pieces, 2 dust, 3 a step's dust.
Sprite& spawn_boss_emitter(Frames& frames, double x, double y, double kind);

// ---------------------------------------------------------------------------
// Timelines.

inline constexpr double kEndless = std::numeric_limits<double>::infinity();
inline constexpr double kKeepTimer = std::numeric_limits<double>::quiet_NaN();

// A stretch of a timer: from `from` up to `to`, which it includes when
// `through` is set.
struct Window {
    double from;
    double to;
    bool through = false;
    constexpr bool holds(double t) const { return t >= from && (through ? t <= to : t < to); }
};
constexpr Window before(double from, double to) { return {from, to, false}; }
constexpr Window through(double from, double to) { return {from, to, true}; }
constexpr Window from_on(double from) { return {from, kEndless, false}; }
constexpr Window always() { return {-kEndless, kEndless, false}; }

// A row of a part's timeline: act(part, controller) for each part whose
// controller's phase timer lies in the window.
using PartStep = void (*)(Frames&, Sprite& part, Sprite& controller);
struct PartRow {
    Window when;
    PartStep act;
};
// The rows in order for one part and its controller, each row reading the
// timer afresh; and for the parts of either number.
void walk_rows(Frames& frames, Sprite& part, Sprite& controller, std::span<const PartRow> rows);
void walk_part_rows(Frames& frames, double first, double second, std::span<const PartRow> rows);
inline void walk_part_rows(Frames& frames, double number, std::span<const PartRow> rows) {
    walk_part_rows(frames, number, number, rows);
}

// A row of a controller's timeline on one of its timers: for the selected
// controllers whose timer lies in the window (and for which `also` holds,
// when given), the timer moves to `timer_after` (unless kKeepTimer), then
// act(), when given, runs with them selected.
struct TimerRow {
    Window when;
    bool (*also)(const FrameObject& controller);
    void (*act)(Frames&);
    double timer_after = kKeepTimer;
};
void walk_timer_rows(Frames& frames, int timer, std::span<const TimerRow> rows);

// ---------------------------------------------------------------------------
// The groups, each on the controllers its caller selected.

void run_boss_stage_control(Frames& frames);
void run_boss_idle(Frames& frames);
void run_boss_step(Frames& frames);
void run_boss_fist_slam(Frames& frames);
void run_boss_fist_pounding(Frames& frames);
void run_boss_rumble(Frames& frames);
void update_boss_rig(Frames& frames);
void update_boss_health_bar(Frames& frames);
void mark_companion_shot_hits(Frames& frames);

}  // namespace boss_fight
