// The city boss's creature on the move: the hop along its arc (with its
// turn, its ball throw and its ground pound), the walk, the charge and the
// leap at the player with its crouch. Each state writes only pose values
// and "mo_" keys; the rig turns them into places.
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace mother_moves_cpp {

// Compared with kMotherJump2, the hop's progress from 0 at take-off to 1 at landing; kBallAt below
// is on the same scale.
constexpr double kTurnAt = 0.25;
constexpr double kBallAt = 0.4;

// The hop's pose, with t its progress: the rear legs' lower parts ease in
// from half way.
constexpr double kLowerLegsFrom = 0.5;
// A row gives the part kind, the value to write, its offset, its slope over t and, where given, a
// group index. The torso's tilt of -30 with slope 60 runs from -30 at take-off through 0 at half
// way to 30 at the end.
constexpr MotherPose kHopPose[] = {
    {kMotherTailSegment, kCityRigEasing, 12},
    {kMotherRear, kCityRigEasing, 12},
    {kMotherTorso, kRigAngleOffsetK, -30, 60},
    {kMotherNeck, kCityRigEasing, 8},
    {kMotherNeck, kRigAngleOffsetK, -15, 30},
    {kMotherHead, kCityRigEasing, 8},
    {kMotherHead, kRigOffsetY, -80, 160},
    {kMotherHead, kRigAngleOffsetK, -15, 30},
    {kMotherLegB, kCityRigEasing, 15, 0, 1},
    {kMotherLegB, kRigOffsetX, -90, 210, 1},
    {kMotherLegB, kRigOffsetY, 40, -80, 1},
    {kMotherLegB, kRigAngleOffsetK, -10, 25, 1},
    {kMotherLegA, kCityRigEasing, 15, 0, 0},
    {kMotherLegA, kRigOffsetX, 0, 60, 0},
    {kMotherLegA, kRigAngleOffsetK, -10, 25, 0},
};
// Group 2 is missing from kHopPose, so these parts keep their earlier easing during the first half
// of the hop.
constexpr MotherPose kHopLowerLegsPose[] = {{kMotherLegB, kCityRigEasing, 15, 0, 2}};
// Every offset and tilt that kHopPose drives is set to 0 here. Without this the parts would stay
// at their values for t = 1, such as the head 80 off in y. A new offset row in kHopPose needs a
// matching zero here.
constexpr MotherPose kLandingPose[] = {
    {kMotherRear, kCityRigEasing, 12},
    {kMotherTorso, kRigAngleOffsetK, 0},     {kMotherTorso, kCityRigEasing, 10},
    {kMotherTorso, kCityRigTurning, 10},     {kMotherNeck, kCityRigEasing, 10},
    {kMotherNeck, kRigAngleOffsetK, 0},      {kMotherHead, kRigAngleOffsetK, 0},
    {kMotherHead, kCityRigEasing, 10},       {kMotherHead, kRigOffsetY, 0},
    {kMotherLegB, kCityRigEasing, 15, 0, 1}, {kMotherLegB, kRigOffsetY, 0, 0, 1},
    {kMotherLegB, kRigOffsetX, 0, 0, 1},     {kMotherLegB, kRigAngleOffsetK, 0, 0, 1},
    {kMotherLegA, kCityRigEasing, 15, 0, 0}, {kMotherLegA, kRigOffsetX, 0, 0, 0},
    {kMotherLegA, kRigAngleOffsetK, 0, 0, 0},
};

// The ground pound: nine pieces of debris from the floor, a ground wave
// each way and a thrown piece each way.
constexpr int kPoundDebris = 9;
constexpr double kPoundShake = 45;
constexpr double kWaveSpeed = 500;
constexpr double kWaveLife = 125;
constexpr double kWaveDamage = 10;
constexpr double kPieceSpeed = 700;
constexpr double kPieceVariable = -1000;
constexpr double kPieceVariable4 = 10;
// The landing's dust this far either side of the main point, just above the floor.
constexpr double kDustSide = 120;
constexpr double kDustAboveGround = 8;

// The walk: its top speed value, its change per second, the share of it
// that moves the creature.
constexpr double kWalkTopSpeed = 450;
// From rest the top speed takes 450 / 800, about 0.56 seconds; a full reversal from -450 to 450
// takes twice that.
constexpr double kWalkAcceleration = 800;
// At the top speed value of 450 the creature covers 450 * 0.8 = 360 pixels per second.
constexpr double kWalkStride = 0.8;
constexpr double kBobSize = 7;
// A wave of the walk's phase a: amplitude × trig(a + shift) + offset.
struct Wave {
    double amplitude;
    // In degrees, added to the walk's phase before the sine or cosine is taken.
    double shift;
    // Moves the centre of the swing: a wave of {40, 90, 20} runs between -20 and 60. The walk
    // reads it for a leg's across wave alone.
    double offset = 0;
};
// The walk tests for a zero amplitude on the tilt alone; a still wave given as across or up would
// write its offset or 0 instead of skipping.
constexpr Wave kStill{0, 0};
struct BodySway {
    double kind;
    Wave tilt;  // K, a sine
};
// The growing negative shifts make the neck and head trail the torso. At phase 90 the torso is at
// its full 2, the neck at about 2.8 of 4 and the head at 0.
constexpr BodySway kWalkSways[] = {
    {kMotherTorso, {2, 0}},
    {kMotherNeck, {4, -45}},
    {kMotherHead, {4, -90}},
};
// The swinging part of each leg, by creation index: F a cosine, G and K
// sines; a still wave leaves its value alone.
struct LegSwing {
    double index;
    Wave across, up, tilt;
};
constexpr double kLegEasing = 12;
// Legs 1 and 3 are half a turn apart, as are 2 and 4, so the members of a pair swing against each
// other. At phase 0 leg 1 is 60 across and leg 3 is -60.
constexpr LegSwing kLegSwings[] = {
    {kMotherLeg1Middle, {60, 0}, {70, 0}, {22, -90}},
    {kMotherLeg2Middle, {40, 90, 20}, {80, 90}, kStill},
    {kMotherLeg3Middle, {60, -180}, {80, -180}, {22, -270}},
    {kMotherLeg4Middle, {40, -90, 20}, {80, -90}, kStill},
};
constexpr double kStepShake = 4;

// The charge: the wind-up to 150 ticks, the dash from 200 (210 once
// started), the swing of the front parts, the turn at 260, the settling at
// 300 and the end at 350.
constexpr double kChargeDustCost = 3;
constexpr double kChargeDrift = 40;
// The part of the dash speed that runs out. With kDashCrawl added, the dash starts near 1700
// pixels per second and, losing 1000 per second, is down to the crawl of 100 after 1.6 seconds.
constexpr double kDashReserve = 1600;
constexpr double kDashSlowing = 1000;
constexpr double kDashReserveMax = 2000;
constexpr double kDashCrawl = 100;
// Reaching this moves the clock straight to kDashAt, so the values between 150 and 200 are
// skipped.
constexpr double kWindUpEnd = 150;
constexpr double kDashAt = 200;
constexpr double kDashStarted = 210;
constexpr double kSwingFrom = 245;
constexpr double kTurnFrom = 260;
constexpr double kTurned = 270;
constexpr double kSwingBackTo = 285;
constexpr double kSettleFrom = 300;
constexpr double kSettleTo = 310;
constexpr double kChargeEnd = 350;
// With kTrembleLeft taken off, the legs' x offset lands between -6 and 5.
constexpr int kTrembleSpread = 12;
constexpr double kTrembleLeft = 6;
constexpr MotherPose kWindUpPose[] = {
    {kMotherTorso, kCityRigEasing, 2}, {kMotherTorso, kRigOffsetX, -120}, {kMotherTorso, kRigOffsetY, 70},
    {kMotherNeck, kCityRigEasing, 8},  {kMotherHead, kCityRigEasing, 8},
};
// The rear's and neck's x offsets are zeroed so that the front swing, which adds to them, starts
// from a known place. The torso keeps its wind-up offset until kSettlePose clears it.
constexpr MotherPose kDashPose[] = {
    {kMotherRear, kCityRigEasing, 15}, {kMotherRear, kRigOffsetX, 0},        {kMotherNeck, kCityRigEasing, 15},
    {kMotherNeck, kRigOffsetX, 0},     {kMotherTailSegment, kCityRigEasing, 15}, {kMotherTorso, kCityRigEasing, 0},
    {kMotherHead, kCityRigEasing, 0},
};
// The front parts' swing out of the dash and back: per second, F of the
// rear part, the neck and the head.
struct FrontSwing {
    double kind;
    double speed;
};
// The swing out lasts from 245 to 260 and the swing back from 270 to 285. These spans must stay
// equal in length, or the parts do not come back to where they began.
constexpr FrontSwing kFrontSwings[] = {{kMotherRear, 500}, {kMotherNeck, -150}, {kMotherHead, -300}};
// The swing is summed over frames of varying length and seldom cancels exactly; these zeros remove
// what is left, along with the torso's wind-up offset.
constexpr MotherPose kSettlePose[] = {
    {kMotherRear, kCityRigEasing, 10},  {kMotherRear, kRigOffsetX, 0},      {kMotherRear, kRigOffsetY, 0},
    {kMotherRear, kRigAngleOffsetK, 0}, {kMotherTorso, kCityRigEasing, 10}, {kMotherTorso, kRigOffsetX, 0},
    {kMotherTorso, kRigOffsetY, 0},     {kMotherTorso, kRigAngleOffsetK, 0}, {kMotherNeck, kCityRigEasing, 10},
    {kMotherNeck, kRigOffsetX, 0},      {kMotherNeck, kRigOffsetY, 0},      {kMotherNeck, kRigAngleOffsetK, 0},
    {kMotherHead, kCityRigEasing, 10},  {kMotherHead, kRigOffsetX, 0},      {kMotherHead, kRigOffsetY, 0},
    {kMotherHead, kRigAngleOffsetK, 0},
};

// The leap: the crouch to 150, the hold to 200, then a slow high hop from
// just above the torso to the player's x.
constexpr double kCrouchEnd = 150;
constexpr double kLeapAt = 200;
constexpr double kLeapSpeed = 0.5;
constexpr double kLeapHeight = 800;
constexpr double kLeapAboveTorso = 40;
constexpr double kFullTurn = 360;
constexpr double kRearBendFloor = -30;
// In pixels per second: from an offset of 0 the rear reaches the floor of -30 in a quarter of a
// second.
constexpr double kRearBendSpeed = 120;

// Relies on the order of the kind constants: whatever is numbered at or below kMotherLegB counts
// as a leg.
bool is_leg_part(const FrameObject& part) { return value(part, kCityRigKind) <= kMotherLegB; }
// Both numbers are captured by value, so the returned test stays valid after this call has ended.
auto of_kind_and_group(double kind, double group) {
    return [kind, group](const FrameObject& part) {
        return value(part, kCityRigKind) == kind && value(part, kCityRigGroupIndex) == group;
    };
}

// The ground pound's extra at the landing.
void pound_ground(Frames& frames) {
    const Store w = working(frames);
    shake_camera(frames, kPoundShake);
    const double x = w.number(kMotherMainX);
    const double ground = w.number(kMotherGround);
    for (int i = 0; i < kPoundDebris; ++i) {
        // The draws are taken into locals one by one because C++ leaves the order of evaluation
        // inside an argument list open; this keeps the random sequence fixed.
        const int angle = random(400) - 200;
        // Between -500 and -1299.
        const int gravity = -500 - random(800);
        const int direction = random(1000) - 500;
        const int across = random(100);
        call_spawn_effects_all_object69(frames, kSpritesLayerName, x - 50 + across, ground,
                                        "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir," +
                                            std::to_string(direction) + ",#Gravity," + std::to_string(gravity) +
                                            ",#MoveSpeed,-3000,#Angle," + std::to_string(angle));
    }
    for (double speed : {kWaveSpeed, -kWaveSpeed}) {
        spawn_ground_wave(frames, x, ground, kLayerSprites, speed, kWaveLife, kWaveDamage);
    }
    for (double direction : {kPieceSpeed, -kPieceSpeed}) {
        Sprite& piece = spawn_at(frames, create_Effects, x, ground, kLayerCollisions);
        set_value(piece, kEffectsType, kThrownDebrisEffect);
        set_value(piece, kEffectsMoveDir, direction);
        set_value(piece, kEffectsVariable, kPieceVariable);
        set_value(piece, kEffectsVariable4, kPieceVariable4);
    }
}

// Closes the hop and hands over to the recover state. Setting progress to 0 also makes the turn
// and ball tests that follow in animate_mother_hop fail on this tick, so neither can start once
// the creature has landed.
void land(Frames& frames) {
    const Store w = working(frames);
    w.set(kMotherJump1, 0);
    w.set(kMotherJump2, 0);
    // The height is snapped to the hop's end, since the last curve point need not fall exactly at
    // progress 1; x keeps the value the curve gave it.
    w.set(kMotherMainY, w.number(kMotherGround) - kMotherHopEndAboveGround);
    w.set(kMotherAnimation, kMotherRecover);
    Sprite& view = camera(frames);
    // The shake is added to what is already there, while its velocity on the next line replaces
    // the old one.
    add_value(view, kScrollShake, 20);
    set_value(view, kScrollShakeVel, 15);
    const double x = w.number(kMotherMainX);
    const double dust_y = w.number(kMotherGround) - kDustAboveGround;
    call_spawn_randoms_all_object69(frames, kFrontLayerName, x - kDustSide, dust_y, "#Value2,3");
    call_spawn_randoms_all_object69(frames, kFrontLayerName, x + kDustSide, dust_y, "#Value2,3");
    play_mother_sound(frames, 23, 0.6, 0);
    play_mother_sound(frames, 29, 0.8, -4);
    pose_mother_parts(frames, kLandingPose);
}

}  // namespace mother_moves_cpp

// Writes slope * t + offset into one value of the parts that match a row. Rows run in order, so a
// later row wins where two write the same value. With t = 0.25 the hop's neck row, -15 and 30,
// gives -7.5.
void pose_mother_parts(Frames& frames, std::span<const MotherPose> rows, double t) {
    for (const MotherPose& row : rows) {
        narrow_each(
            frames, kPartList,
            [&row](const FrameObject& part) {
                // kAnyGroupIndex skips the group test, so such a row reaches the kind's parts in
                // all groups.
                return value(part, kCityRigKind) == row.kind &&
                       (row.group == kAnyGroupIndex || value(part, kCityRigGroupIndex) == row.group);
            },
            [&row, t](Sprite& part) { set_value(part, row.index, row.slope * t + row.offset); });
    }
}

// One tick of the hop: set up on the first tick, step along the curve, pose the parts, then handle
// landing, turn and ball by progress. kMotherAnimVar3 must be 0 when a hop begins, or the start
// point of an earlier hop is used again.
void animate_mother_hop(Frames& frames) {
    using namespace mother_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMotherAnimVar3) == 0) {
        w.set(kMotherAnimVar3, 1);
        w.set(kMotherJumpWasX, w.number(kMotherMainX));
        w.set(kMotherJumpGoY, w.number(kMotherGround) - kMotherHopEndAboveGround);
        play_mother_sound(frames, 12, 0.5, 4);
        // A start height of 0 means none was given. animate_mother_leap sets its own beforehand,
        // and this test keeps it.
        if (w.number(kMotherJumpWasY) == 0) w.set(kMotherJumpWasY, w.number(kMotherMainY));
    }
    // A speed of 0 holds the creature where it is; land sets it to 0 to stop the motion.
    if (w.number(kMotherJump1) != 0) {
        w.add(kMotherJump2, w.number(kMotherJump1) * frame_delta);
        const double from_x = w.number(kMotherJumpWasX);
        const double from_y = w.number(kMotherJumpWasY);
        const double to_x = w.number(kMotherJumpGoX);
        const double to_y = w.number(kMotherJumpGoY);
        const double cx = static_cast<float>((to_x + from_x) * 0.5);
        // The control point lies above the midpoint by the jump height, as y grows downward. A
        // curve with one control point rises half that far: between ends at the same y, a height
        // of 800 lifts the creature 400 pixels.
        const double cy = static_cast<float>((to_y + from_y) * 0.5) - w.number(kMotherJumpHeight);
        call_compute_bezier_point_all_object69(frames, w.number(kMotherJump2), from_x, from_y, cx, cy, to_x, to_y);
        // The curve routine leaves its result in the store's kBezierX and kBezierY, so they are
        // read before another call can replace them.
        w.set(kMotherMainX, w.number(kBezierX));
        w.set(kMotherMainY, w.number(kBezierY));
    }
    if (w.number(kMotherJump1) != 0) {
        const double t = w.number(kMotherJump2);
        pose_mother_parts(frames, kHopPose, t);
        if (t >= kLowerLegsFrom) pose_mother_parts(frames, kHopLowerLegsPose);
        // Progress takes a second step within the tick, after the pose has been written. A
        // kMotherJump1 of 0.5 therefore finishes the hop in about one second, not two.
        w.add(kMotherJump2, w.number(kMotherJump1) * frame_delta);
        w.add(kMotherMainY, w.number(kMotherJump2) * frame_delta);
    }
    // Must come before land, which resets the progress tested here. Removing the key makes the
    // pound happen once.
    if (w.number(kMotherJump2) >= 1 && w.has(kMotherGroundPound)) {
        w.remove(kMotherGroundPound);
        pound_ground(frames);
    }
    if (w.number(kMotherJump2) >= 1) land(frames);
    if (w.number(kMotherJump2) >= kTurnAt && w.number(kMotherTurn) == 1) {
        // Moving from 1 to 2 stops the facing from flipping again on the remaining ticks of the
        // hop.
        w.set(kMotherTurn, 2);
        w.set(kMotherMainD, -w.number(kMotherMainD));
        Sprite& player = player_sprite(frames);
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherHead), [&player](Sprite& head) { head.move_behind(player); });
    }
    if (w.number(kMotherJump2) >= kBallAt && w.number(kMotherBall) == kMotherBallThrown) {
        w.set(kMotherBall, kMotherBallInPlay);
        each_selected(frames.list(kPartList), [](Sprite& part) { part.set_visible(false); });
        call_cityone_routine_all_object69(frames);
    }
}

// One tick of the walk: kMotherAnimVar1 is the phase in degrees, kMotherAnimVar2 the signed speed
// along x and kMotherAnimVar3 the wanted direction relative to the facing. Speed moves the
// creature; body, legs and bob are all worked out from the phase.
void animate_mother_walk(Frames& frames) {
    using namespace mother_moves_cpp;
    const Store w = working(frames);
    // Takes off a single turn, so 365 becomes 5; the phase must not run more than one turn past
    // the range between ticks.
    if (w.number(kMotherAnimVar1) >= kFullTurn) w.subtract(kMotherAnimVar1, kFullTurn);
    if (w.number(kMotherAnimVar1) < 0) w.add(kMotherAnimVar1, kFullTurn);
    // Stored before the acceleration below, so it holds the speed from before this tick's change.
    w.set(kMotherSlowdown, w.number(kMotherAnimVar2));
    const double step = kWalkAcceleration * frame_delta;
    const double facing = w.number(kMotherMainD);
    const double wanted = w.number(kMotherAnimVar3);
    // The four cases come down to the sign of facing times wanted: equal signs push towards larger
    // x, opposite signs towards smaller x. A wanted value of 0 leaves the speed as it is.
    if (facing == 1 && wanted == 1) w.add(kMotherAnimVar2, step);
    if (facing == 1 && wanted == -1) w.subtract(kMotherAnimVar2, step);
    if (facing == -1 && wanted == -1) w.add(kMotherAnimVar2, step);
    if (facing == -1 && wanted == 1) w.subtract(kMotherAnimVar2, step);
    if (w.number(kMotherAnimVar2) > kWalkTopSpeed) w.set(kMotherAnimVar2, kWalkTopSpeed);
    if (w.number(kMotherAnimVar2) < -kWalkTopSpeed) w.set(kMotherAnimVar2, -kWalkTopSpeed);
    // The doubled phase gives two bobs per walk cycle: 7 pixels down at phase 45, 7 up at 135.
    w.set(kMotherMainY, w.number(kMotherGround) + sin_degrees(2 * w.number(kMotherAnimVar1)) * kBobSize - kMotherMainAboveGround);
    w.add(kMotherMainX, w.number(kMotherAnimVar2) * kWalkStride * frame_delta);
    for (const BodySway& sway : kWalkSways) {
        narrow_each(frames, kPartList, mother_part_of_kind(sway.kind), [&](Sprite& part) {
            const double a = w.number(kMotherAnimVar1);
            set_value(part, kRigAngleOffsetK, sin_degrees(a + sway.tilt.shift) * sway.tilt.amplitude);
        });
    }
    for (const LegSwing& leg : kLegSwings) {
        narrow_each(frames, kPartList, value_equals(kCityRigIndex, leg.index), [&](Sprite& part) {
            const double a = w.number(kMotherAnimVar1);
            set_value(part, kCityRigEasing, kLegEasing);
            set_value(part, kRigOffsetX, cos_degrees(a + leg.across.shift) * leg.across.amplitude + leg.across.offset);
            set_value(part, kRigOffsetY, sin_degrees(a + leg.up.shift) * leg.up.amplitude);
            if (leg.tilt.amplitude != 0) {
                set_value(part, kRigAngleOffsetK, sin_degrees(a + leg.tilt.shift) * leg.tilt.amplitude);
            }
        });
    }
    // Marking the feet as played limits a landing to one step. Feet that land on the same tick
    // share a single shake and sound, placed at the first of them.
    narrow(
        frames, kPartList,
        [](const FrameObject& part) { return is_leg_part(part) && value(part, kCityRigFootstep) == kFootLanded; },
        [&] {
            ObjectList& legs = frames.list(kPartList);
            each_selected(legs, [](Sprite& part) { set_value(part, kCityRigFootstep, kFootStepPlayed); });
            shake_camera(frames, kStepShake);
            // A playback ratio from 1.1 to 1.299, so that steps do not all sound alike.
            const double ratio = event_div_single(1100 + random(200), 1000);
            call_play_sound_all_object69(frames, 23, ratio, legs.first_selected()->exact_x, -4);
        });
    // Making wanted equal to the facing always pushes right, whichever way the creature faces; the
    // opposite value below always pushes left. The speed then turns gradually, so the creature can
    // run somewhat past a limit.
    if (w.number(kMotherLimitL) > w.number(kMotherMainX)) w.set(kMotherAnimVar3, w.number(kMotherMainD));
    if (w.number(kMotherMainX) > w.number(kMotherLimitR)) w.set(kMotherAnimVar3, -w.number(kMotherMainD));
}

// One tick of the charge, staged by the clock in kMotherAnimVar1. Stages that must happen once
// move the clock past their own window. kMotherAnimVar2 is the dust budget, kMotherAnimVar3 the
// speed reserve and kMotherAnimVar4 the direction of the dash.
void animate_mother_charge(Frames& frames) {
    using namespace mother_moves_cpp;
    const Store w = working(frames);
    auto a1 = [&w] { return w.number(kMotherAnimVar1); };
    // The budget falls by 3 per tick whatever the frame length, and 0 still counts: a value of 9
    // gives four ticks of shaking.
    if (w.number(kMotherAnimVar2) >= 0) {
        w.subtract(kMotherAnimVar2, kChargeDustCost);
        shake_camera(frames, 2);
        if (w.number(kMotherAnimVar3) > 0) {
            narrow_each(frames, kPartList, of_kind_and_group(kMotherLegB, 1), [&](Sprite& leg) {
                const int spread = random(30);
                const int speed = 200 + random(200);
                // Facing 1 gives -135 to -164 degrees, and facing -1 the mirrored -45 to -16.
                const double direction = -90 - w.number(kMotherAnimVar4) * (45 + spread);
                call_spawn_effects_all_object69(frames, kFrontLayerName, leg.exact_x, leg.get_box_edge(3),
                                                "Animation,Smoke 1,#AnimDestroy,1,#MoveSpeed," + std::to_string(speed) +
                                                    ",#MoveDir," + number_to_string(direction));
            });
        }
    }
    // Only a charge whose timer started from 0 opens with the roar and
    // clears the rocks.
    if (a1() == sixtieths()) {
        play_mother_sound(frames, 57, 0.75, -6);
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (value(npc, kNpcType) == kCityRockNpc) set_value(npc, kNpcHealth, 0);
        });
    }
    if (a1() < kDashAt) {
        // Refilled throughout the wind-up, so the dash begins with the full reserve.
        w.set(kMotherAnimVar3, kDashReserve);
        // Drifts backwards against the coming dash. The direction is the one stored on the
        // previous tick, as it is refreshed on the next line.
        w.subtract(kMotherMainX, w.number(kMotherAnimVar4) * frame_delta * kChargeDrift);
        // Last written in the wind-up, so the dash keeps its direction when the facing flips at
        // kTurnFrom.
        w.set(kMotherAnimVar4, w.number(kMotherMainD));
        pose_mother_parts(frames, kWindUpPose);
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherLegB), [](Sprite& leg) {
            set_value(leg, kRigOffsetX, random(kTrembleSpread) - kTrembleLeft);
        });
        // The jump lands exactly on the start of the next stage, which then runs in this same call
        // and moves the clock on to 210.
        if (a1() >= kWindUpEnd) w.set(kMotherAnimVar1, kDashAt);
    }
    if (a1() >= kDashAt && a1() < kDashStarted) {
        w.set(kMotherAnimVar1, kDashStarted);
        shake_camera(frames, 20, 20);
        play_mother_sound(frames, 12, 0.5, 4);
        play_mother_sound(frames, 106, 0.85, -3);
        pose_mother_parts(frames, kDashPose);
    }
    if (a1() < kDashAt) return;
    // After one second the reserve is 600 and the creature moves at 700 pixels per second; the
    // lower bound of 0 keeps it from running backwards.
    w.set(kMotherAnimVar3, std::clamp(w.number(kMotherAnimVar3) - kDashSlowing * frame_delta, 0.0, kDashReserveMax));
    w.add(kMotherMainX, (w.number(kMotherAnimVar3) + kDashCrawl) * frame_delta * w.number(kMotherAnimVar4));
    if (a1() >= kSwingFrom && a1() < kTurnFrom) {
        for (const FrontSwing& swing : kFrontSwings) {
            narrow_each(frames, kPartList, mother_part_of_kind(swing.kind), [&swing](Sprite& part) {
                set_value(part, kCityRigEasing, 0);
                add_value(part, kRigOffsetX, swing.speed * frame_delta);
            });
        }
    }
    // The jump to 270 closes this window, so the facing flips once.
    if (a1() >= kTurnFrom && a1() < kTurned) {
        w.set(kMotherAnimVar1, kTurned);
        w.set(kMotherMainD, -w.number(kMotherMainD));
        play_mother_sound(frames, 107, 0.9, -3);
    }
    if (a1() >= kTurned && a1() < kSwingBackTo) {
        // The same speeds with the sign reversed; the easing of 0 from the swing out is still in
        // force.
        for (const FrontSwing& swing : kFrontSwings) {
            narrow_each(frames, kPartList, mother_part_of_kind(swing.kind),
                        [&swing](Sprite& part) { add_value(part, kRigOffsetX, -swing.speed * frame_delta); });
        }
    }
    if (a1() >= kSettleFrom && a1() < kSettleTo) pose_mother_parts(frames, kSettlePose);
    if (a1() >= kChargeEnd) {
        call_cityone_routine_all_object69(frames);
        w.set(kMotherBusy, 0);
    }
}

// kMotherAnimVar2 is a phase in degrees here. It rocks the rear 16 pixels either way and tilts the
// torso by up to 2 degrees in step with it.
void sway_mother_crouch(Frames& frames) {
    using namespace mother_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMotherAnimVar2) >= kFullTurn) w.subtract(kMotherAnimVar2, kFullTurn);
    narrow(frames, kPartList, mother_part_of_kind(kMotherRear), [&] {
        each_selected(frames.list(kPartList), [&w](Sprite& rear) {
            set_value(rear, kRigOffsetX, sin_degrees(w.number(kMotherAnimVar2)) * 16);
        });
        // The test looks at the offset alone and depends on the enclosing narrow to keep to the
        // rear. The check comes before the step, so the offset can end slightly below -30.
        narrow_each(
            frames, kPartList, [](const FrameObject& rear) { return value(rear, kRigOffsetY) > kRearBendFloor; },
            [](Sprite& rear) { add_value(rear, kRigOffsetY, -kRearBendSpeed * frame_delta); });
    });
    narrow_each(frames, kPartList, mother_part_of_kind(kMotherTorso), [&w](Sprite& torso) {
        set_value(torso, kRigAngleOffsetK, 2 * sin_degrees(w.number(kMotherAnimVar2)));
        set_value(torso, kCityRigEasing, 2);
        set_value(torso, kRigOffsetY, 70);
    });
    narrow_each(
        frames, kPartList,
        [](const FrameObject& part) { return value(part, kCityRigKind) == kMotherNeck || value(part, kCityRigKind) == kMotherHead; },
        [](Sprite& part) { set_value(part, kCityRigEasing, 8); });
}

// Sways until 150, then writes nothing until 200, so the last crouch pose is held. At 200 it turns
// into a hop that animate_mother_hop can carry out.
void animate_mother_leap(Frames& frames) {
    using namespace mother_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMotherAnimVar1) < kCrouchEnd) sway_mother_crouch(frames);
    if (w.number(kMotherAnimVar1) < kLeapAt) return;
    call_cityone_routine_all_object69(frames);
    // The player's x is read once at take-off, so the leap does not follow a player who moves
    // afterwards.
    start_mother_hop(w, kLeapSpeed, kLeapHeight, player_x(frames));
    narrow(frames, kPartList, mother_part_of_kind(kMotherTorso), [&] {
        // Set after start_mother_hop so that this height is the last one written; being non-zero,
        // it is kept by the hop's first tick in place of the main point's y.
        w.set(kMotherJumpWasY, frames.list(kPartList).first_selected()->exact_y - kLeapAboveTorso);
    });
}
