// The city boss fight's area routines: the animation reset, the placement
// of a rig step's parts, and the marker over the body box.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace city_routines_cpp {

// The keys the reset clears (present keys only); the hop's speed goes back
// to 1. The charge's dash, the hop's start x, its goal and its height stay.
constexpr StoreKey kResetKeys[] = {
    kMotherAnimation, kMotherAnimVar1, kMotherAnimVar2, kMotherAnimVar3, kMotherJump2,      kMotherJumpWasY,
    kMotherFollowTorso, kMotherTurn,   kMotherRideYOff, kMotherSummon,   kMotherBehaveStop,
};
constexpr int kPoseValues[] = {kRigOffsetX, kRigOffsetY, kCityRigEasing, kCityRigTurning, kCityRigAngleJ, kRigAngleOffsetK};
constexpr int kTailPoseValues[] = {kCityRigEasing, kCityRigReachN, kRigOffsetY};

// A lower leg segment that the floor holds up, and the key its lift goes to.
struct FloorLeg {
    double index;
    StoreKey push;
};
constexpr FloorLeg kFloorLegs[] = {
    {kMotherLeg2Middle, kMotherPushJointBack1},
    {kMotherLeg4Middle, kMotherPushJointBack2},
};
constexpr double kMaxLift = 500;
constexpr float kLiftShare = 0.25f;

constexpr int kMarkFrame = 33;
constexpr double kMarkHeights = 1.5;

bool is_leg(const FrameObject& part) {
    const double kind = value(part, kCityRigKind);
    return kind == kMotherLegA || kind == kMotherLegB;
}

const FloorLeg* floor_leg(const FrameObject& part) {
    if (!is_leg(part)) return nullptr;
    for (const FloorLeg& leg : kFloorLegs) {
        if (value(part, kCityRigIndex) == leg.index) return &leg;
    }
    return nullptr;
}

// At the go point plus the polar offset, or eased toward it.
void move_to_target(Sprite& part, double gox, double goy) {
    const double reach = value(part, kRigDistanceM) + value(part, kCityRigReachN);
    const double angle = value(part, kCityRigAngleL) + value(part, kCityRigAngleQ);
    const double tx = gox + (reach * cos_degrees(angle) + value(part, kRigOffsetX)) * value(part, kCityRigFacing);
    const double ty = goy + reach * sin_degrees(angle) + value(part, kRigOffsetY);
    const double rate = value(part, kCityRigEasing);
    if (rate == 0) {
        part.set_position(tx, ty);
        return;
    }
    const double share = rate * frame_delta;
    part.set_position(part.exact_x + (tx - part.exact_x) * share, part.exact_y + (ty - part.exact_y) * share);
}

void turn_to_target(Sprite& part) {
    const double goal = value(part, kCityRigAngleJ) + value(part, kRigAngleOffsetK);
    const double rate = value(part, kCityRigTurning);
    if (rate == 0) {
        set_value(part, kCityRigAngle, goal);
    } else {
        const auto now = static_cast<float>(value(part, kCityRigAngle));
        const auto target = static_cast<float>(goal);
        const auto step = static_cast<float>(angle_between(now, target) * frame_delta * rate);
        set_value(part, kCityRigAngle, rotate_angle_toward(now, target, step));
    }
    part.set_angle(static_cast<float>(value(part, kCityRigAngle) * value(part, kCityRigFacing)));
}

// A lower leg segment reaching below the floor stands on it, straight, and
// its lift pushes the leg's upper segment.
void keep_on_floor(Frames& frames, Sprite& part, double ground) {
    const FloorLeg* leg = floor_leg(part);
    if (leg == nullptr) return;
    const double bottom = part.get_box_edge(3);
    if (bottom < ground) return;
    part.set_position(part.exact_x, part.exact_y - (bottom - ground));
    part.set_angle(0);
    working(frames).set(leg->push, static_cast<float>(std::clamp(bottom - ground, 0.0, kMaxLift)) * kLiftShare);
}

// Lifted while above the floor; landed on the tick it gets there.
void latch_footstep(Sprite& part, double ground) {
    if (part.get_box_edge(3) < ground) {
        set_value(part, kCityRigFootstep, kFootLifted);
    } else if (value(part, kCityRigFootstep) == kFootLifted) {
        set_value(part, kCityRigFootstep, kFootLanded);
    }
}

}  // namespace city_routines_cpp

void run_cityone_routine(Frames& frames) {
    using namespace city_routines_cpp;
    if (!mother_fight_on(frames)) return;
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, is_mother_body_part, [&] {
        narrow(
            frames, kPartList, [](const FrameObject& part) { return value(part, kCityRigKind) != kMotherTailSegment; },
            [&] {
                const Store w = working(frames);
                for (StoreKey k : kResetKeys) w.set(k, 0);
                w.set(kMotherJump1, 1);
                each_selected(parts, [](Sprite& part) {
                    for (int k : kPoseValues) set_value(part, k, 0);
                });
            });
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherTailSegment), [](Sprite& part) {
            for (int k : kTailPoseValues) set_value(part, k, 0);
        });
    });
}

void run_cityone_place_parts(Frames& frames) {
    using namespace city_routines_cpp;
    if (!mother_fight_on(frames)) return;
    const Store w = working(frames);
    const double gox = w.number(kMotherGoX);
    const double goy = w.number(kMotherGoY);
    const double ground = w.number(kMotherGround);
    narrow_each(frames, kPartList, is_mother_body_part, [&](Sprite& part) {
        move_to_target(part, gox, goy);
        turn_to_target(part);
        keep_on_floor(frames, part, ground);
        latch_footstep(part, ground);
        // The torso keeps its exact place: the rider and the chain hang from it.
        if (value(part, kCityRigKind) != kMotherTorso) {
            part.set_position(round_half_up(part.exact_x), round_half_up(part.exact_y));
        }
    });
}

void run_cityone_mo_step(Frames& frames) {
    using namespace city_routines_cpp;
    if (!mother_fight_on(frames) || !mother_behaving(working(frames).number(kMotherBehave))) return;
    narrow(frames, kNpcList, value_equals(kNpcType, kMotherBodyBox), [&] {
        const auto& box = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
        const double x = box.exact_x;
        const double y = box.exact_y - kMarkHeights * box.get_scaled_height();
        Sprite& mark = spawn_at(frames, create_Effects, x, y, kLayerCollisions);
        set_value(mark, kEffectsType, kPlacedMarkEffect);
        mark.force_frame(kMarkFrame);
        set_value(mark, kEffectsX, x);
        set_value(mark, kEffectsY, y);
        set_value(mark, kEffectsMoveDir, value(box, kNpcId));
        set_value(mark, kEffectsVariable, 1);
    });
}
