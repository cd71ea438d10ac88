// The hang travel: hanging from a hang point by a handle, the player sways
// under it as a damped pendulum while the handle eases after the swing.
// Jump lets go (or swings off in the held direction), a wall knocks the
// player off, and a point on a rail of bars starts the powered run along
// it for a wrench of level 2 or more.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace rail_travel_cpp {

const std::string kTravelAnimation = "Hang Travel";
const std::string kSwingAnimation = "Swing Wrench";
// The hang turns into the travel from this frame of "Wrench Hang".
constexpr int kTravelFromFrame = 7;

// The controller hangs this far below the grip point when the travel
// starts, and this far below it while it lasts; the sprite swings on an
// arm of this length, moved back against the facing direction.
constexpr double kStartBelow = 118;
constexpr double kHangBelow = 96;
constexpr double kArm = 48;
constexpr double kSpriteBack = 6;

// The pendulum: its phase turns at 600 degrees per second; its amplitude
// starts at 60 degrees and decays by 36 per second down to 8.
constexpr double kPhaseSpeed = 600;
constexpr double kStartAmplitude = 60;
constexpr double kAmplitudeDecay = 36;
// Reached 1.44 seconds after the start: (60 - 8) / 36. The sway then goes on at this size and does
// not die out.
constexpr double kSettledAmplitude = 8;
// The handle closes this many times its gap to the pendulum per second.
constexpr double kHandleEase = 15;

// The handle's frame depends on the wrench's level; a level other than 2 or 3 keeps this one.
constexpr int kHandleFrame = 31;
constexpr int kHandleFrameLevel2 = 32;
constexpr int kHandleFrameLevel3 = 35;
const std::string kHandleAnimation = "Menu";

// A point or a bar counts as at the grip within this distance.
constexpr double kNear = 16;
constexpr double kRailLevel = 2;

// The rail glow.
constexpr int kGlowFrame = 121;
constexpr double kGlowBack = 12;
// Three full pulses per second.
constexpr double kGlowPhaseSpeed = 1080;

// What the player's jump off the handle does: from a rail run, from a hang.
constexpr double kJumpFromRun = 1;
// Both kinds must stay at 1 or more, because test_rail_jump takes anything lower as no jump.
constexpr double kJumpFromHang = 2;
// Negative speeds go up, so a jump from a run rises faster than one from a hang.
constexpr double kRunJumpRise = -700;
constexpr double kHangJumpRise = -600;
// Written over the jump-held value once a press has been used.
constexpr double kConsumedJump = 10;

// The swing off toward the held direction.
constexpr int kSwingOffFrame = 6;
constexpr double kSwingBelow = 112;
constexpr double kSpriteBehind = 80;
constexpr double kSpriteBelow = 80;
constexpr double kSwingBehind = 82;
constexpr double kFlingsAtEnd = 2;

constexpr double kChargedDive = 90;

const std::string kLetGoFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2";
const std::string kLetGoSparks = "#Value6,5,#Value2,15,#Value1,6,#Value8,800,#Directional,-1000";
const std::string kElectricBurst = "#Type,30,#Variable,3,#Variable3,25,Width,0,Height,0";

bool is_handle(const FrameObject& o) { return value(o, kHudItemKind) == kTravelHandleKind; }
// A glow is recognised by its frame alone, so giving it another frame would take it out of both
// the updates and the clean-up.
bool is_glow(const Sprite& e) { return e.get_frame() == kGlowFrame; }

double distance_to_grip(Frames& frames, const Sprite& o) {
    return std::hypot(o.exact_x - grip_x(frames), o.exact_y - grip_y(frames));
}
// Reads the state anew at each call, which matters because steps of a single update change it.
bool in_state(Frames& frames, double state) { return value(player_controller(frames), kMotherMove1) == state; }

// Moves the grip onto the hang point in use, sets up the pendulum and makes the handle. The search
// for a rail below runs even when no point is found, since it needs only the wrench's level and
// the grip.
void start_hang_travel(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double level = progress(frames).number(kWrenchPlus);
    Sprite* point = first_instance_where(frames, kObject162List, [](const Sprite& p) {
        return is_hang_point(p) && value(p, kObject162HangPointInUse) > 0;
    });
    if (point != nullptr) {
        // Set before the controller and the handle are placed, because both are positioned from
        // the grip.
        set_value(robin, kRobinSwingX, point->exact_x);
        set_value(robin, kRobinSwingY, point->exact_y);
        set_value(player, kMotherMove1, kStateHangTravel);
        set_value(player, kMotherMove2, 0);
        restart_animation(robin, kTravelAnimation);
        player.set_position(grip_x(frames), grip_y(frames) + kStartBelow);
        set_value(player, kMotherX, player.exact_x);
        set_value(player, kMotherY, player.exact_y);
        set_value(player, kMotherFreePos, 1);
        // Phase 0 with full amplitude starts the swing hanging straight down: 60 times sin 0 is 0.
        set_value(player, kMotherMove3, 0);
        set_value(player, kMotherMove4, kStartAmplitude);
        // The facing at the grab is kept as the phase's turning direction, so turning round later
        // does not reverse a swing under way.
        set_value(player, kMotherMove5, value(player, kMotherDirection));
        Sprite& handle = spawn_at(frames, create_object_220, grip_x(frames), grip_y(frames), kLayerSprites);
        set_value(handle, kHudItemKind, kTravelHandleKind);
        handle.set_animation(kHandleAnimation);
        handle.force_frame(kHandleFrame);
        handle.move_behind(robin);
        // Starts as a hang, not a run: update_rail_travel runs the bars only while this is 0.
        set_value(player, kMotherMove7, 1);
        if (level == 2) handle.force_frame(kHandleFrameLevel2);
        if (level == 3) handle.force_frame(kHandleFrameLevel3);
        if (progress(frames).has(kElectrifying) && electric_charge_full(frames)) {
            call_spawn_effects_all_object162(frames, kSpritesLayerName, point->exact_x, point->exact_y,
                                             kElectricBurst);
        }
    }
    if (level < kRailLevel) return;
    ObjectList& props = frames.list(kObject162List);
    SelectionScope scope(frames.selection_stack, props);
    props.select_all();
    // Narrows the list to the bars within 16 pixels of the grip, the limit included, and calls the
    // routine with that selection in place; the order cannot be swapped.
    if (keep_if<Sprite>(props, [&](const Sprite& bar) {
            return is_polarity_bar(bar) && distance_to_grip(frames, bar) <= kNear;
        }) > 0) {
        call_routine(frames, kPlayerToolEffect);
    }
}

// Finds the kind of jump in global value 11, which the caller must have cleared, and carries it
// out. A run can be left with any horizontal input.
void test_rail_jump(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& input = input_helper(frames);
    const bool jump = pressed_this_tick(value(input, kInputHelperJumpHeld));
    if (jump && value(player, kMotherMove7) == 0) set_global(frames, kGlobalScratch11, kJumpFromRun);
    // A hang is left this way only without horizontal input; with a direction held, the same press
    // belongs to swing_off_rail.
    if (value(input, kInputHelperHorizontalRamp) == 0 && jump && value(player, kMotherMove7) == 1) {
        set_global(frames, kGlobalScratch11, kJumpFromHang);
    }
    const double kind = global(frames, kGlobalScratch11);
    if (kind < kJumpFromRun) return;
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kReleasePlayer);
    const double x = grip_x(frames);
    const double y = grip_y(frames);
    call_spawn_effects(frames, kFrontLayerName, x, y, kLetGoFlash);
    call_spawn_randoms(frames, kFrontLayerName, x, y, kLetGoSparks);
    call_play_sound(frames, 6, 1, player.exact_x, -3);
    set_value(input, kInputHelperJumpHeld, kConsumedJump);
    // Set after the reset and release routines so that neither can overwrite the new speed.
    set_value(player, kMotherSpeed2, kind == kJumpFromRun ? kRunJumpRise : kHangJumpRise);
    // A positive vertical input cancels the rise, so the player just drops.
    if (value(input, kInputHelperVerticalRamp) > 0) set_value(player, kMotherSpeed2, 0);
}

// The swing that follows cannot turn back into a hang: it ends with the
// fling.
void swing_off_rail(Frames& frames, const std::vector<Sprite*>& points) {
    // The list must not be empty: its first point places the player, and each point in it is
    // marked as in use.
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const Sprite& p = *points.front();
    robin.set_animation(kSwingAnimation);
    robin.force_frame(kSwingOffFrame);
    robin.resume_animation();
    set_value(input_helper(frames), kInputHelperJumpHeld, kConsumedJump);
    for (Sprite* point : points) set_value(*point, kObject162HangPointInUse, 1);
    set_value(player, kMotherX, p.exact_x);
    set_value(player, kMotherY, p.exact_y + kSwingBelow);
    // Still uses the old facing, which changes just below; the last step of update_rail_travel
    // then sets the sprite's x again with the new one.
    robin.set_position(round_half_up(value(player, kMotherX) - value(player, kMotherDirection) * kSpriteBehind),
                       p.exact_y + kSpriteBelow);
    call_play_sound_all_object162(frames, 12, 1.2, player.exact_x, 0);
    // The caller comes here only with a non-zero horizontal input, so there is a direction to
    // take.
    set_value(player, kMotherDirection, sign_of(value(input_helper(frames), kInputHelperHorizontalRamp)));
    set_value(player, kMotherMove1, kStateSwing);
    for (int k : {kMotherMove2, kMotherMove3, kMotherMove4, kMotherMove5, kMotherMove6, kMotherMove7}) {
        set_value(player, k, 0);
    }
    set_value(robin, kRobinHanger, kFlingsAtEnd);
}

// Called in each update outside the travel, so the handle and glows go however the travel ended,
// without each exit having to remove them.
void clear_travel_objects(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& handle) {
        if (is_handle(handle)) handle.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& glow) {
        if (is_glow(glow)) glow.destroy();
    });
}

// Chooses the handle's target, then eases the handle toward it. A charged run takes its target
// from the bar through pose_powered_run; otherwise it is the pendulum's angle.
void update_travel_handle(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const Sprite* active_bar = first_instance_where(frames, kObject162List, [](const Sprite& bar) {
        return is_polarity_bar(bar) && value(bar, kObject162BarActive) == 1;
    });
    // Global value 11 is reused here as the charged-run flag; the jump kind it held has been dealt
    // with by now.
    set_global(frames, kGlobalScratch11, 0);
    if (electric_charge_full(frames) && active_bar != nullptr) set_global(frames, kGlobalScratch11, 1);
    if (global(frames, kGlobalScratch11) == 0) {
        // Amplitude times the sine of the phase: 60 at phase 90 gives 60 degrees, and once settled
        // the target stays between -8 and 8.
        const double target = value(player, kMotherMove4) * sin_degrees(value(player, kMotherMove3));
        each_instance(frames, kHudItemList, [&](Sprite& handle) {
            if (is_handle(handle)) set_value(handle, kTravelHandleTarget, target);
        });
        // Restarted only when another animation is showing; doing it in each update would hold it
        // at its beginning.
        if (!robin.is_animation(kTravelAnimation)) restart_animation(robin, kTravelAnimation);
        const double ramp = value(input_helper(frames), kInputHelperHorizontalRamp);
        if (ramp != 0) {
            set_value(player, kMotherDirection, sign_of(ramp));
            set_value(robin, kRobinShooting, 0);
        }
    }
    each_instance(frames, kObject162List, [](Sprite& bar) {
        // Computed from the image's height and not the current one, so repeating it does not make
        // the bar grow.
        if (is_polarity_bar(bar)) bar.set_height(static_cast<float>(bar.get_image_height() * 2));
    });
    if (global(frames, kGlobalScratch11) == 1) {
        robin.set_animation("Stills");
        // Forced before the pose, which may replace it with the climbing frame.
        robin.force_frame(10);
        // Passes the bar's angle to pose_powered_run, which puts the lean in its place. The flag
        // is 1 only when an active bar was found, so the pointer is not null here.
        set_global(frames, kGlobalCounter, active_bar->get_angle());
        pose_powered_run(frames);
    }
    const Sprite* first_handle = nullptr;
    each_instance(frames, kHudItemList, [&](Sprite& handle) {
        if (!is_handle(handle)) return;
        const auto angle = static_cast<float>(value(handle, kTravelHandleAngle));
        const auto target = static_cast<float>(value(handle, kTravelHandleTarget));
        // The step is a share of the remaining gap, so the handle slows as it closes in: with a
        // gap of 60 degrees, a tick of 1/60 second turns it by 15.
        const float step = angle_between(angle, target) * static_cast<float>(frame_delta * kHandleEase);
        set_value(handle, kTravelHandleAngle, rotate_angle_toward(angle, target, step));
        handle.set_angle(static_cast<float>(value(handle, kTravelHandleAngle)));
        if (first_handle == nullptr) first_handle = &handle;
    });
    // Hands the eased angle to pose_hang_travel, which hangs the sprite from it.
    if (first_handle != nullptr) set_global(frames, kGlobalScratch7, value(*first_handle, kTravelHandleAngle));
}

// Puts the controller back where it was before this update's move, kept in global values 0 and 3
// by pose_hang_travel, so that the player does not stay inside the wall. Only then are the state
// reset and the player released.
void knock_off_rail(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, global(frames, kGlobalCounter));
    set_value(player, kMotherY, global(frames, kGlobalScratch3));
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    call_routine<kGroupObstacles>(frames, kResetPlayerState);
    call_routine<kGroupObstacles>(frames, kReleasePlayer);
    const double x = grip_x(frames);
    const double y = grip_y(frames);
    call_spawn_effects_all_object272(frames, kFrontLayerName, x, y, kLetGoFlash);
    call_spawn_randoms_all_object272(frames, kFrontLayerName, x, y, kLetGoSparks);
    call_play_sound_all_object272(frames, 6, 1, player.exact_x, -2);
}

// Expects the controller at its new position. Under a full charge, red blocks it touches are
// marked as hit and their floors removed.
void test_travel_collisions(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (electric_charge_full(frames)) {
        each_instance(frames, kObject162List, [&](Sprite& block) {
            if (value(block, kObject162Kind) != kKindRedBlock || !block.overlaps(player)) return;
            set_value(block, kObject162PoundHit, 1);
            set_value(block, kObject162RedBlockWrenched, 1);
            set_value(player, kMotherMove4, kChargedDive);
            remove_block_floor(frames, block);
        });
    }
    if (overlaps_obstacle(frames, player)) knock_off_rail(frames);
}

void pose_hang_travel(Frames& frames) {
    Sprite& player = player_controller(frames);
    const double phase = value(player, kMotherMove3);
    // The phase can turn either way, depending on the facing at the grab, so both ends are
    // wrapped.
    if (phase >= 360) set_value(player, kMotherMove3, phase - 360);
    if (phase <= -360) set_value(player, kMotherMove3, phase + 360);
    if (value(player, kMotherMove4) > kSettledAmplitude) {
        // The limit catches the last step: 8.5 less 0.6 in a tick of 1/60 second would be 7.9 and
        // becomes 8.
        set_value(player, kMotherMove4,
                  std::max(kSettledAmplitude, value(player, kMotherMove4) - frame_delta * kAmplitudeDecay));
    }
    each_instance(frames, kHudItemList, [&](Sprite& handle) {
        if (is_handle(handle)) handle.set_position(grip_x(frames), grip_y(frames));
    });
    // Must run before global values 0 and 3 are filled below, since it uses value 0 for the bar's
    // angle and the lean.
    update_travel_handle(frames);
    // Keeps the position before the move for knock_off_rail to return to.
    set_global(frames, kGlobalCounter, value(player, kMotherX));
    set_global(frames, kGlobalScratch3, value(player, kMotherY));
    set_value(player, kMotherX, grip_x(frames));
    set_value(player, kMotherY, grip_y(frames) + kHangBelow);
    // Adding 90 makes a handle angle of 0 point straight down. The sprite then hangs 96 + 48 = 144
    // pixels below the grip; at 60 degrees the arm instead gives about 42 pixels to the left and
    // 24 down.
    const double a = global(frames, kGlobalScratch7) + 90;
    player_sprite(frames).set_position(
        round_half_up(grip_x(frames) + kArm * cos_degrees(a) - value(player, kMotherDirection) * kSpriteBack),
        round_half_up(grip_y(frames) + kHangBelow + kArm * sin_degrees(a)));
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    test_travel_collisions(frames);
}

}  // namespace rail_travel_cpp

// Runs the travel in a fixed order: start, speed, run along the bars, jump or swing off, glows,
// clean-up, pose. A step can change the state, so the later ones test it again and a travel that
// ends midway is not posed.
void update_rail_travel(Frames& frames) {
    using namespace rail_travel_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    if (in_state(frames, kStateHang) && robin.get_frame() >= kTravelFromFrame) start_hang_travel(frames);
    const auto running = [&] { return in_state(frames, kStateHangTravel) && value(player, kMotherMove7) == 0; };
    if (running()) ramp_rail_speed(frames);
    if (running()) {
        // The run uses these as its end-of-bar signal and end point, and other steps leave
        // unrelated values in them.
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_powered_rail(frames);
    }
    // Tested again because the run may just have ended in a hang or a drop.
    if (in_state(frames, kStateHangTravel)) {
        set_global(frames, kGlobalScratch11, 0);
        test_rail_jump(frames);
    }
    const Sprite& input = input_helper(frames);
    // The counterpart of the plain jump: hanging, with a direction held and jump just pressed.
    // With no hang point within 16 pixels the press does nothing here.
    if (in_state(frames, kStateHangTravel) && value(player, kMotherMove7) == 1 &&
        value(input, kInputHelperHorizontalRamp) != 0 && pressed_this_tick(value(input, kInputHelperJumpHeld))) {
        std::vector<Sprite*> points;
        each_instance(frames, kObject162List, [&](Sprite& p) {
            if (is_hang_point(p) && distance_to_grip(frames, p) < kNear) points.push_back(&p);
        });
        if (!points.empty()) swing_off_rail(frames, points);
    }
    each_instance(frames, kEffectsList, [&](Sprite& glow) {
        if (!is_glow(glow)) return;
        glow.set_position(grip_x(frames) - kGlowBack, grip_y(frames));
        add_value(glow, kEffectsVariable, frame_delta * kGlowPhaseSpeed);
        // Flickers between 81 and 100 percent: a draw of 19 gives 206 and a draw of 0 gives 255.
        const double alpha = std::trunc((100 - random(20)) / 100.0 * 255);
        glow.blend_color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 255.0));
        pulse_rail_glow(glow);
    });
    // Stands after the steps that can end the travel, so its objects disappear in the same update.
    if (!in_state(frames, kStateHangTravel)) clear_travel_objects(frames);
    if (in_state(frames, kStateHangTravel)) {
        // Facing direction 1, a tick of 1/60 second takes 10 degrees off the phase, so the first
        // swing goes to negative angles; direction -1 mirrors it.
        add_value(player, kMotherMove3, -frame_delta * kPhaseSpeed * value(player, kMotherMove5));
        pose_hang_travel(frames);
    }
    if (in_state(frames, kStateSwing)) {
        if (const Sprite* point = first_instance_where(frames, kObject162List, [](const Sprite& p) {
                return is_hang_point(p) && value(p, kObject162HangPointInUse) == 1;
            })) {
            // During the swing the sprite is held 82 pixels behind the point in use: a point at x
            // 500 with direction 1 puts it at 418.
            robin.set_x(point->exact_x - value(player, kMotherDirection) * kSwingBehind);
        }
    }
}
