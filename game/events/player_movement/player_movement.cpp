// The player's movement group: running from the input ramp, gravity,
// jumping, crouching, the obstacles of group 272 with the last free
// position in "x" and "y", the pound floors, the dash entry, and the
// placement of the player's sprites and its landing smoke.
//
// The controller's feel is this code's own: the accelerations, the gravity
// and the jump speed below are tuning values chosen for feel, and nothing but
// the values other code reads ("air", "speed", "speed2", "direction",
// "movestate", "x", "y") is meant to match anything.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object246.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "runtime/tick.h"

namespace player_movement_cpp {

// Tuning values chosen for feel.
constexpr double kRunAcceleration = 2400;  // pixels per second per second, up to "maxspeed"
constexpr double kRunDeceleration = 3000;  // pixels per second per second, back to a stand
constexpr double kGravity = 3000;          // pixels per second per second, down to "maxfall"
constexpr double kJumpSpeed = 1050;        // pixels per second, upward at take-off

// The longest step between two obstacle tests, so that a fast fall cannot
// pass through a thin floor.
constexpr double kSweepStep = 8;

constexpr double kOnGround = 0;
constexpr double kRising = 1;
constexpr double kFalling = 2;
constexpr double kFallGraceTicks = 5;
constexpr double kGasAirPerSecond = 200;
// States whose own code places the controller: the elevator ride.
constexpr double kPlacedStates[] = {kStateElevator};
// The player's landing smoke.
constexpr double kSmokeOffset = 16;
constexpr float kSmokeScale = 2.5f;
constexpr double kSmokeSpeed = 250;
constexpr int kSmokeSpeedSpread = 201;
constexpr int kSmokeAngleSpread = 46;
constexpr double kSmokeLeftAngle = 180;
// Where the player's sprites stand relative to the controller: a tuning
// value chosen for feel.
constexpr double kSpriteOffsetX = 0;
constexpr double kSpriteOffsetY = 0;
constexpr int kMinaCharacter = 1;
constexpr int kElro3Character = 2;

struct AxisMove {
    double position;
    bool blocked;
};

// Moves the controller from `from` by `delta` along one axis, the other
// coordinate fixed, and stops it at the last whole pixel short of an
// obstacle (or where it was, when no pixel is free).
AxisMove move_axis(Frames& frames, Sprite& player, bool vertical, double other, double from, double delta) {
    auto place = [&](double p) { vertical ? player.set_position(other, p) : player.set_position(p, other); };
    if (delta == 0 || !std::isfinite(delta)) return {from, false};
    const double sign = delta > 0 ? 1 : -1;
    const int steps = std::max(1, double_to_int(std::ceil(std::abs(delta) / kSweepStep)));
    double reached = from;
    for (int k = 1; k <= steps; ++k) {
        const double next = from + delta * k / steps;
        place(next);
        if (!overlaps_obstacle(frames, player)) {
            reached = next;
            continue;
        }
        for (double c = std::round(next) - sign; sign * (c - reached) > 0; c -= sign) {
            place(c);
            if (!overlaps_obstacle(frames, player)) return {c, true};
        }
        place(reached);
        return {reached, true};
    }
    return {reached, false};
}

void place_pound_floors(Frames& frames, bool home) {
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockTag) != kSolidBlockPoundFloor) return;
        if (home) {
            box.set_position(value(box, kSolidBlockWorkX), value(box, kSolidBlockWorkY));
        } else {
            box.set_position(kPoundFloorParkedX, kPoundFloorParkedY);
        }
    });
}

void drain_gas_air(Frames& frames) {
    Sprite& sprite = player_sprite(frames);
    if (value(sprite, kRobinGas) != 1) return;
    set_value(sprite, kRobinAir, std::max(0.0, value(sprite, kRobinAir) - kGasAirPerSecond * frame_delta));
}

void start_dash(Frames& frames, Sprite& player, double direction) {
    take_control(frames);
    set_value(player, kMotherMove1, kStateDash);
    set_value(player, kMotherDirection, direction);
    set_value(player_sprite(frames), kRobinAlt, 0);
}

// Input while the player is free: turning and running, crouching, the jump
// and the dash. The button that starts the dash (that of input bit 512) is
// a tuning choice made for feel.
void apply_input(Frames& frames, Sprite& player, double& speed, double& speed2) {
    Sprite& input = input_helper(frames);
    const bool free = value(player, kMotherStop) == 0 && value(player, kMotherMove1) == 0;
    const bool on_ground = value(player, kMotherAir) == kOnGround;
    const double ramp = value(input, kInputHelperHorizontalRamp);

    // The first tick of Down at a chest that would open is the chest's
    // press: the mechanics, which run after this group, open no chest for a
    // crouching player, so the crouch waits for the next tick (by which the
    // chest has frozen the player). Everywhere else Down crouches at once.
    const bool opens_chest = pressed_this_tick(value(input, kInputHelperVerticalRamp)) &&
                             first_instance_where(frames, kObject162List, chest_ready_to_open) != nullptr;
    if (free && on_ground && value(input, kInputHelperVerticalRamp) > 0 && !opens_chest) {
        if (value(player, kMotherMoveState) != kMoveStateCrouching) {
            set_value(player, kMotherMoveState, kMoveStateCrouching);
            restart_animation(player_sprite(frames), "Crouch Down");
        }
    } else if (free && value(player, kMotherMoveState) == kMoveStateCrouching) {
        set_value(player, kMotherMoveState, 0);
    }
    const bool crouching = value(player, kMotherMoveState) == kMoveStateCrouching;

    const double max_speed = value(player, kMotherMaxSpeed);
    if (free && ramp != 0 && !crouching) {
        const double direction = ramp > 0 ? 1 : -1;
        if (value(player, kMotherDirLock) == 0) set_value(player, kMotherDirection, direction);
        speed = std::clamp(speed + direction * kRunAcceleration * frame_delta, -max_speed, max_speed);
    } else if (value(player, kMotherMove1) == 0) {
        const double slow = kRunDeceleration * frame_delta;
        speed = std::abs(speed) <= slow ? 0 : speed - std::copysign(slow, speed);
    }

    if (free && on_ground && !crouching && value(player, kMotherLockJump) == 0 &&
        pressed_this_tick(value(input, kInputHelperJumpHeld))) {
        speed2 = -kJumpSpeed;
        set_value(input, kInputHelperJumpHeld, kConsumedPress);
    }
    if (free && on_ground && value(player, kMotherCharacter) == 0 &&
        pressed_this_tick(value(input, kInputHelperExtraHeld)) && !overlaps_platform(frames, player)) {
        set_value(input, kInputHelperExtraHeld, kConsumedPress);
        start_dash(frames, player, value(player, kMotherDirection) < 0 ? -1 : 1);
    }
}

void run_physics(Frames& frames, Sprite& player) {
    double speed = value(player, kMotherSpeed);
    double speed2 = value(player, kMotherSpeed2);
    apply_input(frames, player, speed, speed2);
    speed2 = std::min(speed2 + kGravity * frame_delta, value(player, kMotherMaxFall));

    const AxisMove across = move_axis(frames, player, false, value(player, kMotherY), value(player, kMotherX),
                                      speed * value(player, kMotherMultiX) * frame_delta);
    if (across.blocked) speed = 0;
    const AxisMove down = move_axis(frames, player, true, across.position, value(player, kMotherY),
                                    speed2 * value(player, kMotherMultiY) * frame_delta);
    double air = speed2 < 0 ? kRising : kFalling;
    if (down.blocked) {
        if (speed2 > 0) air = kOnGround;
        speed2 = 0;
    }
    // A launch (a bounce, a flip, a fling, a scene's throw) locks the jump
    // for its own flight only: standing again ends it, whatever set it.
    if (air == kOnGround) set_value(player, kMotherLockJump, 0);
    set_value(player, kMotherSpeed, speed);
    set_value(player, kMotherSpeed2, speed2);
    set_value(player, kMotherAir, air);
    player.set_position(across.position, down.position);
    if (!overlaps_obstacle(frames, player)) {
        set_value(player, kMotherX, across.position);
        set_value(player, kMotherY, down.position);
    }
}

void update_fall_grace(Frames& frames, const Sprite& player) {
    if (frames.list(kOverlay141List).empty()) return;
    Sprite& overlay = first_sprite(frames, kOverlay141List);
    double grace = value(player, kMotherAir) == kOnGround
                       ? kFallGraceTicks
                       : std::max(0.0, value(overlay, kOverlayFallGrace) - sixtieths());
    if (std::abs(value(player, kMotherSpeed)) < value(player, kMotherMaxSpeed)) grace = 0;
    set_value(overlay, kOverlayFallGrace, grace);
}

bool places_itself(const Sprite& player) {
    if (value(player, kMotherFreePos) == 1) return true;
    return std::ranges::find(kPlacedStates, value(player, kMotherMove1)) != std::end(kPlacedStates);
}

void spawn_landing_smoke(Frames& frames, double side) {
    const Sprite& player = player_controller(frames);
    Sprite* smoke = create_Effects(0, 0);
    frames.add_instance(smoke, kLayerSprites);
    smoke->set_position(player.exact_x + side * kSmokeOffset, player.exact_y);
    smoke->set_animation("Smoke 1");
    smoke->set_width(kSmokeScale * static_cast<float>(smoke->get_image_width()));
    smoke->set_height(kSmokeScale * static_cast<float>(smoke->get_image_height()));
    set_value(*smoke, kEffectsMoveSpeed, kSmokeSpeed + random(kSmokeSpeedSpread));
    const int spread = random(kSmokeAngleSpread);
    set_value(*smoke, kEffectsMoveDir, side < 0 ? kSmokeLeftAngle + spread : -spread);
}

}  // namespace player_movement_cpp

bool chest_ready_to_open(const FrameObject& chest) {
    return value(chest, kObject162Kind) == kKindChest && value(chest, kObject162ChestState) == kChestClosed &&
           value(chest, kObject162ChestContent) > 0 && value(chest, kObject162PlayerInFront) == 1;
}

void update_player_movement(Frames& frames) {
    using namespace player_movement_cpp;
    Sprite& player = player_controller(frames);
    place_pound_floors(frames, true);
    drain_gas_air(frames);
    if (!places_itself(player)) {
        run_physics(frames, player);
    }
    if (value(player, kMotherAir) == kFalling) {
        set_value(player_sprite(frames), kRobinLand, 1);
    }
    update_fall_grace(frames, player);
    update_player_ledges(frames);
    update_player_wall_moves(frames);
    update_player_ladders(frames);
    update_player_double_jump(frames);
    update_player_terrain(frames);
    if (value(player, kMotherWater) == 1) {
        update_player_swimming(frames);
    }
    place_pound_floors(frames, false);
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
}

void place_player_sprites(Frames& frames) {
    using namespace player_movement_cpp;
    const Sprite& player = player_controller(frames);
    const double x = player.exact_x + kSpriteOffsetX;
    const double y = player.exact_y + kSpriteOffsetY;
    player_sprite(frames).set_position(x, y);
    const double character = value(player, kMotherCharacter);
    const int companions = character == kMinaCharacter    ? kMinaList
                           : character == kElro3Character ? kElro3List
                                                          : -1;
    if (companions < 0) return;
    each_instance(frames, companions, [&](FrameObject& companion) {
        if (value(companion, kCompanionPlayed) == 1) companion.set_position(x, y);
    });
}

void spawn_player_landing_smoke_left(Frames& frames) { player_movement_cpp::spawn_landing_smoke(frames, -1); }
void spawn_player_landing_smoke_right(Frames& frames) { player_movement_cpp::spawn_landing_smoke(frames, 1); }
