/*
 * Takes enemies whose health is gone from their last blow to their removal, and handles npcs that
 * are beaten and fall. Within a tick roll_enemy_drops rewards the newly dead, update_dying_enemies
 * moves on those already dying, and start_enemy_deaths then marks the new ones, so each group is
 * met in the right state. kNpcVulnerable carries the stage: above kEnemyDying an enemy can still
 * be found dead, below it the value counts down through flight to the explosion. The death style
 * decides which of these stages is shown.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace enemy_death_cpp {

constexpr int kKeyHolderToken = 1;

// The thud of a beating and of a beaten body's landing.
constexpr double kBeatenThudSound = 63;

// A beaten body's fall: its animation loops back to frame 1 from frame 5,
// which it holds once it lies.
constexpr int kBeatenLoopFrame = 5;
constexpr double kBeatenLandingShake = 6;
constexpr double kBeatenLandingShakeStrength = 12;
constexpr double kBeatenStarsAbove = 64;
constexpr double kBeatenStarsSound = 24;
constexpr double kBeatenStarsSoundRate = 2;
constexpr double kBeatenStarsSoundVolume = -3;

// "drop".
constexpr double kDropRolls = 1;
constexpr double kDropAlways = 5;
constexpr double kDropAlwaysToo = 45;
// A drop value between these two bounds is set back to 0 once hearts have been handed out; the
// lower bound is also where rolls start.
constexpr double kRollLow = 10;
constexpr double kRollHigh = 35;
constexpr double kNoHeartsFrom = 100;  // the reference object's heart reduction, in percent

// Styles.
constexpr double kStyleNormal = 0;
constexpr double kStyleSmall = 1;
constexpr double kStyleVanish = 2;
constexpr double kStyleVanishAfterFlight = 10;

constexpr double kFlightSpeed = 1500;
constexpr int kShards = 4;
constexpr int kExplosions = 5;
constexpr double kShardType = 2;

// A beaten soldier: a pause of 8 sixtieths and the beating's sound.
constexpr double kHitPauseOnBeating = 8;
constexpr double kBeatingSoundRate = 0.6;
constexpr double kBeatingSoundVolume = -2;

// True between losing the last health and start_enemy_deaths, which lowers kNpcVulnerable to
// kEnemyDying. An enemy with kNpcStompable above 1 is held back from dying even at 0 health.
bool dead(const Sprite& enemy) {
    return value(enemy, kNpcVulnerable) > kEnemyDying && value(enemy, kNpcHealth) <= 0 &&
           value(enemy, kNpcStompable) <= 1;
}

bool key_holder(const Sprite& enemy) {
    return string_to_int(get_token(string(enemy, kNpcStrData), kKeyHolderToken, token_delimiter)) == 1;
}

// Area, room and start position together identify one placed enemy, so its key can be recognised
// in the saved progress later.
std::string keymaster_key(Frames& frames, const Sprite& enemy) {
    const Sprite& level = level_controller(frames);
    return "keymaster+" + string(level, kLevelControllerStrArea) + "+" + string(level, kLevelControllerStrRoom) + "+" +
           string(enemy, kNpcStrStartPos);
}

// A killed enemy remembers its kill, when it has a counter.
void remember_kill(Frames& frames, const Sprite& enemy) {
    Hashtable& counters = keyed_counter(frames).table();
    const std::string& memory = string(enemy, kNpcStrMemory);
    // Counters are updated but not created here, so an enemy without an entry leaves no trace.
    if (counters.has_key(memory)) {
        counters.set_double(memory, 1);
    }
}

Sprite& held_flash(Frames& frames, double x, double y, int frame) {
    Sprite& flash = spawn_at(frames, create_Effects, x, y, kLayerCollisions);
    flash.force_frame(frame);
    set_value(flash, kEffectsOpacity, 125);
    set_value(flash, kEffectsSubOpacity, 500);
    return flash;
}

// The dead enemies' reward, their health counted from 0.
void drop_enemy_quads(Frames& frames) {
    // pay_overkill_quads gets no enemy argument; the selection made here tells it whom to pay for.
    select_where(
        frames, kNpcList, [](const Sprite& enemy) { return dead(enemy) && value(enemy, kNpcType) > 0; },
        [&] { pay_overkill_quads(frames, 0); });
}

void drop_heart(Frames& frames, const Sprite& enemy) {
    // Goes half the height from the origin along the enemy's own up direction. At angle 0 that is
    // 270 degrees, straight up; at angle 90 it is 360 degrees, so the heart appears to the right.
    const double a = enemy.angle + 270.0;
    const double h = enemy_half_height(enemy);
    Sprite& heart = spawn_at(frames, create_object_162, enemy.exact_x + cos_degrees(a) * h,
                             enemy.exact_y + sin_degrees(a) * h, kLayerCollisions);
    set_value(heart, kObject162Kind, kKindFloatingPickup);
    heart.set_animation("Heart");
    set_value(heart, kObject162HeartRestY, heart.exact_y);
}

// Does nothing if progress already has this enemy's key. The pickup starts at (-200, 0) and
// carries the enemy's middle as its placed position, along with the progress key it stands for.
void drop_enemy_key(Frames& frames, const Sprite& enemy) {
    const std::string key = keymaster_key(frames, enemy);
    if (progress(frames).table().has_key(key)) {
        return;
    }
    Sprite& pickup = spawn_at(frames, create_object_162, -200, 0, kLayerCollisions);
    set_value(pickup, kObject162Kind, kKindKey);
    set_value(pickup, kObject162KeyCarrierSpeed2, -800);
    set_value(pickup, kObject162KeyPlacedX, enemy.exact_x);
    set_value(pickup, kObject162KeyPlacedY, enemy.exact_y - enemy_half_height(enemy));
    set_string(pickup, kObject162StrData, key);
}

// Last stage of a death. The marker effect that names this enemy goes first, then styles below 10
// burst, shake the camera and flash, while style 10 removes the enemy without any of that.
void explode_enemy(Frames& frames, Sprite& enemy) {
    const double style = value(enemy, kNpcDeathStyle);
    each_instance(frames, kEffectsList, [&](Sprite& marker) {
        if (value(marker, kEffectsType) == kKeyMarkerEffect && value(marker, kEffectsMoveDir) == value(enemy, kNpcId)) {
            marker.destroy();
        }
    });
    const double cy = enemy.exact_y - enemy_half_height(enemy);
    if (style < kStyleVanishAfterFlight) {
        for (int i = 0; i < kExplosions; ++i) {
            const double dy = 24 - random(49);
            const double dx = 24 - random(49);
            Sprite& blast = spawn_at(frames, create_Effects, enemy.exact_x + dx, cy + dy, kLayerCollisions);
            blast.set_animation("Explosion 2");
            set_value(blast, kEffectsMoveDir, random(360));
            if (style == kStyleNormal) {
                set_value(blast, kEffectsMoveSpeed, 250 + random(151));
            } else if (style == kStyleSmall) {
                // The small style scales speed as well as size by 0.7: a draw of 50 gives 300 for
                // the normal style and 210 here.
                set_value(blast, kEffectsMoveSpeed, (250 + random(151)) * 0.7);
                blast.set_width(blast.get_scaled_width() * 0.7f);
                blast.set_height(blast.get_scaled_height() * 0.7f);
            }
        }
        set_value(camera(frames), kScrollShake, 7);
        held_flash(frames, enemy.exact_x, cy, 12);
        remember_kill(frames, enemy);
        enemy.destroy();
        add_value(enemy, kNpcVulnerable, -100);
        if (style == kStyleNormal) {
            call_play_sound_on_channel(frames, 55, 1, enemy.exact_x, -2, 44);
        } else if (style == kStyleSmall) {
            call_play_sound_on_channel(frames, 55, 1.7, enemy.exact_x, -4, 45);
        }
    } else if (style == kStyleVanishAfterFlight) {
        remember_kill(frames, enemy);
        enemy.destroy();
    }
}

void spawn_death_effects(Frames& frames, Sprite& enemy) {
    const double style = value(enemy, kNpcDeathStyle);
    const double cy = enemy.exact_y - enemy_half_height(enemy);
    for (int i = 0; i < kShards; ++i) {
        Sprite& shard = spawn_at(frames, create_Effects, enemy.exact_x, cy, kLayerCollisions);
        set_value(shard, kEffectsType, kShardType);
        shard.set_animation("Deathblock");
        // Scratch7 counts the shards from 0, so they stand 90 degrees apart. With a Scratch19 of
        // 10 the angles are 55, 145, 235 and 325.
        shard.set_angle(static_cast<float>(global(frames, kGlobalScratch7) * 90 + 45 + global(frames, kGlobalScratch19)));
        add_global(frames, kGlobalScratch7, 1);
        const float w = style == kStyleSmall ? 1.5f : 1.75f;
        const float h = style == kStyleSmall ? 2.0f : 4.0f;
        shard.set_width(static_cast<float>(shard.get_image_width()) * w);
        shard.set_height(static_cast<float>(shard.get_image_height()) * h);
        const double b = shard.angle - 90.0;
        // Read after the resize above, because each shard is pushed out from the enemy's middle by
        // its own final height.
        const double reach = shard.get_scaled_height();
        shard.set_position(std::trunc(enemy.exact_x + reach * cos_degrees(b)),
                           std::trunc(enemy.exact_y + reach * sin_degrees(b)));
    }
    if (style == kStyleNormal) {
        call_play_sound_on_channel(frames, 26, 1, enemy.exact_x, -7, 44);
        Sprite& flash = spawn_at(frames, create_Effects, enemy.exact_x, cy, kLayerCollisions);
        flash.force_frame(22);
        set_value(flash, kEffectsOpacity, 125);
        set_value(flash, kEffectsSubOpacity, 500);
        set_value(flash, kEffectsResize, -1000);
        set_value(flash, kEffectsAngle, 800);
        const float factor = 3.0f;
        flash.set_width(static_cast<float>(flash.get_image_width()) * factor);
        flash.set_height(static_cast<float>(flash.get_image_height()) * factor);
    } else if (style == kStyleSmall) {
        call_play_sound_on_channel(frames, 45, 1, enemy.exact_x, -7, 44);
        // Replaces the pause start_enemy_deaths has just set: a kNpcDeathPause of 2 gives 10 in
        // place of 16. Setting kEnemyExploding skips the flight, so the enemy bursts on the next
        // tick.
        set_global(frames, kGlobalHitPause, value(enemy, kNpcDeathPause) * 5);
        set_value(enemy, kNpcVulnerable, kEnemyExploding);
    } else if (style == kStyleVanish) {
        call_play_sound(frames, 26, 0.7, enemy.exact_x, -7);
        held_flash(frames, enemy.exact_x, cy, 12);
    }
}

}  // namespace enemy_death_cpp

// Rolls, hearts and the reset are separate passes over the dead. Because start_enemy_deaths
// follows in the same tick, an enemy goes through them once.
void roll_enemy_drops(Frames& frames) {
    using namespace enemy_death_cpp;
    drop_enemy_quads(frames);
    const bool rare = global(frames, kGlobalDifficulty) == 1;
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (!dead(enemy)) return;
        if (value(enemy, kNpcDrop) == kDropRolls) {
            set_value(enemy, kNpcDrop, kRollLow + random(41));
            // The rare-drop range replaces the roll (a second draw).
            if (rare) set_value(enemy, kNpcDrop, kRollLow + random(111));
        }
    });
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (dead(enemy) && (value(enemy, kNpcDrop) == kDropAlways || value(enemy, kNpcDrop) == kDropAlwaysToo)) {
            // Moved to the lowest roll, which passes the heart limit at any ability from 0 up.
            // This comes after the roll, so a rolled 45 is treated the same way.
            set_value(enemy, kNpcDrop, kRollLow);
        }
    });
    const double reduction = value(reference_object(frames), 10);
    if (global(frames, kGlobalDifficulty) < 2 && reduction < kNoHeartsFrom) {
        const double ability = progress(frames).number(kActiveAbility12);
        // Highest drop value that still gives a heart. Ability 0 and reduction 0 give 25 + 10 =
        // 35; ability 2 gives 47; a reduction of 50 at ability 0 gives 22.5.
        const double limit = (ability * 6 + 25) * static_cast<float>(1 - reduction / 100) + kRollLow;
        each_instance(frames, kNpcList, [&](Sprite& enemy) {
            const double drop = value(enemy, kNpcDrop);
            // Key holders leave no heart, as drop_enemy_key gives them a key in
            // update_dying_enemies.
            if (dead(enemy) && drop >= kRollLow && drop <= limit && !key_holder(enemy)) {
                drop_heart(frames, enemy);
            }
        });
    }
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (dead(enemy) && in_range(value(enemy, kNpcDrop), kRollLow, kRollHigh)) {
            // Has to wait until the hearts are out: 0 lies below kRollLow, so an earlier reset
            // would stop them.
            set_value(enemy, kNpcDrop, 0);
        }
    });
}

void update_dying_enemies(Frames& frames) {
    using namespace enemy_death_cpp;
    // Removal sets a flag and the sprite can still turn up in later passes of this tick, so the
    // flag is tested to keep a vanished enemy from flying or exploding.
    auto dying = [](const Sprite& e) { return (e.flags & FrameObject::kDestroyed) == 0 && value(e, kNpcVulnerable) <= kEnemyDying; };
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        // A pass of its own, because key_holder reads kNpcStrData and the next pass overwrites
        // that text.
        if (dying(enemy) && key_holder(enemy)) drop_enemy_key(frames, enemy);
    });
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (dying(enemy)) set_string(enemy, kNpcStrData, "");
    });
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (dying(enemy) && value(enemy, kNpcDeathStyle) == kStyleVanish) {
            remember_kill(frames, enemy);
            enemy.destroy();
        }
    });
    // Pixels covered in this frame: with a frame_delta of 1/60 the step is 25.
    const double step = frame_delta * kFlightSpeed;
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        // Flight lasts while the countdown is above kEnemyExploding; once it gets there the last
        // pass explodes the enemy in the same tick.
        if (dying(enemy) && value(enemy, kNpcVulnerable) > kEnemyExploding) {
            const double a = value(enemy, kNpcAngle);
            enemy.set_position(enemy.exact_x + cos_degrees(a) * step, enemy.exact_y + sin_degrees(a) * step);
            // The stored position has to follow the sprite, since the flight moves it directly.
            set_value(enemy, kNpcX, enemy.exact_x);
            set_value(enemy, kNpcY, enemy.exact_y);
        }
    });
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (dying(enemy) && value(enemy, kNpcVulnerable) <= kEnemyExploding) explode_enemy(frames, enemy);
    });
}

// Marks the dead as dying and starts their effects. When several die together, the hit pause of
// the last one handled stands.
void start_enemy_deaths(Frames& frames) {
    using namespace enemy_death_cpp;
    each_instance_counted(frames, kNpcList, [&](Sprite& enemy) {
        if (!dead(enemy)) return;
        set_value(enemy, kNpcVulnerable, kEnemyDying);
        set_global(frames, kGlobalHitPause, value(enemy, kNpcDeathPause) * 8);
        set_global(frames, kGlobalScratch7, 0);
        add_global(frames, kGlobalEnemyDeaths, 1);
        set_value(enemy, kNpcEnabled, 0);
        set_value(enemy, kNpcStompable, 0);
        // Comes last because it reads the shard counter reset above and, for the small style,
        // overwrites both the hit pause and kNpcVulnerable.
        spawn_death_effects(frames, enemy);
    });
}

// Starts a beating for one npc. call_filter_low_npcs takes no npc, hence the narrowed selection.
// The caller supplies the sound function, which is called with sound, rate, x and volume in that
// order.
void beat_npc(Frames& frames, Sprite& npc, void (*play_sound)(Frames&, double, double, double, double)) {
    using namespace enemy_death_cpp;
    with_npc_alone(frames, npc, [&] { call_filter_low_npcs(frames); });
    set_string(npc, kNpcStrWeaknesses, "");
    set_global(frames, kGlobalHitPause, kHitPauseOnBeating);
    play_sound(frames, kBeatenThudSound, kBeatingSoundRate, npc.exact_x, kBeatingSoundVolume);
    set_value(npc, kNpcDirection, side_of_player(frames, npc));
}

namespace enemy_death_cpp {

// The sprite list must have something selected, as the result is dereferenced without a test.
Sprite& first_beaten_sprite(Frames& frames, const BeatenSprites& sprites) {
    return static_cast<Sprite&>(*frames.list(sprites.list).first_selected());
}

// Stars appear for player character 0 and while the npc still has health. They sit 64 above the
// npc, just behind its first selected sprite, and carry that sprite's owner value so they can be
// matched to it.
void spawn_beaten_stars(Frames& frames, const BeatenSprites& sprites, const Sprite& npc) {
    if (value(player_controller(frames), kMotherCharacter) != 0 || value(npc, kNpcHealth) <= 0) return;
    Sprite& first = first_beaten_sprite(frames, sprites);
    const double x = sprites.stars_on_whole_pixels ? npc.get_x() : npc.exact_x;
    const double y = sprites.stars_on_whole_pixels ? npc.get_y() : npc.exact_y;
    Sprite& stars = spawn_at(frames, create_Effects, x, y - kBeatenStarsAbove, layer_index_of(first));
    set_value(stars, kEffectsType, kStarsEffect);
    set_value(stars, kEffectsVariable4, value(first, sprites.owner));
    stars.set_animation("Stars");
    stars.move_behind(first);
    sprites.play_sound(frames, kBeatenStarsSound, kBeatenStarsSoundRate, first.exact_x, kBeatenStarsSoundVolume);
}

}  // namespace enemy_death_cpp

// Expects the list's selection to be the sprites of this npc. While the landed value is not 1 they
// slide with it and loop; when kNpcAir reaches 0 they are held on the last frame and marked as
// landed.
void update_beaten_fall(Frames& frames, const BeatenSprites& sprites, Sprite& npc) {
    using namespace enemy_death_cpp;
    ObjectList& list = frames.list(sprites.list);
    const auto flying = [&](const Sprite& s) { return value(s, sprites.landed) != 1; };
    narrow(frames, sprites.list, flying, [&] { slide_beaten_npc(frames, npc); });
    narrow_each(
        frames, sprites.list, [&](const Sprite& s) { return flying(s) && s.get_frame() == kBeatenLoopFrame; },
        [](Sprite& s) {
            // A forced frame is held, as the landing below relies on, so the animation has to be
            // resumed to keep looping.
            s.force_frame(1);
            s.resume_animation();
        });
    if (value(npc, kNpcAir) != 0) return;
    each_selected(list, [](Sprite& s) { s.force_frame(kBeatenLoopFrame); });
    // Setting landed makes the flying test fail from the next call on, so thud, shake and stars
    // come once per fall.
    narrow(frames, sprites.list, flying, [&] {
        each_selected(list, [&](Sprite& s) { set_value(s, sprites.landed, 1); });
        sprites.play_sound(frames, kBeatenThudSound, 1, first_beaten_sprite(frames, sprites).exact_x, 0);
        shake_camera(frames, kBeatenLandingShake, kBeatenLandingShakeStrength);
        spawn_beaten_stars(frames, sprites, npc);
    });
}
