// The giant's rig, every tick of the fight: from the body (part 0) and the
// offsets the phase code wrote, every other part's place and angle, the
// controller held above the body, and the pieces that hang from the spear
// head (its segments, its jaws and the wrench point).
#include <cmath>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/events/first_area/boss_fight.h"

namespace boss_rig_cpp {

using namespace boss_fight;

double nearest(double v) { return round_half_up(v); }

// A point r pixels from (x, y) in the direction of `degrees`.
struct Point {
    double x;
    double y;
};
Point toward(double x, double y, double r, double degrees) {
    return {x + r * cos_degrees(degrees), y + r * sin_degrees(degrees)};
}

ObjectList& controllers(Frames& frames) { return frames.list(kBossControllerList); }

// The attach point of every controller.
void set_attach_point(Sprite& controller, Point p) {
    set_value(controller, kBossControllerAttachX, p.x);
    set_value(controller, kBossControllerAttachY, p.y);
}

// ---------------------------------------------------------------------------
// The body and the parts attached to it, through the area's attach routine
// in number order: each row attaches the part whose number global 0 holds
// and moves the number on, unless that part is missing.

constexpr double kControllerAbove = 52;
constexpr double kUp = -90;

struct BodyAnchor {
    double radius;
    double offset;
    bool turns_with_body;
};
// Parts 5 to 11, then 12 to 14.
constexpr double kFirstAttached = kBossPartLeftUpperLimb;
constexpr BodyAnchor kUpperAnchors[] = {
    {58, 50, false}, {58, 130, false}, {136, -6, true}, {136, -174, true}, {0, 0, true}, {0, 0, true}, {34, kUp, false},
};
constexpr double kAfterSpearHead = kBossPartLeftFist;
constexpr BodyAnchor kLowerAnchors[] = {{126, -20, false}, {126, -160, false}, {56, kUp, false}};

void attach_rows(Frames& frames, std::span<const BodyAnchor> rows) {
    for (const BodyAnchor& row : rows) {
        each_selected_pair(controllers(frames), boss_parts(frames), [&](Sprite& c, const Sprite& body) {
            const double angle = body.get_angle();
            if (row.turns_with_body) set_value(c, kBossControllerAttachAngle, angle);
            set_attach_point(c, toward(body.exact_x, body.exact_y, row.radius, angle + row.offset));
        });
        call_blockrock_routine_c_all_object69(frames);
    }
}

// With the bodies selected.
void attach_boss_parts_to_body(Frames& frames) {
    set_global(frames, kGlobalCounter, kFirstAttached);
    attach_rows(frames, kUpperAnchors);
    set_global(frames, kGlobalCounter, kAfterSpearHead);
    attach_rows(frames, kLowerAnchors);
}

void place_body_and_controller(Frames& frames) {
    each_selected(boss_parts(frames), [](Sprite& body) {
        set_value(body, kBossPartTargetX, body.exact_x);
        set_value(body, kBossPartTargetY, body.exact_y);
    });
    each_selected_pair(controllers(frames), boss_parts(frames), [](Sprite& c, const Sprite& body) {
        const Point p = toward(body.exact_x, body.exact_y, kControllerAbove, body.get_angle() + kUp);
        c.set_position(p.x, p.y);
        set_value(c, kBossControllerAttachAngle, kNoAttachAngle);
        c.set_angle(body.get_angle());
    });
    each_selected(boss_parts(frames), [](Sprite& body) { body.set_visible(true); });
    attach_boss_parts_to_body(frames);
}

// ---------------------------------------------------------------------------
// The lower limbs hang from the body; the feet from the lower limbs.

constexpr double kLowerLimbReach = 146;
constexpr double kFootReach = 46;

void anchor_scratch(Frames& frames) {
    const Sprite& body = static_cast<const Sprite&>(*boss_parts(frames).first_selected());
    set_global(frames, kGlobalScratch3, body.exact_x);
    set_global(frames, kGlobalScratch19, body.exact_y);
    set_global(frames, kGlobalScratch7, body.get_angle());
}

void hang_lower_limb(Frames& frames, double number, double offset) {
    with_parts(frames, number, [&] {
        each_selected(boss_parts(frames), [&](Sprite& limb) {
            limb.set_visible(true);
            const double angle = global(frames, kGlobalScratch7) + offset + value(limb, kBossPartAnchorAngle) +
                                 value(limb, kBossPartAnchorAngle2);
            const Point p = toward(global(frames, kGlobalScratch3), global(frames, kGlobalScratch19), kLowerLimbReach,
                                   angle);
            set_value(limb, kBossPartTargetX, p.x);
            set_value(limb, kBossPartTargetY, p.y);
        });
        // hold_lower_limb_home_height
        each_selected(boss_parts(frames), [](Sprite& limb) {
            if (past_set_up(limb) && value(limb, kBossPartHoldsHome) == 1) {
                set_value(limb, kBossPartTargetY, value(limb, kBossPartHomeY));
            }
        });
    });
}

void attach_foot(Frames& frames, double limb, double offset) {
    with_parts(frames, limb, [&] {
        each_selected_pair(controllers(frames), boss_parts(frames), [&](Sprite& c, const Sprite& l) {
            set_attach_point(c, toward(l.exact_x, l.exact_y, kFootReach, l.get_angle() + offset));
        });
        call_blockrock_routine_c_all_object69(frames);
    });
}

// ---------------------------------------------------------------------------
// Placing.

bool snapped(const FrameObject& part) {
    return !is_part(part, kBossPartBody) && !is_part(part, kBossPartSpearHead) && !is_part(part, kBossPartLeftFist) &&
           !is_part(part, kBossPartRightFist);
}
bool eased(const FrameObject& part) {
    return is_part(part, kBossPartSpearHead) || is_part(part, kBossPartLeftFist) || is_part(part, kBossPartRightFist);
}

void snap_parts(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (!snapped(part)) return;
        part.set_position(
            nearest(value(part, kBossPartTargetX)) + value(part, kBossPartOffsetX) + value(part, kBossPartOffsetX2),
            nearest(value(part, kBossPartTargetY)) + value(part, kBossPartOffsetY) + value(part, kBossPartOffsetY2));
    });
}

bool in_phase_spear(const FrameObject& c) { return phase(c) == kBlockrockPhaseSpear; }
bool any_controller(Frames& frames, bool (*test)(const FrameObject&)) {
    return first_instance_where(frames, kBossControllerList, test) != nullptr;
}

// The player holding the spear with the wrench holds the spear head where
// it is.
void hold_spear_head(Frames& frames) {
    if (!any_controller(frames, in_phase_spear)) return;
    if (!player_wrenching(frames)) return;
    each_instance(frames, kPartList, [](Sprite& head) {
        if (!is_part(head, kBossPartSpearHead)) return;
        set_value(head, kBossPartTargetX, head.exact_x);
        set_value(head, kBossPartTargetY, head.exact_y - value(head, kBossPartOffsetY));
    });
}

constexpr double kEaseRate = 15;

void snap_to_target(Sprite& part) {
    part.set_position(nearest(value(part, kBossPartTargetX)), nearest(value(part, kBossPartTargetY)));
    part.set_angle(0);
}

// The parts on their first tick, and all three while the boss stands in
// its jump stage, go straight to their targets.
void snap_boss_parts_on_setup(Frames& frames) {
    each_selected(boss_parts(frames), [](Sprite& part) {
        if (value(part, kBossPartSetUp) == 0) snap_to_target(part);
    });
    const bool standing_to_jump = any_controller(frames, [](const FrameObject& c) {
        return idle(c) && sub_state(c) == kBlockrockSubStateJump;
    });
    if (standing_to_jump) each_selected(boss_parts(frames), snap_to_target);
}

// A part that lags behind its target tilts by the lag, in pixels read as
// degrees.
void ease_parts(Frames& frames) {
    select_where(frames, kPartList, eased, [&] {
        each_selected(boss_parts(frames), [](Sprite& part) {
            set_value(part, kBossPartTargetX,
                      nearest(value(part, kBossPartOffsetX) + value(part, kBossPartTargetX) +
                              value(part, kBossPartOffsetX2)));
            set_value(part, kBossPartTargetY,
                      nearest(value(part, kBossPartOffsetY) + value(part, kBossPartTargetY) +
                              value(part, kBossPartOffsetY2)));
            part.set_angle(static_cast<float>(part.exact_x - value(part, kBossPartTargetX) +
                                              value(part, kBossPartRotation1) + value(part, kBossPartRotation2) +
                                              value(part, kBossPartRotation3)));
            const double step = kEaseRate * frame_delta;
            part.set_position(part.exact_x + (value(part, kBossPartTargetX) - part.exact_x) * step,
                              part.exact_y + (value(part, kBossPartTargetY) - part.exact_y) * step);
        });
        snap_boss_parts_on_setup(frames);
    });
}

// The upper limbs turn toward the lower limbs they join.
constexpr double kLeftUpperTurn = 24;
constexpr double kRightUpperTurn = 156;

void aim_upper_limb(Frames& frames, double lower, double upper, double turn) {
    const Sprite* limb = first_part(frames, lower);
    if (limb == nullptr) return;
    set_global(frames, kGlobalScratch3, limb->exact_x);
    set_global(frames, kGlobalScratch19, limb->exact_y);
    const double to_x = std::trunc(global(frames, kGlobalScratch3));
    const double to_y = std::trunc(global(frames, kGlobalScratch19));
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (!is_part(part, upper)) return;
        part.set_angle(static_cast<float>(
            degrees_atan2(to_y - std::trunc(part.exact_y), to_x - std::trunc(part.exact_x)) - turn));
    });
}

void aim_upper_limbs(Frames& frames) {
    aim_upper_limb(frames, kBossPartLeftLowerLimb, kBossPartLeftUpperLimb, kLeftUpperTurn);
    aim_upper_limb(frames, kBossPartRightLowerLimb, kBossPartRightUpperLimb, kRightUpperTurn);
}

void record_boss_part_homes(Sprite& part) {
    const double number = value(part, kBossPartNumber);
    if (number == kBossPartBody) {
        set_value(part, kBossPartHomeY, part.exact_y);
        set_value(part, kBossPartHomeX, part.exact_x);
    }
    if (number == kBossPartSpearHead || number == kBossPartLeftLowerLimb || number == kBossPartRightLowerLimb) {
        set_value(part, kBossPartHomeY, part.exact_y);
    }
}

void set_up_new_parts(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kBossPartSetUp) != 0) return;
        set_value(part, kBossPartSetUp, 1);
        record_boss_part_homes(part);
    });
}

// The spear's thrust shows at once in its first 200 ticks.
constexpr double kThrustUntil = 200;

void thrust_spear_head(Frames& frames) {
    const bool thrusting = any_controller(frames, [](const FrameObject& c) {
        return in_phase_spear(c) && phase_timer(c) < kThrustUntil;
    });
    if (!thrusting) return;
    each_instance(frames, kPartList, [](Sprite& head) {
        if (is_part(head, kBossPartSpearHead)) head.set_y(nearest(value(head, kBossPartTargetY)));
    });
}

// ---------------------------------------------------------------------------
// What hangs from the spear head, each paired with a spear head.

constexpr double kSegmentLength = 48;
constexpr double kJawsBelow = 96 - 24;
constexpr double kWrenchPointBelow = 226;
// The place of the segment that blinks.
constexpr double kBlinkingPlace = 2;
constexpr int kSegmentFrame = 39;
constexpr int kSegmentLitFrame = 41;

// act() while a spear head and some of the pieces for which keep(piece)
// holds exist, with both selected.
template <typename Keep, typename Act>
void with_hanging(Frames& frames, int list, Keep&& keep, Act&& act) {
    with_parts(frames, kBossPartSpearHead,
               [&] { select_where(frames, list, std::forward<Keep>(keep), std::forward<Act>(act)); });
}
// fn(piece, head) for each selected piece of the list with its spear head.
template <typename Fn>
void each_on_head(Frames& frames, int list, Fn&& fn) {
    each_selected_pair(frames.list(list), boss_parts(frames), std::forward<Fn>(fn));
}

// Nothing hangs lower than one segment under the spear head's home.
void hold_under_head(Sprite& piece, const Sprite& head) {
    if (piece.exact_y > value(head, kBossPartHomeY) + kSegmentLength) {
        piece.set_position(head.exact_x, head.exact_y + kSegmentLength);
    }
}

bool is_segment(const Sprite& e) { return value(e, kEffectsType) == kSpearSegmentEffect; }
bool is_wrench_point(const Sprite& o) { return is_object162_kind(o, kKindPart); }

void blink_spear_segment(Sprite& segment) {
    if (value(segment, kSpearSegmentFade) < 0) set_value(segment, kSpearSegmentFade, 0);
    if (value(segment, kSpearSegmentBlink) >= 5) segment.force_frame(kSegmentLitFrame);
    if (value(segment, kSpearSegmentBlink) >= 10) set_value(segment, kSpearSegmentBlink, 0);
}

// With the spear heads and the segments selected.
void place_spear_segments(Frames& frames) {
    each_on_head(frames, kEffectsList, hold_under_head);
    each_selected(frames.list(kEffectsList), [](Sprite& segment) {
        if (value(segment, kSpearSegmentPlace) != kBlinkingPlace) return;
        add_value(segment, kSpearSegmentFade, -100 * frame_delta);
        segment.set_visible(true);
        segment.force_frame(kSegmentFrame);
        add_value(segment, kSpearSegmentBlink, sixtieths());
        blink_spear_segment(segment);
    });
}

void hang_spear_segments(Frames& frames) {
    with_hanging(frames, kEffectsList, is_segment, [&] {
        each_on_head(frames, kEffectsList, [](Sprite& segment, const Sprite& head) {
            segment.set_position(head.exact_x, head.exact_y + value(segment, kSpearSegmentPlace) * kSegmentLength);
        });
        place_spear_segments(frames);
    });
}

// With the jaws selected.
void close_spear_jaws(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& jaw) {
        if (value(jaw, kSpearJawOpening) > 0) add_value(jaw, kSpearJawOpening, -100 * frame_delta);
        if (value(jaw, kSpearJawOpening) < 0) set_value(jaw, kSpearJawOpening, 0);
    });
}

// The mirrored jaw opens toward smaller x.
void hang_spear_jaws(Frames& frames) {
    with_hanging(frames, kEffectsList, spear_jaw, [&] {
        each_on_head(frames, kEffectsList, [](Sprite& jaw, const Sprite& head) {
            const double side = sign_of(jaw.get_scaled_width());
            jaw.set_position(head.exact_x + side * value(jaw, kSpearJawOpening), head.exact_y + kJawsBelow);
        });
        close_spear_jaws(frames);
    });
}

void hang_wrench_point(Frames& frames) {
    with_hanging(frames, kObject162List, is_wrench_point, [&] {
        each_on_head(frames, kObject162List, [](Sprite& point, Sprite& head) {
            point.set_position(head.exact_x, nearest(head.exact_y) + kWrenchPointBelow);
            point.move_to_front();
            point.move_behind(head);
        });
        // place_wrench_point
        each_on_head(frames, kObject162List, hold_under_head);
    });
}

}  // namespace boss_rig_cpp

namespace boss_fight {

void update_boss_rig(Frames& frames) {
    using namespace boss_rig_cpp;
    // Every step pairs with every controller.
    SelectionScope every_controller(frames.selection_stack, controllers(frames));
    controllers(frames).select_all();
    with_parts(frames, kBossPartBody, [&] {
        place_body_and_controller(frames);
        anchor_scratch(frames);
    });
    hang_lower_limb(frames, kBossPartLeftLowerLimb, 34);
    hang_lower_limb(frames, kBossPartRightLowerLimb, 146);
    if (first_part(frames, kBossPartLeftLowerLimb) != nullptr) {
        set_global(frames, kGlobalCounter, kBossPartLeftFoot);
        attach_foot(frames, kBossPartLeftLowerLimb, 130);
    }
    attach_foot(frames, kBossPartRightLowerLimb, 50);
    snap_parts(frames);
    hold_spear_head(frames);
    ease_parts(frames);
    aim_upper_limbs(frames);
    set_up_new_parts(frames);
    thrust_spear_head(frames);
    hang_spear_segments(frames);
    hang_spear_jaws(frames);
    hang_wrench_point(frames);
}

}  // namespace boss_fight
