// The hide-and-shoot chase: the chaser's level changes (walking off the
// upper level and dropping down, or walking away from the post, turning and
// jumping back up along a curve), its turns towards the player, the end of
// hiding on the ledge and its footsteps.
#include "game/events/first_area/hide_and_shoot_chase.h"
#include "game/events/vocabulary/story_steps.h"

namespace hide_and_shoot_moves_cpp {

using namespace chase;

// The climb-back walks this far from the post before it turns; the jump's
// control point lies this far out and 400 above the upper level, its end
// point this far out on the upper level.
constexpr double kFarPoint = 430;
// With the post at 2000 and the chaser to its right, facing it with direction -1, the jump's
// control x is 2384 and its end x 2320, so it lands on the side it came from.
constexpr double kJumpControlOut = 384;
constexpr double kJumpRise = 400;
constexpr double kJumpEndOut = 320;
constexpr double kFallFlipAt = 0.4;  // seconds into the jump
constexpr double kFalling = 2;       // the chaser's "air" while it falls
constexpr float kCrouchSpeed = 20;

constexpr story_steps::ArmorStep kSteps[] = {{5, 1.85, LevelMarker::kChaseStepFive},
                                             {10, 1.65, LevelMarker::kChaseStepTen}};

// A chaser already walking has nothing to wind up, so it goes straight to stage 2 of kMove.
// Otherwise the stage stays at 1, set by the caller, until Outreach has played to frame 5.
void start_chaser_level_change(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseApproach) != 2) {
        each_body(frames, [](Sprite& b) { restart_animation(b, "Outreach"); });
        set_moving(frames, 0);
        play_at_chaser(frames, kWindUpSound, 1.4, -12);
    }
    if (w.number(kChaseApproach) == 2) {
        w.set(kChaseApproach, 0);
        w.set(kMove, 2);
    }
    // The caller has cleared this flag, so it stays 0 for a chaser above the threshold; the flag
    // then picks the drop or the climb back.
    if (the_chaser(frames).exact_y >= w.number(kChaseThreshold)) w.set(kChaseFromBelow, 1);
}

void run_chaser_drop_down(Frames& frames) {
    Store w = working(frames);
    if (w.number(kMove) == 2) {
        narrow(frames, kNpcList, value_equals(kNpcAir, kFalling), [&] {
            w.set(kMove, 3);
            // The value 2 marks a chaser that has just dropped. update_chaser_approach turns it
            // into 1 for a player who hangs and isn't hiding, otherwise into -1.
            w.set(kChaseSeeYou, 2);
            set_moving(frames, 0);
            each_body(frames, [](Sprite& b) { play_from_frame(b, "Fall", 3); });
        });
    }
    if (w.number(kMove) == 3) {
        narrow(frames, kNpcList, value_equals(kNpcAir, 0), [&] {
            w.set(kMove, 4);
            set_moving(frames, 0);
            each_body(frames, [](Sprite& b) { play_from_frame(b, "Crouch", 6); });
            land_chaser(frames);
        });
    }
    // The landing ends with a turn back towards the player.
    if (w.number(kMove) == 4 &&
        bodies_where(frames, plays_at("Crouch", 10), [](Sprite& b) { restart_animation(b, "Default"); })) {
        w.set(kMove, 0);
        // The turn is a request here: update_chaser_level_change looks at kTurn before it calls
        // this method, so the turn starts on its next call.
        w.set(kTurn, -1);
        set_moving(frames, 0);
    }
}

void turn_chaser_at_far_point(Frames& frames) {
    const double post = working(frames).number(kChasePostX);
    each_body(frames, [](Sprite& b) { restart_animation(b, "Turn"); });
    play_at_chaser(frames, kWindUpSound, 1.8, -16);
    each_chaser(frames, [post](Sprite& c) {
        set_value(c, kNpcDirection, sign_of(post - c.exact_x));
        // Uses the direction written on the line before, so the order counts. A chaser at 2433
        // with its post at 2000 faces -1 and its stored x becomes 2430, exactly 430 out.
        set_value(c, kNpcX, post - value(c, kNpcDirection) * kFarPoint);
    });
}

// Each chaser placed on its values in whole pixels.
void place_on_values(Frames& frames) {
    each_chaser(frames, [](Sprite& c) { c.set_position(round_nearest(value(c, kNpcX)), round_nearest(value(c, kNpcY))); });
}

void run_chaser_ledge_jump(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseJump) >= 1) {
        // A long frame can carry the clock past 1. Holding it at 1 makes the curve below finish
        // exactly on its end point, and stage 6 stops the climb back from adding to it again.
        w.set(kChaseJump, 1);
        w.set(kMove, 6);
        each_chaser(frames, [](Sprite& c) { set_value(c, kNpcEnabled, 1); });
        place_on_values(frames);
        each_body(frames, [](Sprite& b) { play_from_frame(b, "Crouch", 6); });
        land_chaser(frames);
    }
    const double d = value(the_chaser(frames), kNpcDirection);
    const double post = w.number(kChasePostX);
    const double upper = w.number(kChaseUpperY);
    call_bezier_point_all_npc(frames, w.number(kChaseJump), w.number(kChaseJumpX1), w.number(kChaseJumpY1),
                              post - d * kJumpControlOut, upper - kJumpRise, post - d * kJumpEndOut, upper);
    each_chaser(frames, [&](Sprite& c) {
        set_value(c, kNpcX, w.number(kBezierX));
        set_value(c, kNpcY, w.number(kBezierY));
    });
    place_on_values(frames);
    if (w.number(kChaseJump) >= kFallFlipAt) {
        // The filter on Jump makes this a single switch to Fall, and it leaves the landing's
        // Crouch alone when the clock has reached 1.
        bodies_where(frames, [](const Sprite& b) { return b.is_animation("Jump"); },
                     [](Sprite& b) { restart_animation(b, "Fall"); });
    }
}

void run_chaser_climb_back(Frames& frames) {
    Store w = working(frames);
    const double post = w.number(kChasePostX);
    // Giving up is possible here in stage 2 only, when the player has gone below again. From the
    // turn at the far point onwards this method carries the climb through to its end.
    if (w.number(kMove) == 2 && player_y(frames) > w.number(kChaseThreshold)) {
        w.set(kMove, 0);
        each_body(frames, [](Sprite& b) { restart_animation(b, "Default"); });
        set_moving(frames, 0);
    }
    if (w.number(kMove) == 2 && std::abs(the_chaser(frames).exact_x - post) >= kFarPoint) {
        w.set(kMove, 3);
        set_moving(frames, 0);
        turn_chaser_at_far_point(frames);
    }
    if (w.number(kMove) == 3 && bodies_where(frames, at_frame(4), [](Sprite& b) {
            restart_animation(b, "Crouch");
            b.set_animation_speed(kCrouchSpeed);
        })) {
        w.set(kMove, 4);
        play_at_chaser(frames, kWindUpSound, 1.2, -16);
    }
    if (w.number(kMove) == 4 && first_instance_where(frames, kHazardArmorList, at_frame(9)) != nullptr) {
        w.set(kMove, 5);
        w.set(kChaseJumpX1, the_chaser(frames).exact_x);
        w.set(kChaseJumpY1, the_chaser(frames).exact_y);
        each_chaser(frames, [](Sprite& c) { set_value(c, kNpcEnabled, 0); });
        bodies_where(frames, at_frame(9), [](Sprite& b) { restart_animation(b, "Jump"); });
        play_at_chaser(frames, 12, 0.75, 0);
    }
    if (w.number(kMove) == 5) {
        w.add(kChaseJump, frame_delta);
        run_chaser_ledge_jump(frames);
    }
    if (w.number(kMove) == 6 && first_instance_where(frames, kHazardArmorList, plays_at("Crouch", 10)) != nullptr) {
        // The clock must go back to 0, or the next jump would start at its end and
        // clear_ledge_hide would keep clearing the ledge hide. kChaseFromBelow is left at 1, which
        // update_chaser_approach still reads.
        for (StoreKey k : {kChaseJump, kMove, kChaseApproach, kChaseShooting}) w.set(k, 0);
        set_moving(frames, 0);
        bodies_where(frames, plays_at("Crouch", 10), [](Sprite& b) { restart_animation(b, "Default"); });
    }
}

}  // namespace hide_and_shoot_moves_cpp

namespace chase {

using namespace hide_and_shoot_moves_cpp;

// Reads the chaser's present position, so the chaser has to be placed first; the ledge jump does
// so just before its call.
void land_chaser(Frames& frames) {
    const Sprite& c = the_chaser(frames);
    call_spawn_randoms_all_npc(frames, kSpritesLayerName, c.exact_x, c.exact_y - 8, "#Value2,3,#Value5,1.4");
    play_at_chaser(frames, 23, 1.3, 1);
    play_at_chaser(frames, 20, 0.6, -4);
    shake_camera(frames, 7);
}

void update_chaser_level_change(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseSeeYou) <= 0) {
        set_global(frames, kGlobalCounter, 0);
        check_chaser_alerted(frames);
    }
    const Sprite& c = the_chaser(frames);
    if (w.number(kMove) == 0 && w.number(kTurn) == 0 && w.number(kChaseSeeYou) == 1 &&
        sign_toward_player(frames, c) != value(c, kNpcDirection)) {
        w.set(kTurn, -1);
    }
    // Carries out a requested turn, whoever asked for it: -1 is the request, 1 the turn in
    // progress and 0 none. An approach or a shot under way is dropped.
    if (w.number(kTurn) == -1) {
        w.set(kChaseApproach, 0);
        w.set(kChaseShooting, 0);
        w.set(kTurn, 1);
        each_chaser(frames, [](Sprite& npc) {
            set_value(npc, kNpcMoving, 0);
            set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
        });
        each_body(frames, [](Sprite& b) { restart_animation(b, "Turn"); });
        play_at_chaser(frames, kWindUpSound, 1.8, -16);
    }
    if (w.number(kTurn) == 1 && bodies_where(frames, at_frame(4), [](Sprite& b) { restart_animation(b, "Default"); })) {
        w.set(kTurn, 0);
    }
    const double threshold = w.number(kChaseThreshold);
    // With the threshold at 1500, a player at 1200 and a chaser at 1700 give -1 and 1, so a change
    // begins. It waits for any turn or earlier change to finish.
    if (sign_of(player_y(frames) - threshold) != sign_of(c.exact_y - threshold) && w.number(kMove) == 0 &&
        w.number(kTurn) == 0 && w.number(kChaseSeeYou) == 1) {
        w.set(kMove, 1);
        w.set(kChaseShooting, 0);
        w.set(kChaseFromBelow, 0);
        // Points away from the post: at 2100 with the post at 2000 this is 1, so both routes first
        // walk outwards.
        w.set(kMoveDir, sign_of(c.exact_x - w.number(kChasePostX)));
        each_chaser(frames, [&](Sprite& npc) { set_value(npc, kNpcDirection, w.number(kMoveDir)); });
        start_chaser_level_change(frames);
    }
    if (w.number(kMove) == 1 && bodies_where(frames, plays_at("Outreach", 5), restart_walk)) {
        w.set(kMove, 2);
        set_moving(frames, 1);
    }
    // Both methods act on kMove stages from 2 up, so the call does nothing while no change is
    // running.
    if (w.number(kChaseFromBelow) == 0) run_chaser_drop_down(frames);
    if (w.number(kChaseFromBelow) == 1) run_chaser_climb_back(frames);
}

void clear_ledge_hide(Frames& frames) {
    Store w = working(frames);
    const bool airborne = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
                              return is_chaser(npc) && value(npc, kNpcAir) != 0;
                          }) != nullptr;
    if (airborne || w.number(kChaseJump) != 0) w.set(kChaseLedgeHide, 0);
}

void play_chaser_footsteps(Frames& frames) {
    story_steps::play_hazard_armor_steps(frames, kSteps, call_play_sound_all_npc_n_hazardarmor);
}

}  // namespace chase
