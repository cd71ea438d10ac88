// The puppet's rig: every limb placed from anchor points on the head, its
// rest angle, reach and pose offsets; planted feet held on the ground line;
// four limbs stretched to reach their partners.
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_rig_cpp {

using namespace kibuka;

bool fight_gate_open(Frames& frames) {
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kKibukaBossFight}) &&
           working(frames).number(kWasteland) == 1.0;
}

// Share of the remaining way covered per second of frame time: at a frame of 1/60 second a part
// covers 15 / 60 = 0.25 of its distance to the target.
constexpr double kEasing = 15;
constexpr double kHoleBelowPoint = 24;
constexpr double kFeetBelowHead = 78;
constexpr double kLinkOverlap = 24;

// How the anchor angle stands before a placement: as the last placement
// left it, none (kNoAttachAngle), or the head's own turn.
enum class AnchorAngle { kKept, kNone, kHeadTurn };

// One row is one call of the posing step. The number matters just in rows that set it; the others
// go on with the count that pose_kibuka_part raises after it has posed a part.
struct Placement {
    double number;
    bool sets_number;
    double swing;  // global value 7, added to the part's rest angle
    double reach;  // global value 11, added to its distance
    int head_point;
    AnchorAngle angle;
};

// The order of the rows is part of the data. A row with a kept angle turns with the part posed
// before it, and rows without a set number rely on the count reached so far, so moving a row
// changes which part it poses and how that part turns.
constexpr Placement kPlacements[] = {
    {1, true, 30, 60, 3, AnchorAngle::kNone},  {2, false, 30, 60, 2, AnchorAngle::kKept},
    {3, false, 0, 0, 2, AnchorAngle::kKept},   {4, false, 0, 0, 3, AnchorAngle::kKept},
    {5, true, 30, 70, 4, AnchorAngle::kKept},  {6, false, 30, 70, 5, AnchorAngle::kNone},
    {7, false, 0, 0, 4, AnchorAngle::kHeadTurn}, {8, false, 0, 0, 5, AnchorAngle::kHeadTurn},
};

bool is_leg(const FrameObject& part) { return in_range(part_number(part), kKibukaLeg1, kKibukaLeg2); }

// fn(controller, head) for each controller with the k-th head, counting
// round the heads.
template <typename Fn>
void each_controller_with_head(Frames& frames, Fn&& fn) {
    // The heads are selected first and the controllers second, inside the same block, so that both
    // lists hold the wanted selection when they are paired.
    select_where(frames, kPartList, part_numbered(kKibukaHead), [&] {
        with_all(frames, kBossControllerList, [&] {
            each_selected_pair(frames.list(kBossControllerList), frames.list(kPartList), fn);
        });
    });
}

// Passes each placement on through shared state: the anchor in the controller's attach values, the
// part number in the counter, the swing and reach in two scratch globals. All of it has to be
// written before the posing call of that row.
void pose_kibuka_parts(Frames& frames) {
    for (const Placement& p : kPlacements) {
        if (p.sets_number) set_global(frames, kGlobalCounter, p.number);
        each_controller_with_head(frames, [&](Sprite& c, const Sprite& head) {
            set_value(c, kBossControllerAttachX, head.get_image_point_x(p.head_point));
            set_value(c, kBossControllerAttachY, head.get_image_point_y(p.head_point));
            // For a kept angle neither test matches, and the controller keeps the angle that the
            // last posed part wrote. The anchor position, by contrast, is taken afresh from the
            // head in each row.
            if (p.angle == AnchorAngle::kNone) set_value(c, kBossControllerAttachAngle, kNoAttachAngle);
            if (p.angle == AnchorAngle::kHeadTurn) set_value(c, kBossControllerAttachAngle, value(head, kKibukaTurn));
        });
        set_global(frames, kGlobalScratch7, p.swing);
        set_global(frames, kGlobalScratch11, p.reach);
        call_pose_kibuka_part_all_object69(frames);
    }
    // Swing and reach are cleared so that a later posing call outside this loop does not inherit
    // the last row's values.
    set_global(frames, kGlobalScratch7, 0);
    set_global(frames, kGlobalScratch11, 0);
}

// Computes targets for the parts with the current number; the x and y targets are approached later
// by the easing in update_kibuka_rig, while the angle is set at once. Afterwards it makes the
// posed part the new anchor and moves the count on.
void pose_kibuka_part(Frames& frames) {
    const double number = global(frames, kGlobalCounter);
    ObjectList& controllers = frames.list(kBossControllerList);
    narrow(frames, kPartList, part_numbered(number), [&] {
        const double swing = global(frames, kGlobalScratch7);
        const double reach = global(frames, kGlobalScratch11);
        each_selected_pair(frames.list(kPartList), controllers, [&](Sprite& part, const Sprite& c) {
            const double y = facing(c);
            // Straight down is 90 degrees, and the facing mirrors the swing about it. With rest
            // angle 0, swing 30 and distance 60, facing 1 gives 120 degrees and an x offset of
            // -30, facing -1 gives 60 degrees and +30; the y offset is about 52 both times.
            const double angle = (value(part, kKibukaRestAngle) + swing) * y + 90;
            const double distance = value(part, kKibukaReach) + reach;
            // A planted foot keeps its place along the ground.
            if (!is_leg(part) || value(part, kKibukaPlanted) == 0) {
                set_value(part, kKibukaTargetX, value(c, kBossControllerAttachX) +
                                                    distance * cos_degrees(angle) + value(part, kKibukaOffsetX));
            }
            // The y target is written for planted feet too. Their real height comes from
            // hold_kibuka_feet_on_ground, which sets the leg's y directly.
            set_value(part, kKibukaTargetY,
                      value(c, kBossControllerAttachY) + distance * sin_degrees(angle) + value(part, kKibukaOffsetY));
            const double turn = value(part, kKibukaTurn) + value(part, kKibukaTurn2);
            const double anchor = value(c, kBossControllerAttachAngle);
            // The facing flips the sum, not just the part's own turn: turn 10 with anchor 20 gives
            // 30 degrees for facing 1 and -30 for facing -1. Without an anchor angle the turn
            // stands alone.
            part.set_angle(static_cast<float>(anchor != kNoAttachAngle ? (turn + anchor) * y : turn * y));
        });
        // If several parts share the number, the first selected one supplies the anchor, and it
        // goes to each controller instance, selected or not. The part must exist, since the
        // pointer is used without a test; the enclosing selection provides it.
        const Sprite& posed = static_cast<Sprite&>(*frames.list(kPartList).get_nth_selected(0));
        each_instance(frames, kBossControllerList, [&](Sprite& c) {
            set_value(c, kBossControllerAttachX, posed.get_image_point_x(0));
            set_value(c, kBossControllerAttachY, posed.get_image_point_y(0));
            set_value(c, kBossControllerAttachAngle, posed.get_angle());
        });
        add_global(frames, kGlobalCounter, 1);
    });
}

// Turns and stretches the parts with the second number until they reach the joint of the first
// selected part with the first number. Without such a source part nothing is changed.
void link_kibuka_limb(Frames& frames) {
    const double source_number = frames.params.number(1);
    const double stretched_number = frames.params.number(2);
    ObjectList& parts = frames.list(kPartList);
    FrameObject* source = nullptr;
    each_selected(parts, [&](Sprite& part) {
        if (source == nullptr && part_number(part) == source_number) source = &part;
    });
    if (source == nullptr) return;
    const auto& joint = static_cast<const Sprite&>(*source);
    const double x = joint.get_image_point_x(0);
    const double y = joint.get_image_point_y(0);
    // This overwrites the counter that the placements use for their part number, so a link must
    // not come between two placements that count on.
    set_global(frames, kGlobalCounter, x);
    set_global(frames, kGlobalScratch3, y);
    each_selected(parts, [&](Sprite& part) {
        if (part_number(part) != stretched_number) return;
        // The angle is taken from whole-pixel positions and the width from the exact ones. A part
        // at (10.9, 20.2) and a joint at (40.1, 60.7) give steps of 30 and 40, so 53 degrees, and
        // a distance of about 49.9, rounded to 50, plus 24 of overlap makes 74.
        const double dy = std::trunc(y) - std::trunc(part.exact_y);
        const double dx = std::trunc(x) - std::trunc(part.exact_x);
        part.set_angle(static_cast<float>(round_half_up(degrees_atan2(dy, dx))));
        set_width(part, round_half_up(point_distance(part.exact_x, part.exact_y, x, y)) + kLinkOverlap);
    });
}

}  // namespace kibuka_rig_cpp

namespace kibuka {

// Computes the targets first and then eases the parts toward them. It relies on the first head
// found; without one the whole rig stays where it is.
void update_kibuka_rig(Frames& frames) {
    using namespace kibuka_rig_cpp;
    Sprite* head = first_part(frames, kKibukaHead);
    if (head == nullptr) return;
    // The head is moved by the phase code and is skipped by the easing below, so its target simply
    // follows its real place.
    set_value(*head, kKibukaTargetX, head->exact_x);
    set_value(*head, kKibukaTargetY, head->exact_y);
    each_instance(frames, kBossControllerList,
                  [](Sprite& c) { set_value(c, kBossControllerAttachAngle, kNoAttachAngle); });
    pose_kibuka_parts(frames);
    const double step = frame_delta * kEasing;
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (part_number(part) == kKibukaHead) return;
        const double x = part.exact_x + (round_half_up(value(part, kKibukaTargetX)) - part.exact_x) * step;
        const double y = part.exact_y + (round_half_up(value(part, kKibukaTargetY)) - part.exact_y) * step;
        part.set_position(x, y);
    });
    // The hole is placed after the easing loop, straight at its point below the head, so it sticks
    // to the head without lag. The second global also carries the swing of the placements;
    // pose_kibuka_parts writes it anew for each row.
    set_global(frames, kGlobalScratch3, head->get_image_point_x(2));
    set_global(frames, kGlobalScratch7, head->get_image_point_y(2) + kHoleBelowPoint);
    const double hole_x = global(frames, kGlobalScratch3);
    const double hole_y = global(frames, kGlobalScratch7);
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (part_number(part) == kKibukaHole) part.set_position(hole_x, hole_y);
    });
}

// Works in two steps: a head not yet marked as grounded fixes the ground line of the feet once, 78
// below itself, and then planted legs are put on that stored line in each call. Clearing the
// head's mark makes the line be taken again.
void hold_kibuka_feet_on_ground(Frames& frames) {
    using namespace kibuka_rig_cpp;
    select_where(
        frames, kPartList,
        [](const FrameObject& p) { return part_number(p) == kKibukaHead && value(p, kKibukaHeadGrounded) == 0; },
        [&] {
            ObjectList& heads = frames.list(kPartList);
            with_all(frames, kBossControllerList, [&] {
                each_selected_pair(frames.list(kBossControllerList), heads, [](Sprite& c, const Sprite& head) {
                    set_value(c, kBossControllerFeetY, head.exact_y + kFeetBelowHead);
                });
            });
            // The mark is set after the controllers have read the head's height, because it is
            // what ends the sampling.
            each_selected(heads, [](Sprite& head) { set_value(head, kKibukaHeadGrounded, 1); });
        });
    select_where(
        frames, kPartList, [](const FrameObject& p) { return is_leg(p) && value(p, kKibukaPlanted) == 1; },
        [&] {
            with_all(frames, kBossControllerList, [&] {
                each_selected_pair(frames.list(kPartList), frames.list(kBossControllerList),
                                   [](Sprite& leg, const Sprite& c) { leg.set_y(value(c, kBossControllerFeetY)); });
            });
        });
}

}  // namespace kibuka

// The posing step does nothing while the fight's gate is closed, so the part count does not move
// on then either.
void run_pose_kibuka_part(Frames& frames) {
    if (kibuka_rig_cpp::fight_gate_open(frames)) kibuka_rig_cpp::pose_kibuka_part(frames);
}

void run_link_kibuka_limb(Frames& frames) {
    if (kibuka_rig_cpp::fight_gate_open(frames)) kibuka_rig_cpp::link_kibuka_limb(frames);
}
