// Three enemy shots the effect motion carries: goo spit that splats on
// ground, platforms it falls onto, the wrench or the player; bullets that
// puff on walls; and elite balls that live a while and, parried, fly back
// to hurt enemies instead.
#include <cmath>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object175.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace enemy_shots_cpp {

using namespace level_objects;

// All three update functions set this mode on their shot before any of its overlap tests run.
constexpr int kFineCollisions = 2;

// ---------------------------------------------------------------------------
// Goo spit.

constexpr double kSpitLaunchSpeed = -900;
constexpr double kSpitFallCap = 800;
// Side of the square used for the ground, platform and wrench tests, so these need a closer touch
// than the 48 pixel box that hurts the player.
constexpr double kSpitTestSize = 16;
constexpr double kSpitBoxSize = 48;
constexpr double kSpitDamage = 10;
constexpr int kSplatSound = 28;
constexpr Color kBlueGoo{14, 134, 254, 255};

// ---------------------------------------------------------------------------
// Bullets.

constexpr double kBulletDamage = 15;

// ---------------------------------------------------------------------------
// Elite balls.

constexpr double kBallTrailInterval = 8;  // sixtieths
// Values of a ball's "variable6". The lifetime and the player hit box apply only to the first, the
// enemy hit box and the off-view removal only to the second.
constexpr double kEnemyShot = 0;
constexpr double kParried = 1;
constexpr double kPopNow = 1;
constexpr double kOffViewReach = 640;
constexpr int kBallPopSound = 43;
constexpr double kParkedFlashX = -200;
constexpr const char* kBallTrail =
    "AnimFrame,7,#Opacity,300,#SubOpacity,1300,Back,Filter,16537599,Width*,0.15,Height*,0.15,#Resize,600";
constexpr const char* kBallPopFlash = "AnimFrame,7,#Opacity,150,#SubOpacity,500,Width*,0.2,Height*,0.2,#Resize,100";
constexpr const char* kBallPopSmoke = "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,80";
constexpr const char* kBallHitsPlayer = "HitPlayer,Damage,15,Width,50,Height,50";
constexpr const char* kBallHitsEnemies = "HitEnemy,Damage,50,DamageType,10,Width,80,Height,80,PostInvincible,10";

bool test_spit_wrench_hit(Frames& frames, const Sprite& spit) { return overlaps_wrench_hit_box(frames, spit); }

// The position comes from kGlobalCounter and kGlobalScratch3, not from the spit, so the caller
// must fill both first. A spit with any other animation leaves no splat.
void splat_goo_spit(Frames& frames, const Sprite& spit) {
    const bool blue = spit.is_animation("Blue Goo");
    if (!blue && !spit.is_animation("Spit")) return;
    Sprite& splat = spawn_at(frames, create_Effects, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                             kLayerSprites);
    splat.set_animation("Splat");
    if (blue) tint_with(splat, kBlueGoo);
}

// kGlobalScratch7 gathers the result of the ground, platform and wrench tests. Any of them sets it
// to 1, and the spit ends once, at the bottom, however many matched.
void fly_goo_spit(Frames& frames, Sprite& spit) {
    // "set" makes the launch speed a one-time step; without it the speed would be put back to -900
    // every tick.
    if (value(spit, kEffectsSet) == 0.0) {
        set_value(spit, kEffectsSet, 1);
        set_value(spit, kEffectsMoveSpeed, kSpitLaunchSpeed);
    }
    // Limits the fall: a gravity value of 950 becomes 800, while lower and negative values stay as
    // they are.
    if (value(spit, kEffectsGravity) > kSpitFallCap) set_value(spit, kEffectsGravity, kSpitFallCap);
    set_width(spit, kSpitTestSize);
    set_height(spit, kSpitTestSize);
    set_global(frames, kGlobalScratch7, 0);
    if (overlaps_obstacle(frames, spit)) set_global(frames, kGlobalScratch7, 1);
    // Platforms count only while the gravity value is above 0, so the spit passes through them
    // until then. Obstacles stop it at any time.
    if (value(spit, kEffectsGravity) > 0.0 && overlaps_platform(frames, spit)) {
        set_global(frames, kGlobalScratch7, 1);
    }
    if (test_spit_wrench_hit(frames, spit)) set_global(frames, kGlobalScratch7, 1);
    // Ends the 16 pixel test size. The player test below and the rest of the tick use twice the
    // image's own size, so the order of these steps decides which size each test sees.
    scale_image(spit, 2, 2);
    // A touch on the player makes a hit box but leaves the flag alone, so the spit flies on and
    // makes another box on each tick it still overlaps.
    if (spit.overlaps(player_controller(frames))) {
        Sprite& box = hit_player(frames, kSpitDamage);
        set_width(box, kSpitBoxSize);
        set_height(box, kSpitBoxSize);
    }
    if (global(frames, kGlobalScratch7) != 1.0) return;
    // Hands the position to splat_goo_spit, which reads these two globals; nothing may overwrite
    // them before that call.
    set_global(frames, kGlobalCounter, spit.exact_x);
    set_global(frames, kGlobalScratch3, spit.exact_y);
    call_play_sound_all_effects(frames, kSplatSound, 1.2, spit.exact_x, -5);
    spit.destroy();
    splat_goo_spit(frames, spit);
}

void puff_bullet_on_wall(Frames& frames, Sprite& bullet) {
    call_spawn_effects_n_all_effects_object272(frames, layer_index_of(bullet), bullet.exact_x, bullet.exact_y,
                                               "Animation,Smoke 1,#MoveDir," + number_to_string(random(360)) +
                                                   ",#MoveSpeed,60");
    bullet.destroy();
}

void test_bullet(Frames& frames, Sprite& bullet) {
    if (overlaps_obstacle(frames, bullet)) puff_bullet_on_wall(frames, bullet);
}

// Within reach of the view: in [left - reach, left + reach + width) and the
// same in y.
bool near_view(Frames& frames, const Sprite& s) {
    const Sprite& view = reference_object(frames);
    // The upper bounds are exclusive. With the view's left edge at 1000 and a play width of 1280,
    // x passes from 360 up to but not including 2920.
    return s.exact_x >= view.exact_x - kOffViewReach &&
           s.exact_x < view.exact_x + kOffViewReach + global(frames, kGlobalPlayWidth) &&
           s.exact_y >= view.exact_y - kOffViewReach &&
           s.exact_y < view.exact_y + kOffViewReach + global(frames, kGlobalPlayHeight);
}

bool live_enemy(const Sprite& npc) { return value(npc, kNpcHealth) > 0.0 && value(npc, kNpcNotEnemy) == 0.0; }

void spawn_on_sprites(Frames& frames, const Sprite& at, const std::string& parameters) {
    call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, at.exact_x, at.exact_y, parameters);
}

// "variable4" counts up to the next trail puff, "variable5" counts down the lifetime, "variable6"
// tells whose shot it is and "variable7" asks for the pop. The pop is tested near the top, so a
// request made at the bottom takes effect on the next tick.
void fly_elite_ball(Frames& frames, Sprite& ball) {
    if (value(ball, kEffectsVariable4) >= kBallTrailInterval) {
        // Subtracting the interval instead of zeroing keeps the remainder: 9.5 becomes 1.5, so the
        // puffs hold their average pace. At most one puff is made a tick.
        add_value(ball, kEffectsVariable4, -kBallTrailInterval);
        spawn_on_sprites(frames, ball, kBallTrail);
    }
    // Running out of time pops only an unparried ball, and in this same tick, since the request is
    // read just below.
    if (value(ball, kEffectsVariable5) <= 0.0 && value(ball, kEffectsVariable6) == kEnemyShot) {
        set_value(ball, kEffectsVariable7, kPopNow);
    }
    if (value(ball, kEffectsVariable7) == kPopNow) {
        ball.destroy();
        call_play_sound_all_effects(frames, kBallPopSound, 1.75, ball.exact_x, -4);
        spawn_on_sprites(frames, ball, kBallPopFlash);
        spawn_on_sprites(frames, ball, kBallPopSmoke);
    }
    // First tick only: the ball takes a fresh number from the id counter, and its flash gets the
    // same number in "variable2", which ties the two together. The flash starts parked at x -200.
    if (value(ball, kEffectsVariable) == 0.0) {
        set_value(ball, kEffectsVariable, 1);
        add_global(frames, kGlobalIdCounter, 1);
        set_value(ball, kEffectsVariable2, global(frames, kGlobalIdCounter));
        global_value(frames, kGlobalValueScratch24).set_number(layer_index_of(ball));
        Sprite& flash = spawn_at(frames, create_Effects, kParkedFlashX, 0, layer_index_of(ball));
        set_value(flash, kEffectsType, kDeflectFlashEffect);
        set_value(flash, kEffectsVariable2, value(ball, kEffectsVariable2));
        set_value(flash, kEffectsVariable8, 1);
        flash.move_to_back();
    }
    if (value(ball, kEffectsVariable6) == kEnemyShot) {
        select_where(frames, kRandomsList, [&](const Sprite& r) { return ball.overlaps(r); },
                     [&] { deflect_phase_enemy_ground_wave(frames, ball); });
    }
    // The state is read again because the deflect phase above is handed the ball and may change
    // it. A ball parried there must not hurt the player in the same tick.
    if (value(ball, kEffectsVariable6) == kEnemyShot) {
        call_spawn_hitbox_all_effects(frames, kCollisionsLayerName, ball.exact_x, ball.exact_y, kBallHitsPlayer);
    }
    if (value(ball, kEffectsVariable6) == kParried) {
        call_spawn_hitbox_all_effects(frames, kCollisionsLayerName, ball.exact_x, ball.exact_y, kBallHitsEnemies);
        // A parried ball no longer ends by its lifetime, so leaving the widened view is what
        // removes it when it hits nothing.
        set_global(frames, kGlobalCounter, near_view(frames, ball) ? 1 : 0);
        if (global(frames, kGlobalCounter) == 0.0) ball.destroy();
    }
    if (overlaps_obstacle(frames, ball)) set_value(ball, kEffectsVariable7, kPopNow);
    // Holds for parried and unparried balls alike. Enemies without health, or marked as not an
    // enemy, are passed through.
    if (first_instance_where<Sprite>(frames, kNpcList,
                                     [&](const Sprite& npc) { return live_enemy(npc) && ball.overlaps(npc); }) !=
        nullptr) {
        set_value(ball, kEffectsVariable7, kPopNow);
    }
}

}  // namespace enemy_shots_cpp

void update_goo_spit(Frames& frames, Sprite& spit) {
    using namespace enemy_shots_cpp;
    spit.set_collision_mode(kFineCollisions);
    fly_goo_spit(frames, spit);
}

void update_bullet(Frames& frames, Sprite& bullet) {
    using namespace enemy_shots_cpp;
    bullet.set_collision_mode(kFineCollisions);
    // Halves the bullet for the wall test alone, so it can graze a wall: one 40 pixels wide is
    // tested at 20, then doubled back to 40.
    set_width(bullet, bullet.get_scaled_width() * 0.5);
    set_height(bullet, bullet.get_scaled_height() * 0.5);
    test_bullet(frames, bullet);
    set_width(bullet, bullet.get_scaled_width() * 2);
    set_height(bullet, bullet.get_scaled_height() * 2);
    const Sprite& view = reference_object(frames);
    const double dx = bullet.exact_x - (view.exact_x + global(frames, kGlobalPlayWidth) / 2);
    const double dy = bullet.exact_y - (view.exact_y + global(frames, kGlobalPlayHeight) / 2);
    // Measured from the middle of the view: with a play width of 1280, the bullet goes once it is
    // 1280 pixels or more from that point in any direction.
    if (std::sqrt(dx * dx + dy * dy) >= global(frames, kGlobalPlayWidth)) bullet.destroy();
    // The scaled height serves for both sides, so the hit box is square however long the bullet is
    // drawn. It is read after the size is restored; before that it would be half as big.
    const std::string height = number_to_string(bullet.get_scaled_height());
    call_spawn_hitbox_all_effects(frames, kSpritesLayerName, bullet.exact_x, bullet.exact_y,
                                  "HitPlayer,Damage," + number_to_string(kBulletDamage) + ",Width," + height +
                                      ",Height," + height);
}

void update_elite_ball(Frames& frames, Sprite& ball) {
    using namespace enemy_shots_cpp;
    // Both timers advance before fly_elite_ball tests them, so a ball with 1 left on "variable5"
    // expires in this tick if a full sixtieth has passed.
    add_value(ball, kEffectsVariable4, sixtieths());
    add_value(ball, kEffectsVariable5, -sixtieths());
    ball.set_collision_mode(kFineCollisions);
    fly_elite_ball(frames, ball);
}
