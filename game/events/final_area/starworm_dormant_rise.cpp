// Body animation 11: the Starworm 2 lies dormant, low and grey, while the
// player fights the opponent that jumped in; when that fight sets the clock
// past 4000 the body rises back to the centre into the battle's last phase
// and the attack scheduler takes over again.
#include "game/definitions/values/object69.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"

namespace starworm_dormant_rise_cpp {

using namespace battle_rig;

constexpr double kDormant = 4000;  // the clock waits here, exactly
constexpr double kHandOver = 4250;
constexpr double kClockRate = 60;
constexpr double kRiseRate = 0.3;
constexpr double kGrey = 128;
constexpr double kBodyLow = 240;
constexpr double kLastPhase = 3;
constexpr double kSchedulerCycle = 1;

void wreck_starworm_for_dormancy(Frames& frames) {
    each_numbered_part(frames, kBattlePartHitPoint, [](Sprite& hit_point) { hit_point.destroy(); });
    remove_right_hand(frames);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_battle_hurt_box(npc)) npc.destroy();
    });
}

void rise(Frames& frames) {
    const Store w = working(frames);
    w.set(kBattleShakes, (random(10) + 1) / 100.0);
    w.set(kBattlePhase, kLastPhase);
    w.add(kBattleAnimLerp, frame_delta * kRiseRate);
    const double f = std::clamp(w.number(kBattleAnimLerp), 0.0, 1.0);
    w.set(kBattleBodyY, w.number(kBattleCenterY) + kBodyLow - kBodyLow * f);
}

}  // namespace starworm_dormant_rise_cpp

void run_starworm_dormant_rise(Frames& frames) {
    using namespace starworm_dormant_rise_cpp;
    const Store w = working(frames);
    const auto clock = [&w] { return w.number(kBattleAnimAdd); };
    if (clock() < kDormant) {
        w.set(kBattleAnimAdd, kDormant);
        w.set(kBattleHand, kBrokenHand);
        wreck_starworm_for_dormancy(frames);
    }
    if (clock() != kDormant) w.add(kBattleAnimAdd, frame_delta * kClockRate);
    if (clock() == kDormant) {
        w.set(kBattleRed, kGrey);
        w.set(kBattleBodyY, w.number(kBattleCenterY) + kBodyLow);
        set_parts_value(frames, kRigEasingRate, 0);
    }
    const double grey = w.number(kBattleRed);
    tint_parts(frames, grey, grey, grey);
    if (clock() > kDormant) rise(frames);
    if (clock() > kHandOver) {
        end_animation(frames, 0);
        w.set(kBattleB, kSchedulerCycle);
    }
}
