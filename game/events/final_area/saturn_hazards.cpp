// What the Saturn boss's attacks leave in the arena, every tick: the
// shockwaves that run along the floor, the rocks drawn behind the boss,
// the thrown objects that fly, pulse, spark and burst on the floor unless
// the player knocks them out of the air; and the blue glow of the charged
// boss.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/final_area.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace saturn_hazards_cpp {

// Shockwaves run at 900 pixels a second, 600 when Polro is chosen, and go
// 700 pixels from the view's middle; they hit within 64 pixels of a point
// 64 above their foot.
constexpr double kWaveSpeed = 900;
constexpr double kWaveSlowing = 300;
constexpr double kWaveReach = 700;
constexpr double kWaveRise = 64;
constexpr double kWaveHitRange = 64;
constexpr double kWaveDamage = 10;
constexpr double kHardWaveDamage = 15;
constexpr double kCompanionChest = 48;

// Thrown objects shrink by 200 pixels a second and jump back to twice
// their size; a spark every 7 ticks; they hit within 30 pixels.
constexpr double kShrink = 200;
constexpr double kSparkEvery = 7;
constexpr int kSparkFrame = 23;
constexpr float kSparkSize = 32;
constexpr double kThrownHitRange = 30;
constexpr double kThrownDamage = 10;
constexpr double kThrownSound = 93;
constexpr int kBurstFrame = 76;
constexpr double kReachedFloor = 1;
constexpr double kKnockedOut = 2;
constexpr const char* kBluePuff = "Animation,Blue Puff,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,200";
constexpr const char* kShockSlow = "#Type,67,Width*,0,Height*,0,#Variable,150,#Variable6,1";
constexpr const char* kShockFast = "#Type,67,Width*,0,Height*,0,#Variable,200,#Variable6,1";
// A heart drops while the player's health is below 100, one roll in
// health of 11 or less, unless the difficulty forbids it.
constexpr double kHeartRollBelow = 100;
constexpr double kHeartRollAtMost = 10;
constexpr double kHeartsAllowedUpTo = 1;

// The glow's phase turns at 1200 degrees a second; the effect parameter
// that swings it.
constexpr double kGlowTurn = 1200;
constexpr int kGlowFactor = 111;
constexpr int kParticleSpread = 224;
constexpr int kParticleRise = 320;
constexpr double kParticleKind = 2;

bool is_shockwave(const FrameObject& npc) {
    return value(npc, kNpcType) == kFinaleEnemySecond && value(npc, kNpcMaxSpeed) == kSaturnShockwaveMark;
}
bool is_thrown(const FrameObject& e) { return value(e, kEffectsType) == kSaturnThrownEffect; }

void run_wave(Sprite& wave, double speed) {
    wave.set_x(wave.exact_x + frame_delta * speed * value(wave, kNpcDirection));
    set_value(wave, kNpcX, wave.exact_x);
}

// Whether the point (x, y) lies within `range` of the point of a hazard.
bool within(double x, double y, double hx, double hy, double range) { return point_distance(x, y, hx, hy) <= range; }

void hit_by_saturn_shockwave(Frames& frames, Sprite& wave) {
    const double wx = wave.exact_x;
    const double wy = wave.exact_y - kWaveRise;
    if (within(player_x(frames), player_centre_y(frames), wx, wy, kWaveHitRange) &&
        value(player_controller(frames), kMotherMove1) != kStateGroundPound) {
        hit_player(frames, polro_choice(frames) == 1 ? kHardWaveDamage : kWaveDamage);
    }
    const Sprite& mina = first_sprite(frames, kMinaList);
    if (within(mina.exact_x, mina.exact_y - kCompanionChest, wx, wy, kWaveHitRange)) {
        hit_player_at(frames, mina.exact_x, mina.exact_y - kCompanionChest, kWaveDamage);
    }
}

// With the shockwaves selected.
void update_saturn_shockwaves(Frames& frames) {
    ObjectList& waves = frames.list(kNpcList);
    if (polro_choice(frames) == 1) each_selected(waves, [](Sprite& w) { run_wave(w, -kWaveSlowing); });
    struct DustSide {
        LevelTimer timer;
        double direction;
    };
    for (const DustSide side : {DustSide{LevelTimer::kSaturnWaveDustRight, 1}, DustSide{LevelTimer::kSaturnWaveDustLeft, -1}}) {
        if (!every(frames, side.timer, 0.045)) continue;
        const Sprite* first = nullptr;
        each_selected(waves, [&](const Sprite& w) {
            if (first == nullptr && value(w, kNpcDirection) == side.direction) first = &w;
        });
        if (first == nullptr) continue;
        const double y = first->exact_y - random(32);
        const double x = first->exact_x - 20 + random(40);
        Sprite& dust = spawn_at(frames, create_Effects, x, y, kLayerBack);
        dust.set_animation("Explosion 2");
        dust.set_animation_speed(17);
        set_value(dust, kEffectsMoveDir, -90);
        set_value(dust, kEffectsMoveSpeed, 50 + random(50));
    }
    const double view_x = camera(frames).exact_x;
    each_selected(waves, [view_x](Sprite& w) {
        if (std::abs(w.exact_x - view_x) >= kWaveReach) w.destroy();
    });
    each_selected_counted(frames, waves, [&](Sprite& w) { hit_by_saturn_shockwave(frames, w); });
}

// With the rocks selected: each behind the boss's sprite, unless grown to
// twice its size, then in front of it. With no N_Cockrobin there is nothing
// to stand behind, and the rocks keep their order.
void order_saturn_rocks(Frames& frames) {
    ObjectList& cockrobins = frames.list(kCockrobinList);
    const int n = cockrobins.instance_count();
    if (n == 0) return;
    ObjectList& rocks = frames.list(kObject162List);
    int k = 0;
    each_selected(rocks, [&](Sprite& rock) { rock.move_behind(*cockrobins.instance(k++ % n + 1)); });
    k = 0;
    each_selected(rocks, [&](Sprite& rock) {
        if (rock.get_scaled_width() >= 2 * rock.get_image_width()) rock.move_front(*cockrobins.instance(k++ % n + 1));
    });
}

void drop_heart(Frames& frames, const Sprite& e) {
    Sprite& heart = spawn_at(frames, create_object_162, e.exact_x, e.exact_y, kLayerCollisions);
    set_value(heart, kObject162Kind, kKindFloatingPickup);
    heart.set_animation("Heart");
    set_value(heart, kObject162HeartRestY, heart.get_y());
}

// With the Randoms that overlap e selected: a blow of the player's knocks
// it out of the air, and may drop a heart.
void hit_saturn_thrown_object(Frames& frames, Sprite& e) {
    const auto players_blow = [](const Sprite& r) {
        return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) <= kHitAll;
    };
    narrow(frames, kRandomsList, players_blow, [&] {
        set_value(e, kEffectsVariable8, kKnockedOut);
        call_spawn_effects_all_effects_randoms(frames, kSpritesLayerName, e.get_x(), e.get_y(), kBluePuff);
        const double health = value(reference_object(frames), kReferenceHealth);
        if (health >= kHeartRollBelow) return;
        set_global(frames, kGlobalScratch11, random(double_to_int(health)));
        if (global(frames, kGlobalDifficulty) <= kHeartsAllowedUpTo && global(frames, kGlobalScratch11) <= kHeartRollAtMost) {
            drop_heart(frames, e);
        }
    });
}

Sprite& burst_at(Frames& frames, double x, double y) {
    Sprite& burst = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    burst.force_frame(kBurstFrame);
    set_value(burst, kEffectsResize, -600);
    return burst;
}

// On the floor: a burst, and by Polro's choice a shock along the floor.
void explode_saturn_thrown_object(Frames& frames, const Sprite& e) {
    if (value(e, kEffectsVariable8) != kReachedFloor) return;
    const double x = global(frames, kGlobalCounter);
    const double y = global(frames, kGlobalScratch3);
    burst_at(frames, x, y);
    if (polro_choice(frames) == -1) call_spawn_effects_all_effects(frames, kSpritesLayerName, x, y, kShockSlow);
    if (polro_choice(frames) == 1) call_spawn_effects_all_effects(frames, kSpritesLayerName, x, y, kShockFast);
}

void burst_saturn_thrown_object(Frames& frames, Sprite& e) {
    e.destroy();
    call_play_sound_all_effects_randoms(frames, kThrownSound, 0.7, e.get_x(), 0);
    set_global(frames, kGlobalCounter, e.get_x());
    set_global(frames, kGlobalScratch3, e.get_y());
    burst_at(frames, e.get_x(), e.get_y());
}

void spark(Frames& frames) {
    const double y = global(frames, kGlobalScratch3) - 16 + random(33);
    const double x = global(frames, kGlobalCounter) - 16 + random(33);
    Sprite& s = spawn_at(frames, create_Effects, x, y, kLayerBack);
    s.force_frame(kSparkFrame);
    s.set_width(kSparkSize);
    s.set_height(kSparkSize);
    set_value(s, kEffectsResize, -150);
}

void update_saturn_thrown_object_flight(Frames& frames, Sprite& e) {
    if (e.get_scaled_width() <= e.get_image_width()) e.set_width(static_cast<float>(e.get_image_width() * 2));
    // An image of no width has no proportions: the height stays.
    set_height(e, e.get_image_height() * event_div(e.get_scaled_width(), e.get_image_width()));
    set_global(frames, kGlobalCounter, e.get_x());
    set_global(frames, kGlobalScratch3, e.get_y());
    select_where(frames, kRandomsList, [&e](const Sprite& r) { return e.overlaps(r); },
                 [&] { hit_saturn_thrown_object(frames, e); });
    const double floor = working(frames).number(kBattleFloor);
    if (e.get_y() >= floor) set_value(e, kEffectsVariable8, kReachedFloor);
    if (value(e, kEffectsVariable8) >= kReachedFloor) {
        set_global(frames, kGlobalScratch3, floor);
        e.destroy();
        call_play_sound_all_effects(frames, kThrownSound, 0.7, e.get_x(), 0);
        explode_saturn_thrown_object(frames, e);
    }
    if (value(e, kEffectsVariable) >= 0) {
        add_value(e, kEffectsVariable, -kSparkEvery);
        spark(frames);
    }
}

void update_saturn_thrown_object(Frames& frames, Sprite& e) {
    add_value(e, kEffectsVariable, sixtieths());
    e.set_width(static_cast<float>(e.get_scaled_width() - frame_delta * kShrink));
    update_saturn_thrown_object_flight(frames, e);
    if (first_instance_where(frames, kRandomsList, is_wrench_hit_box) != nullptr &&
        first_instance_where(frames, kRandomsList, [&e](const Sprite& r) { return e.overlaps(r); }) != nullptr) {
        burst_saturn_thrown_object(frames, e);
    }
    if (within(player_x(frames), player_centre_y(frames), e.exact_x, e.exact_y, kThrownHitRange)) {
        hit_player(frames, kThrownDamage);
    }
}

// Every 0.2 s a particle falls off the glowing boss.
void spawn_saturn_glow_particles(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCockBlue) >= 360) w.subtract(kCockBlue, 360);
    if (!every(frames, LevelTimer::kSaturnGlowParticles, 0.2)) return;
    const Sprite& boss = static_cast<const Sprite&>(*frames.list(kCockrobinList).first_selected());
    const double y = boss.get_y() - random(kParticleRise);
    const double x = boss.get_x() - kParticleSpread / 2.0 + random(kParticleSpread);
    Sprite& p = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_up_speck(p, kParticleKind);
    randomize_angle_once(frames, p);
}

}  // namespace saturn_hazards_cpp

void update_saturn_hazards(Frames& frames) {
    using namespace saturn_hazards_cpp;
    bool waves = false;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!is_shockwave(npc)) return;
        run_wave(npc, kWaveSpeed);
        waves = true;
    });
    if (waves) select_where(frames, kNpcList, is_shockwave, [&] { update_saturn_shockwaves(frames); });
    select_where(frames, kObject162List, is_saturn_rock, [&] { order_saturn_rocks(frames); });
    select_where(frames, kEffectsList, is_thrown, [&] {
        each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& e) { update_saturn_thrown_object(frames, e); });
    });
}

void update_saturn_glow(Frames& frames) {
    using namespace saturn_hazards_cpp;
    select_where(frames, kCockrobinList, is_saturn_sprite, [&] {
        const Store w = working(frames);
        ObjectList& sprites = frames.list(kCockrobinList);
        if (!w.has(kCockBlue)) {
            each_selected(sprites, [](Sprite& s) { s.flags |= FrameObject::kEffectOff; });
            return;
        }
        w.add(kCockBlue, frame_delta * kGlowTurn);
        const double factor = (sin_degrees(w.number(kCockBlue)) * 100 + 100) / 100;
        each_selected(sprites, [factor](Sprite& s) {
            s.flags &= ~FrameObject::kEffectOff;
            set_effect_parameter(s, kGlowFactor, factor);
        });
        spawn_saturn_glow_particles(frames);
    });
}
