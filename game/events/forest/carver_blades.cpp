// The carver's blades, with the blade parts selected: their spin and its
// whirring loop, the carver open to hits while a blade stands in its
// window, the sparks and glows that ride along, the cut of fast blades,
// and the parries of hits, explosives and shots that reach a blade.
#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/forest_enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_blades_cpp {

using forest_enemies::heading_between;

// The cooldowns ("bladeshitable" above kBladesReady) that a hit on the
// carver and the parries start.
constexpr double kCarverHitCooldown = 16;
// "bladeshitwait" after the carver has been hit: the parries wait.
constexpr double kCarverHitWait = 20;

// The carver is open to hits while a blade's spin stands in [45, 248).
constexpr double kWindowFrom = 45;
constexpr double kWindowTo = 248;
constexpr const char* kOpenWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr double kGlowEvery = 0.5;
constexpr const char* kGlowOuter = "AnimFrame,12,Width*,0.4,Height*,0.4,#Opacity,50,#SubOpacity,300,#Type,-62";
constexpr const char* kGlowInner =
    "AnimFrame,7,Width*,0.3,Height*,0.3,#SubOpacity,400,#Resize,240,Filter,255,#Type,-62";

// Blades this fast throw sparks and cut the player.
constexpr double kFastBlades = 400;
constexpr double kSparkEvery = 12;
constexpr double kSparkCarry = 8;
constexpr const char* kSpark =
    "Animation,Default2,AnimFrame,28,#Type,-61,Filter,5766399,Width*,0.8,Height*,0.8,"
    "#Resize,800,#Opacity,150,#SubOpacity,1500,Back,Angle,";
constexpr double kCutDamage = 15;
constexpr double kCutReachBeyondImage = 30;
// The return to rest: the share of the angle left that goes each second.
constexpr double kSettleRate = 2.5;

// The whirring loop on its own channel: its sound and level, and the speed
// at which it plays at its own pitch.
constexpr int kBladeChannel = 2;
constexpr int kBladeLoop = 88;
constexpr double kBladeLoopDb = -5;
constexpr float kPitchSpeed = 2000;

// The parries: how close a blade must be to what reaches it, and what each
// kind of parry leaves (cooldown, spin in degrees a second). The blades
// brake hard afterwards.
constexpr double kHitBoxReach = 180;
constexpr double kShotReach = 130;
constexpr double kBombShotReach = 160;
constexpr double kBlastHitCooldown = 20;
constexpr double kBlastHitSpin = 600;
constexpr double kWrenchHitCooldown = 15;
constexpr double kWrenchHitSpin = 420;
constexpr double kShotCooldown = 6;
constexpr double kShotSpin = 350;
constexpr double kBombShotSpin = 400;
constexpr double kParryBrake = 2400;
// Hit boxes of these damage kinds knock the blades.
constexpr double kFirstKnockingDamage = 2;
constexpr double kLastKnockingDamage = 6;
// A thrown explosive (Object100 of this look) that a blade defuses.
constexpr double kThrownBomb = 2;
// The spark of a parry: 70 pixels from the blade toward what it struck,
// scattered over 64 pixels.
constexpr double kParrySparkReach = 70;
constexpr double kParrySparkScatter = 32;
constexpr const char* kParrySpark = "Animation,Explosion 1";
constexpr int kParrySound = 20;
constexpr double kParrySoundDb = -2;

bool carver_open(const FrameObject& npc) { return is_carver_npc(npc) && value(npc, kNpcVulnerable) == 1; }
bool carver_just_hit(const FrameObject& npc) { return is_carver_npc(npc) && value(npc, kNpcVulnerable) < 0; }

ObjectList& blades(Frames& frames) { return frames.list(kPartList); }
Sprite& first_blade(Frames& frames) { return static_cast<Sprite&>(*blades(frames).first_selected()); }

bool any_blade(Frames& frames, const auto& test) {
    bool found = false;
    each_selected(blades(frames), [&](Sprite& blade) { found = found || test(blade); });
    return found;
}

void close_carver(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& carver) {
        if (value(carver, kNpcVulnerable) != 1) return;
        set_value(carver, kNpcVulnerable, 0);
        set_string(carver, kNpcStrWeaknesses, "");
    });
}

void spawn_glows(Frames& frames) {
    const Sprite* open = first_instance_where(frames, kNpcList, carver_open);
    if (open == nullptr) return;
    const double y = open->exact_y - enemy_half_height(*open);
    call_spawn_effects_all_object69_npc(frames, "Front", open->exact_x, y, kGlowOuter);
    call_spawn_effects_all_object69_npc(frames, "Front", open->exact_x, y, kGlowInner);
}

// The n-th effect of that type on the n-th selected instance of the list,
// counting round it, raised by `rise(instance)`.
template <typename Rise>
void follow(Frames& frames, double type, int list, Rise rise) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, type), [&] {
        each_selected_pair(frames.list(kEffectsList), frames.list(list), [&](Sprite& effect, Sprite& owner) {
            effect.set_position(owner.exact_x, owner.exact_y - rise(owner));
        });
    });
}

// The carver can be hit exactly while the blades are not busy and one of
// them stands in the window; a hit starts a cooldown.
void update_vulnerability(Frames& frames) {
    Store w = working(frames);
    close_carver(frames);
    if (w.number(kBladesHitable) >= kBladesReady) {
        ObjectList& npcs = frames.list(kNpcList);
        if (first_instance_where(frames, kNpcList, carver_just_hit) != nullptr)
            w.set(kBladesHitable, kCarverHitCooldown);
        close_carver(frames);
        const bool in_window = any_blade(frames, [](const Sprite& blade) {
            const double spin = value(blade, kCarverPartSpin);
            return spin >= kWindowFrom && spin < kWindowTo;
        });
        if (in_window) {
            each_selected(npcs, [](Sprite& carver) {
                if (value(carver, kNpcVulnerable) != 0) return;
                set_value(carver, kNpcVulnerable, 1);
                set_string(carver, kNpcStrWeaknesses, kOpenWeaknesses);
            });
        }
    }
    if (every(frames, LevelTimer::kCarverGlows, kGlowEvery)) spawn_glows(frames);
    follow(frames, kCarverGlowEffect, kNpcList, [](const Sprite& carver) { return enemy_half_height(carver); });
}

// ---------------------------------------------------------------------------
// Parries.

// Whether some selected blade lies within `reach` of its partner among the
// selected instances of the list (measured to the partner's box centre, or
// to its position); the blades that do stay selected, the others leave.
bool keep_blades_near(Frames& frames, int list, double reach, bool to_box_centre) {
    auto near = paired_with(frames.list(list), [&](const FrameObject& blade, const FrameObject& other) {
        const double x = to_box_centre ? box_centre_x(other) : other.exact_x;
        const double y = to_box_centre ? box_centre_y(other) : other.exact_y;
        return point_distance(blade.exact_x, blade.exact_y, x, y) <= reach;
    });
    return keep_if(blades(frames), near) > 0;
}

// The direction from the first selected blade to the centre of what it
// struck (whole pixels), kept in global 0, and the spark there.
template <typename Spawn>
void parry_spark(Frames& frames, const FrameObject& struck, Spawn spawn) {
    const Sprite& blade = first_blade(frames);
    set_global(frames, kGlobalCounter,
               heading_between(blade.exact_x, blade.exact_y, box_centre_x(struck), box_centre_y(struck)));
    const double g = global(frames, kGlobalCounter);
    const double dy = random(65);
    const double dx = random(65);
    spawn(frames, "Front", blade.exact_x + kParrySparkReach * cos_degrees(g) - kParrySparkScatter + dx,
          blade.exact_y + kParrySparkReach * sin_degrees(g) - kParrySparkScatter + dy, kParrySpark);
}

void parry(Frames& frames, double cooldown, double spin) {
    Store w = working(frames);
    w.set(kBladesHitable, cooldown);
    set_global(frames, kGlobalScratch3, spin);
    w.set(kBladesAcc, kParryBrake);
}

bool knocking_damage(const FrameObject& box) {
    return in_range(value(box, kRandomsDamageType), kFirstKnockingDamage, kLastKnockingDamage);
}

// A hit box at a blade; a wrench's wins over a blast's.
void parry_hit_boxes(Frames& frames) {
    select_where(frames, kRandomsList, value_equals(kRandomsType, kHitBoxType), [&] {
        SelectionScope scope(frames.selection_stack, blades(frames));
        if (!keep_blades_near(frames, kRandomsList, kHitBoxReach, true)) return;
        narrow(frames, kRandomsList, knocking_damage, [&] {
            parry(frames, kBlastHitCooldown, kBlastHitSpin);
            parry_spark(frames, *frames.list(kRandomsList).first_selected(), call_spawn_effects_all_object69_randoms);
        });
        narrow(frames, kRandomsList, is_wrench_hit_box, [&] {
            parry(frames, kWrenchHitCooldown, kWrenchHitSpin);
            parry_spark(frames, *frames.list(kRandomsList).first_selected(), call_spawn_effects_all_object69_randoms);
        });
    });
}

void defuse_explosives(Frames& frames) {
    select_where(frames, kChargeList, value_equals(kBombSpriteLook, kThrownBomb), [&] {
        SelectionScope scope(frames.selection_stack, blades(frames));
        if (!keep_blades_near(frames, kChargeList, kShotReach, false)) return;
        each_selected(frames.list(kChargeList), [](Sprite& bomb) { set_value(bomb, kChargeFuse, 0); });
    });
}

bool plain_shot(const FrameObject& shot) { return in_range(value(shot, kObject142Type), -kAimedShot, kAimedShot); }

// A shot at a blade ends there, and the player's hits on enemies of this
// tick go with it.
void parry_shots(Frames& frames) {
    select_where(frames, kObject142List, plain_shot, [&] {
        SelectionScope scope(frames.selection_stack, blades(frames));
        if (!keep_blades_near(frames, kObject142List, kShotReach, false)) return;
        ObjectList& shots = frames.list(kObject142List);
        each_selected(shots, [](Sprite& shot) { set_value(shot, kObject142Life, 0); });
        parry(frames, kShotCooldown, kShotSpin);
        parry_spark(frames, *shots.first_selected(), call_spawn_effects_all_object69_object142);
        each_instance(frames, kRandomsList, [](Sprite& box) {
            if (value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue3) == kHitEnemies) box.destroy();
        });
    });
}

// A charged bomb at a blade: a lit one bursts there, a gliding one fizzles.
void parry_bomb_shots(Frames& frames) {
    select_where(frames, kObject142List, value_equals(kObject142Type, kPiercingShot), [&] {
        SelectionScope scope(frames.selection_stack, blades(frames));
        if (!keep_blades_near(frames, kObject142List, kBombShotReach, false)) return;
        narrow(
            frames, kObject142List, [](const FrameObject& s) { return value(s, kObject142BombState) > 0; },
            [&] {
                ObjectList& lit = frames.list(kObject142List);
                each_selected(lit, [](Sprite& shot) { set_value(shot, kObject142Life, 0); });
                parry(frames, kShotCooldown, kBombShotSpin);
                parry_spark(frames, *lit.first_selected(), call_spawn_effects_all_object69_object142);
            });
        each_selected(frames.list(kObject142List), [](Sprite& shot) {
            if (value(shot, kObject142BombState) == kBombGliding) set_value(shot, kObject142BombState, kBombFizzled);
        });
    });
}

void parry_with_blades(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBladesHitable) > kBladesReady) {
        w.subtract(kBladesHitable, sixtieths());
        if (w.number(kBladesHitable) < kBladesReady) w.set(kBladesHitable, kBladesReady);
    }
    if (w.number(kBladesHitWait) > 0) return;
    if (w.number(kBladesHitable) == kBladesReady) parry_hit_boxes(frames);
    defuse_explosives(frames);
    if (w.number(kBladesHitable) == kBladesReady) parry_shots(frames);
    if (w.number(kBladesHitable) == kBladesReady) parry_bomb_shots(frames);
    if (global(frames, kGlobalScratch3) != 0) {
        const double ratio = (1800.0 + random(201)) / 1000;
        call_play_sound_all_object69(frames, kParrySound, ratio, first_blade(frames).exact_x, kParrySoundDb);
        w.set(kBlades, global(frames, kGlobalScratch3));
    }
}

// ---------------------------------------------------------------------------
// Spin.

// Driven up to "bladespeed", or braked to a standstill without passing it.
void drive_blades(Frames& frames) {
    Store w = working(frames);
    const double target = w.number(kBladeSpeed);
    if (target != 0) {
        w.add(kBlades, w.number(kBladesAcc) * frame_delta * sign_of(target));
        if (target > 0 && w.number(kBlades) > target) w.set(kBlades, target);
        if (target < 0 && w.number(kBlades) < target) w.set(kBlades, target);
        return;
    }
    set_global(frames, kGlobalCounter, sign_of(w.number(kBlades)));
    const double s = global(frames, kGlobalCounter);
    w.subtract(kBlades, w.number(kBladesAcc) * frame_delta * s);
    if ((s == 1 && w.number(kBlades) < 0) || (s == -1 && w.number(kBlades) > 0)) w.set(kBlades, 0);
}

void turn_blades(Frames& frames) {
    Store w = working(frames);
    ObjectList& all = blades(frames);
    if (w.number(kBlades0) == 0) {
        each_selected(all, [&](Sprite& blade) { add_value(blade, kCarverPartSpin, w.number(kBlades) * frame_delta); });
    }
    if (w.number(kBlades0) != 1) return;
    each_selected(all, [](Sprite& blade) {
        const auto spin = static_cast<float>(value(blade, kCarverPartSpin));
        const auto step = static_cast<float>(kSettleRate * frame_delta * angle_between(spin, 0.0f));
        set_value(blade, kCarverPartSpin, rotate_angle_toward(spin, 0.0f, step));
    });
    if (any_blade(frames, [](const Sprite& blade) { return round_half_up(value(blade, kCarverPartSpin)) == 0; })) {
        w.set(kBlades0, 0);
    }
    if (w.number(kBladesHitable) > kBladesReady && w.number(kAct) < kCarverCrashAct) w.set(kBlades0, 0);
}

void throw_sparks(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBlades) < kFastBlades) return;
    w.add(kWheelSpin, w.number(kBlades) * frame_delta);
    if (w.number(kWheelSpin) < kSparkEvery) return;
    w.subtract(kWheelSpin, kSparkCarry);
    const Sprite& blade = first_blade(frames);
    call_spawn_effects_all_object69(frames, "Front", blade.exact_x, blade.exact_y, kSpark + int_to_string(random(360)));
}

// The loop starts with the spin and stops with it; its pitch follows the
// speed and its balance the first blade.
void play_blade_loop(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBlades) != 0 && sound_effects_on(frames) && !AudioManager::is_channel_playing(kBladeChannel)) {
        AudioManager::play_sample(kBladeLoop, kBladeChannel, 1);
        AudioManager::resume_channel(kBladeChannel);
        AudioManager::set_channel_volume(kBladeChannel, effect_volume_db(frames, kBladeLoopDb));
        w.insert(kTrainy2, 0);
    }
    if (!w.has(kTrainy2) || !sound_effects_on(frames)) return;
    AudioManager::set_channel_frequency(kBladeChannel, std::abs(static_cast<float>(w.number(kBlades))) / kPitchSpeed);
    // Without a pan divisor the balance has no value: it is left as it was.
    if (global(frames, kGlobalPanDivisor) != 0) {
        AudioManager::set_channel_pan(kBladeChannel, sound_pan(frames, first_blade(frames).exact_x));
    }
    if (w.number(kBlades) == 0) {
        w.remove(kTrainy2);
        AudioManager::pause_channel(kBladeChannel);
    }
}

void cut_player(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kBlades) < kFastBlades || w.number(kAct) >= kCarverDefeatAct) return;
    if (value(player_controller(frames), kMotherInvincible) > 0) return;
    const double x = player_x(frames);
    const double y = player_y(frames) - kCarverStrikeRise;
    const bool close = any_blade(frames, [&](const Sprite& blade) {
        return point_distance(blade.exact_x, blade.exact_y, x, y) <= blade.get_image_width() + kCutReachBeyondImage;
    });
    if (close) hit_player(frames, kCutDamage);
}

}  // namespace carver_blades_cpp

void run_carver_blades(Frames& frames) {
    using namespace carver_blades_cpp;
    Store w = working(frames);
    each_selected(blades(frames), [](Sprite& blade) {
        set_value(blade, kCarverPartSpin, within_one_turn(value(blade, kCarverPartSpin)));
    });
    if (first_instance_where(frames, kNpcList, carver_just_hit) != nullptr) w.set(kBladesHitWait, kCarverHitWait);
    if (w.number(kBehave) >= 1) select_where(frames, kNpcList, is_carver_npc, [&] { update_vulnerability(frames); });
    if (w.number(kBladesHitable) >= kBladesReady) {
        set_global(frames, kGlobalScratch3, 0);
        parry_with_blades(frames);
    }
    drive_blades(frames);
    turn_blades(frames);
    throw_sparks(frames);
    play_blade_loop(frames);
    follow(frames, kCarverSparkEffect, kPartList, [](const Sprite&) { return 0.0; });
    cut_player(frames);
}
