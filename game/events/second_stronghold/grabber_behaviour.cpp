// The grabber's behaviour: what it does next. Its first tick makes the
// boss bar and raises the shock posts; then the opening (ignite, a short
// pause, a wall kick) and the attack cycle: a pause that shrinks with the
// boss's health, one grab try in a window of it, a chance to re-ignite,
// and an attack drawn with rules against some repeats. It also times the
// floor platforms' slides. Run with the bosses and the sprite selected.
#include <cstdlib>
#include <iterator>

#include "game/definitions/values/object162.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_behaviour_cpp {

// "me-behave1": the opening, the attack cycle, a chosen move running.
constexpr double kOpening = 0;
constexpr double kAttackCycle = 1;
constexpr double kMoveRunning = 2;
// "me-behave2" in the attack cycle: set up, waiting, choosing.
constexpr double kSettingUp = 0;
constexpr double kWaiting = 1;
constexpr double kChoosing = 2;
// The opening's pause between the ignition and the wall kick, in ticks.
constexpr double kOpeningPause = 10;

// The keys of the behaviour, made on its first tick in this order.
constexpr double kFirstFloorWait = 1200;
constexpr StoreNumber kBehaviourKeys[] = {
    {kMeBehave2, 0}, {kMeBehave3, 0},  {kMeWait, 0},    {kMeBetweenAttack, 0},          {kMeMakeIgnite, 0},
    {kMeFellOver, 0}, {kMeGrabber, 0}, {kMeMoveFloor, kFirstFloorWait}, {kMeFollowFloor, 0},
};

// The shock posts stand this far lower in the room than in the fight.
constexpr double kPostRise = 176;

// The pause before an attack: from kShortestWait ticks at no health to
// kShortestWait + kWaitByHealth at full health.
constexpr float kWaitByHealth = 80;
constexpr float kShortestWait = 30;
// The grab window: kGrabWindowMin to kGrabWindowMin + kGrabWindowSpread - 1
// ticks; a grab reaches the player within this far across and up or down.
constexpr int kGrabWindowSpread = 30;
constexpr double kGrabWindowMin = 30;
constexpr double kGrabbed = -1;
constexpr int kGrabReachX = 512;
constexpr int kGrabReachY = 60;
// The floors' next cycle comes kFloorWaitMin to kFloorWaitMin +
// kFloorWaitSpread - 1 ticks after a slide starts.
constexpr int kFloorWaitSpread = 500;
constexpr double kFloorWaitMin = 500;

// The memory of the last attack ("me-betweenattack"): after a cross leap,
// after the hops or the dive, or neither.
constexpr double kAfterCrossLeap = -1;
constexpr double kAfterHopsOrDive = 1;
constexpr double kAfterOther = 0;

// The attacks by "me-behave3": the move each starts and what it leaves in
// the memory. Attack 2 is the wall kick only while the boss burns.
struct Attack {
    double move;
    double memory;
};
constexpr Attack kAttacks[] = {
    {kGrabberCrossLeapMove, kAfterCrossLeap}, {kGrabberFlipFireMove, kAfterOther}, {kGrabberWallKickMove, kAfterOther},
    {kGrabberHopMove, kAfterHopsOrDive},      {kGrabberDiveMove, kAfterHopsOrDive},
};
constexpr int kWallKickAttack = 2;
// After the hops or the dive only the first three attacks are drawn; after
// a cross leap a draw of it is replaced by one of the four others.
constexpr int kAttacksAfterHops = 3;
constexpr int kAttacksButCrossLeap = 4;

void start_move(Frames& frames, double move) {
    call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
    working(frames).set(kMeMove1, move);
}

// The posts raised into the arena, their cycle restarted from its full
// length.
void raise_shock_posts(Frames& frames) {
    narrow(frames, kObject162List, is_grabber_shock_post, [&] {
        ObjectList& posts = frames.list(kObject162List);
        each_selected(posts, [](Sprite& post) { post.set_y(post.exact_y - kPostRise); });
        each_selected(posts, [](Sprite& post) {
            set_value(post, kObject162TrapTimer, value(post, kObject162TrapLiveTime) + value(post, kObject162TrapDarkTime));
        });
        each_ranked_post_bolt(frames, [](Sprite& bolt) { bolt.set_y(bolt.exact_y - kPostRise); });
    });
}

void run_opening(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeBehave2) == 0) {
        w.add(kMeBehave2, 1);
        start_move(frames, kGrabberIgniteMove);
    }
    if (w.number(kMeMove1) == kGrabberRest) w.add(kMeBehave2, sixtieths());
    if (w.number(kMeBehave2) >= kOpeningPause) {
        w.set(kMeBehave1, kMoveRunning);
        w.set(kMeBehave2, 0);
        start_move(frames, kGrabberWallKickMove);
    }
}

void roll_attack(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeGrabber) == 0) w.set(kMeGrabber, random(kGrabWindowSpread) + kGrabWindowMin);
    if (w.number(kMeBetweenAttack) == kAfterHopsOrDive) w.set(kMeBehave3, random(kAttacksAfterHops));
    if (w.number(kMeBetweenAttack) == kAfterCrossLeap && w.number(kMeBehave3) == 0) {
        w.set(kMeBehave3, random(kAttacksButCrossLeap) + 1);
        w.set(kMeBetweenAttack, kAfterOther);
    }
}

void count_down_wait(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeFellOver) == 1) {
        w.set(kMeFellOver, 0);
        w.set(kMeWait, 0);
    }
    if (w.number(kMeWait) <= 0) {
        w.set(kMeWait, 0);
        w.set(kMeBehave2, kChoosing);
    }
}

// Once the grab window has run out: a grab of a player close enough.
void try_grab(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeGrabber) > 0) return;
    const Sprite& player = player_controller(frames);
    const auto in_reach = [&player](const Sprite& boss) {
        return std::abs(boss.get_x() - player.get_x()) <= kGrabReachX &&
               std::abs(boss.get_y() - player.get_y()) <= kGrabReachY;
    };
    narrow(frames, kNpcList, in_reach, [&] {
        start_move(frames, kGrabberGrabMove);
        w.set(kMeBehave2, kChoosing);
        w.set(kMeGrabber, kGrabbed);
    });
}

// A boss that does not burn re-ignites two times in three; an ignition
// asked for always starts.
void roll_ignite(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeIgnited) == 0 && w.number(kMeMakeIgnite) != 1) w.set(kMeMove2, random(3));
    if (w.number(kMeMove2) != 0) w.set(kMeMakeIgnite, 1);
    if (w.number(kMeMakeIgnite) == 1) {
        start_move(frames, kGrabberIgniteMove);
        w.set(kMeMakeIgnite, 0);
    }
}

void start_attack(Frames& frames) {
    const Store w = working(frames);
    const int drawn = double_to_int(w.number(kMeBehave3));
    if (w.number(kMeBehave3) != drawn || drawn < 0 || drawn >= static_cast<int>(std::size(kAttacks))) return;
    const Attack& attack = kAttacks[drawn];
    const bool burning = w.number(kMeIgnited) >= kGrabberBurning;
    w.set(kMeMove1, drawn == kWallKickAttack && !burning ? kGrabberFlipFireMove : attack.move);
    w.set(kMeBetweenAttack, attack.memory);
}

void roll_floor_move(Frames& frames) {
    const Store w = working(frames);
    const double move = w.number(kMeMove1);
    if (w.number(kMeMoveFloor) > 0 || move <= 0 || grabber_move_holds_floors(move)) return;
    w.set(kElMove, 1);
    w.set(kMeMoveFloor, random(kFloorWaitSpread) + kFloorWaitMin);
}

void run_attack_cycle(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeBehave2) == kSettingUp) {
        w.set(kMeBehave2, kWaiting);
        const FrameObject& boss = *frames.list(kNpcList).first_selected();
        const float health = event_div_single(value(boss, kNpcHealth), value(boss, kNpcMaxHealth));
        w.set(kMeWait, health * kWaitByHealth + kShortestWait);
        w.set(kMeBehave3, random(static_cast<int>(std::size(kAttacks))));
        roll_attack(frames);
    }
    if (w.number(kMeBehave2) == kWaiting) {
        w.subtract(kMeWait, sixtieths());
        count_down_wait(frames);
    }
    if (w.number(kMeBehave2) == kChoosing) roll_ignite(frames);
    if (w.number(kMeBehave2) == kWaiting && w.number(kMeGrabber) > 0) {
        w.subtract(kMeGrabber, sixtieths());
        try_grab(frames);
    }
    if (w.number(kMeBehave2) == kChoosing && w.number(kMeMove1) == kGrabberRest) {
        call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
        w.set(kMeGrabber, 0);
        start_attack(frames);
    }
    if (w.number(kMeBehave2) == kChoosing && w.number(kMeMove1) > kGrabberRest) {
        w.set(kMeBehave1, kMoveRunning);
        w.set(kMeBehave2, 0);
        w.set(kMeBehave3, 0);
        roll_floor_move(frames);
    }
}

// The floors wait only while no slide runs.
void count_down_floor_move(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMoveFloor) > 0 && w.number(kElMove) == 0) w.subtract(kMeMoveFloor, sixtieths());
}

}  // namespace grabber_behaviour_cpp

void update_grabber_behaviour(Frames& frames) {
    using namespace grabber_behaviour_cpp;
    const Store w = working(frames);
    if (!w.has(kMeBehave2)) {
        for (const StoreNumber& key : kBehaviourKeys) w.insert(key.key, key.value);
        call_show_boss_bar_all_npc_n_mendelejev(frames, 0, 0);
        raise_shock_posts(frames);
    }
    if (w.number(kMeBehave1) == kOpening) run_opening(frames);
    if (w.number(kMeBehave1) == kMoveRunning && w.number(kMeMove1) == kGrabberRest) w.set(kMeBehave1, kAttackCycle);
    if (w.number(kMeBehave1) == kAttackCycle) run_attack_cycle(frames);
    count_down_floor_move(frames);
}
