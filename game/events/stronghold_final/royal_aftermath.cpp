// The royal's side scene during the beast fight, on its clock "roystuff":
// the actors run in and the royal summons, they tire and run back, wait
// there until a hazard of the fight knocks them down with stars over their
// heads, and once the beast is beyond its first form they run off and end
// crestfallen.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/stronghold_final/stronghold_final.h"

namespace royal_aftermath_cpp {

// The clock's steps, in ticks.
constexpr double kRunIn = 100;
// The end of a start window: a clock found from 100 up to but not including 110 runs the start
// once and is then set to 110, which closes the window. The gap must stay wider than one tick's
// advance, or the clock could step over the start.
constexpr double kRunningIn = 110;
constexpr double kSummoning = 200;
constexpr double kTire = 500;
constexpr double kTired = 510;
constexpr double kRunBack = 650;
constexpr double kRunningBack = 660;
constexpr double kRunBackEnds = 800;
// The clock waits at these two until a hit, then for good.
constexpr double kAwaitHit = 1000;
// One past the waiting value, so the clock no longer equals kAwaitHit and counts on again.
constexpr double kHit = 1001;
constexpr double kGlideEnds = 1100;
// Lies before kGlideEnds: the knock-down from 1080 on sets the clock to 1110, so the glide ends
// there and not at 1100.
constexpr double kStarsFrom = 1080;
constexpr double kKnockedDown = 1110;
constexpr double kBeastLate = 2000;
constexpr double kRunOff = 2200;
constexpr double kRunningOff = 2210;
constexpr double kCrestfallen = 2350;

constexpr double kRunSpeed = 500;
// Where the actors stop, right of the view's left edge.
constexpr double kSummonAt = 128;
constexpr double kWaitAt = 320;
constexpr double kExitAt = 380;
constexpr double kGlideRate = 5;
constexpr double kTiredFirstFrame = 8;
constexpr double kTiredLastFrame = 11;
constexpr double kCrestfallenSpeed = 8;
constexpr double kStarsRight = 36;
constexpr double kStarsAbove = 40;

constexpr double kHitSound = 63;
constexpr double kHitSoundRatio = 1.2;
constexpr double kHitSoundDb = -4;
constexpr double kStillsFrame = 2;
constexpr int kHitBursts = 4;
constexpr double kBurstAbove = 32;
// The text ends in a comma after #MoveDir because the burst's direction is appended as that
// parameter's value.
constexpr const char* kHitBurst = "AnimFrame,5,#Angle,500,#Resize,-200,#MoveSpeed,1000,#SlowDown,3000,#MoveDir,";

double clock(Frames& frames) { return working(frames).number(kRoyStuff); }
// The upper bound is excluded, so a clock set to a window's end has left that window at once.
bool clock_in(Frames& frames, double low, double high) {
    const double r = clock(frames);
    return r >= low && r < high;
}
void set_clock(Frames& frames, double r) { working(frames).set(kRoyStuff, r); }

double view_x(Frames& frames) { return reference_object(frames).get_x(); }

// A negative speed runs left. Scaling by frame_delta keeps the pace per second whatever the tick's
// length: 500 over 0.02 seconds is 10 pixels.
void run_actors(Frames& frames, double speed) {
    each_selected(frames.list(kDemoList), [speed](Sprite& a) { a.set_x(a.exact_x + speed * frame_delta); });
}
void start_running(Frames& frames) {
    each_selected(frames.list(kDemoList), [](Sprite& a) { pose_actor(a, "Run", 0, 0); });
}

// The actors that reach `at` are held there and `halt` runs for each.
template <typename Reached, typename Halt>
void halt_actors(Frames& frames, Reached&& reached, double at, Halt&& halt) {
    // An actor can pass the line within a tick, so it is put back exactly on it. Each halt below
    // also moves the clock out of the running window, so the first arrival ends the run for the
    // whole selection.
    each_selected(frames.list(kDemoList), [&](Sprite& a) {
        if (!reached(a)) return;
        a.set_x(at);
        halt(a);
    });
}

bool is_hit_box_on_player(const FrameObject& r) {
    return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) >= kHitAll;
}

void burst_aftermath_hit(Frames& frames, const Sprite& actor) {
    for (int i = 0; i < kHitBursts; ++i) {
        // random(90) gives 0 to 89, so each burst draws its own direction from -45 down to -134.
        const int dir = -45 - random(90);
        call_spawn_effects_all_randoms_demo(frames, kFrontLayerName, actor.get_x(), actor.get_y() - kBurstAbove,
                                            kHitBurst + std::to_string(dir));
    }
}

// One actor, the Randoms overlapping it selected: a hit box that can hurt
// the player knocks it down.
void hit_aftermath_actor(Frames& frames, Sprite& actor) {
    // With no harmful hit box among the overlapping Randoms, the actor and the clock are left as
    // they are.
    if (keep_if(frames.list(kRandomsList), is_hit_box_on_player) == 0) return;
    // Leaving kAwaitHit ends the hit check from the next tick on, so a hit box that stays on the
    // actor does not strike it again.
    set_clock(frames, kHit);
    call_play_sound_all_randoms_demo(frames, kHitSound, kHitSoundRatio, actor.get_x(), kHitSoundDb);
    pose_actor(actor, "Stills", 0, 0);
    set_value(actor, kDemoForceFrame2, kStillsFrame);
    burst_aftermath_hit(frames, actor);
}

void check_aftermath_actor_hit(Frames& frames) {
    each_selected(frames.list(kDemoList), [&](Sprite& actor) {
        select_where(frames, kRandomsList, [&actor](const FrameObject& r) { return r.overlaps(actor); },
               [&] { hit_aftermath_actor(frames, actor); });
    });
}

void spark_royal_summon(Frames& frames) { spark_selected_royal(frames, LevelTimer::kAftermathSummonSparks); }

void halt_aftermath_actor_left(Frames& frames) {
    const double at = view_x(frames) + kSummonAt;
    halt_actors(frames, [at](const Sprite& a) { return a.get_x() <= at; }, at, [&](Sprite& a) {
        set_clock(frames, kSummoning);
        // Both later runs to the right rely on this turn, since start_running does not set the
        // direction.
        set_value(a, kDemoDirection, 1);
        pose_actor(a, "Summon", 0);
    });
}

void halt_aftermath_actor_right(Frames& frames) {
    const double at = view_x(frames) + kWaitAt;
    halt_actors(frames, [at](const Sprite& a) { return a.get_x() >= at; }, at, [&](Sprite& a) {
        set_clock(frames, kAwaitHit);
        pose_actor(a, "Action Idle", 0);
    });
}

void halt_aftermath_actor_exit(Frames& frames) {
    const double at = view_x(frames) + kExitAt;
    halt_actors(frames, [at](const Sprite& a) { return a.get_x() >= at; }, at, [&](Sprite& a) {
        // No step starts at 2350 or later, so the scene rests here although the clock goes on
        // counting.
        set_clock(frames, kCrestfallen);
        pose_actor(a, "Crestfallen", 0, 0);
        set_value(a, kDemoAnimSpeed, kCrestfallenSpeed);
    });
}

void clear_aftermath_stars(Frames& frames) {
    // The effects are chosen by their animation alone, not by whether the knock-down made them.
    destroy_where(frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Stars"); });
}

void knock_down_actors(Frames& frames) {
    const double at = view_x(frames) + kSummonAt;
    // The glide only nears the spot, so the actors are set on it before the stars are placed: with
    // view_x at 0 the first actor stands at 128 and the stars appear at 164.
    each_selected(frames.list(kDemoList), [at](Sprite& a) { a.set_x(at); });
    set_clock(frames, kKnockedDown);
    const Sprite& first = first_selected_of(frames, kDemoList);
    Sprite& stars =
        spawn_at(frames, create_Effects, first.get_x() + kStarsRight, first.get_y() - kStarsAbove, kLayerSprites);
    stars.set_animation("Stars");
}

}  // namespace royal_aftermath_cpp

// Needs the actors selected. The steps are tested in clock order, and a clock set by one step is
// seen by the tests below it in the same tick.
void run_royal_aftermath(Frames& frames) {
    using namespace royal_aftermath_cpp;
    ObjectList& actors = frames.list(kDemoList);
    // The exact comparison works because set_clock writes these very constants.
    if (clock(frames) != kAwaitHit && clock(frames) != kKnockedDown) working(frames).add(kRoyStuff, sixtieths());
    select_where(frames, kRoyalList, [](const Sprite& royal) { return royal.is_animation("Summon"); },
           [&] { spark_royal_summon(frames); });
    if (clock_in(frames, kRunIn, kRunningIn)) {
        set_clock(frames, kRunningIn);
        each_selected(actors, [](Sprite& a) { set_value(a, kDemoDirection, -1); });
        start_running(frames);
    }
    if (clock_in(frames, kRunIn, kSummoning)) {
        run_actors(frames, -kRunSpeed);
        halt_aftermath_actor_left(frames);
    }
    if (clock_in(frames, kTire, kTired)) {
        set_clock(frames, kTired);
        each_selected(actors, [](Sprite& a) { pose_actor(a, "Tired", 0, kTiredFirstFrame, kTiredLastFrame); });
        create_scene_dialogue_box(frames, 0, 0, kBeastRoyalTiredLine, kLayerText);
    }
    if (clock_in(frames, kRunBack, kRunningBack)) {
        set_clock(frames, kRunningBack);
        start_running(frames);
    }
    // The run back has up to 140 ticks, from 660 to 800, for the 192 pixels between the two stops.
    // Arriving sets the clock to 1000, skipping the rest.
    if (clock_in(frames, kRunBack, kRunBackEnds)) {
        run_actors(frames, kRunSpeed);
        halt_aftermath_actor_right(frames);
    }
    if (clock(frames) == kAwaitHit) check_aftermath_actor_hit(frames);
    if (clock_in(frames, kHit, kGlideEnds)) {
        const double at = view_x(frames) + kSummonAt;
        // Each tick covers a share of the distance left, so the glide slows as it nears the spot:
        // 192 pixels away, a tick of a sixtieth of a second moves 16.
        each_selected(actors, [at](Sprite& a) { a.set_x(a.exact_x + (at - a.exact_x) * kGlideRate * frame_delta); });
    }
    if (clock_in(frames, kStarsFrom, kKnockedDown)) knock_down_actors(frames);
    // The beast's death cuts short whatever earlier step is playing and is the only way on from
    // kKnockedDown. Without the clock test the scene would be held at 2000 while the phase stays
    // at 9 or above.
    if (working(frames).number(kMeBehave1) >= kBeastFirstDeath && clock(frames) < kBeastLate) {
        set_clock(frames, kBeastLate);
    }
    if (clock_in(frames, kRunOff, kRunningOff)) {
        set_clock(frames, kRunningOff);
        start_running(frames);
        clear_aftermath_stars(frames);
    }
    if (clock_in(frames, kRunOff, kCrestfallen)) {
        run_actors(frames, kRunSpeed);
        halt_aftermath_actor_exit(frames);
    }
}
