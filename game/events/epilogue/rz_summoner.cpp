// The summoner of the paired fight: a figure that walks the arena's floor,
// pauses, rolls for its next move, summons, and, once the attacker is worn
// down to a fifth, is knocked down for good. Its patience runs only after
// its hit box was first hurt, and each hit shortens it; when it runs out the
// next summon brings the attacker. The house's room and the extra rooms run
// the one body; only the children that keep timers differ.
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_summoner_cpp {

using rz::FightCopy;
using rz::kPatienceOut;
using rz::kPhaseBrokenUp;
using rz::kPhaseFighting;
using rz::kPhaseRise;
using rz::kPhaseSummoner;

// The summoner's states ("zact").
constexpr double kInIntro = 0;
constexpr double kWandering = 1;
constexpr double kSummoning = 2;
constexpr double kKnockedDown = 5;

// The keys as the group inserts them on every run: only the first run of a
// fight finds them absent.
constexpr StoreNumber kSummonerKeys[] = {
    {kSummonerState, kInIntro}, {kSummonerClock, 0},       {kSummonerPause, 0},       {kSummonerRoll, 0},
    {kSummonerWalking, 0},      {kSummonerStrikeX, 0},     {kSummonerStrikeStep, 0},  {kSummonerPatience, 50},
    {kSummonerSummon, 0},       {kSummonerSummonClock, 0}, {kSummonerSummonTime, 0},  {kSummonerSummonWarning, 0},
    {kSummonerFlashing, -1},
};

constexpr double kIntroLength = 50;       // clock
constexpr double kPauseAfterIntro = 100;  // clock
constexpr double kPauseAfterRolledSummon = 100;
constexpr double kPauseAfterForcedSummon = 200;
constexpr int kRolls = 10;
// Rolls 0 and 1 toggle the walk, 5 starts a summon; the others roll again.
constexpr double kRollSummon = 5;
constexpr double kWalkPauseBase = 30;
constexpr int kWalkPauseSpread = 100;

// The patience: lost health starts it, a second of it per second, and each
// tick with a hit takes this much more.
constexpr double kPatienceHitCost = 0.4;

// The walk's bounds, before and once the attacker exists.
constexpr double kBoundAlone = 1660;
constexpr double kBoundWithAttacker = 2560;
// Pixels a second on walk frames 2 to 7, and what frame 7 takes back of it.
constexpr double kStepSpeed = 50;
constexpr double kLastFrameBrake = 40;
constexpr int kStepFirstFrame = 2;
constexpr int kStepLastFrame = 7;

constexpr double kKnockDownShare = 0.2;  // of the attacker's "maxhealth"
constexpr const char* kKnockDownFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,100,#SubOpacity,100";

constexpr int kWakeLastFrame = 6;
constexpr double kContactReach = 96;
constexpr double kContactDamage = 10;

using rz::playing;

// ---------------------------------------------------------------------------
// States.

void end_summoner_intro(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kSummonerClock) < kIntroLength) return;
    w.set(kSummonerState, kWandering);
    w.set(kSummonerClock, 0);
    w.set(kSummonerPause, kPauseAfterIntro);
    w.set(kSummonerWalking, 1);
}

// A toggle to walking at or past the bound is undone at once.
void stop_summoner_at_bound(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kDemoList, [](const Sprite& a) { return a.exact_x >= kBoundWithAttacker; }, [&] {
        if (w.number(kRzMade) > 0) w.set(kSummonerWalking, 0);
    });
    narrow(frames, kDemoList, [](const Sprite& a) { return a.exact_x >= kBoundAlone; }, [&] {
        if (w.number(kRzMade) == 0) w.set(kSummonerWalking, 0);
    });
}

// Global 0 is 1 while a figure is inside a walk cycle (past its first
// frame): no roll then.
void check_summoner_mid_step(Frames& frames) {
    select_where(
        frames, kFitzroyList, [](const Sprite& f) { return f.is_animation("Walk") && f.get_frame() != 1; },
        [&] { set_global(frames, kGlobalCounter, 1); });
}

void apply_summoner_roll(Frames& frames) {
    const Store w = working(frames);
    const double roll = w.number(kSummonerRoll);
    if (roll == 0 || roll == 1) {
        w.set(kSummonerWalking, 1 - w.number(kSummonerWalking));
        w.set(kSummonerPause, kWalkPauseBase + random(kWalkPauseSpread));
        stop_summoner_at_bound(frames);
    }
    if (roll == kRollSummon) {
        w.set(kSummonerState, kSummoning);
        w.set(kSummonerWalking, 0);
        w.set(kSummonerPause, kPauseAfterRolledSummon);
        w.set(kSummonerSummon, 1 + random(kRolls));
    }
}

void run_summoner_wander(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kSummonerPause) > 0) {
        w.subtract(kSummonerPause, sixtieths());
        if (w.number(kSummonerPause) < 0) w.set(kSummonerPause, 0);
    }
    if (w.number(kSummonerPause) == 0) w.add(kSummonerClock, sixtieths());
    set_global(frames, kGlobalCounter, 0);
    check_summoner_mid_step(frames);
    if (global(frames, kGlobalCounter) == 0 && w.number(kSummonerPause) == 0 && w.number(kSummonerClock) >= 0) {
        w.set(kSummonerRoll, random(kRolls));
        w.set(kSummonerClock, 0);
        apply_summoner_roll(frames);
    }
}

void knock_down_summoner(Frames& frames) {
    const double x = first_sprite(frames, kFitzroyList).exact_x;
    call_play_sound_all_npc_demo(frames, 27, 0.6, x, -4);
    call_play_sound_all_npc_demo(frames, 29, 0.8, x, -2);
    call_play_sound_all_npc_demo(frames, 116, 0.4, x, -2);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc_demo(frames, kHudLayerName, reference.exact_x, reference.exact_y, kKnockDownFlash);
    // A standing figure passes through "Stand Fall"; the second test then
    // catches it with the rest, so every figure ends sitting.
    each_instance(frames, kFitzroyList, [](Sprite& f) {
        if (f.is_animation("Stand") && !f.is_animation("Stand Fall")) restart_animation(f, "Stand Fall");
    });
    each_instance(frames, kFitzroyList, [](Sprite& f) {
        if (!f.is_animation("Stand")) restart_animation(f, "Sit Fall");
    });
}

// The damaged summoner's hit boxes selected.
void run_summoner_patience(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcHitBy) != 0; }, [&] {
        w.subtract(kSummonerPatience, kPatienceHitCost);
        each_selected(frames.list(kNpcList), [](Sprite& n) { set_value(n, kNpcHitBy, 0); });
    });
    if (w.number(kSummonerPatience) > 0) return;
    w.set(kSummonerPatience, kPatienceOut);
    call_extra_house_routine_b_all_npc_demo(frames);
    w.set(kSummonerState, kSummoning);
    w.set(kSummonerWalking, 0);
    w.set(kSummonerPause, kPauseAfterForcedSummon);
    w.set(kSummonerSummon, 1 + random(kRolls));
}

bool attacker_worn_down(const Sprite& n) {
    return value(n, kNpcType) == kAttackerHitBox && value(n, kNpcHealth) <= value(n, kNpcMaxHealth) * kKnockDownShare;
}
bool summoner_hurt(const Sprite& n) {
    return value(n, kNpcType) == kSummonerHitBox && value(n, kNpcMaxHealth) > value(n, kNpcHealth);
}

void run_summoner_states(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kSummonerState) == kInIntro) {
        w.add(kSummonerClock, sixtieths());
        end_summoner_intro(frames);
    }
    if (w.number(kSummonerState) == kWandering) run_summoner_wander(frames);
    if (w.number(kSummonerState) < kKnockedDown) {
        select_where(frames, kNpcList, attacker_worn_down, [&] {
            call_extra_house_routine_b_all_npc_demo(frames);
            w.set(kSummonerState, kKnockedDown);
            w.set(kSummonerPause, 0);
            w.set(kRzPhase, kPhaseBrokenUp);
            knock_down_summoner(frames);
        });
    }
    if (w.number(kRzMade) == 0 && w.number(kSummonerPatience) > kPatienceOut) {
        select_where(frames, kNpcList, summoner_hurt, [&] {
            w.subtract(kSummonerPatience, frame_delta);
            run_summoner_patience(frames);
        });
    }
}

// ---------------------------------------------------------------------------
// The walk.

void stop_summoner_walk(Frames& frames) {
    select_each_where(frames, kFitzroyList, playing("Walk"), [](Sprite& f) { restart_animation(f, "Default"); });
}

// The figures on frame 2 to 7 selected: frame 7 takes back most of the
// step. "rxbase" follows the actor only on the ticks it moves.
void finish_summoner_step(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    narrow(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() >= kStepLastFrame; }, [&] {
        each_selected(actors, [](Sprite& a) {
            a.set_x(a.exact_x - frame_delta * kLastFrameBrake * value(a, kDemoDirection));
        });
    });
    working(frames).set(kRzAnchorX, first_selected_or_first(actors).exact_x);
}

void walk_summoner(Frames& frames) {
    select_each_where(frames, kFitzroyList, [](const Sprite& f) { return !f.is_animation("Walk"); },
                      [](Sprite& f) { restart_animation(f, "Walk"); });
    stop_summoner_at_bound(frames);
    ObjectList& actors = frames.list(kDemoList);
    select_where(
        frames, kFitzroyList, [](const Sprite& f) { return in_range(f.get_frame(), kStepFirstFrame, kStepLastFrame); },
        [&] {
            each_selected(actors, [](Sprite& a) {
                a.set_x(a.exact_x + frame_delta * kStepSpeed * value(a, kDemoDirection));
            });
            finish_summoner_step(frames);
        });
}

// The figures playing "Wake" selected: the summon is over once they reach
// frame 6.
void end_summoner_wake(Frames& frames) {
    narrow(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() >= kWakeLastFrame; }, [&] {
        each_selected(frames.list(kFitzroyList), [](Sprite& f) { restart_animation(f, "Default"); });
        call_extra_house_routine_b_all_demo_n_fitzroy(frames);
    });
}

// While the attacker fights, a player within reach of a figure gets a hit
// box on every tick; the test pairs each Effects instance with a figure,
// so nothing is tested while no Effects exists.
void hurt_player_near_summoner(Frames& frames) {
    const ObjectList& figures = frames.list(kFitzroyList);
    const double player = player_x(frames);
    int k = 0;
    const bool near = select_where(
        frames, kEffectsList,
        [&](const Sprite&) { return std::abs(nth_instance_round(figures, k++)->exact_x - player) <= kContactReach; },
        [] {});
    if (near) hit_player(frames, kContactDamage);
}

// ---------------------------------------------------------------------------
// The group.

void run_group(Frames& frames, const FightCopy& copy) {
    const Store w = working(frames);
    for (const StoreNumber& key : kSummonerKeys) w.insert(key.key, key.value);
    run_summoner_states(frames);
    if (w.number(kSummonerWalking) == 0) stop_summoner_walk(frames);
    if (w.number(kSummonerWalking) == 1) walk_summoner(frames);
    // Drawn again on every tick of a summon; only its first tick reads it.
    if (w.number(kSummonerSummon) >= 1) {
        w.set(kSummonerSummon, 1 + random(kRolls));
        copy.summoner.summon(frames);
    }
    set_global(frames, kGlobalScratch3, 0);
    run_summoner_splash(frames);
    select_where(frames, kFitzroyList, playing("Wake"), [&] { end_summoner_wake(frames); });
    if (w.number(kRzPhase) >= kPhaseRise) {
        w.add(kSummonerFlashing, frame_delta * 720);
        copy.summoner.flashing(frames);
    }
    if (w.number(kRzPhase) == kPhaseSummoner) {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, random(20));
        copy.summoner.light_column(frames);
    }
    if (w.number(kRzPhase) == kPhaseFighting) hurt_player_near_summoner(frames);
}

}  // namespace rz_summoner_cpp

void run_summoner_group(Frames& frames) { rz_summoner_cpp::run_group(frames, rz::kHouseCopy); }
void run_summoner_group_extra(Frames& frames) { rz_summoner_cpp::run_group(frames, rz::kExtraCopy); }
