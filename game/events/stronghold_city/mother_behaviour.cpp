// The city boss's behaviour: the intro, then the main loop's idle moves,
// turns, attack counter and wind-up, and the rock clock. It moves nothing
// itself: it starts the animation program's actions and marks the boss
// busy while one runs.
#include <string>

#include "game/definitions/creators.h"
#include "game/events/stronghold_city/mother_fight.h"

namespace mother_behaviour_cpp {

// The sparks around the creature (or its ball), every 0.3 s.
constexpr double kSparkEvery = 0.3;
// The box is twice kSparkLeft by twice kSparkUp, so the sparks scatter evenly round the point: x
// from 240 left of it to 239 right of it.
constexpr int kSparkHeight = 380;
constexpr int kSparkWidth = 480;
constexpr double kSparkLeft = 240;
constexpr double kSparkUp = 190;
const std::string kSparkLook = "AnimFrame,8,Height*,0.35,Width*,0.35,#Resize,-400,#Angle,400";

constexpr double kIntroTicks = 50;
// A boss this far outside the arena's limits hops back in, landing this
// far inside them.
constexpr double kStrayDistance = 700;
constexpr double kReturnInside = 300;
constexpr double kReturnPause = 10;
constexpr double kReturnSpeed = 0.75;
constexpr double kReturnHeight = 500;

// The idle choice: a draw from 0 to 199, taken when the idle countdown
// runs out.
constexpr int kIdleDraw = 200;
// Not the length of the walk but the wait before the next idle draw; the walk goes on until a
// later draw or kMotherBehaveStop ends it.
constexpr double kWalkTicks = 50;
constexpr double kWalkAttackBonus = 20;
constexpr double kBackOffTicks = 150;
constexpr double kFirstJumpPause = 20;
constexpr double kForward = 1;
constexpr double kBackward = -1;

// The attack counter: at 200 the wind-up; never below 50 once knocked
// down, never below 80 once a jump attack was made.
constexpr double kAttackAt = 200;
constexpr double kKnockedDownFloor = 50;
constexpr double kJumpedFloor = 80;

// The attacks ("mo_behave4").
constexpr double kAttackCharge = 0;
constexpr double kAttackGroundPound = 1;
constexpr double kAttackBall = 2;
constexpr double kAttackSummon = 3;
constexpr double kAttackHeadShots = 4;
constexpr double kPoundSpeed = 0.35;
constexpr double kPoundHeight = 1600;

// The rock clock: a rock at 100 ticks, the clock then set back by 100 to
// 299; after two knock-downs 50 ticks sooner, and big rocks too.
constexpr double kRockAt = 100;
constexpr int kRockDelaySpread = 200;
constexpr double kRockHurry = 50;
constexpr int kRockDepth = 150;
constexpr double kRockLeft = 150;
constexpr double kRockBelow = 800;
constexpr double kRockViewMargin = 300;
constexpr const char* kRockData = "150,-90,1500";

// The line after the knock-down's first punch.
constexpr double kFirstSeedLine = 2745;

// Where a new action follows, the callers start it after this call, so the reset cannot wipe out
// the state just written.
void reset(Frames& frames) { call_cityone_routine_all_object69(frames); }

// Asked afresh before each step of the main loop, because the step before may have started an
// action or left the loop. An answer kept from the top of the tick would let two actions start
// together.
bool behaving_freely(Frames& frames) {
    const Store w = working(frames);
    return w.number(kMotherBehave) == kMotherMainLoop && w.number(kMotherBusy) == 0;
}

// Both offsets are drawn into locals first: C++ leaves the order of evaluating arguments open, and
// this keeps the order of the draws fixed.
void spawn_spark(Frames& frames, StoreKey x, StoreKey y) {
    const Store w = working(frames);
    const int r1 = random(kSparkHeight);
    const int r2 = random(kSparkWidth);
    call_spawn_effects(frames, "Collisions", w.number(x) - kSparkLeft + r2, w.number(y) - kSparkUp + r1, kSparkLook);
}

// Zeroing kMotherBehave2 uses up the idle draw, so later tests in the same pass cannot act on it
// again. The boss is not marked busy, so the idle countdown and the attack counter keep running
// while it walks.
void walk(Frames& frames, double direction) {
    const Store w = working(frames);
    w.set(kMotherBehave2, 0);
    w.set(kMotherBehave3, kWalkTicks);
    reset(frames);
    w.set(kMotherAnimation, kMotherWalk);
    w.set(kMotherAnimVar3, direction);
}

}  // namespace mother_behaviour_cpp

void run_mother_behaviour(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    // The timer is asked before the ball test, so it is polled every tick whichever of the two
    // points gives off sparks.
    if (every(frames, LevelTimer::kMotherSparks, kSparkEvery) && w.number(kMotherBall) < kMotherBallInPlay) {
        spawn_spark(frames, kMotherMainX, kMotherMainY);
    }
    if (every(frames, LevelTimer::kMotherBallSparks, kSparkEvery) && w.number(kMotherBall) >= kMotherBallInPlay) {
        spawn_spark(frames, kMotherBallX, kMotherBallY);
    }
    // Worked out from 0 each tick, so the mark goes away once the boss leaves the edge. It must
    // come before the steps below, which read it to choose a back-off and to hold the attack
    // counter.
    if (w.has(kMotherNearEdge)) {
        w.set(kMotherNearEdge, 0);
        check_mother_near_edge(frames);
    }
    // During the intro kMotherBehave2 is a clock; the main loop uses the same key for its draws,
    // which is why the end of the intro sets it back to 0.
    if (w.number(kMotherBehave) == kMotherIntro) {
        w.add(kMotherBehave2, sixtieths());
        end_mother_intro(frames);
    }
    // Removing the key makes the line appear once; until the boss is no longer busy the key simply
    // waits.
    if (w.has(kMotherFirstSeed) && w.number(kMotherBusy) == 0) {
        w.remove(kMotherFirstSeed);
        Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
        set_value(line, kTextLineId, kFirstSeedLine);
    }
    // The order is a priority: a stray boss hops back first, and being busy then shuts out the
    // idle, turn and attack steps of this tick.
    if (behaving_freely(frames)) return_mother_to_arena(frames);
    if (behaving_freely(frames) && mother_faces_player(frames)) {
        set_global(frames, kGlobalCounter, 0);
        count_mother_idle(frames);
    }
    if (behaving_freely(frames) && !mother_faces_player(frames)) turn_mother_to_player(frames);
    // Near an edge the counter stands still, so no wind-up begins there.
    if (behaving_freely(frames) && w.number(kMotherNearEdge) == 0) {
        w.add(kMotherBehave4, sixtieths());
        count_mother_attack(frames);
    }
    // These two tests run in sequence on purpose: a wind-up that finishes here is launched in the
    // same tick. The phase returns to the main loop at once, and kMotherBusy alone holds the loop
    // back while the attack plays.
    if (w.number(kMotherBehave) == kMotherWindUp) wind_up_mother_attack(frames);
    if (w.number(kMotherBehave) == kMotherLaunch) {
        w.set(kMotherBusy, 1);
        w.set(kMotherBehave, kMotherMainLoop);
        launch_mother_attack(frames);
    }
    // Set to 150 by a backward walk. The tick that takes it to 0 or below resets the animation
    // once, and the exact 0 keeps this block quiet until the next back-off.
    if (w.number(kMotherBehaveStop) > 0) {
        w.subtract(kMotherBehaveStop, sixtieths());
        if (w.number(kMotherBehaveStop) <= 0) {
            reset(frames);
            w.set(kMotherBehaveStop, 0);
        }
    }
    // The clock also stands still while kMotherRock is present; choose_mother_attack removes that
    // key when it turns the rock into a summon attack.
    if (w.number(kMotherBusy) == 0 && w.has(kMotherRockMaker) && !w.has(kMotherRock)) {
        w.add(kMotherRockMaker, sixtieths());
        count_mother_rocks(frames);
    }
}

// A boss exactly on a limit does not count as near it. The signs match those of kMotherMainD, so
// the idle choice can compare the two directly.
void check_mother_near_edge(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMotherMainX) < w.number(kMotherLimitL)) w.set(kMotherNearEdge, -1);
    if (w.number(kMotherMainX) > w.number(kMotherLimitR)) w.set(kMotherNearEdge, 1);
}

void end_mother_intro(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMotherBehave2) < mother_behaviour_cpp::kIntroTicks) return;
    w.set(kMotherBehave, kMotherMainLoop);
    w.set(kMotherBehave2, 0);
}

// With a left limit of 1000 the hop starts below x 300 and aims for 700. The goal lies clear of
// the trigger, so a finished hop does not set off another.
void return_mother_to_arena(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    auto hop_back = [&](double facing, double goal) {
        reset(frames);
        w.set(kMotherMainD, facing);
        w.set(kMotherBusy, 1);
        w.set(kMotherBehave3, kReturnPause);
        start_mother_hop(w, kReturnSpeed, kReturnHeight, goal);
    };
    if (w.number(kMotherMainX) < w.number(kMotherLimitL) - kStrayDistance) {
        hop_back(1, w.number(kMotherLimitL) - kReturnInside);
    }
    if (w.number(kMotherMainX) > w.number(kMotherLimitR) + kStrayDistance) {
        hop_back(-1, w.number(kMotherLimitR) + kReturnInside);
    }
}

// The second test comes after the subtraction, so the draw falls in the very tick the countdown
// runs out. A draw that starts nothing, such as 0 or 120, leaves the countdown spent, and the next
// free tick draws again.
void count_mother_idle(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    if (w.number(kMotherBehave3) > 0) w.subtract(kMotherBehave3, sixtieths());
    if (w.number(kMotherBehave3) > 0) return;
    w.set(kMotherBehave2, random(kIdleDraw));
    choose_mother_idle_action(frames);
}

void choose_mother_idle_action(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    // Read from the store at each test, not copied, because actions zero it. A standing boss that
    // draws 2 starts walking; the stop test at the end then sees 0 and does not end that walk at
    // once.
    auto choice = [&w] { return w.number(kMotherBehave2); };
    auto walking = [&w] { return w.number(kMotherAnimation) == kMotherWalk; };
    if (!walking() && in_range(choice(), 1, 3)) {
        walk(frames, kForward);
        w.add(kMotherBehave4, kWalkAttackBonus);
    }
    if (!walking() && choice() == 4) {
        set_global(frames, kGlobalCounter, 1);
        w.add(kMotherBehave4, kWalkAttackBonus);
    }
    // Facing is 1 or -1, so it never equals the 0 of a boss away from the edges. A boss facing the
    // near edge backs off whatever it drew, even in the middle of a forward walk.
    if (w.number(kMotherMainD) == w.number(kMotherNearEdge)) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 1) {
        walk(frames, kBackward);
        w.set(kMotherBehaveStop, kBackOffTicks);
    }
    // Raising kMotherJumps keeps this leap from being chosen again. Removing kMotherJumpFirst
    // matters more: count_mother_attack starts no wind-up while that key is present.
    if (w.number(kMotherJumps) < 1 && w.number(kMotherNearEdge) == 0 && in_range(choice(), 5, 7)) {
        w.set(kMotherBehave2, 0);
        w.set(kMotherBehave3, kFirstJumpPause);
        call_cityone_mo_step(frames);
        reset(frames);
        w.set(kMotherBusy, 1);
        w.add(kMotherJumps, 1);
        w.set(kMotherAnimation, kMotherLeap);
        w.remove(kMotherJumpFirst);
    }
    if (walking() && in_range(choice(), 1, 2)) {
        w.set(kMotherBehave2, 0);
        w.set(kMotherBehave3, kWalkTicks);
        reset(frames);
    }
}

// A draw of 1 gives the turning hop, 2 the tail slam. The limit must run between the draw and the
// tests. Clearing the countdown lets the idle choice draw at once when the boss is free again.
void turn_mother_to_player(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    w.set(kMotherBehave2, random(2) + 1);
    w.set(kMotherBehave3, 0);
    limit_mother_turn_attack(frames);
    if (w.number(kMotherBehave2) == 1) {
        w.set(kMotherBehave2, 0);
        reset(frames);
        w.set(kMotherBusy, 1);
        start_mother_turn_hop(w);
    }
    if (w.number(kMotherBehave2) == 2) {
        w.set(kMotherBehave2, 0);
        call_cityone_mo_step(frames);
        reset(frames);
        w.set(kMotherBusy, 1);
        w.set(kMotherAnimation, kMotherTailSlam);
    }
}

void limit_mother_turn_attack(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMotherBehave2) == 2 && w.number(kMotherSeeded) == -1) w.set(kMotherBehave2, 1);
}

// kMotherBehave4 is the counter in the main loop and the attack's number from the wind-up on.
// After an attack it still holds 0 to 4, so the floors shorten the next wait: a boss that has
// jumped resumes at 80 and needs 120 more, not nearly 200.
void count_mother_attack(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    if (w.number(kMotherSeeded) >= 1 && w.number(kMotherBehave4) < kKnockedDownFloor) {
        w.set(kMotherBehave4, kKnockedDownFloor);
    }
    if (w.number(kMotherJumps) >= 1 && w.number(kMotherBehave4) < kJumpedFloor) w.set(kMotherBehave4, kJumpedFloor);
    if (!w.has(kMotherJumpFirst) && w.number(kMotherBehave4) >= kAttackAt) {
        reset(frames);
        w.set(kMotherBehave, kMotherWindUp);
        w.set(kMotherBehave4, random(2));
        w.add(kMotherGoVomit, 1);
        choose_mother_attack(frames);
    }
}

// The caller's draw offers charge or ground pound; two knock-downs add the ball. Head shots depend
// on the wind-up count, which is set back to a value that brings them round again: with no
// knock-downs 2 becomes 1, so the next wind-up matches too; with two, 4 becomes 2, so every second
// one does. The rock comes last because it overrules all of these.
void choose_mother_attack(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    const auto seeded = [&w] { return w.number(kMotherSeeded); };
    const auto wind_ups = [&w] { return w.number(kMotherGoVomit); };
    auto head_shots_then = [&w](double wind_ups_after) {
        w.set(kMotherBehave4, kAttackHeadShots);
        w.set(kMotherGoVomit, wind_ups_after);
    };
    if (seeded() >= 2) w.set(kMotherBehave4, random(3));
    if (seeded() == 0 && wind_ups() == 2) head_shots_then(1);
    if (seeded() == 1 && wind_ups() == 4) head_shots_then(3);
    if (seeded() > 1 && wind_ups() == 4) head_shots_then(2);
    if (w.has(kMotherRock)) {
        w.set(kMotherBehave4, kAttackSummon);
        w.remove(kMotherRock);
    }
}

// Only the charge has to wait for the right stance; the other four attacks launch in the tick they
// are chosen.
void wind_up_mother_attack(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMotherBehave4) == mother_behaviour_cpp::kAttackCharge) prepare_mother_charge(frames);
    if (in_range(w.number(kMotherBehave4), 1, 4)) {
        mother_behaviour_cpp::reset(frames);
        w.set(kMotherBehave, kMotherLaunch);
    }
}

// A boss that faces the player but is not yet idle matches neither test, so the charge waits and
// is tried again next tick.
void prepare_mother_charge(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    if (mother_faces_player(frames) && w.number(kMotherAnimation) == kMotherIdle) {
        reset(frames);
        w.set(kMotherBehave, kMotherLaunch);
    }
    if (!mother_faces_player(frames)) {
        reset(frames);
        start_mother_turn_hop(w);
    }
}

void launch_mother_attack(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    const double attack = w.number(kMotherBehave4);
    if (attack == kAttackCharge) w.set(kMotherAnimation, kMotherCharge);
    if (attack == kAttackGroundPound) {
        call_cityone_mo_step(frames);
        // The goal is the boss's own x, so it comes down where it took off.
        start_mother_hop(w, kPoundSpeed, kPoundHeight, w.number(kMotherMainX));
        w.insert(kMotherGroundPound, 0);
    }
    if (attack == kAttackBall) start_mother_ball_hop(w);
    if (attack == kAttackSummon) w.set(kMotherAnimation, kMotherSummonAttack);
    if (attack == kAttackHeadShots) {
        call_cityone_mo_step(frames);
        w.set(kMotherAnimation, kMotherHeadShots);
    }
}

void count_mother_rocks(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    if (w.number(kMotherRockMaker) < kRockAt) return;
    // Subtracting keeps any overrun past 100. A draw of 150 takes the clock from 100 to -150, so
    // the next rock is 250 ticks away.
    w.subtract(kMotherRockMaker, kRockAt + random(kRockDelaySpread));
    // Cleared before the spawn, which draws 0 or 1 only after two knock-downs; otherwise an
    // earlier rock's value would carry over.
    set_global(frames, kGlobalScratch37, 0);
    spawn_mother_rock(frames);
}

void spawn_mother_rock(Frames& frames) {
    using namespace mother_behaviour_cpp;
    const Store w = working(frames);
    if (w.number(kMotherSeeded) >= 2) {
        w.add(kMotherRockMaker, kRockHurry);
        set_global(frames, kGlobalScratch37, random(2));
    }
    const int depth = random(kRockDepth);
    // For a view 1280 wide this draws 0 to 979, placing the rock 150 to 1129 right of the origin.
    const int across = random(double_to_int(view_width(frames) - kRockViewMargin));
    const Sprite& origin = reference_object(frames);
    Sprite& rock = spawn_at(frames, create_NPC, origin.exact_x + kRockLeft + across, origin.exact_y + kRockBelow + depth,
                            kLayerCollisions);
    set_value(rock, kNpcType, kCityRockNpc);
    set_string(rock, kNpcStrData, kRockData);
    set_value(rock, kNpcVariable, global(frames, kGlobalScratch37));
}
