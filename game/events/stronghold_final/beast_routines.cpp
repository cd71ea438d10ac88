// The beast fight's two routines that its groups call: the rest pose and
// the end of the current move. Each acts only while the second stronghold
// is in play and the fight's flag is set, and writes only the keys the
// fight's set-up made.
#include "game/definitions/values/object69.h"
#include "game/events/stronghold_final/stronghold_final.h"

namespace beast_routines_cpp {

// At rest every part eases and turns at this rate.
constexpr double kRestRate = 2;

constexpr int kClearedPoseValues[] = {kRigOffsetX,      kRigOffsetY,    kRigAngleOffsetK,
                                      kRigAngleOffsetL, kRigDistanceM,  kRigGoalAngle};
constexpr StoreKey kPoseClocks[] = {kWormAnimAdd, kWormAnimSine, kWormAnimLerp, kWormAnimVal};
constexpr StoreKey kMoveKeys[] = {kMeMove1, kMeMove2, kMeMove3, kMeMove4};

bool in_fight(Frames& frames) { return in_area_fight(frames, kSecondStronghold, LevelFlag::kStrongholdFight5); }

void rest_pose(Frames& frames) {
    const Store w = working(frames);
    w.set(kWormAnimSine2, 0);
    each_instance(frames, kPartList, [](Sprite& part) {
        set_value(part, kRigEasingRate, kRestRate);
        set_value(part, kRigTurningRate, kRestRate);
        for (int k : kClearedPoseValues) set_value(part, k, 0);
    });
    for (StoreKey key : kPoseClocks) w.set(key, 0);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [&w](Sprite& part) {
        if (value(part, kRigPartNumber) != kBeastBodyPart) return;
        set_value(part, kRigGoalX, w.number(kWormBodyX));
        set_value(part, kRigGoalY, w.number(kWormBodyY));
    });
    each_selected(parts, [&w](Sprite& part) {
        if (value(part, kRigPartNumber) != kBeastHandPart) return;
        set_value(part, kRigGoalX, w.number(kWormHandX));
        set_value(part, kRigGoalY, w.number(kWormHandY));
    });
}

}  // namespace beast_routines_cpp

void run_concernb_anim_sine(Frames& frames) {
    using namespace beast_routines_cpp;
    if (in_fight(frames)) rest_pose(frames);
}

void run_concernb_me_string(Frames& frames) {
    using namespace beast_routines_cpp;
    if (!in_fight(frames)) return;
    const Store w = working(frames);
    for (StoreKey key : kMoveKeys) w.set(key, 0);
    w.set_text(kMeString, "");
}
