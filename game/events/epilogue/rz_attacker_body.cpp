// The attacker's body between its poses: the anchor, the core and part 6
// breathe (and with the anchor the whole rig's scale), and shake now and
// then; at half health the attacker bursts open once (its parts change
// their look and are marked damaged, the anchor drips, the core pulses red,
// debris flies, the game slows down and the attacks go to the orbiter); and
// when the summoner breaks it up every part but the tether and the core
// goes, each undamaged one with a burst. The attacker's group runs these
// with its copy's timers: animate_attacker_parts, shake_attacker_parts,
// run_attacker_anchor_group, check_attacker_half_health,
// drip_attacker_anchor, run_attacker_breakup and break_attacker_parts in the
// house's room, their _extra twins in the extra rooms, one body each.
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_attacker_body_cpp {

using rz::FightCopy;
using rz::kPhaseBrokenUp;
using rz::kPhaseDefeated;
using rz::wrap_below_360;

constexpr double kDamaged = 1;

auto of_kind(double kind) { return value_equals(kAttackerPartKind, kind); }


// ---------------------------------------------------------------------------
// Breathing and shakes.

constexpr double kBreathPerSecond = 80;
constexpr double kBreathDepth = 10;

// The selected parts' phase moves on; their direction and rotation offsets
// follow it, the second lagging by `lag` and the rotation by `lag` more.
void breathe(ObjectList& parts, double lag) {
    each_selected(parts, [](Sprite& p) { add_value(p, kAttackerPartPhase, frame_delta * kBreathPerSecond); });
    each_selected(parts, [lag](Sprite& p) {
        set_value(p, kAttackerPartDirectionExtra,
                  sin_degrees(value(p, kAttackerPartPhase) - lag) * kBreathDepth + kBreathDepth);
    });
    each_selected(parts, [lag](Sprite& p) {
        set_value(p, kAttackerPartTurnExtra,
                  sin_degrees(value(p, kAttackerPartPhase) - lag - 15) * kBreathDepth + kBreathDepth);
    });
}

void wrap_part_phase(ObjectList& parts) {
    each_selected(parts, [](Sprite& p) { wrap_below_360(p, kAttackerPartPhase); });
}

// The core widens and narrows at twice the breath; its height keeps the
// image's proportions (an image of no width keeps the height it has).
void breathe_core(ObjectList& cores) {
    each_selected(cores, [](Sprite& core) {
        set_width(core, core.get_image_width() * 2 + sin_degrees(2 * value(core, kAttackerPartPhase)) * 10);
        keep_height_in_proportion(core);
    });
}

void flip_part_shake(ObjectList& parts) {
    each_selected(parts, [](Sprite& p) {
        if (value(p, kAttackerPartShake) == 0) set_value(p, kAttackerPartShake, 2);
    });
    each_selected(parts, [](Sprite& p) { set_value(p, kAttackerPartShake, -value(p, kAttackerPartShake)); });
    each_selected(parts, [](Sprite& p) {
        if (value(p, kAttackerPartShakeTime) <= 0) set_value(p, kAttackerPartShake, 0);
    });
}

// Each roll is one draw per part, in selection order; a roll of 0 or less
// starts no shake. When both timers fire in one tick the second roll
// stands.
struct ShakeRoll {
    LevelTimer rz::AttackerTimers::*timer;
    double seconds;
    int spread;
};
constexpr ShakeRoll kShakeRolls[] = {
    {&rz::AttackerTimers::shake, 1, 40},
    {&rz::AttackerTimers::long_shake, 2.8, 30},
};

void shake_attacker_parts(Frames& frames, const FightCopy& copy) {
    ObjectList& parts = frames.list(kPartList);
    for (const ShakeRoll& roll : kShakeRolls) {
        if (!every(frames, copy.attacker.*roll.timer, roll.seconds)) continue;
        each_selected(parts, [&](Sprite& p) { set_value(p, kAttackerPartShakeTime, random(roll.spread) - 15); });
        each_selected(parts, [](Sprite& p) { set_value(p, kAttackerPartShake, 0); });
    }
    narrow(frames, kPartList, [](const Sprite& p) { return value(p, kAttackerPartShakeTime) > 0; }, [&] {
        each_selected(parts, [](Sprite& p) { add_value(p, kAttackerPartShakeTime, -sixtieths()); });
        flip_part_shake(parts);
    });
}

bool breathes(const FrameObject& p) {
    const double c = value(p, kAttackerPartKind);
    return in_range(c, kAttackerAnchor, kAttackerMounted6) && c != kAttackerTether;
}

// ---------------------------------------------------------------------------
// Debris: the pieces, splashes and puffs of a burst, at a part a.

// A piece flung from the part: its direction base + sign x random(spread).
struct DebrisAim {
    double base;
    double sign;
    int spread;
};
constexpr DebrisAim kDebrisRight{200, 1, 600};
constexpr DebrisAim kDebrisLeft{-200, -1, 600};
constexpr DebrisAim kDebrisAnyWay{-600, 1, 1200};

// The numbers are drawn in the order gravity, direction, frame, then the
// y offset and the x offset.
void spawn_debris_piece(Frames& frames, const Sprite& a, const DebrisAim& aim) {
    const int gravity = random(150) - 350;
    const double direction = aim.base + aim.sign * random(aim.spread);
    const int frame = 10 + random(2);
    const double y = a.get_y() - 192 + random(384);
    const double x = a.get_x() + 32 + random(128);
    call_spawn_effects(frames, kSpritesLayerName, x, y,
                       "AnimFrame," + int_to_string(frame) + ",#MoveDir," + int_to_string(double_to_int(direction)) +
                           ",#MoveSpeed,-2000,#Gravity," + int_to_string(gravity) +
                           ",#Opacity,800,#SubOpacity,600,#Angle,800");
}

void spawn_anchor_debris_pair(Frames& frames, const Sprite& a) {
    spawn_debris_piece(frames, a, kDebrisRight);
    spawn_debris_piece(frames, a, kDebrisLeft);
}

void spawn_part_shard(Frames& frames, const Sprite& a) { spawn_debris_piece(frames, a, kDebrisAnyWay); }

// A splash of goo from (dx, dy) off the part.
struct Splash {
    double dx;
    double dy;
    int angle;
    int direction;
    int gravity;
    int sub_opacity;
};
void spawn_splash(Frames& frames, const Sprite& a, const Splash& s) {
    call_spawn_effects(frames, kSpritesLayerName, a.get_x() + s.dx, a.get_y() + s.dy,
                       "Animation,Default3,AnimFrame,42,Angle," + int_to_string(s.angle) + ",#MoveDir," +
                           int_to_string(s.direction) + ",#MoveSpeed,-1500,#Gravity," + int_to_string(s.gravity) +
                           ",#Opacity,700,#SubOpacity," + int_to_string(s.sub_opacity) +
                           ",Width*,1,Height*,1,#Resize,-40,#Angle,600");
}
constexpr Splash kAnchorSplashes[] = {
    {60, -128, 45, 150, -150, 800},
    {80, 0, 0, -125, 0, 810},
    {70, 128, 185, 180, 50, 800},
};

void spawn_part_splash(Frames& frames, const Sprite& a) {
    spawn_splash(frames, a, {60, -128, 45, random(500) - 250, -150, 800});
}

// A puff of smoke drifting from (a.x + 128, a.y - 64), turning at a random
// speed; `size` is put before its motion ("" for the full size).
void spawn_puff(Frames& frames, const Sprite& a, const char* size, int direction) {
    call_spawn_effects(frames, kSpritesLayerName, a.get_x() + 128, a.get_y() - 64,
                       std::string("Animation,Default2,AnimFrame,107,") + size + "#MoveDir," +
                           int_to_string(direction) + ",#MoveSpeed,250,#SlowDown,250,#Opacity,50,#SubOpacity,30,#Angle," +
                           int_to_string(100 + random(200)));
}

void spawn_part_debris(Frames& frames, const Sprite& a) {
    for (int i = 0; i < 4; ++i) spawn_part_shard(frames, a);
    for (int i = 0; i < 2; ++i) spawn_part_splash(frames, a);
    spawn_puff(frames, a, "Width*,0.6,Height*,0.6,", -90);
}

// The red goop that bursts from a part breaking open.
void spawn_goop_burst(Frames& frames, const Sprite& a) {
    call_spawn_effects(frames, kFrontLayerName, a.get_x() + 160, a.get_y() - 96,
                       "Animation,Goop Blast,Angle,90,Width*,2,Height*,2,#AnimDestroy,1,Filter,255,AnimSpeed,8");
}

// ---------------------------------------------------------------------------
// Half health.

constexpr double kHalfHealthSlowMotion = 80;
constexpr double kBreakSlowMotion = 60;
constexpr const char* kHalfHealthFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,50,Opacity,50,#SubOpacity,50,Filter,255";

// The cycle of attacks drops any shots still due and goes to the orbiter.
void burst_attacker_anchor(Frames& frames) {
    const Sprite& a = first_selected_part(frames);
    for (int i = 0; i < 10; ++i) spawn_anchor_debris_pair(frames, a);
    for (const Splash& s : kAnchorSplashes) spawn_splash(frames, a, s);
    spawn_puff(frames, a, "", -45);
    spawn_puff(frames, a, "", 45);
    const Store w = working(frames);
    w.set(kRzAction, rz::kActionOrbiter);
    w.set(kRzActionClock, 0);
    w.set(kRzActionCount, 0);
}

bool at_half_health(const FrameObject& box) { return value(box, kNpcHealth) <= value(box, kNpcMaxHealth) * 0.5; }

// The selected hit boxes and anchor parts.
void fire_half_health(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& box) { set_string(box, kNpcStrWeaknesses, kWeaknessesOpen); });
    set_global(frames, kGlobalScratch37, 1);
    each_selected(frames.list(kPartList), [](Sprite& p) { set_value(p, kAttackerPartDamaged, kDamaged); });
    set_global(frames, kGlobalSlowMotion, kHalfHealthSlowMotion);
    const double x = first_sprite(frames, kFitzroyList).get_x();
    call_play_sound_all_object69_npc(frames, 27, 0.6, x, -4);
    call_play_sound_all_object69_npc(frames, 29, 0.8, x, -2);
    call_play_sound_all_object69_npc(frames, 116, 0.4, x, -2);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, reference.get_x(), reference.get_y(), kHalfHealthFlash);
    spawn_goop_burst(frames, first_selected_part(frames));
    burst_attacker_anchor(frames);
}

// Drops of red goo every 0.39 s from the selected (damaged) anchor parts.
constexpr double kDripEvery = 0.39;
constexpr Color kDripTint{254, 14, 14, 255};

void drip_attacker_anchor(Frames& frames, const FightCopy& copy) {
    if (!every(frames, copy.attacker.drip, kDripEvery)) return;
    const Sprite& a = first_selected_part(frames);
    const double y = a.get_y() - 50 + random(172);
    const double x = a.get_x() + 32 + random(32);
    Sprite& drop = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    drop.force_frame(118);
    tint_with(drop, kDripTint);
    set_value(drop, kEffectsMoveSpeed, -3500);
    set_value(drop, kEffectsGravity, random(150));
    set_value(drop, kEffectsResize, -8);
}

// With the anchor parts selected, and the hit boxes.
void check_attacker_half_health(Frames& frames, const FightCopy& copy) {
    narrow(frames, kPartList, value_equals(kAttackerPartDamaged, 0),
           [&] { narrow(frames, kNpcList, at_half_health, [&] { fire_half_health(frames); }); });
    narrow(frames, kPartList, value_equals(kAttackerPartDamaged, kDamaged), [&] { drip_attacker_anchor(frames, copy); });
}

// What half health changes, kind by kind in this order: the frame shown
// (0 none), the damage mark, shown again.
struct DamagedLook {
    double kind;
    int frame;
    bool damaged;
    bool shown;
};
constexpr DamagedLook kDamagedLooks[] = {
    {kAttackerAnchor, 13, false, false},     {kAttackerCore, 0, true, false},
    {kAttackerTether, 0, true, false},       {kAttackerMounted6, 0, false, true},
    {kAttackerMounted7, 14, false, false},   {kAttackerSwinging11, 0, true, false},
    {kAttackerSwinging12, 0, true, false},
};

void switch_attacker_parts_damaged(Frames& frames) {
    for (const DamagedLook& look : kDamagedLooks) {
        select_each_where(frames, kPartList, of_kind(look.kind), [&](Sprite& p) {
            if (look.frame != 0) p.force_frame(look.frame);
            if (look.damaged) set_value(p, kAttackerPartDamaged, kDamaged);
            if (look.shown) p.set_visible(true);
        });
    }
}

// ---------------------------------------------------------------------------
// The break-up.

// A part not yet damaged bursts, while an attacker hit box (of those
// selected) is at half health or below.
void burst_broken_part(Frames& frames, Sprite& part) {
    if (value(part, kAttackerPartDamaged) != 0) return;
    narrow(frames, kNpcList, at_half_health, [&] {
        set_global(frames, kGlobalScratch37, 1);
        set_value(part, kAttackerPartDamaged, kDamaged);
        set_global(frames, kGlobalSlowMotion, kBreakSlowMotion);
        spawn_goop_burst(frames, part);
        spawn_part_debris(frames, part);
    });
}

// A destroyed part stays listed, and readable, until the destroy queue is
// drained at the start of the next tick.
void break_attacker_part(Frames& frames, Sprite& part) {
    part.destroy();
    burst_broken_part(frames, part);
}

bool breaks_up(const FrameObject& p) {
    const double c = value(p, kAttackerPartKind);
    return c != kAttackerTether && c != kAttackerCore;
}

}  // namespace rz_attacker_body_cpp

void rz::animate_attacker_parts(Frames& frames, const FightCopy& copy) {
    using namespace rz_attacker_body_cpp;
    ObjectList& parts = frames.list(kPartList);
    select_where(frames, kPartList, of_kind(kAttackerAnchor), [&] {
        breathe(parts, 0);
        const double phase = value(first_selected_part(frames), kAttackerPartPhase);
        working(frames).set(kRzSize, sin_degrees(phase) * 2 * 0.1 + 1.1);
        wrap_part_phase(parts);
    });
    select_where(frames, kPartList, of_kind(kAttackerCore), [&] {
        breathe(parts, 0);
        breathe_core(parts);
        wrap_part_phase(parts);
    });
    select_where(frames, kPartList, of_kind(kAttackerMounted6), [&] {
        breathe(parts, 15);
        wrap_part_phase(parts);
    });
    if (working(frames).number(kRzPhase) == kPhaseDefeated) return;
    select_where(frames, kPartList, breathes, [&] { shake_attacker_parts(frames, copy); });
}

void rz::run_attacker_anchor_group(Frames& frames, const FightCopy& copy) {
    using namespace rz_attacker_body_cpp;
    select_where(frames, kPartList, of_kind(kAttackerAnchor), [&] { check_attacker_half_health(frames, copy); });
    if (global(frames, kGlobalScratch37) == 1) switch_attacker_parts_damaged(frames);
}

// Runs in every tick of the break-up; the parts are gone after the first.
void rz::run_attacker_breakup(Frames& frames) {
    using namespace rz_attacker_body_cpp;
    if (working(frames).number(kRzPhase) != kPhaseBrokenUp) return;
    select_each_where(frames, kPartList, breaks_up, [&](Sprite& part) { break_attacker_part(frames, part); });
}

// With the core parts selected, their pulse moved on by the group.
void rz::pulse_attacker_core(Frames& frames) {
    using namespace rz_attacker_body_cpp;
    ObjectList& cores = frames.list(kPartList);
    each_selected(cores, [](Sprite& core) { wrap_below_360(core, kAttackerCorePulse); });
    each_selected(cores, [](Sprite& core) {
        if (value(core, kAttackerPartDamaged) != kDamaged) return;
        const int g = double_to_int(sin_degrees(value(core, kAttackerCorePulse)) * 32 + 32);
        core.blend_color.set(255, g, g, core.blend_color.a);
    });
}
