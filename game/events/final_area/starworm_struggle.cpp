// Body animation 12, the Starworm 2's last struggle, in bouts that the
// story starts ("buttonmasher" 0): the body flickers blue, its left hand
// reaches for the opponent and slams down, the body crashes to the floor
// and waits there until the bouts' scene releases it ("seeeed"); then it
// sprays goop blasts and rumbles. The clock runs at 60 a second and holds
// on the moves' marks 200, 500 and 900 and on the wait at 901.
#include <algorithm>
#include <iterator>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"
#include "game/events/rooms/rooms.h"

namespace starworm_struggle_cpp {

using namespace battle_rig;

// The clock is in units of a 60th of a second, so a gap of 60 between two marks takes one second:
// the stretch from 0 to 40 lasts two thirds of a second.
constexpr double kClockRate = 60;
constexpr double kFlickerFrom = 40;
// The stretch from here to the reach's mark is never played through: at 90 the clock is set
// straight to 200. The slam (300 to 500) and the crash (670 to 900) work the same way.
constexpr double kReachFrom = 90;
constexpr double kReach = 200;
constexpr double kReached = 201;
constexpr double kSlamFrom = 300;
constexpr double kSlam = 500;
constexpr double kSlammed = 501;
constexpr double kCrashFrom = 670;
constexpr double kCrashMark = 900;
constexpr double kCrashed = 901;
constexpr double kReleased = 902;
constexpr double kBlastsFrom = 1050;
constexpr double kRumbleFrom = 1090;
constexpr double kFloorHitsFrom = 1150;
constexpr double kBlastsTo = 1550;
// On these exact values the clock does not advance by itself. A move leaves its mark by setting
// the clock one higher when it is done; 901 is held too, so only the release gets past it.
constexpr double kHeldMarks[] = {kReach, kSlam, kCrashMark, kCrashed};

// Shares of a move done per second, so the reach takes 2 seconds, the slam a sixth of a second and
// the crash about 0.29 seconds.
constexpr double kReachRate = 0.5;
constexpr double kSlamRate = 6;
constexpr double kCrashRate = 3.5;
constexpr double kBlueBouts = 3;  // from the fourth bout on, it starts fully blue
constexpr double kSparkLook = 2;

constexpr double kSparkSeconds = 0.08;
constexpr double kGoopSeconds = 0.23;
constexpr double kRumbleSeconds = 0.16;
constexpr double kFloorHitSeconds = 0.25;

// The hand and its twin are moved together, so the twin is already in place when the slam makes it
// visible.
bool is_left_hand_part(const Sprite& p) {
    const double n = value(p, kRigPartNumber);
    return n == kBattlePartLeftHand || n == kBattlePartLeftTwin;
}

// Capping at 1 lets each move test for its end with an exact comparison, however far the last tick
// overshot. Each move puts the stored value back to 0 as it ends, so that the next one starts from
// its beginning.
double hold_fraction(Frames& frames) { return std::min(working(frames).number(kBattleAnimLerp), 1.0); }

void tilt_head(Frames& frames, double tilt) {
    each_numbered_part(frames, kBattlePartHead, [tilt](Sprite& head) { set_value(head, kRigAngleOffsetL, tilt); });
}

void start_final_struggle_bout(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kButtonMasher2) >= kBlueBouts) {
        w.set(kBattleRed, 0);
        call_play_sound_on_channel(frames, 83, 1.5, w.number(kBattleCenter), -6, 44);
    }
    each_numbered_part(frames, kBattlePartHead, [&](Sprite& head) {
        // Place and goal get the same x, which leaves no sideways distance between them. In y only
        // the place is set.
        set_value(head, kRigPositionX, w.number(kBattleCenter));
        set_value(head, kRigGoalX, w.number(kBattleCenter));
        set_value(head, kRigPositionY, w.number(kBattleCenterY) + 128);
    });
}

void spawn_struggle_spark(Frames& frames) {
    // The numbers are drawn into named values because C++ leaves the order in which arguments are
    // evaluated open. Across, the spark lands up to 200 either side of the first part; in y the
    // offset runs from 200 less to 400 more. With no part at all, it is placed around 0, 0.
    const int a = random(200);
    const int b = random(400);
    const int c = random(400);
    const FrameObject* first = frames.list(kPartList).first_instance();
    const double x = first != nullptr ? first->get_x() : 0;
    const double y = first != nullptr ? first->get_y() : 0;
    Sprite& spark = spawn_at(frames, create_Effects, x - 200 + c, y - a + b, kLayerBack);
    set_up_speck(spark, kSparkLook);
    randomize_angle_once(frames, spark);
}

// The blue flicker: full blue at 0, fading to white at 255.
void tint_blue(Frames& frames) {
    const double red = working(frames).number(kBattleRed);
    // Green starts at 128 and rises half as fast as red: red 0 gives 0, 128, 255, and red 100
    // gives 100, 178, 255. The clamp stops the green's rise at 128 more.
    tint_parts(frames, red, 128 + std::clamp(red * 0.5, 0.0, 128.0), 255);
}

// The left hand reaches toward the opponent, the k-th hand part toward the
// k-th opponent round their list.
void pull_left_hand_to_cockrobin(Frames& frames) {
    const Store w = working(frames);
    const double f = hold_fraction(frames);
    const double centre = w.number(kBattleCenter);
    const double centre_y = w.number(kBattleCenterY);
    w.set(kBattleBodyX, centre + 160 * f);
    tilt_head(frames, 35 * f);
    ObjectList& opponents = frames.list(kCockrobinList);
    int k = 0;
    each_part_where(frames, is_left_hand_part, [&](Sprite& hand) {
        set_value(hand, kRigParentPart, 0);
        set_value(hand, kRigEasingRate, 4);
        set_value(hand, kRigTurningRate, 0);
        const FrameObject* opponent = nth_instance_round(opponents, k++);
        // The hand stops 200 to the right of the opponent. With the centre at 1000 and the
        // opponent at 400, the goal's x runs from 580 to 600. Without an opponent the target is
        // 200.
        const double target = (opponent != nullptr ? opponent->get_x() : 0) + 200;
        set_goal(hand, lerp_between(centre - 420, target, f), lerp_between(centre_y + 128, centre_y - 48, f));
        set_value(hand, kRigExtraAngle, random(4) - 2);
    });
    if (f != 1) return;
    w.set(kBattleAnimAdd, kReached);
    w.set(kBattleAnimLerp, 0);
}

void slam_left_hand_down(Frames& frames) {
    const Store w = working(frames);
    const double f = hold_fraction(frames);
    const double centre_y = w.number(kBattleCenterY);
    // Every value here picks up where the reach ended: the body goes from 160 to 80 right of the
    // centre and the head's tilt from 35 to 25. Changing an end value in one move means changing
    // the start in the next, or the rig jumps.
    w.set(kBattleBodyX, w.number(kBattleCenter) + 160 - 80 * f);
    tilt_head(frames, 35 - 10 * f);
    const double y = lerp_between(centre_y - 48, w.number(kBattleFloor) - 16, f);
    each_part_where(frames, is_left_hand_part, [y](Sprite& hand) {
        // Only the goal's y is set, so the hand comes down at the x the reach left it at.
        set_value(hand, kRigGoalY, y);
        set_value(hand, kRigEasingRate, 0);
        set_value(hand, kRigTurningRate, 0);
    });
    // show_left_hand_twin
    each_numbered_part(frames, kBattlePartLeftTwin, [](Sprite& twin) {
        twin.set_visible(true);
        twin.move_to_front();
    });
    if (f != 1) return;
    w.set(kBattleAnimAdd, kSlammed);
    w.set(kBattleAnimLerp, 0);
    tint_parts(frames, 255, 255, 255);
}

// The fall starts at 64 below the centre, the height set at the start of the bout, and turns the
// head from the slam's 25 to -10. The 80 given to the landing is the offset from the centre at
// which the slam left the body.
void drop_body_in_struggle(Frames& frames) {
    const Store w = working(frames);
    const double f = hold_fraction(frames);
    w.set(kBattleBodyY, lerp_between(w.number(kBattleCenterY) + 64, w.number(kBattleFloor) - 96, f));
    each_numbered_part(frames, kBattlePartHead, [f](Sprite& head) {
        set_value(head, kRigEasingRate, 0);
        set_value(head, kRigAngleOffsetL, 25 - 35 * f);
    });
    if (f != 1) return;
    w.set(kBattleAnimLerp, 0);
    w.set(kBattleAnimAdd, kCrashed);
    shake_camera(frames, 40, 25);
    call_play_sound(frames, 29, 0.7, 0, 0);
    call_play_sound(frames, 23, 0.5, 0, 0);
    // land_body_in_struggle: the body lies a little right of the centre.
    land_starworm_body_at(frames, 80);
}

// Global value 0 is the blast's direction.
void spawn_goop_blast(Frames& frames, Sprite& head) {
    const double a = global(frames, kGlobalCounter);
    // The blast starts 80 from the head in its direction of flight. At -90 that is straight above
    // the head, and the picture's angle, direction plus 90, is then 0.
    Sprite& blast = spawn_at(frames, create_Effects, head.get_x() + 80 * cos_degrees(a),
                             head.get_y() + 80 * sin_degrees(a), kLayerBack);
    blast.set_animation("Goop Blast");
    blast.set_animation_speed(9);
    set_value(blast, kEffectsAnimDestroy, 1);
    set_width(blast, 2 * blast.get_scaled_width());
    set_height(blast, 2 * blast.get_scaled_height());
    set_value(blast, kEffectsMoveDir, a);
    set_value(blast, kEffectsMoveSpeed, 500);
    set_value(blast, kEffectsSlowDown, 600);
    blast.set_angle(static_cast<float>(a + 90));
    blast.move_behind(head);
}

// Three effects join in one after another, at 1050, 1090 and 1150, each on its own timer. Without
// a head there are no blasts and no floor hits, but the shaking and the rumble go on.
void spawn_goop_blasts(Frames& frames) {
    const Store w = working(frames);
    Sprite* head = find_head(frames);
    if (head != nullptr && every(frames, LevelTimer::kStruggleGoopBlasts, kGoopSeconds)) {
        spawn_goop_blast(frames, *head);
    }
    if (w.number(kBattleAnimAdd) >= kRumbleFrom) {
        shake_camera(frames, 5);
        // play_struggle_rumble
        if (every(frames, LevelTimer::kStruggleRumble, kRumbleSeconds)) {
            call_play_sound_on_channel(frames, 93, (40 + random(21)) / 100.0, 0, -3, 43);
        }
    }
    if (w.number(kBattleAnimAdd) >= kFloorHitsFrom && head != nullptr &&
        every(frames, LevelTimer::kStruggleFloorHits, kFloorHitSeconds)) {
        const int a = random(400);
        const int b = random(400);
        call_spawn_randoms_all_object69(frames, kFrontLayerName, head->get_x() - 200 + b, head->get_y() - 200 + a,
                                        "#Value2,21,#Value4,2,#Value5,1");
    }
}

}  // namespace starworm_struggle_cpp

void run_starworm_final_struggle(Frames& frames) {
    using namespace starworm_struggle_cpp;
    const Store w = working(frames);
    // Read afresh at each use, because the steps below change the clock within the tick. A copy
    // taken once would miss, for example, the jump from 90 to 200 that starts the reach in the
    // same tick.
    const auto clock = [&w] { return w.number(kBattleAnimAdd); };
    if (w.number(kButtonMasher) == 0) {
        w.set(kBattleAnimAdd, 0);
        w.set(kButtonMasher, 1);
    }
    // The set-up must come before the clock advances, as it is the clock's leaving 0 that keeps it
    // from running again in the bout.
    if (clock() == 0) {
        w.set(kBattleBodyX, w.number(kBattleCenter));
        w.set(kBattleBodyY, w.number(kBattleCenterY) + 64);
        set_parts_value(frames, kRigEasingRate, 10);
        set_parts_value(frames, kRigTurningRate, 10);
        start_final_struggle_bout(frames);
    }
    // Exact comparison works here because the marks are whole numbers that are assigned to the
    // clock, not reached by adding.
    if (std::ranges::find(kHeldMarks, clock()) == std::end(kHeldMarks)) {
        w.add(kBattleAnimAdd, frame_delta * kClockRate);
    }
    if (clock() < kFlickerFrom) w.set(kBattleShakes, 9);
    // Red is drawn anew each tick through the reach as well, since the clock stands at 200 then.
    // From the slam on it keeps the last value drawn.
    if (clock() >= kFlickerFrom && clock() < kSlam) {
        w.set(kBattleShakes, 3);
        w.set(kBattleRed, 255 - random(80));
    }
    if (clock() < kReleased && every(frames, LevelTimer::kStruggleSparks, kSparkSeconds)) spawn_struggle_spark(frames);
    tint_blue(frames);
    if (clock() >= kReachFrom && clock() < kReach) w.set(kBattleAnimAdd, kReach);
    if (clock() == kReach) {
        w.add(kBattleAnimLerp, frame_delta * kReachRate);
        pull_left_hand_to_cockrobin(frames);
    }
    if (clock() >= kSlamFrom && clock() < kSlam) w.set(kBattleAnimAdd, kSlam);
    if (clock() == kSlam) {
        w.add(kBattleAnimLerp, frame_delta * kSlamRate);
        slam_left_hand_down(frames);
    }
    if (clock() >= kCrashFrom && clock() < kCrashMark) {
        w.set(kBattleAnimAdd, kCrashMark);
        w.set(kBattleShakes, 1);
    }
    if (clock() == kCrashMark) {
        w.add(kBattleAnimLerp, frame_delta * kCrashRate);
        drop_body_in_struggle(frames);
    }
    // The release is not checked against the clock: it sets 902 from wherever the clock stands, so
    // it belongs after the crash. Removing it matters, because while it stayed the clock would be
    // put back to 902 every tick and never get to the blasts.
    if (w.has(kStruggleRelease)) {
        w.set(kBattleAnimAdd, kReleased);
        w.set(kBattleShakes, 0);
        w.remove(kStruggleRelease);
    }
    if (clock() >= kBlastsFrom && clock() < kBlastsTo) {
        w.set(kBattleShakes, 6);
        // The direction is drawn before the blasts are spawned, as they read it from this global.
        // Zero or negative angles send them into the upper half, since y grows downward.
        set_global(frames, kGlobalCounter, -random(180));
        spawn_goop_blasts(frames);
    }
}
