// Thrown knives and RPG rockets: projectiles that the effect motion
// flies and that hurt the player on their way. A knife drags a hit box and
// a trail of after-images and may slow to a stop and come on again; a
// rocket speeds up trailing smoke and explodes on solid ground, or, as a
// dud, bounces off once. The wrench turns either away.
#include <cmath>
#include <string>

#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace knives_and_rockets_cpp {

using namespace level_objects;

constexpr int kBoxTests = 1;

// ---------------------------------------------------------------------------
// Thrown knives.

constexpr double kKnifeLive = 0;
constexpr double kKnifeDeflected = 1;
constexpr double kBoomerang = 1;  // "variable2": slows to a stop, then comes on again
constexpr double kSlowing = 0;    // "variable3" until the stop
constexpr double kComingOn = 1;
constexpr double kKnifeBraking = 2200;      // pixels per second per second
constexpr double kKnifeAcceleration = 1000;
constexpr double kBoomerangSpin = -1100;
constexpr double kTrailInterval = 1.5;
constexpr double kViewMargin = 64;
constexpr const char* kKnifeAnimation = "Hunting Knife";
// Ends open at Angle: leave_knife_trail appends the knife's current angle, so nothing may follow
// it in the string.
constexpr const char* kKnifeTrail = "Animation,Default2,Back,AnimFrame,118,#Opacity,200,#SubOpacity,350,Filter,14633724,Angle,";
// A deflected knife tumbles away in the falling motion and goes after
// kDeflectedLife units of life.
constexpr double kDeflectedSpin = -2100;
constexpr double kDeflectedDrift = 200;
constexpr double kDeflectedVariable5 = -900;
constexpr double kDeflectedFall = -2500;
constexpr double kDeflectedLife = 100;

void drag_knife_hit_box(Frames& frames, const Sprite& knife) {
    call_spawn_hitbox_all_effects(frames, kCollisionsLayerName, knife.exact_x, knife.exact_y,
                                  "HitPlayer,Damage,15,Width," + number_to_string(knife.get_scaled_width()) +
                                      ",Height,60");
}

// The animation name doubles as the "already set up" mark: once it is the knife's, the rest is
// skipped. That way the frame and the spin are set once and not forced again each tick.
void show_knife(Sprite& knife) {
    if (knife.is_animation(kKnifeAnimation)) return;
    knife.set_animation(kKnifeAnimation);
    knife.restart_animation();
    knife.set_visible(true);
    if (value(knife, kEffectsVariable2) == kBoomerang) {
        knife.force_frame(1);
        // The sign of the width gives the spin its direction: -1100 for a positive width, 1100 for
        // a mirrored, negative one.
        set_value(knife, kEffectsAngle, kBoomerangSpin * sign_of(knife.get_scaled_width()));
    }
}

// "variable" is the trail's clock. update_thrown_knives has already advanced it in the same tick,
// and both additions count. An after-image takes 1.5 off instead of resetting the clock, so the
// remainder carries over, and one call leaves one image at most.
void leave_knife_trail(Frames& frames, Sprite& knife) {
    add_value(knife, kEffectsVariable, sixtieths());
    if (value(knife, kEffectsVariable) < 0.0) return;
    add_value(knife, kEffectsVariable, -kTrailInterval);
    call_spawn_effects_n_all_effects_object272(frames, layer_index_of(knife), knife.exact_x, knife.exact_y,
                                               kKnifeTrail + number_to_string(knife.get_angle()));
}

// Only the horizontal distance from the middle of the view counts. With a view 640 wide the knife
// goes at 320 + 64 = 384 pixels to either side; its height does not matter.
void remove_knife_out_of_view(Frames& frames, Sprite& knife) {
    const double half = static_cast<float>(global(frames, kGlobalViewWidth) * 0.5);
    if (std::abs(knife.exact_x - (reference_object(frames).exact_x + half)) >= half + kViewMargin) knife.destroy();
}

// The direction is left alone here, so after the stop the knife gathers speed along the same
// heading. A knife thrown at 1100 pixels per second brakes for half a second and covers about 275
// pixels before it stops.
void brake_boomerang(Sprite& knife) {
    if (value(knife, kEffectsVariable2) != kBoomerang) return;
    if (value(knife, kEffectsVariable3) == kSlowing) {
        add_value(knife, kEffectsMoveSpeed, -kKnifeBraking * frame_delta);
        if (value(knife, kEffectsMoveSpeed) <= 0.0) {
            set_value(knife, kEffectsVariable3, kComingOn);
            // The last braking step can overshoot below 0; clearing the speed keeps the knife from
            // starting its second leg backwards.
            set_value(knife, kEffectsMoveSpeed, 0);
        }
    }
    // Tested afresh rather than as an else, so the tick that stops the knife also gives it its
    // first push, about 17 pixels per second at 1/60 second.
    if (value(knife, kEffectsVariable3) == kComingOn) {
        add_value(knife, kEffectsMoveSpeed, kKnifeAcceleration * frame_delta);
    }
}

// Setting "variable4" shuts off the live branch of update_thrown_knives for good: no more hit box,
// trail, braking, view check or second deflection. With the view check gone, the knife's end
// depends on the life values set below.
void deflect_knife(Frames& frames, Sprite& knife) {
    set_value(knife, kEffectsVariable4, kKnifeDeflected);
    knife.set_layer(kLayerCollisions);
    call_parry_all_effects_randoms(frames, knife.exact_x, knife.exact_y);
    set_value(knife, kEffectsDamager, 0);
    set_value(knife, kEffectsAngle, kDeflectedSpin);
    // For the tumble "move_dir" and "move_speed" no longer hold a heading and a speed along it,
    // but the drift and fall values of the falling motion.
    set_value(knife, kEffectsMoveDir, kDeflectedDrift);
    set_value(knife, kEffectsVariable5, kDeflectedVariable5);
    set_value(knife, kEffectsMoveSpeed, kDeflectedFall);
    // Life starts again from 0, so time already flown does not shorten the tumble.
    set_value(knife, kEffectsLife, 0);
    set_value(knife, kEffectsDeath, kDeflectedLife);
}

// ---------------------------------------------------------------------------
// RPG rockets. "variable7" is the state.

constexpr double kFlying = 0;
// A passing state: update_rpg_rockets sets it on contact and, in the same tick, turns it into
// kExploding or, for a dud, back into kFlying.
constexpr double kHitWall = 1;
constexpr double kExploding = 2;
constexpr double kDud = 1;  // "variable8": bounces off its first wall
constexpr double kRocketAcceleration = 1200;
constexpr double kSmokeInterval = 3.5;
constexpr int kPushOutSteps = 33;
constexpr double kCloseReach = 20;
constexpr double kCloseDamage = 10;
constexpr double kReach = 30;
constexpr double kDamage = 7;
constexpr double kBlastReach = 50;
constexpr double kBlastTicks = 10;
constexpr double kBlastShake = 15;
constexpr double kFireInterval = 3;
constexpr double kFireInterval2 = 5;
constexpr double kDeflectAimRaise = 48;
constexpr int kBlastSound = 54;
constexpr int kDudSound = 114;
constexpr const char* kRocketAnimation = "RPG";
// Ends open at MoveDir; trail_smoke appends a random direction.
constexpr const char* kRocketSmoke = "Animation,Smoke 1,AnimSpeed,10,#MoveSpeed,50,#MoveDir,";
constexpr const char* kBlastRing = "#Value2,2,#Value5,800";
constexpr const char* kBlastFlash = "AnimFrame,12,#Opacity,150,#SubOpacity,900";
constexpr const char* kDudPuffs = "#Value2,3";
constexpr double kDudSpin = 2000;
constexpr double kDudDrift = -1100;
constexpr double kDudFall = -2000;
constexpr double kDudLift = -550;

double state_of(const Sprite& rocket) { return value(rocket, kEffectsVariable7); }

// The counter in "variable2" gains sixtieths() per tick and pays 3.5 for each puff. Keeping the
// remainder holds the average: at 1 per tick the gaps come out as 3 or 4 ticks.
void trail_smoke(Frames& frames, Sprite& rocket) {
    if (value(rocket, kEffectsVariable2) >= 0.0) {
        add_value(rocket, kEffectsVariable2, -kSmokeInterval);
        const int direction = random(360);
        const double y = rocket.exact_y - 3 + random(7);
        const double x = rocket.exact_x - 3 + random(7);
        call_spawn_effects(frames, kBackLayerName, x, y, kRocketSmoke + number_to_string(direction));
    }
    // The heavier close hit ends with a deflection, which sets "variable4". Within 20 pixels it
    // comes before the 30-pixel test that update_rpg_rockets makes later in the tick.
    if (value(rocket, kEffectsVariable4) == 0.0 && player_centre_within(frames, rocket.exact_x, rocket.exact_y,
                                                                         kCloseReach)) {
        hit_player(frames, kCloseDamage);
    }
}

// Back out of the solid against the flight, vertically first.
void push_out_of_solid(Frames& frames, Sprite& rocket) {
    const double direction = value(rocket, kEffectsMoveDir);
    const double dy = sign_of(sin_degrees(direction));
    const double dx = sign_of(cos_degrees(direction));
    // Each loop backs out at most 33 steps and stops as soon as the rocket is free. If the
    // vertical one frees it, the horizontal one ends at once and "x" stays as it was; if not, its
    // steps are kept and the horizontal ones are added. At 45 degrees the rocket backs up first,
    // then left.
    for (int i = 0; i < kPushOutSteps && overlaps_obstacle(frames, rocket); ++i) rocket.set_y(rocket.exact_y - dy);
    for (int i = 0; i < kPushOutSteps && overlaps_obstacle(frames, rocket); ++i) rocket.set_x(rocket.exact_x - dx);
}

// The rocket is hidden but not destroyed: it stays in place as the source of the fire that burn
// spawns. push_out_of_solid has run before, so the blast is centred where the rocket backed out
// to.
void explode(Frames& frames, Sprite& rocket) {
    const double x = rocket.exact_x;
    const double y = rocket.exact_y;
    set_value(rocket, kEffectsVariable7, kExploding);
    // The smoke counter is reused as the clock of the first fire. At 0 it makes that fire start
    // with the first burn, whatever the smoke had left in it.
    set_value(rocket, kEffectsVariable2, 0);
    set_value(rocket, kEffectsMoveSpeed, 0);
    rocket.set_visible(false);
    set_value(camera(frames), kScrollShake, kBlastShake);
    call_spawn_randoms(frames, kFrontLayerName, x + 8, y - 48, kBlastRing);
    call_spawn_effects(frames, kFrontLayerName, x, y, kBlastFlash);
    call_play_sound(frames, kBlastSound, 0.9, x, -7);
}

// A dud bounces back the way it came, spinning, and explodes on its next
// wall.
void bounce_dud(Frames& frames, Sprite& rocket) {
    call_play_sound(frames, kDudSound, 1, rocket.exact_x, -3);
    call_spawn_randoms(frames, kFrontLayerName, rocket.exact_x, rocket.exact_y, kDudPuffs);
    // Spends the dud mark, so the next wall finds "variable8" at 0 and takes the explode branch.
    set_value(rocket, kEffectsVariable8, 0);
    set_value(rocket, kEffectsVariable7, kFlying);
    // The horizontal sense of flight has to be read before "move_dir" is overwritten with a drift.
    // Flying right gives 1 and a drift of -1100, flying left gives -1 and a drift of 1100, each
    // away from the wall.
    const double c = sign_of(cos_degrees(value(rocket, kEffectsMoveDir)));
    set_value(rocket, kEffectsAngle, kDudSpin * c);
    set_value(rocket, kEffectsMoveDir, kDudDrift * c);
    set_value(rocket, kEffectsMoveSpeed, kDudFall);
    set_value(rocket, kEffectsGravity, kDudLift);
}

// Places one flame in a square of about 40 pixels to each side of the blast. It moves up, as -90
// degrees points against the downward y axis.
void spawn_fire(Frames& frames, const Sprite& rocket, const char* animation) {
    const int speed = random(400) + 200;
    const double x = rocket.exact_x - 40 + random(80);
    const double y = rocket.exact_y - 40 + random(80);
    call_spawn_effects(frames, kBackLayerName, x, y,
                       std::string(animation) + ",AnimSpeed,14,#MoveSpeed," + number_to_string(speed) +
                           ",#MoveDir,-90");
}

// "variable" times the whole fire, "variable2" and "variable3" the two kinds of flame. At 1 per
// tick, and with "variable2" at 0 from explode, the first kind appears on burn ticks 1, 3, 6 and
// 9.
void burn(Frames& frames, Sprite& rocket) {
    for (int k : {kEffectsVariable, kEffectsVariable2, kEffectsVariable3}) add_value(rocket, k, sixtieths());
    if (value(rocket, kEffectsVariable2) >= 0.0) {
        add_value(rocket, kEffectsVariable2, -kFireInterval);
        spawn_fire(frames, rocket, "Animation,Explosion 1");
    }
    if (value(rocket, kEffectsVariable3) >= 0.0) {
        add_value(rocket, kEffectsVariable3, -kFireInterval2);
        spawn_fire(frames, rocket, "Animation,Explosion 2");
    }
    if (value(rocket, kEffectsVariable) >= kBlastTicks) rocket.destroy();
    // The reach is tested on every burn tick, so a player who walks into the fire later is hit
    // too.
    if (player_centre_within(frames, rocket.exact_x, rocket.exact_y, kBlastReach)) hit_player(frames, kDamage);
}

// "variable4" marks the rocket as deflected. It can be turned away just once and no longer deals
// the close hit, but it keeps its speed and goes on accelerating.
void deflect_rocket(Frames& frames, Sprite& rocket) {
    set_value(rocket, kEffectsVariable4, 1);
    const Sprite& player = player_controller(frames);
    const double toward_player =
        pixel_direction(rocket.exact_x, rocket.exact_y, player.exact_x, player.exact_y - kDeflectAimRaise);
    // Subtracting 180 turns the heading away from a point 48 pixels above the player's position,
    // and the random part spreads it by up to 45 degrees either way. For a rocket to the right at
    // that height, the heading to the player is 180, so it leaves at about -45 to 45, to the
    // right.
    set_value(rocket, kEffectsMoveDir, toward_player - 180 - 45 + random(90));
    call_parry_all_effects_randoms(frames, rocket.exact_x, rocket.exact_y);
}

}  // namespace knives_and_rockets_cpp

// A live knife does its upkeep first and is tested against the wrench last, so on the tick of the
// parry it still drags its hit box. A nonzero "variable6" leaves that box out.
void update_thrown_knives(Frames& frames, Sprite& knife) {
    using namespace knives_and_rockets_cpp;
    if (value(knife, kEffectsVariable4) == kKnifeLive) {
        add_value(knife, kEffectsVariable, sixtieths());
        if (value(knife, kEffectsVariable6) == 0.0) drag_knife_hit_box(frames, knife);
        show_knife(knife);
        leave_knife_trail(frames, knife);
        remove_knife_out_of_view(frames, knife);
        brake_boomerang(knife);
    }
    if (value(knife, kEffectsVariable4) == kKnifeLive && overlaps_wrench_hit_box(frames, knife)) {
        deflect_knife(frames, knife);
    }
}

// The state checks are separate ifs in the order of the flight, not an else chain, so a rocket can
// touch a wall, be pushed out, explode and start burning within one tick.
void update_rpg_rockets(Frames& frames, Sprite& rocket) {
    using namespace knives_and_rockets_cpp;
    rocket.set_collision_mode(kBoxTests);
    // A bounced dud has a negative speed and a drift in "move_dir"; turning the sprite to that
    // value would undo its spin.
    if (value(rocket, kEffectsMoveSpeed) >= 0.0) rocket.set_angle(static_cast<float>(value(rocket, kEffectsMoveDir)));
    if (!rocket.is_animation(kRocketAnimation)) {
        rocket.set_animation(kRocketAnimation);
        rocket.restart_animation();
        rocket.set_visible(true);
    }
    if (state_of(rocket) == kFlying) {
        add_value(rocket, kEffectsVariable2, sixtieths());
        add_value(rocket, kEffectsMoveSpeed, kRocketAcceleration * frame_delta);
        trail_smoke(frames, rocket);
    }
    // The rocket must be pushed clear before the wall is acted on. A dud left inside the solid
    // would overlap it again on the next tick and, its mark spent, explode there.
    if (state_of(rocket) == kFlying && overlaps_obstacle(frames, rocket)) {
        set_value(rocket, kEffectsVariable7, kHitWall);
        push_out_of_solid(frames, rocket);
    }
    if (state_of(rocket) == kHitWall) {
        if (value(rocket, kEffectsVariable8) == 0.0) {
            explode(frames, rocket);
        } else if (value(rocket, kEffectsVariable8) == kDud) {
            bounce_dud(frames, rocket);
        }
    }
    if (state_of(rocket) == kExploding) burn(frames, rocket);
    // The state is read again here, so a rocket that exploded above deals its damage through burn,
    // with the wider reach of 50, and not through this test as well.
    if (state_of(rocket) == kFlying && player_centre_within(frames, rocket.exact_x, rocket.exact_y, kReach)) {
        hit_player(frames, kDamage);
    }
    if (value(rocket, kEffectsVariable4) == 0.0 && overlaps_wrench_hit_box(frames, rocket)) {
        deflect_rocket(frames, rocket);
    }
}
