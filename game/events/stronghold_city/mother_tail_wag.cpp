// The city boss's tail wag: a wave along the tail's segments whose phase
// runs at 400 degrees a second, faster in the charge and the leap, and
// stands still in the tail slam (and in the knock-down, which does not run
// it).
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace mother_tail_wag_cpp {

constexpr double kWagSpeed = 400;
constexpr double kChargeWagExtra = 400;
constexpr double kLeapWagExtra = 800;
constexpr double kFullTurn = 360;
// Each segment lags the one before by 20 degrees; the sway is 20 degrees.
constexpr double kSegmentLag = 20;
constexpr double kSwaySize = 20;

}  // namespace mother_tail_wag_cpp

void update_mother_tail_wag(Frames& frames) {
    using namespace mother_tail_wag_cpp;
    narrow(frames, kPartList, mother_part_of_kind(kMotherTailSegment), [&] {
        const Store w = working(frames);
        if (w.number(kMotherAnimation) == kMotherTailSlam) return;
        w.add(kMotherTailWag, kWagSpeed * frame_delta);
        apply_mother_tail_wag(frames);
    });
}

void apply_mother_tail_wag(Frames& frames) {
    using namespace mother_tail_wag_cpp;
    const Store w = working(frames);
    if (w.number(kMotherAnimation) == kMotherCharge) w.add(kMotherTailWag, kChargeWagExtra * frame_delta);
    if (w.number(kMotherAnimation) == kMotherLeap) w.add(kMotherTailWag, kLeapWagExtra * frame_delta);
    if (w.number(kMotherTailWag) >= kFullTurn) w.subtract(kMotherTailWag, kFullTurn);
    each_selected(frames.list(kPartList), [&w](Sprite& segment) {
        set_value(segment, kCityRigAngleQ,
                  sin_degrees(w.number(kMotherTailWag) - value(segment, kCityRigGroupIndex) * kSegmentLag) * kSwaySize);
    });
}
