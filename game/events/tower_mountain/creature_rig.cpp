// The mountain creature's body rig: every part but the body hangs from the
// body or from another part, follows its target there, and is drawn at
// twice its size, mirrored by the crawl's direction; the tendon reaches to
// the second attacker.
#include <cmath>

#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/tower_mountain/tower_mountain.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace creature_rig_cpp {

// A lit core makes the body tremble.
constexpr double kCoreLit = 2;
// Pulses in degrees a second, of the parts by number.
constexpr double kBodyPulse = 360;
constexpr double kPart1Pulse = 370;
constexpr double kPart3Pulse = 350;
constexpr double kTendonPulse = 370;
// The arms swing 64 pixels out, their pictures tilting 10 degrees.
constexpr double kArmReach = 64;
constexpr double kArmTilt = 10;
// Parts ease toward their targets by 24 times the tick's share of the gap.
constexpr double kEaseRate = 24;
// A snapped tendon shrinks by 3.5 times its width a second.
constexpr double kTendonShrink = 3.5;
// The tendon ends 40 pixels above the second attacker's picture.
constexpr double kTendonAboveAttacker = 40;

// The chain's hanging, set up once: angle and distance by part number, the
// anchor it hangs from and its pulse.
struct ChainLink {
    double part;
    double angle;
    double distance;
    double anchor;
    double pulse;
};
constexpr ChainLink kChain[] = {
    {kCreatureChain5, -172, 150, kCreatureBody, 360},
    {kCreatureChain6, -140, 120, kCreatureBody, 300},
    {kCreatureChain7, -150, 22, kCreatureChain5, 320},
    {kCreatureChain8, -208, 30, kCreatureChain7, 380},
};

double part_number(const FrameObject& part) { return value(part, kCreaturePartNumber); }
double direction(Frames& frames) { return working(frames).number(kCreatureDir); }
bool alive(Frames& frames) { return working(frames).number(kCreatureActive) < kCreatureDying; }

// The queries of the body's (or another part's) point and angle.
void query_point(Frames& frames, double part, double point) {
    call_get_eboss_part_point_all_object69(frames, part, point);
}
double queried_x(Frames& frames) { return global(frames, kGlobalCounter); }
double queried_y(Frames& frames) { return global(frames, kGlobalScratch3); }
double queried_angle(Frames& frames) {
    call_get_eboss_part_value_all_object69(frames, kCreatureBody, 0);
    return global(frames, kGlobalScratch7);
}

void advance_pulse(Sprite& part, double rate) { add_value(part, kCreaturePulse, rate * frame_delta); }
void wrap_pulse(Sprite& part) {
    if (value(part, kCreaturePulse) >= 360) add_value(part, kCreaturePulse, -360);
}
// Parts 1, 3 and the chain breathe: up to 6 pixels wider, 4 taller.
void breathe(Sprite& part) {
    const double pulse = value(part, kCreaturePulse);
    set_width(part, part.get_scaled_width() + 6 * cos_degrees(pulse));
    set_height(part, part.get_scaled_height() + 4 * sin_degrees(pulse + 180));
}
void set_target(Sprite& part, double x, double y) {
    set_value(part, kCreatureTargetX, x);
    set_value(part, kCreatureTargetY, y);
}

void wobble_creature_body(Frames& frames, Sprite& body) {
    set_value(body, kCreatureWobble, 0);
    if (alive(frames)) set_value(body, kCreatureWobble, 2 * sin_degrees(value(body, kCreaturePulse)));
    const bool core_lit = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
                              return value(npc, kNpcType) == kCreatureCore && value(npc, kNpcLight) == kCoreLit;
                          }) != nullptr;
    if (core_lit) set_value(body, kCreatureWobble, random(11) - 5);
    wrap_pulse(body);
}

// The role-0 parts (selected by the caller): parts 1 and 3 hang at the
// body's points 2 and 1 at its angle; both breathe.
void anchor_creature_parts_1_3(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, is_creature_part(kCreaturePart1), [&] {
        query_point(frames, kCreatureBody, 2);
        const double angle = queried_angle(frames);
        each_selected(parts, [&](Sprite& part) {
            set_target(part, queried_x(frames), queried_y(frames));
            set_value(part, kCreatureAngle, angle);
            advance_pulse(part, kPart1Pulse);
        });
    });
    narrow(frames, kPartList, is_creature_part(kCreaturePart3), [&] {
        query_point(frames, kCreatureBody, 1);
        each_selected(parts, [&](Sprite& part) {
            set_target(part, queried_x(frames), queried_y(frames));
            set_value(part, kCreatureAngle, global(frames, kGlobalScratch7));
            advance_pulse(part, kPart3Pulse);
        });
    });
    const auto hanging = [](const Sprite& part) { return part_number(part) != kCreatureBody; };
    narrow_each(frames, kPartList, hanging, wrap_pulse);
    narrow_each(frames, kPartList, hanging, breathe);
}

void wrap_creature_arm_angle(Sprite& arm) {
    if (value(arm, kCreatureSwingAngle) >= 360) add_value(arm, kCreatureSwingAngle, -360);
    if (value(arm, kCreatureSwingAngle) < 0) add_value(arm, kCreatureSwingAngle, 360);
}

// The arms (selected by the caller) hang at the body's points 3 and 4 and,
// while they swing, reach round it by their swing angle.
void anchor_creature_arms(Frames& frames) {
    ObjectList& arms = frames.list(kPartList);
    narrow(frames, kPartList, is_creature_part(kCreatureArmPart0), [&] {
        query_point(frames, kCreatureBody, 3);
        const double angle = queried_angle(frames);
        each_selected(arms, [&](Sprite& arm) {
            set_target(arm, queried_x(frames), queried_y(frames));
            set_value(arm, kCreatureAngle, angle);
        });
    });
    narrow(frames, kPartList, is_creature_part(kCreatureArmPart4), [&] {
        query_point(frames, kCreatureBody, 4);
        each_selected(arms, [&](Sprite& arm) {
            set_target(arm, queried_x(frames), queried_y(frames));
            set_value(arm, kCreatureAngle, global(frames, kGlobalScratch7));
        });
    });
    each_selected(arms, [](Sprite& arm) { set_value(arm, kCreatureWobble, 0); });
    narrow(frames, kPartList, value_equals(kCreatureArmSwinging, 1), [&] {
        const double body_angle = queried_angle(frames);
        const double facing = direction(frames);
        each_selected(arms, [&](Sprite& arm) {
            const double swing = value(arm, kCreatureSwingAngle);
            add_value(arm, kCreatureTargetX, facing * kArmReach * cos_degrees(swing + body_angle));
            add_value(arm, kCreatureTargetY, kArmReach * sin_degrees(body_angle + swing));
            set_value(arm, kCreatureWobble, kArmTilt * sin_degrees(swing));
        });
        each_selected(arms, wrap_creature_arm_angle);
    });
}

void set_up_creature_chain(Sprite& link) {
    for (const ChainLink& row : kChain) {
        if (part_number(link) != row.part) continue;
        set_value(link, kCreatureHangAngle, row.angle);
        set_value(link, kCreatureHangDistance, row.distance);
    }
}

// The link hangs from its anchor's placed picture (for links 5 and 7 the
// one placed in the previous tick), mirrored with the crawl.
void anchor_creature_chain_part(Frames& frames, Sprite& link) {
    for (const ChainLink& row : kChain) {
        if (part_number(link) != row.part) continue;
        query_point(frames, row.anchor, 0);
        advance_pulse(link, row.pulse);
    }
    const double x0 = queried_x(frames);
    const double y0 = queried_y(frames);
    const double reach = value(link, kCreatureHangDistance) + value(link, kCreatureHangExtra);
    const double hang = value(link, kCreatureHangAngle);
    const double angle = value(link, kCreatureAngle);
    const double facing = direction(frames);
    if (facing == 1) {
        set_target(link, x0 + reach * cos_degrees(hang + angle), y0 + reach * sin_degrees(hang + angle));
    } else if (facing == -1) {
        set_target(link, x0 + reach * cos_degrees(180 - hang + angle), y0 + reach * sin_degrees(180 - hang + angle));
    }
    wrap_pulse(link);
}

void update_creature_chain_part(Frames& frames, Sprite& link) {
    set_value(link, kCreatureAngle, queried_angle(frames));
    breathe(link);
    anchor_creature_chain_part(frames, link);
}

// The chain (selected by the caller): set up once, then each link in turn.
void update_creature_chain(Frames& frames) {
    ObjectList& links = frames.list(kPartList);
    narrow_each(frames, kPartList, value_equals(kCreatureChainSetUp, 0), [](Sprite& link) {
        set_value(link, kCreatureChainSetUp, 1);
        set_value(link, kCreatureFollowMode, kCreatureEase);
        set_up_creature_chain(link);
    });
    each_selected_counted(frames, links, [&](Sprite& link) { update_creature_chain_part(frames, link); });
}

// Part 10 (selected by the caller) hangs from the body, never mirrored.
void anchor_creature_part10(Frames& frames) {
    query_point(frames, kCreatureBody, 0);
    each_selected(frames.list(kPartList), [&](Sprite& part) {
        const double hang = value(part, kCreatureHangAngle);
        const double reach = value(part, kCreatureHangDistance);
        set_target(part, queried_x(frames) + reach * cos_degrees(hang), queried_y(frames) + reach * sin_degrees(hang));
    });
}

// The tendon points from its target at (x, y) and stretches to it; the
// angle is taken between whole pixels, the length between exact points.
void aim_tendon(Sprite& tendon, double x, double y) {
    const double from_x = value(tendon, kCreatureTargetX);
    const double from_y = value(tendon, kCreatureTargetY);
    set_value(tendon, kCreatureAngle, degrees_atan2(std::trunc(y) - std::trunc(from_y), std::trunc(x) - std::trunc(from_x)));
    set_width(tendon, std::sqrt((y - from_y) * (y - from_y) + (x - from_x) * (x - from_x)));
}

void aim_tendon_at_part10(Frames& frames) {
    if (working(frames).number(kCreatureTendon) != 1) return;
    const double x = global(frames, kGlobalScratch11);
    const double y = global(frames, kGlobalScratch19);
    each_selected(frames.list(kPartList), [&](Sprite& tendon) { aim_tendon(tendon, x, y); });
}

// The tendon (selected by the caller) from the body to the second attacker.
void update_creature_tendon(Frames& frames) {
    ObjectList& tendons = frames.list(kPartList);
    const Store w = working(frames);
    query_point(frames, kCreatureBody, 0);
    each_selected(tendons, [&](Sprite& tendon) {
        set_target(tendon, queried_x(frames), queried_y(frames));
        advance_pulse(tendon, kTendonPulse);
    });
    each_selected(tendons, [](Sprite& tendon) {
        set_height(tendon, tendon.get_scaled_height() + 12 * sin_degrees(value(tendon, kCreaturePulse)) - 12);
    });
    each_selected(tendons, wrap_pulse);
    if (w.number(kCreatureTendon) == 1) {
        int i = 0;
        each_selected(tendons, [&](Sprite& tendon) {
            // The i-th tendon reaches to the i-th picture of the second
            // attacker, counting round all of them.
            const FrameObject& picture = *nth_instance_round(frames.list(kSilverList), i++);
            aim_tendon(tendon, picture.get_x(), picture.get_y() - kTendonAboveAttacker);
        });
    }
    if (w.number(kCreatureSilverBehave) == 4 && w.number(kCreatureSilverAdd) >= 240) aim_tendon_at_part10(frames);
    if (w.number(kCreatureSilverBehave) == 5) {
        const double x = global(frames, kGlobalScratch11);
        const double y = global(frames, kGlobalScratch19);
        each_selected(tendons, [&](Sprite& tendon) { aim_tendon(tendon, x, y); });
    }
    if (w.number(kCreatureTendon) == 0) {
        each_selected(tendons, [](Sprite& tendon) {
            const double width = tendon.get_scaled_width();
            set_width(tendon, width - width * kTendonShrink * frame_delta);
        });
    }
}

void ease_creature_parts(Sprite& part) {
    const double x = value(part, kCreaturePlacedX);
    const double y = value(part, kCreaturePlacedY);
    const double to_x = value(part, kCreatureTargetX);
    const double to_y = value(part, kCreatureTargetY);
    if (value(part, kCreatureFollowMode) == kCreatureSnap) {
        set_value(part, kCreaturePlacedX, round_half_up(to_x));
        set_value(part, kCreaturePlacedY, round_half_up(to_y));
    } else if (value(part, kCreatureFollowMode) == kCreatureEase) {
        set_value(part, kCreaturePlacedX, x + (to_x - x) * kEaseRate * frame_delta);
        set_value(part, kCreaturePlacedY, y + (to_y - y) * kEaseRate * frame_delta);
    }
}

void place_picture(Sprite& part) {
    part.set_position(round_half_up(value(part, kCreaturePlacedX)), round_half_up(value(part, kCreaturePlacedY)));
}
void turn_picture(Sprite& part) {
    part.set_angle(static_cast<float>(value(part, kCreatureAngle) + value(part, kCreatureWobble)));
}

}  // namespace creature_rig_cpp

void update_creature_body(Frames& frames) {
    using namespace creature_rig_cpp;
    ObjectList& parts = frames.list(kPartList);
    const double facing = direction(frames);
    each_selected(parts, [&](Sprite& part) {
        if (part_number(part) != kCreatureTendonPart) set_width(part, facing * (part.get_image_width() * 2.0));
    });
    each_selected(parts, [](Sprite& part) { set_height(part, part.get_image_height() * 2.0); });
    narrow_each(frames, kPartList, is_creature_part(kCreatureBody), [&](Sprite& body) {
        advance_pulse(body, kBodyPulse);
        wobble_creature_body(frames, body);
    });
    if (alive(frames)) narrow(frames, kPartList, has_creature_role(kCreatureRoleCore), [&] { anchor_creature_parts_1_3(frames); });
    if (alive(frames)) narrow(frames, kPartList, has_creature_role(kCreatureRoleArm), [&] { anchor_creature_arms(frames); });
    if (alive(frames)) narrow(frames, kPartList, has_creature_role(kCreatureRoleChain), [&] { update_creature_chain(frames); });
    if (alive(frames)) narrow(frames, kPartList, is_creature_part(kCreaturePart10), [&] { anchor_creature_part10(frames); });
    narrow(frames, kPartList, is_creature_part(kCreaturePart10), [&] {
        const FrameObject& part = *parts.first_selected();
        set_global(frames, kGlobalScratch11, value(part, kCreatureTargetX));
        set_global(frames, kGlobalScratch19, value(part, kCreatureTargetY));
    });
    narrow(frames, kPartList, is_creature_part(kCreatureTendonPart), [&] { update_creature_tendon(frames); });
    narrow_each(frames, kPartList, [](const Sprite& part) { return part_number(part) != kCreatureBody; },
                ease_creature_parts);
    if (global(frames, kGlobalCounter) != kCreatureDeathOver) {
        each_selected(parts, place_picture);
        each_selected(parts, turn_picture);
    }
    narrow(frames, kPartList, has_creature_role(kCreatureRoleArm), [&] {
        each_selected(parts, [](Sprite& arm) {
            place_picture(arm);
            turn_picture(arm);
            set_value(arm, kCreatureArmHeld, 0);
        });
        bound_creature_arms(frames);
    });
    update_silver_npc_part(frames);
    shrink_contact_box(frames);
    place_part10_npc_part(frames);
    place_core(frames);
}
