#pragma once
// The fighters' fight of blocky room 5, inside this directory: its clock
// timeline, its three actors and the kit its phases share.
//
// The foe is three instances sharing one id: the controller (N_Controller,
// its value kBossControllerId; position, motion and state), the hurt box
// (an NPC of that "id") and the body (an Object162 of kind
// kObject162KindFoeBody, its kObject162Id). The whole fight is one timeline
// on the room scene's clock (the reference object's kReferenceSceneClock):
// phase 1 below 2300, phase 2 below 2900, phase 3 from 2900.
#include <limits>
#include <span>
#include <utility>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/first_area/first_area.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace fighters {

// ---------------------------------------------------------------------------
// The timeline: a table of clock windows walked in order. A row runs while
// the clock, read afresh for each row, lies in [from, to); a row with a
// clock after moves the clock there first, so that it runs once.
inline constexpr double kNoBound = std::numeric_limits<double>::infinity();
inline constexpr double kKeepClock = std::numeric_limits<double>::quiet_NaN();

struct ClockWindow {
    double from;
    double to;
    void (*act)(Frames&);
    double clock_after = kKeepClock;
};
// Rows for every tick, and from a time on, and below one.
constexpr ClockWindow always(void (*act)(Frames&)) { return {-kNoBound, kNoBound, act}; }
constexpr ClockWindow from(double start, void (*act)(Frames&)) { return {start, kNoBound, act}; }
constexpr ClockWindow below(double end, void (*act)(Frames&)) { return {-kNoBound, end, act}; }

void walk_timeline(Frames& frames, std::span<const ClockWindow> rows);

// The clock moved on by the tick, in sixtieths of a second.
void advance_clock(Frames& frames);

// ---------------------------------------------------------------------------
// The arena: the floor's flat height (the foe bursts out of it there), the
// depth the foe rumbles at under it, and the arena's middle.
inline constexpr double kFloorY = 640;
inline constexpr double kUnderFloorY = 704;
inline constexpr double kArenaMiddle = 640;

// ---------------------------------------------------------------------------
// The actors.

// Whether the hurt box (or body) belongs to the controller: its "id" (or
// kObject162Id) is the controller's id.
bool hurt_box_of(const FrameObject& hurt_box, const FrameObject& controller);
bool body_of(const FrameObject& body, const FrameObject& controller);
bool is_foe_body(const FrameObject& o);
bool is_pillar(const FrameObject& o);
// A ground piece the foe lands on: not one of the floor's two end ramps,
// and below the top of the room.
bool is_landing_ground(const FrameObject& ground);

// The first controller instance (the list's default one while it is empty),
// and the first selected one (the first instance while none is selected).
Sprite& first_foe(Frames& frames);
Sprite& selected_foe(ObjectList& controllers);

// act() with the hurt boxes paired with the selected controllers selected,
// when there are any; the selections come back afterwards.
template <typename Act>
bool with_paired_hurt_boxes(Frames& frames, Act&& act) {
    return select_where(frames, kNpcList, paired_with(frames.list(kBossControllerList), hurt_box_of),
                        std::forward<Act>(act));
}

// fn(instance) for every instance of the list, whatever is selected.
template <typename Fn>
void each_foe(Frames& frames, Fn&& fn) {
    each_instance(frames, kBossControllerList, std::forward<Fn>(fn));
}
bool any_pillar(Frames& frames);

// act() on the controllers for which keep(controller) holds, selected (from
// the whole list); whether there were any.
template <typename Keep, typename Act>
bool with_foes_where(Frames& frames, Keep&& keep, Act&& act) {
    ObjectList& controllers = frames.list(kBossControllerList);
    return select_where(frames, kBossControllerList, std::forward<Keep>(keep), [&] { act(controllers); });
}

// ---------------------------------------------------------------------------
// The scene kit.

// Five clouds of smoke where the floor bursts, at the first controller's x.
void spawn_eruption_smoke(Frames& frames);
// Three puffs under the foe as it lands.
void spawn_landing_smoke(Frames& frames, const Sprite& controller);
// An "Explosion 1" drifting up from round the controller (the trail and the
// rising explosions).
Sprite& spawn_rising_puff(Frames& frames, const Sprite& controller);
// The rumble under the floor at -6 and -8 dB (-4 dB: play_floor_rumble_minus4).
void play_floor_rumble_minus6(Frames& frames);
void play_floor_rumble_minus8(Frames& frames);
// Every controller that has run up 8 units of its rumble timer spends them
// and the rumble starts again.
void rumble_every_8(Frames& frames, void (*rumble)(Frames&));
// The hurt boxes paired with the foe shut (no weaknesses) or open to the
// player's attacks; with AlsoSeen::kYes their "seeme" follows (0 shut, 1
// open).
enum class AlsoSeen { kNo, kYes };
void close_hurt_box(Frames& frames, AlsoSeen seen);
void open_hurt_box(Frames& frames, AlsoSeen seen);
// The foe bursts out of the floor: the rumble stops, sounds 27 and 29 at
// `volume_db` from the room's middle, the camera shakes hard.
void burst_from_floor(Frames& frames, double volume_db);
// Then the hurt boxes open, five clouds of smoke rise and the pillars
// follow the bulge.
void open_out_of_floor(Frames& frames, AlsoSeen seen);
// The bulge of the floor: its peak's height and x.
void set_bulge_y(Frames& frames, double y);
void set_bulge_x(Frames& frames, double x);
// Half the room's width, and that point of the view (for panning).
double room_middle(Frames& frames);
double view_middle(Frames& frames);
// Every pillar aims at a fresh height in the rumble's range, 610 to 670.
void rumble_pillar(Sprite& pillar);
// Every pillar back to the flat floor, not following the bulge.
void flatten_pillars(Frames& frames);
void pillars_follow_bulge(Frames& frames);
// The controllers selected are put on the ground pieces selected: the k-th
// controller stands on the k-th piece, counting round.
void stand_on_ground(Frames& frames, ObjectList& controllers);

// ---------------------------------------------------------------------------
// The phases.

void run_fighters_ground_cycle(Frames& frames);
void run_fighters_drop_attack(Frames& frames);
void run_fighters_rolling_phase(Frames& frames);
void run_fighters_defeat(Frames& frames);

}  // namespace fighters
