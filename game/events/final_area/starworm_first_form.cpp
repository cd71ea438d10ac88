// The Starworm's first form: six segments on a simple rig (a body and a
// free hand that follow key targets, three segments hanging from the body,
// an arm stretched from one of them to the hand), with an idle wobble that
// plays under every move.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"

namespace starworm_first_form_cpp {

// Where new segments and the hole wait until the rig takes them.
constexpr double kParkedX = 3000;
constexpr double kParkedY = 360;

// One store key and the number it gets when the store does not hold it yet.
struct KeyStart {
    StoreKey key;
    double value;
};
// Inserted in this order, so values an earlier fight left stay.
constexpr KeyStart kFormKeys[] = {
    {kMeStart, 0},       {kMeCenter, 1856}, {kWormBodyX, 3060}, {kWormBodyY, 560},
    {kWormBodyBreath, 560}, {kWormBodyX2, 2246}, {kWormHandX, 3500}, {kWormHandY, 420},
    {kFromX, 0},           {kFromY, 0},         {kFromA, 0},
};
constexpr KeyStart kAnimKeys[] = {
    {kWormAnim, 0},     {kWormAnimFaster, 1}, {kWormAnimNew, 0}, {kWormAnimAdd, 0},  {kWormAnimSine, 0},
    {kWormAnimIdle, 0}, {kWormAnimSine2, 0},  {kWormAnimVal, 0}, {kWormAnimLerp, 0},
};

// The hanging segments' and the arm's links: parent, length and angle, and
// the own-angle offset K.
struct SegmentLink {
    double number;
    double parent;
    double length;
    double angle;
    double own_angle;
};
// Segments 2 and 3 hang at the same length, 5 degrees apart. The arm hangs from the arm root, not
// from the body. The body and the hand have no row, as their places come from keys.
constexpr SegmentLink kSegmentLinks[] = {
    {2, kWormSegmentBody, 512, 170, 0},
    {3, kWormSegmentBody, 512, 175, 0},
    {kWormSegmentArmRoot, kWormSegmentBody, 360, 130, 135},
    {kWormSegmentArm, kWormSegmentArmRoot, 480, 0, 0},
};

// The idle: its phase turns at this rate (twice while the moves run
// faster), the body breathes, the hanging segments sway.
constexpr double kIdleRate = 140;
constexpr double kBodyTilt = -12;
constexpr double kBreathDepth = 6;
constexpr double kBulge = 5;
constexpr double kHoleCarrierTurning = 2;
constexpr double kDustSeconds = 0.18;
constexpr const char* kDust = "AnimFrame,8,Width*,0.25,Height*,0.25,#Resize,-280";

// The arm reaches a little past the hand.
constexpr double kArmStretch = 1.1;
constexpr double kArmOverlap = 80;

constexpr const char* kHoleAnimation = "Starworm Hole";

void insert_keys(const Store& w, std::span<const KeyStart> keys) {
    for (const KeyStart& k : keys) w.insert(k.key, k.value);
}

template <typename Fn>
bool each_segment(Frames& frames, double number, Fn&& fn) {
    return narrow_each(frames, kPartList, value_equals(kRigPartNumber, number), fn);
}

void set_up_starworm_segment(Frames& frames, Sprite& segment, double number) {
    const Store w = working(frames);
    // Position and goal are written together so that the segment starts on its target with nothing
    // to ease.
    const auto take_key_place = [&](StoreKey x, StoreKey y) {
        segment.set_position(w.number(x), w.number(y));
        set_value(segment, kRigGoalX, segment.get_x());
        set_value(segment, kRigGoalY, segment.get_y());
    };
    if (number == kWormSegmentBody) take_key_place(kWormBodyX, kWormBodyY);
    if (number == kWormSegmentHand) take_key_place(kWormHandX, kWormHandY);
    for (const SegmentLink& link : kSegmentLinks) {
        if (link.number != number) continue;
        set_value(segment, kRigParentPart, link.parent);
        set_value(segment, kRigDistanceP, link.length);
        set_value(segment, kRigParentAngleR, link.angle);
        set_value(segment, kRigAngleOffsetK, link.own_angle);
    }
}

void set_up_starworm_first_form(Frames& frames) {
    const Store w = working(frames);
    insert_keys(w, kFormKeys);
    set_global(frames, kGlobalCounter, 0);
    insert_keys(w, kAnimKeys);
    // The numbers run from 1 up to kWormSegmentCount and double as the picture's frame.
    for (int i = 0; i < kWormSegmentCount; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const double number = global(frames, kGlobalCounter);
        Sprite& segment = spawn_at(frames, create_object_69, kParkedX, kParkedY, kLayerFront);
        segment.set_animation("Starworm");
        segment.force_frame(double_to_int(number));
        set_value(segment, kRigPartNumber, number);
        // A default for segments without a link row. It has to precede the call below, which
        // replaces it where a row names another parent.
        set_value(segment, kRigParentPart, kWormSegmentBody);
        set_up_starworm_segment(frames, segment, number);
    }
    // The hole joins the same list but gets no part number here; follow_hole_carrier finds it by
    // its animation.
    Sprite& hole = spawn_at(frames, create_object_69, kParkedX, kParkedY, kLayerFront);
    hole.set_animation(kHoleAnimation);
    hole.set_visible(false);
}

// Every 0.18 s, dust off the first selected segment, somewhere over its
// picture (the y drawn first).
void spawn_starworm_dust(Frames& frames) {
    const auto* segment = static_cast<Sprite*>(frames.list(kPartList).first_selected());
    // The timer is asked last, so it is not touched at all when no segment is selected.
    if (segment == nullptr || !every(frames, LevelTimer::kStarwormDust, kDustSeconds)) return;
    const int w = segment->get_image_width();
    const int h = segment->get_image_height();
    const int ry = random(double_to_int(1.5 * h));
    const int rx = random(2 * w);
    // For a picture 200 wide rx is 0 to 399, which puts the dust from 380 left of the segment to
    // 19 right of it.
    call_spawn_effects_all_object69(frames, kFrontLayerName, segment->get_x() - w + rx - 180,
                                    segment->get_y() - h + ry + 100, kDust);
}

void update_starworm_idle_wobble(Frames& frames) {
    const Store w = working(frames);
    // run_starworm_anim has already added one step, so this second one makes 280 degrees a second.
    if (w.number(kWormAnimFaster) > 1) w.add(kWormAnimSine2, frame_delta * kIdleRate);
    // One turn is dropped at a time. The wobbles use one, two and three times the phase, whole
    // multiples, so the wrap causes no jump.
    if (w.number(kWormAnimSine2) >= 360) w.subtract(kWormAnimSine2, 360);
    const double s = w.number(kWormAnimSine2);
    each_segment(frames, kWormSegmentBody, [&](Sprite& body) {
        // Runs from -6 at phase 0 to 6 at phase 180. update_starworm_rig adds it to the body's
        // height, so kWormBodyY itself is not disturbed by the breathing.
        w.set(kWormBodyBreath, kBreathDepth * sin_degrees(s + 270));
        set_value(body, kRigGoalAngle, kBodyTilt);
    });
    // narrow keeps the segment selected for the dust as well, which starts from the first selected
    // one.
    narrow(frames, kPartList, value_equals(kRigPartNumber, kWormSegmentFirstHanging), [&] {
        each_selected(frames.list(kPartList), [&](Sprite& segment) {
            // Measured from the picture's size, not from the present width, so the bulge cannot
            // build up. The height lags by a quarter turn: at phase 90 the width is 5 over double
            // size while the height is exactly double.
            set_width(segment, 2.0 * segment.get_image_width() + kBulge * sin_degrees(s));
            set_height(segment, 2.0 * segment.get_image_height() + kBulge * sin_degrees(s - 90));
            set_value(segment, kRigOffsetX, cos_degrees(2 * (s + 90)));
            set_value(segment, kRigOffsetY, 2 * sin_degrees(2 * (s + 180)));
        });
        spawn_starworm_dust(frames);
    });
    each_segment(frames, kWormSegmentHoleCarrier, [&](Sprite& segment) {
        set_value(segment, kRigOffsetX, 2 * cos_degrees(2 * s));
        set_value(segment, kRigOffsetY, 4 * sin_degrees(2 * (s + 90)));
        set_value(segment, kRigTurningRate, kHoleCarrierTurning);
        set_value(segment, kRigAngleOffsetL, 2 * cos_degrees(s));
    });
    each_segment(frames, kWormSegmentArmRoot,
                 [&](Sprite& segment) { set_value(segment, kRigAngleOffsetL, 2 * cos_degrees(3 * s)); });
}

void run_starworm_anim(Frames& frames) {
    const Store w = working(frames);
    // 0 means the idle is on. With another value this leaves the phase alone, and the last breath
    // stays in the body's height.
    if (w.number(kWormAnimIdle) == 0) {
        w.add(kWormAnimSine2, frame_delta * kIdleRate);
        update_starworm_idle_wobble(frames);
    }
    // Each test reads the move afresh: a move that hands over to a later one
    // lets it run in the same tick.
    if (w.number(kWormAnim) == 0) run_starworm_rise(frames);
    if (w.number(kWormAnim) == 1) run_starworm_dive(frames);
    if (w.number(kWormAnim) == 2) run_starworm_moon_crack(frames);
}

// A segment that follows its key target: marked to move and eased with the
// whole rig selected.
void move_to_target(Frames& frames, double number, double x, double y) {
    narrow(frames, kPartList, value_equals(kRigPartNumber, number), [&] {
        each_selected(frames.list(kPartList), [&](Sprite& segment) {
            set_value(segment, kRigGoalX, x);
            set_value(segment, kRigGoalY, y);
            set_value(segment, kRigMoveMe, 1);
        });
        call_finale_routine_a_all_object69(frames);
    });
}

void link_starworm_segment(Frames& frames, double number) {
    // The body and the hand follow their keys, and the arm is handled by stretch_starworm_arm, so
    // the loop over the numbers passes them by.
    if (number == kWormSegmentBody || number == kWormSegmentHand || number == kWormSegmentArm) return;
    each_segment(frames, number, [&](Sprite& segment) {
        call_link_starworm_part_all_object69(frames, value(segment, kRigPartNumber), value(segment, kRigParentPart));
        set_value(segment, kRigMoveMe, 1);
    });
}

void move_starworm_arm(Frames& frames, Sprite& arm) {
    set_value(arm, kRigMoveMe, 1);
    call_finale_routine_a_all_object69(frames);
}

void stretch_starworm_arm(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kPartList, value_equals(kRigPartNumber, kWormSegmentArm), [&] {
        // The link runs first, in a pass of its own, because the angle and length below are
        // measured from the arm's place after it.
        each_selected(frames.list(kPartList), [&](Sprite& arm) {
            call_link_starworm_part_all_object69(frames, value(arm, kRigPartNumber), value(arm, kRigParentPart));
        });
        each_selected(frames.list(kPartList), [&](Sprite& arm) {
            const double hand_x = w.number(kWormHandX);
            const double hand_y = w.number(kWormHandY);
            const int x = arm.get_x();
            const int y = arm.get_y();
            // Aims at the hand's key target, not at the hand segment. The arctangent takes y
            // first; the target is made whole for the angle, while the length uses it as stored.
            set_value(arm, kRigGoalAngle, degrees_atan2(double_to_int(hand_y) - y, double_to_int(hand_x) - x));
            // With the hand 400 away this gives 400 * 1.1 + 80 = 520.
            set_width(arm, point_distance(x, y, hand_x, hand_y) * kArmStretch + kArmOverlap);
            set_value(arm, kRigEasingRate, 0);
            set_value(arm, kRigTurningRate, 0);
            move_starworm_arm(frames, arm);
        });
    });
}

// The hole takes segment 3's place and angle.
void follow_hole_carrier(Frames& frames) {
    // The place travels through global values, which leaves the segment's x in kGlobalCounter;
    // whoever counts with that value next must reset it first.
    each_segment(frames, kWormSegmentHoleCarrier, [&](Sprite& segment) {
        set_global(frames, kGlobalCounter, segment.get_x());
        set_global(frames, kGlobalScratch3, segment.get_y());
        set_global(frames, kGlobalScratch11, segment.get_angle());
    });
    each_instance(frames, kPartList, [&](Sprite& hole) {
        if (!hole.is_animation(kHoleAnimation)) return;
        hole.set_position(global(frames, kGlobalCounter), global(frames, kGlobalScratch3));
        hole.set_angle(static_cast<float>(global(frames, kGlobalScratch11)));
    });
}

// Global value 0 is 0 on entry.
void update_starworm_rig(Frames& frames) {
    // The order matters: the body and the hand go to their targets, then the links hang the other
    // segments, the arm is measured once its root has been linked, and the hole copies its carrier
    // last.
    const Store w = working(frames);
    move_to_target(frames, kWormSegmentBody, w.number(kWormBodyX), w.number(kWormBodyBreath) + w.number(kWormBodyY));
    move_to_target(frames, kWormSegmentHand, w.number(kWormHandX), w.number(kWormHandY));
    for (int i = 0; i < kWormSegmentCount; ++i) {
        add_global(frames, kGlobalCounter, 1);
        link_starworm_segment(frames, global(frames, kGlobalCounter));
    }
    call_routine(frames, kFinaleRoutineA);
    stretch_starworm_arm(frames);
    follow_hole_carrier(frames);
}

}  // namespace starworm_first_form_cpp

void run_starworm_first_form(Frames& frames) {
    using namespace starworm_first_form_cpp;
    const Store w = working(frames);
    // A missing kMeStart marks a fight that is not set up yet. The set-up inserts that key, so it
    // runs once as long as the key stays in the store.
    if (!w.has(kMeStart)) set_up_starworm_first_form(frames);
    // Made whole because run_starworm_anim compares the move with exactly 0, 1 and 2.
    w.set(kWormAnim, double_to_int(w.number(kWormAnim)));
    w.set(kWormAnimFaster, double_to_int(w.number(kWormAnimFaster)));
    w.set(kWormAnimAdd, w.number(kWormAnimAdd));
    run_starworm_anim(frames);
    // Needed on each tick: the last follow_hole_carrier left a position in this value, and the
    // link loop counts up from it.
    set_global(frames, kGlobalCounter, 0);
    update_starworm_rig(frames);
}
