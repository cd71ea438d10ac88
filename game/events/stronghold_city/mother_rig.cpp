// The city boss's rig: the torso at the main point, the parts around it,
// four legs of three segments and the tail, placed every tick from the
// pose values the animation writes; then the developer keys and the boxes.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "game/events/stronghold_city/mother_fight.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace mother_rig_cpp {

// A leg stretched this far or more (vertically) keeps its knee between its
// joints; shorter legs bend the knee out, up to half of this.
constexpr double kKneeStretch = 180;
constexpr float kKneeShare = 0.5f;
constexpr double kKneePushBase = 25;

// The tail hangs from a point 80 pixels out of the rear part at -110
// degrees; each segment is 24 pixels from the one before and never lower
// than 16 pixels above the floor.
constexpr double kTailAnchorAngle = -110;
constexpr double kTailAnchorReach = 80;
constexpr double kTailSegmentReach = 24;
constexpr double kTailAboveFloor = 16;

// The parts of one placement step, picked from the rig's selection.
auto of_kind(double kind) { return mother_part_of_kind(kind); }
auto of_index(double index) { return value_equals(kCityRigIndex, index); }

struct Point {
    double x, y;
};

Point main_point(const Store& w) { return {w.number(kMotherMainX), w.number(kMotherMainY)}; }
void set_go_point(const Store& w, Point p) {
    w.set(kMotherGoX, p.x);
    w.set(kMotherGoY, p.y);
}
void set_joint1(const Store& w, Point p) {
    w.set(kMotherJointX1, p.x);
    w.set(kMotherJointY1, p.y);
}
void set_joint2(const Store& w, Point p) {
    w.set(kMotherJointX2, p.x);
    w.set(kMotherJointY2, p.y);
}
Point position(const Sprite& part) { return {part.exact_x, part.exact_y}; }
// The first action point of the part's image, in whole pixels.
Point image_point(const Sprite& part) {
    return {static_cast<double>(part.get_image_point_x(0)), static_cast<double>(part.get_image_point_y(0))};
}

// One placement step: the step's parts get their pose (before), are placed
// from the go point, and the first of them hands on what the next steps
// hang from (after).
template <typename Keep, typename Before, typename After>
void place_step(Frames& frames, Keep keep, Before before, After after) {
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, keep, [&] {
        each_selected(parts, before);
        call_cityone_place_parts(frames);
        after(static_cast<Sprite&>(*parts.first_selected()));
    });
}

// A pose of the polar offset: angle L and distance M.
auto polar(double angle, double reach) {
    return [angle, reach](Sprite& part) {
        set_value(part, kCityRigAngleL, angle);
        set_value(part, kRigDistanceM, reach);
    };
}
template <typename Extra>
auto polar(double angle, double reach, Extra extra) {
    return [angle, reach, extra](Sprite& part) {
        polar(angle, reach)(part);
        extra(part);
    };
}

// A leg's top: the go point moves to it and its first joint is taken.
void hang_from_top(const Store& w, Point joint, const Sprite& top) {
    set_go_point(w, position(top));
    w.set(kMotherGoA2, 0);
    set_joint1(w, joint);
}
// A leg's middle segment: the go point goes back to the main point and its
// second joint is taken.
void back_to_main(const Store& w, const Sprite& middle) {
    set_go_point(w, main_point(w));
    set_joint2(w, position(middle));
}

// The knee of legs one and three: between the two joints, bent out as the
// leg shortens; its push leans the leg's top the next tick.
void place_knee(Frames& frames, StoreKey push) {
    const Store w = working(frames);
    ObjectList& parts = frames.list(kPartList);
    const double rise = std::abs(w.number(kMotherJointY1) - w.number(kMotherJointY2)) - kKneeStretch;
    const float bend = static_cast<float>(std::clamp(rise, -kKneeStretch, 0.0)) * kKneeShare;
    each_selected(parts, [bend](Sprite& part) { set_value(part, kRigOffsetX, bend); });
    w.set(push, -value(*parts.first_selected(), kRigOffsetX) - kKneePushBase);
    const double mid_x = static_cast<float>((w.number(kMotherJointX2) + w.number(kMotherJointX1)) * 0.5);
    const double mid_y = static_cast<float>((w.number(kMotherJointY2) + w.number(kMotherJointY1)) * 0.5);
    each_selected(parts, [mid_x, mid_y](Sprite& part) {
        part.set_position(value(part, kCityRigFacing) * value(part, kRigOffsetX) + mid_x, mid_y);
    });
}

// The foot of legs two and four: at the second joint, turned along the
// line from the first.
void place_foot(Frames& frames) {
    const Store w = working(frames);
    const double x1 = std::trunc(w.number(kMotherJointX1));
    const double y1 = std::trunc(w.number(kMotherJointY1));
    const Point joint2{w.number(kMotherJointX2), w.number(kMotherJointY2)};
    each_selected(frames.list(kPartList), [&](Sprite& part) {
        part.set_position(joint2.x, joint2.y);
        const double angle = degrees_atan2(std::trunc(part.exact_y) - y1, std::trunc(part.exact_x) - x1);
        part.set_angle(static_cast<float>(value(part, kCityRigFacing) == -1 ? angle - 180 : angle));
    });
}

template <typename Keep>
void each_part_where(Frames& frames, Keep keep, void (*body)(Frames&)) {
    narrow(frames, kPartList, keep, [&] { body(frames); });
}

void place_segment(Frames& frames, Sprite& segment) {
    const Store w = working(frames);
    set_value(segment, kRigDistanceM, kTailSegmentReach);
    segment.set_angle(static_cast<float>(value(segment, kRigAngleOffsetK) + value(segment, kCityRigAngleJ)));
    const double a = w.number(kMotherGoA) + value(segment, kCityRigAngleL) + value(segment, kCityRigAngleQ);
    const double reach = value(segment, kRigDistanceM) + value(segment, kCityRigReachN);
    const double jx = w.number(kMotherJointX1);
    const double jy = w.number(kMotherJointY1);
    const double facing = value(segment, kCityRigFacing);
    const double rate = value(segment, kCityRigEasing);
    if (rate == 0) {
        segment.set_position(jx + reach * cos_degrees(a) * facing,
                             round_half_up(jy + reach * sin_degrees(a)) + value(segment, kRigOffsetY));
    } else {
        const double tx = jx + reach * cos_degrees(a) * facing;
        const double ty = jy + reach * sin_degrees(a) + value(segment, kRigOffsetY);
        const double share = rate * frame_delta;
        segment.set_position(segment.exact_x + (tx - segment.exact_x) * share,
                             segment.exact_y + (ty - segment.exact_y) * share);
    }
    set_joint1(w, position(segment));
    w.set(kMotherGoA, value(segment, kCityRigAngleQ));
    const double floor_line = w.number(kMotherGround) - kTailAboveFloor;
    if (segment.exact_y >= floor_line) segment.set_position(segment.exact_x, floor_line);
}

}  // namespace mother_rig_cpp

void run_mother_rig(Frames& frames) {
    using namespace mother_rig_cpp;
    const Store w = working(frames);
    const double facing = w.number(kMotherMainD);
    each_selected(frames.list(kPartList), [facing](Sprite& part) {
        set_value(part, kCityRigFacing, facing);
        part.set_width(static_cast<float>(part.get_image_width() * 2 * facing));
    });
    if (w.number(kMotherMainD) == 0) w.set(kMotherMainD, 1);
    if (w.number(kMotherAnimation) != kMotherKnockdown) place_mother_body_and_legs(frames);
    if (w.number(kMotherAnimation) != kMotherKnockdown) place_mother_tail(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) {
        if (is_key_down(SDLK_LSHIFT)) {
            run_mother_debug_shift_keys(frames);
        } else {
            run_mother_debug_keys(frames);
        }
    }
    run_mother_body_boxes(frames);
}

void place_mother_body_and_legs(Frames& frames) {
    using namespace mother_rig_cpp;
    const Store w = working(frames);
    auto goa = [&w] { return w.number(kMotherGoA); };
    auto goa2 = [&w] { return w.number(kMotherGoA2); };
    auto nothing = [](const Sprite&) {};
    place_step(
        frames, of_kind(kMotherTorso), [&w](Sprite&) { set_go_point(w, main_point(w)); },
        [&w](const Sprite& torso) {
            w.set(kMotherGoA, value(torso, kCityRigAngle));
            if (w.number(kMotherFollowTorso) == 1) set_go_point(w, position(torso));
        });
    place_step(frames, of_kind(kMotherRear), polar(goa() - 158, 75), nothing);
    place_step(frames, of_kind(kMotherNeck), polar(goa() + 2, 204), nothing);
    place_step(frames, of_kind(kMotherHead), polar(goa() + 6, 232), nothing);
    // Leg one.
    place_step(frames, of_index(kMotherLeg1Top),
               polar(goa() + 125, 22,
                     [&w](Sprite& p) { set_value(p, kRigAngleOffsetK, w.number(kMotherPushJointFront1)); }),
               [&w](const Sprite& top) { hang_from_top(w, position(top), top); });
    place_step(frames, of_index(kMotherLeg1Middle), polar(goa2() + 80, 136), [&](const Sprite& middle) {
        back_to_main(w, middle);
        each_selected(frames.list(kPartList), [](Sprite& p) { p.move_to_front(); });
    });
    narrow(frames, kPartList, of_index(kMotherLeg1Knee), [&] { place_knee(frames, kMotherPushJointFront1); });
    // Leg two.
    place_step(frames, of_index(kMotherLeg2Top),
               polar(goa() + 175, 177,
                     [&w](Sprite& p) { set_value(p, kCityRigAngleJ, -w.number(kMotherPushJointBack1)); }),
               [&w](const Sprite& top) { hang_from_top(w, image_point(top), top); });
    place_step(frames, of_index(kMotherLeg2Middle), polar(goa2() + 107, 106),
               [&w](const Sprite& middle) { back_to_main(w, middle); });
    each_part_where(frames, of_index(kMotherLeg2Foot), place_foot);
    // Leg three.
    place_step(frames, of_index(kMotherLeg3Top),
               polar(11, 174, [&w](Sprite& p) { set_value(p, kRigAngleOffsetK, w.number(kMotherPushJointFront2)); }),
               [&w](const Sprite& top) { hang_from_top(w, position(top), top); });
    place_step(frames, of_index(kMotherLeg3Middle), polar(goa2() + 80, 136),
               [&w](const Sprite& middle) { back_to_main(w, middle); });
    narrow(frames, kPartList, of_index(kMotherLeg3Knee), [&] { place_knee(frames, kMotherPushJointFront2); });
    // Leg four.
    place_step(frames, of_index(kMotherLeg4Top),
               polar(80, 30, [&w](Sprite& p) { set_value(p, kCityRigAngleJ, -w.number(kMotherPushJointBack2)); }),
               [&w](const Sprite& top) { hang_from_top(w, image_point(top), top); });
    place_step(frames, of_index(kMotherLeg4Middle), polar(goa2() + 107, 106),
               [&w](const Sprite& middle) { back_to_main(w, middle); });
    each_part_where(frames, of_index(kMotherLeg4Foot), place_foot);
}

void place_mother_tail(Frames& frames) {
    using namespace mother_rig_cpp;
    const Store w = working(frames);
    narrow(frames, kPartList, of_kind(kMotherRear), [&] {
        const auto& rear = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
        set_joint1(w, {cos_degrees(kTailAnchorAngle) * kTailAnchorReach * value(rear, kCityRigFacing) + rear.exact_x,
                       sin_degrees(kTailAnchorAngle) * kTailAnchorReach + rear.exact_y});
        w.set(kMotherGoA, 0);
    });
    narrow_each(frames, kPartList, of_kind(kMotherTailSegment),
                [&frames](Sprite& segment) { place_segment(frames, segment); });
}
