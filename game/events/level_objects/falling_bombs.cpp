// The bombs that fall into an arena whose floor line lies at y 566: the
// swaying bomb drifts down swinging and rocking and bursts into purple
// smoke and goop; the hatch bomb is thrown in an arc, bounces, and either
// hatches a creature or explodes, unless the wrench sends it back harmless.
#include <cmath>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace falling_bombs_cpp {

using namespace level_objects;

// Moves two kinds of bomb along frame by frame, keeping each bomb's state in its numbered instance
// values. Both updaters share a pattern: variable3 at 0 marks a bomb not yet set up, a later step
// sets variable6 to 1 to ask for a burst, and a check further down the same call carries it out.
// The swaying bomb computes its own position, while the hatch bomb mostly edits motion values and
// is put back on the floor line when it lands. The burst functions destroy the bomb first and keep
// reading it, so its position and values must stay readable until the updater returns.
constexpr double kFloorLine = 566;
constexpr const char* kBombAnimation = "Default3";
constexpr double kGoopOpacity = 600;
constexpr double kGoopFade = 500;
constexpr int kBurstSound = 112;
// Hearts drop only while the reference object's value 10 is below this,
// and never above the easier difficulties.
constexpr double kHeartsBelow = 100;

// A goop drop flung out by a burst; each kind of bomb flings its own way.
struct GoopFling {
    int sideways;     // "movedir" is random(2 * sideways) - sideways
    double speed;     // the falling motion's "movespeed"
    int lift_spread;  // "gravity" is -random(lift_spread) - lift_base
    double lift_base;
};
// With random(n) giving 0 to n - 1, a drop gets -100 to 99 sideways and a gravity between -200 and
// -649; negative is upward.
constexpr GoopFling kSwayingGoop{100, -2000, 450, 200};
// Wider and higher than the swaying bomb's: -400 to 399 sideways, gravity between -400 and -1049.
constexpr GoopFling kHatchGoop{400, -1500, 650, 400};

// Each drop makes its own random draws, so one burst scatters; a count of 0 spawns nothing.
// Callers have already destroyed the bomb they pass in.
void fling_goop(Frames& frames, const Sprite& bomb, const GoopFling& fling, int count) {
    for (int i = 0; i < count; ++i) {
        Sprite& drop = spawn_at(frames, create_Effects, bomb.exact_x, bomb.exact_y, kLayerFront);
        drop.set_animation("Goop " + number_to_string(random(4) + 1));
        set_value(drop, kEffectsOpacity, kGoopOpacity);
        set_value(drop, kEffectsSubOpacity, kGoopFade);
        set_value(drop, kEffectsAngle, random(4000) - 2000);
        set_value(drop, kEffectsMoveDir, random(2 * fling.sideways) - fling.sideways);
        set_value(drop, kEffectsMoveSpeed, fling.speed);
        set_value(drop, kEffectsGravity, -random(fling.lift_spread) - fling.lift_base);
    }
}

// The comparison is strict, so a value of exactly 100 gives no heart. Chance and difficulty are
// left to the callers.
void maybe_drop_heart(Frames& frames, double x, double y) {
    if (value(reference_object(frames), kReferenceHealth) < kHeartsBelow) drop_heart(frames, x, y);
}

// ---------------------------------------------------------------------------
// Swaying bombs.

constexpr int kSwayingFrame = 9;
constexpr double kFastPhaseSpeed = 290;  // degrees per second
constexpr double kSlowPhaseSpeed = 80;
constexpr double kCreditRollPace = 0.33;
constexpr double kFastSway = 64;  // pixels
constexpr double kRockAngle = 40;      // degrees
constexpr double kBelowView = 64;
constexpr double kHeartDrop = 16;
constexpr double kNoHeartsFrom = 2;  // difficulty
constexpr double kSwayingReach = 32;
constexpr double kSwayingReachDrop = 50;
constexpr double kSwayingDamage = 7;
constexpr int kSwayingGoopDrops = 3;
constexpr const char* kPurplePuff = "Animation,Purple Puff,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,80";
constexpr const char* kSwayingFlash = "AnimFrame,12,Width*,0.4,Height*,0.4,#Death,2";

void wrap_phase(Sprite& bomb, int k, double speed) {
    add_value(bomb, k, speed * frame_delta);
    // One subtraction is enough while a frame adds less than 360 degrees, which at 290 degrees per
    // second holds for frames shorter than about 1.24 seconds. A phase of 358 that gains 4.8
    // becomes 362.8 and wraps to 2.8.
    if (value(bomb, k) >= 360) add_value(bomb, k, -360);
}

// Looks for one overlapping hit box whose value3 lies between kHitEnemies and kHitAll; boxes
// outside that range do not burst the bomb.
bool hit_by_attack(Frames& frames, const Sprite& bomb) {
    return first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
               return value(r, kRandomsType) == kHitBoxType &&
                      in_range(value(r, kRandomsValue3), kHitEnemies, kHitAll) && bomb.overlaps(r);
           }) != nullptr;
}

void burst_swaying_bomb(Frames& frames, Sprite& bomb) {
    bomb.destroy();
    call_play_sound(frames, kBurstSound, 2.5, bomb.exact_x, -5);
    call_spawn_effects(frames, kSpritesLayerName, bomb.exact_x, bomb.exact_y, kPurplePuff);
    call_spawn_effects(frames, kFrontLayerName, bomb.exact_x, bomb.exact_y + 20, kSwayingFlash);
    fling_goop(frames, bomb, kSwayingGoop, kSwayingGoopDrops);
}

// ---------------------------------------------------------------------------
// Hatch bombs. "variable2" is the outcome of the burst.

constexpr int kHatchFrame = 8;
constexpr double kThrowFall = -1200;
// The burst compares variable2 with these by exact value, and a landing turns kHatch into kExplode
// by adding 1, so those two must stay one apart.
constexpr double kHatch = 0;
constexpr double kExplode = 1;
constexpr double kDeflected = 2;
constexpr double kHatchlingType = 39;
constexpr int kHatchlingsBeforeExplodingOnly = 3;
constexpr double kSmokeInterval = 3;
constexpr double kDeflectBounce = -0.3;
constexpr double kDeflectSpin = 5000;
constexpr double kLandingBounce = -0.65;
constexpr double kBurstLandings = 2;
constexpr double kBurstShake = 8;
constexpr double kExplosionShake = 15;
constexpr double kExplosionShakeVelocity = 25;
constexpr double kExplosionReach = 128;
constexpr double kExplosionReachDrop = 30;
constexpr double kExplosionDamage = 12;
constexpr double kDeflectedHeartRaise = 32;
constexpr int kHatchGoopDrops = 5;
constexpr int kLandingSound = 13;
constexpr int kBurstSound2 = 32;
constexpr int kExplosionSound = 54;
constexpr const char* kTrailSmoke = "Animation,Smoke 1,#MoveSpeed,30,#MoveDir,-90,#Resize,-50";
constexpr const char* kLandingSmoke = "Animation,Smoke 2,#MoveSpeed,100,#MoveDir,-90";
constexpr const char* kBurstBlast = "Animation,Explosion 2,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,150";
constexpr const char* kSmokeRing = "#Value2,15,!String,Smoke 2,#Value8,1200,#Value9,3000,#Value1,8";
constexpr const char* kExplosionFlash = "AnimFrame,12,#Opacity,120,#SubOpacity,500";
constexpr const char* kExplosionRing = "#Value2,15,!String,Explosion 2,#Value8,800,#Value9,3000,#Value1,8";
constexpr const char* kExplosionTrail =
    "#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,200,#Value9,-90,#Value11,0.35";

// Counts afresh on every call and remembers nothing in between; each comparison adds 1 or 0.
int hatchlings(Frames& frames) {
    int n = 0;
    each_instance(frames, kNpcList, [&](const Sprite& npc) { n += value(npc, kNpcType) == kHatchlingType; });
    return n;
}

// Runs once per bomb, because raising variable3 makes the updater's test for 0 fail from then on.
void throw_hatch_bomb(Frames& frames, Sprite& bomb) {
    bomb.set_animation(kBombAnimation);
    bomb.force_frame(kHatchFrame);
    add_value(bomb, kEffectsVariable3, 1);
    set_value(bomb, kEffectsAngle, random(2000) - 1000);
    set_value(bomb, kEffectsMoveSpeed, kThrowFall);
    // This draw is the starting value of the landing count and so decides the ending. From 0, the
    // first landing bounces and lifts variable2 from 0 to 1, and the second bursts as kExplode.
    // From 1, the first landing already brings the count to 2 and bursts with variable2 still at
    // kHatch. The limit below is checked only at the throw, so bombs already in flight can still
    // hatch past it.
    set_value(bomb, kEffectsVariable, random(2));
    // Once enough creatures have hatched, every bomb bounces and explodes.
    if (hatchlings(frames) >= kHatchlingsBeforeExplodingOnly && value(bomb, kEffectsVariable) == 1.0) {
        set_value(bomb, kEffectsVariable, 0);
    }
}

void deflect_hatch_bomb(Frames& frames, Sprite& bomb) {
    call_parry_all_effects_randoms(frames, bomb.exact_x, bomb.exact_y);
    // The updater deflects only while variable9 is 0. Without this mark, every further frame of
    // overlap with the wrench would turn the bomb round again.
    set_value(bomb, kEffectsVariable9, 1);
    set_value(bomb, kEffectsVariable2, kDeflected);
    // A bomb falling at 1000 leaves the wrench rising at 300.
    set_value(bomb, kEffectsGravity, value(bomb, kEffectsGravity) * kDeflectBounce);
    set_value(bomb, kEffectsAngle, kDeflectSpin);
    set_value(bomb, kEffectsMoveDir, -value(bomb, kEffectsMoveDir));
}

void land_hatch_bomb(Frames& frames, Sprite& bomb) {
    if (value(bomb, kEffectsVariable) == 0.0) {
        set_value(bomb, kEffectsGravity, value(bomb, kEffectsGravity) * kLandingBounce);
        add_value(bomb, kEffectsVariable2, 1);
    }
    // Counted after the bounce test, so the first landing is judged by the value drawn at the
    // throw.
    add_value(bomb, kEffectsVariable, 1);
    call_spawn_effects(frames, kSpritesLayerName, bomb.exact_x, bomb.exact_y, kLandingSmoke);
    call_play_sound(frames, kLandingSound, 0.8, bomb.exact_x, -3);
    // The updater lands a bomb only when it is strictly below the floor line, so one placed
    // exactly on it does not count a second landing until it sinks again.
    bomb.set_y(kFloorLine);
    if (value(bomb, kEffectsVariable) == kBurstLandings) set_value(bomb, kEffectsVariable6, 1);
}

// Plays the blast common to all outcomes, then adds what variable2 asks for. A value that matches
// none of the three outcomes gets the common part alone.
void burst_hatch_bomb(Frames& frames, Sprite& bomb) {
    const double x = bomb.exact_x;
    const double y = bomb.exact_y;
    bomb.destroy();
    call_play_sound(frames, kBurstSound, 2.2, x, -4);
    call_play_sound(frames, kBurstSound2, 2.5, x, -5);
    call_spawn_effects(frames, kSpritesLayerName, x, y, kBurstBlast);
    call_spawn_randoms(frames, kSpritesLayerName, x, y, kSmokeRing);
    // Set before the outcomes are handled, because kExplode replaces this 8 with its stronger 15.
    set_value(camera(frames), kScrollShake, kBurstShake);
    fling_goop(frames, bomb, kHatchGoop, kHatchGoopDrops);
    const double outcome = value(bomb, kEffectsVariable2);
    if (outcome == kHatch) {
        // Only x comes from the bomb; the height is the working number kMeGround, not the point of
        // the burst.
        Sprite& hatchling =
            spawn_at(frames, create_NPC, x, working(frames).number(kMeGround), kLayerCollisions);
        set_value(hatchling, kNpcType, kHatchlingType);
    }
    if (outcome == kExplode) {
        set_value(camera(frames), kScrollShake, kExplosionShake);
        set_value(camera(frames), kScrollShakeVel, kExplosionShakeVelocity);
        call_spawn_effects(frames, kSpritesLayerName, x, y, kExplosionFlash);
        call_spawn_randoms(frames, kFrontLayerName, x, y, kExplosionRing);
        call_spawn_randoms(frames, kFrontLayerName, x, y, kExplosionTrail);
        call_play_sound(frames, kExplosionSound, 1.5, x, -5);
    }
    // The reach of 128 is measured from a point 30 pixels below the bomb, not from the bomb
    // itself.
    if (outcome == kExplode && player_centre_within(frames, x, y + kExplosionReachDrop, kExplosionReach)) {
        hit_player(frames, kExplosionDamage);
    }
    // One chance in three, and the draw is made only for a deflected bomb, since && stops before
    // it otherwise.
    if (outcome == kDeflected && random(3) == 1) maybe_drop_heart(frames, x, y - kDeflectedHeartRaise);
}

}  // namespace falling_bombs_cpp

// Rebuilds the position each frame from a straight falling path, held in kEffectsX and kEffectsY,
// plus two sine swings. Because the swings are never added to the stored path, they cannot make it
// drift.
void update_swaying_bombs(Frames& frames, Sprite& bomb) {
    using namespace falling_bombs_cpp;
    bomb.set_animation(kBombAnimation);
    bomb.force_frame(kSwayingFrame);
    if (value(bomb, kEffectsVariable3) == 0.0) {
        set_value(bomb, kEffectsVariable3, 1);
        // The slow swing reaches 160 to 287 pixels to either side; with the fast swing's 64, a
        // bomb strays at most 351 pixels from its starting x.
        set_value(bomb, kEffectsVariable5, random(128) + 160);
        set_value(bomb, kEffectsVariable4, random(150) + 100);
        // Random starting phases keep bombs that appear together from swinging in step.
        set_value(bomb, kEffectsVariable, random(360));
        set_value(bomb, kEffectsVariable2, random(360));
        set_value(bomb, kEffectsX, bomb.exact_x);
        set_value(bomb, kEffectsY, bomb.exact_y);
    }
    // The credit roll plays under a slower sway, and nothing hurts.
    const bool credits = working(frames).has(kCreditRoll);
    // Slows the swings only: 290 degrees per second becomes about 96, while the fall added to
    // kEffectsY keeps its full speed.
    const double pace = credits ? kCreditRollPace : 1;
    wrap_phase(bomb, kEffectsVariable, kFastPhaseSpeed * pace);
    wrap_phase(bomb, kEffectsVariable2, kSlowPhaseSpeed * pace);
    add_value(bomb, kEffectsY, value(bomb, kEffectsVariable4) * frame_delta);
    const double fast = value(bomb, kEffectsVariable);
    bomb.set_position(value(bomb, kEffectsX) + kFastSway * sin_degrees(fast) +
                          value(bomb, kEffectsVariable5) * sin_degrees(value(bomb, kEffectsVariable2)),
                      value(bomb, kEffectsY));
    // The extra 90 degrees puts the rocking a quarter cycle ahead of the fast swing: at phase 0
    // that swing is centred and the tilt is 40 degrees, at phase 90 it is 64 pixels out and the
    // bomb is upright.
    bomb.set_angle(static_cast<float>(kRockAngle * sin_degrees(fast + 90)));
    // A nonzero variable8 lets the bomb fall through the floor line, so that it goes on down to
    // the height test below.
    if (bomb.exact_y >= kFloorLine && value(bomb, kEffectsVariable8) == 0.0) set_value(bomb, kEffectsVariable6, 1);
    const Sprite& view = reference_object(frames);
    if (bomb.exact_y >= global(frames, kGlobalPlayHeight) + view.exact_y + kBelowView) bomb.destroy();
    if (hit_by_attack(frames, bomb)) {
        set_value(bomb, kEffectsVariable6, 1);
        // Drawn on every hit whatever the difficulty, giving one chance in five before health is
        // considered.
        const int r = random(5);
        if (global(frames, kGlobalDifficulty) < kNoHeartsFrom && r == 1) {
            maybe_drop_heart(frames, bomb.exact_x, bomb.exact_y + kHeartDrop);
        }
    }
    // Placed after the floor and attack checks, so a burst asked for by either happens in the same
    // frame.
    if (value(bomb, kEffectsVariable6) == 1.0) burst_swaying_bomb(frames, bomb);
    // Comes after the burst, so a bomb that goes off this frame can still hurt a player in reach.
    // A nonzero variable7 disarms contact.
    if (value(bomb, kEffectsVariable7) == 0.0 && !credits &&
        player_centre_within(frames, bomb.exact_x, bomb.exact_y + kSwayingReachDrop, kSwayingReach)) {
        hit_player(frames, kSwayingDamage);
    }
}

void update_hatch_bombs(Frames& frames, Sprite& bomb) {
    using namespace falling_bombs_cpp;
    add_value(bomb, kEffectsVariable8, sixtieths());
    if (value(bomb, kEffectsVariable3) == 0.0) throw_hatch_bomb(frames, bomb);
    if (value(bomb, kEffectsVariable8) >= 0.0) {
        // The timer gains elapsed sixtieths and pays back 3 per puff, keeping any remainder. At 60
        // frames a second that settles into a puff every third frame, and a slow frame still makes
        // only one.
        add_value(bomb, kEffectsVariable8, -kSmokeInterval);
        // Separate locals fix the order of the two draws; written as arguments of one call, their
        // order would be unspecified. Each offset runs from -8 to 8.
        const double x = bomb.exact_x - 8 + random(17);
        const double y = bomb.exact_y - 8 + random(17);
        call_spawn_effects(frames, kBackLayerName, x, y, kTrailSmoke);
    }
    if (value(bomb, kEffectsVariable9) == 0.0 && overlaps_wrench_hit_box(frames, bomb)) deflect_hatch_bomb(frames, bomb);
    // Landing must precede the burst check, because it is the landing that sets variable6.
    if (bomb.exact_y > kFloorLine) land_hatch_bomb(frames, bomb);
    if (value(bomb, kEffectsVariable6) == 1.0) burst_hatch_bomb(frames, bomb);
}
