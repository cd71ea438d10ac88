#pragma once
// The paired fight inside the epilogue: the attacker, the summoner and the
// fight's effect objects. Both copies of the fight (run_rz_fight and
// run_rz_fight_extra) hand each kind of effect, with the Effects selection
// narrowed to that kind, to one handler that both copies share.
#include <string>

#include "game/events/vocabulary/event_state.h"
#include "runtime/sprite.h"

class Frames;
class FrameObject;
class Sprite;

void blink_light_column_particles(Frames& frames);
void run_eruption_chain(Frames& frames);
void run_shots(Frames& frames);
void run_orbiter(Frames& frames);
void run_heavy_shots(Frames& frames);
void update_beams(Frames& frames);

// The attacker's rig posed from the fight's keys: centre and sway, every
// part eased into place, the two hit boxes and the tether. Both copies run
// this one body every tick.
void pose_attacker_rig(Frames& frames);

// The groups each copy of the fight runs for itself: the summoner's (with
// the Demo selection narrowed to the summoner's actor), the attacker's, and
// the finale after the defeat.
void run_summoner_group(Frames& frames);
void run_summoner_group_extra(Frames& frames);
void run_attacker_group(Frames& frames);
void run_attacker_group_extra(Frames& frames);
void run_rz_fight_finale(Frames& frames);
void run_rz_fight_finale_extra(Frames& frames);

// The summoner's children that each copy owns, because they test its
// every-N-seconds timers or lead to those that do: the summon step with its
// swing, strike and stand, the flashing and the light column.
void run_summoner_summon(Frames& frames);
void run_summoner_summon_extra(Frames& frames);
void run_summoner_swing(Frames& frames);
void run_summoner_swing_extra(Frames& frames);
void run_summoner_strike(Frames& frames);
void run_summoner_strike_extra(Frames& frames);
void run_summoner_stand_summon(Frames& frames);
void run_summoner_stand_summon_extra(Frames& frames);
void run_summoner_flashing(Frames& frames);
void run_summoner_flashing_extra(Frames& frames);
void spawn_light_column_particle(Frames& frames);
void spawn_light_column_particle_extra(Frames& frames);

// The summoner's fall splash, which both copies share.
void run_summoner_splash(Frames& frames);

namespace rz {

// The summoner's group in one copy: the entries of its own children and
// the timers they test.
struct SummonerCopy {
    void (*summon)(Frames&);
    void (*swing)(Frames&);
    void (*strike)(Frames&);
    void (*stand)(Frames&);
    void (*flashing)(Frames&);
    void (*light_column)(Frames&);
    LevelTimer swing_motes;
    LevelTimer strike_bubbles;
    LevelTimer stand_motes;
    LevelTimer puffs;
    LevelTimer column_fast;
    LevelTimer column_slow;
};
inline constexpr SummonerCopy kHouseSummoner{
    run_summoner_summon,
    run_summoner_swing,
    run_summoner_strike,
    run_summoner_stand_summon,
    run_summoner_flashing,
    spawn_light_column_particle,
    LevelTimer::kSummonerSwingMotesA,
    LevelTimer::kSummonerStrikeBubblesA,
    LevelTimer::kSummonerStandMotesA,
    LevelTimer::kSummonerPuffsA,
    LevelTimer::kLightColumnFastA,
    LevelTimer::kLightColumnSlowA,
};
inline constexpr SummonerCopy kExtraSummoner{
    run_summoner_summon_extra,
    run_summoner_swing_extra,
    run_summoner_strike_extra,
    run_summoner_stand_summon_extra,
    run_summoner_flashing_extra,
    spawn_light_column_particle_extra,
    LevelTimer::kSummonerSwingMotesB,
    LevelTimer::kSummonerStrikeBubblesB,
    LevelTimer::kSummonerStandMotesB,
    LevelTimer::kSummonerPuffsB,
    LevelTimer::kLightColumnFastB,
    LevelTimer::kLightColumnSlowB,
};
// The attacker's group: the every-N-seconds timers of one copy, for its
// afterimages, its particles, its two shakes and its anchor part's drip.
struct AttackerTimers {
    LevelTimer afterimage;
    LevelTimer particles;
    LevelTimer shake;
    LevelTimer long_shake;
    LevelTimer drip;
};
inline constexpr AttackerTimers kHouseAttackerTimers{LevelTimer::kRzAttackerAfterimage, LevelTimer::kRzAttackerParticles,
                                                     LevelTimer::kRzAttackerShake, LevelTimer::kRzAttackerLongShake,
                                                     LevelTimer::kRzAttackerDrip};
inline constexpr AttackerTimers kExtraAttackerTimers{
    LevelTimer::kRzAttackerAfterimageExtra, LevelTimer::kRzAttackerParticlesExtra, LevelTimer::kRzAttackerShakeExtra,
    LevelTimer::kRzAttackerLongShakeExtra, LevelTimer::kRzAttackerDripExtra};

// One copy of the fight as the root sees it: the groups that differ between
// the house's room and the extra rooms. The copies' every-N-seconds timers
// belong here too, beside the groups that test them.
struct FightCopy {
    void (*summoner_group)(Frames&);
    void (*attacker_group)(Frames&);
    void (*finale)(Frames&);
    // The summoner's group.
    const SummonerCopy& summoner;
    // The attacker's group.
    AttackerTimers attacker;
};
inline constexpr FightCopy kHouseCopy{run_summoner_group, run_attacker_group, run_rz_fight_finale, kHouseSummoner,
                                      kHouseAttackerTimers};
inline constexpr FightCopy kExtraCopy{run_summoner_group_extra, run_attacker_group_extra, run_rz_fight_finale_extra,
                                      kExtraSummoner, kExtraAttackerTimers};

// The fight's phases ("rbehave"): the summoner alone, the attacker rising,
// both fighting, the attacker broken up (its orbiters circle wider and
// faster), defeated, and the finale's second stage.
inline constexpr double kPhaseSummoner = 1;
inline constexpr double kPhaseRise = 2;
inline constexpr double kPhaseFighting = 3;
inline constexpr double kPhaseBrokenUp = 4;
inline constexpr double kPhaseDefeated = 6;
inline constexpr double kPhaseFinaleEnd = 7;
// The summoner's patience ("ztimer") once it ran out, the attacker due at
// the next summon, and once that summon called it.
inline constexpr double kPatienceOut = -100;
inline constexpr double kAttackerCalled = -101;
// The attacker's action states ("ract"): the opening wait, the cooldown,
// the three attacks (a volley, a marked volley, a pair of heavy shots), and
// the orbiter's launch, entered from its half-health burst.
inline constexpr double kActionOpening = 0;
inline constexpr double kActionCooldown = 1;
inline constexpr double kActionVolley = 2;
inline constexpr double kActionMarkedVolley = 3;
inline constexpr double kActionHeavyPair = 4;
inline constexpr double kActionOrbiter = 5;
// The attacker's anchor ("rybase") at rest: where the set-up puts it and
// where the rise lands it.
inline constexpr double kAnchorHeight = 290;
// The width a heavy shot's beams are held at, across the arena and more.
inline constexpr double kCrossBeamWidth = 2560;

// A phase of degrees (value k) kept below 360.
void wrap_below_360(FrameObject& o, int k);
// An invisible Effects of that type at the mouse pointer's x and at y, on
// the layer of that index.
Sprite& spawn_at_mouse(Frames& frames, double y, int layer, double type);

// A burst of goo out of the floor, where an eruption starts or a summoned
// enemy comes up.
inline constexpr const char* kGoopBlast = "Animation,Goop Blast,Width*,1.5,Height*,1.5,#AnimDestroy,1";

// The test "plays that animation", for the narrow family.
inline auto playing(const char* animation) {
    return [animation](const Sprite& s) { return s.is_animation(animation); };
}

// Sound n at that frequency ratio and volume, panned by the instance's x.
void sound(Frames& frames, double n, double ratio, const FrameObject& at, double volume_db);
// A shot's launch at (x, y): three sprays in random directions (each drawn
// into global value 3) and a muzzle flash, 32 pixels below.
void spawn_launch_sprays(Frames& frames, double x, double y);
// A shot's burst at (x, y): eight shards of goo and the burst's two sounds.
void spawn_burst_shards(Frames& frames, double x, double y);
// One shard of goo flung up and falling back: its parameter string, its
// numbers drawn in the order gravity, direction, frame.
std::string draw_goo_shard();

// The attacker's body, run by its group with the copy's timers: the
// breathing and shakes of its parts (animate_attacker_parts and
// animate_attacker_parts_extra), the half-health stage with the hit boxes
// selected (run_attacker_anchor_group and its _extra twin), the break-up
// with the hit boxes selected (run_attacker_breakup, which both copies
// share, as they share the core's pulse, with the core parts selected).
void animate_attacker_parts(Frames& frames, const FightCopy& copy);
void run_attacker_anchor_group(Frames& frames, const FightCopy& copy);
void run_attacker_breakup(Frames& frames);
void pulse_attacker_core(Frames& frames);

}  // namespace rz
