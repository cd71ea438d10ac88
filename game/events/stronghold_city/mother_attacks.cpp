// The city boss's creature attacking where it stands: the tail slam, whose
// tail hurts on contact from the strike on and which ends in a turn toward
// the player, and the head shots from the opened head.
#include <string>

#include "game/definitions/creators.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace mother_attacks_cpp {

// The tail slam's timer: the wind-up to 50 (at 30 per second), the
// warning's window [50, 55), the slam from 58 (the timer then jumps to 75),
// the end pose from 120 and the end at 155.
constexpr double kStrikeAt = 50;
constexpr double kWarningTo = 55;
constexpr double kSlamFrom = 58;
// Serves both as the end of the swing and as the value slam_tail writes into the clock. The two
// must stay equal, since the jump is what stops the swing and keeps the slam from repeating.
constexpr double kSlamDone = 75;
constexpr double kSettleAt = 120;
constexpr double kSlamEnd = 155;
constexpr double kTailDamage = 10;
constexpr MotherPose kSlamWindUpPose[] = {
    {kMotherRear, kCityRigEasing, 2},  {kMotherRear, kRigOffsetY, -40},    {kMotherTorso, kCityRigEasing, 2},
    {kMotherTorso, kRigOffsetX, -120}, {kMotherTorso, kRigOffsetY, 70},    {kMotherNeck, kCityRigEasing, 8},
    {kMotherNeck, kCityRigTurning, 4}, {kMotherNeck, kRigAngleOffsetK, 10}, {kMotherHead, kCityRigEasing, 8},
    {kMotherHead, kCityRigTurning, 4}, {kMotherHead, kRigAngleOffsetK, 10},
};
constexpr MotherPose kStrikePose[] = {
    {kMotherRear, kCityRigEasing, 15},   {kMotherRear, kRigOffsetY, 70},      {kMotherTorso, kCityRigEasing, 12},
    {kMotherTorso, kRigOffsetX, 0},      {kMotherTorso, kRigOffsetY, 0},      {kMotherTorso, kCityRigTurning, 8},
    {kMotherTorso, kRigAngleOffsetK, -20}, {kMotherNeck, kRigOffsetY, -40},   {kMotherNeck, kCityRigEasing, 12},
    {kMotherNeck, kCityRigTurning, 8},   {kMotherNeck, kRigAngleOffsetK, 0},  {kMotherHead, kRigOffsetY, -80},
    {kMotherHead, kCityRigEasing, 12},   {kMotherHead, kCityRigTurning, 8},   {kMotherHead, kRigAngleOffsetK, 0},
};
constexpr MotherPose kTailDrawnPose[] = {
    {kMotherTailSegment, kCityRigEasing, 15},
    {kMotherTailSegment, kCityRigReachN, 8},
    {kMotherTailSegment, kCityRigAngleQ, 20},
};
// Laid over kStrikePose, which is still applied on the same ticks, so it must cover the strike's
// offsets that have to return to 0. Fields it leaves out, such as the torso's easing of 12, keep
// the strike's value.
constexpr MotherPose kSlamEndPose[] = {
    {kMotherTailSegment, kCityRigEasing, 25}, {kMotherTailSegment, kCityRigAngleQ, 0},
    {kMotherTailSegment, kCityRigReachN, 0},  {kMotherTailSegment, kRigOffsetY, 0},
    {kMotherRear, kCityRigEasing, 15},        {kMotherRear, kRigOffsetY, 0},
    {kMotherTorso, kRigOffsetX, 0},           {kMotherTorso, kRigOffsetY, 0},
    {kMotherTorso, kRigAngleOffsetK, 0},      {kMotherNeck, kRigOffsetY, 0},
    {kMotherNeck, kCityRigEasing, 12},        {kMotherHead, kRigOffsetY, 0},
    {kMotherHead, kCityRigEasing, 12},
};
constexpr MotherPose kTailRestPose[] = {{kMotherTailSegment, kCityRigEasing, 15}};

// The head shots' timer (60 per second): the pump from 40, the aim from
// 130 (the timer jumps to 150), the head open from 155, a shot at 200 (the
// timer then goes back by 70, or by 50 in the other game mode), the close
// at 220 and the end at 240; four shots.
constexpr double kPumpFrom = 40;
constexpr double kAimFrom = 130;
constexpr double kAimAt = 150;
constexpr double kOpenAt = 155;
constexpr double kShotAt = 200;
constexpr double kCloseAt = 220;
constexpr double kShotsEnd = 240;
constexpr double kShots = 4;
constexpr double kPumpFaster = 180;
constexpr double kPumpBoost = 1250;
constexpr double kShotSetBack = 70;
constexpr double kQuickShotSetBack = 50;
constexpr double kRecoil = 100;
constexpr double kOpenHeadAngle = 70;
constexpr int kOpenHeadFrame = 14;
constexpr int kClosedHeadFrame = 5;
constexpr int kTrembleSpread = 20;
constexpr double kTrembleLeft = 10;
constexpr MotherPose kAimPose[] = {
    {kMotherTorso, kCityRigEasing, 15}, {kMotherTorso, kRigOffsetX, 0},      {kMotherNeck, kCityRigEasing, 15},
    {kMotherNeck, kRigOffsetX, 16},     {kMotherNeck, kRigOffsetY, 0},       {kMotherHead, kRigAngleOffsetK, 0},
    {kMotherHead, kCityRigTurning, 10}, {kMotherHead, kRigOffsetX, 16},      {kMotherHead, kRigOffsetY, 0},
};
constexpr MotherPose kClosePose[] = {
    {kMotherRear, kCityRigEasing, 15},   {kMotherRear, kRigOffsetX, 0},      {kMotherRear, kRigOffsetY, 0},
    {kMotherRear, kRigAngleOffsetK, 0},  {kMotherTorso, kCityRigEasing, 15}, {kMotherTorso, kRigOffsetX, 0},
    {kMotherTorso, kRigOffsetY, 0},      {kMotherTorso, kRigAngleOffsetK, 0}, {kMotherNeck, kCityRigEasing, 15},
    {kMotherNeck, kRigOffsetX, 0},       {kMotherNeck, kRigOffsetY, 0},      {kMotherNeck, kRigAngleOffsetK, 0},
    {kMotherHead, kCityRigEasing, 15},   {kMotherHead, kRigOffsetX, 0},      {kMotherHead, kRigOffsetY, 0},
    {kMotherHead, kRigAngleOffsetK, 0},
};
// A puff on the open head once every 200 ticks, somewhere within 40
// pixels of its middle.
constexpr int kPuffEvery = 200;
constexpr int kPuffSpread = 80;
constexpr float kPuffLeft = 40;
constexpr double kPuffDirection = -90;
constexpr double kPuffSpeed = 50;
constexpr int kPuffSpeedSpread = 120;

bool is_head_overlay(const FrameObject& effect) { return value(effect, kEffectsType) == kMotherHeadOverlayEffect; }
// The animation tick hides these overlays before the head shots run, so a call with true lasts for
// one tick and has to be repeated for as long as the head stays open.
void show_head_overlays(Frames& frames, bool shown) {
    each_instance(frames, kEffectsList, [shown](Sprite& effect) {
        if (is_head_overlay(effect)) effect.set_visible(shown);
    });
}

void slam_tail(Frames& frames) {
    const Store w = working(frames);
    // Moving the clock from 58 or a little more straight to 75 leaves the window that triggers
    // this function, so shake, sound and smoke come once per slam.
    w.set(kMotherAnimVar1, kSlamDone);
    shake_camera(frames, 20, 20);
    play_mother_sound(frames, 23, 0.5, 4);
    each_instance(frames, kNMotherList, [](Sprite& boss) { restart_animation(boss, "Ride"); });
    narrow_each(frames, kPartList, mother_part_of_kind(kMotherTailSegment), [&frames](Sprite& segment) {
        call_spawn_effects_all_object69(frames, kFrontLayerName, segment.exact_x, segment.get_box_edge(3),
                                        "Animation,Smoke 2,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed," +
                                            std::to_string(100 + random(150)));
    });
}

// The tail: drawn up during the wind-up, swung down until the slam, and
// hurting the player on contact from the strike on.
void move_tail(Frames& frames) {
    const Store w = working(frames);
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, mother_part_of_kind(kMotherTailSegment), [&] {
        // The clock is read again in each test below, as the caller may have moved it this tick.
        // On the tick of the slam it already reads 75, so the swing adds nothing more.
        if (w.number(kMotherAnimVar1) < kStrikeAt) pose_mother_parts(frames, kTailDrawnPose);
        if (w.number(kMotherAnimVar1) >= kStrikeAt && w.number(kMotherAnimVar1) < kSlamDone) {
            each_selected(parts, [](Sprite& segment) {
                // The swing writes the offsets directly, frame by frame. From 50 to 58 at 60 per
                // second it lasts about 0.13 seconds, which lowers the segments by some 27 pixels
                // and takes the angle from 20 to about -33.
                set_value(segment, kCityRigEasing, 0);
                add_value(segment, kRigOffsetY, 200 * frame_delta);
                add_value(segment, kCityRigAngleQ, -400 * frame_delta);
            });
        }
        // Has no upper bound: contact still hurts after the swing, while the tail lies in the
        // strike and end poses, until the state ends.
        if (w.number(kMotherAnimVar1) >= kStrikeAt) {
            const Sprite& player = player_controller(frames);
            each_selected(parts, [&](Sprite& segment) {
                if (segment.overlaps(player)) hit_player(frames, kTailDamage);
            });
        }
    });
}

// The end: a turn toward the player by a hop in place while the action
// still runs facing away, otherwise the action's end.
void end_tail_slam(Frames& frames) {
    const Store w = working(frames);
    // The global counter serves as a flag here: 1 means the turn hop was chosen. It is cleared
    // first because other code, such as the ball's pushes, uses the same global and may have left
    // a value in it.
    set_global(frames, kGlobalCounter, 0);
    if (w.number(kMotherBusy) == 1 && !mother_faces_player(frames)) {
        set_global(frames, kGlobalCounter, 1);
        call_cityone_routine_all_object69(frames);
        // Written again after the reset so that the creature stays busy through the hop, and the
        // hop is set up last so that the reset can't wipe it.
        w.set(kMotherBusy, 1);
        start_mother_turn_hop(w);
    }
    // Tests the flag rather than the facing or the busy mark, since the branch above may have
    // changed both. Without it, a turn hop just started could be ended at once.
    if (global(frames, kGlobalCounter) == 0) {
        call_cityone_routine_all_object69(frames);
        w.set(kMotherBusy, 0);
    }
    pose_mother_parts(frames, kTailRestPose);
}

void fire_head_shot(Frames& frames) {
    const Store w = working(frames);
    const double mode = global(frames, kGlobalDifficulty);
    // Sets the time to the next shot. From 200 the clock falls to 130 and needs about 1.17 seconds
    // at 60 per second to return; in the other mode it falls to 150 and needs about 0.83.
    if (mode == 0) w.subtract(kMotherAnimVar1, kShotSetBack);
    if (mode >= 1) w.subtract(kMotherAnimVar1, kQuickShotSetBack);
    narrow_each(frames, kPartList, mother_part_of_kind(kMotherTorso), [](Sprite& torso) {
        // The recoil shifts the torso's own position against its facing, not its pose offsets, so
        // the poses don't have to undo it.
        torso.set_x(torso.exact_x - value(torso, kCityRigFacing) * kRecoil);
    });
    const Sprite* head = first_instance_where(frames, kNpcList, is_mother_head_target);
    // Without a head target the shot still counts and the clock and torso have already moved; just
    // the projectile, its effects and its sound are left out.
    if (head == nullptr) return;
    const double x = head->exact_x;
    const double y = head->exact_y;
    call_spawn_effects_all_object69_npc(
        frames, kFrontLayerName, x, y - 28,
        "#Type,12,#Variable2,1,#Variable4,10,#MoveDir," + number_to_string(w.number(kMotherMainD) * 1000));
    call_spawn_effects_all_object69_npc(frames, kFrontLayerName, x, y - 48, "AnimFrame,12,#SubOpacity,300,#Resize,-900");
    call_spawn_randoms_all_object69_npc(frames, kFrontLayerName, x, y - 48,
                                        "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,500");
    call_play_sound_all_object69_npc(frames, 52, 0.75, x, -4);
}

// A puff on the first shown head overlay, on ticks that are a multiple of
// 200.
void puff_head(Frames& frames) {
    // Needs an overlay that is visible at this moment, so it must run after the steps that show or
    // hide the overlays in this tick. Once the head has closed there are no more puffs.
    if (first_instance_where(frames, kEffectsList, is_head_overlay) == nullptr) return;
    if (frames.loop_count % kPuffEvery != 0) return;
    const Sprite* overlay = first_instance_where(
        frames, kEffectsList, [](const Sprite& effect) { return is_head_overlay(effect) && shown(effect); });
    if (overlay == nullptr) return;
    const int down = random(kPuffSpread);
    // The middle of the box, less 40, plus the random part: a draw of 60 puts the puff 20 pixels
    // below the middle, a draw of 0 puts it 40 above.
    const float y = static_cast<float>(overlay->get_box_edge(1) + overlay->get_box_edge(3)) * 0.5f - kPuffLeft +
                    static_cast<float>(down);
    const int across = random(kPuffSpread);
    const float x = static_cast<float>(overlay->get_box_edge(0) + overlay->get_box_edge(2)) * 0.5f - kPuffLeft +
                    static_cast<float>(across);
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerFront);
    puff.set_animation("Explosion 1");
    set_value(puff, kEffectsAnimDestroy, 1);
    set_value(puff, kEffectsMoveDir, kPuffDirection);
    set_value(puff, kEffectsMoveSpeed, kPuffSpeed + random(kPuffSpeedSpread));
}

}  // namespace mother_attacks_cpp

void animate_mother_tail_slam(Frames& frames) {
    using namespace mother_attacks_cpp;
    const Store w = working(frames);
    // Reads the clock from the store each time, because this routine and slam_tail both change it
    // in mid-tick. A copy taken at the top would let later steps act on an old phase.
    auto a1 = [&w] { return w.number(kMotherAnimVar1); };
    if (a1() < kStrikeAt) pose_mother_parts(frames, kSlamWindUpPose);
    if (a1() >= kStrikeAt) {
        // Comes on top of the 30 per second that run_state has already added, so from the strike
        // on the clock runs at 60. The stretch from 50 to 58 takes about 0.13 seconds instead of
        // 0.27.
        w.add(kMotherAnimVar1, 30 * frame_delta);
        if (once(frames, LevelMarker::kMotherTailWarning, a1() >= kStrikeAt && a1() < kWarningTo)) {
            play_mother_sound(frames, 80, 0.65, 4);
        }
        if (a1() >= kSlamFrom && a1() < kSlamDone) slam_tail(frames);
        pose_mother_parts(frames, kStrikePose);
    }
    // Runs after the clock and the slam have been dealt with, so that the tail's motion and its
    // contact damage follow the phase reached in this tick.
    move_tail(frames);
    if (a1() >= kSettleAt) {
        // Must follow the strike pose, which is still written on this tick: the rear's offset is
        // set to 70 there and back to 0 here. In the other order the creature would stay in the
        // strike. After the jump to 75 this begins about 0.75 seconds later.
        pose_mother_parts(frames, kSlamEndPose);
        if (a1() >= kSlamEnd) end_tail_slam(frames);
    }
}

void animate_mother_head_shots(Frames& frames) {
    using namespace mother_attacks_cpp;
    const Store w = working(frames);
    auto a1 = [&w] { return w.number(kMotherAnimVar1); };
    auto a2 = [&w] { return w.number(kMotherAnimVar2); };
    auto a3 = [&w] { return w.number(kMotherAnimVar3); };
    // Gives the base sway that the pump below overrides for the parts it moves. With the longer
    // set-back the clock returns to 130 after a shot, so the crouch sways again for about a third
    // of a second; with the shorter one it returns to 150 and skips this.
    if (a1() < kAimAt) sway_mother_crouch(frames);
    // The third variable counts the shots fired. Pumping and aiming belong to the time before the
    // first one, so this test keeps the set-back clock from playing them again.
    if (a1() >= kPumpFrom && a1() < kAimAt && a3() < 1) {
        // The pump still finishes its motion on this tick, and the aim block below then runs too,
        // since the clock now reads 150. Its pose is written later and wins.
        if (a1() >= kAimFrom) w.set(kMotherAnimVar1, kAimAt);
        // run_state already adds 450 per second, so past 180 degrees the pump turns at 1700 per
        // second, about 28 degrees a tick at 60 ticks a second.
        if (a2() >= kPumpFaster) w.add(kMotherAnimVar2, kPumpBoost * frame_delta);
        // The swing doubles from part to part, 8, 16 and 32 pixels across, so the motion grows
        // toward the head. The neck and head also move up and down by sine, which makes their
        // paths ovals, and the head's tilt lags a quarter turn behind.
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherTorso), [&](Sprite& torso) {
            set_value(torso, kCityRigEasing, 15);
            set_value(torso, kRigOffsetX, cos_degrees(a2()) * 8);
        });
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherNeck), [&](Sprite& neck) {
            set_value(neck, kCityRigEasing, 15);
            set_value(neck, kRigOffsetX, cos_degrees(a2()) * 16);
            set_value(neck, kRigOffsetY, sin_degrees(a2()) * 8);
        });
        narrow_each(frames, kPartList, mother_part_of_kind(kMotherHead), [&](Sprite& head) {
            set_value(head, kCityRigEasing, 15);
            set_value(head, kRigOffsetX, cos_degrees(a2()) * 32);
            set_value(head, kRigOffsetY, sin_degrees(a2()) * 16);
            set_value(head, kRigAngleOffsetK, sin_degrees(a2() - 90) * 6);
        });
    }
    if (a1() >= kAimAt && a1() < kShotAt && a3() < 1) {
        w.set(kMotherAnimVar2, 0);
        pose_mother_parts(frames, kAimPose);
        narrow(frames, kPartList, mother_part_of_kind(kMotherHead), [&] {
            each_selected(frames.list(kPartList), [&](Sprite& head) {
                // kAimPose has just set the head's angle to 0. From 150 to 155, about 0.08
                // seconds, this replaces it with 70; after that the 0 stands and the open frame is
                // forced, so the head tips and then snaps straight as it opens.
                if (a1() < kOpenAt) {
                    set_value(head, kRigAngleOffsetK, kOpenHeadAngle);
                } else {
                    head.force_frame(kOpenHeadFrame);
                    show_head_overlays(frames, true);
                }
            });
        });
    }
    // Takes over showing the overlays once a shot has been counted, because the aim block no
    // longer runs. The count rises further down, so the trembling starts on the tick after the
    // first shot.
    if (a3() > 0) {
        narrow_each(
            frames, kPartList,
            [](const FrameObject& part) {
                return value(part, kCityRigKind) == kMotherNeck || value(part, kCityRigKind) == kMotherHead;
            },
            [](Sprite& part) { set_value(part, kRigAngleOffsetK, random(kTrembleSpread) - kTrembleLeft); });
        show_head_overlays(frames, true);
    }
    if (a1() >= kShotAt) {
        // The fourth shot sets the clock back like the others. When it reaches 200 again the count
        // is 4, nothing fires, and the clock can run on to the close and the end.
        if (a3() < kShots) {
            w.add(kMotherAnimVar3, 1);
            shake_camera(frames, 10, 10);
            fire_head_shot(frames);
        }
        if (a1() >= kCloseAt) {
            // Stands after the trembling block, which has just tilted neck and head and shown the
            // overlays on this same tick. Closing later in the tick sets the angles to 0 and
            // leaves the overlays hidden.
            pose_mother_parts(frames, kClosePose);
            narrow_each(frames, kPartList, mother_part_of_kind(kMotherHead), [](Sprite& head) { head.force_frame(kClosedHeadFrame); });
            show_head_overlays(frames, false);
        }
        if (a1() >= kShotsEnd) {
            call_cityone_routine_all_object69(frames);
            w.set(kMotherBusy, 0);
        }
    }
    puff_head(frames);
}
