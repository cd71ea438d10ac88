// The small groups that keep the others honest: the tool check (no
// selection of a tool or shot the player does not own, and the wrench's
// moves only while the wrench is selected or a move is under way), the end
// of the one-tick hit objects, and the objects that ride a carrier during a
// ground pound.
#include <cmath>
#include <string>

#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace tool_check_cpp {

// The frame and height of a stretched beam hit object.
constexpr int kBeamFrame = 6;
constexpr float kBeamHeight = 57;

// The selection at value k drops to 0 when its 1-based token of the list is
// "0"; a position past the list reads as "", which is not "0".
void drop_unowned(Sprite& launcher, int k, const std::string& list) {
    if (get_token(list, double_to_int(value(launcher, k)), ",") == "0") set_value(launcher, k, 0);
}

bool is_hitbox(const FrameObject& o) { return value(o, kRandomsType) == kHitBoxType; }

void destroy_expired_hitboxes(Frames& frames) {
    each_instance(frames, kRandomsList, [](Sprite& box) {
        if (is_hitbox(box) && value(box, kRandomsValue1) >= 1) box.destroy();
    });
}

// The hit object follows its homing shot: as long as the distance to it,
// turned to its angle. Without the shot it keeps its last shape.
void stretch_beam_hitbox(Frames& frames, Sprite& box) {
    const double shot_id = value(box, kRandomsId);
    Sprite* shot = first_instance_where(frames, kObject142List, [&](const Sprite& s) {
        return value(s, kObject142Id) == shot_id && value(s, kObject142Type) == kAimedShot;
    });
    if (shot == nullptr) return;
    box.force_frame(kBeamFrame);
    box.set_height(kBeamHeight);
    box.set_width(static_cast<float>(std::hypot(shot->exact_x - box.exact_x, shot->exact_y - box.exact_y)));
    box.set_angle(shot->get_angle());
}

}  // namespace tool_check_cpp

void update_tool_pickups(Frames& frames) {
    using namespace tool_check_cpp;
    set_flag(frames, LevelFlag::kWrenchMoves, true);
    Sprite& launcher = first_sprite(frames, kOverlay141List);
    drop_unowned(launcher, kOverlayTool, progress(frames).text(kTools));
    drop_unowned(launcher, kOverlayGunUsed, progress(frames).text(kBullets));
    if (value(launcher, kOverlayTool) != kToolWrench && value(player_controller(frames), kMotherMove1) == kStateFree) {
        set_flag(frames, LevelFlag::kWrenchMoves, false);
    }
}

void update_hitbox_lifetimes(Frames& frames) {
    using namespace tool_check_cpp;
    each_instance(frames, kRandomsList, [](Sprite& box) {
        if (is_hitbox(box)) add_value(box, kRandomsValue1, sixtieths());
    });
    destroy_expired_hitboxes(frames);
    each_instance(frames, kRandomsList, [](Sprite& box) {
        if (value(box, kRandomsType) == kOneTickType) box.destroy();
    });
    each_instance(frames, kRandomsList, [&](Sprite& box) {
        if (is_hitbox(box) && value(box, kRandomsValue6) == kAimedShot) stretch_beam_hitbox(frames, box);
    });
}

void carry_attached_objects(Frames& frames, Sprite& carrier) {
    const double link = value(carrier, kObject162Id);
    if (link == 0) return;
    each_instance(frames, kPlatformList, [&](Sprite& ground) {
        if (value(ground, kLidOwner) == link) {
            ground.set_position(carrier.exact_x - carrier.get_scaled_width() / 2.0,
                                carrier.exact_y - carrier.get_scaled_height());
        }
    });
}
