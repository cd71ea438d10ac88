#pragma once
// The services of the second stronghold's final fight, the beast of linked
// parts, and the groups its root runs from one file to another. Its root,
// run_ivory_beast_fight, is declared with the Level routines
// (game/events/level/routines.h): the area group that runs it lies in a
// peer directory.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "runtime/tick.h"

// ---------------------------------------------------------------------------
// The fight's routines, acting while the second stronghold is in play and
// its flag is set: the rest pose (every part's easing and turning back to
// 2, its pose offsets cleared, the pose's clocks back to 0 and the body and
// hand of the caller's selection aimed at their rest places), and the end
// of the current move ("me-move1" to "me-move4" 0, "me-string" empty).
void run_concernb_anim_sine(Frames& frames);
void run_concernb_me_string(Frames& frames);
inline constexpr Routine kConcernbAnimSine{run_concernb_anim_sine, 0};
inline constexpr Routine kConcernbMeString{run_concernb_me_string, 0};
inline void call_concernb_anim_sine(Frames& f) { call_routine(f, kConcernbAnimSine); }
inline void call_concernb_me_string(Frames& f) { call_routine(f, kConcernbMeString); }

// ---------------------------------------------------------------------------
// The fight's phase ("me-behave1"): 0 the intro, 1 the first form fights,
// 9 it dies, 10 the second form grows, 11 it fights, 12 the end.
inline constexpr double kBeastIntro = 0;
inline constexpr double kBeastFirstFight = 1;
inline constexpr double kBeastFirstDeath = 9;
inline constexpr double kBeastReassembly = 10;
inline constexpr double kBeastSecondFight = 11;
inline constexpr double kBeastEnd = 12;
// The poses ("anim"): the first form's idle, rise, body slam, rattle,
// shove and hand slam; the second form's climb and death.
inline constexpr double kBeastPoseIdle = 1;
inline constexpr double kBeastPoseRise = 2;
inline constexpr double kBeastPoseBodySlam = 3;
inline constexpr double kBeastPoseRattle = 4;
inline constexpr double kBeastPoseShove = 5;
inline constexpr double kBeastPoseHandSlam = 7;
inline constexpr double kBeastPoseClimb = 20;
inline constexpr double kBeastPoseDeath = 21;

// The phase machine, first of the root's groups; the set-up of the second
// form when the first form's death asks for it.
void update_ivory_beast_phase(Frames& frames);
void create_ivory_beast_second_form(Frames& frames);
// The move choice of phase 1.
void time_ivory_beast_moves(Frames& frames);
// The part chain of each form, on the parts of that form selected.
void chain_beast_first_form(Frames& frames);
void chain_beast_second_form(Frames& frames);
// The cores and the second form's body; the boss bar, on its selected
// items with global values 0 and 3 at 0.
void update_beast_cores_and_body(Frames& frames);
void update_beast_health_bar(Frames& frames);

// The first form's poses, on its parts selected; its current move and
// the line that keeps the player out of the view's right part; the
// developer keys.
void run_ivory_beast_poses(Frames& frames);
void run_ivory_beast_move(Frames& frames);
void run_beast_developer_keys(Frames& frames);

// The rising elevator stage while "elevatin" exists; the royal aftermath on
// the royal's actors selected while "roystuff" exists.
void run_beast_elevator(Frames& frames);
void run_royal_aftermath(Frames& frames);

// A part drawn at twice its image's size plus (across, down) pixels: the
// goop's throb, the dying form's swelling sac.
inline void swell_beast_part(Sprite& part, double across, double down) {
    part.set_width(static_cast<float>(2.0 * part.get_image_width() + across));
    part.set_height(static_cast<float>(2.0 * part.get_image_height() + down));
}

// The first form's death (phase 9), every tick of it.
void run_first_form_death(Frames& frames);

// The second form's poses, on its parts selected, and its death, which
// they run.
void run_ivory_beast_second_form(Frames& frames);
void run_beast_second_form_death(Frames& frames);

// fn(part) for each selected part of the beast with that id (its O); the
// selection comes back after.
template <typename Fn>
bool on_part(Frames& frames, double id, Fn&& fn) {
    return narrow_each(frames, kPartList, value_equals(kRigPartNumber, id), fn);
}
inline void set_part_k(Frames& frames, double id, double k) {
    on_part(frames, id, [k](Sprite& p) { set_value(p, kRigAngleOffsetK, k); });
}
// A pose's clock ("anim_add", in ticks) and eased factor ("anim_lerp").
inline double pose_clock(Frames& frames) { return working(frames).number(kWormAnimAdd); }
inline double pose_lerp(Frames& frames) { return working(frames).number(kWormAnimLerp); }
inline bool in_pose_window(Frames& frames, double from, double to) {
    return pose_clock(frames) >= from && pose_clock(frames) < to;
}
// The eased factor held at 1 at the most; advanced first by rate per
// second.
inline double cap_lerp(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kWormAnimLerp) >= 1) w.set(kWormAnimLerp, 1);
    return pose_lerp(frames);
}
inline double ease(Frames& frames, double rate) {
    working(frames).add(kWormAnimLerp, frame_delta * rate);
    return cap_lerp(frames);
}
// A step whose factor reached exactly 1 hands over: the clock jumps and
// the factor starts again from 0.
inline bool step_done(Frames& frames, double next_clock) {
    const Store w = working(frames);
    if (w.number(kWormAnimLerp) != 1) return false;
    w.set(kWormAnimLerp, 0);
    w.set(kWormAnimAdd, next_clock);
    return true;
}
// A blob of goop made at (x, y) on that layer: "Goop 1" to "Goop 4" (the
// first draw), flung at `speed` toward direction() (the second draw),
// fading from `opacity` by 500, spinning (the third draw) and falling by
// gravity() (the fourth).
template <typename Direction, typename Gravity>
Sprite& fling_beast_goop(Frames& frames, double x, double y, int layer, double speed, double opacity,
                         Direction&& direction, Gravity&& gravity) {
    Sprite& goop = spawn_at(frames, create_Effects, x, y, layer);
    goop.set_animation("Goop " + std::to_string(random(4) + 1));
    set_value(goop, kEffectsMoveDir, direction());
    set_value(goop, kEffectsMoveSpeed, speed);
    set_value(goop, kEffectsOpacity, opacity);
    set_value(goop, kEffectsSubOpacity, 500);
    set_value(goop, kEffectsAngle, random(4000) - 2000);
    set_value(goop, kEffectsGravity, gravity());
    return goop;
}
// A drop of goop dripping from the part, `above` pixels over its y at
// the most and up to `spread` - 1 below that (the draws: its speed, its
// height, its place across), on layer "Front".
void drip_beast_goop(Frames& frames, const Sprite& part, double above, int spread);

// The strings, strands and leaves of the fight, each tick; the lightning,
// once "thundar" has run out and a storm sky piece stands.
void update_beast_fight_effects(Frames& frames);
void strike_thunder(Frames& frames);
