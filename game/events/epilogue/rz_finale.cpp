// The end of the paired fight, after the attacker's defeat: what is left of
// it, the core part and the eight tether segments, falls apart on the
// finale's clock "rbehave2" (sixtieths of a second from -200 at the defeat).
// The core shakes, the tether drops segment by segment and bursts on the
// floor, the core sinks away turning and fading, the summoner's tint fades,
// the screen fades to black, and the fight ends: its parts and the working
// store cleared, the stack slots made active, cutscene 2 started and the
// fight's flag off. Both copies run this one body: run_rz_fight_finale in
// the house's room and run_rz_fight_finale_extra in the extra rooms (and with
// them run_tether_fall, land_tether_segments and burst_landed_segment with
// their _extra twins).
#include <limits>
#include <string>

#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_finale_cpp {

using rz::kPhaseDefeated;
using rz::kPhaseFinaleEnd;

// The clock's marks: the tether drops; the second stage, where the clock
// jumps on to kCoreSinks and the core stops shaking, turns and sinks; the
// core fades out from kCoreFades; the summoner's tint from kTintFades; the
// fade to black from kFadeToBlack, the clock jumping on to kBlack; the end.
constexpr double kTetherDrops = 110;
constexpr double kSecondStage = 300;
constexpr double kCoreSinks = 500;
constexpr double kCoreFades = 550;
constexpr double kTintFades = 710;
constexpr double kFadeToBlack = 940;
constexpr double kBlack = 1000;
constexpr double kEnd = 1200;
constexpr double kAfterEnd = 1300;

double clock(Frames& frames) { return working(frames).number(kRzFinaleClock); }

// ---------------------------------------------------------------------------
// The core part, selected.

void release_core_part(Frames& frames) {
    select_each_where(frames, kPartList, value_equals(kAttackerPartKind, kAttackerCore), [](Sprite& core) {
        for (const int k : {kAttackerPartTurn, kAttackerPartTurnExtra, kAttackerPartShake}) set_value(core, k, 0);
    });
}

void fade_core_part(Frames& frames) {
    const double t = clock(frames);
    if (t < kCoreFades) return;
    each_selected(frames.list(kPartList), [t](Sprite& core) { set_opacity_percent(core, 100 - (t - kCoreFades) * 0.5); });
}

void run_core_part_finale(Frames& frames) {
    ObjectList& cores = frames.list(kPartList);
    if (working(frames).number(kRzPhase) == kPhaseDefeated) {
        each_selected(cores, [](Sprite& core) { set_value(core, kAttackerPartShake, random(9) - 4); });
    }
    const double t = clock(frames);
    if (t < kCoreSinks) return;
    each_selected(cores, [](Sprite& core) { set_value(core, kAttackerPartShake, 0); });
    each_selected(cores, [](Sprite& core) { add_value(core, kAttackerPartTurnExtra, frame_delta * 20); });
    each_selected(cores, [t](Sprite& core) { add_value(core, kAttackerPartOffsetY, (t - kCoreSinks) * 0.4 * frame_delta); });
    fade_core_part(frames);
}

// ---------------------------------------------------------------------------
// The tether, its segments selected.

constexpr double kTetherGravity = 1000;
constexpr double kFloorLine = 598;
constexpr double kLandingShake = 5;

// A drop of the segment's own colour (its "Filter") flung from where it
// landed.
void spawn_segment_drop(Frames& frames, const Sprite& segment) {
    call_spawn_effects_all_object69(frames, kBackLayerName, segment.get_x(), segment.get_y(),
                                    rz::draw_goo_shard() + ",Filter," +
                                        int_to_string(double_to_int(colour_number(segment.blend_color))));
}

void burst_landed_segment(Frames& frames, const Sprite& segment) {
    for (int i = 0; i < 8; ++i) spawn_segment_drop(frames, segment);
    const double x = segment.get_x();
    call_play_sound_on_channel_all_object69(frames, 23, 0.85, x, -5, 44);
    call_play_sound_on_channel_all_object69(frames, 53, 1.4, x, -4, 43);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, x, segment.get_y() + 16,
                                    "Animation,Goop Blast,#AnimDestroy,1");
    shake_camera(frames, kLandingShake);
}

// The falling segments selected; several landing in one tick burst in
// selection order.
void land_tether_segments(Frames& frames) {
    narrow(frames, kPartList, [](const Sprite& s) { return s.exact_y >= kFloorLine; }, [&] {
        each_selected_counted(frames, frames.list(kPartList), [&](Sprite& s) {
            s.set_y(kFloorLine);
            s.destroy();
            burst_landed_segment(frames, s);
        });
    });
}

// Each dropped segment gets its sideways speed, then each its downward
// one (all the first draws before the second).
void drop_tether_segments(ObjectList& segments) {
    each_selected(segments, [](Sprite& s) { set_value(s, kAttackerTetherDropped, 1); });
    each_selected(segments, [](Sprite& s) { set_value(s, kAttackerTetherSpeedX, random(240) - 120); });
    each_selected(segments, [](Sprite& s) { set_value(s, kAttackerTetherSpeedY, random(150)); });
}

void run_tether_fall(Frames& frames) {
    ObjectList& segments = frames.list(kPartList);
    if (clock(frames) >= kTetherDrops) {
        narrow(frames, kPartList, value_equals(kAttackerTetherDropped, 0), [&] { drop_tether_segments(segments); });
    }
    narrow(frames, kPartList, value_equals(kAttackerTetherDropped, 1), [&] {
        each_selected(segments, [](Sprite& s) { add_value(s, kAttackerTetherSpeedY, frame_delta * kTetherGravity); });
        each_selected(segments, [](Sprite& s) {
            s.set_position(s.exact_x + value(s, kAttackerTetherSpeedX) * frame_delta,
                           s.exact_y + value(s, kAttackerTetherSpeedY) * frame_delta);
        });
        land_tether_segments(frames);
    });
}

// ---------------------------------------------------------------------------
// The steps on the clock.

constexpr double kTintFadePerSecond = 0.5;
constexpr const char* kBlackLayer =
    "#Type,16,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,0,#Opacity,0,#SubOpacity,-60,#Cutscene,99";
constexpr double kEndCutscene = 2;
constexpr double kReferenceHealthAtEnd = 100;

void start_second_stage(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kRzPhase) != kPhaseDefeated) return;
    w.set(kRzPhase, kPhaseFinaleEnd);
    w.set(kRzFinaleClock, kCoreSinks);
    release_core_part(frames);
}

void collapse_core(Frames& frames) {
    select_where(frames, kPartList, value_equals(kAttackerPartKind, kAttackerCore), [&] { run_core_part_finale(frames); });
}

void collapse_tether(Frames& frames) {
    select_where(frames, kPartList, value_equals(kAttackerPartKind, kAttackerTether), [&] { run_tether_fall(frames); });
}

void clamp_summoner_tint(Frames& frames) {
    each_instance(frames, kFitzroyList, [](Sprite& f) {
        if (value(f, kFitzroyTint) < 0) set_value(f, kFitzroyTint, 0);
    });
}

void fade_summoner_tint(Frames& frames) {
    each_instance(frames, kFitzroyList, [](Sprite& f) { add_value(f, kFitzroyTint, -frame_delta * kTintFadePerSecond); });
    clamp_summoner_tint(frames);
}

void fade_to_black(Frames& frames) {
    working(frames).set(kRzFinaleClock, kBlack);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kTextLayerName, reference.get_x(), reference.get_y(), kBlackLayer);
}

// Clearing the working store takes the fight's keys with it, so a new start
// sets the fight up again; with the flag off neither copy runs it on.
void end_rz_fight(Frames& frames) {
    set_value(reference_object(frames), kReferenceHealth, kReferenceHealthAtEnd);
    each_instance(frames, kPartList, [](Sprite& p) { p.destroy(); });
    working(frames).table().clear();
    const Store story = progress(frames);
    story.set(kStackActive, story.number(kStackSlots));
    call_start_cutscene(frames, kEndCutscene);
    set_flag(frames, LevelFlag::kRzFight, false);
}

// The steps in their order, each with the window of the clock in which it
// acts (from <= clock < until), the clock read afresh for each: a jump made
// by one step is seen by those after it, and a window jumped past is never
// entered again.
constexpr double kAlways = std::numeric_limits<double>::infinity();
struct FinaleStep {
    double from;
    double until;
    void (*act)(Frames&);
};
constexpr FinaleStep kFinaleSteps[] = {
    {kSecondStage, kAlways, start_second_stage},
    {-kAlways, kAlways, collapse_core},
    {-kAlways, kAlways, collapse_tether},
    {kTintFades, kAlways, fade_summoner_tint},
    {kFadeToBlack, kBlack, fade_to_black},
    {kEnd, kAfterEnd, end_rz_fight},
};

void run_finale(Frames& frames) {
    for (const FinaleStep& step : kFinaleSteps) {
        const double t = clock(frames);
        if (t >= step.from && t < step.until) step.act(frames);
    }
}

}  // namespace rz_finale_cpp

void run_rz_fight_finale(Frames& frames) { rz_finale_cpp::run_finale(frames); }
void run_rz_fight_finale_extra(Frames& frames) { rz_finale_cpp::run_finale(frames); }
