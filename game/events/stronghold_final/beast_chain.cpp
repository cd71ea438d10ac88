// The beast's part chain, walked every tick in a fixed order for each
// form: each part's target follows its parent, the few links that join two
// points are stretched between them, and the targets are taken. The pose
// groups set the parts' own distances and angles; the chain keeps nothing.
#include <algorithm>
#include <iterator>

#include "game/definitions/values/object69.h"
#include "game/events/stronghold_final/stronghold_final.h"

namespace beast_chain_cpp {

// Ids the first form's walk by id leaves out: the hand and body (placed
// directly), the link (placed after the walk) and the late parts.
constexpr double kFirstFormUnwalked[] = {2, 3, 6, 10, 12, 14};
constexpr double kFirstFormLastId = 15;
constexpr double kLateRanks = 3;
// The first form's link reaches toward a point this far from part 15, at
// this angle to it.
constexpr double kLinkReach = 260;
constexpr double kLinkReachAngle = 45;
// The second form's walk by id goes up to 14 and leaves out its links, its
// body and its arm parts.
constexpr double kSecondFormUnwalked[] = {2, 6, 8};
constexpr double kSecondFormLastWalked = 14;
// Its links are stretched toward points this far from parts 9 and 3, and
// reach this much further.
constexpr double kSecondLinkReach = 64;
constexpr double kSecondLinkExtra = 16;
constexpr double kLowLinkAnchor = 9;
constexpr double kLowLinkParent = 7;
constexpr double kHighLinkAnchor = 3;
constexpr double kHighLinkParent = 1;
// An arm part turns by 90 degrees a step and stands off its parent by 100
// less 20 a step; its width is its image's doubled, by fifths of its step,
// plus 10.
constexpr double kArmTurnPerStep = 90;
constexpr double kArmOffset = 100;
constexpr double kArmOffsetPerStep = 20;

auto part_number_is(double id) { return value_equals(kRigPartNumber, id); }

void mark_to_move(Sprite& part) { set_value(part, kRigMoveMe, 1); }

// Every selected part marked and the marked parts eased to their targets.
void take_targets(Frames& frames) {
    each_selected(frames.list(kPartList), mark_to_move);
    call_concernb_routine_all_object69(frames);
}

// The selected parts marked; the first of them placed on its own parent, or
// on `parent` when one is given.
constexpr double kOwnParent = -1;
void mark_and_place_first(Frames& frames, double parent = kOwnParent) {
    each_selected(frames.list(kPartList), mark_to_move);
    const Sprite& first = first_selected_part(frames);
    call_place_part_on_parent_all_object69(frames, value(first, kRigPartNumber),
                                           parent == kOwnParent ? value(first, kRigParentPart) : parent);
}

// The same for the selected parts of that id.
void place_part(Frames& frames, double id, double parent = kOwnParent) {
    narrow(frames, kPartList, part_number_is(id), [&] { mark_and_place_first(frames, parent); });
}

// The part of that id placed on its parent, unless the walk leaves it out.
template <std::size_t N>
void walk_by_id(Frames& frames, double id, const double (&unwalked)[N], double first_unwalked_tail) {
    const bool left_out = std::find(std::begin(unwalked), std::end(unwalked), id) != std::end(unwalked);
    if (left_out || id >= first_unwalked_tail) return;
    place_part(frames, id);
}

// The selected parts of that id turned from (x, y) toward a point and as
// wide as the way to it (plus `extra`); `from_point` turns them the other
// way, from the point toward themselves.
void stretch_links(Frames& frames, double id, double to_x, double to_y, double extra, bool from_point) {
    narrow_each(frames, kPartList, part_number_is(id), [&](Sprite& link) {
        const int x = link.get_x();
        const int y = link.get_y();
        const int px = double_to_int(to_x);
        const int py = double_to_int(to_y);
        const double angle = from_point ? degrees_atan2(y - py, x - px) : degrees_atan2(py - y, px - x);
        set_value(link, kRigGoalAngle, angle);
        set_width(link, point_distance(x, y, to_x, to_y) + extra);
    });
}

void place_first_form_parts(Frames& frames) {
    for (int i = 0; i < 14; ++i) {
        add_global(frames, kGlobalCounter, 1);
        walk_by_id(frames, global(frames, kGlobalCounter), kFirstFormUnwalked, kFirstFormLastId + 1);
    }
    take_targets(frames);
    place_part(frames, kBeastHandLinkPart, kBeastHandPart);
    const Store w = working(frames);
    narrow(frames, kPartList, part_number_is(kBeastHandLinkAnchorPart), [&] {
        const Sprite& anchor = first_selected_part(frames);
        const double a = anchor.get_angle() + kLinkReachAngle;
        w.set(kFromX, value(anchor, kRigPositionX) + kLinkReach * cos_degrees(a));
        w.set(kFromY, value(anchor, kRigPositionY) + kLinkReach * sin_degrees(a));
    });
    stretch_links(frames, kBeastHandLinkPart, w.number(kFromX), w.number(kFromY), 0, false);
    narrow_each(frames, kPartList, part_number_is(kBeastHandLinkPart), [](Sprite& link) {
        set_value(link, kRigEasingRate, 0);
        set_value(link, kRigTurningRate, 0);
    });
    set_global(frames, kGlobalCounter, 0);
    for (int rank = 0; rank < kLateRanks; ++rank) {
        add_global(frames, kGlobalCounter, 1);
        narrow(frames, kPartList, value_equals(kRigLateRank, global(frames, kGlobalCounter)),
               [&] { mark_and_place_first(frames); });
    }
}

void place_second_form_arm_part(Frames& frames, Sprite& arm) {
    mark_to_move(arm);
    const double step = value(arm, kBeastArmStep);
    set_value(arm, kRigAngleOffsetK, kArmTurnPerStep * step);
    const double offset = kArmOffset - kArmOffsetPerStep * step;
    const double turn = value(arm, kRigAngleOffsetL) + 90;
    set_value(arm, kRigOffsetX, offset * cos_degrees(turn));
    set_value(arm, kRigOffsetY, offset * sin_degrees(turn));
    set_width(arm, 2.0f * static_cast<float>(arm.get_image_width()) * (static_cast<float>(step) / 5.0f) + 10.0f);
    keep_height_in_proportion(arm);
    call_place_part_on_parent_all_object69(frames, value(arm, kRigPartNumber), value(arm, kRigParentPart));
}

// Global values 0 and 3 = the point kSecondLinkReach pixels from the first
// selected part of that id (its position), at the angle angle_of(its angle).
template <typename Angle>
void point_beside(Frames& frames, double id, Angle angle_of) {
    narrow(frames, kPartList, part_number_is(id), [&] {
        const Sprite& part = first_selected_part(frames);
        const double a = angle_of(part.get_angle());
        set_global(frames, kGlobalCounter, part.get_x() + kSecondLinkReach * cos_degrees(a));
        set_global(frames, kGlobalScratch3, part.get_y() + kSecondLinkReach * sin_degrees(a));
    });
}

void place_second_form_parts(Frames& frames) {
    for (int i = 0; i < kSecondFormLastWalked; ++i) {
        add_global(frames, kGlobalCounter, 1);
        walk_by_id(frames, global(frames, kGlobalCounter), kSecondFormUnwalked, kBeastSecondArmFirst);
    }
    take_targets(frames);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [&frames](Sprite& part) {
        if (value(part, kRigPartNumber) >= kBeastSecondArmFirst) place_second_form_arm_part(frames, part);
    });
    place_part(frames, kBeastSecondLinkLow, kLowLinkParent);
    place_part(frames, kBeastSecondLinkHigh, kHighLinkParent);
    point_beside(frames, kLowLinkAnchor, [](double a) { return a - 5; });
    stretch_links(frames, kBeastSecondLinkLow, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                  kSecondLinkExtra, true);
    point_beside(frames, kHighLinkAnchor, [](double a) { return static_cast<double>(static_cast<float>(a - 180 + 5)); });
    stretch_links(frames, kBeastSecondLinkHigh, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                  kSecondLinkExtra, false);
}

// A form's walk: global value 0 from `start`, the selected parts unmarked,
// placed in the form's order, and the marked ones eased to their targets.
void walk_form(Frames& frames, double start, void (*place_parts)(Frames&)) {
    set_global(frames, kGlobalCounter, start);
    each_selected(frames.list(kPartList), [](Sprite& part) { set_value(part, kRigMoveMe, 0); });
    place_parts(frames);
    call_concernb_routine_all_object69(frames);
}

}  // namespace beast_chain_cpp

void chain_beast_first_form(Frames& frames) {
    beast_chain_cpp::walk_form(frames, 1, beast_chain_cpp::place_first_form_parts);
}

void chain_beast_second_form(Frames& frames) {
    beast_chain_cpp::walk_form(frames, 0, beast_chain_cpp::place_second_form_parts);
}
