// The summoner's summons: on its first tick a summon picks the swing or the
// stand. The swing winds up through a warning while motes leave the
// figure, aims at the player until its aim freezes, marks the floor with
// bubbles and places one eruption there. The stand raises the figure and,
// at the summon moment, calls two enemies around it (one once the attacker
// exists), or the attacker itself once the summoner's patience ran out;
// then the figure falls, lies and gets up. Each copy runs the one body with
// its own timers.
#include <limits>
#include <span>
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_summoner_summons_cpp {

using rz::FightCopy;
using rz::kAttackerCalled;
using rz::kGoopBlast;
using rz::kPatienceOut;
using rz::kPhaseRise;

// "zsummon" on a summon's first tick: 1 to 5 the swing, 6 to 10 the stand.
constexpr double kFirstSwing = 1;
constexpr double kLastSwing = 5;
constexpr double kFirstStand = 6;
constexpr double kLastStand = 10;

// The summon clock's marks, from the warning W on.
constexpr double kWarning = 150;
constexpr double kStrikeFrom = 10;       // bubbles and aim
constexpr double kAimFrozenAt = 100;     // the aim stops following the player
constexpr double kStrikeAfterWarning = 20;
constexpr double kStrikeWindow = 10;
constexpr double kSummonWindow = 10;
constexpr double kFallAfterWarning = 40;
constexpr double kWakeAfterWarning = 130;

constexpr int kWindUpFrame = 2;
constexpr int kReleaseFrame = 3;
constexpr int kKeyFrame = 4;
constexpr int kSwingLastFrame = 13;
constexpr int kRaisedFrame = 7;

// A mote off the figure.
constexpr double kMoteSeconds = 0.111;
constexpr int kMoteFrame = 56;
constexpr double kMoteSize = 0.75;  // of its image
constexpr double kSwingMoteRatio = 3.5;
constexpr double kSwingMoteSpeed = 250;
constexpr double kStandMoteRatio = 4;
constexpr double kStandMoteSpeed = 100;

// A bubble where the strike will land, and the strike itself.
constexpr double kBubbleSeconds = 0.15;
constexpr double kBubbleTop = 598;
constexpr int kBubbleBehindBelow = 610;
constexpr double kStrikeY = 608;

// The summoned enemies: the city's rocks.
constexpr double kSummonedPair = 2;
constexpr double kSummonedOne = 1;
constexpr int kSummonSpread = 320;

using rz::playing;

Sprite& figure(Frames& frames) { return first_selected_or_first(frames.list(kFitzroyList)); }
Sprite& actor(Frames& frames) { return first_selected_or_first(frames.list(kDemoList)); }

double clock(Frames& frames) { return working(frames).number(kSummonerSummonClock); }
double warning(Frames& frames) { return working(frames).number(kSummonerSummonWarning); }

void start_summoner_summon(Frames& frames) {
    const Store w = working(frames);
    if (in_range(w.number(kSummonerSummon), kFirstSwing, kLastSwing)) {
        each_instance(frames, kFitzroyList, [](Sprite& f) { restart_animation(f, "Swing"); });
        w.set(kSummonerSummonWarning, kWarning);
        // The summon that brings the attacker is always a stand: the test
        // below sees this and switches the figure in the same tick.
        if (w.number(kSummonerPatience) == kPatienceOut) w.set(kSummonerSummon, kFirstStand);
    }
    if (in_range(w.number(kSummonerSummon), kFirstStand, kLastStand)) {
        each_instance(frames, kFitzroyList, [](Sprite& f) { restart_animation(f, "Stand"); });
        w.set(kSummonerSummonWarning, kWarning);
    }
}

// A mote leaving the figure upwards, with its sound at the summoner's actor.
void spawn_summoner_mote(Frames& frames, const Sprite& from, double ratio, double speed) {
    const int up = random(70);
    const int across = random(48);
    Sprite& mote = spawn_at(frames, create_Effects, from.exact_x - 24 + across, from.exact_y - up, kLayerBack);
    call_play_sound_all_demo_n_fitzroy(frames, 48, ratio, actor(frames).exact_x, -7);
    mote.force_frame(kMoteFrame);
    set_value(mote, kEffectsMoveDir, -90);
    set_value(mote, kEffectsMoveSpeed, speed);
    set_value(mote, kEffectsSubOpacity, 100);
    set_value(mote, kEffectsAngle, 200 + random(100));
    set_width(mote, mote.get_image_width() * kMoteSize);
    set_height(mote, mote.get_image_height() * kMoteSize);
}

void spawn_strike_bubble(Frames& frames) {
    const int down = random(21);
    const int across = random(101);
    const double aim = working(frames).number(kSummonerStrikeX);
    Sprite& bubble = spawn_at(frames, create_Effects, aim - 50 + across, kBubbleTop + down, kLayerSprites);
    bubble.set_animation("White Bubble");
    set_value(bubble, kEffectsAnimDestroy, 1);
    set_width(bubble, 2 * bubble.get_image_width() - 9 + random(17));
    keep_height_in_proportion(bubble);
    if (bubble.get_y() < kBubbleBehindBelow) bubble.set_layer(kLayerBack);
}

// The strike marker: one eruption segment, never a chain head.
void place_summoner_strike(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kSummonerStrikeStep) != 1) return;
    w.set(kSummonerStrikeStep, 2);
    Sprite& marker = spawn_at(frames, create_Effects, w.number(kSummonerStrikeX), kStrikeY, kLayerFront);
    set_value(marker, kEffectsType, kEruptionSegmentEffect);
    marker.set_visible(false);
}

// The summoned enemies, the city's rocks, around the first selected figure;
// "data" is their flight for the rocks' group: how long they rise, straight
// up, and their speed.
void spawn_summoned_npcs(Frames& frames) {
    if (working(frames).number(kRzMade) > 0) set_global(frames, kGlobalScratch43, kSummonedOne);
    const int count = double_to_int(global(frames, kGlobalScratch43));
    for (int i = 0; i < count; ++i) {
        const Sprite& from = figure(frames);
        const int spread = random(kSummonSpread);
        Sprite& rock =
            spawn_at(frames, create_NPC, from.exact_x - kSummonSpread / 2 + spread, from.exact_y, kLayerCollisions);
        set_value(rock, kNpcType, kCityRockNpc);
        const int speed = 400 + random(350);
        const int rise = 120 + random(50);
        set_string(rock, kNpcStrData, int_to_string(rise) + ",-90," + int_to_string(speed));
        set_value(rock, kNpcVariable, 0);
        set_value(rock, kNpcDrop, 0);
        call_play_sound_on_channel_all_demo_n_fitzroy(frames, 87, 1.55, rock.exact_x, 0, 42);
        call_play_sound_on_channel_all_demo_n_fitzroy(frames, 53, 0.5, rock.exact_x, -2, 44);
        call_spawn_effects_all_demo_n_fitzroy(frames, kCollisionsLayerName, rock.exact_x, rock.exact_y + 32,
                                              kGoopBlast);
    }
}

// The summon moment: enemies, or the attacker once the patience ran out.
void release_summons(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kSummonerPatience) != kPatienceOut) {
        set_global(frames, kGlobalScratch43, kSummonedPair);
        spawn_summoned_npcs(frames);
    }
    if (w.number(kSummonerPatience) == kPatienceOut) {
        w.set(kRzPhase, kPhaseRise);
        w.set(kSummonerPatience, kAttackerCalled);
    }
}

// ---------------------------------------------------------------------------
// The timelines on the summon clock. Each routine runs its table in order:
// a phase acts on every tick on which the clock lies in [from, until),
// counted from the summon's start or from the warning's end; a phase with
// a mark moves the clock there first, past its own window, so that it acts
// once. Steps that test a frame or a timer rather than the clock run on
// the whole clock.

enum class Since { kStart, kWarning };
struct SummonPhase {
    Since since;
    double from;
    double until;
    double mark;  // kRunOn: the clock runs on
    void (*act)(Frames&, const FightCopy&);
};
constexpr double kEver = std::numeric_limits<double>::infinity();
constexpr double kRunOn = -kEver;

void run_phases(Frames& frames, const FightCopy& copy, std::span<const SummonPhase> phases) {
    const Store w = working(frames);
    for (const SummonPhase& p : phases) {
        const double base = p.since == Since::kWarning ? warning(frames) : 0;
        const double t = clock(frames) - base;
        if (t < p.from || t >= p.until) continue;
        if (p.mark != kRunOn) w.set(kSummonerSummonClock, base + p.mark);
        p.act(frames, copy);
    }
}

// The swing, on the figures playing "Swing".

void hold_wind_up(Frames& frames, const FightCopy&) {
    narrow_each(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() >= kWindUpFrame; },
                [](Sprite& f) { f.force_frame(kWindUpFrame); });
}
void note_swing_key_frame(Frames& frames, const FightCopy&) {
    const Store w = working(frames);
    narrow(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() >= kKeyFrame; }, [&] {
        if (w.number(kSummonerSummonTime) == 0) w.set(kSummonerSummonTime, 1);
    });
}
// The timer moves on through the whole swing; motes come only during the
// warning.
void swing_motes(Frames& frames, const FightCopy& copy) {
    if (every(frames, copy.summoner.swing_motes, kMoteSeconds) && warning(frames) > clock(frames)) {
        spawn_summoner_mote(frames, figure(frames), kSwingMoteRatio, kSwingMoteSpeed);
    }
}
void release_swing(Frames& frames, const FightCopy&) {
    const double x = figure(frames).exact_x;
    narrow(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() < kReleaseFrame; }, [&] {
        each_selected(frames.list(kFitzroyList), [](Sprite& f) {
            f.force_frame(kReleaseFrame);
            f.resume_animation();
        });
        call_play_sound_all_demo_n_fitzroy(frames, 80, 0.8, x, -2);
    });
}
void strike(Frames& frames, const FightCopy& copy) { copy.summoner.strike(frames); }
void end_swing(Frames& frames, const FightCopy&) {
    narrow(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() >= kSwingLastFrame; }, [&] {
        each_selected(frames.list(kFitzroyList), [](Sprite& f) { restart_animation(f, "Default"); });
        call_extra_house_routine_b_all_demo_n_fitzroy(frames);
        const Store w = working(frames);
        w.set(kSummonerSummon, 0);
        w.set(kSummonerSummonClock, 0);
    });
}

constexpr SummonPhase kSwingPhases[] = {
    {Since::kWarning, -kEver, 0, kRunOn, hold_wind_up},
    {Since::kStart, -kEver, kEver, kRunOn, note_swing_key_frame},
    {Since::kStart, -kEver, kEver, kRunOn, swing_motes},
    {Since::kWarning, 0, kEver, kRunOn, release_swing},
    {Since::kStart, kStrikeFrom, kEver, kRunOn, strike},
    {Since::kStart, -kEver, kEver, kRunOn, end_swing},
};

// The strike, from clock 10 on: the aim follows the player until it
// freezes, bubbles mark the spot, and the marker is placed once.

void aim_strike(Frames& frames, const FightCopy&) { working(frames).set(kSummonerStrikeX, player_x(frames)); }
void strike_bubbles(Frames& frames, const FightCopy& copy) {
    if (every(frames, copy.summoner.strike_bubbles, kBubbleSeconds)) spawn_strike_bubble(frames);
}
void arm_strike(Frames& frames, const FightCopy&) { working(frames).set(kSummonerStrikeStep, 1); }
void place_armed_strike(Frames& frames, const FightCopy&) {
    if (working(frames).number(kSummonerStrikeStep) > 0) place_summoner_strike(frames);
}

constexpr SummonPhase kStrikePhases[] = {
    {Since::kStart, -kEver, kAimFrozenAt, kRunOn, aim_strike},
    {Since::kStart, -kEver, kEver, kRunOn, strike_bubbles},
    {Since::kWarning, kStrikeAfterWarning, kStrikeAfterWarning + kStrikeWindow, kStrikeAfterWarning + kStrikeWindow,
     arm_strike},
    {Since::kStart, -kEver, kEver, kRunOn, place_armed_strike},
};

// The stand, on the figures playing "Stand": the summon moment once, the
// fall, and motes once the pose is raised.

void note_summon_time(Frames& frames, const FightCopy&) {
    const Store w = working(frames);
    if (w.number(kSummonerSummonTime) == 0) w.set(kSummonerSummonTime, 1);
}
void summon_moment(Frames& frames, const FightCopy&) { release_summons(frames); }
void fall(Frames& frames, const FightCopy&) {
    each_selected(frames.list(kFitzroyList), [](Sprite& f) { restart_animation(f, "Stand Fall"); });
}
void stand_motes(Frames& frames, const FightCopy& copy) {
    narrow(frames, kFitzroyList, [](const Sprite& f) { return f.get_frame() >= kRaisedFrame; }, [&] {
        if (every(frames, copy.summoner.stand_motes, kMoteSeconds)) {
            spawn_summoner_mote(frames, figure(frames), kStandMoteRatio, kStandMoteSpeed);
        }
    });
}

constexpr SummonPhase kStandPhases[] = {
    {Since::kWarning, 0, kEver, kRunOn, note_summon_time},
    {Since::kWarning, 0, kSummonWindow, kSummonWindow, summon_moment},
    {Since::kWarning, kFallAfterWarning, kEver, kRunOn, fall},
    {Since::kStart, -kEver, kEver, kRunOn, stand_motes},
};

// The figures lying in "Stand Fall" get up; the group ends the summon once
// the wake is through.
void wake(Frames& frames, const FightCopy&) {
    each_selected(frames.list(kFitzroyList), [](Sprite& f) { restart_animation(f, "Wake"); });
    const Store w = working(frames);
    w.set(kSummonerSummon, 0);
    w.set(kSummonerSummonClock, 0);
}

constexpr SummonPhase kLyingPhases[] = {
    {Since::kWarning, kWakeAfterWarning, kEver, kRunOn, wake},
};

void run_summon(Frames& frames, const FightCopy& copy) {
    const Store w = working(frames);
    if (clock(frames) == 0) {
        w.set(kSummonerWalking, 0);
        start_summoner_summon(frames);
    }
    select_where(frames, kFitzroyList, playing("Swing"), [&] { copy.summoner.swing(frames); });
    select_where(frames, kFitzroyList, playing("Stand"), [&] { copy.summoner.stand(frames); });
    select_where(frames, kFitzroyList, playing("Stand Fall"), [&] { run_phases(frames, copy, kLyingPhases); });
    if (w.number(kSummonerSummon) >= 1) w.add(kSummonerSummonClock, sixtieths());
}

}  // namespace rz_summoner_summons_cpp

void run_summoner_summon(Frames& frames) { rz_summoner_summons_cpp::run_summon(frames, rz::kHouseCopy); }
void run_summoner_summon_extra(Frames& frames) { rz_summoner_summons_cpp::run_summon(frames, rz::kExtraCopy); }
void run_summoner_swing(Frames& frames) {
    using namespace rz_summoner_summons_cpp;
    run_phases(frames, rz::kHouseCopy, kSwingPhases);
}
void run_summoner_swing_extra(Frames& frames) {
    using namespace rz_summoner_summons_cpp;
    run_phases(frames, rz::kExtraCopy, kSwingPhases);
}
void run_summoner_strike(Frames& frames) {
    using namespace rz_summoner_summons_cpp;
    run_phases(frames, rz::kHouseCopy, kStrikePhases);
}
void run_summoner_strike_extra(Frames& frames) {
    using namespace rz_summoner_summons_cpp;
    run_phases(frames, rz::kExtraCopy, kStrikePhases);
}
void run_summoner_stand_summon(Frames& frames) {
    using namespace rz_summoner_summons_cpp;
    run_phases(frames, rz::kHouseCopy, kStandPhases);
}
void run_summoner_stand_summon_extra(Frames& frames) {
    using namespace rz_summoner_summons_cpp;
    run_phases(frames, rz::kExtraCopy, kStandPhases);
}
