/*
 * Runs the explosives enemies throw, from set-up through flight, bounces and parries to the blast.
 * An explosive is a pair: an NPC object carries the motion, and a sprite in kChargeList, tied to
 * it by kBombSpriteOwner holding the NPC's id, carries the fuse, the bounces left and the flags.
 * The tick first sets up new explosives, then ages the sprites, then drives the NPCs, and lastly
 * lets each kind decide whether it goes off. Helpers that return false have already removed the
 * pair, so callers must stop there. Code after a removal still reads the pair, so destroyed
 * objects have to stay readable within the tick.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemies.h"
#include "game/events/mechanics/mechanics.h"
#include "runtime/layer.h"
#include "runtime/text.h"

namespace thrown_explosives_cpp {

// The kinds ("variable").
constexpr double kDefaultKind = 0;
constexpr double kGrenade = 1;  // kExplosiveBomb is 2
constexpr double kNapalm = 3;
constexpr double kEmp = 4;
constexpr double kShocker = 5;

// "set" once set up here.
constexpr double kSetUpHere = 2;

// "data" tokens.
constexpr int kBlastValue5Token = 1;
constexpr int kBlastValue6Token = 2;
constexpr int kBouncesToken = 3;
constexpr int kFuseOrPowerToken = 4;  // bomb fuse; napalm and EMP flame power; shocker damage
constexpr int kNapalmFuseToken = 6;

constexpr double kRemovedSilently = -2;  // "deathstyle"
// A roller keeps whatever horizontal speed it has; for the others drive_thrown_explosive rebuilds
// it each tick from direction and maximum speed.
constexpr double kRolls = 1;             // "roller"
constexpr double kUnseenLimit = 2;       // ticks a sprite outlives its explosive
// Upward speeds are negative, so a weaker rebound is a number closer to zero: -150 ends the
// bouncing and -300 does not.
constexpr double kReboundFloor = -200;   // a weaker rebound ends the bouncing
constexpr double kEggMinRebound = -750;
constexpr double kShockerDrop = 140;     // a fall this high sets a shocker off
constexpr double kParriedSpeedLoss = 50;
constexpr double kDeflectedEmpSpeed = 1400;
// Once an EMP is deflected its maximum speed no longer means a speed but a heading in degrees;
// this value stands outside the angles and is tested before any sine or cosine is taken.
constexpr double kStraightUp = -999;     // a deflected EMP's "maxspeed"
constexpr double kEmpGoneAboveView = 64;
constexpr double kBombUpgrade = 12;      // the stack-slot upgrade that levels the bomb
constexpr double kBlinkRed = 4;
constexpr double kBlinkPeriod = 8;

// Serves mostly as an "is there any sprite that..." test. With no sprites it returns null, so all
// such tests come out false.
template <typename Keep>
Sprite* first_where(const std::vector<Sprite*>& sprites, Keep&& keep) {
    for (Sprite* s : sprites) {
        if (keep(*s)) return s;
    }
    return nullptr;
}

// The speed check matters as well as the air flag: an explosive that is already moving upward does
// not count as landed, even if its air flag is still 0.
bool on_ground(const Sprite& e) { return value(e, kNpcAir) == 0 && value(e, kNpcSpeed2) >= 0; }

double bounce_ratio() { return (1500 + random(251)) / 1000.0; }

void smoke(Frames& frames, double x, double y) {
    spawn_at(frames, create_Effects, x, y, kLayerSprites).set_animation("Smoke 1");
}

// The thud and the smoke rising from a landing.
void land_with_smoke(Frames& frames, Sprite& e) {
    call_play_sound_all_object100_npc(frames, 13, bounce_ratio(), e.exact_x, -9);
    Sprite& puff = spawn_at(frames, create_Effects, e.exact_x, e.exact_y, kLayerSprites);
    puff.set_animation("Smoke 1");
    set_value(puff, kEffectsMoveDir, -90);
    set_value(puff, kEffectsMoveSpeed, 100);
}

// Turns by twice the horizontal speed per unit of frame_delta, so the sign of the speed gives the
// way it turns. At speed 150 and a frame_delta of 1/60 that is 5 degrees.
void spin(Sprite& e, const std::vector<Sprite*>& sprites) {
    for (Sprite* s : sprites) s->set_angle(static_cast<float>(s->angle + 2 * value(e, kNpcSpeed) * frame_delta));
}

// The blast: an emitter the level-wide effects turn into the explosion.
Sprite& blast(Frames& frames, Sprite& e) {
    // The explosive's own y is at its feet, so half the height is taken off to centre the blast on
    // its body.
    Sprite& b = spawn_at(frames, create_Randoms, e.exact_x, e.exact_y - e.get_scaled_height() * 0.5, kLayerSprites);
    set_value(b, kRandomsType, kEmitterType);
    set_value(b, kRandomsValue2, 7);
    set_value(b, kRandomsValue5, data_token(e, kBlastValue5Token));
    set_value(b, kRandomsValue6, data_token(e, kBlastValue6Token));
    return b;
}

void spawn_bomb_light(Frames& frames, Sprite& e) {
    if (progress(frames).number(kSubtractive) <= 0) return;
    Sprite& light = spawn_at(frames, create_Effects, -200, 0, kLayerSubtractive);
    set_value(light, kEffectsType, kLightEffect);
    light.set_animation("Subtractive");
    // The move direction of this light holds the NPC's id rather than an angle, which ties the
    // light to its bomb.
    set_value(light, kEffectsMoveDir, value(e, kNpcId));
    // The frame is chosen before the image size is read, since the next step scales the height in
    // proportion to that image. An image width of 0 leaves the height alone and avoids the
    // division.
    light.force_frame(1);
    if (light.get_image_width() != 0) {
        light.set_height(light.get_image_height() * (light.get_scaled_width() / light.get_image_width()));
    }
    set_value(light, kEffectsVariable6, light.get_scaled_height());
    set_value(light, kEffectsVariable, 1);
    set_value(light, kEffectsVariable8, 1);
    light.blend_color.a = 153;
}

// Runs once, at set-up: a bomb thrown before the overlay's charge reaches 1000 stays plain for its
// whole life. The flag set here is what later draws the sparks and the electric part of the blast.
void electrify_new_bomb(Frames& frames, Sprite& sprite, Sprite& e) {
    if (!progress(frames).has(kElectrifying) ||
        value(first_sprite(frames, kOverlay141List), kOverlayCharge) < 1000) {
        return;
    }
    set_value(sprite, kBombSpriteElectric, 1);
    sprite.set_animation("Bomb Elec");
    call_play_sound_all_object100_npc(frames, 83, 2.3, e.exact_x, -3);
    spawn_bomb_light(frames, e);
}

// Applies the table row for the kind, then what is special to it. The width and height stored here
// are also the base size that place_bomb_sprites divides by, so they must match the unscaled
// explosive. A kind with no row gets no animation, gravity or size.
void set_up_explosive_kind(Frames& frames, Sprite& e, Sprite& sprite) {
    struct Setup {
        double kind;
        const char* animation;
        double width;
        double height;
    };
    static constexpr Setup kSetups[] = {
        {kDefaultKind, "Default", 32, 32}, {kGrenade, "Grenade", 32, 32}, {kExplosiveBomb, "Bomb", 16, 32},
        {kNapalm, "Napalm", 48, 48},       {kEmp, "EMP", 35, 35},         {kShocker, "Shocker", 32, 32},
        {kExplosiveEgg, "Egg", 32, 32},
    };
    const double kind = value(e, kNpcVariable);
    for (const Setup& s : kSetups) {
        if (s.kind != kind) continue;
        sprite.set_animation(s.animation);
        set_value(e, kNpcMaxFall, 1500);
        set_value(e, kNpcGravity, 2000);
        set_value(e, kNpcEnabled, 1);
        set_value(e, kNpcWidth, s.width);
        set_value(e, kNpcHeight, s.height);
    }
    if (kind == kGrenade) set_value(e, kNpcMaxSpeed, 150);
    if (kind == kExplosiveBomb) {
        set_value(e, kNpcRoller, kRolls);
        set_value(e, kNpcDecelerate, 300);
        set_value(e, kNpcMoving, 1);
        set_value(sprite, kChargeFuse, data_token(e, kFuseOrPowerToken));
        electrify_new_bomb(frames, sprite, e);
    }
    if (kind == kNapalm) {
        set_value(e, kNpcMaxSpeed, 400);
        set_value(sprite, kChargeFuse, data_token(e, kNapalmFuseToken));
        // Napalm with a fuse rolls on until the fuse is spent; without one it keeps being driven
        // at its maximum speed and goes off once it is on the ground with no bounces left.
        if (value(sprite, kChargeFuse) > 0) set_value(e, kNpcRoller, kRolls);
    }
    if (kind == kShocker) {
        set_value(sprite, kChargeFuse, 500);
        // The height of the throw is the first starting point for measuring the fall, so a shocker
        // can go off on its very first landing.
        set_value(sprite, kBombSpriteFallStart, sprite.exact_y);
    }
    // Replaces the count init_thrown_explosive has just read from the data, so an egg has three
    // bounces whatever its data says.
    if (kind == kExplosiveEgg) set_value(sprite, kBombSpriteBounces, 3);
    if (kind == kDefaultKind || kind == kEmp) {
        Sprite& trail = spawn_at(frames, create_Effects, e.exact_x, e.exact_y - e.get_scaled_width() / 2.0, kLayerSprites);
        set_value(trail, kEffectsType, kExplosiveTrailEffect);
        // The trail carries the same owner id as the sprite; destroy_effects_type20_of_object
        // finds it by that id when the explosive is parried.
        set_value(trail, kEffectsVariable2, value(sprite, kBombSpriteOwner));
        trail.move_behind(sprite);
    }
}

// The owner and the bounces must be written before set_up_explosive_kind runs: the trail copies
// the owner, and the egg overrides the bounces.
void init_thrown_explosive(Frames& frames, Sprite& e) {
    Sprite& sprite = spawn_at(frames, create_object_100, value(e, kNpcX), value(e, kNpcY), kLayerSprites);
    set_value(sprite, kBombSpriteOwner, value(e, kNpcId));
    set_value(sprite, kBombSpriteBounces, data_token(e, kBouncesToken));
    set_value(e, kNpcEnabled, 1);
    set_value(e, kNpcVulnerable, 0);
    set_value(e, kNpcInvincible, 1);
    set_value(e, kNpcDecelerate, 5000);
    // Explosives sit in the NPC list themselves, and a bomb goes off on touching any NPC with this
    // at 0. Marking it as no enemy keeps a bomb from being set off by its own body or by another
    // explosive.
    set_value(e, kNpcNotEnemy, 1);
    set_value(e, kNpcAir, 1);
    set_up_explosive_kind(frames, e, sprite);
}

// Returns false when the explosive left the frame and is gone.
bool drive_thrown_explosive(Frames& frames, Sprite& e) {
    // Because the speed is rebuilt here each tick, a lasting change to a non-roller has to go into
    // its direction or its maximum speed; changing the speed alone is lost on the next tick.
    if (value(e, kNpcRoller) != kRolls) set_value(e, kNpcSpeed, value(e, kNpcDirection) * value(e, kNpcMaxSpeed));
    const double w = e.get_scaled_width();
    const double h = e.get_scaled_height();
    // The sides and the bottom are tested with a margin of the explosive's own size, so it is out
    // of sight before it goes. The top is left out, so one thrown high can come down again.
    if (e.exact_x > frames.frame_width + w || e.exact_x < -w || e.exact_y > frames.frame_height + h) {
        remove_bomb(frames, e);
        return false;
    }
    return true;
}

// Called by land_thrown_explosive, which has already stored a rebound of the fall speed divided by
// 1.5. This adjusts it for the kind and decides whether the bounce happens at all.
void bounce_thrown_explosive(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites, Sprite& first) {
    const double kind = value(e, kNpcVariable);
    if (kind == kExplosiveEgg) {
        for (Sprite* s : sprites) set_value(*s, kBombSpriteRebound, value(e, kNpcSpeed2));
    }
    // A bomb bounces half as hard as the rest. A fall at 900 gives it -300 instead of -600, and a
    // fall at 600 gives exactly -200, which is not below the floor and so ends its bouncing.
    if (kind == kExplosiveBomb) set_value(e, kNpcSpeed2, -static_cast<double>(event_div_single(value(first, kBombSpriteFallSpeed), 3)));
    if (value(e, kNpcRoller) == kRolls) {
        // probe_wall_ahead
        const double x = e.exact_x;
        // Looks two pixels ahead in the direction of travel and then puts the position back. With
        // an obstacle there the rebound becomes 0, which fails the floor check below, so a roller
        // against a wall stops bouncing.
        e.set_x(x + 2 * sign_of(value(e, kNpcSpeed)));
        if (overlaps_obstacle(frames, e)) set_value(e, kNpcSpeed2, 0);
        e.set_x(x);
    }
    if (value(e, kNpcSpeed2) < kReboundFloor) {
        set_value(e, kNpcAir, 1);
    } else {
        set_value(e, kNpcSpeed2, 0);
        for (Sprite* s : sprites) {
            // Dropping the bounces that were left marks the explosive as spent, so kinds that wait
            // for the last bounce can go off on this landing instead of lying idle.
            set_value(*s, kBombSpriteBounces, 0);
            set_value(*s, kBombSpriteLanding, 0);
        }
    }
}

// Handles two cases: sprites with bounces left send the explosive up again, and sprites with none
// get a single thud and puff. The landing flag, raised while in the air and cleared here, keeps an
// explosive at rest from smoking every tick.
void land_thrown_explosive(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    std::vector<Sprite*> bouncing;
    for (Sprite* s : sprites) {
        if (value(*s, kBombSpriteBounces) > 0) bouncing.push_back(s);
    }
    if (once(frames, LevelMarker::kExplosiveRebound, !bouncing.empty())) {
        land_with_smoke(frames, e);
        // The impact speed comes from the sprite because update_thrown_explosive copied it there
        // on the last tick in the air; the NPC's own vertical speed need not survive the landing.
        set_value(e, kNpcSpeed2, -static_cast<double>(event_div_single(value(*bouncing[0], kBombSpriteFallSpeed), 1.5)));
        for (Sprite* s : bouncing) {
            add_value(*s, kBombSpriteBounces, -1);
            set_value(*s, kBombSpriteLanding, 0);
        }
        bounce_thrown_explosive(frames, e, sprites, *bouncing[0]);
    }
    for (Sprite* s : sprites) {
        if (value(*s, kBombSpriteBounces) != 0 || value(*s, kBombSpriteLanding) == 0) continue;
        land_with_smoke(frames, e);
        set_value(*s, kBombSpriteLanding, 0);
    }
}

// Kinds 0 and 6: a wrench swing or spin sends it back whence it came.
void parry_thrown_explosive(Frames& frames, Sprite& sprite, Sprite& e) {
    // The flag allows one parry per throw, so a hit box that stays over the sprite for several
    // ticks does not turn it back and forth.
    if (value(sprite, kBombSpriteParried) != 0 || !wrench_hit_box_over(frames, sprite)) return;
    call_parry_all_object100_npc_randoms(frames, sprite.exact_x, sprite.exact_y);
    set_value(sprite, kBombSpriteParried, 1);
    set_value(e, kNpcDirection, -value(e, kNpcDirection));
    set_value(e, kNpcSpeed2, -value(e, kNpcSpeed2));
    set_value(e, kNpcAir, 1);
    // The loss is taken from the maximum speed, since drive_thrown_explosive computes the next
    // speed from it. A throw at 400 returns at 350.
    add_value(e, kNpcMaxSpeed, -kParriedSpeedLoss);
    destroy_effects_type20_of_object(frames, sprite);
}

// Returns false when the explosive is gone.
bool update_default_explosive(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    // With one bounce left, the first landing takes the count to 0 but also sends it up, so this
    // test fails until the next landing. If that rebound was too weak, the speed is 0 and the
    // blast follows on the same tick.
    if (on_ground(e) && first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBounces) == 0; })) {
        blast(frames, e);
        remove_bomb(frames, e);
        return false;
    }
    for (Sprite* s : sprites) parry_thrown_explosive(frames, *s, e);
    return true;
}

// Called every tick for an electrified bomb, after its spark counter has grown. A visible spark
// costs 5 of the counter and the remainder is kept, so the average rate holds on uneven ticks; at
// most one appears per call.
void spark_electrified_bomb(Frames& frames, Sprite& sprite, double s_factor) {
    Sprite& field = spawn_at(frames, create_Effects, sprite.exact_x, sprite.exact_y, kLayerSprites);
    set_value(field, kEffectsType, kElectricFieldEffect);
    set_value(field, kEffectsVariable, 64);
    field.set_visible(false);
    if (value(sprite, kBombSpriteElecSparks) >= 5) {
        // The offsets are drawn in statements of their own because C++ leaves the order of
        // argument evaluation open; this fixes which draw goes to which axis.
        const double dy = random(41);
        const double dx = random(41);
        Sprite& spark = spawn_at(frames, create_Effects, sprite.exact_x - 20 + dx, sprite.exact_y - 20 + dy, kLayerFront);
        set_value(spark, kEffectsOpacity, 150);
        set_value(spark, kEffectsSubOpacity, 1000);
        spark.force_frame(68 + random(3));
        spark.set_angle(static_cast<float>(random(4) * 90));
        add_value(sprite, kBombSpriteElecSparks, -5);
    }
    Sprite& front = spawn_at(frames, create_Effects, sprite.exact_x, sprite.exact_y, kLayerFront);
    set_value(front, kEffectsType, kElectricFieldEffect);
    set_value(front, kEffectsVariable, s_factor * 32);
    front.set_visible(false);
}

// Runs after remove_bomb, reading the position and the electric flag from the destroyed sprite.
// The ring grows with the factor: at 2 its text holds a resize of 4000 and 0.4 for width and
// height.
void spawn_bomb_blast_extras(Frames& frames, Sprite& sprite, double s_factor) {
    if (value(sprite, kBombSpriteElectric) == 1) {
        call_play_sound_all_object100_npc(frames, 83, 0.75, sprite.exact_x, -7);
        call_spawn_effects_all_object100_npc(frames, "Sprites", sprite.exact_x, sprite.exact_y,
                                             "AnimFrame,7,#Opacity,150,#SubOpacity,1600,#Resize," +
                                                 number_to_string(s_factor * 2000) + ",Width*," +
                                                 number_to_string(s_factor * 0.2) + ",Height*," +
                                                 number_to_string(s_factor * 0.2) + ",Back");
        Sprite& burst = spawn_at(frames, create_Effects, sprite.exact_x, sprite.exact_y, kLayerFront);
        set_value(burst, kEffectsType, kElectricBurstEffect);
        set_value(burst, kEffectsVariable, 3);
        set_value(burst, kEffectsVariable3, 40);
        burst.set_width(0);
        burst.set_height(0);
    }
    if (progress(frames).number(kSubtractive) > 0) {
        call_spawn_subtractive_effect_all_object100_npc(frames, sprite.exact_x, sprite.exact_y, 3);
    }
}

// Everything that can set the bomb off puts the fuse to 0 and comes before the check for a spent
// fuse, so the bomb explodes on the same tick. Moving one of these steps below that check would
// delay it by a tick.
bool update_bomb(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    // A slow bomb keeps its current angle instead of creeping round.
    if (value(e, kNpcSpeed) > 100 || value(e, kNpcSpeed) < -100) spin(e, sprites);
    const bool live = !first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBlowUp) != 0; });
    if (live) {
        // Catchers reach twice as far as the bomb.
        const float w = e.get_scaled_width();
        const float h = e.get_scaled_height();
        e.set_width(w * 2);
        e.set_height(h * 2);
        each_instance(frames, kObject162List, [&](Sprite& catcher) {
            // Of the explosives this pass runs on.
            std::vector<Sprite*> caught;
            each_selected(frames.list(kNpcList), [&](Sprite& npc) {
                if (npc.overlaps(catcher)) caught.push_back(&npc);
            });
            // stop_bomb_at_catcher
            if (caught.empty() || value(catcher, kObject162Kind) != kKindBoulder ||
                value(catcher, kObject162BoulderStopsBombs) != 1 || value(catcher, kObject162BoulderOrbits) != 0) {
                return;
            }
            for (Sprite* npc : caught) {
                set_value(*npc, kNpcSpeed, 0);
                set_value(*npc, kNpcMaxSpeed, 0);
            }
            if (value(catcher, kObject162BoulderSetsBombsOff) == 1) {
                for (Sprite* s : sprites) set_value(*s, kChargeFuse, 0);
            }
        });
        e.set_width(w);
        e.set_height(h);
    }
    for (Sprite* s : sprites) {
        if (value(*s, kBombSpriteBlowUp) != 0) continue;
        // The sprite is tested, not the NPC, so the doubled size used for the catchers plays no
        // part here.
        if (first_overlapping_instance_where(frames, kNpcList, *s,
                                             [](const Sprite& npc) { return value(npc, kNpcNotEnemy) == 0; }) != nullptr) {
            set_value(*s, kChargeFuse, 0);
        }
    }
    // The data is read again for the full length of the fuse, as the sprite holds only what
    // remains. With a fuse of 180 the blinking starts at 60 left.
    const double fuse = data_token(e, kFuseOrPowerToken);
    const bool late = first_where(sprites, [&](const Sprite& s) {
        return value(s, kChargeFuse) <= static_cast<double>(event_div_single(fuse, 3));
    }) != nullptr;
    if (late) {
        for (Sprite* s : sprites) add_value(*s, kBombSpriteBlink, sixtieths());
        // blink_bomb
        const bool red = first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBlink) >= kBlinkRed; });
        if (once(frames, LevelMarker::kBombBlinkRed, red)) {
            for (Sprite* s : sprites) {
                if (value(*s, kBombSpriteBlink) >= kBlinkRed) s->blend_color.set(255, 0, 0, s->blend_color.a);
            }
        }
        for (Sprite* s : sprites) {
            if (value(*s, kBombSpriteBlink) < kBlinkPeriod) continue;
            // Subtracting the period rather than zeroing keeps the overshoot, so the rhythm stays
            // even. A cycle is 8 sixtieths: plain below 4, red from 4 until it wraps. The alpha is
            // carried through both changes.
            add_value(*s, kBombSpriteBlink, -kBlinkPeriod);
            s->blend_color.set(255, 255, 255, s->blend_color.a);
        }
    }
    // The bomb's level: the active stack slots holding its upgrade, at least 1.
    set_global(frames, kGlobalScratch11, 0);
    call_refresh_stack_slots_all_object100_npc(frames, kBombUpgrade);
    // One slot counts as level 2 and none as level 1, while higher counts stand as they are. The
    // order matters: with the two tests swapped, a count of 0 would become 1 and then 2.
    if (global(frames, kGlobalScratch11) == 1) set_global(frames, kGlobalScratch11, 2);
    if (global(frames, kGlobalScratch11) == 0) set_global(frames, kGlobalScratch11, 1);
    const double level = global(frames, kGlobalScratch11);
    // The electric size factor follows the bomb's level.
    const double s_factor = level;
    Sprite* spent = first_where(sprites, [](const Sprite& s) { return value(s, kChargeFuse) <= 0; });
    if (spent != nullptr) {
        Sprite& b = blast(frames, e);
        set_value(b, kRandomsValue12, level);
        // The level sets the size of the blast: 48 at level 1, 96 at level 2, 144 at level 3.
        b.set_width(static_cast<float>(level * 48));
        b.set_height(static_cast<float>(level * 48));
        remove_bomb(frames, e);
        for (Sprite* s : sprites) spawn_bomb_blast_extras(frames, *s, s_factor);
        return false;
    }
    // splash_bomb
    const bool in_water = first_overlapping_instance_where(frames, kObject162List, e, [&](const Sprite& w) {
                              return value(w, kObject162Kind) == kKindPlatform &&
                                     w.exact_y + e.get_scaled_height() / 2.0 <= e.exact_y;
                          }) != nullptr;
    if (in_water && first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteSplashed) == 0; })) {
        // The splash happens once, but the lower limits stay for the rest of the bomb's life: the
        // maximum fall drops from 1500 to 250.
        set_value(e, kNpcMaxSpeed, 200);
        set_value(e, kNpcMaxFall, 250);
        for (Sprite* s : sprites) set_value(*s, kBombSpriteSplashed, 1);
        call_play_sound_all_object100_npc(frames, 53, 1.25, e.exact_x, 0);
        Sprite& splash = spawn_at(frames, create_Randoms, e.exact_x, e.exact_y - e.get_scaled_height() / 2.0, kLayerSprites);
        set_value(splash, kRandomsType, kEmitterType);
        set_value(splash, kRandomsValue2, 5);
        set_value(splash, kRandomsValue12, level);
        set_value(splash, kRandomsValue5, 0.75);
    }
    for (Sprite* s : sprites) {
        if (value(*s, kBombSpriteElectric) != 1) continue;
        add_value(*s, kBombSpriteElecSparks, sixtieths());
        spark_electrified_bomb(frames, *s, s_factor);
    }
    return true;
}

// A spark within `spread` pixels either way of `at`, on `layer`: one of three
// frames at a random quarter turn, one and a half times its size.
void spawn_bomb_spark(Frames& frames, const Sprite& at, int spread, int layer) {
    // With a spread of 5 the draw runs from 0 to 10, and taking it from the spread gives -5 to 5.
    const double dy = random(2 * spread + 1);
    const double dx = random(2 * spread + 1);
    Sprite& spark = spawn_at(frames, create_Effects, at.exact_x + spread - dx, at.exact_y + spread - dy, layer);
    spark.force_frame(68 + random(3));
    set_value(spark, kEffectsOpacity, 200);
    set_value(spark, kEffectsSubOpacity, 1600);
    spark.set_angle(static_cast<float>(random(4) * 90));
    spark.set_width(spark.get_scaled_width() * 1.5f);
    spark.set_height(spark.get_scaled_height() * 1.5f);
}

// Runs after the napalm or EMP has been removed and still reads both objects. It sends out two
// flames, one with 500 and one with -500, and hands each the power from the data along with the
// whole data string.
void spawn_napalm_flames(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    if (sprites.empty() || value(*sprites[0], kBombSpriteOwner) != value(e, kNpcId)) return;
    const Sprite& s = *sprites[0];
    for (const double spread : {500.0, -500.0}) {
        Sprite& flame = spawn_at(frames, create_Randoms, s.exact_x, s.get_box_edge(3), kLayerSprites);
        set_value(flame, kRandomsType, kEmitterType);
        set_value(flame, kRandomsValue2, 11);
        set_value(flame, kRandomsValue6, 60);
        set_value(flame, kRandomsValue7, data_token(e, kFuseOrPowerToken));
        set_string(flame, kRandomsStrString, string(e, kNpcStrData));
        set_value(flame, kRandomsValue3, spread);
    }
}

// Returns false when the EMP is gone.
bool update_emp(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    // This comes before the deflecting loop, so an EMP hit this tick starts its new flight on the
    // next one.
    if (first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteParried) == 1; })) {
        // fly_deflected_emp
        const double heading = value(e, kNpcMaxSpeed);
        const double step = kDeflectedEmpSpeed * frame_delta;
        if (heading == kStraightUp) {
            e.set_y(e.exact_y - step);
        } else {
            e.set_position(e.exact_x + cos_degrees(heading) * step, e.exact_y + sin_degrees(heading) * step);
        }
        // The stored coordinates must follow the moved object, because place_bomb_sprites
        // positions the sprite from them and would otherwise leave it behind.
        set_value(e, kNpcX, e.exact_x);
        set_value(e, kNpcY, e.exact_y);
        if (e.exact_y < reference_object(frames).exact_y - kEmpGoneAboveView) {
            remove_bomb(frames, e);
            for (Sprite* s : sprites) destroy_effects_type20_of_object(frames, *s);
            return false;
        }
    }
    for (Sprite* s : sprites) {
        // deflect_emp
        if (value(*s, kBombSpriteParried) != 0 || value(*s, kChargeFuse) > 0 || !wrench_hit_box_over(frames, *s)) continue;
        call_parry_all_object100_npc_randoms(frames, s->exact_x, s->exact_y);
        set_value(*s, kBombSpriteParried, 1);
        set_value(e, kNpcDirection, -value(e, kNpcDirection));
        set_value(e, kNpcAir, 1);
        set_value(e, kNpcEnabled, 0);
        set_value(e, kNpcMaxSpeed, kStraightUp);
        destroy_effects_type20_of_object(frames, *s);
    }
    for (Sprite* s : sprites) {
        if (value(*s, kBombSpriteSparks) < 4) continue;
        add_value(*s, kBombSpriteSparks, -4);
        const Sprite& first = *sprites[0];
        const int layer = first.layer != nullptr ? first.layer->index : kLayerSprites;
        spawn_bomb_spark(frames, first, 5, layer);
    }
    return true;
}

// An EMP first runs its flight, parry and sparks, then shares the landing and blast rules of
// napalm.
bool update_napalm_or_emp(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    if (value(e, kNpcVariable) == kEmp) {
        for (Sprite* s : sprites) add_value(*s, kBombSpriteSparks, sixtieths());
        if (!update_emp(frames, e, sprites)) return false;
    }
    if (on_ground(e)) {
        for (Sprite* s : sprites) {
            // Both the bounces and the fuse have to be used up, and only on the ground. A fuse
            // that runs out in mid-air therefore waits for the landing.
            if (value(*s, kBombSpriteBounces) <= 0 && value(*s, kChargeFuse) <= 0) set_value(*s, kBombSpriteBlowUp, 1);
        }
    }
    if (first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBlowUp) == 1; })) {
        blast(frames, e);
        remove_bomb(frames, e);
        spawn_napalm_flames(frames, e, sprites);
        return false;
    }
    return true;
}

bool update_shocker(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    for (Sprite* s : sprites) {
        if (value(*s, kBombSpriteSparks) < 8) continue;
        add_value(*s, kBombSpriteSparks, -8);
        spawn_bomb_spark(frames, e, 30, kLayerSprites);
    }
    if (value(e, kNpcAir) == 0) {
        set_value(e, kNpcSpeed2, 0);
        // land_shocker
        for (Sprite* s : sprites) {
            // The fall is measured before the starting height is renewed; in the other order the
            // difference would be 0. A sprite that goes from y 300 to 440 has dropped 140 and goes
            // off, while 439 does not.
            if (s->exact_y - value(*s, kBombSpriteFallStart) >= kShockerDrop) set_value(*s, kBombSpriteBlowUp, 1);
        }
        for (Sprite* s : sprites) set_value(*s, kBombSpriteFallStart, s->exact_y);
    }
    for (Sprite* s : sprites) {
        if (value(*s, kChargeFuse) <= 0) set_value(*s, kBombSpriteBlowUp, 1);
    }
    // Checked on every tick of contact and before the blast, so the tick on which the shocker goes
    // off can still hurt the player.
    if (e.overlaps(player_controller(frames))) hit_player(frames, data_token(e, kFuseOrPowerToken));
    if (first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBlowUp) == 1; })) {
        blast(frames, e);
        Sprite& puff = spawn_at(frames, create_Randoms, e.exact_x, e.exact_y - 64, kLayerFront);
        set_value(puff, kRandomsType, kEmitterType);
        set_value(puff, kRandomsValue2, 10);
        set_value(puff, kRandomsValue3, -90);
        set_value(puff, kRandomsValue4, 800);
        set_value(puff, kRandomsValue5, 256);
        set_value(puff, kRandomsValue6, 1.5);
        set_string(puff, kRandomsStrString, "Blue Puff");
        remove_bomb(frames, e);
        return false;
    }
    return true;
}

bool update_egg(Frames& frames, Sprite& e, const std::vector<Sprite*>& sprites) {
    // Lifts a weak rebound to -750 and leaves a strong one alone: a fall at 900 gives -600, which
    // is raised, while a fall at 1500 gives -1000, which stays.
    if (value(e, kNpcAir) == 1 &&
        first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteRebound) > kEggMinRebound; })) {
        set_value(e, kNpcSpeed2, kEggMinRebound);
        // Storing the raised value makes this happen once per rebound. Otherwise the condition
        // would hold on every tick in the air and the egg would never come down.
        for (Sprite* s : sprites) set_value(*s, kBombSpriteRebound, kEggMinRebound);
    }
    bool burst = on_ground(e);
    if (e.overlaps(player_controller(frames))) {
        burst = true;
        // Touching the player cancels the remaining bounces, so the egg bursts at once, even in
        // the air.
        for (Sprite* s : sprites) set_value(*s, kBombSpriteBounces, 0);
    }
    set_global(frames, kGlobalCounter, burst ? 1 : 0);
    if (burst && first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBounces) <= 0; })) {
        blast(frames, e);
        remove_bomb(frames, e);
        return false;
    }
    // parry_egg
    for (Sprite* s : sprites) parry_thrown_explosive(frames, *s, e);
    return true;
}

// The order is part of the logic: wall, fall speed, landing, platform and obstacle come first,
// since the code for the kind judges by the bounces, fuse and speeds they leave behind.
void update_thrown_explosive(Frames& frames, Sprite& e) {
    std::vector<Sprite*> sprites = bomb_sprites(frames, e);
    if (value(e, kNpcDeathStyle) == kRemovedSilently || value(e, kNpcHealth) <= 0) {
        remove_bomb(frames, e);
        return;
    }
    const double kind = value(e, kNpcVariable);
    const bool rolls = value(e, kNpcRoller) == kRolls;
    // A shocker marks its sprites as wall-proof in its own branch below, so after its first update
    // walls no longer turn it round or slow it.
    Sprite* walled = first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteWallProof) == 0; });
    if (value(e, kNpcColliding) != 0 && walled != nullptr) {
        if (!rolls) {
            set_value(e, kNpcSpeed, -value(e, kNpcSpeed));
            // The direction is turned along with the speed because the next drive derives the
            // speed from it.
            set_value(e, kNpcDirection, -value(e, kNpcDirection));
        }
        call_play_sound_all_object100_npc(frames, 13, bounce_ratio(), e.exact_x, -3);
        smoke(frames, walled->exact_x, walled->exact_y);
        // Each wall takes half the maximum speed, so napalm goes from 400 to 200 to 100. Eggs keep
        // theirs, and rollers do not use it for their speed.
        if (!rolls && kind != kExplosiveEgg) set_value(e, kNpcMaxSpeed, event_div_single(value(e, kNpcMaxSpeed), 2));
    }
    if (value(e, kNpcSpeed2) < 0) {
        e.set_y(e.exact_y - 2);
        e.set_y(e.exact_y + 2);
    }
    // Must come before the landing check, which needs the speed from the last tick in the air and
    // the landing flag raised here.
    if (value(e, kNpcAir) != 0) {
        for (Sprite* s : sprites) {
            set_value(*s, kBombSpriteFallSpeed, value(e, kNpcSpeed2));
            set_value(*s, kBombSpriteLanding, 1);
        }
    }
    if (on_ground(e)) land_thrown_explosive(frames, e, sprites);
    // snap_explosive_to_platform
    Sprite* carrier = first_overlapping_instance_where(frames, kSolidBlockList, e,
                                                       [](const Sprite& b) { return value(b, kSolidBlockMark) == 1; });
    // Sets the feet on the block's top edge, in the stored coordinates as well as in the object's
    // position, so both agree for the obstacle test that follows.
    if (carrier != nullptr) {
        set_value(e, kNpcY, carrier->get_box_edge(1));
        e.set_y(nearest_int(value(e, kNpcY)));
    }
    // An explosive stuck inside an obstacle is treated as spent, so its kind can end it instead of
    // leaving it wedged there. A bomb explodes on this same tick.
    if (overlaps_obstacle(frames, e)) {
        for (Sprite* s : sprites) {
            set_value(*s, kChargeFuse, 0);
            set_value(*s, kBombSpriteBounces, 0);
        }
    }
    bool kept = true;
    if (kind == kDefaultKind) {
        spin(e, sprites);
        kept = update_default_explosive(frames, e, sprites);
    } else if (kind == kExplosiveBomb) {
        for (Sprite* s : sprites) set_value(*s, kBombSpriteLook, 2);
        kept = update_bomb(frames, e, sprites);
    } else if (kind == kNapalm || kind == kEmp) {
        spin(e, sprites);
        for (Sprite* s : sprites) set_value(*s, kBombSpriteLook, 3);
        kept = update_napalm_or_emp(frames, e, sprites);
    } else if (kind == kShocker) {
        spin(e, sprites);
        for (Sprite* s : sprites) {
            set_value(*s, kBombSpriteWallProof, 1);
            add_value(*s, kBombSpriteSparks, sixtieths());
        }
        set_value(e, kNpcMoving, 1);
        kept = update_shocker(frames, e, sprites);
    } else if (kind == kExplosiveEgg) {
        spin(e, sprites);
        set_global(frames, kGlobalCounter, 0);
        kept = update_egg(frames, e, sprites);
    }
    if (!kept) return;
    // Counts down for every kind, fused or not, and does not stop at 0, so fuse tests must use "at
    // or below 0" and never equality.
    for (Sprite* s : sprites) add_value(*s, kChargeFuse, -sixtieths());
    place_bomb_sprites(e, sprites);
    // A sprite still marked to blow up at this point takes the explosive away without a blast, as
    // the branches that make one have already returned.
    if (first_where(sprites, [](const Sprite& s) { return value(s, kBombSpriteBlowUp) > 0; })) remove_bomb(frames, e);
}

}  // namespace thrown_explosives_cpp

// The NPC's y is at its feet and the sprite's is at its centre, hence the half height. The sprite
// is twice its image size times the bomb's current scale: a 16-pixel image is 32 wide on a 32-wide
// bomb, and 64 if that bomb is doubled.
void place_bomb_sprites(Sprite& bomb, const std::vector<Sprite*>& sprites) {
    const double x = nearest_int(value(bomb, kNpcX));
    const double y = nearest_int(value(bomb, kNpcY)) - bomb.get_scaled_height() * 0.5;
    for (Sprite* s : sprites) {
        s->set_position(x, y);
        s->set_width(static_cast<float>(s->get_image_width() * 2 * event_div(bomb.get_scaled_width(), value(bomb, kNpcWidth))));
        s->set_height(
            static_cast<float>(s->get_image_height() * 2 * event_div(bomb.get_scaled_height(), value(bomb, kNpcHeight))));
    }
}

std::vector<Sprite*> bomb_sprites(Frames& frames, const Sprite& bomb) {
    // Every bomb asks several times a tick: a walk of every bomb's sprites
    // for each would make a crowd of bombs cost the square of its size.
    static InstancesByValue by_owner(kChargeList, kBombSpriteOwner);
    std::vector<Sprite*> out;
    by_owner.each(frames, value(bomb, kNpcId), [&](Sprite& s) {
        // A sprite destroyed earlier in the tick can still be in the index, so it is filtered out
        // here; callers may treat an empty result as "this explosive is gone".
        if ((s.flags & FrameObject::kDestroyed) == 0) out.push_back(&s);
    });
    return out;
}

// The sprites are collected before anything is destroyed. The trail is not part of the pair and
// has to be removed separately.
void remove_bomb(Frames& frames, Sprite& bomb) {
    std::vector<Sprite*> sprites = bomb_sprites(frames, bomb);
    bomb.destroy();
    for (Sprite* s : sprites) s->destroy();
}

bool wrench_hit_box_over(Frames& frames, const FrameObject& object) {
    return first_overlapping_instance_where(frames, kRandomsList, object, [](const Sprite& r) {
               return value(r, kRandomsType) == kHitBoxType && in_range(value(r, kRandomsValue6), kWrenchSpin, kWrenchSwing);
           }) != nullptr;
}

// Splits the string again on every call and returns whole numbers only. It keeps working after the
// NPC has been destroyed, which the napalm flames depend on.
int data_token(const Sprite& npc, int n) { return string_to_int(get_token_default(string(npc, kNpcStrData), n)); }

// The object passed in must be the bomb's sprite, not its NPC, because the owner id is read from
// it.
void destroy_effects_type20_of_object(Frames& frames, const FrameObject& object) {
    each_instance(frames, kEffectsList, [&](Sprite& trail) {
        if (value(trail, kEffectsType) == kExplosiveTrailEffect && value(trail, kEffectsVariable2) == value(object, kBombSpriteOwner)) {
            trail.destroy();
        }
    });
}

void destroy_effects_of_type(Frames& frames, double type) {
    each_instance(frames, kEffectsList, [type](Sprite& e) {
        if (value(e, kEffectsType) == type) e.destroy();
    });
}

void destroy_effects_of_type_12(Frames& frames) { destroy_effects_of_type(frames, kThrownDebrisEffect); }

void update_thrown_explosives(Frames& frames) {
    using namespace thrown_explosives_cpp;
    if (!flag(frames, LevelFlag::kThrownExplosives)) return;
    ObjectList& selected = frames.list(kNpcList);
    each_selected_counted(frames, selected, [&](Sprite& e) {
        if (value(e, kNpcSet) != kEnemySetUp) return;
        // Marking it as set up keeps the explosive from getting a second sprite on the next tick.
        set_value(e, kNpcSet, kSetUpHere);
        init_thrown_explosive(frames, e);
    });
    // A sprite whose explosive is gone disappears on the second tick.
    each_instance(frames, kChargeList, [](Sprite& s) { add_value(s, kBombSpriteUnseen, 1); });
    each_instance(frames, kChargeList, [](Sprite& s) {
        if (value(s, kBombSpriteUnseen) >= kUnseenLimit) s.destroy();
    });
    auto live = [](const Sprite& e) { return (e.flags & FrameObject::kDestroyed) == 0; };
    // All explosives are driven before any is updated, so bounces, wall hits and spin work with
    // this tick's speed.
    each_selected(selected, [&](Sprite& e) {
        std::vector<Sprite*> sprites = bomb_sprites(frames, e);
        for (Sprite* s : sprites) set_value(*s, kBombSpriteUnseen, 0);
        if (live(e) && !sprites.empty()) drive_thrown_explosive(frames, e);
    });
    each_selected(selected, [&](Sprite& e) {
        // The sprites are looked up again because the drive, or an explosive updated earlier in
        // this loop, may have removed this one in the meantime.
        if (live(e) && !bomb_sprites(frames, e).empty()) update_thrown_explosive(frames, e);
    });
}
