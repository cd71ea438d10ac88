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

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object246.h"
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
inline double sub_state_timer(const FrameObject& c) { return value(c, kBlockrockBossSubStateTimer); }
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
inline double home_y(const FrameObject& part) { return value(part, kBossPartHomeY); }
inline void move_y(Sprite& part, double dy) { part.set_y(part.exact_y + dy); }
// The part moves this share per second of the way to `to`.
inline void ease_y(Sprite& part, double to, double rate) { move_y(part, (to - part.exact_y) * rate * frame_delta); }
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
inline ObjectList& boss_parts(Frames& frames) { return frames.list(kPartList); }
// The first part of that number in the list; null when there is none.
inline Sprite* first_part(Frames& frames, double number) {
    return first_instance_where(frames, kPartList, [number](const Sprite& p) { return is_part(p, number); });
}

// Parts 3 and 4 keep their home height while the body bobs or attacks.
void hold_lower_limbs_home(Frames& frames);

// The player hangs on the spear's wrench point.
inline bool player_wrenching(Frames& frames) {
    return value(player_controller(frames), kMotherMove1) == kStateBolt;
}

// A white flash over the whole room (at its corner, its size), fading by
// `fade`.
Sprite& spawn_room_flash(Frames& frames, double fade);

// The quay the player fights on (an Object246 of its owner).
inline bool boss_platform(const Sprite& block) { return value(block, kSolidBlockOwner) == kSolidBlockBossPlatform; }
// A jaw of the spear (an Effects).
inline bool spear_jaw(const Sprite& e) { return value(e, kEffectsType) == kSpearJawsEffect; }

// The spear goes: its segments, its jaws and the wrench point.
void remove_spear(Frames& frames);

// An emitter of the level-wide effects (Randoms of "type" 5) at (x, y),
// truncated, on the layer ("Sprites" unless said), giving off what `kind`
// (its "value2", values/randoms.h) names: flying pieces (kTrailEmitter), a
// burst of dust (kExplosionRingEmitter), a step's dust (kSidePuffsEmitter).
Sprite& spawn_boss_emitter(Frames& frames, double x, double y, double kind, int layer = kLayerSprites);

// A flyer (an NPC of "type" 6) out of a cloud of dust at (at_x, at_y): it
// flies to a point up to 200 pixels either side of x and 408 to 488 above
// `top`, then homes in on the player; 50 health.
Sprite& spawn_boss_flyer(Frames& frames, double at_x, double at_y, double x, double top);

// An effect of that animation somewhere over the body: up to its image's
// size left of and above its x and home height, within its scaled size
// (the height's draw first), truncated.
Sprite& spawn_on_body(Frames& frames, const Sprite& body, const char* animation, int layer);

// The quays selected carry who stands on them: the player lifted onto the
// first that it stands below, the companions onto theirs (the k-th with
// the k-th quay it stands below, its sprites too), and the quay's props
// (Object219 on frames 98 to 100) with them.
void carry_riders(Frames& frames);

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
// controller's timer (the phase timer unless said) lies in the window.
using PartStep = void (*)(Frames&, Sprite& part, Sprite& controller);
struct PartRow {
    Window when;
    PartStep act;
};
// The rows in order for one part and its controller, each row reading the
// timer afresh; and for the parts of either number.
void walk_rows(Frames& frames, Sprite& part, Sprite& controller, std::span<const PartRow> rows,
               int timer = kBlockrockBossPhaseTimer);
void walk_part_rows(Frames& frames, double first, double second, std::span<const PartRow> rows,
                    int timer = kBlockrockBossPhaseTimer);
inline void walk_part_rows(Frames& frames, double number, std::span<const PartRow> rows,
                           int timer = kBlockrockBossPhaseTimer) {
    walk_part_rows(frames, number, number, rows, timer);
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
