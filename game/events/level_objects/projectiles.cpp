// Three enemy projectiles: the rocket, the Frown Shot and the Frown bomb
// with its pellets. The effect motion moves, fades and ages them; here they
// leave trails, hurt the player, burst on solids and answer the wrench.
// Their spawns and sounds go through the thunks that select the Effects and
// the solids, as the encounter code that fires them does.
#include <cmath>
#include <string>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace projectiles_cpp {

using namespace level_objects;

// A random offset of -half .. +half in one axis: position - half + random(2 * half + 1).
double jitter(double position, int half) { return position - half + random(2 * half + 1); }

// ---------------------------------------------------------------------------
// Rocket.

constexpr double kRocketArmedAge = 20;       // sixtieths: passes through solids before
// The trail clock counts up to this and then loses it, so a remainder carries over: 3.4 becomes
// 0.4.
constexpr double kRocketTrailInterval = 3;   // sixtieths
constexpr double kRocketSpinPerSpeed = 1.5;  // "angle" per unit of "movespeed"
constexpr double kRocketReachY = 50;
constexpr double kRocketReachX = 32;
constexpr double kRocketPlayerDamage = 10;
constexpr double kDeflectedRocketBoxSize = 64;
constexpr double kDeflectedRocketDamage = 60;
constexpr double kDeflectedRocketDamageType = 9;
constexpr double kDeflectSpeedFactor = 1.5;
constexpr double kFirstPuffAngle = 45;
// Four puffs from 45 in steps of 90 leave along the diagonals: 45, 135, 225 and 315.
constexpr double kPuffAngleStep = 90;
constexpr int kRocketPuffs = 4;
constexpr int kExplosionSound = 27;
constexpr const char* kRocketTrail = "AnimFrame,75,Back,#Resize,-200,Width*,0.35,Height*,0.35";
constexpr const char* kRocketPuff = "Animation,Smoke 1,#SlowDown,1200,#MoveSpeed,450,#MoveDir,";
constexpr const char* kRocketExplosion = "Animation,Explosion 2";

// A rocket bursts only on a solid: one that meets none flies on for ever,
// trailing smoke, and a room with a gap in its walls, or none, gathers them
// tick after tick. The effect motion moves one with a "movespeed" above 0
// in a straight line along "movedir" (a slow-down only stops it), so once
// it is beyond an edge of the frame by a whole view and heading on outward
// it can never be seen, hurt the player or meet the wrench again.
bool rocket_gone_for_good(Frames& frames, const Sprite& rocket) {
    // A rocket that is not moving forward is kept, since its direction does not tell where it will
    // go.
    if (value(rocket, kEffectsMoveSpeed) <= 0.0) return false;
    const double dx = cos_degrees(value(rocket, kEffectsMoveDir));
    const double dy = sin_degrees(value(rocket, kEffectsMoveDir));
    const double margin_x = view_width(frames);
    const double margin_y = view_height(frames);
    // Position and heading must agree. In a frame 2000 wide with a view of 1280, a rocket at x =
    // 3300 flying right is gone, while one flying left may still come back. A heading of exactly 0
    // on that axis counts as gone too, because it never brings the rocket nearer.
    return (rocket.exact_x > frames.frame_width + margin_x && dx >= 0.0) || (rocket.exact_x < -margin_x && dx <= 0.0) ||
           (rocket.exact_y > frames.frame_height + margin_y && dy >= 0.0) || (rocket.exact_y < -margin_y && dy <= 0.0);
}

// ---------------------------------------------------------------------------
// Frown Shot.

constexpr double kShotMargin = 16;        // pixels beyond the view before a shot goes
constexpr double kShotTrailInterval = 5;  // sixtieths
constexpr double kShotPlayerDamage = 7;
constexpr int kShotBurstSound = 13;
constexpr const char* kShotPuff = "AnimFrame,12,#Opacity,200,#SubOpacity,2500,Width*,0.3,Height*,0.3,#Variable,1";
constexpr double kShotTrailFade = 800;
constexpr double kShotTrailSpeed = 300;

// ---------------------------------------------------------------------------
// Frown bomb and pellets.

constexpr double kBombDebrisInterval = 3;  // sixtieths
constexpr double kBombSmokeInterval = 3;
constexpr double kPelletTrailInterval = 6;
constexpr int kBombSound = 74;
constexpr int kPellets = 8;
// Eight pellets at 45 degrees make a full ring.
constexpr double kPelletAngleStep = 45;
constexpr double kPelletDamage = 15;
constexpr double kPelletSpeed = 350;
constexpr double kPelletDeath = 200;
constexpr int kFirstDebrisFrame = 68;  // of three
constexpr double kDebrisOpacity = 200;
constexpr double kDebrisFade = 1600;
constexpr const char* kBombSmoke = "Animation,Default2,AnimFrame,4,#Resize,-200,Width*,0.3,Height*,0.3,Back,Filter,255";
constexpr const char* kBombFlash =
    "AnimFrame,122,Width*,0.1,Height*,0.1,#Resize,200,#Opacity,100,#SubOpacity,100,Filter,16701791";
constexpr const char* kBombBlast = "Animation,Default2,AnimFrame,4,#Resize,-1000";
constexpr const char* kPelletTrail = "Animation,Default2,AnimFrame,4,#Resize,-50,Width*,0.2,Height*,0.2,Back,Filter,255";

// A puff at a random point of the square 2 * half + 1 around (x, y); the y
// offset is drawn first.
void spawn_around(Frames& frames, const char* layer, const Sprite& s, int half, const char* parameters) {
    const double y = jitter(s.exact_y, half);
    const double x = jitter(s.exact_x, half);
    call_spawn_effects_all_effects_object272(frames, layer, x, y, parameters);
}

// "variable" is the fuse in sixtieths, counting down; "variable3" and "variable4" are the debris
// and smoke clocks. Each clock runs up to 0 and is set back by 3, so at 60 ticks per second it
// settles into one spawn every third tick. The test is a plain if, so a long tick still spawns at
// most one of each.
void update_bomb(Frames& frames, Sprite& bomb) {
    add_value(bomb, kEffectsVariable, -sixtieths());
    add_value(bomb, kEffectsVariable3, sixtieths());
    add_value(bomb, kEffectsVariable4, sixtieths());
    if (value(bomb, kEffectsVariable3) >= 0.0) {
        add_value(bomb, kEffectsVariable3, -kBombDebrisInterval);
        // Debris falls in a box of 30 up or down and 40 to either side, wider than the smoke's
        // square of 16, so it does not go through spawn_around.
        const double y = bomb.exact_y + 30 - random(61);
        const double x = bomb.exact_x + 40 - random(81);
        Sprite& debris = spawn_at(frames, create_Effects, x, y, kLayerFront);
        debris.force_frame(random(3) + kFirstDebrisFrame);
        set_value(debris, kEffectsOpacity, kDebrisOpacity);
        set_value(debris, kEffectsSubOpacity, kDebrisFade);
        debris.set_angle(static_cast<float>(random(4) * 90));
    }
    if (value(bomb, kEffectsVariable4) >= 0.0) {
        add_value(bomb, kEffectsVariable4, -kBombSmokeInterval);
        spawn_around(frames, kFrontLayerName, bomb, 16, kBombSmoke);
    }
    // A bomb lying still burns twice as fast.
    if (value(bomb, kEffectsMoveSpeed) <= 0.0) {
        add_value(bomb, kEffectsVariable, -sixtieths());
    }
    if (value(bomb, kEffectsVariable) > 0.0) {
        return;
    }
    // The position is read again below for the sound, the pellets and the flash, so this code
    // relies on destroy leaving the instance readable for the rest of the call.
    bomb.destroy();
    // The shared counter serves as the pellets' heading, 0, 45 and so on to 315, and has to start
    // from 0 whatever used it last.
    set_global(frames, kGlobalCounter, 0);
    call_play_sound_all_effects_object272(frames, kBombSound, 0.8, bomb.exact_x, -3);
    for (int i = 0; i < kPellets; ++i) {
        Sprite& pellet = spawn_at(frames, create_Effects, bomb.exact_x, bomb.exact_y, kLayerFront);
        pellet.set_animation("Frown Shot");
        // Pellets carry the bomb's own type; "variable2" is what makes update_frown_bombs send
        // them to update_pellet instead of lighting another fuse.
        set_value(pellet, kEffectsType, kFrownBombEffect);
        set_value(pellet, kEffectsVariable2, kFrownPellet);
        set_value(pellet, kEffectsDamager, kPelletDamage);
        set_value(pellet, kEffectsMoveDir, global(frames, kGlobalCounter));
        set_value(pellet, kEffectsMoveSpeed, kPelletSpeed);
        set_value(pellet, kEffectsDeath, kPelletDeath);
        add_global(frames, kGlobalCounter, kPelletAngleStep);
    }
    call_spawn_effects_all_effects_object272(frames, kFrontLayerName, bomb.exact_x, bomb.exact_y, kBombFlash);
    call_spawn_effects_all_effects_object272(frames, kFrontLayerName, bomb.exact_x, bomb.exact_y, kBombBlast);
}

// Touching the player is not tested here; the pellet only carries its damage in the damager value
// set at its birth. The wrench removes it without a burst or a parry.
void update_pellet(Frames& frames, Sprite& pellet) {
    add_value(pellet, kEffectsVariable4, sixtieths());
    if (value(pellet, kEffectsVariable4) >= 0.0) {
        add_value(pellet, kEffectsVariable4, -kPelletTrailInterval);
        spawn_around(frames, kFrontLayerName, pellet, 6, kPelletTrail);
    }
    if (overlaps_wrench_hit_box(frames, pellet)) {
        pellet.destroy();
    }
}

}  // namespace projectiles_cpp

void update_deflectable_rockets(Frames& frames, Sprite& rocket) {
    using namespace projectiles_cpp;
    // Tested first, so a lost rocket leaves no more trail and makes no hit box.
    if (rocket_gone_for_good(frames, rocket)) {
        rocket.destroy();
        return;
    }
    add_value(rocket, kEffectsVariable, sixtieths());
    add_value(rocket, kEffectsVariable2, sixtieths());
    // Set anew each tick from the speed, so a deflected rocket spins faster: 400 gives 600, and
    // after the parry 600 gives 900.
    set_value(rocket, kEffectsAngle, value(rocket, kEffectsMoveSpeed) * kRocketSpinPerSpeed);
    if (value(rocket, kEffectsVariable2) >= kRocketTrailInterval) {
        add_value(rocket, kEffectsVariable2, -kRocketTrailInterval);
        spawn_around(frames, kSpritesLayerName, rocket, 5, kRocketTrail);
    }
    // For its first third of a second a rocket ignores solids, so it can leave a launcher that
    // touches one.
    if (value(rocket, kEffectsVariable) >= kRocketArmedAge && overlaps_obstacle(frames, rocket)) {
        // explode_rocket takes its first puff angle from this counter, so it must be set just
        // before the call.
        set_global(frames, kGlobalCounter, kFirstPuffAngle);
        explode_rocket(frames, rocket);
    }
    const double owner = value(rocket, kEffectsVariable3);
    // A plain distance test on each axis, not a collision. Hitting does not end the rocket, so
    // hit_player is called on each tick the player stays in reach. This also runs after a burst,
    // so a rocket that hits a wall beside the player still hurts.
    if (owner == kRocketOwnedByEnemy && std::fabs(player_centre_y(frames) - rocket.exact_y) <= kRocketReachY &&
        std::fabs(player_x(frames) - rocket.exact_x) <= kRocketReachX) {
        hit_player(frames, kRocketPlayerDamage);
    }
    if (owner == kRocketOwnedByPlayer) {
        // A new box is made every tick at the rocket's current place, which is how the damage
        // follows it.
        Sprite& box = new_hit_box(frames, kLayerSprites, rocket.exact_x, rocket.exact_y, kDeflectedRocketBoxSize);
        set_value(box, kRandomsValue2, kDeflectedRocketDamage);
        set_value(box, kRandomsValue3, kHitEnemies);
        set_value(box, kRandomsDamageType, kDeflectedRocketDamageType);
    }
    // Only an enemy's rocket can be turned, so a second swing does not send it back. It runs after
    // the hit box step, so a deflected rocket starts to hurt enemies on the next tick.
    if (value(rocket, kEffectsVariable3) == kRocketOwnedByEnemy && overlaps_wrench_hit_box(frames, rocket)) {
        set_value(rocket, kEffectsVariable3, kRocketOwnedByPlayer);
        call_parry_all_effects_randoms(frames, rocket.exact_x, rocket.exact_y);
        // The direction may go negative, 30 becoming -150, which has the same sine and cosine as
        // 210.
        add_value(rocket, kEffectsMoveDir, -180);
        set_value(rocket, kEffectsMoveSpeed, value(rocket, kEffectsMoveSpeed) * kDeflectSpeedFactor);
    }
}

// The caller must have put the first puff angle in the shared counter. Each puff adds 90, so it
// ends a full turn higher, at 405 after a start of 45.
void explode_rocket(Frames& frames, Sprite& rocket) {
    using namespace projectiles_cpp;
    for (int i = 0; i < kRocketPuffs; ++i) {
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, rocket.exact_x, rocket.exact_y,
                                                 kRocketPuff + number_to_string(global(frames, kGlobalCounter)));
        add_global(frames, kGlobalCounter, kPuffAngleStep);
    }
    call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, rocket.exact_x, rocket.exact_y,
                                             kRocketExplosion);
    // Between 1.5 and 1.75, so that repeated explosions do not sound alike.
    const float ratio = static_cast<float>(random(251) + 1500) / 1000.0f;
    call_play_sound_all_effects_object272(frames, kExplosionSound, ratio, rocket.exact_x, -4);
    rocket.destroy();
}

// Acts on the Effects selected on entry, so the caller has to narrow them to the shots first; the
// opening step changes every selected instance without looking at its type.
void update_frown_shots(Frames& frames) {
    using namespace projectiles_cpp;
    each_selected(frames.list(kEffectsList), [](Sprite& shot) {
        shot.set_collision_mode(1);
        add_value(shot, kEffectsVariable3, sixtieths());
    });

    // The reference object marks the top left corner of the view, so the far edges add the play
    // size. With the view at x = 1000 and a play width of 1280, shots live from 984 up to, but not
    // including, 2296.
    const Sprite& view = reference_object(frames);
    const double left = view.exact_x - kShotMargin;
    const double right = view.exact_x + global(frames, kGlobalPlayWidth) + kShotMargin;
    const double top = view.exact_y - kShotMargin;
    const double bottom = view.exact_y + global(frames, kGlobalPlayHeight) + kShotMargin;
    auto destroy = [](Sprite& shot) { shot.destroy(); };
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return s.exact_x >= right; }, destroy);
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return s.exact_x < left; }, destroy);
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return s.exact_y >= bottom; }, destroy);
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return s.exact_y < top; }, destroy);

    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return overlaps_obstacle(frames, s); }, [&](Sprite& shot) {
        shot.destroy();
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, shot.exact_x, shot.exact_y, kShotPuff);
        call_play_sound_all_effects_object272(frames, kShotBurstSound, 3.2, shot.exact_x, -4);
    });
    // "variable3" is the trail clock: it runs up to 0 and is set back by 5, so a shot drops a
    // trail piece about twelve times a second.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable3) >= 0.0; },
              [&](Sprite& shot) {
                  add_value(shot, kEffectsVariable3, -kShotTrailInterval);
                  drop_frown_shot_trail(frames, shot);
              });
    Sprite& player = player_controller(frames);
    // Touching the player does not destroy the shot, which flies on through.
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return s.overlaps(player); },
              [&](Sprite&) { hit_player(frames, kShotPlayerDamage); });
}

// Leaves a still copy of the shot that fades while drifting off in a random direction. It is sent
// to the back of its layer so that it does not cover the shot.
void drop_frown_shot_trail(Frames& frames, Sprite& shot) {
    using namespace projectiles_cpp;
    Sprite& trail = spawn_at(frames, create_Effects, shot.exact_x, shot.exact_y, layer_index_of(shot));
    trail.set_animation("Frown Shot");
    trail.stop_animation();
    set_value(trail, kEffectsSubOpacity, kShotTrailFade);
    set_value(trail, kEffectsMoveSpeed, kShotTrailSpeed);
    set_value(trail, kEffectsMoveDir, random(360));
    trail.move_to_back();
}

void update_frown_bombs(Frames& frames, Sprite& bomb) {
    using namespace projectiles_cpp;
    // Bomb and pellets share one effect type and are told apart by this value; an instance with
    // any other value is left untouched.
    const double part = value(bomb, kEffectsVariable2);
    if (part == kFrownBomb) {
        update_bomb(frames, bomb);
    } else if (part == kFrownPellet) {
        update_pellet(frames, bomb);
    }
}
