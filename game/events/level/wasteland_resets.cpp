// The wasteland puppet fight's resets: its parts' pose values back to 0 and
// its controller's move state cleared, which the room-23 scenes run before
// and after the fight's own logic takes over.
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace wasteland_resets_cpp {

void clear_pose(Sprite& part) {
    for (int k = kPartPoseFirst; k <= kPartPoseLast; ++k) set_value(part, k, 0);
    set_value(part, kPartPoseP, 0);
    part.set_angle(0);
}

}  // namespace wasteland_resets_cpp

void reset_wasteland_parts(Frames& frames) {
    using namespace wasteland_resets_cpp;
    each_instance(frames, kPartList, clear_pose);
}

void reset_wasteland_moves(Frames& frames) {
    each_instance(frames, kBossControllerList, [](FrameObject& c) {
        set_value(c, kBossControllerMove, 0);
        set_value(c, kBossControllerMoveTimer, 0);
        set_value(c, kBossControllerMoveStep, 0);
        set_value(c, kBossControllerMoveStep2, 0);
    });
}

void reset_wasteland_arms(Frames& frames) {
    using namespace wasteland_resets_cpp;
    each_instance(frames, kPartList, [](Sprite& part) {
        if (!in_range(value(part, kKibukaPartNumber), kKibukaLeg1, kKibukaLeg2)) return;
        clear_pose(part);
        set_value(part, kKibukaPlanted, 0);
    });
    each_instance(frames, kBossControllerList, [](FrameObject& c) { set_value(c, kBossControllerStepFoot, 0); });
}
