#pragma once
// What the steps of the tower boss fight share: the stage, the boss (the
// first selected boss NPC, which every group of the fight narrows the NPCs
// to), his pictures, the clocks' rates and the resets of the fight's keys.
#include <initializer_list>
#include <limits>
#include <span>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/vocabulary.h"

// The two companions of the fight, scene actors known by their "id"; they
// play the animation named in their string, not one set on them.
inline constexpr double kLeftCompanion = 22;
inline constexpr double kRightCompanion = 23;
inline bool is_companion(const FrameObject& actor) {
    return value(actor, kDemoId) == kLeftCompanion || value(actor, kDemoId) == kRightCompanion;
}
inline void set_actor_animation(Sprite& actor, const char* name) { set_string(actor, kDemoStrAnimation, name); }

// The stage: "watchman_battle", 1 and 2 the shared behaviour, 3 the third.
inline double silver_stage(Frames& frames) { return progress(frames).number(kWatchmanBattle); }

// The boss whose position and values a step reads: the first selected.
inline Sprite& silver_boss(Frames& frames) {
    return static_cast<Sprite&>(*frames.list(kNpcList).first_selected());
}
// fn(boss) for every selected boss, which a step writes its values to.
template <typename Fn>
void each_silver_boss(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kNpcList), fn);
}
// fn(picture) for every picture, whatever is selected.
template <typename Fn>
void each_silver_picture(Frames& frames, Fn&& fn) {
    each_instance(frames, kSilverList, fn);
}
// fn(picture) for the pictures a step's conditions left selected.
template <typename Fn>
void each_selected_picture(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kSilverList), fn);
}
// The selected pictures for which keep(picture) holds, when any: act().
template <typename Keep, typename Act>
bool narrow_pictures(Frames& frames, Keep&& keep, Act&& act) {
    return narrow(frames, kSilverList, keep, act);
}
// A picture counts as seen when both it and its layer are shown.
inline bool any_silver_shown(Frames& frames) {
    return first_instance_where(frames, kSilverList, [](const Sprite& p) { return shown(p); }) != nullptr;
}

// The boss's middle: his y less half his scaled height.
inline double silver_middle(const Sprite& boss) { return boss.exact_y - boss.get_scaled_height() * 0.5; }
// Every selected boss turned toward the player, from where his body stands.
inline void face_silver_to_player(Frames& frames) {
    each_silver_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcDirection, side_of_player(frames, boss.exact_x)); });
}
// ... or from his logical position, the value "x".
inline void face_silver_value_to_player(Frames& frames) {
    each_silver_boss(frames,
                     [&](Sprite& boss) { set_value(boss, kNpcDirection, side_of_player(frames, value(boss, kNpcX))); });
}
inline void set_silver_weaknesses(Frames& frames, const char* weaknesses) {
    each_silver_boss(frames, [&](Sprite& boss) { set_string(boss, kNpcStrWeaknesses, weaknesses); });
}

// The fight's keys set to 0 together (a phase's end); an absent key stays
// absent.
inline void clear_silver_keys(Frames& frames, std::initializer_list<StoreKey> keys) {
    const Store w = working(frames);
    for (const StoreKey& k : keys) w.set(k, 0);
}
// A phase clock from `from` up to, not including, `to`.
inline bool silver_phase(Frames& frames, StoreKey clock, double from, double to) {
    const double v = working(frames).number(clock);
    return v >= from && v < to;
}
// A clock key moved on by `rate` a second over this tick.
inline void run_silver_clock(Frames& frames, StoreKey clock, double rate) {
    working(frames).add(clock, rate * frame_delta);
}

// The weakness strings: stage 1's, stage 2's per tick, stage 2's during a
// swing's dash, and the stagger's.
inline constexpr const char* kSilverStageOneWeaknesses = "0,0,-1,0,0,0,-1,-1,-1,-1";
inline constexpr const char* kSilverStageTwoWeaknesses = "0,0,-1,1,1,1,0,0,0,0";
inline constexpr const char* kSilverGuardedWeaknesses = "-1,-1,-1,1,1,1,-1,-1,-1,-1";
inline constexpr const char* kSilverClosedWeaknesses = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
inline constexpr const char* kSilverOpenWeaknesses = "1,1,1,1,1,1,1,1,1,1";
inline constexpr const char* kSilverHitWeaknesses = "-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
inline constexpr const char* kSilverNoWeaknesses = "0,0,0,0,0,0,0,0,0,0";

// The white flash over the whole view that a fight's last hit gives.
inline constexpr const char* kSilverViewFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,100";

// A table of steps run in order, each tested in its turn, so that a step
// sees what the steps before it left.
struct SilverStep {
    bool (*holds)(Frames&);
    void (*act)(Frames&);
};
inline void run_silver_steps(Frames& frames, std::span<const SilverStep> steps) {
    for (const SilverStep& step : steps) {
        if (step.holds(frames)) step.act(frames);
    }
}

// A phase of an attack, tested in its turn: the window of its clock (from
// included, to not; a window of one value is that value), the frame test
// of the pictures (those that pass stay selected for the action, and when
// none passes it does not act), a further test, the action, and the once
// marker of a phase that acts once per run of ticks on which it holds.
enum class SilverFrameTest { kAny, kOn, kFrom, kPast };
inline constexpr double kSilverEver = std::numeric_limits<double>::infinity();
struct SilverPhase {
    double from = -kSilverEver;
    double to = kSilverEver;
    SilverFrameTest test = SilverFrameTest::kAny;
    int frame = 0;
    bool (*when)(Frames&) = nullptr;
    void (*act)(Frames&) = nullptr;
    LevelMarker once_marker = LevelMarker::kCount;
};

inline bool silver_frame_passes(const Sprite& picture, SilverFrameTest test, int frame) {
    switch (test) {
    case SilverFrameTest::kOn: return picture.get_frame() == frame;
    case SilverFrameTest::kFrom: return picture.get_frame() >= frame;
    case SilverFrameTest::kPast: return picture.get_frame() > frame;
    case SilverFrameTest::kAny: break;
    }
    return true;
}

inline void run_silver_phases(Frames& frames, StoreKey clock, std::span<const SilverPhase> phases) {
    for (const SilverPhase& phase : phases) {
        const double t = working(frames).number(clock);
        const bool in_window = phase.from == phase.to ? t == phase.from : t >= phase.from && t < phase.to;
        if (!in_window || (phase.when != nullptr && !phase.when(frames))) continue;
        auto act = [&] {
            if (phase.once_marker == LevelMarker::kCount || once(frames, phase.once_marker, true)) phase.act(frames);
        };
        if (phase.test == SilverFrameTest::kAny) {
            act();
        } else {
            narrow_pictures(frames, [&](const Sprite& p) { return silver_frame_passes(p, phase.test, phase.frame); }, act);
        }
    }
}

// The attack's phase clock moved on by 60 a second.
inline void grow_silver_atk2(Frames& frames) { working(frames).add(kSilverAtk2, sixtieths()); }
inline bool silver_stage_two(Frames& frames) { return silver_stage(frames) == 2; }
inline bool silver_dash_done(Frames& frames) { return working(frames).has(kSilverDashDoneX); }
