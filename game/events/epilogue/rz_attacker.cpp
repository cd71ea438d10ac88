// The attacker's group in the paired fight: its rise out of the summoner,
// its cycle of attacks (an opening wait, then cooldowns and rolls for a
// volley of shots, a volley of marked shots or a pair of heavy shots, and
// the orbiter after its half-health burst), the afterimages and particles
// around it, and, through its body's routines, the breathing of its parts
// and its two damage stages. Both copies of the fight run this one body,
// each with its own timers: run_attacker_group in the house's room,
// run_attacker_group_extra in the extra rooms (and with them
// run_attacker_ambience and run_attacker_ambience_extra).
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_attacker_cpp {

using rz::FightCopy;
using rz::kPhaseBrokenUp;
using rz::kPhaseDefeated;
using rz::kPhaseFighting;
using rz::kPhaseFinaleEnd;
using rz::kPhaseRise;

// ---------------------------------------------------------------------------
// The rise, on its clock "rbadd" (sixtieths of a second): the burst on its
// first tick, the anchor dropping toward its height, landing there for good
// at kRiseLanded and the fight starting at kRiseDone.

using rz::kAnchorHeight;
constexpr double kAnchorDropPerTick = 120;
constexpr double kRiseLanded = 75;
constexpr double kRiseDone = 125;
constexpr double kRiseSlowMotion = 70;
constexpr double kRiseShake = 40;
constexpr const char* kRiseFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,110,#SubOpacity,800";
constexpr const char* kRiseGoop = "Animation,Goop Blast,Width*,2,Height*,2,#AnimDestroy,1";

// Where the rise's hit boxes and goop blasts stand, from the figure.
struct Offset {
    double dx;
    double dy;
    const char* parameters;
};
constexpr Offset kRiseHits[] = {
    {-128, -16, "#Value2,21,#Value4,2,#Value5,7"},
    {128, -16, "#Value2,21,#Value4,2,#Value5,7"},
    {0, 32, "#Value2,20"},
};
constexpr Offset kRiseGoops[] = {{0, 40, kRiseGoop}, {-212, 0, kRiseGoop}, {212, 0, kRiseGoop}};

void start_attacker_rise(Frames& frames) {
    if (working(frames).number(kRzRiseClock) != 0) return;
    set_global(frames, kGlobalSlowMotion, kRiseSlowMotion);
    const Sprite& figure = first_sprite(frames, kFitzroyList);
    const double x = figure.get_x();
    const double y = figure.get_y();
    call_play_sound(frames, 27, 0.6, x, -6);
    call_play_sound(frames, 53, 0.4, x, -5);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, reference.get_x(), reference.get_y(), kRiseFlash);
    for (const Offset& o : kRiseHits) call_spawn_randoms(frames, kFrontLayerName, x + o.dx, y + o.dy, o.parameters);
    for (const Offset& o : kRiseGoops) call_spawn_effects(frames, kFrontLayerName, x + o.dx, y + o.dy, o.parameters);
    call_update_music(frames, 2, 1, 0.75, 0);
    shake_camera(frames, kRiseShake);
}

void land_anchor(const Store& w) { w.set(kRzAnchorY, kAnchorHeight); }
void start_fighting(const Store& w) { w.set(kRzPhase, kPhaseFighting); }

// What the rise does in every tick from its mark on.
struct RiseMark {
    double at;
    void (*act)(const Store&);
};
constexpr RiseMark kRiseMarks[] = {{kRiseLanded, land_anchor}, {kRiseDone, start_fighting}};

// The marks are tested on the clock as the last tick left it; the phase set
// at kRiseDone lets the action cycle start later in this same tick.
void run_attacker_rise(Frames& frames) {
    start_attacker_rise(frames);
    const Store w = working(frames);
    // The drop per tick is not scaled by the tick's length: from far below,
    // the anchor passes its height within a few ticks and stays where it
    // landed.
    if (w.number(kRzAnchorY) > kAnchorHeight) {
        w.add(kRzAnchorY, (kAnchorHeight - w.number(kRzAnchorY)) * frame_delta - kAnchorDropPerTick);
    }
    for (const RiseMark& mark : kRiseMarks) {
        if (w.number(kRzRiseClock) >= mark.at) mark.act(w);
    }
    w.add(kRzRiseClock, sixtieths());
}

// ---------------------------------------------------------------------------
// The action cycle: "ract" the state, "ract2" its clock in sixtieths of a
// second, "ract3" the cooldown left (state 1) or the shots left (2 to 4).

using rz::kActionCooldown;
using rz::kActionHeavyPair;
using rz::kActionMarkedVolley;
using rz::kActionOpening;
using rz::kActionOrbiter;
using rz::kActionVolley;

constexpr double kOpeningDone = 150;
constexpr double kOpeningCooldown = 50;
constexpr double kCooldownPerSixtieth = 2;

// A shot of the attacker: an invisible Effects of its type below the
// anchor; its y is drawn before its x.
Sprite& spawn_shot(Frames& frames, double type) {
    const Store w = working(frames);
    const double y = w.number(kRzAnchorY) + random(64);
    const double x = w.number(kRzAnchorX) - 160 + random(240);
    Sprite& shot = spawn_at(frames, create_Effects, x, y, kLayerFront);
    shot.set_visible(false);
    set_value(shot, kEffectsType, type);
    return shot;
}

void spawn_attacker_shot(Frames& frames) {
    Sprite& shot = spawn_shot(frames, kAttackerShotEffect);
    set_value(shot, kEffectsMoveDir, -150 - random(45));
}

void spawn_attacker_marked_shot(Frames& frames) {
    Sprite& shot = spawn_shot(frames, kAttackerShotEffect);
    set_value(shot, kEffectsVariable8, 1);
    set_value(shot, kEffectsMoveDir, -150 - random(45));
}

void spawn_attacker_heavy_shot(Frames& frames) { spawn_shot(frames, kHeavyShotEffect); }

// A volley on its clock: the shot count set on its first tick, a shot when
// the clock passes kVolleyFire (the clock then jumps to kVolleyFired), the
// clock sent back to kVolleyFire at the re-arm mark while shots are left,
// and the state over at kVolleyDone.
constexpr double kVolleyFire = 10;
constexpr double kVolleyFired = 100;
constexpr double kVolleyDone = 140;
struct Volley {
    double shots;
    int extra_shots;  // random(extra_shots) more; 0 draws nothing
    double rearm;
    double cooldown;
    void (*fire)(Frames&);
};
constexpr Volley kShots{2, 3, 105, 250, spawn_attacker_shot};
constexpr Volley kMarkedShots{2, 3, 125, 200, spawn_attacker_marked_shot};
constexpr Volley kHeavyShots{2, 0, 125, 350, spawn_attacker_heavy_shot};

void back_to_cooldown(const Store& w, double cooldown) {
    w.set(kRzAction, kActionCooldown);
    w.set(kRzActionClock, 0);
    w.set(kRzActionCount, cooldown);
}

void run_volley(Frames& frames, const Volley& v) {
    const Store w = working(frames);
    if (w.number(kRzActionClock) == 0) {
        w.set(kRzActionCount, v.shots + (v.extra_shots > 0 ? random(v.extra_shots) : 0));
    }
    w.add(kRzActionClock, sixtieths());
    const double clock = w.number(kRzActionClock);
    if (clock > kVolleyFire && clock < kVolleyFired) {
        w.set(kRzActionClock, kVolleyFired);
        w.subtract(kRzActionCount, 1);
        v.fire(frames);
    }
    if (w.number(kRzActionClock) >= v.rearm && w.number(kRzActionCount) > 0) w.set(kRzActionClock, kVolleyFire);
    if (w.number(kRzActionClock) >= kVolleyDone) back_to_cooldown(w, v.cooldown);
}

void run_attacker_volley(Frames& frames) { run_volley(frames, kShots); }
void run_attacker_marked_volley(Frames& frames) { run_volley(frames, kMarkedShots); }
void run_attacker_heavy_pair(Frames& frames) { run_volley(frames, kHeavyShots); }

void run_attacker_opening(Frames& frames) {
    const Store w = working(frames);
    w.add(kRzActionClock, sixtieths());
    if (w.number(kRzActionClock) >= kOpeningDone) back_to_cooldown(w, kOpeningCooldown);
}

// The rolls that start an attack; any other leaves the state at the
// cooldown, which rolls again on the next tick.
struct RollAction {
    double roll;
    double action;
};
constexpr RollAction kRollActions[] = {{4, kActionHeavyPair}, {5, kActionVolley}, {6, kActionMarkedVolley}};

void apply_attacker_roll(Frames& frames) {
    const Store w = working(frames);
    for (const RollAction& r : kRollActions) {
        if (w.number(kRzActionRoll) == r.roll) w.set(kRzAction, r.action);
    }
}

void run_attacker_cooldown(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kRzActionCount) > 0) {
        w.subtract(kRzActionCount, kCooldownPerSixtieth * sixtieths());
        if (w.number(kRzActionCount) < 0) w.set(kRzActionCount, 0);
    }
    if (w.number(kRzActionCount) == 0) w.add(kRzActionClock, sixtieths());
    if (w.number(kRzActionCount) == 0 && w.number(kRzActionClock) >= 0) {
        w.set(kRzActionRoll, random(10));
        w.set(kRzActionClock, 0);
        w.set(kRzActionCount, 0);
        apply_attacker_roll(frames);
    }
}

constexpr double kOrbiterCooldown = 200;

// Entered from the half-health burst only. The orbiter starts at the mouse
// pointer (wherever it is, in use or not) and stays hidden until its
// handler places it.
void launch_attacker_orbiter(Frames& frames) {
    const Store w = working(frames);
    w.add(kRzActionClock, sixtieths());
    if (w.number(kRzActionClock) >= kVolleyDone) {
        back_to_cooldown(w, kOrbiterCooldown);
        rz::spawn_at_mouse(frames, frames.get_mouse_y(), kLayerFront, kOrbiterEffect);
    }
}

// The states in the order they are tested, each reading "ract" afresh: a
// move to a later state runs that state in the same tick, a return to the
// cooldown waits for the next.
struct ActionState {
    double action;
    void (*run)(Frames&);
};
constexpr ActionState kActionStates[] = {
    {kActionOpening, run_attacker_opening},
    {kActionCooldown, run_attacker_cooldown},
    {kActionVolley, run_attacker_volley},
    {kActionMarkedVolley, run_attacker_marked_volley},
    {kActionHeavyPair, run_attacker_heavy_pair},
    {kActionOrbiter, launch_attacker_orbiter},
};

void run_attacker_actions(Frames& frames) {
    const Store w = working(frames);
    for (const ActionState& state : kActionStates) {
        if (w.number(kRzAction) == state.action) state.run(frames);
    }
}

// ---------------------------------------------------------------------------
// Ambience: afterimages of the parts, particles around the centre, and the
// body's breathing.

constexpr double kAfterimageEvery = 0.3;
constexpr double kParticlesEvery = 0.29;

// Reaching parts and part 6 (also while it is hidden).
bool leaves_afterimage(const FrameObject& p) {
    const double c = value(p, kAttackerPartKind);
    return c != kAttackerAnchor && c != kAttackerTether && c != kAttackerCore && c != kAttackerMounted7 &&
           c < kAttackerSwinging11;
}

void spawn_part_afterimage(Frames& frames) {
    select_where(frames, kPartList, leaves_afterimage, [&] {
        const auto& part = static_cast<const Sprite&>(*pick_random_instance(frames.list(kPartList)));
        call_spawn_effects_all_object69(frames, kSpritesLayerName, part.get_x(), part.get_y(),
                                        "AnimFrame,75,Filter,255,Width," + number_to_string(part.get_scaled_width()) +
                                            ",Height," + number_to_string(part.get_scaled_height()) +
                                            ",#Opacity,100,#SubOpacity,400,#Resize,-500,#MoveDir,90,#MoveSpeed,400");
    });
}

void spawn_attacker_particle(Frames& frames) {
    const Store w = working(frames);
    const double y = w.number(kRzCentreY) - 180 + random(360);
    const double x = w.number(kRzCentreX) - 240 + random(480);
    call_spawn_effects(frames, kSpritesLayerName, x, y, "AnimFrame,8,Height*,0.35,Width*,0.35,#Resize,-400,#Angle,400");
}

// A timer moves on whenever it is tested, also when the phase then stops
// its action.
void run_attacker_ambience(Frames& frames, const FightCopy& copy) {
    const Store w = working(frames);
    if (every(frames, copy.attacker.afterimage, kAfterimageEvery) && w.number(kRzPhase) < kPhaseBrokenUp) {
        spawn_part_afterimage(frames);
    }
    if (every(frames, copy.attacker.particles, kParticlesEvery) && w.number(kRzPhase) < kPhaseDefeated) {
        spawn_attacker_particle(frames);
    }
    if (w.number(kRzPhase) != kPhaseFinaleEnd) rz::animate_attacker_parts(frames, copy);
}

// ---------------------------------------------------------------------------
// The group.

constexpr double kCorePulsePerSecond = 750;

void run_group(Frames& frames, const FightCopy& copy) {
    const Store w = working(frames);
    if (w.number(kRzPhase) == kPhaseRise) run_attacker_rise(frames);
    if (w.number(kRzPhase) == kPhaseFighting && w.number(kRzMade) > 0) run_attacker_actions(frames);
    if (w.number(kRzPhase) >= kPhaseFighting) run_attacker_ambience(frames, copy);
    select_where(frames, kNpcList, value_equals(kNpcType, kAttackerHitBox), [&] {
        set_global(frames, kGlobalScratch37, 0);
        rz::run_attacker_anchor_group(frames, copy);
    });
    select_where(frames, kNpcList, value_equals(kNpcType, kAttackerHitBox), [&] {
        set_global(frames, kGlobalScratch37, 0);
        rz::run_attacker_breakup(frames);
    });
    select_where(frames, kPartList, value_equals(kAttackerPartKind, kAttackerCore), [&] {
        each_selected(frames.list(kPartList),
                      [](Sprite& core) { add_value(core, kAttackerCorePulse, frame_delta * kCorePulsePerSecond); });
        rz::pulse_attacker_core(frames);
    });
}

}  // namespace rz_attacker_cpp

void run_attacker_group(Frames& frames) { rz_attacker_cpp::run_group(frames, rz::kHouseCopy); }
void run_attacker_group_extra(Frames& frames) { rz_attacker_cpp::run_group(frames, rz::kExtraCopy); }
