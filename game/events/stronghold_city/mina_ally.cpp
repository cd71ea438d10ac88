// Mina beside the player in the city boss fight: when she shoots (three
// shots at the boss, then at a rock on the screen whenever one stays
// there) and, while the boss lies knocked down, her walk up to it and her
// punch. Her shots themselves are her armed agent's, on "100attacking".
#include <cmath>

#include "game/definitions/values/n_mina.h"
#include "game/events/stronghold_city/mother_fight.h"

namespace mina_ally_cpp {

// Her first shots go at the boss; the clock fires at 100, waits at 50
// for a rock once those are spent, and pays for each shot.
constexpr double kBossShotsFirst = 3;
constexpr double kFireAt = 100;
constexpr double kWaitForRockAt = 50;
constexpr double kBossShotCost = 150;
constexpr double kRockShotCost = 250;

// Her punch ("mina_seed"): walking up, arrived (for one tick), the
// "Equip" after the blow, counting up to the end. She starts once the
// fallen boss has lain for 50 ticks, and stands 64 pixels in front of it,
// arriving within 40.
constexpr double kWalking = 1;
constexpr double kArrived = 2;
constexpr double kEquipped = 5;
constexpr double kPunchOver = 50;
constexpr double kStartAfter = 50;
constexpr double kStandOff = 64;
constexpr double kArriveWithin = 40;
// Her punch's animation has followed through past this frame.
constexpr int kFollowThroughFrame = 10;
constexpr float kAnimationSpeed = 12;

void set_shot(Frames& frames, Sprite& mina, double angle, double direction) {
    working(frames).insert(kMakeMinaShoot, 0);
    set_value(mina, kNpcVariable, angle);
    set_value(mina, kNpcDirection, direction);
    const Store agents = progress(frames);
    agents.set(kMinaMode, kAgentFollow);
    agents.set(kMinaAttacking, 1);
}

void restart_at_speed(Sprite& sprite, const char* name) {
    restart_animation(sprite, name);
    sprite.set_animation_speed(kAnimationSpeed);
}

}  // namespace mina_ally_cpp

void time_mina_shots(Frames& frames, Sprite& mina) {
    using namespace mina_ally_cpp;
    const Store w = working(frames);
    if (global(frames, kGlobalCounter) == 0 && w.number(kMinaBossShots) >= kBossShotsFirst &&
        w.number(kMinaCityShotClock) >= kWaitForRockAt) {
        w.set(kMinaCityShotClock, kWaitForRockAt);
    }
    if (w.number(kMinaCityShotClock) >= kFireAt) fire_mina_shot(frames, mina);
}

void fire_mina_shot(Frames& frames, Sprite& mina) {
    using namespace mina_ally_cpp;
    const Store w = working(frames);
    if (w.number(kMinaBossShots) >= kBossShotsFirst) {
        w.subtract(kMinaCityShotClock, kRockShotCost);
        set_shot(frames, mina, global(frames, kGlobalScratch3), global(frames, kGlobalScratch11));
        return;
    }
    w.subtract(kMinaCityShotClock, kBossShotCost);
    const double boss_x = w.number(kMotherMainX);
    set_shot(frames, mina,
             aim_in_whole_pixels(mina.exact_x, mina.exact_y - kMinaAimAbove, boss_x, w.number(kMotherMainY)),
             sign_of(boss_x - mina.exact_x));
    w.add(kMinaBossShots, 1);
}

void run_mina_punch(Frames& frames, Sprite& mina) {
    using namespace mina_ally_cpp;
    const Store w = working(frames);
    const Store agents = progress(frames);
    const double facing = w.number(kMotherMainD);
    const double boss_x = mother_boss(frames).exact_x;
    const double stand_x = facing * kStandOff + boss_x;
    if (w.number(kMinaSeed) == 0 && w.number(kMotherAnimVar3) >= kStartAfter) {
        w.set(kMinaSeed, kWalking);
        set_value(mina, kNpcDirection, sign_of(stand_x - mina.exact_x));
        agents.set(kMinaMode, kAgentScripted);
    }
    if (w.number(kMinaSeed) == kWalking) {
        set_value(mina, kNpcMoving, 1);
        if ((facing == 1 && std::abs(boss_x + kStandOff - mina.exact_x) <= kArriveWithin) ||
            (facing == -1 && std::abs(boss_x - kStandOff - mina.exact_x) <= kArriveWithin)) {
            w.set(kMinaSeed, kArrived);
        }
    }
    if (w.number(kMinaSeed) == kArrived) {
        w.set(kMinaSeed, kMinaPunching);
        set_value(mina, kNpcMoving, 0);
        set_value(mina, kNpcSpeed, 0);
        mina.set_x(stand_x);
        set_value(mina, kNpcDirection, sign_of(boss_x - mina.exact_x));
        each_instance(frames, kMinaList, [](Sprite& sprite) { restart_at_speed(sprite, "Punch"); });
    }
    if (w.number(kMinaSeed) == kMinaPunchLanded) {
        narrow(frames, kMinaList, [](const Sprite& sprite) { return sprite.get_frame() > kFollowThroughFrame; }, [&] {
            w.set(kMinaSeed, kEquipped);
            each_selected(frames.list(kMinaList), [](Sprite& sprite) { restart_at_speed(sprite, "Equip"); });
        });
    }
    if (w.number(kMinaSeed) >= kEquipped) w.add(kMinaSeed, sixtieths());
    if (w.number(kMinaSeed) >= kPunchOver) {
        w.set(kMinaSeed, 0);
        agents.set(kMinaMode, kAgentFollow);
    }
}
