// The second form's poses: its throbbing part, which pulses faster the
// healthier the body is and flushes red once a cycle, and its climb: the
// body bobs and rises at a speed that keeps it in the middle of the view,
// and the two hands swing half a cycle apart, each striking once a swing
// with a shake, a sound and goop. Every action works on the second-form
// parts the root selected; a step on one part restores that selection.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "runtime/tick.h"

namespace beast_second_form_cpp {

// The throb's speed in degrees a second: this much when the body is dead,
// and this much more at its full health.
constexpr double kThrobLeast = 380;
constexpr double kThrobHealthy = 300;
constexpr double kThrobSwell = 9;

// The climb: the phase goes on by this much of the climbing speed; the
// hands' swing is this wide; the speed stays between its least and most,
// slowing while the body is in the top third of the view and speeding up
// while it is in the bottom 30 %.
constexpr double kClimbPhasePerPixel = 1.3;
constexpr double kHandSwing = 128;
constexpr double kClimbSlowest = 80;
constexpr double kClimbFastest = 300;
constexpr double kClimbSlowing = 50;
constexpr double kClimbSpeeding = 100;
constexpr double kHighInView = 0.33;
constexpr double kLowInView = 0.7;
constexpr double kClimbGoopSeconds = 0.25;

// A hand grips from phase 90 to 270, strikes at its start and is armed
// again from 270.
constexpr double kGripStart = 90;
constexpr double kGripEnd = 270;
constexpr double kHandTurningRate = 5;
constexpr double kHandReach = 20;
constexpr Color kGoopViolet{204, 87, 255, 255};

double sine(Frames& frames) { return working(frames).number(kWormAnimSine); }
double sine2(Frames& frames) { return working(frames).number(kWormAnimSine2); }
double swing(Frames& frames) { return global(frames, kGlobalScratch11); }

// ---------------------------------------------------------------------------
// The throb.

void update_beast_throb(Frames& frames) {
    const Store w = working(frames);
    const Sprite* body = first_instance_where(frames, kNpcList, value_equals(kNpcType, kBeastSecondBody));
    if (body != nullptr) {
        const float speed = static_cast<float>(kThrobLeast) +
                            event_div_single(kThrobHealthy * value(*body, kNpcHealth), value(*body, kNpcMaxHealth));
        // A body with no maximum gives no ratio: the speed stays as it was,
        // as with no body at all.
        if (std::isfinite(speed)) w.set(kMeThrob, speed);
    }
    w.add(kAnimGoop, w.number(kMeThrob) * frame_delta);
    if (w.number(kAnimGoop) >= 360) w.subtract(kAnimGoop, 360);
    const double g = w.number(kAnimGoop);
    // Only the low byte counts: at the top of the cycle 256 wraps to 0 and
    // the part flushes red.
    const auto fade = static_cast<std::uint8_t>(double_to_int(128 + 128 * sin_degrees(g)) & 0xff);
    each_selected(frames.list(kPartList), [g, fade](Sprite& p) {
        swell_beast_part(p, kThrobSwell * sin_degrees(2 * g), kThrobSwell * sin_degrees(2 * g));
        tint_with(p, Color{255, fade, fade, 255});
    });
}

// ---------------------------------------------------------------------------
// The hands.

void spawn_beast_goop_debris(Frames& frames, Sprite& hand) {
    for (int i = 0; i < 3; ++i) {
        Sprite& goop = fling_beast_goop(
            frames, hand.get_x(), hand.get_y() - 20, kLayerSprites, -2000, 400, [] { return random(400) - 200.0; },
            [] { return -100.0 - random(150); });
        tint_with(goop, kGoopViolet);
        goop.move_behind(hand);
    }
}

void slam_beast_first_hand(Frames& frames, Sprite& hand);
void slam_beast_second_hand(Frames& frames, Sprite& hand);

struct Hand {
    double id;
    void (*slam)(Frames&, Sprite&);
    StoreKey phase;
    StoreKey struck;
    double grip_angle;
    double reach;  // added to its x offset every tick
    double volume_db;
};
constexpr Hand kFirstHand{kBeastSecondFirstHand, slam_beast_first_hand, kWormAnimSine, kMeHandSound1, -80, kHandReach,
                          -5};
// The second hand's strike sounds louder.
constexpr Hand kSecondHand{kBeastSecondSecondHand, slam_beast_second_hand, kWormAnimSine2, kMeHandSound2, 80,
                           -kHandReach, 1.3};

// The first tick of a grip: once a swing.
void slam_beast_hand(Frames& frames, Sprite& hand, const Hand& side) {
    const Store w = working(frames);
    if (w.number(side.struck) != 0) return;
    w.set(side.struck, 1);
    shake_camera(frames, 6, 20);
    call_play_sound_all_object69(frames, 114, 1.2, hand.get_x(), side.volume_db);
    spawn_beast_goop_debris(frames, hand);
}
void slam_beast_first_hand(Frames& frames, Sprite& hand) { slam_beast_hand(frames, hand, kFirstHand); }
void slam_beast_second_hand(Frames& frames, Sprite& hand) { slam_beast_hand(frames, hand, kSecondHand); }

void swing_beast_hand(Frames& frames, const Hand& side) {
    const Store w = working(frames);
    const double phase = w.number(side.phase);
    const double reach = swing(frames);
    on_part(frames, side.id, [&](Sprite& hand) {
        if (phase >= kGripStart && phase < kGripEnd) {
            set_value(hand, kRigOffsetX, 0);
            set_value(hand, kRigOffsetY, event_div_single(2 * reach * (phase - kGripStart), 180) - reach);
            set_value(hand, kRigAngleOffsetK, side.grip_angle);
            set_value(hand, kRigTurningRate, 0);
            side.slam(frames, hand);
        }
        if (phase >= kGripEnd) w.set(side.struck, 0);
        add_value(hand, kRigOffsetX, side.reach);
    });
}

void swing_beast_first_hand(Frames& frames) { swing_beast_hand(frames, kFirstHand); }
void swing_beast_second_hand(Frames& frames) { swing_beast_hand(frames, kSecondHand); }

// ---------------------------------------------------------------------------
// The climb.

void pace_beast_climb(Frames& frames) {
    const Store w = working(frames);
    const double top = reference_object(frames).get_y();
    const double view = global(frames, kGlobalPlayHeight);
    ObjectList& bodies = frames.list(kPartList);
    bool high = false;
    bool low = false;
    each_selected(bodies, [&](Sprite& body) {
        high = high || body.get_y() <= top + kHighInView * view;
        low = low || body.get_y() >= top + kLowInView * view;
    });
    if (high && w.number(kMeClimbSpeed) > kClimbSlowest) w.subtract(kMeClimbSpeed, frame_delta * kClimbSlowing);
    if (low && w.number(kMeClimbSpeed) < kClimbFastest) w.add(kMeClimbSpeed, frame_delta * kClimbSpeeding);
    if (every(frames, LevelTimer::kBeastClimbGoop, kClimbGoopSeconds)) {
        each_selected(bodies, [&frames](Sprite& body) { drip_beast_goop(frames, body, 32, 113); });
    }
}

// A hand on its circle, (f, g) from its joint, turning toward k.
void circle_hand(Frames& frames, double id, double f, double g, double k) {
    on_part(frames, id, [f, g, k](Sprite& hand) {
        set_value(hand, kRigOffsetX, f);
        set_value(hand, kRigOffsetY, g);
        set_value(hand, kRigAngleOffsetK, k);
        set_value(hand, kRigTurningRate, kHandTurningRate);
    });
}

void climb_beast_second_form(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kWormAnimSine) >= 360) w.subtract(kWormAnimSine, 360);
    const double s = sine(frames);
    const double s2 = sine2(frames);
    const double reach = swing(frames);
    narrow(frames, kPartList, value_equals(kRigPartNumber, kBeastBodyPart), [&] {
        const double y = w.number(kWormBodyBreath) + 8 * sin_degrees(2 * (s - 90));
        each_selected(frames.list(kPartList), [&](Sprite& body) {
            set_value(body, kRigGoalY, y);
            set_value(body, kRigGoalAngle, 6 * sin_degrees(s));
            set_value(body, kRigPositionY, y);
        });
        pace_beast_climb(frames);
    });
    w.subtract(kWormBodyBreath, w.number(kMeClimbSpeed) * frame_delta);
    if (w.number(kElevatin) > 0) w.add(kWormBodyBreath, w.number(kElevatin) * frame_delta);
    on_part(frames, kBeastSecondBodyCarrier, [s](Sprite& p) {
        set_value(p, kRigOffsetY, 6 * sin_degrees(2 * (s - 180)));
        set_value(p, kRigAngleOffsetK, 10 * sin_degrees(s - 90));
    });
    on_part(frames, kBeastSecondPiece5, [s](Sprite& p) {
        set_value(p, kRigOffsetY, 4 * sin_degrees(2 * (s - 135)));
        set_value(p, kRigAngleOffsetK, 5 * sin_degrees(s - 110));
    });
    circle_hand(frames, kBeastSecondFirstHand, reach * cos_degrees(s) * 0.5, -reach * sin_degrees(s), 360 - s);
    swing_beast_first_hand(frames);
    on_part(frames, kBeastSecondPiece9,
            [s](Sprite& p) { set_value(p, kRigAngleOffsetK, 45 * sin_degrees(s - 180) + 10); });
    circle_hand(frames, kBeastSecondSecondHand, -0.5 * reach * cos_degrees(s2), -reach * sin_degrees(s2), s2);
    swing_beast_second_hand(frames);
    on_part(frames, kBeastSecondPiece3,
            [s2](Sprite& p) { set_value(p, kRigAngleOffsetK, -10 - 45 * sin_degrees(s2 - 180)); });
    // Arm parts one step apart swing 40 degrees apart.
    narrow_each(
        frames, kPartList, [](const Sprite& p) { return value(p, kRigPartNumber) >= kBeastSecondArmFirst; },
        [s](Sprite& arm) {
            set_value(arm, kRigAngleOffsetL, 30 * sin_degrees(s - (200 - (value(arm, kBeastArmStep) + 1) * 40)));
        });
}

}  // namespace beast_second_form_cpp

void drip_beast_goop(Frames& frames, const Sprite& part, double above, int spread) {
    const int speed = random(300) + 300;
    const int down = random(spread);
    const int across = random(97);
    call_spawn_effects_all_object69(frames, kFrontLayerName, part.get_x() - 48 + across, part.get_y() - above + down,
                                    "AnimFrame,118,#Opacity,200,#MoveDir,90,#SubOpacity,350,#MoveSpeed," +
                                        std::to_string(speed));
}

void run_ivory_beast_second_form(Frames& frames) {
    using namespace beast_second_form_cpp;
    const Store w = working(frames);
    if (w.number(kWormAnim) != kBeastPoseDeath) {
        narrow(frames, kPartList, value_equals(kRigPartNumber, kBeastSecondBodyCarrier),
               [&] { update_beast_throb(frames); });
    }
    if (w.number(kWormAnim) == kBeastPoseClimb) {
        w.add(kWormAnimSine, w.number(kMeClimbSpeed) * kClimbPhasePerPixel * frame_delta);
        w.set(kWormAnimSine2, std::fmod(round_half_up(w.number(kWormAnimSine) + 180), 360));
        set_global(frames, kGlobalScratch11, kHandSwing);
        climb_beast_second_form(frames);
    }
    if (w.number(kWormAnim) == kBeastPoseDeath) run_beast_second_form_death(frames);
}
