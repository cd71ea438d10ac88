// Bouncing grenades: they move themselves in straight lines, reflect off
// solids, spin, trail after-images and explode when their bounces run out
// or the wrench hits them. A sideways grenade counts the walls it hits; one
// that travels in both axes counts only floors and ceilings.
#include <cmath>
#include <string>

#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace grenades_cpp {

using namespace level_objects;

constexpr int kFineCollisions = 2;
constexpr double kPlaced = 6;  // "set" once "x" and "y" hold the position
constexpr double kTestShrink = 2.5;
constexpr double kSpinSpeed = 500;  // degrees per second
constexpr double kSideways = 1;
constexpr double kTrailSeconds = 0.07;
constexpr double kExplosionShake = 8;
constexpr int kWrenchSound = 58;
constexpr int kBounceSound = 30;
constexpr int kExplosionSound = 54;
constexpr int kFallingBursts = 3;

// The grenade's event of the tick, in global value 7.
constexpr double kNoEvent = 0;
constexpr double kBounced = 1;
// A count that runs out and a wrench hit take the two highest values, so move_grenade can catch
// both with one test, event >= kOutOfBounces. A new event that must not explode the grenade has to
// stay below 2.
constexpr double kOutOfBounces = 2;
constexpr double kWrenchHit = 3;

constexpr const char* kBounceFlash = "AnimFrame,7,Width*,0.15,Height*,0.15,#Opacity,400,#Subopacity,1600,#Resize,700";
// Ends open at MoveDir: move_grenade appends a random direction in degrees, so that setting has to
// stay last in the string.
constexpr const char* kBouncePuff = "Animation,Explosion 1,#MoveSpeed,75,#MoveDir,";
constexpr const char* kBigBurst = "!String,Explosion 2,#Type,5,#Value2,15,#Value8,200,#Value1,6,#Value9,80";
constexpr const char* kBlastFlash = "AnimFrame,12,#SubOpacity,800";
constexpr const char* kPlayerBlast = "HitPlayer,Damage,15,Width,128,Height,128";

double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The event sits in a shared scratch global, not on the grenade. It holds good only from the reset
// in move_grenade to the end of that same call.
void set_event(Frames& frames, double event) { set_global(frames, kGlobalScratch7, event); }
double event_of(Frames& frames) { return global(frames, kGlobalScratch7); }

// "variable2" holds the bounces left. The count is lowered before the test, so a grenade with 1
// left explodes on this hit, while one with 2 left bounces and keeps 1.
void spend_bounce(Frames& frames, Sprite& grenade) {
    add_value(grenade, kEffectsVariable2, -1);
    if (value(grenade, kEffectsVariable2) <= 0.0) set_event(frames, kOutOfBounces);
}

// Takes back the step that led into the solid, then turns the speed round. At "move_dir" 300 and a
// tick of 1/60 second, the 5 pixels just added come off again and the speed becomes -300. The step
// has to be undone with the old speed, before the sign flips.
void reflect_grenade_x(Frames& frames, Sprite& grenade) {
    add_value(grenade, kEffectsX, -value(grenade, kEffectsMoveDir) * frame_delta);
    grenade.set_position(round_half_up(value(grenade, kEffectsX)), grenade.exact_y);
    set_value(grenade, kEffectsMoveDir, -value(grenade, kEffectsMoveDir));
    set_event(frames, kBounced);
    // Comes after kBounced is set, because spend_bounce may replace that event with kOutOfBounces;
    // the other way round the explosion would be lost.
    if (value(grenade, kEffectsVariable7) == kSideways) spend_bounce(frames, grenade);
}

// The vertical twin of reflect_grenade_x, with the speed in "variable". It spends a bounce on
// every hit, since move_grenade calls it just for grenades that travel in both axes.
void reflect_grenade_y(Frames& frames, Sprite& grenade) {
    add_value(grenade, kEffectsY, -value(grenade, kEffectsVariable) * frame_delta);
    grenade.set_position(grenade.exact_x, round_half_up(value(grenade, kEffectsY)));
    set_value(grenade, kEffectsVariable, -value(grenade, kEffectsVariable));
    set_event(frames, kBounced);
    spend_bounce(frames, grenade);
}

void bounce_grenade_x(Frames& frames, Sprite& grenade) {
    if (overlaps_obstacle(frames, grenade)) reflect_grenade_x(frames, grenade);
}
void bounce_grenade_y(Frames& frames, Sprite& grenade) {
    if (overlaps_obstacle(frames, grenade)) reflect_grenade_y(frames, grenade);
}

// Runs after both axis tests, so a wrench hit overrides a bounce or an exhausted count from the
// same tick.
void test_grenade_wrench_hit(Frames& frames, Sprite& grenade) {
    if (!overlaps_wrench_hit_box(frames, grenade)) return;
    set_event(frames, kWrenchHit);
    call_play_sound_all_effects(frames, kWrenchSound, 1, grenade.exact_x, -4);
}

void explode_grenade(Frames& frames, Sprite& grenade) {
    const double x = grenade.exact_x;
    const double y = grenade.exact_y;
    for (int i = 0; i < kFallingBursts; ++i) {
        // Drawn last number first.
        const int spread = random(801) - 400;
        const int rise = -400 - random(800);
        const int size = 30 + random(21);
        // The three numbers are drawn into locals first because C++ does not fix the order in
        // which the operands of a chain of + are evaluated; drawing them inside the string could
        // change the random sequence.
        call_spawn_randoms_all_effects(frames, kSpritesLayerName, x, y,
                                       "!String,Explosion 1,#Type,5,#Value2,17,#Value10," + number_to_string(size) +
                                           ",#Value5," + number_to_string(rise) + ",#Value3," +
                                           number_to_string(spread));
    }
    call_spawn_randoms_all_effects(frames, kSpritesLayerName, x, y, kBigBurst);
    call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, x, y, kBlastFlash);
    // The blast box that hurts the player belongs to a grenade that ran out of bounces; one struck
    // by the wrench has event 3 here and leaves this box out.
    if (event_of(frames) == kOutOfBounces) {
        call_spawn_hitbox_all_effects(frames, kSpritesLayerName, x, y, kPlayerBlast);
    }
}

// One tick in order: range check, first-tick setup, shrink, step and test each axis, wrench test,
// restore size, then act on the event. "move_dir" is the horizontal speed and "variable" the
// vertical one, both in pixels per second.
void move_grenade(Frames& frames, Sprite& grenade) {
    const Sprite& view = reference_object(frames);
    const double dx = grenade.exact_x - (view.exact_x + global(frames, kGlobalPlayWidth) / 2);
    const double dy = grenade.exact_y - (view.exact_y + global(frames, kGlobalPlayHeight) / 2);
    // The limit is a circle around the middle of the view with the play width as its radius. At a
    // width of 640, a grenade level with the middle goes once it is 640 pixels away, 320 past the
    // side edge.
    if (std::sqrt(dx * dx + dy * dy) >= global(frames, kGlobalPlayWidth)) grenade.destroy();
    // On the first tick "x" and "y" take over the spawn position. From then on they carry the
    // unrounded position while the sprite stands on whole pixels, so fractions of a step are not
    // lost.
    if (value(grenade, kEffectsSet) < kPlaced) {
        set_value(grenade, kEffectsSet, kPlaced);
        set_value(grenade, kEffectsX, grenade.exact_x);
        set_value(grenade, kEffectsY, grenade.exact_y);
    }
    set_global(frames, kGlobalCounter, grenade.get_scaled_width());
    set_global(frames, kGlobalScratch3, grenade.get_scaled_height());
    set_event(frames, kNoEvent);

    // The solids and the wrench are tested with a smaller, unrotated box: a grenade 50 pixels wide
    // is tested at 20. The angle is kept in "variable3" meanwhile, because the sprite's own angle
    // is set to 0 for the tests.
    set_width(grenade, grenade.get_scaled_width() / kTestShrink);
    set_height(grenade, grenade.get_scaled_height() / kTestShrink);
    add_value(grenade, kEffectsVariable3, frame_delta * kSpinSpeed * sign(value(grenade, kEffectsMoveDir)));
    grenade.set_angle(0);

    add_value(grenade, kEffectsX, value(grenade, kEffectsMoveDir) * frame_delta);
    grenade.set_position(round_half_up(value(grenade, kEffectsX)), grenade.exact_y);
    bounce_grenade_x(frames, grenade);
    // Each axis is moved and tested by itself, so a hit can be put down to the axis that caused
    // it. Grenades with a nonzero "variable7" skip the vertical step.
    if (value(grenade, kEffectsVariable7) == 0.0) {
        add_value(grenade, kEffectsY, value(grenade, kEffectsVariable) * frame_delta);
        grenade.set_position(grenade.exact_x, round_half_up(value(grenade, kEffectsY)));
        bounce_grenade_y(frames, grenade);
    }
    test_grenade_wrench_hit(frames, grenade);

    // Full size and spin angle come back before anything is spawned, as the hit box and the
    // after-image below read them from the sprite.
    set_width(grenade, global(frames, kGlobalCounter));
    set_height(grenade, global(frames, kGlobalScratch3));
    grenade.set_angle(static_cast<float>(value(grenade, kEffectsVariable3)));

    if (event_of(frames) == kBounced) {
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, grenade.exact_x, grenade.exact_y,
                                                 kBounceFlash);
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, grenade.exact_x, grenade.exact_y,
                                                 kBouncePuff + number_to_string(random(360)));
        call_play_sound_all_effects(frames, kBounceSound, 3, grenade.exact_x, -4);
    }
    if (event_of(frames) >= kOutOfBounces) {
        call_play_sound_all_effects(frames, kExplosionSound, 1.65, grenade.exact_x, -4);
        // The shake is set, not added, so several explosions in one tick do not sum up.
        set_value(camera(frames), kScrollShake, kExplosionShake);
        grenade.destroy();
        explode_grenade(frames, grenade);
    }
    const std::string height = number_to_string(grenade.get_scaled_height());
    call_spawn_hitbox_all_effects(frames, kSpritesLayerName, grenade.exact_x, grenade.exact_y,
                                  "HitPlayer,Damage,15,Width," + height + ",Height," + height);
    if (every(frames, LevelTimer::kGrenadeTrail, kTrailSeconds)) {
        call_spawn_effects_all_effects_object272(
            frames, kSpritesLayerName, grenade.exact_x, grenade.exact_y,
            "Animation," + grenade.get_animation_name() + ",AnimFrame,2," + number_to_string(grenade.get_frame()) +
                ",#Opacity,100," + number_to_string(grenade.get_angle()) + ",#Subopacity,600,Back");
    }
}

}  // namespace grenades_cpp

void update_grenade(Frames& frames, Sprite& grenade) {
    using namespace grenades_cpp;
    grenade.set_collision_mode(kFineCollisions);
    move_grenade(frames, grenade);
}
