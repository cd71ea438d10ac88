// The first form's body language: the pose machine on "anim" with its
// idle sway, the random twitches, the goop pulse and the seven poses of
// moves and phases (rise, body slam, rattle, shove, shiver, hand slam,
// sway). Every pose runs on one frame: its entry when "anim_new" differs,
// its clock, eased steps that jump the clock when their factor reaches
// exactly 1, and the rest pose and idle at its end. Every action works on
// the first-form parts selected by the root; a step that narrows by part
// number or class restores that selection after it.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace beast_poses_cpp {

constexpr double kFullTurn = 360;
// The sine speeds are degrees a second, since they are multiplied by frame_delta. A full turn
// takes about 1.09 s at 330, 0.4 s at 900 and 0.95 s at 380.
constexpr double kPoseSineSpeed = 330;
constexpr double kSwaySineSpeed = 900;
constexpr double kIdleSineSpeed = 380;
// Parts by id beyond the body and hand.
constexpr double kUpperArm = 15;
constexpr double kPart4 = 4;
constexpr double kGoopPart5 = 5;
constexpr double kPart8 = 8;
constexpr double kPart9 = 9;
constexpr double kPart10 = 10;
constexpr double kLimb11 = 11;
constexpr double kPart12 = 12;
constexpr double kLimb13 = 13;
constexpr double kPart3 = 3;


// ---------------------------------------------------------------------------
// Acting on the selected parts: all, by class (by id: on_part, set_part_k).

template <typename Fn>
void each_part(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kPartList), fn);
}
template <typename Fn>
void on_limbs(Frames& frames, Fn&& fn) {
    narrow_each(frames, kPartList, value_equals(kRigPartClass, kBeastClassLimb), fn);
}
// The easing rate governs how the part follows its goal place, the turning rate how it follows its
// goal angle.
void set_rates(Sprite& p, double easing, double turning) {
    set_value(p, kRigEasingRate, easing);
    set_value(p, kRigTurningRate, turning);
}
void set_turn(Frames& frames, double id, double turning) {
    on_part(frames, id, [turning](Sprite& p) { set_value(p, kRigTurningRate, turning); });
}
void set_turn_k(Frames& frames, double id, double turning, double k) {
    on_part(frames, id, [turning, k](Sprite& p) {
        set_value(p, kRigTurningRate, turning);
        set_value(p, kRigAngleOffsetK, k);
    });
}
// Clears the rates of the whole selection. Poses call this first and then give rates to the parts
// they want eased, so a part that an entry does not name stays at 0; called after those lines, it
// would wipe them.
void snap_all(Frames& frames) {
    each_part(frames, [](Sprite& p) { set_rates(p, 0, 0); });
}
// A turning rate of 3 to 5 (one draw).
double random_rate() { return random(3) + 3; }

// ---------------------------------------------------------------------------
// The pose frame.

// The entry runs once per new pose: a pose asked for again continues.
bool enter_pose(Frames& frames) {
    // kWormAnimNew holds the pose last entered. It is brought level here, so the next frame
    // returns false; setting it to a number no pose has, as the body slam does, forces the entry
    // to run again.
    const Store w = working(frames);
    if (w.number(kWormAnimNew) == w.number(kWormAnim)) return false;
    w.set(kWormAnimNew, w.number(kWormAnim));
    return true;
}
void wrap_anim_sine(Frames& frames) {
    const Store w = working(frames);
    // Subtracts a turn instead of setting 0, which keeps the remainder: 363 becomes 3 and the
    // motion does not hitch. One subtraction is enough as long as a frame adds less than 360
    // degrees.
    if (w.number(kWormAnimSine) >= kFullTurn) w.subtract(kWormAnimSine, kFullTurn);
}
// Moves the pose clock, which the windows are tested against, and the sine phase together. Poses
// call it after their entry and before their first window test, so the windows see this frame's
// time.
void advance_pose_clock(Frames& frames, double sine_speed) {
    const Store w = working(frames);
    w.add(kWormAnimAdd, sixtieths());
    w.add(kWormAnimSine, frame_delta * sine_speed);
    wrap_anim_sine(frames);
}
// Idle stands first in kPoseHandlers, so a pose that ends here has already passed it in this
// frame's loop; idle begins on the next frame.
void end_pose(Frames& frames) {
    call_concernb_anim_sine(frames);
    working(frames).set(kWormAnim, kBeastPoseIdle);
}

// A grounded player outside a scene staggers for that many ticks.
void stagger_grounded_player(Frames& frames, double ticks) {
    Sprite& mother = player_controller(frames);
    // A player in the air escapes the stagger altogether: nothing is stored for the landing.
    if (value(mother, kMotherAir) != 0 || player_in_cutscene(frames)) return;
    call_reset_player_state_all_object69(frames);
    call_freeze_player_all_object69(frames);
    // The state and its length are written after the reset and the freeze, so that these values
    // are the ones left standing.
    set_value(mother, kMotherMove1, kStateStagger);
    set_value(mother, kMotherMove3, ticks);
}

// ---------------------------------------------------------------------------
// Twitches and goop.

constexpr const char* kTwitchParts = "13,15,6,10";
// Must match the number of entries in kTwitchParts, because the draw picks an entry by its place
// in that text.
constexpr int kTwitchChoices = 4;

// Counts down to the next twitch, then gives one part from the list a new extra angle. The caller
// must have put the list into kGlobalValueScratch24 and taken this frame's time off the counter
// first.
void update_beast_twitch(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kAnimTwitch) > 0) return;
    // The wait of 10 to 19 sixtieths is added, not set, so the overshoot carries over: from -0.4 a
    // draw of 15 gives 14.6.
    w.add(kAnimTwitch, random(10) + 10);
    // kGlobalScratch7 is used twice, first for the place in the list, 1 to 4, then for the part
    // number found there. A draw of 2 picks "15", the upper arm.
    set_global(frames, kGlobalScratch7, random(kTwitchChoices) + 1);
    const int pick = double_to_int(global(frames, kGlobalScratch7));
    set_global(frames, kGlobalScratch7,
               string_to_int(get_token_default(global_value(frames, kGlobalValueScratch24).text(), pick)));
    const double id = global(frames, kGlobalScratch7);
    // twitch_beast_part, then twitch_beast_long_limb: a long limb's second
    // draw replaces its first.
    on_part(frames, id, [](Sprite& p) { set_value(p, kRigExtraAngle, random(9) - 4); });
    // Both draws range from -4 to 4. The extra angle then stays until the part is picked again or
    // other code changes it.
    narrow_each(
        frames, kPartList,
        [id](const FrameObject& p) {
            return value(p, kRigPartNumber) == id && value(p, kRigPartClass) == kBeastClassLimb;
        },
        [](Sprite& p) { set_value(p, kRigExtraAngle, random(9) - 4); });
}

// Turns the phase in kAnimGoop, which the caller advances by 360 degrees a second, into one pulse
// a second. The body runs a quarter turn behind part 5 and the sac a half turn, so the swelling
// seems to travel through the beast.
void update_beast_goop(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kAnimGoop) >= kFullTurn) w.subtract(kAnimGoop, kFullTurn);
    const double g = w.number(kAnimGoop);
    // The two amounts are also a quarter turn apart. At g = 90 part 5 gets 3 and 0, the body 0 and
    // -3, and the sac -5 and 0.
    on_part(frames, kGoopPart5, [g](Sprite& p) { swell_beast_part(p, 3 * sin_degrees(g), 3 * sin_degrees(g - 90)); });
    on_part(frames, kBeastBodyPart,
            [g](Sprite& p) { swell_beast_part(p, 3 * sin_degrees(g - 90), 3 * sin_degrees(g - 180)); });
    // The dying form's goop keeps its last size.
    if (w.number(kMeBehave1) == kBeastFirstDeath) return;
    on_part(frames, kBeastGoopSac,
            [g](Sprite& p) { swell_beast_part(p, 5 * sin_degrees(g - 180), 5 * sin_degrees(g - 270)); });
}

// ---------------------------------------------------------------------------
// Pose 1, idle: no end, no reset.

void start_beast_pose_idle(Frames& frames) {
    // Only rates are set on entry; the goals follow on each frame from the sine phase.
    set_turn(frames, kBeastBodyPart, 3.5);
    for (double id : {kLimb11, kLimb13}) on_part(frames, id, [](Sprite& p) { set_rates(p, 2, 2); });
    set_turn(frames, kPart10, 0);
}

void run_beast_pose_idle(Frames& frames) {
    const Store w = working(frames);
    if (enter_pose(frames)) start_beast_pose_idle(frames);
    w.add(kWormAnimSine, frame_delta * kIdleSineSpeed);
    wrap_anim_sine(frames);
    const double s = w.number(kWormAnimSine);
    on_part(frames, kBeastBodyPart, [s](Sprite& p) { set_value(p, kRigGoalAngle, 5 * sin_degrees(s)); });
    // An angle of s + 270 has the same sine as s - 90, so the upper arm swings in step with parts
    // 9, 12 and 3, a quarter turn behind the body. Part 8 trails them by another 25 degrees.
    set_part_k(frames, kUpperArm, 3 * sin_degrees(s + 270));
    set_part_k(frames, kPart9, 2 * sin_degrees(s - 90));
    set_part_k(frames, kPart8, 2 * sin_degrees(s - 115));
    // Six swings to one of the body's. Because 6 is a whole number, the wrap from 360 to 0 causes
    // no jump: it is six full turns here.
    set_part_k(frames, kPart10, 2 * sin_degrees(6 * s));
    for (double id : {kPart12, kPart3}) set_part_k(frames, id, 2 * sin_degrees(s - 90));
}

// ---------------------------------------------------------------------------
// Pose 2, rise: the body turns up from -145 degrees and rises 100 pixels
// while the hand slides in; the landing shakes the view.

constexpr double kRiseEase = 25;
constexpr double kRiseLanded = 35;
constexpr double kRiseEnd = 60;
constexpr double kRiseSlowMotion = 40;

// The parts that trail behind in the rise. The body and hand are left out because their goals are
// worked out frame by frame, and easing on top would make them lag.
bool follows_in_rise(const Sprite& p) {
    const double id = value(p, kRigPartNumber);
    return id != kBeastBodyPart && id != kBeastHandPart && id != kPart12 && id != kPart3 &&
           value(p, kRigPartClass) != kBeastClassTip;
}
// Leaves just 11 and 13 among the whole part numbers. It goes by number, while on_limbs goes by
// class.
bool is_long_limb_id(const FrameObject& p) {
    const double id = value(p, kRigPartNumber);
    return id >= kLimb11 && id != kPart12 && id <= kLimb13;
}

// The pose has three stretches: easing while the clock is below 25, one landing frame that moves
// it to 35, and a settling time up to 60.
void run_beast_pose_rise(Frames& frames) {
    const Store w = working(frames);
    if (enter_pose(frames)) {
        call_play_sound_all_object69(frames, 80, 0.4, 0, -4);
        call_concernb_anim_sine(frames);
        snap_all(frames);
        on_part(frames, kBeastBodyPart, [](Sprite& p) { set_value(p, kRigGoalAngle, -145); });
    }
    advance_pose_clock(frames, kPoseSineSpeed);
    // For the first 5 units the rates from snap_all stay at 0, so the parts take up the tilted
    // starting pose before they begin to trail.
    if (pose_clock(frames) >= 5) {
        each_part(frames, [](Sprite& p) {
            if (follows_in_rise(p)) set_rates(p, 12, 12);
        });
    }
    // Runs from just above 0 to just below 1 and is used only while easing. At clock 12.5 it is
    // 0.5: the body is turned -72.5 degrees and sits 50 pixels below its rest.
    const double t = pose_clock(frames) / kRiseEase;
    // rise_beast_body
    if (pose_clock(frames) < kRiseEase) {
        on_part(frames, kBeastBodyPart, [&w, t](Sprite& p) {
            set_value(p, kRigGoalAngle, 145 * t - 145);
            set_value(p, kRigGoalY, (w.number(kWormBodyY) + 100) - 100 * t);
        });
    } else if (pose_clock(frames) < kRiseLanded) {
        on_part(frames, kBeastBodyPart, [&w](Sprite& p) {
            set_value(p, kRigGoalY, w.number(kWormBodyY));
            set_value(p, kRigGoalAngle, 0);
        });
        // Landing is the first frame at 25 or later. Putting the clock at 35 closes this branch,
        // so the shake and sounds come once and 25 units remain until the end.
        w.set(kWormAnimAdd, kRiseLanded);
        shake_camera(frames, 35, 30);
        call_play_sound_all_object69(frames, 23, 0.6, 0, -4);
        call_play_sound_all_object69(frames, 54, 0.6, 0, -6);
        call_play_sound_all_object69(frames, 113, 0.6, 0, -4);
        set_global(frames, kGlobalSlowMotion, kRiseSlowMotion);
    }
    const bool easing = pose_clock(frames) < kRiseEase;
    // Read after the jump above. The exact comparison holds because the clock was set to this very
    // number, and it fails on the next frame once time has been added.
    const bool landed = pose_clock(frames) == kRiseLanded;
    // rise_beast_upper_arm, rise_beast_long_limbs, rise_beast_hand
    if (easing) set_part_k(frames, kUpperArm, 110 - 110 * t);
    if (landed) set_part_k(frames, kUpperArm, 0);
    if (easing || landed) {
        narrow_each(frames, kPartList, is_long_limb_id,
                    [easing, t](Sprite& p) { set_value(p, kRigAngleOffsetK, easing ? 80 * t - 80 : 0); });
        on_part(frames, kBeastHandPart, [&w, easing, t](Sprite& p) {
            // The hand starts 500 pixels left of its rest and 600 below it. The landing frame
            // writes the rest place itself, since t stops short of 1.
            set_value(p, kRigGoalX, easing ? (w.number(kWormHandX) - 500) + 500 * t : w.number(kWormHandX));
            set_value(p, kRigGoalY, easing ? (w.number(kWormHandY) + 600) - 600 * t : w.number(kWormHandY));
        });
    }
    // The body and hand keep these rates for the rest of the pose. The parts that follows_in_rise
    // accepts get 12 again on the next frame, because that step keeps running.
    if (landed) {
        each_part(frames, [](Sprite& p) {
            if (value(p, kRigPartNumber) != kPart10) set_rates(p, 4, 4);
        });
    }
    if (pose_clock(frames) >= kRiseEnd) {
        w.set(kWormAnimAdd, 0);
        w.set(kWormAnim, kBeastPoseIdle);
        w.set(kWormAnimSine, 0);
        call_concernb_anim_sine(frames);
    }
}

// ---------------------------------------------------------------------------
// Pose 3, body slam: two swings; the second staggers a grounded player.

constexpr double kSlamSwingFrom = 25;
constexpr double kSlamImpact = 100;
constexpr double kSlamEnd = 120;
constexpr double kBodySlamStagger = 260;

void start_beast_pose_body_slam(Frames& frames) {
    // kWormAnimVal is 0 for the first swing and 1 for the second. The second entry skips the rest
    // pose and goes on from where the first impact left the beast.
    if (working(frames).number(kWormAnimVal) == 0) call_concernb_anim_sine(frames);
    snap_all(frames);
    on_limbs(frames, [](Sprite& p) {
        set_rates(p, 8, 5);
        set_value(p, kRigAngleOffsetK, -45);
        p.set_angle(90);
    });
    on_part(frames, kBeastHandPart, [](Sprite& p) {
        set_value(p, kRigTurningRate, 2);
        set_value(p, kRigGoalAngle, 5);
    });
    set_turn_k(frames, kUpperArm, 2, 6);
    on_part(frames, kBeastBodyPart, [](Sprite& p) {
        set_value(p, kRigTurningRate, 9);
        set_value(p, kRigGoalAngle, -45);
    });
    // Each side part draws its own rate of 3, 4 or 5, so they do not lean back in step.
    set_turn(frames, kPart8, random_rate());
    set_turn(frames, kPart4, random_rate());
    set_turn_k(frames, kPart9, random_rate(), 30);
    set_turn(frames, kGoopPart5, 7);
}

// Runs on the impact frame of both swings. The first impact sets the pose up to start over; the
// second settles the body and lets the clock run on to the end.
void land_beast_body_slam(Frames& frames) {
    const Store w = working(frames);
    const bool second = w.number(kWormAnimVal) == 1;
    // The intro plays this pose too and its phase also passes this test; there it is the scene
    // test in stagger_grounded_player that can hold the stagger back.
    if (second && w.number(kMeBehave1) < kBeastFirstDeath) stagger_grounded_player(frames, kBodySlamStagger);
    on_part(frames, kUpperArm, [](Sprite& p) {
        set_value(p, kRigTurningRate, 0);
        set_value(p, kRigAngleOffsetK, 0);
        p.set_angle(0);
    });
    on_part(frames, kBeastHandPart, [](Sprite& p) { p.set_angle(0); });
    on_limbs(frames, [](Sprite& p) { set_value(p, kRigAngleOffsetK, 0); });
    for (double id : {kPart8, kPart9}) on_part(frames, id, [](Sprite& p) { p.set_angle(45); });
    if (second) {
        // settle_beast_body
        on_part(frames, kBeastBodyPart, [](Sprite& p) {
            set_value(p, kRigTurningRate, 6);
            set_value(p, kRigGoalAngle, -10);
        });
    }
    if (w.number(kWormAnimVal) == 0) {
        // The pose starts over for the second slam, its entry without the
        // reset.
        w.set(kWormAnimAdd, 0);
        // Pose numbers start at 1, so -1 matches none of them and enter_pose runs the entry again
        // on the next frame.
        w.set(kWormAnimNew, -1);
        w.add(kWormAnimVal, 1);
    }
}

void swing_beast_body_down(Frames& frames) {
    // Order matters: this clears the rates first, and the lines below give turning rates back to
    // the side parts and the upper arm.
    each_part(frames, [](Sprite& p) {
        const double id = value(p, kRigPartNumber);
        if (id != kGoopPart5 && id != kBeastHandPart) set_rates(p, 0, 0);
    });
    for (double id : {kPart8, kPart4, kPart9}) set_turn(frames, id, 8);  // loosen_beast_side_parts
    on_part(frames, kBeastHandPart, [](Sprite& p) { set_value(p, kRigGoalAngle, -5); });
    set_turn_k(frames, kUpperArm, 12, 0);
    const double l = cap_lerp(frames);
    // Swings the body from the -45 of the entry to 10 at the impact; halfway, at l = 0.5, it is at
    // -17.5.
    on_part(frames, kBeastBodyPart, [l](Sprite& p) { set_value(p, kRigGoalAngle, 55 * l - 45); });
    if (!step_done(frames, kSlamImpact)) return;
    shake_camera(frames, 20, 20);
    call_play_sound_all_object69(frames, 23, 0.6, 0, -4);
    call_play_sound_all_object69(frames, 113, 0.6, 0, -4);
    call_play_sound_all_object69(frames, 54, 0.7, 0, -6);
    land_beast_body_slam(frames);
}

void run_beast_pose_body_slam(Frames& frames) {
    if (enter_pose(frames)) start_beast_pose_body_slam(frames);
    advance_pose_clock(frames, kPoseSineSpeed);
    if (in_pose_window(frames, kSlamSwingFrom, kSlamImpact)) {
        // At 10 a second the factor fills in about a tenth of a second, so the swing is over long
        // before the clock would reach 100 by itself.
        working(frames).add(kWormAnimLerp, frame_delta * 10);
        swing_beast_body_down(frames);
    }
    if (pose_clock(frames) >= kSlamEnd) end_pose(frames);
}

// ---------------------------------------------------------------------------
// Poses 4 and 5, rattle and shove: the long limbs and part 10 rattle; the
// rattle shakes the view and straightens, the shove throws the body left
// and slides core 2 out.

constexpr double kRattleSoundBefore = 45;
constexpr double kCoreSlideLimit = -350;
constexpr double kCoreSlideSpeed = 1100;
constexpr double kShovedCore = 2;

// Draws new offsets on each frame with the turning rate at 0, so the parts jolt rather than ease.
// Limbs get -20 to -10 and part 10 gets the mirrored 10 to 20.
void rattle_limbs(Frames& frames) {
    on_limbs(frames, [](Sprite& p) {
        set_value(p, kRigTurningRate, 0);
        set_value(p, kRigAngleOffsetK, random(11) - 20);
    });
    on_part(frames, kPart10, [](Sprite& p) {
        set_value(p, kRigTurningRate, 0);
        set_value(p, kRigAngleOffsetK, 20 - random(11));
    });
}
void rattle_beast_limbs(Frames& frames) {
    // The rattle window opens at 35, so the sound can only begin within the window's first 10
    // units.
    if (once(frames, LevelMarker::kBeastRattleSound, pose_clock(frames) < kRattleSoundBefore)) {
        call_play_sound_all_object69(frames, 115, 1, 0, -2);
    }
    rattle_limbs(frames);
}

void start_beast_pose_rattle(Frames& frames) {
    snap_all(frames);
    on_limbs(frames, [](Sprite& p) {
        set_value(p, kRigTurningRate, 5);
        set_value(p, kRigAngleOffsetK, -20);
    });
    set_turn_k(frames, kUpperArm, 3, 40);
    on_part(frames, kBeastBodyPart, [](Sprite& p) {
        set_value(p, kRigTurningRate, 7);
        set_value(p, kRigGoalAngle, -55);
    });
    set_turn_k(frames, kPart8, random_rate(), 35);
    set_turn(frames, kPart4, random_rate());
    set_turn_k(frames, kPart9, random_rate(), 50);
}

void run_beast_pose_rattle(Frames& frames) {
    const Store w = working(frames);
    if (enter_pose(frames)) {
        call_concernb_anim_sine(frames);
        start_beast_pose_rattle(frames);
    }
    advance_pose_clock(frames, kPoseSineSpeed);
    if (in_pose_window(frames, 35, 110)) {
        shake_camera(frames, 20, 10);
        rattle_beast_limbs(frames);
    }
    if (in_pose_window(frames, 110, 120)) {
        // Moves the clock to where the next window opens, so the straightening follows without a
        // wait.
        w.set(kWormAnimAdd, 120);
        // calm_beast_limbs
        on_limbs(frames, [](Sprite& p) {
            set_value(p, kRigTurningRate, 2);
            set_value(p, kRigAngleOffsetK, 0);
        });
        set_turn_k(frames, kPart10, 2, 0);
    }
    if (in_pose_window(frames, 120, 160)) {
        // Closes this window after one pass, leaving 25 units for the body to ease upright before
        // the end at 185.
        w.set(kWormAnimAdd, 160);
        // straighten_beast_body
        on_part(frames, kBeastBodyPart, [](Sprite& p) {
            set_value(p, kRigTurningRate, 4);
            set_value(p, kRigGoalAngle, 0);
        });
        for (double id : {kPart8, kPart9}) set_turn_k(frames, id, 4, 0);
        set_turn(frames, kUpperArm, 4);
    }
    if (pose_clock(frames) >= 185) end_pose(frames);
}

void push_out(Frames& frames, double id, double offset) {
    on_part(frames, id, [offset](Sprite& p) {
        set_value(p, kRigEasingRate, random_rate());
        set_value(p, kRigOffsetX, offset);
    });
}

// Winds up against the coming throw: the body draws back 64 pixels right and 32 up, and the side
// parts are pushed right, before shove_beast_body sends them left.
void start_beast_pose_shove(Frames& frames) {
    const Store w = working(frames);
    snap_all(frames);
    on_limbs(frames, [](Sprite& p) {
        set_value(p, kRigTurningRate, 2);
        set_value(p, kRigAngleOffsetK, -10);
    });
    set_turn_k(frames, kUpperArm, 2.5, 20);
    on_part(frames, kBeastBodyPart, [&w](Sprite& p) {
        set_value(p, kRigEasingRate, 3);
        set_value(p, kRigGoalX, w.number(kWormBodyX) + 64);
        set_value(p, kRigGoalY, w.number(kWormBodyY) - 32);
        set_value(p, kRigTurningRate, 3);
        set_value(p, kRigGoalAngle, 5);
    });
    push_out(frames, kPart8, 30);
    push_out(frames, kPart4, 60);
    push_out(frames, kPart9, 40);
    push_out(frames, kGoopPart5, 40);
}

void slide_out_core_2(Frames& frames) {
    each_instance_where(
        frames, kObject162List,
        [](const FrameObject& o) {
            return value(o, kObject162Kind) == kObject162KindBeastCore && value(o, kBeastCoreNumber) == kShovedCore;
        },
        [](Sprite& core) {
            // The limit is tested before the step, so the last step may go a little past it: at 60
            // frames a second a slide of -345 becomes about -363 and stops there.
            if (value(core, kBeastCoreSlide) > kCoreSlideLimit) add_value(core, kBeastCoreSlide, -frame_delta * kCoreSlideSpeed);
        });
}

// Throws the body and side parts left as the factor grows. The limbs and rates are set anew each
// frame, because the rattle before it left the limbs with other values.
void shove_beast_body(Frames& frames) {
    const Store w = working(frames);
    const double sound_x = reference_object(frames).get_x() + 800;
    // A factor of 0 marks the first frame of the throw. The test has to stay above the line that
    // advances the factor, or the shake and the sounds would be missed.
    if (pose_lerp(frames) == 0) {
        shake_camera(frames, 15, 20);
        call_play_sound_all_object69(frames, 110, 0.75, sound_x, 0);
        call_play_sound_all_object69(frames, 96, 0.95, sound_x, 0);
    }
    w.add(kWormAnimLerp, frame_delta * 10);
    snap_all(frames);
    const double l = cap_lerp(frames);
    slide_out_core_2(frames);
    on_limbs(frames, [](Sprite& p) {
        set_value(p, kRigTurningRate, 6);
        set_value(p, kRigAngleOffsetK, 10);
    });
    // Reaches at full factor. Part 8, for example, goes from 0 to -80 pixels, passing -40 at l =
    // 0.5.
    for (const auto& part_reach : {std::pair{kPart8, -80.0}, {kPart4, -100.0}, {kPart9, -30.0}, {kGoopPart5, -60.0}}) {
        const double reach = part_reach.second;
        on_part(frames, part_reach.first, [reach, l](Sprite& p) { set_value(p, kRigOffsetX, reach * l); });
    }
    const double rest = w.number(kWormBodyX);
    // The body runs from 60 pixels right of its rest to 300 left of it; at l = 0.5 it is 120 left.
    on_part(frames, kBeastBodyPart,
            [rest, l](Sprite& p) { set_value(p, kRigGoalX, (rest + 60) + ((rest - 300) - (rest + 60)) * l); });
    // The result is not needed: finishing moves the clock to 200, and the window tests in
    // run_beast_pose_shove do the rest.
    step_done(frames, 200);
}

// Runs during the throw and on until 230. The draws are -2 to 2 for the body's angle and -3 to 3
// for the other parts' offsets, centred on 0 so that the beast shakes in place.
void tremble_beast_parts(Frames& frames) {
    on_part(frames, kBeastBodyPart, [](Sprite& p) { set_value(p, kRigGoalAngle, random(5) - 2); });
    for (double id : {kUpperArm, kPart8, kPart4, kPart9, kGoopPart5}) {
        on_part(frames, id, [](Sprite& p) { set_value(p, kRigAngleOffsetK, random(7) - 3); });
    }
}

void recover_beast_pose(Frames& frames) {
    const Store w = working(frames);
    each_part(frames, [](Sprite& p) {
        set_rates(p, 12, 12);
        set_value(p, kRigAngleOffsetK, 0);
    });
    // Comes after the loop over the whole selection, which has just given part 10 the rates of the
    // others.
    on_part(frames, kPart10, [](Sprite& p) { set_rates(p, 0, 0); });
    on_part(frames, kBeastBodyPart, [&w](Sprite& p) {
        set_value(p, kRigGoalX, w.number(kWormBodyX));
        set_value(p, kRigGoalY, w.number(kWormBodyY));
    });
}

// The windows overlap on purpose of order: the throw comes before the tremble within a frame, and
// recovery waits until the tremble has stopped at 230, since both write the same angle offsets.
void run_beast_pose_shove(Frames& frames) {
    if (enter_pose(frames)) {
        call_concernb_anim_sine(frames);
        start_beast_pose_shove(frames);
    }
    advance_pose_clock(frames, kPoseSineSpeed);
    if (in_pose_window(frames, 25, 100)) rattle_limbs(frames);  // rattle_beast_limbs_quietly
    if (in_pose_window(frames, 100, 200)) shove_beast_body(frames);
    if (in_pose_window(frames, 100, 230)) tremble_beast_parts(frames);
    if (pose_clock(frames) >= 230) recover_beast_pose(frames);
    if (pose_clock(frames) >= 260) end_pose(frames);
}

// ---------------------------------------------------------------------------
// Poses 6 and 8, shiver and sway.

void shiver_beast_parts(Frames& frames) {
    ease(frames, 0.5);
    // The rates are cleared on each frame of the shiver, so the small draws below, -2 to 2 for the
    // parts and -1 to 1 for the body, are not smoothed away.
    snap_all(frames);
    on_limbs(frames, [](Sprite& p) { set_value(p, kRigAngleOffsetK, random(5) - 2); });
    for (double id : {kUpperArm, kPart8, kPart4, kPart9, kGoopPart5}) {
        on_part(frames, id, [](Sprite& p) { set_value(p, kRigAngleOffsetK, random(5) - 2); });
    }
    on_part(frames, kBeastBodyPart, [](Sprite& p) { set_value(p, kRigGoalAngle, random(3) - 1); });
    step_done(frames, 200);
}

// Runs on each frame from 200 to the end, easing the beast back to rest before end_pose takes over
// at 220.
void recover_beast_shiver(Frames& frames) {
    const Store w = working(frames);
    each_part(frames, [](Sprite& p) {
        set_rates(p, 8, 8);
        set_value(p, kRigAngleOffsetK, 0);
    });
    on_part(frames, kBeastBodyPart, [&w](Sprite& p) {
        set_value(p, kRigGoalX, w.number(kWormBodyX));
        set_value(p, kRigGoalY, w.number(kWormBodyY));
    });
}

void run_beast_pose_shiver(Frames& frames) {
    if (enter_pose(frames)) call_concernb_anim_sine(frames);
    advance_pose_clock(frames, kPoseSineSpeed);
    if (in_pose_window(frames, 1, 200)) shiver_beast_parts(frames);
    if (pose_clock(frames) >= 200) recover_beast_shiver(frames);
    if (pose_clock(frames) >= 220) end_pose(frames);
}

constexpr double kSwaySoundSeconds = 0.6;

// The upper arm, part 10 and the limbs are kept out, so they stay at the rates of 0 from snap_all.
bool sways_fast(const Sprite& p) {
    const double id = value(p, kRigPartNumber);
    return id != kUpperArm && id != kPart10 && value(p, kRigPartClass) != kBeastClassLimb;
}

void update_beast_sway_sound(Frames& frames) {
    wrap_anim_sine(frames);
    // One turn of the sway takes 0.4 s, so the sound comes once every one and a half turns.
    if (every(frames, LevelTimer::kBeastSwaySound, kSwaySoundSeconds)) {
        call_play_sound_all_object69(frames, 80, 0.3, reference_object(frames).get_x() + 800, -3);
    }
}

// Moves the body around an oval centred 60 pixels left of its rest and 20 below it, reaching 40 to
// the sides and 20 up and down. At s = 90 it is 100 left and 40 below, with an angle of 0.
void sway_beast_body(Frames& frames) {
    const Store w = working(frames);
    const double s = w.number(kWormAnimSine);
    on_part(frames, kBeastBodyPart, [&w, s](Sprite& p) {
        set_value(p, kRigGoalX, w.number(kWormBodyX) - 60 + 40 * sin_degrees(s - 180));
        set_value(p, kRigGoalY, w.number(kWormBodyY) + 20 + 20 * sin_degrees(s));
        set_value(p, kRigGoalAngle, 2.5 * sin_degrees(s - 90));
    });
    on_limbs(frames, [s](Sprite& p) { set_value(p, kRigAngleOffsetK, 2.5 * sin_degrees(s + 90)); });
}

void run_beast_pose_sway(Frames& frames) {
    const Store w = working(frames);
    if (enter_pose(frames)) {
        call_concernb_anim_sine(frames);
        // start_beast_pose_sway
        snap_all(frames);
        each_part(frames, [](Sprite& p) {
            if (sways_fast(p)) set_rates(p, 15, 15);
        });
    }
    // The sway's phase wraps with its sound, after the clock.
    w.add(kWormAnimAdd, sixtieths());
    w.add(kWormAnimSine, frame_delta * kSwaySineSpeed);
    update_beast_sway_sound(frames);
    if (pose_clock(frames) < 200) sway_beast_body(frames);
    if (pose_clock(frames) >= 200) end_pose(frames);
}

// ---------------------------------------------------------------------------
// Pose 7, hand slam: the beast leans back, then the hand swings far left
// and down; the impact staggers a grounded player in any phase.

constexpr double kHandSlamStagger = 100;

void start_beast_pose_hand_slam(Frames& frames) {
    snap_all(frames);
    // The body, upper arm, part 10 and limbs keep a turning rate of 0, because the wind-up drives
    // the first two and the limbs directly by its factor.
    each_part(frames, [](Sprite& p) {
        const double id = value(p, kRigPartNumber);
        if (id != kUpperArm && id != kPart10 && id != kBeastBodyPart && value(p, kRigPartClass) != kBeastClassLimb) {
            set_value(p, kRigTurningRate, 12);
        }
    });
}

// Leans the body to -12 and the limbs to 15. strike_beast_hand_slam starts from these same
// numbers, so a change here needs the same change there.
void wind_up_beast_hand_slam(Frames& frames) {
    const double l = cap_lerp(frames);
    on_part(frames, kBeastBodyPart, [l](Sprite& p) { set_value(p, kRigGoalAngle, -12 * l); });
    on_limbs(frames, [l](Sprite& p) { set_value(p, kRigAngleOffsetK, 15 * l); });
    set_part_k(frames, kUpperArm, 3 - random(7));
    step_done(frames, 100);
}

// The blow leaves the body at -110; from there it eases to -80, where the recovery later picks it
// up.
void land_beast_hand_slam(Frames& frames) {
    stagger_grounded_player(frames, kHandSlamStagger);
    on_part(frames, kBeastBodyPart, [](Sprite& p) {
        set_value(p, kRigGoalAngle, -80);
        set_value(p, kRigTurningRate, 4);
    });
    on_limbs(frames, [](Sprite& p) {
        set_value(p, kRigAngleOffsetK, 0);
        set_value(p, kRigTurningRate, 4);
    });
    set_turn_k(frames, kPart10, 4, 0);
}

void set_offsets_and_rate(Frames& frames, double id, double f, double g, double easing) {
    on_part(frames, id, [f, g, easing](Sprite& p) {
        set_value(p, kRigOffsetX, f);
        set_value(p, kRigOffsetY, g);
        set_value(p, kRigEasingRate, easing);
    });
}

void strike_beast_hand_slam(Frames& frames) {
    const Store w = working(frames);
    if (once(frames, LevelMarker::kBeastHandSlamStrike, true)) call_play_sound_all_object69(frames, 80, 0.75, 0, -4);
    // Takes parts 8 and 9, both ends included.
    narrow_each(
        frames, kPartList,
        [](const FrameObject& p) { return value(p, kRigPartNumber) >= kPart8 && value(p, kRigPartNumber) <= kPart9; },
        [](Sprite& p) { set_value(p, kRigAngleOffsetK, 90); });
    on_part(frames, kBeastHandPart, [&w](Sprite& p) {
        set_value(p, kRigGoalX, w.number(kWormHandX) - 600);
        set_value(p, kRigGoalY, w.number(kWormHandY) - 280);
        set_value(p, kRigGoalAngle, -35);
        set_rates(p, 6, 8);
    });
    set_turn_k(frames, kUpperArm, 9, 60);
    const double l = cap_lerp(frames);
    on_part(frames, kBeastBodyPart, [&w, l](Sprite& p) {
        // Goes on from the wind-up's -12 without a jump and ends at -110. The limbs likewise go
        // from 15 to -40.
        set_value(p, kRigGoalAngle, -12 - 98 * l);
        set_value(p, kRigEasingRate, 9);
        set_value(p, kRigGoalX, w.number(kWormBodyX) - 170 * l);
        set_value(p, kRigGoalY, w.number(kWormBodyY) + 40 * l);
    });
    on_limbs(frames, [l](Sprite& p) { set_value(p, kRigAngleOffsetK, 15 - 55 * l); });
    set_part_k(frames, kPart10, 40 * l);
    set_offsets_and_rate(frames, kGoopPart5, -100, -100, 8);
    set_offsets_and_rate(frames, kPart4, -200, -200, 8);
    // Everything below belongs to the impact and runs on the one frame that completes the step;
    // the clock then leaves this window.
    if (!step_done(frames, 200)) return;
    w.insert(kMeBoom, 0);
    shake_camera(frames, 40, 40);
    call_play_sound_all_object69(frames, 23, 0.6, 0, -4);
    call_play_sound_all_object69(frames, 114, 0.6, 0, -4);
    call_play_sound_all_object69(frames, 54, 0.5, 0, -6);
    call_play_sound_all_object69(frames, 117, 0.8, 0, -4);
    land_beast_hand_slam(frames);
}

void jitter_beast_hand(Frames& frames) {
    set_part_k(frames, kUpperArm, 3 - random(7));
    on_part(frames, kBeastHandPart, [](Sprite& p) {
        // Gives -38 to -32, centred on the -35 the strike asked for, so the hand quivers where it
        // landed.
        set_value(p, kRigGoalAngle, -32 - random(7));
        set_value(p, kRigTurningRate, 0);
    });
}

// Raises the body by its goal angle rather than by the clock: from -80 at 180 degrees a second it
// takes about 0.44 s, some 27 units, well inside the window from 260 to 320.
void recover_beast_hand_slam(Frames& frames) {
    const Store w = working(frames);
    on_part(frames, kBeastBodyPart, [&w](Sprite& p) {
        set_rates(p, 9, 0);
        add_value(p, kRigGoalAngle, frame_delta * 180);
        set_value(p, kRigGoalX, w.number(kWormBodyX));
        set_value(p, kRigGoalY, w.number(kWormBodyY));
    });
    // finish_beast_hand_slam
    on_part(frames, kBeastBodyPart, [&frames, &w](Sprite& p) {
        // Reads the angle just advanced above. Once it reaches 0 or passes it, the angle is set to
        // exactly 0 and the clock to 320, which closes the window and makes the shake happen once.
        if (value(p, kRigGoalAngle) < 0) return;
        set_value(p, kRigGoalAngle, 0);
        w.set(kWormAnimAdd, 320);
        shake_camera(frames, 20);
    });
    each_part(frames, [](Sprite& p) {
        const double id = value(p, kRigPartNumber);
        // The body and parts 8 and 9 are passed over here because they get rates of their own.
        if (id == kBeastBodyPart || id == kPart8 || id == kPart9) return;
        set_rates(p, 9, 9);
        set_value(p, kRigAngleOffsetK, 0);
    });
    for (double id : {kPart8, kPart9}) set_turn_k(frames, id, 2, 0);
    for (double id : {kPart4, kGoopPart5}) {
        on_part(frames, id, [](Sprite& p) {
            set_value(p, kRigOffsetX, 0);
            set_value(p, kRigOffsetY, 0);
        });
    }
    on_part(frames, kBeastHandPart, [&w](Sprite& p) {
        set_value(p, kRigGoalX, w.number(kWormHandX));
        set_value(p, kRigEasingRate, 3);
        set_value(p, kRigGoalY, w.number(kWormHandY));
    });
    on_part(frames, kPart10, [](Sprite& p) { set_rates(p, 0, 0); });
    // Must follow the loop over the selection, which clears the upper arm's offset; here it is set
    // to 40 with a slower rate.
    set_turn_k(frames, kUpperArm, 5, 40);
}

void run_beast_pose_hand_slam(Frames& frames) {
    const Store w = working(frames);
    if (enter_pose(frames)) {
        call_concernb_anim_sine(frames);
        start_beast_pose_hand_slam(frames);
    }
    advance_pose_clock(frames, kPoseSineSpeed);
    if (in_pose_window(frames, 1, 100)) {
        // At 0.85 a second the wind-up takes about 1.18 s, or some 71 units, so the step finishes
        // before the clock reaches 100 by itself.
        w.add(kWormAnimLerp, frame_delta * 0.85);
        wind_up_beast_hand_slam(frames);
    }
    if (in_pose_window(frames, 100, 200)) {
        // The strike is seven times faster than the wind-up: about a sixth of a second, or 10
        // units.
        w.add(kWormAnimLerp, frame_delta * 6);
        strike_beast_hand_slam(frames);
    }
    if (in_pose_window(frames, 200, 260)) jitter_beast_hand(frames);
    if (in_pose_window(frames, 260, 320)) recover_beast_hand_slam(frames);
    if (pose_clock(frames) >= 340) end_pose(frames);
}

// ---------------------------------------------------------------------------

using PoseHandler = void (*)(Frames&);
// Ordered by pose number, starting with kBeastPoseIdle. The loop in run_ivory_beast_poses counts
// along with it, so a handler in the wrong place would answer to another pose.
constexpr PoseHandler kPoseHandlers[] = {
    run_beast_pose_idle,   run_beast_pose_rise,   run_beast_pose_body_slam, run_beast_pose_rattle,
    run_beast_pose_shove,  run_beast_pose_shiver, run_beast_pose_hand_slam, run_beast_pose_sway,
};

}  // namespace beast_poses_cpp

// Runs the twitches, the goop and then the pose for one frame. The order leaves the pose the last
// word on any rig value they share.
void run_ivory_beast_poses(Frames& frames) {
    using namespace beast_poses_cpp;
    const Store w = working(frames);
    // Twitches belong to idle alone; their counter stands still during the other poses and goes on
    // from there afterwards.
    if (w.number(kWormAnim) <= kBeastPoseIdle) {
        set_global(frames, kGlobalScratch11, 0);
        global_value(frames, kGlobalValueScratch24).set_string(kTwitchParts);
        w.subtract(kAnimTwitch, sixtieths());
        update_beast_twitch(frames);
    }
    // The goop keeps pulsing through each pose. The phase may pass 360 here, and update_beast_goop
    // wraps it before using it.
    w.add(kAnimGoop, frame_delta * 360);
    update_beast_goop(frames);
    double pose = kBeastPoseIdle;
    for (PoseHandler handler : kPoseHandlers) {
        // kWormAnim is read again for each handler. The shown poses switch only to idle, which the
        // loop has passed by then, so no second pose runs in the same frame.
        if (w.number(kWormAnim) == pose) handler(frames);
        pose += 1;
    }
}
