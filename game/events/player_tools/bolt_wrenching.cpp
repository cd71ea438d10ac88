// A strike on the ground beside a bolt at waist height puts the wrench on
// it: the player turns it once for each press, and each turn tells the
// room's roadblocks and batteries which bolt turned through the player
// sprite's "interact" text. Moving, jumping, leaving the ground or being
// moved ends the wrenching.
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace bolt_wrenching_cpp {

// Starts, runs and ends the wrenching from update_bolt_wrenching, the one entry point. A strike
// leads to find_bolt, which marks the nearest bolt and hands over to start_wrenching. From then on
// the controller's "move1" holds kStateBolt and its "move3" steps through the turn states. The
// mark on the bolt is what later calls use to find it again, so it has to stay for as long as the
// wrenching lasts. The scratch globals carry yes/no answers between the functions, and the caller
// clears each one just before the call that may set it.
const std::string kWrenchingAnimation = "Wrenching";
constexpr float kWrenchingSpeed = 15;
constexpr float kWaterWrenchingSpeed = 10;

// "move3" while wrenching.
constexpr double kWrenchStarting = 0;
// The lowest state in which presses and exits are handled: update_bolt_wrenching tests for this
// value or above, so a new state below it would be left out of both.
constexpr double kWrenchWaiting = 1;
constexpr double kWrenchTurning = 2;
// A press during a turn is kept here until the turn ends. There is room for one: further presses
// in this state change nothing.
constexpr double kWrenchTurnAsked = 3;
// Lasts from the end of one turn to the next call of update_bolt_turns, which starts the kept
// turn.
constexpr double kWrenchTurnAgain = 4;

// The wrench's frames: it waits on one and a turn ends on the other.
constexpr int kWaitFrame = 3;
constexpr int kTurnEndFrame = 8;

// The strike's ticks on which it reaches a bolt.
constexpr double kStrikeReachFrom = 11;
constexpr double kStrikeReachBefore = 20;

// Where a bolt may be: from 36 to 28 pixels above the controller, from 16
// behind to 128 ahead; the player stands this far back from it.
constexpr double kBoltHighest = 36;
constexpr double kBoltLowest = 28;
constexpr double kBoltBehind = 16;
constexpr double kBoltAhead = 128;
constexpr double kStandBack = 40;

constexpr double kTurnSound = 7;
constexpr double kLetGoSound = 14;

bool is_marked(const FrameObject& o) { return is_hang_point(o) && value(o, kObject162HangPointInUse) >= 1; }
bool is_bolt(const FrameObject& o) { return is_hang_point(o) && value(o, kObject162ValueM) == 0; }

// Takes a mark of exactly 1, while is_marked accepts 1 and above. It does not check that the point
// is a bolt, so it relies on find_bolt having set the mark. Returns null when no point is marked.
Sprite* first_marked_bolt(Frames& frames) {
    return first_instance_where(frames, kObject162List, [](const Sprite& p) {
        return is_hang_point(p) && value(p, kObject162HangPointInUse) == 1;
    });
}

bool in_state(const Sprite& player, double state) { return value(player, kMotherMove1) == state; }

// Marks left by a swing or a travel go once the player does neither; a
// point kept during rail travel keeps its mark while a rail run lasts.
void clear_bolt_marks(Frames& frames) {
    // The caller's list of moves that protect the marks leaves out kStateHangTravel, so this also
    // runs during rail travel; hence the separate test for a rail run.
    const bool rail_run = in_state(player_controller(frames), kStateHangTravel);
    each_instance(frames, kObject162List, [&](Sprite& p) {
        if (!is_marked(p)) return;
        if (value(p, kObject162ValueT) != 1 || !rail_run) set_value(p, kObject162HangPointInUse, 0);
    });
}

// An enemy on the bolt keeps the wrench off it.
void test_bolt_blocked(Frames& frames, Sprite& bolt) {
    // Clears both the mark and global 7, the two things find_bolt tests before it starts the
    // wrenching.
    if (value(bolt, kObject162HangPointInUse) < 1) return;
    const Sprite* enemy = first_instance_where(frames, kNpcList, [&](const Sprite& npc) {
        return value(npc, kNpcNotEnemy) == 0 && npc.overlaps(bolt);
    });
    if (enemy == nullptr) return;
    set_global(frames, kGlobalScratch7, 0);
    set_value(bolt, kObject162HangPointInUse, 0);
}

// Needs a bolt marked 1, since the search result is used without a null test, and needs global 11
// at 0, since the first test below can only raise it. The player is tried in two places, beside
// the bolt and on it, and both must be free of obstacles before any state changes.
void start_wrenching(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    Sprite& bolt = *first_marked_bolt(frames);
    const double direction = value(player, kMotherDirection);
    const double beside = bolt.exact_x - direction * kStandBack;
    if (!overlaps_obstacle(frames, player)) set_global(frames, kGlobalScratch11, 1);
    player.set_x(bolt.exact_x);
    if (overlaps_obstacle(frames, player)) set_global(frames, kGlobalScratch11, 0);
    // The player was put on the bolt just for the overlap test and must be back beside it before
    // the position is stored.
    player.set_x(beside);
    if (global(frames, kGlobalScratch11) == 1) {
        set_value(player, kMotherX, beside);
        set_value(player, kMotherMove1, kStateBolt);
        for (int k : {kMotherMove2, kMotherMove3, kMotherSpeed, kMotherSpeed2}) set_value(player, k, 0);
        // The height at the start is remembered; test_wrenching_exit ends the wrenching as soon as
        // the player's height differs from it.
        set_value(player, kMotherMove7, player.exact_y);
        restart_animation(robin, kWrenchingAnimation);
        robin.set_animation_speed(kWrenchingSpeed);
        call_play_sound_all_object162(frames, 5, 1, player.exact_x, -2);
        spawn_grab_ring(frames, bolt);
        if (value(player, kMotherWater) == 1 && !progress(frames).has(kActiveAbility14)) {
            robin.set_animation_speed(kWaterWrenchingSpeed);
        }
    }
    if (overlaps_obstacle(frames, player)) cancel_wrench_grab(frames);
}

// Measures squared distances, which order the bolts just as real ones would; of two equally near,
// the first in the list wins, because the comparison is strict. With a direction other than 1 or
// -1 nothing is searched.
void find_bolt(Frames& frames) {
    Sprite& player = player_controller(frames);
    const double cx = player.exact_x;
    const double cy = player.exact_y;
    const double direction = value(player, kMotherDirection);
    double left = 0;
    double right = 0;
    if (direction == 1) {
        left = cx - kBoltBehind;
        right = cx + kBoltAhead;
    } else if (direction == -1) {
        left = cx - kBoltAhead;
        right = cx + kBoltBehind;
    }
    Sprite* nearest = nullptr;
    double nearest_distance = 0;
    if (direction == 1 || direction == -1) {
        each_instance(frames, kObject162List, [&](Sprite& p) {
            if (!is_bolt(p) || !in_range(p.exact_y, cy - kBoltHighest, cy - kBoltLowest) ||
                !in_range(p.exact_x, left, right)) {
                return;
            }
            const double dx = p.exact_x - cx;
            const double dy = p.exact_y - cy;
            if (nearest == nullptr || dx * dx + dy * dy < nearest_distance) {
                nearest = &p;
                nearest_distance = dx * dx + dy * dy;
            }
        });
    }
    if (nearest != nullptr) {
        set_value(*nearest, kObject162HangPointInUse, 1);
        set_global(frames, kGlobalScratch7, 1);
        test_bolt_blocked(frames, *nearest);
    }
    const Sprite* bolt = first_marked_bolt(frames);
    // A mark may be left over from a swing, so a marked point alone is not enough: global 7 must
    // also say that this very search found a bolt and no enemy blocked it.
    if (bolt == nullptr || global(frames, kGlobalScratch7) != 1) return;
    player.set_x(bolt->exact_x - direction * kStandBack);
    set_global(frames, kGlobalScratch11, 0);
    start_wrenching(frames);
}

// The bolt's number and what it drives; a battery bolt's text replaces the
// roadblock text.
void report_bolt_turn(Frames& frames) {
    // For a bolt with link number 12 the text becomes "12,roadblock", or "12,battery" when its
    // value U is 1.
    const Sprite* bolt = first_marked_bolt(frames);
    if (bolt == nullptr) return;
    Sprite& robin = player_sprite(frames);
    const std::string number = number_to_string(value(*bolt, kObject162LinkId));
    set_string(robin, kRobinStrInteract, number + ",roadblock");
    if (value(*bolt, kObject162ValueU) == 1) set_string(robin, kRobinStrInteract, number + ",battery");
}

// The turn is reported as it starts, not when its animation ends. Leaving kWrenchWaiting also
// stops update_bolt_turns from forcing the wait frame on each call.
void turn_bolt(Frames& frames) {
    Sprite& player = player_controller(frames);
    call_play_sound(frames, kTurnSound, 1, player.exact_x, -2);
    set_value(player, kMotherMove3, kWrenchTurning);
    player_sprite(frames).resume_animation();
    report_bolt_turn(frames);
}

void update_bolt_turns(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const Sprite& input = input_helper(frames);
    const auto turn_state = [&] { return value(player, kMotherMove3); };
    // Comes before the press tests, so a press on the same tick already finds the new turn running
    // and can ask for the one after it.
    if (turn_state() == kWrenchTurnAgain) turn_bolt(frames);
    set_global(frames, kGlobalScratch83, 0);
    if (pressed_this_tick(value(input, kInputHelperAttackHeld)) ||
        pressed_this_tick(value(input, kInputHelperVerticalRamp)) ||
        pressed_this_tick(value(input, kInputHelperExtraHeld))) {
        set_global(frames, kGlobalScratch83, 1);
    }
    const bool press = global(frames, kGlobalScratch83) == 1;
    // This test must stay ahead of the next one. The other way round, one press while waiting
    // would start a turn, find it running and ask for a second. As it stands, a press in state 1
    // leads to 2, and another press during the turn leads to 3.
    if (press && turn_state() == kWrenchTurning) set_value(player, kMotherMove3, kWrenchTurnAsked);
    if (press && turn_state() == kWrenchWaiting) turn_bolt(frames);
    // At the end of a turn state 2 goes back to 1 and waits, while state 3 goes to 4 and turns
    // again on the next call. The frame is set back in both cases, so that the end is not seen
    // twice.
    if (robin.get_frame() == kTurnEndFrame) {
        robin.force_frame(kWaitFrame);
        if (turn_state() == kWrenchTurnAsked) {
            set_value(player, kMotherMove3, kWrenchTurnAgain);
        } else if (turn_state() == kWrenchTurning) {
            set_value(player, kMotherMove3, kWrenchWaiting);
        }
    }
    if (turn_state() == kWrenchWaiting) robin.force_frame(kWaitFrame);
}

// Collects the reasons to let go in global 7, which the caller has cleared, and acts on them once
// at the end. While the sprite's kRobinMoveChanger is 1, direction and jump presses do not count,
// but leaving the ground or a change of height still does.
void test_wrenching_exit(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& input = input_helper(frames);
    if (value(player, kMotherAir) != 0) set_global(frames, kGlobalScratch7, 1);
    if (value(player_sprite(frames), kRobinMoveChanger) != 1) {
        const double ramp = value(input, kInputHelperHorizontalRamp);
        if (pressed_this_tick(ramp) || reverse_pressed_this_tick(ramp)) set_global(frames, kGlobalScratch7, 1);
        // The jump counter starts again, so that the movement sees the jump
        // pressed on the next tick while the button stays held.
        if (pressed_this_tick(value(input, kInputHelperJumpHeld))) {
            set_global(frames, kGlobalScratch7, 1);
            set_value(input, kInputHelperJumpHeld, 0);
        }
    }
    if (value(player, kMotherMove7) != player.exact_y) set_global(frames, kGlobalScratch7, 1);
    if (global(frames, kGlobalScratch7) != 1) return;
    call_routine(frames, kReleasePlayer);
    call_play_sound(frames, kLetGoSound, 1.25, player.exact_x, -4);
    call_routine(frames, kResetPlayerState);
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherMove7}) set_value(player, k, 0);
}

}  // namespace bolt_wrenching_cpp

void update_bolt_wrenching(Frames& frames) {
    using namespace bolt_wrenching_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double move1 = value(player, kMotherMove1);
    if (first_instance_where(frames, kObject162List, [](const Sprite& p) { return is_marked(p); }) != nullptr &&
        move1 != kStateWrenchAttack && move1 != kStateSwing && move1 != kStateHang && move1 != kStateBolt) {
        clear_bolt_marks(frames);
    }
    if (value(player, kMotherAir) == 0) {
        set_global(frames, kGlobalScratch19, 0);
        const double move2 = value(player, kMotherMove2);
        // Tick 11 is the first on which a strike reaches and tick 20 is already too late; a wrench
        // spin reaches for as long as it lasts.
        if ((move1 == kStateWrenchAttack && move2 >= kStrikeReachFrom && move2 < kStrikeReachBefore) ||
            move1 == kStateWrenchSpin) {
            set_global(frames, kGlobalScratch19, 1);
        }
    }
    if (global(frames, kGlobalScratch19) == 1) {
        set_global(frames, kGlobalScratch7, 0);
        find_bolt(frames);
    }
    // Reads the state afresh at each use, because find_bolt may have changed it after move1 was
    // copied above.
    const auto wrenching = [&] { return in_state(player, kStateBolt); };
    // The opening frames play out first. Until this step the state is 0, so neither a press nor a
    // reason to let go is looked at.
    if (wrenching() && value(player, kMotherMove3) == kWrenchStarting && robin.get_frame() > 2) {
        set_value(player, kMotherMove3, kWrenchWaiting);
        robin.force_frame(kWaitFrame);
    }
    if (wrenching() && value(player, kMotherMove3) >= kWrenchWaiting) update_bolt_turns(frames);
    if (wrenching() && value(player, kMotherMove3) >= kWrenchWaiting) {
        set_global(frames, kGlobalScratch7, 0);
        test_wrenching_exit(frames);
    }
}
