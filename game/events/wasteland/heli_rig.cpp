// The helicopter's rig: its body sways, publishes its action points in the
// working store, and every other part follows the point its anchor names;
// the arms publish the points of their joints for the links, the rotor
// turns with the body, and in the defeat lower arm 7 carries Tolo.
#include "game/events/wasteland/heli_fight.h"

namespace heli_rig_cpp {

using namespace heli;

// The sway: half a turn of its phase a second, 4 degrees either way,
// eased at a rate of 5 a second; it stops easing from the defeat on.
constexpr double kSwayPerSecond = 180;
constexpr double kSwayAmplitude = 4;
constexpr float kSwayRate = 5;
// The parts' angles from the body's: the arms and links, the rotor.
constexpr double kArmAngleFromBody = 29;
constexpr double kRotorAngleFromBody = 21;
// The upper arms hang 170 degrees round from their lean, 88 pixels out.
constexpr double kHangAngle = 170;
constexpr double kBaseReach = 88;
// Tolo held 32 pixels along lower arm 7.
constexpr double kCarryDistance = 32;
// From mode 13 on the upper arms hang from the lower arms, 64 pixels
// short of their own width.
constexpr double kArmsHangFrom = 13;
constexpr float kUpperArmOverlap = 64;

// The number under a key built at run time; 0 when absent.
double point_number(Frames& frames, const std::string& key) {
    return working(frames).table().get_value(key).get_number();
}

bool follows_anchor(const FrameObject& part) { return value(part, kPartRole) != kHeliPartPlacedByFight; }

void place_at_anchor(Frames& frames, Sprite& part) {
    const std::string& anchor = string(part, kPartStrPoint);
    part.set_position(std::trunc(point_number(frames, anchor + "x")), std::trunc(point_number(frames, anchor + "y")));
}

void sway_helicopter_body(Frames& frames) {
    ObjectList& bodies = frames.list(kPartList);
    each_selected(bodies, [](Sprite& body) {
        if (value(body, kPartSwayPhase) >= 360) add_value(body, kPartSwayPhase, -360);
    });
    each_selected(bodies, [](Sprite& body) {
        if (value(body, kPartSwayPhase) < 0) add_value(body, kPartSwayPhase, 360);
    });
    if (mode(frames) >= kDefeat) return;
    each_selected(bodies, [](Sprite& body) {
        const auto lean = static_cast<float>(value(body, kPartAngle));
        const auto target = static_cast<float>(kSwayAmplitude * sin_degrees(value(body, kPartSwayPhase)));
        const float step = angle_between(lean, target) * static_cast<float>(frame_delta) * kSwayRate;
        set_value(body, kPartAngle, rotate_angle_toward(lean, target, step));
    });
}

void sway(Frames& frames) {
    select_where(frames, kPartList, is_body, [&] {
        const double movex = stored(frames, kHeliMoveX);
        const double tilt = stored(frames, kHeliTilt);
        if (mode(frames) >= kSecondEncounter || stored(frames, kHeliMoveMode) != 0 || movex < -tilt || movex > tilt) {
            return;
        }
        each_selected(frames.list(kPartList),
                      [](Sprite& body) { add_value(body, kPartSwayPhase, kSwayPerSecond * frame_delta); });
        sway_helicopter_body(frames);
    });
}

void publish_body_points(Frames& frames) {
    select_where(frames, kPartList, is_body, [&] {
        const Sprite& body = first_selected_part(frames);
        Store w = working(frames);
        w.set(kPointX, body.get_image_point_x(0));
        w.set(kPointY, body.get_image_point_y(0));
        w.set(kPoint2X, body.get_image_point_x(2));
        w.set(kPoint2Y, body.get_image_point_y(2));
        w.set(kPoint3X, body.get_image_point_x(3));
        w.set(kPoint3Y, body.get_image_point_y(3));
        each_selected(frames.list(kPartList), [](Sprite& b) { b.set_visible(true); });
        set_global(frames, kGlobalCounter, body.get_angle() + kArmAngleFromBody);
    });
}

// The joint of the first upper arm of that number published: its image
// point 0 for its lower arm, its position for its links, and its angle.
void publish_joint(Frames& frames, double arm, StoreKey point_x, StoreKey point_y, StoreKey end_x, StoreKey end_y,
                   int angle_global) {
    narrow(frames, kPartList, part_numbered(arm), [&] {
        const Sprite& joint = first_selected_part(frames);
        Store w = working(frames);
        w.set(point_x, joint.get_image_point_x(0));
        w.set(point_y, joint.get_image_point_y(0));
        w.set(end_x, joint.exact_x);
        w.set(end_y, joint.exact_y);
        set_global(frames, angle_global, joint.get_angle());
    });
}

void place_helicopter_upper_arms(Frames& frames) {
    narrow(frames, kPartList, follows_anchor, [&] {
        ObjectList& arms = frames.list(kPartList);
        each_selected(arms, [](Sprite& arm) {
            const double e = value(arm, kPartAngle) + kHangAngle + value(arm, kPartTilt);
            const double r = value(arm, kPartReach) + kBaseReach;
            arm.set_position(arm.exact_x + r * cos_degrees(e), arm.exact_y + r * sin_degrees(e));
        });
        const double angle = global(frames, kGlobalCounter);
        each_selected(arms, [angle](Sprite& arm) {
            arm.set_angle(static_cast<float>(value(arm, kPartAngleOffset) + angle));
        });
    });
    publish_joint(frames, kHeliUpperArm9, kArmPoint1X, kArmPoint1Y, kArmPoint3X, kArmPoint3Y, kGlobalScratch3);
    publish_joint(frames, kHeliUpperArm10, kArmPoint2X, kArmPoint2Y, kArmPoint4X, kArmPoint4Y, kGlobalScratch7);
}

void angle_helicopter_lower_arms(Frames& frames) {
    each_selected(frames.list(kPartList), [&](Sprite& arm) {
        const int from = part_number(arm) == kHeliLowerArm7 ? kGlobalScratch3 : kGlobalScratch7;
        arm.set_angle(static_cast<float>(value(arm, kPartAngleOffset) + global(frames, from)));
    });
}

// Each link of the arm turned toward its joint and its distance to it
// measured, from where its anchor put it.
void aim_links(Frames& frames, bool near_side, StoreKey joint_x, StoreKey joint_y) {
    const double jx = std::trunc(stored(frames, joint_x));
    const double jy = std::trunc(stored(frames, joint_y));
    const auto on_side = [near_side](const Sprite& link) { return (part_number(link) < 4) == near_side; };
    each_selected(frames.list(kPartList), [&](Sprite& link) {
        if (on_side(link)) {
            link.set_angle(static_cast<float>(degrees_atan2(jy - std::trunc(link.exact_y), jx - std::trunc(link.exact_x))));
        }
    });
    each_selected(frames.list(kPartList), [&](Sprite& link) {
        if (on_side(link)) set_value(link, kPartLinkDistance, point_distance(link.exact_x, link.exact_y, jx, jy));
    });
}

void place_helicopter_links(Frames& frames) {
    aim_links(frames, true, kArmPoint3X, kArmPoint3Y);
    aim_links(frames, false, kArmPoint4X, kArmPoint4Y);
    each_selected(frames.list(kPartList), [&](Sprite& link) {
        const bool near_side = part_number(link) < 4;
        const double bx = std::trunc(stored(frames, near_side ? kPointX : kPoint3X));
        const double by = std::trunc(stored(frames, near_side ? kPointY : kPoint3Y));
        const double along = value(link, kPartAlong) * value(link, kPartLinkDistance);
        const double angle = link.get_angle();
        link.set_position(bx + along * cos_degrees(angle), by + along * sin_degrees(angle));
    });
}

void turn_rotor(Frames& frames) {
    const Sprite* body = first_body(frames);
    if (body == nullptr) return;
    set_global(frames, kGlobalCounter, body->get_angle() + kRotorAngleFromBody);
    const auto angle = static_cast<float>(global(frames, kGlobalCounter));
    each_instance(frames, kPartList, [angle](Sprite& part) {
        if (part_number(part) == kHeliRotor) part.set_angle(angle);
    });
}

void carry_tolo(Frames& frames) {
    if (mode(frames) != kDefeat) return;
    select_where(frames, kPartList, part_numbered(kHeliLowerArm7), [&] {
        select_where(frames, kNToloList, [](const Sprite& s) { return s.is_animation("Flip"); }, [&] {
            ObjectList& arms = frames.list(kPartList);
            ObjectList& tolos = frames.list(kNToloList);
            int i = 0;
            each_selected(tolos, [&](Sprite& tolo) {
                const auto& arm = static_cast<const Sprite&>(*paired_instance(arms, i++));
                const double a = arm.get_angle();
                tolo.set_position(arm.exact_x + kCarryDistance * cos_degrees(a),
                                  arm.exact_y + kCarryDistance * sin_degrees(a));
            });
            i = 0;
            each_selected(tolos, [&](Sprite& tolo) { tolo.move_behind(*paired_instance(arms, i++)); });
        });
    });
}

// The upper arm of that number hung from the first lower arm of the other.
void hang_upper_arm(Frames& frames, double lower, double upper) {
    const Sprite* arm = first_instance_where(frames, kPartList, part_numbered(lower));
    if (arm == nullptr) return;
    set_global(frames, kGlobalCounter, arm->exact_x);
    set_global(frames, kGlobalScratch3, arm->exact_y);
    set_global(frames, kGlobalScratch7, arm->get_angle());
    const double a = global(frames, kGlobalScratch7) - 180;
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (part_number(part) != upper) return;
        const double w = part.get_scaled_width() - kUpperArmOverlap;
        part.set_position(global(frames, kGlobalCounter) + w * cos_degrees(a),
                          global(frames, kGlobalScratch3) + w * sin_degrees(a));
    });
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (part_number(part) == upper) part.set_angle(static_cast<float>(global(frames, kGlobalScratch7)));
    });
}

void attach_helicopter_upper_arms(Frames& frames) {
    hang_upper_arm(frames, kHeliLowerArm7, kHeliUpperArm9);
    hang_upper_arm(frames, kHeliLowerArm8, kHeliUpperArm10);
}

}  // namespace heli_rig_cpp

namespace heli {

void update_helicopter_rig(Frames& frames) {
    using namespace heli_rig_cpp;
    sway(frames);
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_body(part)) part.set_angle(static_cast<float>(value(part, kPartTilt) + value(part, kPartAngle)));
    });
    publish_body_points(frames);
    const auto anchored = [](const Sprite& part) { return part_number(part) > kHeliBody && follows_anchor(part); };
    select_where(frames, kPartList, anchored, [&] {
        each_selected(frames.list(kPartList), [&](Sprite& part) { place_at_anchor(frames, part); });
        each_selected(frames.list(kPartList), [](Sprite& part) { part.set_visible(true); });
    });
    select_where(frames, kPartList, [](const Sprite& p) { return in_range(part_number(p), kHeliUpperArm9, kHeliUpperArm10); },
                 [&] { place_helicopter_upper_arms(frames); });
    const auto lower_arm = [](const Sprite& p) {
        return follows_anchor(p) && in_range(part_number(p), kHeliLowerArm7, kHeliLowerArm8);
    };
    select_where(frames, kPartList, lower_arm, [&] {
        each_selected(frames.list(kPartList), [&](Sprite& arm) { place_at_anchor(frames, arm); });
        angle_helicopter_lower_arms(frames);
    });
    select_where(frames, kPartList, [](const Sprite& p) { return in_range(part_number(p), 1, 6); },
                 [&] { place_helicopter_links(frames); });
    turn_rotor(frames);
    carry_tolo(frames);
    if (mode(frames) >= kArmsHangFrom) attach_helicopter_upper_arms(frames);
}

}  // namespace heli
