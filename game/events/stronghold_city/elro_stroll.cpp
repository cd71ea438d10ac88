// Elro, a bystander of the city boss fight: he sits, now and then gets up
// and strolls along his stretch of ground, turning round on a whim, and
// sits down again at either end of it, facing back into it.
#include "game/definitions/values/demo.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace elro_stroll_cpp {

// "elro_behave2": a roll of the dice each tick, or a pause (below 0)
// counting up. A roll of 100 gets him up; 200 to 202 turn him round. Each
// change of posture pauses the dice for 35 ticks; the ends of the stretch
// set the posture roll to sit him down.
constexpr int kDice = 500;
constexpr double kPostureRoll = 100;
constexpr double kTurnFirst = 200;
constexpr double kTurnLast = 202;
constexpr double kPause = -35;
// The stretch he strolls, and his pace in pixels per second.
constexpr double kStretchLeft = 3910;
constexpr double kStretchRight = 4310;
constexpr double kPace = 50;
// His animation speed, and the frame he sits on.
constexpr double kAnimSpeed = 9;
constexpr double kSitFrame = 4;

bool is_walking(const Sprite& elro) { return string(elro, kDemoStrAnimation) != "Sit"; }

void roll_dice(const Store& w) {
    if (w.number(kElroBehave2) < 0) w.add(kElroBehave2, sixtieths());
    if (w.number(kElroBehave2) >= 0) w.set(kElroBehave2, random(kDice));
}

void turn_round(Sprite& elro) { set_value(elro, kDemoDirection, value(elro, kDemoDirection) * -1); }

// The walkers that reach an end of the stretch turn round and sit down.
void stop_at_ends(Frames& frames, const Store& w) {
    ObjectList& elros = frames.list(kDemoList);
    narrow_each(frames, kDemoList, [](const Sprite& elro) { return elro.exact_x <= kStretchLeft; }, [&](Sprite& elro) {
        w.set(kElroBehave2, kPostureRoll);
        turn_round(elro);
    });
    narrow_each(frames, kDemoList, [](const Sprite& elro) { return elro.exact_x >= kStretchRight; }, [&](Sprite& elro) {
        w.set(kElroBehave2, kPostureRoll);
        turn_round(elro);
    });
    if (w.number(kElroBehave2) == kPostureRoll) {
        each_selected(elros, [](Sprite& elro) {
            set_string(elro, kDemoStrAnimation, "Sit");
            set_value(elro, kDemoNextAnim, 0);
            set_value(elro, kDemoAnimStart, kSitFrame);
            set_value(elro, kDemoAnimEnd, kSitFrame);
            set_value(elro, kDemoAnimSpeed, kAnimSpeed);
        });
        w.set(kElroBehave2, kPause);
    }
    const double roll = w.number(kElroBehave2);
    if (roll >= kTurnFirst && roll <= kTurnLast) each_selected(elros, turn_round);
}

}  // namespace elro_stroll_cpp

void run_elro_stroll(Frames& frames) {
    using namespace elro_stroll_cpp;
    const Store w = working(frames);
    ObjectList& elros = frames.list(kDemoList);
    if (w.number(kElroBehave) == 0) roll_dice(w);
    if (w.number(kElroBehave2) == kPostureRoll) {
        each_selected(elros, [](Sprite& elro) {
            set_string(elro, kDemoStrAnimation, "Walk");
            set_string(elro, kDemoStrAnimWas, "");
            set_value(elro, kDemoNextAnim, 0);
            set_value(elro, kDemoAnimStart, 0);
            set_value(elro, kDemoAnimSpeed, kAnimSpeed);
        });
        w.set(kElroBehave2, kPause);
    }
    narrow(frames, kDemoList, is_walking, [&] {
        each_selected(elros, [](Sprite& elro) {
            elro.set_x(elro.exact_x + kPace * frame_delta * value(elro, kDemoDirection));
        });
        stop_at_ends(frames, w);
    });
}
