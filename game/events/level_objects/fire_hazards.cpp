// Fire hazards: a hidden ground burst that sprays sparks and then erupts,
// fireballs that fall and become flames where they land, flames that burn
// out or are put out by the player's attacks (a blue one may leave a
// heart), and pulsing blue fire rings. All of them hurt the player through
// the player hit box.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/mechanics/mechanics.h"

namespace fire_hazards_cpp {

using namespace level_objects;

// Runs four hazards whose state lives in numbered instance values. A ground burst sprays until its
// age reaches a threshold, then gives way to effects and a hit box; a fireball gives way to a
// flame and hands it a lifetime; fireballs, flames and rings test for the player themselves.
// Colours become text by way of the global counter and the heart draw passes through a scratch
// global, so both are overwritten along the way. Several steps read an object after destroying it,
// so its position and values must last for the rest of the call.
constexpr double kHazardDamage = 10;

// ---------------------------------------------------------------------------
// Ground bursts.

constexpr double kSprayEnds = 150;
constexpr double kSprayInterval = 5;  // sixtieths
constexpr double kShortWaitFrom = 30;
constexpr double kEruption = 70;
constexpr double kErupted = 160;
constexpr int kBurstStartSound = 56;
constexpr int kEruptSound = 29;
constexpr int kExplosionSound = 27;
// Ends with an open Filter parameter, so the colour number has to be appended directly after it.
constexpr const char* kBurstSpark = "AnimFrame,57,#FixWidth,80,Height*,0.2,#Resize,-400,Filter,";
// Ends with an open speed: the number comes next, and only then the Filter name and the colour.
constexpr const char* kBurstSmoke = "Animation,Smoke 2,Back,#MoveDir,-90,#MoveSpeed,";
constexpr const char* kEruptionTrail = "#Value2,1,#Grey,1,#Value3,-90,#Value4,400,#Value5,256,Back,Filter,";
constexpr const char* kEruptionColumn = "AnimFrame,57,Behind,Robin,#FixWidth,160,Height*,1.5,#Resize,-1100";
constexpr const char* kEruptionFlash = "AnimFrame,12,#Opacity,200,#SubOpacity,450,#Resize,1000";
// The eruption carries its own damage in this text, so changing kHazardDamage does not alter it.
constexpr const char* kEruptionHit = "AnimFrame,5,HitPlayer,Damage,10,Width,140,Height,256,#Value1,-15";

// ---------------------------------------------------------------------------
// Fireballs, flames and rings.

constexpr double kFlameLife = 250;  // sixtieths, handed to the flame a fireball becomes
constexpr double kFireballFall = -2800;
constexpr double kFireballGrowth = 100;  // pixels per second
constexpr int kLiftReach = 33;
constexpr int kLandingSound = 93;
constexpr double kFlameGrowth = 600;  // pixels per second
constexpr double kRedFlame = 0;
constexpr double kBlueFlame = 1;
constexpr double kFlameReachX = 32;
constexpr double kFlameReachBelow = 60;
constexpr double kHeartChanceBelow = 100;  // of the reference object's health
constexpr int kHeartOdds = 10;
constexpr double kNoHeartsAbove = 1;  // of global value 76
constexpr const char* kRedFlameStart = "Animation,Explosion 2,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,200";
constexpr const char* kBlueFlameStart = "Animation,Blue Puff,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,200";
constexpr const char* kFlameSmoke = "#Value2,1,#Value3,-90,#Value4,200,#Value5,64,#Value8,0,#Value9,0,#Value11,0.35";
constexpr int kRingFrame = 76;
constexpr double kRingShrink = 550;  // pixels per second
constexpr double kRingSmallest = 40;
constexpr double kRingReset = 90;
constexpr double kRingReach = 50;
constexpr double kRingPuffInterval = 3.5;  // sixtieths
constexpr const char* kRingPuff = "Animation,Blue Puff,#MoveDir,-90,#MoveSpeed,50,AnimSpeed,16";

// Leaves the colour's number behind in kGlobalCounter, so a caller must not expect that global to
// keep an earlier value.
std::string colour_text(Frames& frames, const Sprite& s) {
    set_global(frames, kGlobalCounter, colour_number(s.blend_color));
    return number_to_string(global(frames, kGlobalCounter));
}

// Catches up after a long frame by looping until the timer in variable2 is below zero. With 7 on
// the timer it sprays at 7 and at 2, then stops at -3. The age in variable does not change inside
// the loop, so the subtraction is what ends it.
void spray_ground_burst(Frames& frames, Sprite& burst) {
    while (value(burst, kEffectsVariable) < kSprayEnds && value(burst, kEffectsVariable2) >= 0.0) {
        add_value(burst, kEffectsVariable2, -kSprayInterval);
        const std::string colour = colour_text(frames, burst);
        // Sparks and smoke each draw their own x, from 80 pixels left of the burst to 79 right.
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, burst.exact_x - 80 + random(160),
                                                 burst.exact_y, kBurstSpark + colour);
        const int speed = random(250) + 50;
        call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, burst.exact_x - 80 + random(160),
                                                 burst.exact_y,
                                                 kBurstSmoke + number_to_string(speed) + ",Filter," + colour);
    }
}

void erupt_ground_burst(Frames& frames, Sprite& burst) {
    // Moves the age to the end of the erupting range, which excludes 160, so this burst cannot
    // meet the eruption test again.
    set_value(burst, kEffectsVariable, kErupted);
    burst.destroy();
    Sprite& scroll = camera(frames);
    set_value(scroll, kScrollShakeVel, 30);
    set_value(scroll, kScrollShake, 20);
    const double x = burst.exact_x;
    const double y = burst.exact_y;
    call_spawn_randoms_all_effects(frames, kSpritesLayerName, x, y, kEruptionTrail + colour_text(frames, burst));
    call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, x, y, kEruptionColumn);
    call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, x, y, kEruptionFlash);
    call_spawn_hitbox_all_effects(frames, kCollisionsLayerName, x, y, kEruptionHit);
    call_play_sound_all_effects(frames, kEruptSound, 0.8, x, 0);
    call_play_sound_all_effects(frames, kExplosionSound, 0.7, x, 0);
}

// The spray runs first, so a burst can still throw sparks on the frame it erupts.
void update_ground_burst(Frames& frames, Sprite& burst) {
    spray_ground_burst(frames, burst);
    if (global(frames, kGlobalDifficulty) > 0.0 && value(burst, kEffectsVariable) >= kShortWaitFrom &&
        value(burst, kEffectsVariable) < kEruption) {
        // Above difficulty 0 the wait is cut from 70 sixtieths to 30: the age jumps to 70 and the
        // next test erupts in this same frame.
        set_value(burst, kEffectsVariable, kEruption);
    }
    if (value(burst, kEffectsVariable) >= kEruption && value(burst, kEffectsVariable) < kErupted) {
        erupt_ground_burst(frames, burst);
    }
}

// Grows by `rate` pixels per second up to twice its image, its height
// twice its image's at once.
void grow_to_double(Sprite& s, double rate) {
    const double full = 2.0 * s.get_image_width();
    if (s.get_scaled_width() < full) {
        // The clamp stops a long frame from overshooting. An image 40 wide grows to 80; at 600
        // pixels per second and 60 frames a second that is 10 pixels a frame, so eight frames from
        // nothing.
        set_width(s, std::min(s.get_scaled_width() + rate * frame_delta, full));
        set_height(s, 2.0 * s.get_image_height());
    }
}

// Steps up a pixel at a time and stops at the first clear spot, leaving the object resting on the
// surface. If 33 steps do not clear it, it stays 33 pixels higher and still overlapping.
void lift_out_of_solids(Frames& frames, Sprite& s) {
    for (int i = 0; i < kLiftReach; ++i) {
        s.set_y(s.exact_y - 1);
        if (!overlaps_obstacle(frames, s)) return;
    }
}

// Sets only an upper limit on value3, so hit boxes with lower values count here too.
bool overlaps_attack(Frames& frames, const Sprite& s) {
    return first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
               return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) <= kHitAll && s.overlaps(r);
           }) != nullptr;
}

// Both endings of a flame, burning out and being struck, come through here, so a blue flame that
// simply burns out can leave a heart as well.
void put_out_flame(Frames& frames, Sprite& flame) {
    call_spawn_randoms_all_effects(frames, kSpritesLayerName, flame.exact_x, flame.exact_y - 10, kFlameSmoke);
    flame.destroy();
    const double health = value(reference_object(frames), kReferenceHealth);
    if (health < kHeartChanceBelow && value(flame, kEffectsVariable6) == kBlueFlame) {
        // The lower the health, the likelier the heart, because the draw runs from 0 to health - 1
        // and 0 to 10 wins. At 50 that is 11 chances in 50; at 11 it is certain.
        set_global(frames, kGlobalScratch11, random(double_to_int(health)));
        if (global(frames, kGlobalDifficulty) <= kNoHeartsAbove && global(frames, kGlobalScratch11) <= kHeartOdds) {
            drop_heart(frames, flame.exact_x, flame.exact_y - 32);
        }
    }
}

// The flame's point lies beside the player and from the top of the
// player's box to 60 pixels below its bottom.
bool flame_reaches_player(Frames& frames, const Sprite& flame) {
    const Sprite& player = player_controller(frames);
    return std::abs(flame.exact_x - player.exact_x) <= kFlameReachX &&
           in_range(flame.exact_y, player.get_box_edge(1), player.get_box_edge(3) + kFlameReachBelow);
}

}  // namespace fire_hazards_cpp

void update_ground_bursts(Frames& frames) {
    using namespace fire_hazards_cpp;
    ObjectList& bursts = frames.list(kEffectsList);
    // Picks the bursts on their first frame: the age equals this frame's sixtieths exactly only
    // when it started at 0 and has been advanced once. Bursts that start together share one sound,
    // placed at the first of them.
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) == sixtieths(); }, [&] {
        const Sprite& first = as_sprite(*bursts.first_selected());
        call_play_sound_all_effects(frames, kBurstStartSound, 2.5, first.exact_x, 2);
    });
    each_selected_counted(frames, bursts, [&](Sprite& burst) { update_ground_burst(frames, burst); });
}

void update_falling_fireballs(Frames& frames, Sprite& fireball) {
    using namespace fire_hazards_cpp;
    // variable9 is the lifetime the fireball carries for its flame; on landing it is written into
    // the spawn text as the flame's variable.
    defaulted(fireball, kEffectsVariable9, kFlameLife);
    // A fireball that already has a negative speed keeps it; only zero or positive values are
    // replaced.
    if (value(fireball, kEffectsMoveSpeed) >= 0.0) set_value(fireball, kEffectsMoveSpeed, kFireballFall);
    grow_to_double(fireball, kFireballGrowth);
    if (overlaps_obstacle(frames, fireball)) {
        set_value(fireball, kEffectsVariable7, 1);
        // Lifted before the flame is spawned, so the flame starts at the surface rather than
        // inside the ground.
        lift_out_of_solids(frames, fireball);
    }
    if (value(fireball, kEffectsVariable7) == 1.0) {
        fireball.destroy();
        call_spawn_effects_all_effects_object272(
            frames, kSpritesLayerName, fireball.exact_x, fireball.exact_y,
            "#Type,67,Width*,0,Height*,0,#Variable," + number_to_string(value(fireball, kEffectsVariable9)));
        call_play_sound_all_effects(frames, kLandingSound, 0.7, fireball.exact_x, 0);
    }
    // Still tested on the frame of landing, at the lifted position. A nonzero variable8 makes the
    // fireball harmless.
    if (fireball.overlaps(player_controller(frames)) && value(fireball, kEffectsVariable8) == 0.0) {
        hit_player(frames, kHazardDamage);
    }
}

void update_flames(Frames& frames, Sprite& flame) {
    using namespace fire_hazards_cpp;
    // The animation name doubles as the mark that the flame has started, so the opening puff
    // appears once. A variable6 other than 0 or 1 sets no animation, and the test repeats each
    // frame.
    if (!flame.is_animation("Flame") && !flame.is_animation("Blue Flame")) {
        if (value(flame, kEffectsVariable6) == kRedFlame) {
            call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, flame.exact_x, flame.exact_y - 8,
                                                     kRedFlameStart);
            flame.set_animation("Flame");
        }
        if (value(flame, kEffectsVariable6) == kBlueFlame) {
            call_spawn_effects_all_effects_object272(frames, kSpritesLayerName, flame.exact_x, flame.exact_y - 8,
                                                     kBlueFlameStart);
            flame.set_animation("Blue Flame");
        }
    }
    grow_to_double(flame, kFlameGrowth);
    // An attack only empties the lifetime; the next line then puts the flame out in the same
    // frame.
    if (overlaps_attack(frames, flame)) set_value(flame, kEffectsVariable, 0);
    if (value(flame, kEffectsVariable) <= 0.0) put_out_flame(frames, flame);
    if (flame_reaches_player(frames, flame)) hit_player(frames, kHazardDamage);
}

void update_fire_rings(Frames& frames, Sprite& ring) {
    using namespace fire_hazards_cpp;
    ring.set_collision_mode(1);
    add_value(ring, kEffectsVariable2, sixtieths());
    ring.force_frame(kRingFrame);
    set_width(ring, ring.get_scaled_width() - kRingShrink * frame_delta);
    // The width jumps back to 90 once it reaches 40. At 60 frames a second it loses about 9 pixels
    // a frame, so the pulse repeats every six frames.
    if (ring.get_scaled_width() <= kRingSmallest) set_width(ring, kRingReset);
    keep_aspect(ring);
    // The reach is a square: 50 pixels on each axis, tested separately around the player's centre.
    if (std::abs(ring.exact_x - player_x(frames)) <= kRingReach &&
        std::abs(ring.exact_y - player_centre_y(frames)) <= kRingReach) {
        hit_player(frames, kHazardDamage);
    }
    if (value(ring, kEffectsVariable2) >= 0.0) {
        // Subtracting the interval instead of zeroing the timer keeps the half sixtieth, so at 60
        // frames a second the gaps alternate between three and four frames.
        add_value(ring, kEffectsVariable2, -kRingPuffInterval);
        const double y = ring.exact_y - 24 + random(49);
        const double x = ring.exact_x - 24 + random(49);
        call_spawn_effects_n_all_effects_object272(frames, layer_index_of(ring), x, y, kRingPuff);
        // The puff was just added to the ring's own layer, so the ring is brought forward to stay
        // in front of it.
        ring.move_to_front();
    }
}
