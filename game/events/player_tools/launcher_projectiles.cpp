// The flight of the special projectiles: the aimed shot with its one hit
// box over its range, the charged shot laying a hit box at every half step,
// the charged bomb that glides, lights and rockets into what it meets, and
// the Usurper beam in its spinning helix, stopped by walls unless the
// player has the item that lets it through.
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/characters.h"
#include "game/events/player_tools/launcher_shots.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/text.h"

namespace launcher_projectiles_cpp {

// The damage-type tags (value V) by type.
constexpr double kShotTag = 1;
constexpr double kChargedShotTag = 2;
constexpr double kChargedBombTag = 5;
constexpr double kBeamTag = 11;
constexpr int kPerPixelMode = 3;  // collision mode of the hit boxes

// The charged form of a shot has the negative of its plain type, so -kAimedShot is the charged
// shot and -kBombShot the charged bomb.
bool is_type(const Sprite& p, double type) { return value(p, kObject142Type) == type; }
bool flying(const Sprite& p) { return value(p, kObject142Ending) == 0; }

// Takes a snapshot of the matching projectiles, so a caller can go over the same set several times
// and spawn or destroy sprites meanwhile. The pointers are valid just as long as the sprites
// themselves.
std::vector<Sprite*> projectiles_where(Frames& frames, bool (*keep)(const Sprite&)) {
    std::vector<Sprite*> out;
    each_instance(frames, kObject142List, [&](Sprite& p) {
        if (keep(p)) out.push_back(&p);
    });
    return out;
}

// A trail piece or effect at the projectile, on its layer, drawn just
// behind it and turned to its angle.
Sprite& spawn_behind(Frames& frames, Sprite& p, double x, double y) {
    Sprite& e = spawn_at(frames, create_Effects, x, y, layer_index_of(p));
    e.move_behind(p);
    return e;
}

// ---------------------------------------------------------------------------
// Aimed shots.

constexpr double kShotDamage = 10;

// Writes the shot's damage again into the hit box that carries its id, so a change made to the box
// in between does not last.
void refresh_shot_hitbox_damage(Frames& frames, const Sprite& shot) {
    each_instance(frames, kRandomsList, [&](Sprite& box) {
        if (value(box, kRandomsId) == value(shot, kObject142Id) && value(box, kRandomsType) == kHitBoxType) {
            set_value(box, kRandomsValue2, kShotDamage);
        }
    });
}

// The k-th hit box in list order is compared with the k-th expiring shot,
// counting round the shots.
void destroy_spent_shot_hitboxes(Frames& frames, const std::vector<Sprite*>& spent) {
    int k = 0;
    each_instance(frames, kRandomsList, [&](Sprite& box) {
        const Sprite& shot = *spent[static_cast<std::size_t>(k++) % spent.size()];
        if (value(box, kRandomsId) == value(shot, kObject142Id) && value(box, kRandomsType) == kHitBoxType) {
            box.destroy();
        }
    });
}

// Ends the shots whose range is used up. A range below 0 moves the shot back along its angle, and
// the life of 0 lets the sweep at the end of update_special_projectiles destroy it.
void expire_spent_shots(Frames& frames, const std::vector<Sprite*>& shots) {
    std::vector<Sprite*> spent;
    for (Sprite* shot : shots) {
        if (value(*shot, kObject142Range) > 0) continue;
        move_along_angle(*shot, value(*shot, kObject142Range));
        set_value(*shot, kObject142Life, 0);
        spent.push_back(shot);
    }
    if (!spent.empty()) destroy_spent_shot_hitboxes(frames, spent);
}

// A fading copy of the shot's picture behind it, turned as the shot is.
Sprite& leave_trail(Frames& frames, Sprite& shot, double opacity, double sub_opacity, const char* animation) {
    Sprite& trail = spawn_behind(frames, shot, shot.exact_x, shot.exact_y);
    set_value(trail, kEffectsOpacity, opacity);
    set_value(trail, kEffectsSubOpacity, sub_opacity);
    trail.set_animation(animation);
    trail.set_angle(shot.get_angle());
    return trail;
}

// One half step for all aimed shots. The trail piece is left before the move, so it marks the
// place the shot is leaving, and each loop finishes for every shot before the next begins.
void step_shots(Frames& frames, const std::vector<Sprite*>& shots) {
    constexpr double kTrailOpacity = 200;
    constexpr double kTrailSubOpacity = 2000;
    for (Sprite* shot : shots) {
        if (value(*shot, kObject142Trail) < 1) continue;
        leave_trail(frames, *shot, kTrailOpacity, kTrailSubOpacity, "Trail 1");
        add_value(*shot, kObject142Trail, -1);
        refresh_shot_hitbox_damage(frames, *shot);
    }
    for (Sprite* shot : shots) move_along_angle(*shot, value(*shot, kObject142Speed));
    // Range is spent by the distance flown: at a speed of 1200 and a frame_delta of 1/60 a half
    // step costs 20, so a full update costs 40.
    for (Sprite* shot : shots) add_value(*shot, kObject142Range, -value(*shot, kObject142Speed) * frame_delta);
    expire_spent_shots(frames, shots);
}

// Gives a shot its single hit box. The flag set at the end stops a second one, and
// kObject142NoHitbox stops even the first.
void attach_shot_hitbox(Frames& frames, Sprite& shot) {
    if (value(shot, kObject142HitboxMade) != 0 || value(shot, kObject142NoHitbox) != 0) return;
    Sprite& box = spawn_at(frames, create_Randoms, shot.exact_x, shot.exact_y, layer_index_of(shot));
    set_width(box, shot.get_scaled_width());
    // The height takes the shot's width too, so the box is square.
    set_height(box, shot.get_scaled_width());
    set_value(box, kRandomsValue1, -value(shot, kObject142Life));
    set_value(box, kRandomsValue2, kShotDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, 0);
    set_value(box, kRandomsValue6, value(shot, kObject142Type));
    set_value(box, kRandomsDirectional, 1);
    // The shared id is the link by which the damage refresh and the removal of spent shots find
    // this box again.
    set_value(box, kRandomsId, value(shot, kObject142Id));
    set_value(box, kRandomsDamageType, kShotTag);
    box.set_collision_mode(kPerPixelMode);
    set_value(shot, kObject142HitboxMade, 1);
}

// Two half steps a tick, each adding to the trail.
template <typename Step>
void two_half_steps(Frames& frames, const std::vector<Sprite*>& shots, Step&& step) {
    // Both halves work on the same list, so a shot is moved twice in an update, and a shot that is
    // spent in the first half is still visited in the second.
    for (int half = 0; half < 2; ++half) {
        for (Sprite* shot : shots) add_value(*shot, kObject142Trail, sixtieths());
        step(frames, shots);
    }
}

void update_shots(Frames& frames) {
    const auto shots = projectiles_where(frames, [](const Sprite& p) { return is_type(p, kAimedShot) && flying(p); });
    // The half steps take just the shots still in flight, but hit boxes are attached to every
    // aimed shot, after the moves, so a new box starts at the shot's latest position.
    if (!shots.empty()) two_half_steps(frames, shots, step_shots);
    for (Sprite* shot : projectiles_where(frames, [](const Sprite& p) { return is_type(p, kAimedShot); })) {
        attach_shot_hitbox(frames, *shot);
    }
}

// ---------------------------------------------------------------------------
// Charged shots.

void spawn_charged_shot_hitbox(Frames& frames, const Sprite& shot) {
    // Unlike the aimed shot's, this box is made anew at each half step and no flag limits it. The
    // series of boxes covers the path, so a fast shot does not jump over an enemy between two
    // updates.
    constexpr double kDamage = 100;
    constexpr double kInvincibility = 20;
    constexpr double kTaller = 1.2;
    Sprite& box = spawn_at(frames, create_Randoms, shot.exact_x, shot.exact_y, layer_index_of(shot));
    set_height(box, kTaller * shot.get_scaled_height());
    set_width(box, shot.get_scaled_width());
    set_value(box, kRandomsValue2, kDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, kInvincibility);
    set_value(box, kRandomsValue6, value(shot, kObject142Type));
    set_value(box, kRandomsId, value(shot, kObject142Id));
    set_value(box, kRandomsDirectional, 1);
    set_value(box, kRandomsDamageType, kChargedShotTag);
}

void step_charged_shots(Frames& frames, const std::vector<Sprite*>& shots) {
    constexpr double kTrailOpacity = 100;
    constexpr double kTrailSubOpacity = 1000;
    for (Sprite* shot : shots) {
        if (value(*shot, kObject142Trail) < 1) continue;
        Sprite& trail = leave_trail(frames, *shot, kTrailOpacity, kTrailSubOpacity, "Trail 2");
        // The trail must copy the height as well, because update_charged_shots changes it near the
        // end of the shot's life.
        set_height(trail, shot->get_scaled_height());
        add_value(*shot, kObject142Trail, -1);
    }
    // The box is laid before the move, so the starting point of each half step is covered.
    for (Sprite* shot : shots) spawn_charged_shot_hitbox(frames, *shot);
    for (Sprite* shot : shots) move_along_angle(*shot, value(*shot, kObject142Speed));
}

void update_charged_shots(Frames& frames) {
    constexpr double kShrinkTicks = 7;
    for (Sprite* shot : projectiles_where(frames, [](const Sprite& p) { return is_type(p, -kAimedShot); })) {
        const double life = value(*shot, kObject142Life);
        // Over its last 7 ticks the shot narrows from twice its picture's height to the plain
        // height: life 7 gives a factor of 2, life 3.5 gives 1.5 and life 0 gives 1. The image
        // height is the base, so the shrinking does not build on itself.
        if (life <= kShrinkTicks) set_height(*shot, shot->get_image_height() * (1 + life / kShrinkTicks));
    }
    const auto shots =
        projectiles_where(frames, [](const Sprite& p) { return is_type(p, -kAimedShot) && flying(p); });
    if (!shots.empty()) two_half_steps(frames, shots, step_charged_shots);
}

// ---------------------------------------------------------------------------
// The charged bomb.

constexpr double kIgnitionSpeed = 50;
// Taken off the speed per second: from 600 with a frame_delta of 1/60 the bomb loses 30 per update
// and drops below the ignition speed after 19 updates.
constexpr double kGlideBraking = 1800;
// Above 0 the bomb state doubles as a tick counter. Ignition sets it to 1, and once it has passed
// 10 it jumps to 20, the rocket stage. At one tick per update the bomb hangs for 10 updates.
constexpr double kHangTicks = 10;
constexpr double kRocketState = 20;
constexpr double kRocketSpeed = 1900;
constexpr float kRocketAnimationSpeed = 30;
constexpr double kSmokeEvery = 3;
constexpr double kSparkEvery = 5;
// The bomb is flattened to this height for the obstacle, barrier and platform tests, so it must be
// met near its axis.
constexpr float kTestHeight = 2;
constexpr double kMinBurstDrop = 24;  // how far below a platform's point the bomb must be
constexpr int kFlashFrame = 4;
constexpr double kFlashOpacity = 125;
constexpr double kFlashSubOpacity = 1500;
constexpr double kEnemyToken = kChargedBombTag;  // the "weaknesses" token that a bomb reads
// The electric field markers an electrified bomb leaves every tick: the
// first carries the field of a bomb of level 1 (a thrown bomb's field grows
// with its level; a charged bomb has none), the second the fixed inner one.
constexpr double kFieldPerLevel = 32;
constexpr double kChargedBombLevel = 1;
constexpr double kInnerField = 64;

double bomb_state(const Sprite& b) { return value(b, kObject142BombState); }

void bomb_sound(Frames& frames, const Sprite& bomb, const CharacterSound& s) {
    call_play_sound_all_object142(frames, s.sample, s.ratio, bomb.exact_x, s.volume);
}

Sprite& spawn_flash_at(Frames& frames, const Sprite& at) {
    Sprite& flash = spawn_at(frames, create_Effects, at.exact_x, at.exact_y, kLayerCollisions);
    flash.force_frame(kFlashFrame);
    set_value(flash, kEffectsOpacity, kFlashOpacity);
    set_value(flash, kEffectsSubOpacity, kFlashSubOpacity);
    return flash;
}

void spark_electrified_bomb(Frames& frames, Sprite& bomb) {
    constexpr int kSparkFirstFrame = 68;
    if (value(bomb, kObject142Sparks) >= kSparkEvery) {
        // With draws from 0 to 40, taking off 20 scatters the spark up to 20 to either side of the
        // bomb.
        const double dx = random(41);
        const double dy = random(41);
        Sprite& spark = spawn_at(frames, create_Effects, bomb.exact_x - 20 + dx, bomb.exact_y - 20 + dy, kLayerFront);
        set_value(spark, kEffectsOpacity, 150);
        set_value(spark, kEffectsSubOpacity, 1000);
        spark.force_frame(kSparkFirstFrame + random(3));
        spark.set_angle(static_cast<float>(90 * random(4)));
        add_value(bomb, kObject142Sparks, -kSparkEvery);
    }
    for (double field : {kFieldPerLevel * kChargedBombLevel, kInnerField}) {
        Sprite& marker = spawn_at(frames, create_Effects, bomb.exact_x, bomb.exact_y, kLayerSprites);
        set_value(marker, kEffectsType, kElectricFieldEffect);
        set_value(marker, kEffectsVariable, field);
        // The markers are hidden because they serve to carry their type and field value, not to be
        // seen.
        marker.set_visible(false);
    }
}

// Called after every braking step and does nothing until the speed has fallen below
// kIgnitionSpeed. It then stops the bomb, which also ends the braking and the smoke, since both
// need a speed.
void ignite_charged_bomb(Frames& frames, Sprite& bomb) {
    if (value(bomb, kObject142Speed) >= kIgnitionSpeed) return;
    set_value(bomb, kObject142BombState, 1);
    set_value(bomb, kObject142Speed, 0);
    bomb.set_animation("Missile");
    bomb.force_frame(1);
    spawn_flash_at(frames, bomb).move_behind(bomb);
    bomb_sound(frames, bomb, {20, 0.95, -4});
}

// Leaves one puff behind the bomb, fire when lit and smoke while gliding.
void trail_charged_bomb(Frames& frames, Sprite& bomb) {
    const bool lit = bomb_state(bomb) > 0;
    const double jx = random(9);
    const double jy = random(9);
    Sprite& puff = spawn_behind(frames, bomb, bomb.exact_x + 4 - jx, bomb.exact_y + 4 - jy);
    puff.set_animation(lit ? "Explosion 1" : "Smoke 1");
    const double a = bomb.get_angle();
    // Both ranges centre on the angle less 180, straight behind the bomb. With draws from 0 up to
    // one below the argument, fire spreads 15 degrees to either side and smoke 5.
    set_value(puff, kEffectsMoveDir, lit ? a - 195 + random(31) : a - 185 + random(11));
    set_value(puff, kEffectsMoveSpeed, lit ? 100 + random(201) : 50 + random(101));
    set_width(puff, puff.get_scaled_width() * 0.5);
    set_height(puff, puff.get_scaled_height() * 0.5);
}

// The projectiles over a barrier: a gliding one fizzles; then a lit one
// explodes.
void charged_bomb_hits_barrier(const std::vector<Sprite*>& hit) {
    for (Sprite* p : hit) {
        if (bomb_state(*p) == kBombGliding) set_value(*p, kObject142BombState, kBombFizzled);
    }
    for (Sprite* p : hit) {
        // Setting the life to 0 does not destroy the bomb here; step_charged_bomb reads it at its
        // end and makes the explosion.
        if (bomb_state(*p) > 0) set_value(*p, kObject142Life, 0);
    }
}

// A bomb that meets an enemy does as a barrier makes it do.
void charged_bomb_hits_enemy(Sprite& bomb) { charged_bomb_hits_barrier({&bomb}); }

// Collects every projectile over the thing, not just charged bombs, in list order.
std::vector<Sprite*> projectiles_over(Frames& frames, const Sprite& thing) {
    std::vector<Sprite*> out;
    each_instance(frames, kObject142List, [&](Sprite& p) {
        if (p.overlaps(thing)) out.push_back(&p);
    });
    return out;
}

// Handles the bombs that reach a platform: gliding ones fizzle, and the lit ones share one sound
// and one burst at the first of them, however many there are. The lives of the lit bombs are not
// changed here.
void burst_charged_bomb_at_object162(Frames& frames, const std::vector<Sprite*>& bombs) {
    constexpr double kBurstValue2 = 5;
    constexpr double kBurstValue5 = 0.75;
    for (Sprite* p : bombs) {
        if (bomb_state(*p) == kBombGliding) set_value(*p, kObject142BombState, kBombFizzled);
    }
    std::vector<Sprite*> lit;
    for (Sprite* p : bombs) {
        if (bomb_state(*p) > 0) lit.push_back(p);
    }
    if (lit.empty()) return;
    const Sprite& first = *lit.front();
    call_play_sound_all_object142_object162(frames, 53, 1.25, first.exact_x, 0);
    Sprite& burst = spawn_at(frames, create_Randoms, first.exact_x, first.exact_y, kLayerSprites);
    set_value(burst, kRandomsType, kEmitterType);
    set_value(burst, kRandomsValue2, kBurstValue2);
    set_value(burst, kRandomsValue5, kBurstValue5);
    // Marks the lit bombs so that charged_bomb_meets_object162 leaves them out in later updates;
    // without it a bomb would burst again in each update it overlaps a platform.
    for (Sprite* p : lit) set_value(*p, kObject142Burst, 1);
}

void charged_bomb_meets_object162(Frames& frames, const Sprite& platform) {
    const auto over = projectiles_over(frames, platform);
    // The first projectile in list order decides for the whole group: over a platform at y 300 it
    // must be at 324 or lower. The empty test has to come first, since front() needs an element.
    if (over.empty() || over.front()->exact_y < platform.exact_y + kMinBurstDrop) return;
    std::vector<Sprite*> fresh;
    for (Sprite* p : over) {
        if (value(*p, kObject142Burst) == 0) fresh.push_back(p);
    }
    if (!fresh.empty()) burst_charged_bomb_at_object162(frames, fresh);
}

bool is_barrier(const Sprite& s) { return s.is_animation("a") && s.get_frame() == 7; }

// An enemy to the bomb: an enemy that the bomb's damage type does not pass.
bool bomb_meets_enemy(const Sprite& npc) {
    if (value(npc, kNpcNotEnemy) != 0) return false;
    // The token is the enemy's entry for this damage type in a comma-separated list. An entry of
    // -1 lets the bomb fly through; any other number makes it a hit.
    const std::string token =
        get_token(string(npc, kNpcStrWeaknesses), double_to_int(kEnemyToken), ",");
    return string_to_int(token) != -1;
}

// Adds the extras of an explosion: an electric burst for an electrified bomb, and a light when the
// player's progress holds kSubtractive.
void finish_charged_bomb_explosion(Frames& frames, const Sprite& bomb) {
    constexpr double kBurstVariable = 3;
    constexpr double kBurstScale = 1.5;
    constexpr double kLightScale = 3;
    if (value(bomb, kObject142Electrified) == 1) {
        Sprite& burst = spawn_at(frames, create_Effects, bomb.exact_x, bomb.exact_y, kLayerFront);
        set_value(burst, kEffectsType, kElectricBurstEffect);
        set_value(burst, kEffectsVariable, kBurstVariable);
        set_value(burst, kEffectsVariable3, 0);
        set_value(burst, kEffectsVariable8, kBurstScale);
        // The burst starts with no size, and its scale travels in kEffectsVariable8.
        burst.set_width(0);
        burst.set_height(0);
    }
    if (progress(frames).number(kSubtractive) > 0) {
        call_spawn_subtractive_effect_all_object142(frames, box_centre_x(bomb),
                                                    (bomb.get_box_edge(1) + bomb.get_box_edge(3)) / 2.0, kLightScale);
    }
}

void explode_charged_bomb(Frames& frames, Sprite& bomb) {
    constexpr double kBlastValue2 = 8;
    constexpr double kBlastValue6 = 200;
    constexpr float kBlastSize = 64;
    Sprite& blast = spawn_at(frames, create_Randoms, bomb.exact_x, bomb.exact_y, kLayerSprites);
    set_value(blast, kRandomsType, kEmitterType);
    set_value(blast, kRandomsValue2, kBlastValue2);
    set_value(blast, kRandomsValue5, 0);
    set_value(blast, kRandomsValue6, kBlastValue6);
    blast.set_width(kBlastSize);
    blast.set_height(kBlastSize);
    // The blast inherits the bomb's damage tag, so update_charged_bomb must write the tag before
    // it steps the bomb.
    set_value(blast, kRandomsDamageType, value(bomb, kObject142DamageTag));
    // The bomb is still read after this call for its place and flags, so destroy() has to leave
    // the sprite's values readable.
    bomb.destroy();
    finish_charged_bomb_explosion(frames, bomb);
}

// The end of a bomb that never lit: a sound, a flash and one piece thrown off, but no blast and so
// no damage from here.
void fizzle_charged_bomb(Frames& frames, Sprite& bomb) {
    constexpr int kPieceFrame = 93;
    bomb_sound(frames, bomb, {73, 1.1, 4});
    spawn_flash_at(frames, bomb);
    Sprite& piece = spawn_at(frames, create_Effects, bomb.exact_x, bomb.exact_y, kLayerCollisions);
    piece.force_frame(kPieceFrame);
    set_value(piece, kEffectsMoveDir, random(601) - 300);
    set_value(piece, kEffectsGravity, -250 - random(200));
    set_value(piece, kEffectsSubOpacity, 1000);
    set_value(piece, kEffectsOpacity, 1000);
    set_value(piece, kEffectsAngle, 2000);
    set_value(piece, kEffectsMoveSpeed, -1500);
    bomb.destroy();
}

// Allows a margin of the bomb's own size on each side: a bomb 32 wide in a frame 2000 wide counts
// as outside beyond 2032 or below -32.
bool outside_frame(Frames& frames, const Sprite& b) {
    const double w = b.get_scaled_width();
    const double h = b.get_scaled_height();
    return b.exact_x > w + frames.frame_width || b.exact_x < -w || b.exact_y > h + frames.frame_height ||
           b.exact_y < -h;
}

// One update of a charged bomb after its move: timers first, then ignition and rocket start, then
// the hits. The hits just set the state or the life, and the two endings at the bottom act on what
// they left.
void step_charged_bomb(Frames& frames, Sprite& bomb) {
    if (value(bomb, kObject142Electrified) == 1) {
        add_value(bomb, kObject142Sparks, sixtieths());
        spark_electrified_bomb(frames, bomb);
    }
    if (bomb_state(bomb) > 0) add_value(bomb, kObject142BombState, sixtieths());
    if (bomb_state(bomb) == kBombGliding && value(bomb, kObject142Speed) > 0) {
        add_value(bomb, kObject142Speed, -kGlideBraking * frame_delta);
        ignite_charged_bomb(frames, bomb);
    }
    // The upper limit makes this happen once, since the state is then 20 and keeps counting up
    // from there.
    if (bomb_state(bomb) > kHangTicks && bomb_state(bomb) < kRocketState) {
        set_value(bomb, kObject142BombState, kRocketState);
        set_value(bomb, kObject142Speed, kRocketSpeed);
        bomb.resume_animation();
        bomb.set_animation_speed(kRocketAnimationSpeed);
        bomb_sound(frames, bomb, {74, 1, -4});
    }
    // A bomb that has left the frame goes without explosion or fizzle, and the return keeps the
    // tests below from using it.
    if (outside_frame(frames, bomb)) {
        bomb.destroy();
        return;
    }
    bomb.set_height(kTestHeight);
    // A bomb hanging after ignition has speed 0 and leaves no smoke. The counter keeps growing
    // meanwhile, so the trail resumes as soon as the rocket starts.
    if (value(bomb, kObject142Trail) >= kSmokeEvery && value(bomb, kObject142Speed) != 0) {
        add_value(bomb, kObject142Trail, -kSmokeEvery);
        trail_charged_bomb(frames, bomb);
    }
    if (overlaps_obstacle(frames, bomb)) {
        if (bomb_state(bomb) == kBombGliding) {
            set_value(bomb, kObject142BombState, kBombFizzled);
        } else if (bomb_state(bomb) > 0) {
            set_value(bomb, kObject142Life, 0);
        }
    }
    each_instance(frames, kTileList, [&](Sprite& barrier) {
        if (!is_barrier(barrier)) return;
        const auto over = projectiles_over(frames, barrier);
        if (!over.empty()) charged_bomb_hits_barrier(over);
    });
    each_instance(frames, kObject162List, [&](Sprite& platform) {
        if (value(platform, kObject162Kind) == kKindPlatform) charged_bomb_meets_object162(frames, platform);
    });
    // Enemies are tested at twice the picture's height, a far more generous reach than the
    // flattened one used for walls. The bomb keeps this height until its next step.
    set_height(bomb, 2.0 * bomb.get_image_height());
    if (first_instance_where(frames, kNpcList, [&](const Sprite& npc) {
            return bomb.overlaps(npc) && bomb_meets_enemy(npc);
        }) != nullptr) {
        charged_bomb_hits_enemy(bomb);
    }
    // Compares with exactly 0, the value that a hit writes into the life.
    if (value(bomb, kObject142Life) == 0) explode_charged_bomb(frames, bomb);
    if (bomb_state(bomb) == kBombFizzled) fizzle_charged_bomb(frames, bomb);
}

// Moves the bomb before testing it, so the hits are judged at the new position. The tag must be
// set before the step, because an explosion copies it.
void update_charged_bomb(Frames& frames, Sprite& bomb) {
    move_along_angle(bomb, value(bomb, kObject142Speed));
    add_value(bomb, kObject142Trail, sixtieths());
    set_value(bomb, kObject142DamageTag, kChargedBombTag);
    step_charged_bomb(frames, bomb);
}

// ---------------------------------------------------------------------------
// The Usurper beam.

constexpr double kSpinPerSecond = 820;
constexpr double kRingCost = 1.2;
constexpr double kPassWallsItem = 8;

void spawn_beam_helix(Frames& frames, Sprite& beam) {
    constexpr double kRadius = 40;
    constexpr int kStrandFrame = 87;
    constexpr int kStrandFrontFrame = 86;
    constexpr int kCoreFrame = 88;
    const double a = beam.get_angle();
    for (int k = 0; k < 2; ++k) {
        // The two strands run half a turn apart, shifted at right angles to the beam by 40 times
        // the sine. At a spin of 90 they stand 40 to either side; at 0 they cross on the axis.
        const double f = value(beam, kObject142Spin) + 180 * k;
        const double s = kRadius * sin_degrees(f);
        Sprite& strand = spawn_at(frames, create_Effects, beam.exact_x + s * cos_degrees(a - 90),
                                  beam.exact_y + s * sin_degrees(a - 90), layer_index_of(beam));
        set_value(strand, kEffectsResize, -200);
        strand.set_animation("Default2");
        strand.force_frame(kStrandFrame);
        strand.move_behind(beam);
        strand.set_angle(static_cast<float>(random(360)));
        set_value(strand, kEffectsAngle, 500);
        // The first half of a turn uses the front picture. The second strand's angle can pass 360,
        // hence the remainder: at a spin of 200 the strands are at 200 and 380, and the latter
        // counts as 20.
        if (std::fmod(f, 360.0) < 180) strand.force_frame(kStrandFrontFrame);
    }
    Sprite& core = spawn_at(frames, create_Effects, beam.exact_x, beam.exact_y, layer_index_of(beam));
    core.set_animation("Default2");
    core.force_frame(kCoreFrame);
    set_value(core, kEffectsSubOpacity, 1800);
    set_value(core, kEffectsOpacity, 300);
    core.move_behind(beam);
    core.set_angle(static_cast<float>(a));
}

void spin_beams(Frames& frames, const std::vector<Sprite*>& beams) {
    for (Sprite* beam : beams) {
        // One subtraction is enough, because the spin grows by far less than a full turn in an
        // update.
        if (value(*beam, kObject142Spin) >= 360) add_value(*beam, kObject142Spin, -360);
    }
    for (Sprite* beam : beams) {
        if (value(*beam, kObject142Trail) < 0) continue;
        // The counter may drop below 0 and must climb back before the next ring, so rings average
        // one per 1.2 ticks. At one tick per update that is five rings in six updates.
        add_value(*beam, kObject142Trail, -kRingCost);
        spawn_beam_helix(frames, *beam);
    }
}

// Ends a beam at a wall with smoke thrown back roughly along its path, then sets the life to 0 so
// that it lays no hit box and is swept up at the end of the update.
void stop_beam(Frames& frames, Sprite& beam) {
    call_spawn_effects_all_object142_object272(
        frames, kFrontLayerName, beam.exact_x, beam.exact_y,
        "Animation,Smoke 1,#MoveSpeed,150,#MoveDir," + number_to_string(beam.get_angle() - 160 - random(40)));
    call_play_sound_all_object142_object272(frames, 102, 4, beam.exact_x, -6);
    set_value(beam, kObject142Life, 0);
}

void collide_beams(Frames& frames, const std::vector<Sprite*>& beams) {
    for (Sprite* beam : beams) {
        if (overlaps_obstacle(frames, *beam)) stop_beam(frames, *beam);
    }
    // update_beams flattens the beams to a height of 1 for the wall test, so the height must be
    // restored for all of them, stopped or not.
    for (Sprite* beam : beams) set_height(*beam, 2.0 * beam->get_image_height());
}

void spawn_beam_hitbox(Frames& frames, const Sprite& beam) {
    constexpr double kReach = 24;
    constexpr int kFrame = 4;
    constexpr float kHeight = 120;
    constexpr float kWidth = 180;
    constexpr double kDamage = 20;
    constexpr double kInvincibility = 4;
    const double a = beam.get_angle();
    // Placed 24 ahead of the beam along its angle, so the box reaches past the beam's own point.
    Sprite& box = spawn_at(frames, create_Randoms, beam.exact_x + kReach * cos_degrees(a),
                           beam.exact_y + kReach * sin_degrees(a), layer_index_of(beam));
    box.force_frame(kFrame);
    box.set_angle(static_cast<float>(a - 180));
    box.set_height(kHeight);
    box.set_width(kWidth);
    set_value(box, kRandomsValue2, kDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, kInvincibility);
    set_value(box, kRandomsId, value(beam, kObject142Id));
    set_value(box, kRandomsDamageType, kBeamTag);
    box.set_collision_mode(kPerPixelMode);
}

void update_beams(Frames& frames) {
    const auto beams = projectiles_where(frames, [](const Sprite& p) { return is_type(p, kUsurperShot); });
    std::vector<Sprite*> spinning;
    for (Sprite* beam : beams) {
        // Beams that are ending no longer spin or leave strands, but they stay in the full list
        // for the tests below.
        if (!flying(*beam)) continue;
        add_value(*beam, kObject142Trail, sixtieths());
        add_value(*beam, kObject142Spin, kSpinPerSecond * frame_delta);
        spinning.push_back(beam);
    }
    spin_beams(frames, spinning);
    // Refreshes the count for the item into kGlobalScratch11, which the next line reads; nothing
    // that uses that global may come between. A count of 0 means walls stop the beam.
    call_refresh_stack_slots_all_object142(frames, kPassWallsItem);
    if (global(frames, kGlobalScratch11) == 0) {
        for (Sprite* beam : beams) beam->set_height(1);
        collide_beams(frames, beams);
    }
    for (Sprite* beam : beams) {
        // The closing effect is made for the first ended beam alone; the break keeps several beams
        // that end together from stacking it.
        if (value(*beam, kObject142Life) > 0) continue;
        call_spawn_effects_all_object142(frames, kFrontLayerName, beam->exact_x, beam->exact_y,
                                         "Animation,Default2,AnimFrame,89,Width*,2,Height*,2,#Angle,1200,#Resize,-400");
        break;
    }
    for (Sprite* beam : beams) {
        // A beam stopped by a wall just above has life 0 and is passed over. The first living beam
        // lays the one hit box of this update.
        if (value(*beam, kObject142Life) <= 0) continue;
        spawn_beam_hitbox(frames, *beam);
        break;
    }
}

}  // namespace launcher_projectiles_cpp

// Drives all special projectiles once per update: shared movement, then each kind's own step, then
// the removal of ended ones and the ageing of the rest.
void update_special_projectiles(Frames& frames) {
    using namespace launcher_projectiles_cpp;
    each_instance(frames, kObject142List, [](Sprite& p) {
        // Types above 1 move here. Aimed shots, charged shots and charged bombs are moved by their
        // own steps, so moving them here as well would carry them too far.
        if (value(p, kObject142Type) > 1) move_along_angle(p, value(p, kObject142Speed));
    });
    const auto tag = [&](double type, double tag_value) {
        each_instance(frames, kObject142List, [&](Sprite& p) {
            if (is_type(p, type)) set_value(p, kObject142DamageTag, tag_value);
        });
    };
    tag(kAimedShot, kShotTag);
    update_shots(frames);
    tag(-kAimedShot, kChargedShotTag);
    update_charged_shots(frames);
    // The bombs are collected first because a step may destroy the one it works on.
    for (Sprite* bomb : projectiles_where(frames, [](const Sprite& p) { return is_type(p, -kBombShot); })) {
        update_charged_bomb(frames, *bomb);
    }
    tag(kUsurperShot, kBeamTag);
    update_beams(frames);
    if (first_instance_where(frames, kObject142List, [](const Sprite& p) { return is_type(p, -kUsurperShot); })) {
        update_swap_beams(frames);
    }
    each_instance(frames, kObject142List, [](Sprite& p) {
        // Catches every projectile whose life ran out or was set to 0 above. Ending is set as
        // well, so flying() is false for a sprite that is still found in the list.
        if (value(p, kObject142Life) > 0) return;
        p.destroy();
        set_value(p, kObject142Ending, 1);
    });
    // Life is counted down after the sweep, so a projectile that runs out here stays for one more
    // update. A life of 1 passes the sweep, drops to 0 at one tick, and the next update can still
    // show its ending before destroying it.
    each_instance(frames, kObject142List, [](Sprite& p) { add_value(p, kObject142Life, -sixtieths()); });
}
