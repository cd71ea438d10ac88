// When the vanisher vanishes and comes back: the countdown "me-totalgone"
// that the dispatcher lowers, the last phase's flicker out of sight, the
// hits that reveal it; and, while it is wholly faded out, its placement
// elsewhere (a random floor, a bomb run's mark with perhaps a handle bomb,
// or an EMP from an outer floor).
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"

namespace vanisher_vanishing_cpp {

// A visible boss vanishes once the countdown is at kVanishAt or below, and
// stays gone kGoneBase to kGoneBase + kGoneSpread ticks (never less than
// kGoneBase).
constexpr double kVanishAt = 1000;
constexpr double kGoneBase = 200;
constexpr int kGoneSpread = 100;
// An invisible boss in phases 0 and 1 returns when the countdown is within
// (kReturnWindow, 0], for kShownBase to kShownBase + kShownSpread ticks.
constexpr double kReturnWindow = -10;
constexpr double kShownBase = 1100;
constexpr int kShownSpread = 50;
// Phase 3's flicker: the countdown capped at kFlickerCap, dark from 0 to
// kDarkEnd, then shown kFlickerBase to kFlickerBase + kFlickerSpread.
constexpr double kFlickerCap = 300;
constexpr double kDarkEnd = -200;
constexpr double kFlickerBase = 150;
constexpr int kFlickerSpread = 150;
// A reveal by a hit shows the boss longer.
constexpr double kRevealBase = 1400;
constexpr int kRevealSpread = 100;
// The hits that reveal: a charged shot, and the kind that always does.
constexpr double kHitByShot = 3;
constexpr double kHitByReveal = 10;

// The placement: a roll below kPlacementRoll each dark tick; these values
// place on a floor, into a bomb run, or fire an EMP.
constexpr int kPlacementRoll = 70;
constexpr double kPlaceOnFloor = 1;
constexpr double kPlaceInBombRun = 5;
constexpr double kPlacedEmp = 7;
// On a floor kFloorReach from the centre, in a bomb run kFirstMark from it.
constexpr double kFloorReach = 480;
constexpr double kFirstMark = 144;
// The bomb run's wait at its first mark.
constexpr double kRunWait = 4;
constexpr double kWaitBase = 50;
constexpr int kWaitSpread = 400;
// The bomb: on a roll of 0 in five, this far above the boss; then the
// wait at the mark is kBombWaitBase to kBombWaitBase + kBombWaitSpread.
constexpr int kBombRoll = 5;
constexpr double kBombAbove = 20;
constexpr double kNearbyWait = -100;
constexpr double kBombWaitBase = 300;
constexpr int kBombWaitSpread = 100;
constexpr double kMostEmps = 2;
constexpr double kEmpLandAbove = 8;


// The move reset, then any leap called off, with every NPC selected.
void stop_for_placement(Frames& frames) {
    call_concernb_me_moves_b_all_npc(frames);
    call_cancel_vanisher_leap_all_npc(frames);
}

// Every boss still, facing a side drawn for it, reach from the centre on
// the side its back is to, on floor "me-floor"; its sprite in "Default".
void put_bosses(Frames& frames, double reach) {
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    const double y = vanisher_floor_y(frames, w.number(kMeFloor));
    each_selected(frames.list(kNpcList), [&](Sprite& b) {
        set_value(b, kNpcEnabled, 0);
        set_value(b, kNpcMoving, 0);
        set_value(b, kNpcDirection, random(2) * 2.0 - 1.0);
        set_value(b, kNpcX, centre - value(b, kNpcDirection) * reach);
        set_value(b, kNpcY, y);
    });
    show_vanisher_pose(frames, "Default");
}

}  // namespace vanisher_vanishing_cpp

void update_vanisher_totalgone(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeInvisible) == 1 && w.number(kMePhase) >= 3) cycle_vanisher_fade(frames);
    if (w.number(kMeInvisible) == 0) schedule_vanisher_vanish(frames);
    if (w.number(kMeInvisible) == 1 && w.number(kMePhase) < 2) schedule_vanisher_return(frames);
    check_vanisher_reveal_hits(frames);
}

void schedule_vanisher_vanish(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const Store w = working(frames);
    if (w.number(kMeTotalGone) < kGoneBase) w.set(kMeTotalGone, kGoneBase);
    if (w.number(kMeTotalGone) <= kVanishAt) {
        w.set(kMeTotalGone, kGoneBase + random(kGoneSpread));
        spawn_vanisher_transform_effect(frames);
    }
}

void schedule_vanisher_return(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const Store w = working(frames);
    const double left = w.number(kMeTotalGone);
    if (left > kReturnWindow && left <= 0) {
        w.set(kMeTotalGone, kShownBase + random(kShownSpread));
        spawn_vanisher_transform_effect(frames);
    }
}

void cycle_vanisher_fade(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const Store w = working(frames);
    if (w.number(kMeTotalGone) > kFlickerCap) w.set(kMeTotalGone, kFlickerCap);
    if (w.number(kMeTotalGone) > kReturnWindow && w.number(kMeTotalGone) <= 0) w.set(kMeOpacity2, 0);
    if (w.number(kMeTotalGone) <= kDarkEnd) {
        w.set(kMeOpacity2, 100);
        w.set(kMeTotalGone, kFlickerBase + random(kFlickerSpread));
    }
}

void check_vanisher_reveal_hits(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const auto reveal = [&] {
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcHitBy, 0); });
        reveal_vanisher(frames);
    };
    narrow(frames, kNpcList, value_equals(kNpcHitBy, kHitByShot), [&] {
        if (electric_charge_full(frames)) reveal();
    });
    narrow(frames, kNpcList, value_equals(kNpcHitBy, kHitByReveal), reveal);
}

void reveal_vanisher(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const Store w = working(frames);
    if (w.number(kMeInvisible) != 1) return;
    w.set(kMeTotalGone, kRevealBase + random(kRevealSpread));
    w.set(kMeOpacity, 100);
    w.set(kMeOpacity2, 100);
    spawn_vanisher_transform_effect(frames);
}

void clear_vanisher_placed(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeOpacity2) > 0) w.remove(kMePlaced);
    if (w.number(kMeInvisible) == 0) w.remove(kMePlaced);
}

void roll_vanisher_placement(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const Store w = working(frames);
    if (w.number(kMeOpacity) > 0 || w.has(kMePlaced)) return;
    w.set(kMeMove6, random(kPlacementRoll));
    place_vanisher(frames);
}

void place_vanisher(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove6) == kPlaceOnFloor) {
        stop_for_placement(frames);
        w.set(kMeBehave1, kVanisherBehavePatrol);
        w.set(kMeBehave2, 0);
        w.set(kMeFloor, 1 + random(4));
        w.insert(kMePlaced, 0);
        put_bosses(frames, kFloorReach);
        if (on_vanisher_middle_floor(frames)) w.set(kMeBehave1, kVanisherBehaveBombRun);
    }
    if (w.number(kMeMove6) == kPlaceInBombRun) {
        stop_for_placement(frames);
        w.set(kMeBehave1, kVanisherBehaveBombRun);
        w.set(kMeBehave2, 0);
        w.set(kMeMove2, kRunWait);
        w.set(kMeFloor, 2 + random(2));
        w.set(kMeMove4, kWaitBase + random(kWaitSpread));
        w.insert(kMePlaced, 0);
        put_bosses(frames, kFirstMark);
        set_global(frames, kGlobalScratch19, random(kBombRoll));
        place_vanisher_handlebomb(frames);
    }
    set_global(frames, kGlobalScratch11, 0);
    try_vanisher_placed_emp(frames);
}

void place_vanisher_handlebomb(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    set_global(frames, kGlobalScratch11, 0);
    check_vanisher_handlebomb_present(frames);
    if (global(frames, kGlobalScratch11) != 0 || global(frames, kGlobalScratch19) != 0) return;
    const Sprite& boss = first_selected_or_first(frames.list(kNpcList));
    call_spawn_effects_all_npc(frames, kSpritesLayerName, value(boss, kNpcX), value(boss, kNpcY) - kBombAbove,
                               "#Type,-338,Animation,Handlebomb 2");
    const Store w = working(frames);
    w.set(kMeNearby, kNearbyWait);
    w.set(kMeMove4, kBombWaitBase + random(kBombWaitSpread));
    w.set(kMeOpacity2, 100);
    w.set(kMeOpacity, 100);
    w.set(kMeTotalGone, 0);
}

void try_vanisher_placed_emp(Frames& frames) {
    using namespace vanisher_vanishing_cpp;
    count_vanisher_emps(frames);
    if (global(frames, kGlobalScratch11) >= kMostEmps) return;
    const Store w = working(frames);
    narrow(frames, kNpcList, value_equals(kNpcOnScreen, 1), [&] {
        if (w.number(kMeMove6) != kPlacedEmp || on_vanisher_middle_floor(frames)) return;
        w.set(kMeMove6, 0);
        const Sprite& boss = first_selected_of(frames, kNpcList);
        call_play_sound_all_npc(frames, 80, 1.4, boss.exact_x, 0);
        spawn_vanisher_emp(frames, boss.exact_y - kEmpLandAbove, "#Gravity,-1000,#MoveSpeed,-4500");
    });
}
