// The final battle's body animations: one runs at a time, chosen by "wanim";
// animation 0 is the idle hover, from which the scheduler starts the
// attacks; "buttonmasher" forces the last struggle.
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"

namespace body_animation_cpp {

// The idle: the body bobs on its root and drifts to a new rest point up to
// 64 pixels aside and 48 above or below the centre every 20 to 89 ticks.
constexpr double kHoverRate = 240;
constexpr double kHoverDepth = 40;
constexpr double kHandEasing = 6;
constexpr double kHeadEasing = 4;

void update_starworm_idle(Frames& frames) {
    const Store w = working(frames);
    w.add(kBattleAnimSine, frame_delta * kHoverRate);
    const double sine = w.number(kBattleAnimSine);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [sine](Sprite& part) {
        if (value(part, kRigPartNumber) == kBattlePart18) set_value(part, kRigRootOffsetY, kHoverDepth * sin_degrees(sine));
    });
    each_selected(parts, [](Sprite& part) {
        if (value(part, kRigPartClass) == kRigClassHand) set_value(part, kRigEasingRate, kHandEasing);
    });
    each_selected(parts, [](Sprite& part) {
        if (value(part, kRigPartNumber) == kBattlePartHead) set_value(part, kRigEasingRate, kHeadEasing);
    });
    w.add(kBattleAnimVar1, sixtieths());
    if (w.number(kBattleAnimVar1) < 0) return;
    w.set(kBattleAnimVar1, -random(70) - 20);
    w.set(kBattleBodyX, w.number(kBattleCenter) + 64 - random(129));
    w.set(kBattleBodyY, w.number(kBattleCenterY) + 48 - random(97));
}

// The animations in the order they are tested: each test reads "wanim"
// anew, so a hand-over to one tested later runs it in the same tick.
struct BodyAnimation {
    double number;
    void (*run)(Frames&);
};
constexpr BodyAnimation kAnimations[] = {
    {0, update_starworm_idle},
    {5, run_starworm_hand_slam},
    {1, run_starworm_hand_sweep},
    {2, run_starworm_eye_summon},
    {3, run_starworm_chase_slam},
    {4, run_starworm_double_pound},
    {6, run_starworm_hanging_hand},
    {7, run_starworm_saturn_volley},
    {8, run_starworm_collapse},
    {9, run_starworm_first_entrance},
    {10, run_starworm_second_entrance},
    {11, run_starworm_dormant_rise},
};
constexpr double kStruggle = 12;

}  // namespace body_animation_cpp


void run_starworm_body_animation(Frames& frames) {
    using namespace body_animation_cpp;
    const Store w = working(frames);
    for (const BodyAnimation& a : kAnimations) {
        if (w.number(kBattleAnim) == a.number) a.run(frames);
    }
    if (w.has(kButtonMasher) && w.number(kBattleAnim) != kStruggle) {
        call_routine(frames, kFinaleWanim);
        w.set(kBattleAnim, kStruggle);
    }
    if (w.number(kBattleAnim) == kStruggle) run_starworm_final_struggle(frames);
    if (w.number(kBattleAnimSine) >= 360) w.subtract(kBattleAnimSine, 360);
    if (w.number(kBattleAnimSine) < 0) w.add(kBattleAnimSine, 360);
}
