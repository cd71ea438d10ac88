// The vanisher's behaviours on its four floors, each run by the move
// dispatcher on the bosses: the opening wait (behaviour 1); the patrol
// round the arena's centre on the top and bottom floors, the dash and leap
// that change floor and the landing after every leap (behaviour 2); and
// the bomb run on the two middle floors (behaviour 3).
#include <cmath>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace vanisher_floors_cpp {

// Behaviour 1 ends this many ticks after its moves have stopped, and the
// patrol then starts with "me-move1" at kWaitNextMove.
constexpr double kWaitTicks = 10;
constexpr double kWaitMove = 1;
constexpr double kWaitNextMove = 6;

// Behaviour 2's steps ("me-move1"): the patrol, the floor change, the
// landing after a leap.
constexpr double kPatrol = 0;
constexpr double kFloorChange = 1;
constexpr double kLanding = 2;

// The patrol: a roll below 100 each tick while no cool-down runs; 5 or 6
// starts a run from standing (or stops a run), 7 or 8 turns a standing
// boss. The first tick always runs. It lasts 200 to 499 ticks.
constexpr int kPatrolRoll = 100;
constexpr double kRunRollLow = 5;
constexpr double kRunRollHigh = 6;
constexpr double kTurnRollLow = 7;
constexpr double kTurnRollHigh = 8;
constexpr double kStopCoolDown = 30;
constexpr double kTurnCoolDown = 30;
constexpr double kRunCoolDown = 60;
constexpr double kPatrolTimeBase = 200;
constexpr int kPatrolTimeSpread = 300;
// How far from the centre a run turns back, and from how far a run starts
// back toward the centre.
constexpr double kPatrolReach = 480;
constexpr double kRunBackReach = 400;

// The floor change: floors 1 and 4 are the outer ones.
constexpr double kBottomFloor = 1;
constexpr double kTopFloor = 4;
// The dash at this speed until this far from the centre, then a leap to
// the same side, kPatrolReach from the centre, at this rate.
constexpr double kDashSpeed = 800;
constexpr double kDashReach = 400;
constexpr double kLeapRateOne = 1;
// The landing: the pose held this many ticks (counted from 1).
constexpr double kLandingTicks = 30;

// The bomb run's steps ("me-move2"): a leap instead, a run chosen, running
// to the first mark, waiting there, dashing to the far mark, resting there
// until kRestDone.
constexpr double kRunLeap = 0;
constexpr double kRunChosen = 1;
constexpr double kRunToMark = 3;
constexpr double kRunWait = 4;
constexpr double kRunDash = 5;
constexpr double kRunRest = 6;
constexpr double kRestDone = 36;
// The marks, by side ("me-move3"): the first near the centre, the far one,
// and where the dash's target is probed; the path ahead is probed this far.
constexpr double kFirstMark = 144;
constexpr double kFarMark = 480;
constexpr double kDashProbe = 416;
constexpr double kPathProbe = 64;
// The wait at the first mark: 50 to 449 ticks.
constexpr double kWaitBase = 50;
constexpr int kWaitSpread = 400;
// A bomb dropped as the dash starts, above the boss; the close attacks
// then wait.
constexpr double kBombAbove = 20;
constexpr double kBombNearbyWait = -200;

// ---------------------------------------------------------------------------
// Shared steps.

double key(Frames& frames, StoreKey k) { return working(frames).number(k); }
// -1 or 1, drawn.
double random_side() { return random(2) * 2.0 - 1.0; }

ObjectList& bosses(Frames& frames) { return frames.list(kNpcList); }
// The boss a position is read from: the first selected, or the first NPC.
Sprite& the_boss(Frames& frames) { return first_selected_or_first(bosses(frames)); }

// Every selected boss's "x" moved on at the dash speed the way it faces.
void dash_bosses(Frames& frames) {
    each_selected(bosses(frames),
                  [](Sprite& b) { add_value(b, kNpcX, frame_delta * kDashSpeed * value(b, kNpcDirection)); });
}

void reset_moves(Frames& frames) { call_concernb_me_moves_b_all_npc(frames); }

// The leap to the new floor ("me-floor"), kPatrolReach from the centre on
// the side opposite the boss's facing.
void leap_to_floor(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = the_boss(frames);
    call_start_vanisher_leap_all_npc(frames, kLeapComputedPeak, kLeapRateOne, boss.exact_x, boss.exact_y,
                                     w.number(kMeCenter) - value(boss, kNpcDirection) * kPatrolReach,
                                     vanisher_floor_y(frames, w.number(kMeFloor)), 0, 0, kLeapSpriteToBack);
    w.set(kMeMove1, kLanding);
}

bool is_moving(const Sprite& b) { return value(b, kNpcMoving) == 1; }
bool is_standing(const Sprite& b) { return value(b, kNpcMoving) == 0; }
bool is_hurt(const Sprite& b) { return value(b, kNpcVulnerable) <= kEnemyHurt; }

// ---------------------------------------------------------------------------
// The patrol.

void stop_vanisher_run(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    if (in_range(w.number(kMeMove3), kRunRollLow, kRunRollHigh)) {
        w.set(kMeMove4, kStopCoolDown);
        each_selected(bosses(frames), [](Sprite& b) { set_value(b, kNpcMoving, 0); });
        show_vanisher_pose(frames, "Default");
    }
    // The bosses that have run kPatrolReach or more out the way they face.
    const auto turn_back = [&](double facing) {
        narrow(frames, kNpcList,
               [&](const Sprite& b) {
                   return value(b, kNpcDirection) == facing && (b.exact_x - centre) * facing >= kPatrolReach;
               },
               [&] {
                   each_selected(bosses(frames), [facing](Sprite& b) {
                       set_value(b, kNpcDirection, -facing);
                       set_value(b, kNpcMoving, 0);
                   });
                   show_vanisher_pose(frames, "Default");
               });
    };
    turn_back(1);
    turn_back(-1);
}

void turn_vanisher_about(Frames& frames) {
    each_selected(bosses(frames), [](Sprite& b) {
        if (value(b, kNpcSpeed) == 0) set_value(b, kNpcDirection, -value(b, kNpcDirection));
    });
}

void start_vanisher_run(Frames& frames) {
    const double centre = key(frames, kMeCenter);
    each_selected(bosses(frames), [&](const Sprite& b) {
        const double off = b.exact_x - centre;
        if (std::abs(off) >= kRunBackReach && sign_of(off) == value(b, kNpcDirection)) {
            set_global(frames, kGlobalCounter, 1);
        }
    });
    const bool back_to_centre = global(frames, kGlobalCounter) == 1;
    each_selected(bosses(frames), [&](Sprite& b) {
        set_value(b, kNpcMoving, 1);
        if (back_to_centre) set_value(b, kNpcDirection, sign_of(centre - b.exact_x));
        set_value(b, kNpcSpeed, value(b, kNpcDirection) * value(b, kNpcMaxSpeed));
    });
    show_vanisher_pose(frames, "Run");
}

void end_vanisher_patrol(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kLeapRate) == 0) narrow(frames, kNpcList, is_hurt, [&] { w.set(kMeMove5, 0); });
    if (w.number(kMeMove5) > 0) return;
    reset_moves(frames);
    w.set(kMeMove1, kFloorChange);
}

void run_vanisher_patrol(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove4) > 0) {
        w.subtract(kMeMove4, sixtieths());
        w.set(kMeMove3, 0);
    }
    if (w.number(kMeMove4) <= 0) w.set(kMeMove3, random(kPatrolRoll));
    if (w.number(kLeapRate) == 0) narrow(frames, kNpcList, is_moving, [&] { stop_vanisher_run(frames); });
    if (in_range(w.number(kMeMove3), kTurnRollLow, kTurnRollHigh)) {
        narrow(frames, kNpcList, is_standing, [&] {
            w.set(kMeMove4, kTurnCoolDown);
            turn_vanisher_about(frames);
        });
    }
    if (w.number(kMeMove2) == 0) {
        w.set(kMeMove2, 1);
        w.set(kMeMove3, kRunRollLow);
        w.set(kMeMove5, kPatrolTimeBase + random(kPatrolTimeSpread));
    }
    if (in_range(w.number(kMeMove3), kRunRollLow, kRunRollHigh)) {
        narrow(frames, kNpcList, is_standing, [&] {
            w.set(kMeMove4, kRunCoolDown);
            set_global(frames, kGlobalCounter, 0);
            start_vanisher_run(frames);
        });
    }
    if (w.number(kMeMove5) > 0) {
        w.subtract(kMeMove5, sixtieths());
        end_vanisher_patrol(frames);
    }
}

// ---------------------------------------------------------------------------
// The floor change and the landing.

void show_vanisher_run(Frames& frames) {
    each_instance(frames, kNobelList, [](Sprite& s) { show_animation(s, "Run"); });
}

void roll_vanisher_floor_step(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeFloor) == kBottomFloor) w.set(kMeFloorX, 1 + random(2));
    if (w.number(kMeFloor) == kTopFloor) w.set(kMeFloorX, -1 - random(2));
}

void run_vanisher_floor_dash(Frames& frames) {
    const Store w = working(frames);
    dash_bosses(frames);
    const double centre = w.number(kMeCenter);
    narrow(frames, kNpcList, [centre](const Sprite& b) { return std::abs(b.exact_x - centre) >= kDashReach; }, [&] {
        each_selected(bosses(frames),
                      [centre](Sprite& b) { set_value(b, kNpcDirection, sign_of(centre - b.exact_x)); });
        w.add(kMeFloor, w.number(kMeFloorX));
        reset_moves(frames);
        leap_to_floor(frames);
        if (w.number(kMeInvisible) == 0) call_play_sound_all_npc(frames, 80, 1.2, the_boss(frames).exact_x, 0);
    });
}

void run_vanisher_floor_change(Frames& frames) {
    const Store w = working(frames);
    if (on_vanisher_middle_floor(frames) && w.number(kMeMove2) == 0) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (w.number(kMeMove2) == 0) {
        each_selected(bosses(frames), [](Sprite& b) {
            set_value(b, kNpcEnabled, 0);
            set_value(b, kNpcMoving, 0);
            set_value(b, kNpcSpeed, 0);
        });
        show_vanisher_run(frames);
    }
    if (w.number(kMeMove2) == 0 && global(frames, kGlobalCounter) == 0) {
        w.set(kMeMove2, 1);
        roll_vanisher_floor_step(frames);
    }
    if (w.number(kMeMove2) == 1) run_vanisher_floor_dash(frames);
}

void spawn_vanisher_landing_effects(Frames& frames) {
    if (key(frames, kMeInvisible) != 0) return;
    const Sprite& boss = the_boss(frames);
    call_play_sound_all_npc(frames, 13, 1.9, boss.exact_x, 2);
    call_spawn_randoms_all_npc(frames, kBackLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
}

void run_vanisher_landing(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0 && w.number(kLeapProgress) == 1) {
        w.set(kMeMove2, 1);
        show_vanisher_pose(frames, "Default");
        spawn_vanisher_landing_effects(frames);
    }
    if (w.number(kMeMove2) >= 1) w.add(kMeMove2, sixtieths());
    if (w.number(kMeMove2) >= kLandingTicks) {
        reset_moves(frames);
        w.set(kMeBehave1, on_vanisher_middle_floor(frames) ? kVanisherBehaveBombRun : kVanisherBehavePatrol);
    }
}

// ---------------------------------------------------------------------------
// The bomb run.

double first_mark(Frames& frames) { return key(frames, kMeCenter) + key(frames, kMeMove3) * kFirstMark; }
double far_mark(Frames& frames) { return key(frames, kMeCenter) + key(frames, kMeMove3) * kFarMark; }

bool any_selected_boss_on_obstacle(Frames& frames) {
    bool blocked = false;
    each_selected(bosses(frames), [&](const Sprite& b) { blocked = blocked || overlaps_obstacle(frames, b); });
    return blocked;
}

// fn() on the bosses that have reached the mark running right, then on
// those that have reached it running left.
template <typename Fn>
void at_mark(Frames& frames, double mark, Fn&& fn) {
    for (double facing : {1.0, -1.0}) {
        narrow(frames, kNpcList,
               [mark, facing](const Sprite& b) {
                   return value(b, kNpcDirection) == facing && (value(b, kNpcX) - mark) * facing >= 0;
               },
               fn);
    }
}

void probe_vanisher_path(Frames& frames) {
    if (any_selected_boss_on_obstacle(frames)) working(frames).set(kMeMove2, kRunLeap);
}

void start_vanisher_bomb_run(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeBehave2, 1);
    if (w.number(kMeMove2) == kRunChosen) {
        each_selected(bosses(frames), [](Sprite& b) { b.set_x(b.exact_x + value(b, kNpcDirection) * kPathProbe); });
        probe_vanisher_path(frames);
        each_selected(bosses(frames), [](Sprite& b) { b.set_x(b.exact_x - value(b, kNpcDirection) * kPathProbe); });
    }
    if (w.number(kMeMove2) != kRunLeap) return;
    reset_moves(frames);
    w.set(kMeBehave1, kVanisherBehavePatrol);
    w.set(kMeBehave2, 0);
    w.set(kMeFloorX, random_side());
    w.add(kMeFloor, w.number(kMeFloorX));
    leap_to_floor(frames);
}

void stop_vanisher_at_first_mark(Frames& frames) {
    const double mark = first_mark(frames);
    at_mark(frames, mark, [&] {
        const Store w = working(frames);
        w.set(kMeMove2, kRunWait);
        w.set(kMeMove4, kWaitBase + random(kWaitSpread));
        each_selected(bosses(frames), [mark](Sprite& b) { set_value(b, kNpcX, mark); });
        show_vanisher_pose(frames, "Default");
    });
}

void probe_vanisher_dash_target(Frames& frames) {
    const Store w = working(frames);
    if (any_selected_boss_on_obstacle(frames)) w.set(kMeMove3, -w.number(kMeMove3));
    each_selected(bosses(frames), [&w](Sprite& b) {
        b.set_x(round_half_up(value(b, kNpcX)));
        set_value(b, kNpcDirection, w.number(kMeMove3));
    });
}

void start_vanisher_dash(Frames& frames) {
    const Store w = working(frames);
    const double target = w.number(kMeCenter) + w.number(kMeMove3) * kDashProbe;
    each_selected(bosses(frames), [target](Sprite& b) { b.set_x(target); });
    probe_vanisher_dash_target(frames);
    set_global(frames, kGlobalScratch11, 0);
    check_vanisher_handlebomb_present(frames);
    if (global(frames, kGlobalScratch11) == 0 && global(frames, kGlobalScratch19) == 1 &&
        w.number(kMeInvisible) == 1) {
        const Sprite& boss = the_boss(frames);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y - kBombAbove,
                                   "#Type,-338,Animation,Handlebomb 2");
        w.set(kMeNearby, kBombNearbyWait);
    }
}

void wait_vanisher_at_first_mark(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kLeapRate) == 0 && w.number(kMeMove4) > 0) {
        narrow(frames, kNpcList, is_hurt, [&] { w.set(kMeMove4, 0); });
    }
    if (w.number(kMeMove4) > 0) return;
    w.set(kMeMove2, kRunDash);
    w.set(kMeMove3, random_side());
    show_vanisher_pose(frames, "Run");
    set_global(frames, kGlobalScratch19, random(2));
    start_vanisher_dash(frames);
}

void stop_vanisher_at_far_mark(Frames& frames) {
    const double mark = far_mark(frames);
    at_mark(frames, mark, [&] {
        const double back = -key(frames, kMeMove3);
        working(frames).set(kMeMove2, kRunRest);
        each_selected(bosses(frames), [mark, back](Sprite& b) {
            set_value(b, kNpcX, mark);
            set_value(b, kNpcDirection, back);
        });
        show_vanisher_pose(frames, "Default");
    });
}

void end_vanisher_bomb_run(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) < kRestDone) return;
    reset_moves(frames);
    w.set(kMeBehave1, kVanisherBehaveBombRun);
    w.set(kMeBehave2, 0);
}

void run_vanisher_bomb_run(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) == kRunChosen) {
        w.set(kMeMove3, random_side());
        w.set(kMeMove2, kRunToMark);
        show_vanisher_pose(frames, "Run");
    }
    if (w.number(kMeMove2) == kRunToMark) {
        dash_bosses(frames);
        stop_vanisher_at_first_mark(frames);
    }
    if (w.number(kMeMove2) == kRunWait) {
        w.subtract(kMeMove4, sixtieths());
        wait_vanisher_at_first_mark(frames);
    }
    if (w.number(kMeMove2) == kRunDash) {
        dash_bosses(frames);
        stop_vanisher_at_far_mark(frames);
    }
    if (w.number(kMeMove2) >= kRunRest) {
        w.add(kMeMove2, sixtieths());
        end_vanisher_bomb_run(frames);
    }
}

}  // namespace vanisher_floors_cpp

void run_vanisher_behaviour_1(Frames& frames) {
    using namespace vanisher_floors_cpp;
    const Store w = working(frames);
    if (w.number(kMeBehave2) == 0) {
        w.add(kMeBehave2, 1);
        call_concernb_me_moves_a_all_npc(frames);
        w.set(kMeMove1, kWaitMove);
    }
    if (w.number(kMeMove1) == 0) w.add(kMeBehave2, sixtieths());
    if (w.number(kMeBehave2) >= kWaitTicks) {
        w.set(kMeBehave1, kVanisherBehavePatrol);
        w.set(kMeBehave2, 0);
        call_concernb_me_moves_a_all_npc(frames);
        w.set(kMeMove1, kWaitNextMove);
    }
}

void run_vanisher_behaviour_2(Frames& frames) {
    using namespace vanisher_floors_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove1) == kPatrol) {
        each_selected(bosses(frames), [](Sprite& b) { set_value(b, kNpcEnabled, 1); });
        run_vanisher_patrol(frames);
    }
    if (w.number(kMeMove1) == kFloorChange) {
        set_global(frames, kGlobalCounter, 0);
        run_vanisher_floor_change(frames);
    }
    if (w.number(kMeMove1) == kLanding) run_vanisher_landing(frames);
}

void run_vanisher_behaviour_3(Frames& frames) {
    using namespace vanisher_floors_cpp;
    const Store w = working(frames);
    if (w.number(kMeBehave2) == 0) {
        w.set(kMeMove2, random(2));
        start_vanisher_bomb_run(frames);
    }
    if (w.number(kMeBehave2) == 1) run_vanisher_bomb_run(frames);
}

void start_vanisher_floor_leap(Frames& frames) { vanisher_floors_cpp::leap_to_floor(frames); }

bool on_vanisher_middle_floor(Frames& frames) { return in_range(working(frames).number(kMeFloor), 2, 3); }

void check_vanisher_handlebomb_present(Frames& frames) {
    if (first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kPhaseHandBombEffect)) != nullptr) {
        set_global(frames, kGlobalScratch11, 1);
    }
}
