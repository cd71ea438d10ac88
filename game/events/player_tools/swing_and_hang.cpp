// The wrench hooked onto a hang point: a strike or spin in the air near one
// starts a swing under it, which either flings the player at its end (the
// sprite's animation-finished trigger) or, with forward let go, becomes a
// hang that a button ends.
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"

namespace swing_and_hang_cpp {

const std::string kSwingAnimation = "Swing Wrench";
const std::string kHangAnimation = "Wrench Hang";

// The swing carries the controller this fast in the facing direction.
constexpr double kSwingSpeed = 360;

// Where the wrench reaches from the controller, and how far a point may be
// from there.
constexpr double kReachAhead = 70;
constexpr double kReachUp = 56;
constexpr double kReachRadius = 80;
// The frames of the strike and of the spin on which the wrench grabs.
constexpr int kStrikeGrabFirst = 2;
constexpr int kStrikeGrabLast = 7;
constexpr int kSpinGrabLast = 8;

// A point is grabbed only with this much clear space under it.
constexpr double kClearanceProbe = 32;

// The controller under the point while swinging, and the sprite's grip.
constexpr double kSwingBehind = 82;
constexpr double kSwingBelow = 112;
constexpr double kSpriteBelow = 80;

// Global value 7 while a point is grabbed: marked, then clear below.
constexpr double kPointMarked = 1;
constexpr double kPointClear = 2;

// "hanger" once the player has asked to stay hanging.
constexpr double kStaysHanging = 1;
// The swing's frames on which letting go of forward asks for a hang.
constexpr int kHangRequestFirst = 6;
constexpr int kHangRequestLast = 9;
// The hang takes over from the frame after this one.
constexpr int kHangFromAfter = 5;
// Buttons end a hang from this frame of its animation on.
constexpr int kHangButtonsFrom = 21;

// Global value 0 while hanging: the button that ends the hang.
constexpr double kDrop = 1;
constexpr double kJumpOff = 2;
constexpr double kJumpOffRise = -600;
constexpr double kLetGoLift = 128;

constexpr double kGrabSound = 5;
constexpr double kGrabVolume = -2;
constexpr double kLetGoSound = 6;
constexpr double kLetGoVolume = -2;

const std::string kLetGoFlash = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2";
const std::string kLetGoSparks = "#Value6,5,#Value2,15,#Value1,6,#Value8,800,#Directional,-1000";

bool is_marked_point(const FrameObject& o) { return is_hang_point(o) && value(o, kObject162HangPointInUse) == 1; }

Sprite* first_marked_point(Frames& frames) {
    return first_instance_where(frames, kObject162List, [](const Sprite& p) { return is_marked_point(p); });
}

// The controller placed at its kept position ("x", "y").
void place_at_kept_position(Frames& frames) {
    Sprite& player = player_controller(frames);
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
}

void leave_swing_state(Sprite& player) {
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove3, kMotherFreePos}) set_value(player, k, 0);
    set_value(player, kMotherMultiY, 1);
}

void start_swing(Frames& frames, const Sprite& point) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const double direction = value(player, kMotherDirection);
    set_value(player, kMotherX, point.exact_x - direction * kSwingBehind);
    set_value(player, kMotherY, point.exact_y + kSwingBelow);
    robin.set_position(round_half_up(value(player, kMotherX)), point.exact_y + kSpriteBelow);
    set_value(player, kMotherMove1, kStateSwing);
    for (int k : {kMotherMove2, kMotherMove3, kMotherSpeed, kMotherSpeed2, kMotherMultiY}) set_value(player, k, 0);
    set_value(player, kMotherFreePos, 1);
    restart_animation(robin, kSwingAnimation);
    call_play_sound_all_object162(frames, kGrabSound, 1, player.exact_x, kGrabVolume);
    spawn_grab_ring(frames, point);
    Store w = working(frames);
    if (w.has(kDubJump)) w.set(kDubJump, 0);
}

// During the strike's or the spin's grabbing frames, the point nearest the
// controller within the wrench's reach is marked; a marked point with room
// below it and for the controller under it starts the swing.
void find_hang_point(Frames& frames) {
    Sprite& player = player_controller(frames);
    const Sprite& robin = player_sprite(frames);
    const double move1 = value(player, kMotherMove1);
    const int frame = robin.get_frame();
    const bool grabbing = (move1 == kStateWrenchAttack && frame >= kStrikeGrabFirst && frame <= kStrikeGrabLast) ||
                          (move1 == kStateWrenchSpin && frame <= kSpinGrabLast);
    if (grabbing) {
        const double direction = value(player, kMotherDirection);
        const double reach_x = player.exact_x + direction * kReachAhead;
        const double reach_y = player.exact_y - kReachUp;
        Sprite* nearest = nullptr;
        double nearest_distance = 0;
        each_instance(frames, kObject162List, [&](Sprite& point) {
            if (!is_hang_point(point)) return;
            const double rx = point.exact_x - reach_x;
            const double ry = point.exact_y - reach_y;
            if (rx * rx + ry * ry > kReachRadius * kReachRadius) return;
            const double px = point.exact_x - player.exact_x;
            const double py = point.exact_y - player.exact_y;
            const double distance = px * px + py * py;
            if (nearest == nullptr || distance < nearest_distance) {
                nearest = &point;
                nearest_distance = distance;
            }
        });
        if (nearest != nullptr) {
            set_value(*nearest, kObject162HangPointInUse, 1);
            set_global(frames, kGlobalScratch7, kPointMarked);
        }
    }

    Sprite* point = first_marked_point(frames);
    if (point == nullptr || global(frames, kGlobalScratch7) != kPointMarked) return;
    const auto shift_marked = [&](double dy) {
        each_instance(frames, kObject162List, [&](Sprite& p) {
            if (is_marked_point(p)) p.set_position(p.exact_x, p.exact_y + dy);
        });
    };
    shift_marked(kClearanceProbe);
    const bool clear = first_instance_where(frames, kObject162List, [&](const Sprite& p) {
                           return is_marked_point(p) && !overlaps_obstacle(frames, p);
                       }) != nullptr;
    if (clear) set_global(frames, kGlobalScratch7, kPointClear);
    shift_marked(-kClearanceProbe);
    if (global(frames, kGlobalScratch7) != kPointClear) return;

    const double direction = value(player, kMotherDirection);
    player.set_position(point->exact_x - direction * kSwingBehind, point->exact_y + kSwingBelow);
    if (!overlaps_obstacle(frames, player)) start_swing(frames, *point);
    if (overlaps_obstacle(frames, player)) cancel_wrench_grab(frames);
}

// A wall in the way ends the swing where the player stood before the step.
void move_swing(Frames& frames) {
    Sprite& player = player_controller(frames);
    const double step = frame_delta * kSwingSpeed * value(player, kMotherDirection);
    add_value(player, kMotherX, step);
    player.set_x(round_half_up(value(player, kMotherX)));
    if (!overlaps_obstacle(frames, player)) return;
    add_value(player, kMotherX, -step);
    player.set_x(round_half_up(value(player, kMotherX)));
    call_routine(frames, kReleasePlayer);
    leave_swing_state(player);
}

void update_hanging(Frames& frames) {
    Sprite& player = player_controller(frames);
    const Sprite& robin = player_sprite(frames);
    const Sprite& input = input_helper(frames);
    if (pressed_this_tick(value(input, kInputHelperAttackHeld))) set_global(frames, kGlobalCounter, kDrop);
    if (pressed_this_tick(value(input, kInputHelperJumpHeld))) set_global(frames, kGlobalCounter, kJumpOff);
    if (pressed_this_tick(value(input, kInputHelperVerticalRamp))) set_global(frames, kGlobalCounter, kDrop);
    if (pressed_this_tick(value(input, kInputHelperSpecialHeld))) set_global(frames, kGlobalCounter, kDrop);

    if (!robin.is_animation(kHangAnimation) || robin.get_frame() < kHangButtonsFrom ||
        global(frames, kGlobalCounter) < kDrop) {
        return;
    }
    const double x = player.exact_x;
    const double y = player.exact_y - kLetGoLift;
    call_spawn_effects(frames, kFrontLayerName, x, y, kLetGoFlash);
    call_spawn_randoms(frames, kFrontLayerName, x, y, kLetGoSparks);
    call_routine(frames, kReleasePlayer);
    call_play_sound(frames, kLetGoSound, 1, player.exact_x, kLetGoVolume);
    leave_swing_state(player);
    if (global(frames, kGlobalCounter) == kJumpOff) set_value(player, kMotherSpeed2, kJumpOffRise);
}

}  // namespace swing_and_hang_cpp

void cancel_wrench_grab(Frames& frames) {
    using namespace swing_and_hang_cpp;
    place_at_kept_position(frames);
    each_instance(frames, kObject162List, [](Sprite& p) {
        if (is_marked_point(p)) set_value(p, kObject162HangPointInUse, 0);
    });
    set_value(player_sprite(frames), kRobinLand, 0);
}

void update_swing_and_hang(Frames& frames) {
    using namespace swing_and_hang_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    if (value(player, kMotherAir) != 0 && value(player, kMotherWater) == 0) {
        set_global(frames, kGlobalScratch7, 0);
        find_hang_point(frames);
    }
    if (value(player, kMotherMove1) == kStateSwing) move_swing(frames);

    const int frame = robin.get_frame();
    if (value(player, kMotherMove1) == kStateSwing &&
        sign_of(value(input_helper(frames), kInputHelperHorizontalRamp)) != value(player, kMotherDirection) &&
        value(robin, kRobinHanger) == 0 && frame >= kHangRequestFirst && frame <= kHangRequestLast &&
        first_marked_point(frames) != nullptr) {
        set_value(robin, kRobinHanger, kStaysHanging);
    }
    if (value(robin, kRobinHanger) == kStaysHanging && robin.get_frame() > kHangFromAfter) {
        if (const Sprite* point = first_marked_point(frames)) {
            set_value(player, kMotherX, point->exact_x);
            set_value(player, kMotherMove1, kStateHang);
            set_value(player, kMotherMove2, 0);
            player.set_x(round_half_up(value(player, kMotherX)));
            robin.set_animation(kHangAnimation);
            set_value(robin, kRobinHanger, 0);
        }
    }
    if (value(player, kMotherMove1) == kStateHang) {
        set_global(frames, kGlobalCounter, 0);
        update_hanging(frames);
    }
}
