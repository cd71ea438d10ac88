// The royal ally in the city boss fight: while the boss summons its
// creature he walks to 400 pixels in front of it and summons against it,
// motes rising from him; once the creature dies he is tired for a while
// before he fights beside the player again.
#include <cmath>
#include <string>

#include "game/definitions/values/n_royal.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_city/mother_fight.h"

namespace royal_ally_cpp {

// "royal_behave": walking up, arrived (for one tick), then kRoyalSummoning
// and kRoyalTired; the tired loop ends at 120.
constexpr double kWalking = 1;
constexpr double kArrived = 2;
constexpr double kRested = 120;
// He stands 400 pixels in front of the boss, arriving within 20.
constexpr double kStandOff = 400;
constexpr double kArriveWithin = 20;
constexpr double kMotesEvery = 0.111;
// "Tired" loops over its frames 5 to 8.
constexpr int kTiredLoopFirst = 5;
constexpr int kTiredLoopLast = 8;

}  // namespace royal_ally_cpp

void run_royal_summon(Frames& frames, Sprite& royal) {
    using namespace royal_ally_cpp;
    const Store w = working(frames);
    Hashtable& p = progress(frames).table();
    const std::string mode = agent_key(royal, "mode");
    const double facing = w.number(kMotherMainD);
    const double boss_x = mother_boss(frames).exact_x;
    const double stand_x = facing * kStandOff + boss_x;
    const bool summoning = w.number(kMotherAnimation) == kMotherSummonAttack;
    if (summoning && w.number(kRoyalBehave) == 0) {
        w.set(kRoyalBehave, kWalking);
        set_value(royal, kNpcDirection, sign_of(stand_x - royal.exact_x));
        p.set_double(mode, kAgentScripted);
    }
    if (!summoning && w.number(kRoyalBehave) > 0 && w.number(kRoyalBehave) < kRoyalTired) {
        w.set(kRoyalBehave, 0);
        p.set_double(mode, kAgentFollow);
    }
    if (w.number(kRoyalBehave) == kWalking) {
        set_value(royal, kNpcMoving, 1);
        if ((facing == 1 && std::abs(boss_x + kStandOff - royal.exact_x) <= kArriveWithin) ||
            (facing == -1 && std::abs(boss_x - kStandOff - royal.exact_x) <= kArriveWithin)) {
            w.set(kRoyalBehave, kArrived);
        }
    }
    if (w.number(kRoyalBehave) == kArrived) {
        w.set(kRoyalBehave, kRoyalSummoning);
        set_value(royal, kNpcMoving, 0);
        set_value(royal, kNpcSpeed, 0);
        royal.set_x(stand_x);
        set_value(royal, kNpcDirection, sign_of(boss_x - royal.exact_x));
        each_instance(frames, kRoyalList, [](Sprite& sprite) { restart_animation(sprite, "Summon"); });
    }
    if (w.number(kRoyalBehave) == kRoyalSummoning && every(frames, LevelTimer::kRoyalSummonMotes, kMotesEvery)) {
        spawn_summon_mote(frames, first_sprite(frames, kRoyalList));
    }
    if (w.number(kRoyalBehave) >= kRoyalTired) {
        w.add(kRoyalBehave, sixtieths());
        each_instance(frames, kRoyalList, [](Sprite& sprite) {
            show_animation(sprite, "Tired");
            if (sprite.get_frame() > kTiredLoopLast) {
                sprite.force_frame(kTiredLoopFirst);
                sprite.resume_animation();
            }
        });
    }
    if (w.number(kRoyalBehave) >= kRested) {
        w.set(kRoyalBehave, 0);
        p.set_double(mode, kAgentFollow);
    }
}
