// The launcher's trigger: taps fire at once or wait out the cooldown, a bomb
// goes on release, a long hold charges the shot and its release fires the
// charged version. The launch turns the launcher (facing, held direction or
// auto-aim), makes the projectile of the type and lights the muzzle.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/characters.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/launcher_shots.h"
#include "game/events/player_tools/wrench.h"

namespace launcher_shots_cpp {

// Hold counts in ticks: a tap is shorter than kTapTicks, a hold of
// kChargeStartTicks starts the charge, kChargedTicks completes it.
constexpr double kTapTicks = 10;
constexpr double kChargeStartTicks = 30;
constexpr double kChargedTicks = 45;
constexpr double kCharged = 1;           // the input's charged flag
constexpr double kStateNoCharge = 18;    // "move1" in which the charge stands still
constexpr double kShootingPose = 40;     // ticks of the player sprite's shooting pose
constexpr double kCrouchPoseExtra = 50;  // the crouched pose ends sooner, per second
constexpr double kNoGroundPoundTicks = 20;
constexpr double kLockWrenchTicks = 10;
constexpr double kRouletteAutoBomb = 3;  // "roulette_type" whose bomb fires by itself
constexpr double kRouletteHot = 8;       // "roulette_type" whose shots heat twice

// The charge flash: orange, yellow, then white, three ticks each; a cycle
// completes the charge from tick 9 and restarts at 20.
constexpr Color kOrange{255, 104, 32, 255};
constexpr Color kYellow{255, 255, 0, 255};
constexpr double kOrangeEnd = 3;
constexpr double kYellowEnd = 6;
// White ends one tick after kChargeCycle, so a cycle that completes goes from white straight back
// to orange. While the hold is still short of kChargedTicks the timer runs on to kChargeRestart,
// and from 10 to 20 the last white simply stays.
constexpr double kWhiteEnd = 10;
constexpr double kChargeCycle = 9;
constexpr double kChargeRestart = 20;
constexpr CharacterSound kChargeBeep{3, 2, -6};

// Cooling rates per second: the aimed shot's and the bomb's grow with
// their stack items.
constexpr double kShotCooling = 300;
// Each slot holding the matching item adds a fixed amount to the base rate: two slots give 300 +
// 250 * 2 = 800 for the aimed shot and 900 + 390 * 2 = 1680 for the bomb.
constexpr double kShotCoolingPerItem = 250;
constexpr double kBombCooling = 900;
constexpr double kBombCoolingPerItem = 390;
constexpr double kBeamCooling = 400;
constexpr double kShotItem = 6;
constexpr double kBombItem = 7;

// The aim: the auto-aim origin and cone, and where the muzzle sits.
constexpr double kAimLift = 68;
constexpr double kTargetLift = 48;
constexpr double kAimCone = 45;
constexpr double kMuzzleReach = 48;
constexpr double kBombLift = 60;
constexpr double kSnapLift = 56;

// Heat every bomb, charged shot and beam adds.
constexpr double kOverheatingHeat = 1001;
constexpr double kBeamHeat = 300;

// The answer lives in a shared global, not in a return value. check_special_free only raises it,
// so update_charged_specials zeroes it before each of its two checks; otherwise the first result
// would leak into the second.
bool is_free(Frames& frames) { return global(frames, kGlobalCounter) == 1; }
double held(Frames& frames) { return value(input_helper(frames), kInputHelperSpecialHeld); }

// The launcher white, keeping its alpha; the player (sprite and legs)
// takes the launcher's colour.
void whiten(Sprite& launcher) { tint_with(launcher, Color{255, 255, 255, 255}); }
// Copies whatever colour the launcher has at the moment, so tint the launcher first; called
// earlier, it would hand the player the previous colour.
void player_takes_launcher_colour(Frames& frames) {
    const Color c = launcher_of(frames).blend_color;
    tint_with(player_sprite(frames), c);
    tint_with(first_sprite(frames, kOverlay140List), c);
}

// Global 0 = 1 when the player may fire: free and not stopped, or hanging
// on a rail; never cleared here.
void check_special_free(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const double move1 = value(player, kMotherMove1);
    if ((move1 == kStateFree && value(player, kMotherStop) == 0) || move1 == kStateHangTravel) {
        set_global(frames, kGlobalCounter, 1);
    }
}

// Type 0 in kOverlayGunUsed means there is nothing to fire. This covers character, water and type;
// whether the movement state permits a shot is left to check_special_free.
bool may_use_launcher(Frames& frames) {
    const Sprite& player = player_controller(frames);
    return value(player, kMotherCharacter) == 0 && value(player, kMotherWater) == 0 &&
           value(launcher_of(frames), kOverlayGunUsed) != 0;
}

// A tap: pressed at least one tick and let go (or held) for less than
// kTapTicks.
bool tapped(Frames& frames) { return held(frames) >= sixtieths() && held(frames) < kTapTicks; }

// Turns input into two flags on the launcher: kOverlayBuffered for a shot that waits and
// kOverlayFireRequest for a launch later in this same update. The bomb stays out of the tap and
// buffer branches and goes by the release flag. The order of the blocks matters, since a shot
// buffered near the top can be requested further down in the same call.
void handle_special_taps(Frames& frames) {
    Sprite& launcher = launcher_of(frames);
    Sprite& in = input_helper(frames);
    const double type = value(launcher, kOverlayGunUsed);
    // A tap during the cooldown is remembered instead of lost. With 3 ticks left, the shot is
    // buffered now and requested by the block below once the cooldown has run down to 0 or less.
    // Several taps in that time still give one shot, as the flag is not a count.
    if (tapped(frames) && value(launcher, kOverlayCooldown) > 0 && type != kBombShot) {
        set_value(launcher, kOverlayBuffered, 1);
        set_value(in, kInputHelperSpecialHeld, kConsumedPress);
    }
    // The marker stands in for a tap: it is removed once seen and leaves a buffered shot, provided
    // a launcher type is set. With the cooldown already over, the next block requests that shot in
    // this same call.
    if (working(frames).has(kKillShoot)) {
        working(frames).remove(kKillShoot);
        if (type != 0) {
            set_value(in, kInputHelperSpecialHeld, kConsumedPress);
            set_value(launcher, kOverlayBuffered, 1);
        }
    }
    // Clearing the buffer together with raising the request makes one buffered tap give one shot.
    // The release flag is cleared too, so the button coming up is not left over as a second
    // trigger.
    if (value(launcher, kOverlayCooldown) <= 0 && value(launcher, kOverlayBuffered) == 1 && type != kBombShot) {
        set_value(launcher, kOverlayFireRequest, 1);
        set_value(in, kInputHelperSpecialReleased, 0);
        set_value(launcher, kOverlayBuffered, 0);
    }
    // A bomb waits for the release, which leaves time for the hold to reach the stronger throw or
    // the full charge. The cooldown is not consulted here.
    if (value(in, kInputHelperSpecialReleased) == 1 && type == kBombShot) {
        set_value(launcher, kOverlayFireRequest, 1);
        set_value(in, kInputHelperSpecialReleased, 0);
    }
    // No input is tested here: a bomb is requested on each call that gets this far, until the
    // launcher reports overheated.
    if (progress(frames).has(kRouletteMode) && progress(frames).number(kRouletteType) == kRouletteAutoBomb &&
        value(launcher, kOverlayOverheated) != 1 && type == kBombShot) {
        set_value(launcher, kOverlayFireRequest, 1);
        set_value(in, kInputHelperSpecialReleased, 0);
    }
    // The direct path: the cooldown is over, so the tap becomes a request at once. It cannot fire
    // together with the buffering branch above, because the two test opposite sides of cooldown 0.
    if (tapped(frames) && value(launcher, kOverlayCooldown) <= 0 && type != kBombShot) {
        set_value(launcher, kOverlayFireRequest, 1);
        set_value(in, kInputHelperSpecialHeld, kConsumedPress);
        set_value(in, kInputHelperSpecialReleased, 0);
    }
}

// The charged release: a charged shot fires in this tick.
void release_charged(Frames& frames) {
    // Works by leaving marks for launch_special: the kChargedRelease value in the charge timer
    // tells setup_launched_special to make the charged version, and clearing kRobinAutoAim makes
    // the launch skip auto_aim, so a charged shot keeps the held direction. Resetting the charged
    // flag stops the same charge from being released again.
    Sprite& launcher = launcher_of(frames);
    set_value(launcher, kOverlayFireRequest, 1);
    set_value(launcher, kOverlayChargeTimer, kChargedRelease);
    whiten(launcher);
    player_takes_launcher_colour(frames);
    set_value(input_helper(frames), kInputHelperConfirmHold, 0);
    set_value(player_sprite(frames), kRobinAutoAim, 0);
}

// A held time of 0 alone is the normal idle state; the flag, set by update_special_charge once the
// hold reached kChargedTicks, is what tells a finished charge from no press at all.
bool charged_and_released(Frames& frames) {
    return held(frames) == 0 && value(input_helper(frames), kInputHelperConfirmHold) == kCharged;
}

// The crouching counterpart of the standing release in update_charged_specials. It adds two
// conditions which that one lacks: the player must not overlap an obstacle, and the cooldown must
// have run out. It tests the movement state itself instead of going through the global flag, so
// hanging on a rail does not qualify here.
void release_crouch_charged_shot(Frames& frames) {
    const Sprite& player = player_controller(frames);
    if (overlaps_obstacle(frames, player)) return;
    if (charged_and_released(frames) && value(launcher_of(frames), kOverlayGunUsed) != 0 &&
        value(launcher_of(frames), kOverlayCooldown) <= 0 && value(player, kMotherMoveState) == kMoveStateCrouching &&
        value(player, kMotherMove1) == kStateFree && value(player, kMotherStop) == 0) {
        release_charged(frames);
    }
}

// The number of active stack slots holding the item.
double slots_holding(Frames& frames, double item) {
    // The refresh leaves its count in a scratch global, so the value must be read right after the
    // call, before other code reuses that global.
    call_refresh_stack_slots(frames, item);
    return global(frames, kGlobalScratch11);
}

// Called while the launcher is not overheated, so it rewrites the rate on each such tick. A
// different rate set by a charged launch therefore survives only as long as the overheating lasts.
// For other types the rate is left as it was.
void update_heat_cooling_rate(Frames& frames) {
    Sprite& launcher = launcher_of(frames);
    const double type = value(launcher, kOverlayGunUsed);
    if (type == kAimedShot) {
        set_value(launcher, kOverlayCoolingRate, kShotCooling + kShotCoolingPerItem * slots_holding(frames, kShotItem));
    }
    if (type == kBombShot) {
        set_value(launcher, kOverlayCoolingRate, kBombCooling + kBombCoolingPerItem * slots_holding(frames, kBombItem));
    }
    if (type == kUsurperShot) set_value(launcher, kOverlayCoolingRate, kBeamCooling);
}

void play_charge_beep(Frames& frames) {
    if (once(frames, LevelMarker::kChargeBeep, true)) {
        call_play_sound(frames, kChargeBeep.sample, kChargeBeep.ratio, player_x(frames), kChargeBeep.volume);
    }
}

// Runs one step of the charge after the caller has advanced the timer. It expects a hold of at
// least kChargeStartTicks. The timer is the position in the flash cycle, not the length of the
// hold; whether the charge is complete is decided from the held time.
void update_special_charge(Frames& frames) {
    Sprite& launcher = launcher_of(frames);
    // Marks a hold of 30 ticks or more as a long one for throw_bomb. The marker goes in before the
    // hold reaches 45 and stays until the hold drops below 30 again.
    if (held(frames) < kChargedTicks && !working(frames).has(kHalfChub)) working(frames).insert(kHalfChub, 0);
    const double j = value(launcher, kOverlayChargeTimer);
    // Overheating suppresses orange, yellow and the beep, but not the white below, so a hot
    // launcher still returns to plain white during the cycle.
    if (value(launcher, kOverlayOverheated) == 0) {
        if (j >= 0 && j < kOrangeEnd) {
            tint_with(launcher, kOrange);
            play_charge_beep(frames);
        }
        if (j >= kOrangeEnd && j < kYellowEnd) tint_with(launcher, kYellow);
    }
    if (j >= kYellowEnd && j < kWhiteEnd) whiten(launcher);
    if (j >= 0 && j < kWhiteEnd) player_takes_launcher_colour(frames);
    // Both conditions are needed. If timer and hold advance in step, the timer passes 9 when the
    // hold is about 39, too early; it runs on to about 15, where the hold reaches 45, and only
    // then is the flag set. From there the timer restarts each time it reaches 9.
    if (j >= kChargeCycle && held(frames) >= kChargedTicks) {
        set_value(launcher, kOverlayChargeTimer, 0);
        set_value(input_helper(frames), kInputHelperConfirmHold, kCharged);
    }
    if (value(launcher, kOverlayChargeTimer) >= kChargeRestart) set_value(launcher, kOverlayChargeTimer, 0);
}

// ---------------------------------------------------------------------------
// The launch.

// One row of the direction table: the facing it needs, the input, the
// sprite direction and the launch angle it gives.
struct AimRow {
    // These angles point backwards, from the target toward the player: facing right is 180.
    // launch_special subtracts 180 afterwards, giving 0 for right, and 90 - 180 = -90 for up,
    // where the sine is negative and y shrinks upward. A new row must follow the same convention.
    double facing;
    int vertical;    // -1 up, 1 down, 0 crouching
    bool diagonal;   // the horizontal input toward the facing held too
    float direction;
    double angle;
};
// The order sets the priority within a facing: each diagonal follows its straight row and replaces
// it, and the crouching row comes last, so a crouching player fires level whatever is held
// vertically.
constexpr AimRow kAimRows[] = {
    {1, -1, false, 89, 90},    {1, -1, true, 45, 135},    {1, 1, false, 271, -90},  {1, 1, true, 315, -135},
    {1, 0, false, 0, 180},     {-1, -1, false, 91, 90},   {-1, -1, true, 135, 45},  {-1, 1, false, 269, -90},
    {-1, 1, true, 225, -45},   {-1, 0, false, 180, 0},
};

// The rows of one facing, in order, each overriding the ones before.
void aim_launcher(Frames& frames, double facing) {
    Sprite& launcher = launcher_of(frames);
    const Sprite& in = input_helper(frames);
    const double vertical = value(in, kInputHelperVerticalRamp);
    const double horizontal = value(in, kInputHelperHorizontalRamp);
    // Aimed shots and charged releases keep to straight lines. With up and right held, facing
    // right, they use the 90 row, while an uncharged bomb goes on to the 135 row and leaves at 135
    // - 180 = -45.
    const bool diagonals = value(launcher, kOverlayGunUsed) != kAimedShot &&
                           value(launcher, kOverlayChargeTimer) != kChargedRelease;
    const bool crouching = value(player_controller(frames), kMotherMoveState) == kMoveStateCrouching;
    for (const AimRow& row : kAimRows) {
        if (row.facing != facing) continue;
        bool applies = row.vertical == 0 ? crouching : (row.vertical < 0 ? vertical < 0 : vertical > 0);
        // Multiplying by the facing turns the test into "held forward": -1 * -1 is positive when
        // facing left with left held. Holding backward never selects a diagonal.
        if (row.diagonal) applies = applies && diagonals && horizontal * facing > 0;
        if (!applies) continue;
        // Without a matching row neither value is touched, so the level defaults that
        // launch_special sets beforehand remain in force.
        launcher.set_direction(row.direction);
        set_value(launcher, kOverlayLaunchAngle, row.angle);
    }
}
void aim_launcher_right(Frames& frames) { aim_launcher(frames, 1); }
void aim_launcher_left(Frames& frames) { aim_launcher(frames, -1); }

// An enemy's centre: its hot spot moved half its height along its own
// angle plus 270.
struct Point {
    double x, y;
};
Point centre_of(const Sprite& npc) {
    const double a = npc.get_angle() + 270;
    const double half = npc.get_scaled_height() / 2.0;
    return {npc.exact_x + half * cos_degrees(a), npc.exact_y + half * sin_degrees(a)};
}

// The auto-aim: the living enemies in sight within the radius and within
// the cone around the launch angle; the nearest turns the launcher unless
// the player crouches.
void auto_aim(Frames& frames) {
    // Must run after aim_launcher and before the 180 correction, because the cone test compares
    // the stored backward angle with the direction from the enemy to the player. Without a target
    // it changes nothing and the held direction stands.
    Sprite& launcher = launcher_of(frames);
    const Sprite& player = player_controller(frames);
    const Point origin{player.exact_x, player.exact_y - kAimLift};
    const double radius = value(launcher, kOverlayAimRadius);
    const double f = value(launcher, kOverlayLaunchAngle);
    Sprite* target = nullptr;
    double nearest = 0;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcSeeMe) != 1 || value(npc, kNpcHealth) <= 0) return;
        const Point c = centre_of(npc);
        if (std::hypot(origin.x - c.x, origin.y - c.y) > radius) return;
        // Both angles point from the enemy side toward the player, so an enemy straight along the
        // aim gives a difference of 0. Up to and including 45 is accepted.
        if (angle_between(static_cast<float>(f), static_cast<float>(direction_between(c.x, c.y, origin.x, origin.y))) >
            kAimCone) {
            return;
        }
        // Nearest is measured differently from the radius test: from the enemy's own position, not
        // its centre, to a point 48 above the player instead of 68. Squared distances are enough
        // for comparing, and on a tie the first enemy found stays.
        const double dx = player.exact_x - npc.exact_x;
        const double dy = player.exact_y - kTargetLift - npc.exact_y;
        const double d = dx * dx + dy * dy;
        if (target == nullptr || d < nearest) {
            target = &npc;
            nearest = d;
        }
    });
    if (target == nullptr || value(player, kMotherMoveState) == kMoveStateCrouching) return;
    const Point c = centre_of(*target);
    // The vertical launch offset is added so that the line starts at the height the muzzle uses.
    // For an enemy level on the right, t is 180, which gives sprite direction 0 and launch angle
    // 0; for one straight above, t is 90, which gives direction 90 and angle -90.
    const double t =
        direction_between(c.x, c.y, origin.x, origin.y + value(launcher, kOverlayLaunchOffsetY));
    launcher.set_direction(static_cast<float>(180 - t));
    set_value(launcher, kOverlayLaunchAngle, t - 180);
    // Tells launch_special that the stored angle already points forward. Without this signal it
    // would subtract 180 once more and the shot would leave away from the enemy.
    set_global(frames, kGlobalScratch7, 1);
}

// Valid only once the launch angle points forward, after the correction in launch_special. Level
// to the right, the angle is 0 and the point lies 48 ahead at the lifted height; straight up, at
// -90, it lies 48 higher with no sideways shift.
Point muzzle_point(Frames& frames, double lift) {
    const Sprite& player = player_controller(frames);
    const Sprite& launcher = launcher_of(frames);
    const double f = value(launcher, kOverlayLaunchAngle);
    return {player.exact_x + kMuzzleReach * cos_degrees(f),
            player.exact_y - lift + kMuzzleReach * sin_degrees(f) + value(launcher, kOverlayLaunchOffsetY) +
                crouch_offset(frames)};
}

// The nearest attractor (a charge node) to the point and its distance; the
// first wins a tie.
Sprite* nearest_attractor(Frames& frames, double x, double y, double& distance) {
    Sprite* best = nullptr;
    double best_d2 = 0;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kChargeNodeEffect) return;
        const double d2 = (e.exact_x - x) * (e.exact_x - x) + (e.exact_y - y) * (e.exact_y - y);
        if (best == nullptr || d2 < best_d2) {
            best = &e;
            best_d2 = d2;
        }
    });
    // With no attractor this yields 0, which looks like a perfect hit, so callers must test the
    // returned pointer before they use the distance.
    distance = std::sqrt(best_d2);
    return best;
}

void snap_charged_shot_to_attractor(Frames& frames, Sprite& shot) {
    double distance = 0;
    const Sprite* a = nearest_attractor(frames, shot.exact_x, shot.exact_y, distance);
    // kEffectsVariable5 is the attractor's reach. Only the nearest one is considered: if its reach
    // falls short, a farther attractor with a longer reach is not tried.
    if (a == nullptr || value(*a, kEffectsVariable5) < distance) return;
    // The shot already points at the attractor when this is called; here its angle is rounded to
    // the nearest quarter turn. An angle of 50 gives 0.56, rounds to 1 and becomes 90, while 40
    // becomes 0.
    shot.set_angle(static_cast<float>(round_half_up(shot.get_angle() / 90.0) * 90.0));
    const Sprite& player = player_controller(frames);
    // The launcher keeps the exact, unrounded direction to the attractor. The muzzle effects made
    // afterwards read this angle, so they follow it and not the angle of the shot.
    set_value(launcher_of(frames), kOverlayLaunchAngle,
              direction_between(player.exact_x, player.exact_y - kSnapLift, a->exact_x, a->exact_y));
}

// ---------------------------------------------------------------------------
// Muzzle effects.

struct Particle {
    const char* animation;
    int layer;
    double speed, speed_spread;  // speed + random(spread + 1)
    double spread;               // movedir = F - spread + random(2 spread + 1)
};
constexpr Particle kMuzzleSmoke{"Smoke 1", kLayerCollisions, 100, 100, 45};
constexpr Particle kBombSmoke{"Smoke 2", kLayerBack, 200, 200, 45};
constexpr Particle kBombSpark{"Explosion 1", kLayerBack, 200, 200, 45};
constexpr Particle kBeamPuff{"Blue Puff", kLayerCollisions, 100, 100, 45};
constexpr Particle kChargedBurst{"Explosion 2", kLayerCollisions, 250, 300, 67};
constexpr Particle kChargedBeamSmoke{"Smoke 2", kLayerSprites, 250, 300, 67};

Sprite& spawn_particle(Frames& frames, const Particle& p) {
    const Point m = muzzle_point(frames, kAimLift);
    Sprite& e = spawn_at(frames, create_Effects, m.x, m.y, p.layer);
    e.set_animation(p.animation);
    set_value(e, kEffectsMoveSpeed, p.speed + random(static_cast<int>(p.speed_spread) + 1));
    // The random argument is odd so that the spread is centred on the launch angle: a spread of 45
    // asks for random(91) and starts from the angle minus 45.
    set_value(e, kEffectsMoveDir, value(launcher_of(frames), kOverlayLaunchAngle) - p.spread +
                                      random(static_cast<int>(2 * p.spread) + 1));
    return e;
}

void spawn_particles(Frames& frames, const Particle& p, int n) {
    for (int i = 0; i < n; ++i) spawn_particle(frames, p);
}

struct Flash {
    int layer, frame;
    double sub_opacity;
};
constexpr double kFlashOpacity = 125;
constexpr Flash kShotFlash{kLayerCollisions, 1, 1500};
constexpr Flash kBombFlash{kLayerCollisions, 1, 750};
constexpr Flash kChargedFlash{kLayerCollisions, 12, 1500};
constexpr Flash kChargedBeamFlash{kLayerSprites, 12, 1500};

// Uses the same muzzle point as the particles, so the two coincide as long as the launch angle
// does not change between the calls. The effect is returned so that a caller can resize or reorder
// it.
Sprite& spawn_flash(Frames& frames, const Flash& f) {
    const Point m = muzzle_point(frames, kAimLift);
    Sprite& e = spawn_at(frames, create_Effects, m.x, m.y, f.layer);
    e.force_frame(f.frame);
    set_value(e, kEffectsOpacity, kFlashOpacity);
    set_value(e, kEffectsSubOpacity, f.sub_opacity);
    return e;
}

// The light in a dark room at the centre of the projectile's box.
constexpr double kSmallLight = 0.5;
constexpr double kLargeLight = 3;
void light_muzzle(Frames& frames, const Sprite& projectile, double scale) {
    if (progress(frames).number(kSubtractive) <= 0) return;
    // Box edges 1 and 3 are averaged for the vertical centre. The projectile must have its final
    // animation and position by now, since both can change its box.
    call_spawn_subtractive_effect(frames, box_centre_x(projectile),
                                  (projectile.get_box_edge(1) + projectile.get_box_edge(3)) / 2.0 + crouch_offset(frames),
                                  scale);
}

void spawn_shot_muzzle_effects(Frames& frames, const Sprite& shot) {
    light_muzzle(frames, shot, kSmallLight);
    spawn_particles(frames, kMuzzleSmoke, 2);
    spawn_flash(frames, kShotFlash);
}

void spawn_beam_muzzle_effects(Frames& frames, const Sprite& beam) {
    light_muzzle(frames, beam, kSmallLight);
    spawn_particles(frames, kBeamPuff, 2);
    spawn_flash(frames, kShotFlash);
}

void spawn_charged_shot_muzzle_effects(Frames& frames, const Sprite& shot) {
    light_muzzle(frames, shot, kLargeLight);
    spawn_particles(frames, kChargedBurst, 5);
    spawn_flash(frames, kChargedFlash);
}

void spawn_charged_beam_muzzle_effects(Frames& frames, const Sprite& beam) {
    constexpr Color kBeamSmokeColour{14, 198, 254, 255};
    light_muzzle(frames, beam, kLargeLight);
    Sprite& flash = spawn_flash(frames, kChargedBeamFlash);
    // Width and height are halved separately, each from its current scaled size, which keeps the
    // proportions.
    set_width(flash, flash.get_scaled_width() * 0.5);
    set_height(flash, flash.get_scaled_height() * 0.5);
    flash.move_to_back();
    for (int i = 0; i < 5; ++i) {
        Sprite& smoke = spawn_particle(frames, kChargedBeamSmoke);
        tint_with(smoke, kBeamSmokeColour);
        smoke.move_to_back();
    }
}

// The light that goes with an electrified charged bomb, found by the
// bomb's id.
void spawn_missile_light(Frames& frames, const Sprite& bomb) {
    if (progress(frames).number(kSubtractive) <= 0) return;
    constexpr double kLightIdBase = 10000;
    constexpr double kLightScale = 0.8;
    constexpr std::uint8_t kLightAlpha = 153;
    Sprite& light = spawn_at(frames, create_Effects, -200, 0, kLayerSubtractive);
    set_value(light, kEffectsType, kLightEffect);
    light.set_animation("Subtractive");
    // The movement direction field is reused as a link: the light for bomb 7 stores 10007. The
    // bomb must therefore have its id already, which launch_special assigns before any set-up
    // runs.
    set_value(light, kEffectsMoveDir, value(bomb, kObject142Id) + kLightIdBase);
    light.force_frame(1);
    set_width(light, light.get_scaled_width() * kLightScale);
    // Scales the height by the ratio the width ended up with: an image of 100 by 50 drawn 80 wide
    // becomes 40 high. The test avoids dividing by a zero image width.
    if (light.get_image_width() != 0) {
        set_height(light, light.get_image_height() * (light.get_scaled_width() / light.get_image_width()));
    }
    set_value(light, kEffectsVariable6, light.get_scaled_height());
    set_value(light, kEffectsVariable, 1);
    set_value(light, kEffectsVariable8, 1);
    light.blend_color.a = kLightAlpha;
}

void spawn_charged_bomb_muzzle_effects(Frames& frames, Sprite& bomb) {
    constexpr double kChargedBombCooling = 300;
    constexpr double kChargedBombCoolingPerItem = 100;
    constexpr CharacterSound kElectricHum{83, 2, -3};
    Sprite& launcher = launcher_of(frames);
    // Replaces the rate of the uncharged bomb: one matching slot gives 300 + 100 = 400 instead of
    // 900 + 390 = 1290, so the heat of a charged bomb takes longer to go.
    set_value(launcher, kOverlayCoolingRate,
              kChargedBombCooling + kChargedBombCoolingPerItem * slots_holding(frames, kBombItem));
    light_muzzle(frames, bomb, kLargeLight);
    if (progress(frames).has(kElectrifying) && value(launcher, kOverlayCharge) >= kChargeFull) {
        set_value(bomb, kObject142Electrified, 1);
        call_play_sound(frames, kElectricHum.sample, kElectricHum.ratio, bomb.exact_x, kElectricHum.volume);
        spawn_missile_light(frames, bomb);
    }
    // Has to come after setup_launched_special has forced frame 1, or that call would undo it.
    if (value(player_sprite(frames), kRobinQuadActive) >= 1) bomb.force_frame(2);
    spawn_particles(frames, kChargedBurst, 5);
    spawn_flash(frames, kChargedFlash);
    bomb.move_to_front();
}

// The bomb thrown: farther after a long hold, rescued out of walls to the
// player, with its smoke, sparks and flash.
void throw_bomb(Frames& frames, Sprite& bomb, const Sprite& projectile) {
    constexpr double kStrongSpeed = 900;
    constexpr double kStrongRise = 1350;
    constexpr double kThrowLift = 40;
    const double f = value(launcher_of(frames), kOverlayLaunchAngle);
    // The long-hold marker is still present on the release tick because update_charged_specials
    // removes it after the launch. These values overwrite the ordinary throw already set by
    // launch_bomb: 900 instead of 600 sideways, 1350 instead of 900 vertically.
    if (working(frames).has(kHalfChub)) {
        set_value(bomb, kNpcMaxSpeed, kStrongSpeed);
        set_value(bomb, kNpcSpeed, kStrongSpeed * cos_degrees(f));
        set_value(bomb, kNpcSpeed2, kStrongRise * sin_degrees(f) - kThrowLift);
    }
    light_muzzle(frames, projectile, kSmallLight);
    // The muzzle point can lie inside a wall when the player stands against it. The bomb is then
    // put back in line with the player at the same lift, without the 48 of muzzle reach.
    if (overlaps_obstacle(frames, bomb)) {
        const Sprite& player = player_controller(frames);
        bomb.set_position(player.exact_x, player.exact_y - kBombLift +
                                              value(launcher_of(frames), kOverlayLaunchOffsetY) + crouch_offset(frames));
    }
    spawn_particles(frames, kBombSmoke, 2);
    spawn_particles(frames, kBombSpark, 2);
    spawn_flash(frames, kBombFlash);
}

// ---------------------------------------------------------------------------
// Per-type set-up.

double heat_of(Frames& frames, double heat) {
    return value(launcher_of(frames), kOverlayHeat) + heat;
}
void add_heat(Frames& frames, double heat) { set_value(launcher_of(frames), kOverlayHeat, heat_of(frames, heat)); }

void kick_back(Frames& frames) {
    set_value(player_sprite(frames), kRobinKickBack, 1);
    add_heat(frames, kOverheatingHeat);
    // A lock that is already running is left alone, so repeated charged shots do not restart its
    // count.
    if (!working(frames).has(kLockWrenchAway)) working(frames).insert(kLockWrenchAway, kLockWrenchTicks);
}

void play(Frames& frames, const CharacterSound& s) {
    call_play_sound(frames, s.sample, s.ratio, player_x(frames), s.volume);
}
// Used for the two uncharged shots that can follow each other quickly; they share one fixed
// channel, whereas play leaves the channel unspecified.
void play_on_launcher_channel(Frames& frames, const CharacterSound& s) {
    constexpr double kLauncherChannel = 43;
    call_play_sound_on_channel(frames, s.sample, s.ratio, player_x(frames), s.volume, kLauncherChannel);
}

// The bomb: a thrown explosive of the enemy list in place of the
// projectile.
void launch_bomb(Frames& frames, Sprite& projectile) {
    constexpr double kThrowSpeed = 600;
    constexpr double kThrowRise = 900;
    constexpr double kThrowLift = 40;
    play(frames, {61, 1.2, -3});
    const double f = value(launcher_of(frames), kOverlayLaunchAngle);
    const Point at = muzzle_point(frames, kBombLift);
    Sprite& bomb = spawn_at(frames, create_NPC, at.x, at.y, kLayerSprites);
    add_heat(frames, kOverheatingHeat);
    set_value(bomb, kNpcType, kThrownExplosive);
    set_value(bomb, kNpcMaxSpeed, kThrowSpeed);
    // Examples: fired level to the right, angle 0 gives 600 sideways and -40 vertically, a slight
    // lift. Up and to the right, angle -45 gives about 424 and -636 - 40 = -676. Straight up gives
    // 0 and -940.
    set_value(bomb, kNpcSpeed, kThrowSpeed * cos_degrees(f));
    set_value(bomb, kNpcAir, 1);
    set_value(bomb, kNpcSpeed2, kThrowRise * sin_degrees(f) - kThrowLift);
    set_string(bomb, kNpcStrData, "0,40,100,150");
    set_value(bomb, kNpcDeathPause, 0);
    set_value(bomb, kNpcDrop, 0);
    set_value(bomb, kNpcQuads, 0);
    set_value(bomb, kNpcVariable, kExplosiveBomb);
    projectile.destroy();
    throw_bomb(frames, bomb, projectile);
}

// Expects a shot that already has its id, position, angle and positive type. It fixes the final
// type first, and the branches below then set speed, life, look, heat and effects. The effects
// come last in a branch because they read the shot's box and the launcher's angle.
void setup_launched_special(Frames& frames, Sprite& shot) {
    Sprite& launcher = launcher_of(frames);
    double distance = 0;
    if (const Sprite* a = nearest_attractor(frames, shot.exact_x, shot.exact_y, distance);
        a != nullptr && value(*a, kEffectsVariable5) >= distance) {
        // Attraction turns only the shot here. The launcher's angle stays as aimed, so an
        // uncharged shot bends toward the attractor while its muzzle effects keep the aimed
        // direction.
        shot.set_angle(static_cast<float>(direction_between(shot.exact_x, shot.exact_y, a->exact_x, a->exact_y)));
    }
    if (value(launcher, kOverlayChargeTimer) == kChargedRelease) {
        // The charged version of a type is its negative, so each branch below matches exactly one
        // version. The snap must follow the attraction above, since it rounds the angle set there.
        set_value(shot, kObject142Type, -value(shot, kObject142Type));
        snap_charged_shot_to_attractor(frames, shot);
    }
    // Kept as a local copy, so the later comparisons do not read the shot again after launch_bomb
    // has destroyed it.
    const double type = value(shot, kObject142Type);
    if (type == kAimedShot) {
        play_on_launcher_channel(frames, {1, 1, -4});
        set_value(shot, kObject142Speed, 847);
        set_value(shot, kObject142Life, 300);
        set_value(shot, kObject142Range, 324);
        // Each matching slot takes 1.5 ticks off the wait: none gives 8, two give 5. From six
        // slots on the result is below zero, which the trigger treats as ready.
        set_value(launcher, kOverlayCooldown, 8 - 1.5 * slots_holding(frames, kShotItem));
        spawn_shot_muzzle_effects(frames, shot);
    }
    if (type == kBombShot) launch_bomb(frames, shot);
    if (type == kUsurperShot) {
        play_on_launcher_channel(frames, {102, 1, -6});
        shot.set_animation("Usurper");
        set_value(shot, kObject142Speed, 1100);
        set_value(shot, kObject142Life, 25);
        // The beam adds its 300 per shot and also has a cooldown, while the plain aimed shot adds
        // no heat in its own branch and is limited by its cooldown alone.
        add_heat(frames, kBeamHeat);
        set_value(launcher, kOverlayCooldown, 16);
        spawn_beam_muzzle_effects(frames, shot);
    }
    if (type == -kAimedShot) {
        play(frames, {1, 0.5, 0});
        play(frames, {2, 0.9, -3});
        set_value(shot, kObject142Speed, 600);
        set_value(shot, kObject142Life, 15);
        shot.set_animation("Charged");
        kick_back(frames);
        spawn_charged_shot_muzzle_effects(frames, shot);
    }
    if (type == -kBombShot) {
        play(frames, {61, 0.75, 0});
        play(frames, {2, 0.9, -3});
        set_value(shot, kObject142Speed, 1000);
        set_value(shot, kObject142Life, 9999);
        shot.set_animation("Missile2");
        shot.force_frame(1);
        shot.set_layer(kLayerSprites);
        kick_back(frames);
        spawn_charged_bomb_muzzle_effects(frames, shot);
    }
    if (type == -kUsurperShot) {
        constexpr double kSwapCooling = 500;
        play(frames, {102, 0.7, -6});
        play(frames, {102, 1.6, -6});
        play(frames, {2, 0.8, -4});
        set_value(shot, kObject142Life, 1500);
        shot.set_animation("Usurp Detect");
        shot.force_frame(2);
        shot.set_y(shot.exact_y - 4);
        shot.set_visible(false);
        kick_back(frames);
        // Set after kick_back has added the heat. update_heat_cooling_rate leaves this rate in
        // place while the launcher is overheated.
        set_value(launcher, kOverlayCoolingRate, kSwapCooling);
        spawn_charged_beam_muzzle_effects(frames, shot);
    }
    // Comes on top of the heat of the branch above: a beam totals 300 + 1001 = 1301, a bomb 2002,
    // and a plain aimed shot, which adds none itself, 1001.
    if (progress(frames).has(kRouletteMode) && progress(frames).number(kRouletteType) == kRouletteHot) {
        add_heat(frames, kOverheatingHeat);
    }
}

}  // namespace launcher_shots_cpp

// Aims in stages that must keep their order: level default for the facing, held direction,
// auto-aim, then the turn from backward to forward angle. Only after that may the muzzle point be
// computed and the projectile made. An overheated launcher still turns but gives just the empty
// click.
void launch_special(Frames& frames) {
    using namespace launcher_shots_cpp;
    constexpr CharacterSound kEmpty{22, 1, -4};
    Sprite& launcher = launcher_of(frames);
    const Sprite& player = player_controller(frames);
    if (value(launcher, kOverlayOverheated) == 1) play(frames, kEmpty);
    const double facing = value(player, kMotherDirection);
    if (facing == 1) {
        launcher.set_direction(0);
        set_value(launcher, kOverlayLaunchAngle, 180);
        aim_launcher_right(frames);
    }
    if (facing == -1) {
        launcher.set_direction(180);
        set_value(launcher, kOverlayLaunchAngle, 0);
        aim_launcher_left(frames);
    }
    set_global(frames, kGlobalScratch7, 0);
    if (global(frames, kGlobalAutoAimOff) == 0 && value(player_sprite(frames), kRobinAutoAim) == 1) auto_aim(frames);
    // The table angles point backwards, so they are turned by 180 here, unless auto_aim has stored
    // a forward angle. Skipping this would place the muzzle behind the player.
    if (global(frames, kGlobalScratch7) == 0) add_value(launcher, kOverlayLaunchAngle, -180);
    if (value(launcher, kOverlayOverheated) == 0) {
        const Point at = muzzle_point(frames, kAimLift);
        Sprite& shot = spawn_at(frames, create_object_142, at.x, at.y, kLayerCollisions);
        // The counter is raised before it is read, so successive projectiles get successive ids.
        add_global(frames, kGlobalProjectileIds, 1);
        set_value(shot, kObject142Id, global(frames, kGlobalProjectileIds));
        shot.set_angle(static_cast<float>(value(launcher, kOverlayLaunchAngle)));
        set_value(shot, kObject142Type, value(launcher, kOverlayGunUsed));
        setup_launched_special(frames, shot);
    }
    set_value(player_sprite(frames), kRobinAutoAim, 1);
    // Drops the charged mark even when overheating prevented the shot, so the next launch is not
    // taken for a charged one.
    if (value(launcher, kOverlayChargeTimer) == kChargedRelease) set_value(launcher, kOverlayChargeTimer, 0);
}

// The per-tick driver. It clears the last request, lets taps and charged releases raise a new one,
// cancels it where firing is ruled out, launches, and only then handles an abandoned or continuing
// charge. That order matters: the launch reads the charge mark and the long-hold marker, which the
// later steps reset.
void update_charged_specials(Frames& frames) {
    using namespace launcher_shots_cpp;
    Sprite& launcher = launcher_of(frames);
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    Sprite& in = input_helper(frames);
    const auto move1 = [&] { return value(player, kMotherMove1); };
    const auto in_cutscene = [&] { return value(player, kMotherCutscene) == kInCutscene; };
    const auto launcher_usable = [&] {
        return value(player, kMotherCharacter) == 0 && value(player, kMotherWater) == 0;
    };

    set_value(robin, kRobinAutoAim, value(launcher, kOverlayGunUsed) == kAimedShot ? 1 : 0);
    if (value(launcher, kOverlayCooldown) > 0) add_value(launcher, kOverlayCooldown, -sixtieths());
    // A request lives for one tick. Cleared before the input is read, it cannot cause a second
    // launch on the next tick.
    if (value(launcher, kOverlayFireRequest) >= 1) set_value(launcher, kOverlayFireRequest, 0);
    if (in_cutscene()) {
        set_value(launcher, kOverlayFireRequest, 0);
        set_value(launcher, kOverlayBuffered, 0);
        working(frames).remove(kKillShoot);
    }
    set_global(frames, kGlobalCounter, 0);
    if (may_use_launcher(frames)) check_special_free(frames);
    // A waiting shot is dropped as soon as the player leaves the free or hanging state, so it does
    // not go off later when that state returns.
    if (move1() != kStateFree && move1() != kStateHangTravel) set_value(launcher, kOverlayBuffered, 0);
    const double type = value(launcher, kOverlayGunUsed);
    if (type != kAimedShot && type != kUsurperShot) set_value(launcher, kOverlayBuffered, 0);
    // The marker overrides the character, water and state checks, so that handle_special_taps gets
    // to consume it. The press lock still holds it back, and the launch itself tests character and
    // water again.
    if (working(frames).has(kKillShoot)) set_global(frames, kGlobalCounter, 1);
    if (is_free(frames) && !working(frames).has(kLockPress)) handle_special_taps(frames);

    // The standing charged release.
    set_global(frames, kGlobalCounter, 0);
    if (may_use_launcher(frames) && charged_and_released(frames) &&
        value(player, kMotherMoveState) != kMoveStateCrouching) {
        check_special_free(frames);
    }
    if (is_free(frames) && !working(frames).has(kLockPress)) {
        // Must come before the launch and before the abandoned-charge step below, which would
        // otherwise clear the charged flag on this same tick, as the hold is already 0.
        release_charged(frames);
        set_value(launcher, kOverlayStandingRelease, 1);
        if (!working(frames).has(kNoGroundPound)) working(frames).insert(kNoGroundPound, kNoGroundPoundTicks);
    }
    // With kMotherAir at 0 the mark set just above is gone within the same tick, so it outlasts
    // the tick only for a release made in the air.
    if (value(launcher, kOverlayStandingRelease) == 1 && value(player, kMotherAir) == 0) {
        set_value(launcher, kOverlayStandingRelease, 0);
    }
    if (value(player, kMotherMoveState) == kMoveStateCrouching && launcher_usable()) release_crouch_charged_shot(frames);
    if (value(launcher, kOverlayOverheated) == 0) update_heat_cooling_rate(frames);
    if (value(launcher, kOverlayOverheated) == 1) {
        each_instance(frames, kHudItemList, [](Sprite& item) {
            if (value(item, kHudItemKind) == kHudKindHeatGauge) tint_with(item, Color{255, 0, 0, 255});
        });
    }
    // The cutscene check is repeated because the taps and charged releases in between may have
    // raised a new request or buffered a shot.
    if (in_cutscene()) {
        if (value(launcher, kOverlayFireRequest) >= 1) set_value(launcher, kOverlayFireRequest, 0);
        if (value(launcher, kOverlayBuffered) >= 1) set_value(launcher, kOverlayBuffered, 0);
    }
    // A powered rail run while charged does not shoot.
    if (value(launcher, kOverlayFireRequest) >= 1 && move1() == kStateHangTravel &&
        value(launcher, kOverlayCharge) >= kChargeFull &&
        first_instance_where(frames, kObject162List, [](const Sprite& o) {
            return value(o, kObject162Kind) == kKindPolarityBar && value(o, kObject162BarActive) == 1;
        }) != nullptr) {
        // The charged flag was already cleared by release_charged, so a charged release cancelled
        // here is spent without a shot.
        set_value(launcher, kOverlayFireRequest, 0);
    }
    if (launcher_usable() && value(launcher, kOverlayFireRequest) >= 1) {
        set_value(robin, kRobinShooting, kShootingPose);
        launcher.move_front(first_sprite(frames, kOverlay140List));
        // Runs after the pose and the drawing order are set. Character and water are tested once
        // more by the condition above, since a request alone does not prove them.
        launch_special(frames);
    }
    // A charge let go before it completed.
    if (value(player, kMotherCharacter) == 0 && held(frames) < kChargeStartTicks &&
        value(launcher, kOverlayChargeTimer) > 0) {
        // Also reached when a finished charge was let go while the player was not free to fire:
        // with the timer still running, the charged flag is cleared and the charge is lost instead
        // of firing later.
        set_value(launcher, kOverlayChargeTimer, 0);
        whiten(launcher);
        player_takes_launcher_colour(frames);
        if (value(in, kInputHelperConfirmHold) == kCharged) set_value(in, kInputHelperConfirmHold, 0);
    }
    // Has to stay below the launch: on the release tick the hold is already under 30, and removing
    // the marker earlier would make each bomb a weak throw.
    if (working(frames).has(kHalfChub) && held(frames) < kChargeStartTicks) working(frames).remove(kHalfChub);
    if (!in_cutscene() && move1() != kStateNoCharge && value(player, kMotherCharacter) == 0 &&
        value(launcher, kOverlayGunUsed) != 0 && held(frames) >= kChargeStartTicks) {
        // The timer moves first and the flash is then drawn from the new value. In the
        // kStateNoCharge state neither happens, so the charge pauses with its timer kept.
        add_value(launcher, kOverlayChargeTimer, sixtieths());
        update_special_charge(frames);
    }
    // Placed after the launch, so a projectile made on this tick gets its first update at once.
    if (frames.list(kObject142List).instance_count() > 0) update_special_projectiles(frames);
    if (value(robin, kRobinShooting) > 0) {
        add_value(robin, kRobinShooting, -sixtieths());
        // Crouched, the pose loses 50 more per second on top of the normal count. With 60 ticks a
        // second, 40 ticks last about 0.67 seconds standing and 40 / 110, about 0.36 seconds,
        // crouched.
        if (value(player, kMotherMoveState) == kMoveStateCrouching) add_value(robin, kRobinShooting, -kCrouchPoseExtra * frame_delta);
    }
}
