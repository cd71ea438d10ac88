// Phase 2 of the puppet fight: the head paces and sways, its arms throw a
// skull bomb or an explosive in turn, a parried skull bomb or a bomb's blast
// on the hit body stuns it, and it hops round when the player gets behind.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object100.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_shooting_cpp {

using namespace kibuka;

// The pacing runs on the phase timer. When the timer enters 15 to 20 a move is chosen and the
// timer is set to 20, so there is one choice per round; at 65, or 50 on hard, it goes back to 0
// and the round repeats.
constexpr double kChoiceFrom = 15;
constexpr double kChoiceTo = 20;
constexpr double kPacingEnd = 65;
constexpr double kHardPacingEnd = 50;
constexpr double kStunFrom = 400;
constexpr double kStunEnd = 545;
constexpr double kStunOver = 600;
// A stun does not start at 400 but part of the way in. Since it ends from 545 on, a start at 500
// leaves 45 units and a start at 470 leaves 75.
constexpr double kBombStun = 500;
constexpr double kBlastStun = 470;
// Going back to a negative timer delays the next choice at 15: 55 units after -40, and 35 after
// -20.
constexpr double kBackToPacing = -40;
constexpr double kHardBackToPacing = -20;
// Timers from 800 up belong to the hop, well above the stun's range, so that one timer tells
// pacing, stun and hop apart. Tests for a timer below 400 therefore shut out both of the others.
constexpr double kHopFrom = 800;
constexpr double kLandingFrom = 830;
constexpr double kLanding = 835;
constexpr double kHopOver = 875;
constexpr double kSlamLanding = 60;

constexpr double kPaceReach = 224;
constexpr double kStunHold = 320;
constexpr double kBehind = 88;
constexpr double kHopHeight = 180;

// "shooting2": the wind-up ends at 100 (at 50 on the harder levels), the
// shot at 240, the arm is cleared at 280 and the cycle restarts at 400.
constexpr double kShotDrawn = 100;
constexpr double kHardShotDrawn = 50;
constexpr double kShotFiring = 240;
constexpr double kShotCleared = 280;
constexpr double kShotOver = 400;
constexpr double kShotRestart = -75;
constexpr double kHardShotRestart = -50;
// Added to arm 5's number in aim_kibuka_arms, this gives the number below it, so arm 5 takes its
// idle pose.
constexpr double kNoArm = -1;

constexpr double kFiringAngle = -90;
constexpr double kIdleAngle = 90;
constexpr double kFiringArm6Reach = -60;

// The muzzle's flicker: in each window the arm's frame moves on by step
// and "shooting2" jumps to the window's end.
struct Flicker {
    double from;
    double to;
    int step;
};
// The four steps add up to zero, so an arm that goes through all the windows ends on the frame it
// began with. The gaps of 5 between the windows keep a jump to one window's end from landing in
// the next.
constexpr Flicker kFlickers[] = {{115, 120, 4}, {125, 130, -4}, {135, 140, 4}, {145, 150, -4}};

constexpr const char* kExplosiveData = "10,100,1,7,59";

// The two tests differ just for a difficulty between 0 and 1: at 0.5 the second holds and the
// first does not. Pacing and stun recovery use the first, the shot's timing the second.
bool hard(Frames& frames) { return global(frames, kGlobalDifficulty) >= 1; }
bool harder(Frames& frames) { return global(frames, kGlobalDifficulty) > 0; }

double shooting2(Frames& frames) { return progress(frames).number(kShooting2); }

template <typename Keep, typename Fn>
bool controllers_each(Frames& frames, Keep&& keep, Fn&& fn) {
    return narrow_each(frames, kBossControllerList, std::forward<Keep>(keep), std::forward<Fn>(fn));
}


// Searches the part instances whatever is selected. The test is a plain function pointer, so the
// arena's middle has to be handed in rather than captured.
bool head_where(Frames& frames, bool (*test)(double x, double mid), double mid) {
    return first_instance_where(frames, kPartList, [&](const Sprite& p) {
               return part_number(p) == kKibukaHead && test(p.exact_x, mid);
           }) != nullptr;
}

void step_forward(Sprite& c) {
    set_value(c, kBossControllerMove, kKibukaStep);
    set_value(c, kBossControllerStepDirection, 1);
}

// Paces toward the side it faces until 224 pixels past the middle, then sways.
void choose_kibuka_opening_move(Frames& frames) {
    const double mid = arena_middle(frames);
    struct Side {
        double facing;
        bool (*short_of)(double x, double mid);
        bool (*past)(double x, double mid);
    };
    constexpr Side kSides[] = {
        {-1, [](double x, double m) { return x >= m - kPaceReach; }, [](double x, double m) { return x < m - kPaceReach; }},
        {1, [](double x, double m) { return x <= m + kPaceReach; }, [](double x, double m) { return x > m + kPaceReach; }},
    };
    // With the middle at 1000 and facing -1, the head steps on while its x is 776 or more and
    // sways once it is below; facing 1 mirrors this at 1224.
    for (const Side& side : kSides) {
        narrow_controllers(frames, value_equals(kBossControllerFacing, side.facing), [&] {
            if (head_where(frames, side.short_of, mid)) each_selected(frames.list(kBossControllerList), step_forward);
        });
        // Controllers that sway already are left out, otherwise the pose would be reset again at
        // each choice.
        narrow_controllers(
            frames, [&](const FrameObject& c) { return move(c) != kKibukaSway && facing(c) == side.facing; }, [&] {
                if (!head_where(frames, side.past, mid)) return;
                reset_pose_acb(frames);
                each_selected(frames.list(kBossControllerList),
                              [](Sprite& c) { set_value(c, kBossControllerMove, kKibukaSway); });
            });
    }
}

// Acts on the selected controllers, so the caller's selection decides who is stunned. Writing 500
// or 470 takes the timer out of the pacing range at once.
void stun(Frames& frames, double z) {
    each_selected(frames.list(kBossControllerList), [z](Sprite& c) { set_phase_timer(c, z); });
}

// A skull bomb the player has parried, wherever it flies, opens the test of
// every skull bomb's sprite against the hit bodies.
void check_skull_bomb_hits(Frames& frames, const Sprite& opener) {
    if (value(opener, kSkullSpriteMarker) != 1 || value(opener, kSkullSpriteMode) != -1 ||
        !opener.is_animation("Skullbomb")) {
        return;
    }
    // Once opened, the test takes in each charge sprite that overlaps a hit body, not just the
    // opener. The counter set to 1 tells run_kibuka_shooting to reset the pose, and the
    // overlapping sprites are marked to blow up.
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!is_hit_body(npc)) return;
        select_where(frames, kChargeList, [&](const FrameObject& s) { return s.overlaps(npc); }, [&] {
            set_global(frames, kGlobalCounter, 1);
            stun(frames, kBombStun);
            each_selected(frames.list(kChargeList), [](Sprite& s) { set_value(s, kBombSpriteBlowUp, 1); });
        });
    });
}

// A bomb's blast (attack kind 100) stuns for longer than the second blast
// kind (99); with both, the second's stun is the one written last.
void check_bomb_hit_boxes(Frames& frames, const Sprite& body) {
    bool any = false;
    bool bomb = false;
    bool second = false;
    // The kinds are gathered first and the stuns written afterwards, so the result does not depend
    // on the order of the hit boxes: with both kinds present the timer ends at 470.
    each_instance(frames, kRandomsList, [&](const Sprite& box) {
        if (!box.overlaps(body) || value(box, kRandomsType) != kHitBoxType) return;
        const double kind = value(box, kRandomsValue6);
        if (!in_range(kind, kSecondBombAttack, kBombAttack)) return;
        any = true;
        bomb = bomb || kind == kBombAttack;
        second = second || kind == kSecondBombAttack;
    });
    if (!any) return;
    set_global(frames, kGlobalCounter, 1);
    if (bomb) stun(frames, kBombStun);
    if (second) stun(frames, kBlastStun);
}

// During the stun the puppet steps backward, so the limit lies behind it: facing -1 it is held at
// the middle plus 320, facing 1 at the middle minus 320. The arms are held back after the head has
// its final place.
void hold_kibuka_in_view(Frames& frames) {
    const double mid = arena_middle(frames);
    narrow_controllers(frames, value_equals(kBossControllerFacing, -1), [&] {
        each_part(frames, part_numbered(kKibukaHead), [&](Sprite& head) {
            if (head.exact_x > mid + kStunHold) head.set_x(mid + kStunHold);
        });
    });
    narrow_controllers(frames, value_equals(kBossControllerFacing, 1), [&] {
        each_part(frames, part_numbered(kKibukaHead), [&](Sprite& head) {
            if (head.exact_x < mid - kStunHold) head.set_x(mid - kStunHold);
        });
    });
    hold_arms_back(frames);
}

void flash_kibuka_arm(Frames& frames, Sprite& arm) {
    for (const Flicker& f : kFlickers) {
        // The timer is read afresh for each window, so the jump made by one is seen by the next. A
        // timer of 116 becomes 120 and the frame moves on by 4; 120 lies outside the following
        // window, so one call makes one step.
        if (shooting2(frames) >= f.from && shooting2(frames) < f.to) {
            progress(frames).set(kShooting2, f.to);
            arm.force_frame(arm.get_frame() + f.step);
        }
    }
}

double controller_facing(Frames& frames) {
    const FrameObject* c = frames.list(kBossControllerList).first_selected();
    // With no controller selected the facing is 0, which gives a skull bomb the angle 90 and an
    // explosive no direction.
    return c != nullptr ? facing(*c) : 0;
}

void launch_arm_bomb(Frames& frames, const Sprite& arm) {
    const double x = arm.get_image_point_x(1);
    const double y = arm.get_image_point_y(1);
    const double y_facing = controller_facing(frames);
    if (part_number(arm) == kKibukaArm5) {
        Sprite& bomb = spawn_at(frames, create_NPC, x, y, kLayerFront);
        set_value(bomb, kNpcType, kSkullBomb);
        set_value(bomb, kNpcNotEnemy, 1);
        // The angle in the data is 0 for facing 1 and 180 for facing -1. The player's x is written
        // in as text at the moment of the shot, so later movement of the player does not change
        // this value.
        set_string(bomb, kNpcStrData,
                   "0,8,900," + number_to_string(90 - 90 * y_facing) +
                       ",500," + number_to_string(player_x(frames)) + ",616,0,12");
    } else {
        Sprite& bomb = spawn_at(frames, create_NPC, x, y, kLayerSprites);
        set_value(bomb, kNpcType, kThrownExplosive);
        set_value(bomb, kNpcVariable, 3);
        set_value(bomb, kNpcSpeed2, -200);
        set_value(bomb, kNpcAir, 1);
        set_string(bomb, kNpcStrData, kExplosiveData);
        set_value(bomb, kNpcDirection, y_facing);
    }
}

// Carries the firing arm through its shot by windows of the shot timer. Each window ends by moving
// the timer to its end, so the sound, the flash and the bomb come once per shot.
void fire_kibuka_arm(Frames& frames, Sprite& arm) {
    flash_kibuka_arm(frames, arm);
    Store p = progress(frames);
    if (shooting2(frames) >= kShotFiring && shooting2(frames) < kShotFiring + 5) {
        part_sound(frames, 55, 1.5, arm.exact_x, 1);
        p.set(kShooting2, kShotFiring + 5);
        muzzle_flash(frames, arm.get_image_point_x(1), arm.get_image_point_y(1));
        shake_camera(frames, 10);
        launch_arm_bomb(frames, arm);
    }
    if (shooting2(frames) >= kShotCleared && shooting2(frames) < kShotCleared + 5) {
        p.set(kShooting2, kShotCleared + 5);
        // The arm was chosen before this call, so it keeps its firing pose for the rest of the
        // frame and goes to the idle pose when aim_kibuka_arms runs next.
        p.set(kShooting1, kNoArm);
    }
}

// Clears the angle and reach of the arms, then gives each its idle or firing pose. The first loop
// matters for the reach, which the second one writes for arm 6 alone.
void aim_kibuka_arms(Frames& frames) {
    const double firing = progress(frames).number(kShooting1) + kKibukaArm5;
    Sprite* first_firing = nullptr;
    each_part(frames, is_arm, [&](Sprite& arm) {
        set_value(arm, kKibukaRestAngle, 0);
        set_value(arm, kKibukaReach, 0);
    });
    each_part(frames, is_arm, [&](Sprite& arm) {
        const bool fires = part_number(arm) == firing;
        if (fires && first_firing == nullptr) first_firing = &arm;
        set_value(arm, kKibukaRestAngle, fires ? kFiringAngle : kIdleAngle);
        if (part_number(arm) == kKibukaArm6) set_value(arm, kKibukaReach, fires ? kFiringArm6Reach : 0);
    });
    // Firing waits until the arms have their poses. If several instances share the firing number,
    // just the first one shoots.
    if (first_firing != nullptr) fire_kibuka_arm(frames, *first_firing);
}

// Turned about by a spinning hop once the player stands 88 pixels behind.
void turn_kibuka_to_player(Frames& frames) {
    struct Turn {
        double from;
        double sign;  // the player beyond the head on this side of it
    };
    constexpr Turn kTurns[] = {{-1, 1}, {1, -1}};
    for (const Turn& t : kTurns) {
        narrow_controllers(frames, value_equals(kBossControllerFacing, t.from), [&] {
            const Sprite* head = first_part(frames, kKibukaHead);
            if (head == nullptr) return;
            // The sign folds both sides into one test. Facing 1 with the head at 1000, the limit
            // is 912: a player at 900 gives (900 - 912) * -1 = 12 and starts the turn, one at
            // exactly 912 gives 0 and does not.
            if ((player_sprite(frames).exact_x - (head->exact_x + t.sign * kBehind)) * t.sign <= 0) return;
            reset_pose_acb(frames);
            each_selected(frames.list(kBossControllerList), [&](Sprite& c) {
                set_value(c, kBossControllerMove, kKibukaKnockDown);
                // The facing changes at the start of the hop. The second row can then match the
                // controller just turned, but its test needs the player 88 pixels off on the
                // opposite side, so it does not turn it back.
                set_value(c, kBossControllerFacing, -t.from);
                set_phase_timer(c, kHopFrom);
            });
            // A shot in progress is dropped, since its arm and direction belong to the old facing.
            progress(frames).set(kShooting1, kNoArm);
            progress(frames).set(kShooting2, 0);
        });
    }
}

void spin_hop_kibuka(Frames& frames) {
    each_head_with_controller(frames, [](Sprite& head, const Sprite& c) {
        // One hop is half a sine wave over 30 units: the head is on the ground line at 800, 180
        // above it at 815 and back at 830.
        head.set_y(sin_degrees((phase_timer(c) - kHopFrom) * 6 + 180) * kHopHeight + ground(c));
    });
    hold_arms_back(frames);
}

void land_after_hop(Frames& frames) {
    ObjectList& controllers = frames.list(kBossControllerList);
    // The timer goes to the end of the landing window first, so the landing is handled once. From
    // 835 it runs on to 875, where the pacing starts again.
    each_selected(controllers, [](Sprite& c) { set_phase_timer(c, kLanding); });
    reset_pose_acb(frames);
    // The parts are put straight on the ground line, without the rig's easing, so that the limbs
    // land together with the head.
    with_all(frames, kPartList, [&] {
        each_selected_pair(frames.list(kPartList), controllers, [](Sprite& part, const Sprite& c) { part.set_y(ground(c)); });
    });
    each_selected(controllers, [](Sprite& c) {
        set_value(c, kBossControllerMove, kKibukaSlam);
        set_value(c, kBossControllerMoveTimer, kSlamLanding);
    });
    // Unplanted feet get an x target from pose_kibuka_part again, which lets them follow the head
    // to its new place.
    each_part(frames, is_foot, [](Sprite& leg) { set_value(leg, kKibukaPlanted, 0); });
}

}  // namespace kibuka_shooting_cpp

// The order of the steps matters: move choice, hits, stun, shot, then turn and hop. The phase
// timer tells which of them apply, and the shot runs on its own timer, shooting2. The phase timer
// itself is moved on by run_kibuka_phases after this returns.
void run_kibuka_shooting(Frames& frames) {
    using namespace kibuka_shooting_cpp;
    Store p = progress(frames);
    ObjectList& controllers = frames.list(kBossControllerList);
    // During pacing shooting2 is raised here and again further down, so it runs at twice the rate
    // of the phase timer.
    narrow_controllers(frames, timer_below(kStunFrom), [&] { p.add(kShooting2, sixtieths()); });
    narrow_controllers(frames, timer_within(kChoiceFrom, kChoiceTo), [&] {
        each_selected(controllers, [](Sprite& c) { set_phase_timer(c, kChoiceTo); });
        choose_kibuka_opening_move(frames);
    });
    // On hard this stricter wrap comes first, so a timer of 55 is already back at 0 when the
    // common limit of 65 is tested.
    if (hard(frames)) controllers_each(frames, timer_within(kHardPacingEnd, kStunFrom), [](Sprite& c) { set_phase_timer(c, 0); });
    controllers_each(frames, timer_within(kPacingEnd, kStunFrom), [](Sprite& c) { set_phase_timer(c, 0); });

    // The hits of skull bombs and of blasts are tested on the same
    // controllers, so that a blast's stun in the same tick as a skull bomb's
    // is the one written last.
    set_global(frames, kGlobalCounter, 0);
    // A puppet that is stunned or hopping has a timer of 400 or more and so takes no new stun from
    // these tests.
    narrow_controllers(frames, timer_below(kStunFrom), [&] {
        each_instance(frames, kChargeList, [&](const Sprite& s) { check_skull_bomb_hits(frames, s); });
        each_instance(frames, kNpcList, [&](const Sprite& npc) {
            if (is_hit_body(npc)) check_bomb_hit_boxes(frames, npc);
        });
    });
    // The counter gathers the hits of both tests, so the pose is reset once however many there
    // were.
    if (global(frames, kGlobalCounter) == 1) reset_pose_acb(frames);

    // The backward step starts when the move is back at 0. Clearing the shot here keeps an arm
    // from firing out of the stun.
    controllers_each(
        frames, [](const FrameObject& c) { return move(c) == 0 && phase_timer(c) >= kStunFrom && phase_timer(c) < kStunEnd; },
        [&](Sprite& c) {
            set_value(c, kBossControllerMove, kKibukaStep);
            set_value(c, kBossControllerStepDirection, -1);
            p.set(kShooting2, 0);
            p.set(kShooting1, kNoArm);
        });
    narrow_controllers(frames, timer_within(kStunFrom, kStunEnd), [&] { hold_kibuka_in_view(frames); });
    // The recovery also waits for the move to be 0. The timer then leaves the stun range for a
    // negative value, and a new pacing round begins.
    narrow_controllers(
        frames, [](const FrameObject& c) { return move(c) == 0 && phase_timer(c) >= kStunEnd && phase_timer(c) < kStunOver; },
        [&] {
            reset_pose_acb(frames);
            each_selected(controllers, [&](Sprite& c) { set_phase_timer(c, hard(frames) ? kHardBackToPacing : kBackToPacing); });
        });

    // The wind-up below 100 goes on just while the puppet paces; from 100 on the line after this
    // block moves the shot along whatever the phase timer says.
    narrow_controllers(frames, timer_below(kStunFrom), [&] {
        if (shooting2(frames) >= kShotDrawn) return;
        p.add(kShooting2, sixtieths());
        if (harder(frames) && shooting2(frames) >= kHardShotDrawn) p.set(kShooting2, kShotDrawn);
    });
    if (shooting2(frames) >= kShotDrawn) p.add(kShooting2, sixtieths());
    // The roll is repeated in each call that finds shooting2 between 100 and 105, so the last one
    // decides the arm. The flicker starts at 115, after the choice has settled.
    if (shooting2(frames) >= kShotDrawn && shooting2(frames) < kShotDrawn + 5) p.set(kShooting1, random(2));
    aim_kibuka_arms(frames);
    if (shooting2(frames) >= kShotOver) p.set(kShooting2, harder(frames) ? kHardShotRestart : kShotRestart);

    // Puppets in a larger move, in a stun or already hopping are left out, so a turn cannot start
    // over while one is under way.
    narrow_controllers(frames, [](const FrameObject& c) { return move(c) <= kKibukaSway && phase_timer(c) < kStunFrom; },
                       [&] { turn_kibuka_to_player(frames); });
    // The turn above may have set the timer to 800 a moment ago, in which case the hop begins in
    // the same call.
    narrow_controllers(frames, timer_within(kHopFrom, kLandingFrom), [&] { spin_hop_kibuka(frames); });
    narrow_controllers(frames, timer_within(kLandingFrom, kLanding), [&] { land_after_hop(frames); });
    narrow_controllers(frames, timer_from(kHopOver), [&] {
        each_selected(controllers, [](Sprite& c) { set_phase_timer(c, 0); });
        reset_pose_acb(frames);
    });
}
