// The ground pound: jump pressed in the air with down held and clear space
// below winds up, then dives at a stompable enemy below or straight down,
// breaking blocks and pressing switches on the way, and lands with a shake.
// The group also runs the stomps, the stomp bounce and the dash at their
// places in its order.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"
#include "runtime/text_holder.h"

namespace ground_pound_cpp {

const std::string kWindUpAnimation = "Smackdown";
const std::string kLandAnimation = "Smackland";

// "move2" once the dive has started.
constexpr double kDiving = 100;
// Angles are in degrees with y growing downwards, so 0 points right, 90 straight down and 180
// left. A dive may slant up to 45 degrees to either side: 45 is down and to the right, 135 down
// and to the left.
constexpr double kStraightDown = 90;
constexpr double kSteepestLeft = 45;
constexpr double kSteepestRight = 135;
constexpr double kDiveSpeed = 1600;
// The dive frame is tested with >=, so an animation that skips past frame 9 still starts the dive;
// the recovered frame below is tested for equality.
constexpr int kDiveFrame = 9;
constexpr int kRecoveredFrame = 6;

// The probe below the controller for the start, and the controller's
// heights while probing.
constexpr double kClearProbe = 8;
// Two probes guard the start: a strip 8 high moved 8 down, then the dive height moved 2 down. Both
// put the controller back afterwards.
constexpr float kProbeHeight = 8;
constexpr double kStartProbe = 2;
constexpr float kDiveHeight = 30;
constexpr float kPushOutHeight = 64;

// The window below the controller in which the dive aims at an enemy.
constexpr double kAimHalfWidth = 96;
constexpr double kAimDepth = 450;
// Added to the enemy's y less its height, so an enemy 40 high is aimed at exactly at its own y and
// a taller one above it.
constexpr double kAimLift = 40;

// Global value 0 on landing: on the ground, on a platform.
constexpr double kLandedOnGround = 1;
constexpr double kLandedOnPlatform = 2;
// A platform is landed on from more than this far below its top; the
// controller then stands this far below it.
constexpr double kPlatformUnder = 32;
constexpr double kPlatformStand = 96;

// Floors that must not be met are moved to this spot, above y 0.
constexpr double kParkedFloorX = 0;
constexpr double kParkedFloorY = -64;

constexpr double kLandingRise = 10;
constexpr double kConsumedJump = 20;

constexpr double kLandingShake = 10;
constexpr double kLandingShakeVelocity = 15;
constexpr double kBlastDamage = 3;
constexpr double kBlastValue5 = 1;

// The stomp test's global value 19: falling, diving.
constexpr double kStompFalling = 1;
constexpr double kStompDiving = 2;

// The flash at the wind-up.
constexpr int kFlashFrame = 7;
constexpr std::uint8_t kFlashRed = 254, kFlashGreen = 66, kFlashBlue = 14;
constexpr float kFlashScale = 1.5f;
constexpr double kFlashOpacity = 200;
constexpr double kFlashSubOpacity = 1800;
constexpr double kFlashResize = 2400;
constexpr int kRingFrame = 12;
constexpr double kRingSubOpacity = 1000;
constexpr double kFlashLift = 48;

// The smoke trail of the dive, every two ticks.
constexpr double kSmokeTicks = 2;
const std::string kSmokeAnimation = "Smoke 1";
constexpr double kSmokeSpeed = 500;
// Both directions lie 25 degrees off -90, which is straight up, so the two puffs fan out behind a
// diver going down.
constexpr double kSmokeDirections[] = {-65, -115};
constexpr std::uint8_t kSmokeAlpha = 127;
constexpr double kSmokeResize = -50;

bool has_obstacle(Frames& frames, const Sprite& s) { return overlaps_obstacle(frames, s); }

// Brings the pound floors to their stored work position or sends them to the parking spot.
// update_ground_pound brackets its work with the two calls, so the floors stand in place just
// while that update runs.
void move_pound_floors(Frames& frames, bool home) {
    each_instance(frames, kSolidBlockList, [&](Sprite& floor) {
        if (value(floor, kSolidBlockTag) != kSolidBlockPoundFloor) return;
        if (home) {
            floor.set_position(value(floor, kSolidBlockWorkX), value(floor, kSolidBlockWorkY));
        } else {
            floor.set_position(kPoundFloorParkedX, kPoundFloorParkedY);
        }
    });
}

// Finishes the probe that update_ground_pound begins. The caller must already have zeroed
// kGlobalCounter, saved the controller's height in kGlobalScratch3, moved it down by kClearProbe
// and shrunk it. The answer is left in kGlobalCounter, 1 for clear, and the position and height
// are put back here.
void test_clear_below(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (!has_obstacle(frames, player) && !overlaps_platform(frames, player)) set_global(frames, kGlobalCounter, 1);
    // Platforms among the object162 sprites are tested separately, and just when the first test
    // found clear space; one overlap takes the answer back to 0.
    if (global(frames, kGlobalCounter) == 1 &&
        first_instance_where(frames, kObject162List, [&](const Sprite& o) {
            return is_object162_kind(o, kKindPlatform) && o.overlaps(player);
        }) != nullptr) {
        set_global(frames, kGlobalCounter, 0);
    }
    move_by(player, 0, -kClearProbe);
    player.set_height(static_cast<float>(global(frames, kGlobalScratch3)));
}

// The flash and the ring are both placed 48 above the controller but ordered against the player's
// sprite, so they are drawn behind the visible figure.
void spawn_wind_up_flash(Frames& frames) {
    const Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    Sprite& flash = spawn_at(frames, create_Effects, player.exact_x, player.exact_y - kFlashLift, kLayerSprites);
    flash.force_frame(kFlashFrame);
    flash.blend_color.r = kFlashRed;
    flash.blend_color.g = kFlashGreen;
    flash.blend_color.b = kFlashBlue;
    // Sized from the image rather than the current size, so the result is 1.5 times the picture
    // whatever size the new effect starts with.
    flash.set_width(static_cast<float>(flash.get_image_width()) * kFlashScale);
    flash.set_height(static_cast<float>(flash.get_image_height()) * kFlashScale);
    set_value(flash, kEffectsOpacity, kFlashOpacity);
    set_value(flash, kEffectsSubOpacity, kFlashSubOpacity);
    set_value(flash, kEffectsResize, kFlashResize);
    flash.move_behind(robin);
    Sprite& ring = spawn_at(frames, create_Effects, player.exact_x, player.exact_y - kFlashLift, kLayerSprites);
    ring.force_frame(kRingFrame);
    set_value(ring, kEffectsSubOpacity, kRingSubOpacity);
    ring.move_behind(robin);
}

// Enters the ground pound state and stops the motion values, so the player hangs during the
// wind-up. The dive itself waits until update_ground_pound_dive sees the wind-up animation reach
// kDiveFrame.
void start_ground_pound(Frames& frames) {
    Sprite& player = player_controller(frames);
    call_routine(frames, kFreezePlayer);
    set_value(player, kMotherMove1, kStateGroundPound);
    for (int k : {kMotherAir, kMotherMultiY, kMotherSpeed, kMotherSpeed2}) set_value(player, k, 0);
    restart_animation(player_sprite(frames), kWindUpAnimation);
    call_play_sound(frames, 64, 1.5, player.exact_x, -6);
    spawn_wind_up_flash(frames);
}

// A second probe at the dive's own height, so that a pound does not begin when it would touch a
// platform at once. The saved height sits in kGlobalScratch3 across start_ground_pound, which
// therefore must not overwrite it.
void try_start_ground_pound(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_global(frames, kGlobalScratch3, player.get_scaled_height());
    player.set_height(kDiveHeight);
    move_by(player, 0, kStartProbe);
    // The start runs while the controller is still 2 lower, so the flash placed 48 above it ends
    // up 46 above the restored position.
    if (!overlaps_platform(frames, player)) start_ground_pound(frames);
    move_by(player, 0, -kStartProbe);
    player.set_height(static_cast<float>(global(frames, kGlobalScratch3)));
}

// Toward the nearest stompable enemy in the window below; straight down
// when there is none or it lies too far to the side.
void aim_ground_pound(Frames& frames) {
    Sprite& player = player_controller(frames);
    const double cx = player.exact_x;
    const double cy = player.exact_y;
    Sprite* target = nullptr;
    double nearest = 0;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcStompable) != kStompableYes) return;
        // The bounds are strict: an enemy level with the controller, or exactly 450 below it, is
        // left out.
        if (!(npc.exact_y > cy && npc.exact_y < cy + kAimDepth)) return;
        if (!(npc.exact_x > cx - kAimHalfWidth && npc.exact_x < cx + kAimHalfWidth)) return;
        const double dx = npc.exact_x - cx;
        const double dy = npc.exact_y - cy;
        // Squared distances order the same as real ones, so no root is needed. The strict
        // comparison keeps the first enemy found when two are equally near.
        if (target == nullptr || dx * dx + dy * dy < nearest) {
            target = &npc;
            nearest = dx * dx + dy * dy;
        }
    });
    // Leaves the direction as the caller set it, which is straight down.
    if (target == nullptr) return;
    const double tx = std::trunc(target->exact_x);
    const double ty = std::trunc(target->exact_y - target->get_scaled_height() + kAimLift);
    // From a controller at (500, 300), an enemy 40 high at (560, 420) gives offsets of 60 and 120
    // and an angle of about 63, which is kept. One at (590, 350) gives 90 and 50, about 29, which
    // is too flat.
    const double angle = degrees_atan2(ty - std::trunc(cy), tx - std::trunc(cx));
    set_value(player, kMotherMove4, angle);
    // The overlay text receives the angle before the limit below is applied, so it can differ from
    // the direction really dived.
    each_instance<TextHolder>(frames, kOverlayTextList,
                              [&](TextHolder& text) { text.text = number_to_string(angle); });
    // An angle outside the limits is replaced by 90, not moved to the nearest limit. This also
    // covers an aim point above the controller, whose angle is negative.
    if (angle > kSteepestRight || angle < kSteepestLeft) set_value(player, kMotherMove4, kStraightDown);
}

// Moves the floors owned by bounce pads away, so that the overlap tests which follow in
// descend_ground_pound meet the pad and not its floor. Floors are matched to pads by the pad's id.
void park_switch_floors(Frames& frames) {
    each_instance(frames, kObject162List, [&](Sprite& pad) {
        if (!is_object162_kind(pad, kKindBouncePad)) return;
        each_instance(frames, kSolidBlockList, [&](Sprite& floor) {
            if (value(floor, kSolidBlockOwner) == value(pad, kObject162Id)) {
                floor.set_position(kParkedFloorX, kParkedFloorY);
            }
        });
    });
}

// Lifts the controller out of whatever the dive ran into, then ends the pound according to
// kGlobalCounter, which descend_ground_pound must have set. The full height has to be restored
// before the call, because it sets how far the controller may be lifted.
void land_ground_pound(Frames& frames) {
    Sprite& player = player_controller(frames);
    const int steps = double_to_int(player.get_scaled_height());
    // Rises one pixel per pass, for at most the height plus one: a height of 30 allows 31 passes.
    // If no pass finds a free place, kMotherY keeps the value descend_ground_pound gave it.
    for (int i = 0; i <= steps; ++i) {
        move_by(player, 0, -1);
        set_global(frames, kGlobalScratch19, 0);
        set_global(frames, kGlobalScratch7, player.get_scaled_height());
        // Platforms are tested with a height of 64 and obstacles with the normal one, so the
        // height is swapped and restored within each pass. The controller must be free of both
        // before the climb stops.
        player.set_height(kPushOutHeight);
        if (overlaps_platform(frames, player)) set_global(frames, kGlobalScratch19, 1);
        player.set_height(static_cast<float>(global(frames, kGlobalScratch7)));
        if (has_obstacle(frames, player)) continue;
        if (global(frames, kGlobalScratch19) == 0) {
            set_value(player, kMotherY, player.exact_y);
            break;
        }
    }
    // Landing on solid ground plays the landing animation, shakes the camera and spawns the blast.
    // A platform landing skips all of this and frees the player at the end of this function.
    if (global(frames, kGlobalCounter) == kLandedOnGround) {
        restart_animation(player_sprite(frames), kLandAnimation);
        call_play_sound(frames, 13, 0.8, player.exact_x, 0);
        call_play_sound(frames, 23, 1.5, player.exact_x, 0);
        set_value(camera(frames), kScrollShake, kLandingShake);
        set_value(camera(frames), kScrollShakeVel, kLandingShakeVelocity);
        Sprite& blast = spawn_at(frames, create_Randoms, player.exact_x, player.exact_y, kLayerSprites);
        set_value(blast, kRandomsType, kEmitterType);
        set_value(blast, kRandomsValue2, kBlastDamage);
        set_value(blast, kRandomsValue5, kBlastValue5);
    }
    Sprite& input = input_helper(frames);
    const double attack = value(input, kInputHelperAttackHeld);
    // An attack press still fresh at the landing is marked as consumed, and kPoundWithAttack
    // records it. The record lasts until the next update_ground_pound removes it.
    if (attack > 0 && attack < kConsumedPress) {
        set_value(input, kInputHelperAttackHeld, kConsumedPress);
        working(frames).insert(kPoundWithAttack, 0);
    }
    if (overlaps_any_instance(frames, kSolidBlockList, player)) {
        const Sprite* floor = first_instance_where(frames, kSolidBlockList, [&](const Sprite& f) {
            return f.overlaps(player) && value(f, kSolidBlockMark) == 1;
        });
        // A marked floor overrides the height found by the climb: kMotherY takes the floor's top
        // edge, and the controller is set to that value rounded.
        if (floor != nullptr) {
            set_value(player, kMotherY, floor->get_box_edge(1));
            player.set_y(round_half_up(value(player, kMotherY)));
        }
    }
    if (global(frames, kGlobalCounter) == kLandedOnPlatform) {
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
    }
}

// Handles one step of the dive after the controller has moved: hits blocks and switches, leaves
// smoke, then looks for a landing. The caller zeroes kGlobalCounter first, since a value of 1 or
// more at the end is taken as a landing.
void descend_ground_pound(Frames& frames) {
    Sprite& player = player_controller(frames);
    park_switch_floors(frames);
    // Taken once before the loop, so every object162 is judged by the same answer, and none is
    // struck while the controller is inside an obstacle.
    const bool in_collision_box = overlaps_any_instance(frames, kObstacleList, player);
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (!o.overlaps(player) || in_collision_box) return;
        if (is_object162_kind(o, kKindRedBlock)) {
            set_value(o, kObject162PoundHit, 1);
            // Breaking a block turns a slanted dive straight down, and the block's floor is
            // removed so the dive can carry on through.
            set_value(player, kMotherMove4, kStraightDown);
            remove_block_floor(frames, o);
        } else if (is_object162_kind(o, kKindBouncePad) && value(o, kObject162SwitchPressed) == 0) {
            // A pad already pressed is skipped by the condition above, so one dive resting on it
            // for several updates reports a single hit.
            set_value(o, kObject162PoundHit, 1);
            set_value(o, kObject162SwitchPressed, 1);
        }
    });
    if (value(player, kMotherMove5) >= kSmokeTicks) {
        // Subtracting keeps the remainder, so the spacing stays even at uneven frame rates: 2.4
        // ticks leave 0.4 towards the next pair.
        add_value(player, kMotherMove5, -kSmokeTicks);
        for (double direction : kSmokeDirections) {
            Sprite& smoke = spawn_at(frames, create_Effects, player.exact_x, player.exact_y, kLayerSprites);
            smoke.set_animation(kSmokeAnimation);
            set_value(smoke, kEffectsMoveSpeed, kSmokeSpeed);
            set_value(smoke, kEffectsMoveDir, direction);
            smoke.blend_color.a = kSmokeAlpha;
            set_value(smoke, kEffectsResize, kSmokeResize);
        }
    }
    if (has_obstacle(frames, player)) set_global(frames, kGlobalCounter, kLandedOnGround);
    set_global(frames, kGlobalScratch3, player.get_scaled_height());
    player.set_height(kDiveHeight);
    if (const Sprite* ground = first_instance_where(frames, kPlatformList,
                                                    [&](const Sprite& g) { return g.overlaps(player); })) {
        set_global(frames, kGlobalCounter, kLandedOnGround);
        set_value(player, kMotherY, ground->exact_y);
    }
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (!is_object162_kind(o, kKindPlatform) || !o.overlaps(player)) return;
        // For a platform at y 200 the controller must be below 232, and kMotherY then becomes 296.
        // This runs after the ground tests, so a platform landing replaces a ground landing found
        // in the same step.
        if (player.exact_y > o.exact_y + kPlatformUnder) {
            set_global(frames, kGlobalCounter, kLandedOnPlatform);
            set_value(player, kMotherY, o.exact_y + kPlatformStand);
        }
    });
    player.set_height(static_cast<float>(global(frames, kGlobalScratch3)));
    if (global(frames, kGlobalCounter) >= kLandedOnGround) {
        // With kMotherMove2 at 0 and kMotherMove3 at 1 the dive no longer counts as running, so it
        // neither moves on nor stomps, and the recovery in update_ground_pound_dive can begin.
        set_value(player, kMotherMove2, 0);
        working(frames).insert(kBirdstomp, 0);
        set_value(player, kMotherMove3, 1);
        set_value(player, kMotherMultiY, 1);
        set_value(player, kMotherSpeed2, kLandingRise);
        land_ground_pound(frames);
    }
    park_switch_floors(frames);
}

// Runs the pound through three phases kept in two values: wind-up while kMotherMove2 is below
// kDiving, dive from there on, and landed once kMotherMove3 is 1.
void update_ground_pound_dive(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    const auto diving = [&] { return value(player, kMotherMove3) == 0 && value(player, kMotherMove2) >= kDiving; };
    if (value(player, kMotherMove3) == 0 && robin.get_frame() >= kDiveFrame && value(player, kMotherMove2) < kDiving) {
        set_value(player, kMotherMove2, kDiving);
        // Set before aiming, because aim_ground_pound leaves the direction alone when it finds no
        // target.
        set_value(player, kMotherMove4, kStraightDown);
        call_play_sound(frames, 62, 2.2, player.exact_x, -2);
        aim_ground_pound(frames);
    }
    if (diving()) {
        // The sideways part is tried first and taken back whole if it meets an obstacle, so a
        // slanted dive slides down along a wall. At 60 degrees and a frame_delta of 1/60 it is
        // about 13.3 across and 23.1 down.
        const double dx = frame_delta * kDiveSpeed * cos_degrees(value(player, kMotherMove4));
        player.set_x(player.exact_x + dx);
        set_value(player, kMotherX, player.exact_x);
        if (has_obstacle(frames, player)) {
            player.set_x(player.exact_x - dx);
            set_value(player, kMotherX, player.exact_x);
        }
    }
    if (diving()) {
        // The downward part is not taken back on contact; land_ground_pound lifts the controller
        // out instead.
        player.set_y(player.exact_y + frame_delta * kDiveSpeed * sin_degrees(value(player, kMotherMove4)));
        set_value(player, kMotherY, player.exact_y);
        set_global(frames, kGlobalCounter, 0);
        add_value(player, kMotherMove5, sixtieths());
        descend_ground_pound(frames);
    }
    if (value(player, kMotherMove3) == 1) {
        set_value(robin, kRobinAlt, 1);
        if (robin.get_frame() == kRecoveredFrame) {
            call_routine(frames, kResetPlayerState);
            call_routine(frames, kReleasePlayer);
            set_value(input_helper(frames), kInputHelperJumpHeld, kConsumedJump);
        }
    }
    // With the wrench owned, a new attack press breaks off the pound in any phase, wind-up and
    // landing included.
    if (pressed_this_tick(value(input_helper(frames), kInputHelperAttackHeld)) && wrench_owned(frames)) {
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
        set_value(player, kMotherSpeed2, 0);
    }
}

}  // namespace ground_pound_cpp

// Removes the floor that belongs to a block, found by the block's id. Nothing happens when no
// floor has that owner.
void remove_block_floor(Frames& frames, const Sprite& block) {
    using namespace ground_pound_cpp;
    each_instance(frames, kSolidBlockList, [&](Sprite& floor) {
        if (value(floor, kSolidBlockOwner) != value(block, kObject162Id)) return;
        floor.set_position(kParkedFloorX, kParkedFloorY);
        floor.destroy();
    });
}

// Runs the group once per update. The order matters: the floors come home before any test, a pound
// started here gets its first dive update at once, and the stomp test sees the state the dive
// left.
void update_ground_pound(Frames& frames) {
    using namespace ground_pound_cpp;
    Sprite& player = player_controller(frames);
    const Sprite& input = input_helper(frames);
    Store w = working(frames);
    move_pound_floors(frames, true);
    if (w.has(kPoundWithAttack)) w.remove(kPoundWithAttack);
    if (w.has(kNoGroundPound)) {
        w.subtract(kNoGroundPound, sixtieths());
        if (w.number(kNoGroundPound) <= 0) w.remove(kNoGroundPound);
    }
    const bool jump_pressed = pressed_this_tick(value(input, kInputHelperJumpHeld));
    // These conditions are repeated in the start test below, so a kGlobalCounter of 1 read there
    // comes from this probe and not from an earlier use of the same global.
    if (!w.has(kKickbacking) && value(player, kMotherAir) != 0 && jump_pressed) {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, player.get_scaled_height());
        move_by(player, 0, kClearProbe);
        player.set_height(kProbeHeight);
        test_clear_below(frames);
    }
    set_global(frames, kGlobalScratch83, 0);
    // Either input counts as holding down.
    if (value(input, kInputHelperVerticalRamp) > 0 || value(input, kInputHelperExtraHeld) > 0) {
        set_global(frames, kGlobalScratch83, 1);
    }
    const Sprite& launcher = first_sprite(frames, kOverlay141List);
    if (!w.has(kKickbacking) && global(frames, kGlobalCounter) == 1 && value(player, kMotherWater) == 0 &&
        global(frames, kGlobalScratch83) == 1 && !w.has(kNoGroundPound) && jump_pressed &&
        value(launcher, kOverlayFallGrace) <= 0 && value(launcher, kOverlayStomp) <= 0 &&
        value(player, kMotherMove1) == kStateFree && value(player, kMotherStop) == 0 &&
        value(player, kMotherAir) != 0) {
        try_start_ground_pound(frames);
    }
    if (value(player, kMotherMove1) == kStateGroundPound) update_ground_pound_dive(frames);

    // land_ground_pound uses this same global as its platform flag, so it must be cleared before
    // it can carry the kind of stomp.
    set_global(frames, kGlobalScratch19, 0);
    if (value(player, kMotherMove1) == kStateFree && value(player, kMotherStop) == 0 &&
        value(player, kMotherAir) == 2) {
        set_global(frames, kGlobalScratch19, kStompFalling);
    }
    if (value(player, kMotherMove1) == kStateGroundPound && value(player, kMotherMove2) >= kDiving &&
        value(player, kMotherMove3) == 0) {
        set_global(frames, kGlobalScratch19, kStompDiving);
    }
    if (value(player, kMotherWater) == 0 && global(frames, kGlobalScratch19) >= kStompFalling) {
        stomp_npcs(frames);
    }
    // The state is read again for each branch, so a change made by the calls above takes effect in
    // the same update.
    if (value(player, kMotherMove1) == kStateStompBounce) {
        set_global(frames, kGlobalScratch7, 0);
        update_stomp_bounce(frames);
    }
    if (value(player, kMotherMove1) == kStateDash) update_dash(frames);
    move_pound_floors(frames, false);
}
