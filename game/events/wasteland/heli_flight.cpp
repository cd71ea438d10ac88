// The helicopter's flight in the first encounter: the goal steering and the
// lean, the arrival, the hover above Tolo, the evasion climb, the retreat
// and the strafing run with its missiles, and the shield's flash.
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_flight_cpp {

using namespace heli;

// "heli_gox" or "heli_goy" at this: no goal, nothing moves.
constexpr double kNoGoal = -1;
// The steering's acceleration (pixels per second per second) and the
// speed it allows per pixel left to the goal.
constexpr double kAcceleration = 350;
constexpr double kSpeedPerPixelLeft = 3;
// The lean: its turning rate per second and its targets, farther while
// the helicopter strafes.
constexpr float kLeanRate = 2;
constexpr float kLeanLeft = -20;
constexpr float kLeanRight = 20;
constexpr float kLeanRightStrafing = 30;

// A goal counts as reached this close (pixels).
constexpr double kReach = 15;

// The arrival: built left of the arena, across it to its first point at
// full speed, back to its second from a standstill.
constexpr double kArrivalVolume = -6;
constexpr double kFirstPointX = 4354;
constexpr double kFirstPointY = 192;
constexpr double kArrivalSpeed = 1400;
constexpr double kHoldX = 3520;
constexpr double kHoldY = 224;
constexpr double kCruiseSpeed = 700;
constexpr double kArrivedLine = 448;
// "heli_mode2" of the arrival's two legs.
constexpr double kFirstLeg = 1;
constexpr double kSecondLeg = 2;

// The hover: a new point above Tolo at most every 110 ticks after the
// first 30, within 132 of his x and 160 to 208 high; the view's margin.
constexpr double kHoverSettle = 30;
constexpr double kHoverPause = 110;
constexpr double kHoverSpread = 132;
constexpr double kHoverTop = 160;
constexpr int kHoverHeights = 49;
constexpr double kViewMargin = 640;
constexpr double kOneHitLeftLine = 454;
constexpr double kBelowLine = 160;

// The evasion: 96 up for 50 ticks; its hint every third evasion.
constexpr double kEvasionClimb = 96;
constexpr double kEvasionTicks = 50;
constexpr double kEvasionHintLine = 450;
constexpr double kEvasionHintDue = 1;
constexpr double kEvasionHintShown = 2;
constexpr double kEvasionCycleEnd = 4;

// The retreat and the strafing run by "heli_mode4": leaving, waiting at
// the upper left, turning, the run, and the missiles from 2095 on.
constexpr double kRetreatStarted = 455;
constexpr double kAtUpperLeft = 2000;
constexpr double kTurnFrom = 2010;
constexpr double kRunFrom = 2075;
constexpr double kMissilesFrom = 2095;
constexpr double kRunUntil = 4000;
constexpr double kAfterRun = -160;
constexpr double kUpperLeftX = 2304;
constexpr double kRunY = 64;
constexpr double kRunEndX = 4336;
constexpr double kMissileTicks = 7;
constexpr double kMissileSpeed = 1600;
constexpr double kMissileAngle = 21;
constexpr int kMissileFrame = 74;
constexpr int kMissilePoint = 6;
constexpr double kRunShake = 3;

// The warning over Tolo when the helicopter leaves.
constexpr int kWarningFrame = 33;

// The shield's flash: two colour bands of its cycle, 30 ticks long, 7.5
// shorter for each hit.
constexpr double kBlueFrom = 5;
constexpr double kPaleFrom = 9;
constexpr double kPaleUntil = 13;
constexpr Color kShieldBlue{87, 201, 255, 255};
constexpr Color kShieldPale{160, 255, 255, 255};
constexpr double kShieldCycle = 30;
constexpr double kShieldCyclePerHit = 7.5;


// The body within reach of the steering's goal.
bool at_goal(Frames& frames, const FrameObject& part) { return near_goal(frames, part, kReach); }
// Any part within reach of the goal's x.
bool any_part_at_goal_x(Frames& frames) {
    const double x = stored(frames, kHeliGoX);
    return first_instance_where(frames, kPartList, [x](const Sprite& p) { return std::abs(p.exact_x - x) <= kReach; }) !=
           nullptr;
}

void set_goal(Frames& frames, double x, double y) {
    Store w = working(frames);
    w.set(kHeliGoX, x);
    w.set(kHeliGoY, y);
}


void move_helicopter_body(Frames& frames) {
    Store w = working(frames);
    if (w.number(kHeliSpeed) > w.number(kHeliTopSpeed)) w.set(kHeliSpeed, w.number(kHeliTopSpeed));
    w.add(kHeliMoveSpeed, frame_delta * kAcceleration);
    if (w.number(kHeliMoveSpeed) > w.number(kHeliSpeed)) w.set(kHeliMoveSpeed, w.number(kHeliSpeed));
    // Headings straight up come as -90 from atan2: taken as 270, so that a
    // vertical flight has no horizontal part at all.
    double heading = w.number(kHeliMoveAngle);
    if (heading < 0) heading += 360;
    const double speed = w.number(kHeliMoveSpeed);
    each_selected(frames.list(kPartList), [&](Sprite& body) {
        body.set_position(body.exact_x + speed * cos_degrees(heading) * frame_delta,
                          body.exact_y + speed * sin_degrees(heading) * frame_delta);
    });
    w.set(kHeliMoveX, speed * cos_degrees(heading));
}

void aim_helicopter_at_goal(Frames& frames) {
    Store w = working(frames);
    const double gx = w.number(kHeliGoX);
    const double gy = w.number(kHeliGoY);
    if (gx == kNoGoal || gy == kNoGoal) return;
    const Sprite& body = first_selected_part(frames);
    w.set(kHeliSpeed, kSpeedPerPixelLeft * point_distance(body.exact_x, body.exact_y, gx, gy));
    w.set(kHeliMoveAngle,
          degrees_atan2(std::trunc(gy) - std::trunc(body.exact_y), std::trunc(gx) - std::trunc(body.exact_x)));
    move_helicopter_body(frames);
}

// J turned toward the lean, the sway phase following it.
void lean_toward(Sprite& body, float target) {
    const auto lean = static_cast<float>(value(body, kPartAngle));
    const float step = angle_between(lean, target) * static_cast<float>(frame_delta) * kLeanRate;
    set_value(body, kPartAngle, rotate_angle_toward(lean, target, step));
    set_value(body, kPartSwayPhase, value(body, kPartAngle));
}

void lean_helicopter_right(Frames& frames) {
    const float target = retreating(frames) ? kLeanRightStrafing : kLeanRight;
    each_selected(frames.list(kPartList), [&](Sprite& body) { lean_toward(body, target); });
}

void lean_helicopter(Frames& frames) {
    const double movex = stored(frames, kHeliMoveX);
    const double tilt = stored(frames, kHeliTilt);
    if (movex <= -tilt) each_selected(frames.list(kPartList), [](Sprite& body) { lean_toward(body, kLeanLeft); });
    if (movex >= tilt) lean_helicopter_right(frames);
}

void end_helicopter_arrival(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextSpeaker) == kToloSpeaker) set_value(box, kTextAdvanceRequest, 1);
    });
    Store w = working(frames);
    w.set(kHeliMode, kOpening);
    w.set(kHeliMode2, 0);
    open_dialogue_line(frames, kArrivedLine);
}

void clamp_hover_goal_to_view(Frames& frames) {
    Store w = working(frames);
    const double width = first_selected_part(frames).get_image_width();
    const Sprite& view = camera(frames);
    const double right = value(view, kScrollRight) + kViewMargin - width;
    const double left = value(view, kScrollLeft) - kViewMargin + width;
    if (w.number(kHeliGoX) > right) w.set(kHeliGoX, right);
    if (w.number(kHeliGoX) < left) w.set(kHeliGoX, left);
    select_where(frames, kPartList, [](const Sprite& p) { return p.exact_y > kBelowLine; }, [&] {
        if (w.number(kHeliHp) != 1 || w.number(kHeliText) != 0) return;
        w.set(kHeliText, 1);
        open_dialogue_line(frames, kOneHitLeftLine);
    });
}

void send_tolo_to_cover(Frames& frames) {
    destroy_tolo_stars(frames);
    const auto* tolo = static_cast<const Sprite*>(frames.list(kNToloList).first_instance());
    Sprite& warning = spawn_placed_mark(frames, tolo_x(frames),
                                        tolo != nullptr ? tolo->exact_y - tolo->get_scaled_height() : 0, kWarningFrame);
    call_play_sound_all_object69(frames, 42, 1.4, tolo_x(frames), 3);
    set_value(warning, kEffectsVariable, 1);
    close_spoken_boxes(frames);
}

void fire_missile(Frames& frames) {
    const Sprite& body = first_selected_part(frames);
    call_play_sound_all_object69(frames, 52, 2.4, body.exact_x, -16);
    shake_camera(frames, kRunShake);
    const double x = body.get_image_point_x(kMissilePoint);
    const double y = body.get_image_point_y(kMissilePoint);
    Sprite& missile = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    missile.force_frame(kMissileFrame);
    const double heading = value(body, kPartAngle) + kMissileAngle;
    set_value(missile, kEffectsMoveSpeed, kMissileSpeed);
    set_value(missile, kEffectsMoveDir, heading);
    missile.set_angle(static_cast<float>(heading));
    set_value(missile, kEffectsType, kHeliMissileEffect);
    spawn_at(frames, create_Effects, x, y, kLayerSprites).set_animation("Explosion 1");
}

void run_helicopter_strafing_run(Frames& frames) {
    Store w = working(frames);
    if (w.number(kHeliMode4) >= kMissilesFrom) w.add(kHeliMode3, sixtieths());
    if (w.number(kHeliMode3) >= kMissileTicks) {
        w.subtract(kHeliMode3, kMissileTicks);
        fire_missile(frames);
    }
    narrow(frames, kPartList, [&](const Sprite& body) { return at_goal(frames, body); }, [&] {
        w.set(kHeliMode4, kAfterRun);
        w.set(kHeliMode3, 0);
        set_goal(frames, kHoldX, kHoldY);
    });
}

void run_helicopter_retreat(Frames& frames) {
    Store w = working(frames);
    if (w.number(kHeliMode4) < kRetreatStarted) {
        w.set(kToloMode, kToloCover);
        w.set(kToloAdd, 0);
        w.set(kHeliMode3, 0);
        w.set(kHeliMode4, kRetreatStarted);
        send_tolo_to_cover(frames);
    }
    if (w.number(kHeliMode4) < kAtUpperLeft) set_goal(frames, kUpperLeftX, kRunY);
    if (w.number(kHeliMode4) >= kRetreatStarted && w.number(kHeliMode4) < kAtUpperLeft) {
        narrow(frames, kPartList, [&](const Sprite& body) { return at_goal(frames, body); },
               [&] { w.set(kHeliMode4, kAtUpperLeft); });
    }
    if (w.number(kHeliMode4) >= kTurnFrom && w.number(kHeliMode4) < kRunFrom) {
        w.set(kHeliMode4, kRunFrom);
        w.set(kHeliGoX, kRunEndX);
    }
    if (w.number(kHeliMode4) >= kRunFrom && w.number(kHeliMode4) < kRunUntil) run_helicopter_strafing_run(frames);
}

}  // namespace heli_flight_cpp

namespace heli {

void steer_helicopter(Frames& frames) {
    using namespace heli_flight_cpp;
    if (stored(frames, kHeliMoveMode) != 0) return;
    select_where(frames, kPartList, is_body, [&] { aim_helicopter_at_goal(frames); });
    if (stored(frames, kHeliMoveMode) != 0) return;
    select_where(frames, kPartList, is_body, [&] { lean_helicopter(frames); });
}

void run_helicopter_arrival(Frames& frames) {
    using namespace heli_flight_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode2) == 0) call_routine(frames, kWastelandHeliPoints);
    if (w.number(kHeliMode2) == 0) {
        w.set(kHeliTargetVolume, kArrivalVolume);
        w.set(kHeliMode2, kFirstLeg);
        set_goal(frames, kFirstPointX, kFirstPointY);
        w.set(kHeliTopSpeed, kArrivalSpeed);
        w.set(kHeliSpeed, kArrivalSpeed);
        w.set(kHeliMoveSpeed, kArrivalSpeed);
        call_show_boss_bar(frames, 0, 0);
    }
    if (w.number(kHeliMode2) == kFirstLeg && any_part_at_goal_x(frames)) {
        w.set(kHeliMode2, kSecondLeg);
        set_goal(frames, kHoldX, kHoldY);
        w.set(kHeliTopSpeed, kCruiseSpeed);
        w.set(kHeliMoveSpeed, 0);
    }
    if (w.number(kHeliMode2) == kSecondLeg && any_part_at_goal_x(frames)) end_helicopter_arrival(frames);
}

void run_helicopter_hover(Frames& frames) {
    using namespace heli_flight_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode2) >= kHoverSettle && !retreating(frames)) {
        narrow(frames, kPartList, [&](const Sprite& body) { return at_goal(frames, body); }, [&] {
            w.subtract(kHeliMode2, kHoverPause);
            w.set(kHeliGoX, tolo_x(frames) - kHoverSpread + random(static_cast<int>(2 * kHoverSpread)));
            w.set(kHeliGoY, kHoverTop + random(kHoverHeights));
            clamp_hover_goal_to_view(frames);
        });
    }
    if (box_spoken_by(frames, kPilotSpeaker)) w.set(kHeliGoY, kHoldY);
    if (retreating(frames)) run_helicopter_retreat(frames);
}

void run_helicopter_evasion(Frames& frames) {
    using namespace heli_flight_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode3) == kEvasionHintDue && w.number(kHeliHp) == 0) {
        w.set(kHeliMode3, kEvasionHintShown);
        open_dialogue_line(frames, kEvasionHintLine);
    }
    if (w.number(kHeliMode3) == kEvasionCycleEnd) w.set(kHeliMode3, 0);
    if (w.number(kHeliMode2) < kEvasionTicks) return;
    select_where(frames, kPartList, is_body, [&] {
        w.set(kHeliMode, kHover);
        w.set(kHeliMode2, 0);
        w.set(kHeliGoY, first_selected_part(frames).exact_y + kEvasionClimb);
    });
}

void flash_helicopter_shield(Frames& frames) {
    using namespace heli_flight_cpp;
    Store w = working(frames);
    const double shield = w.number(kHeliShield);
    ObjectList& bodies = frames.list(kPartList);
    if (shield >= kBlueFrom && shield < kPaleFrom) each_selected(bodies, [](Sprite& body) { tint_with(body, kShieldBlue); });
    if (shield >= kPaleFrom && shield < kPaleUntil) each_selected(bodies, [](Sprite& body) { tint_with(body, kShieldPale); });
    const double cycle = kShieldCycle - w.number(kHeliHp) * kShieldCyclePerHit;
    if (w.number(kHeliShield) >= cycle) w.subtract(kHeliShield, cycle);
}

}  // namespace heli
