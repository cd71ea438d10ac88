// The phase enemy's gun: the aimed burst ("Shoot") and the spin that
// slams a ground wave along the floor ("Shoot Spin"); and the waves
// themselves, which hurt the player, can be struck back with the wrench
// and burst at the arena's edges or, struck back, on the body.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/stronghold_city/phase_enemy.h"

namespace phase_shots_cpp {

// The attacks' timelines on "add".
constexpr double kStartFrom = 10;
// Ten sixtieths wide, so a tick that advances the clock by less than that cannot step over the
// start.
constexpr double kStartUntil = 20;
// The start adds this to "add": 12 becomes 22, which leaves [10, 20) at once and lands in the hold
// that follows.
constexpr double kStartJump = 10;
constexpr double kHoldUntil = 100;
constexpr double kBurstFrom = 100;
constexpr double kBurstTo = 160;
constexpr double kBurstEndUntil = 170;
constexpr double kSlamTo = 110;
// Takes the clock out of the slam's range in the same way: 101 becomes 111, so the wave is sent
// out a single time although no marker guards it.
constexpr double kSlamJump = 10;
constexpr double kShotAttackEnd = 200;

// The aim's mark: a placed mark over the enemy's head on this frame.
constexpr int kAimMarkFrame = 33;

// The burst: a shot each time the shot clock ("behave2") is back at 0,
// which then steps back by kShotCost.
constexpr double kShotCost = 8;
constexpr int kAimFrame = 4;
constexpr int kShotFrame = 5;
constexpr int kBurstEndFrame = 8;
constexpr int kShootEndFrame = 11;
constexpr double kMuzzleY = 96;
constexpr double kBulletReach = 180;
constexpr double kFlashReach = 148;
constexpr double kShotChannel = 49;

// The spin: held on kSpinHoldFrame, whirring on frames 4 to 7, slamming
// on kSlamFrame.
constexpr int kSpinHoldFrame = 9;
constexpr int kWhirFirst = 4;
constexpr int kWhirLast = 7;
constexpr double kWhirEvery = 0.1;
constexpr int kSlamFrame = 10;
constexpr int kSpinEndFrame = 17;
constexpr double kSlamShake = 10;

// A wave starts this far in front of the body, on this line.
constexpr double kWaveReach = 160;
constexpr double kWaveY = 352;

// The wave's course: struck back it bursts this near its body; it bursts
// past the arena's edges.
constexpr double kStruckBack = 1;
// kEffectsVariable6 holds a wave's state: 0 is hostile, kStruckBack has been turned by the wrench,
// and kBursting lasts until the update's burst step destroys the wave.
constexpr double kBursting = 2;
// A new wave starts 160 from the body, already inside this reach, so the test must stay limited to
// waves struck back or a hostile one would burst at birth.
constexpr double kBurstNearBody = 180;
constexpr double kArenaLeft = 542;
constexpr double kArenaRight = 2018;
constexpr double kBurstShake = 8;
// Its speed: it gathers pace up to a bound, more of both in the harder mode.
constexpr double kTopSpeed = 1000;
constexpr double kGather = 850;
constexpr double kHardTopSpeed = 1500;
constexpr double kHardGather = 1600;
// Its dust and trail: a puff per unit of the dust clock, a segment per
// kTrailCost of the trail clock.
constexpr double kDustCost = 1;
constexpr double kTrailCost = 4;
constexpr double kDustBehind = 48;
constexpr double kDustBelow = 80;
constexpr int kDustSpread = 160;

// The selected enemies and their body at "Shoot", with the aim's mark
// over the first of them.
void start_shot(Frames& frames) {
    const Sprite& enemy = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
    Sprite& mark = spawn_placed_mark(frames, enemy.exact_x, enemy.exact_y - enemy.get_scaled_height(), kAimMarkFrame);
    set_value(mark, kEffectsVariable, 1);
    // The mark's direction key holds the enemy's id here, not an angle.
    set_value(mark, kEffectsMoveDir, value(enemy, kNpcId));
    restart_phase_bodies(frames, "Shoot");
}

// Unlike hold_phase_bodies_at, which forces the frame and leaves it there, this resumes the
// animation, so the pose plays on from the given frame.
void show_frame(Frames& frames, int frame) {
    each_instance(frames, kShieldBossBackingList, [&](Sprite& b) {
        b.force_frame(frame);
        b.resume_animation();
    });
}

std::string decimal(int n) { return std::to_string(n); }

template <typename Keep, typename Act>
void with_waves(Frames& frames, Keep&& keep, Act&& act) {
    narrow(frames, kEffectsList, keep, act);
}

// The bound is tested before the gain is added, so a wave can end up to one tick's gain above it:
// at 60 ticks a second 999 becomes about 1013 and then stays. A mode below 0 would leave the speed
// alone.
void gather_pace(Frames& frames) {
    const double mode = global(frames, kGlobalDifficulty);
    const auto gather = [&](double top, double gain) {
        narrow_each(frames, kEffectsList, [&](const FrameObject& w) { return value(w, kEffectsMoveSpeed) < top; },
                    [&](Sprite& w) { add_value(w, kEffectsMoveSpeed, gain * frame_delta); });
    };
    if (mode == 0) gather(kTopSpeed, kGather);
    if (mode > 0) gather(kHardTopSpeed, kHardGather);
}

}  // namespace phase_shots_cpp

// run_phase_enemy_attacks has already advanced "add" this tick. The attack starts at 10, holds the
// aim from 20, fires from 100 to 160, then lets the pose run out from kBurstEndFrame and returns
// to the walk at 200.
void run_phase_enemy_shoot_attack(Frames& frames) {
    using namespace phase_shots_cpp;
    const Store w = working(frames);
    if (once(frames, LevelMarker::kPhaseEnemyShotStart, in_phase_clock(frames, kStartFrom, kStartUntil))) {
        w.add(kAdd, kStartJump);
        start_shot(frames);
    }
    if (in_phase_clock(frames, kStartUntil, kHoldUntil)) hold_phase_enemy_aim(frames);
    if (in_range(w.number(kAdd), kBurstFrom, kBurstTo)) {
        // Here "behave2" is the shot clock, but in the walk state any value other than 0 stops the
        // walking. The burst may leave it negative, and enter_phase_state at the attack's end puts
        // it back to 0.
        w.add(kBehave2, sixtieths());
        fire_phase_enemy_burst(frames);
    }
    if (once(frames, LevelMarker::kPhaseEnemyShotEnd, in_phase_clock(frames, kBurstTo, kBurstEndUntil))) {
        show_frame(frames, kBurstEndFrame);
    }
    if (w.number(kAdd) >= kShotAttackEnd) end_phase_enemy_attack(frames);
    // This looks at the frame alone, not at the pose, and runs on the ending tick too, after the
    // state has already gone back to the walk.
    settle_phase_bodies_from(frames, kShootEndFrame);
}

void hold_phase_enemy_aim(Frames& frames) { hold_phase_bodies_at(frames, phase_shots_cpp::kAimFrame); }

// At one sixtieth a tick the shot clock is 1 on the burst's first tick, so a shot goes out and
// leaves -7; seven ticks later it is 0 again, and from then on a shot follows every eight ticks.
// Subtracting the cost instead of setting a fixed value carries over the overshoot of uneven
// ticks.
void fire_phase_enemy_burst(Frames& frames) {
    using namespace phase_shots_cpp;
    const Store w = working(frames);
    if (w.number(kBehave2) < 0) return;
    call_play_sound_on_channel_all_npc(frames, 85, 1.2, phase_body(frames).exact_x, 3, kShotChannel);
    // The soldiers count the shots they hear.
    each_instance(frames, kSoldierList, [](Sprite& s) { add_value(s, kSoldierPhase, 1); });
    w.add(kBehave2, -kShotCost);
    show_frame(frames, kShotFrame);
    spawn_phase_enemy_bullet(frames);
}

// The enemies' kNpcDirection picks the row, while the spawn position comes from the first body's
// facing, so both have to agree for the bullet to fly forwards. With selected enemies facing both
// ways, both rows fire.
void spawn_phase_enemy_bullet(Frames& frames) {
    using namespace phase_shots_cpp;
    struct Side {
        double direction;
        const char* bullet;
        // Lowest direction of the flash; random(45) adds 0 to 44, which gives -22 to 22 on the
        // right and -202 to -158, centred on -180, on the left.
        int first_flash_dir;
    };
    constexpr Side kSides[] = {
        {1, "#Type,32,#MoveDir,0,#MoveSpeed,1800,AnimFrame,74,Angle,0,Back", -22},
        {-1, "#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back", -202},
    };
    for (const Side& side : kSides) {
        if (!some_phase_enemy_facing(frames, side.direction)) continue;
        const Sprite& body = phase_body(frames);
        const double facing = phase_facing(frames);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, body.exact_x + kBulletReach * facing,
                                   body.exact_y - kMuzzleY, side.bullet);
        const int speed = random(51) + 50;
        const int dir = random(45) + side.first_flash_dir;
        call_spawn_effects_all_npc(frames, kSpritesLayerName, body.exact_x + kFlashReach * facing,
                                   body.exact_y - kMuzzleY,
                                   "Animation,Explosion 1,#MoveDir," + decimal(dir) + ",#MoveSpeed," + decimal(speed));
    }
}

// Same clock as the aimed burst, but with a single event at 100: the pose winds up to
// kSpinHoldFrame and waits there, then the slam forces the next frame and lets it play out. After
// the jump to 110 some 90 sixtieths, 1.5 seconds, remain before the walk resumes.
void run_phase_enemy_spin_attack(Frames& frames) {
    using namespace phase_shots_cpp;
    const Store w = working(frames);
    if (once(frames, LevelMarker::kPhaseEnemySpinStart, in_phase_clock(frames, kStartFrom, kStartUntil))) {
        w.add(kAdd, kStartJump);
        const Sprite& body = phase_body(frames);
        call_spawn_explosion_all_npc(frames, body.exact_x, body.exact_y - kMuzzleY);
        restart_phase_bodies(frames, "Shoot Spin");
    }
    if (in_phase_clock(frames, kStartUntil, kHoldUntil)) hold_phase_enemy_spin(frames);
    if (in_range(w.number(kAdd), kBurstFrom, kSlamTo)) {
        w.add(kAdd, kSlamJump);
        shake_camera(frames, kSlamShake);
        call_play_sound_all_npc(frames, 85, 0.6, phase_body(frames).exact_x, 2);
        show_frame(frames, kSlamFrame);
        spawn_phase_enemy_ground_wave(frames);
    }
    if (w.number(kAdd) >= kShotAttackEnd) end_phase_enemy_attack(frames);
    settle_phase_bodies_from(frames, kSpinEndFrame);
}

void hold_phase_enemy_spin(Frames& frames) {
    using namespace phase_shots_cpp;
    hold_phase_bodies_at(frames, kSpinHoldFrame);
    narrow(frames, kShieldBossBackingList, [](const Sprite& b) { return in_range(b.get_frame(), kWhirFirst, kWhirLast); },
           [&] {
               if (!every(frames, LevelTimer::kPhaseEnemySpinWhir, kWhirEvery)) return;
               const double x = frames.list(kShieldBossBackingList).first_selected()->exact_x;
               call_play_sound_on_channel_all_object77_npc(frames, 80, 2.7, x, 3, kShotChannel);
           });
}

// Spawns the wave and its companion at the same point with matching directions. The last effect
// stands outside the loop and appears once, whichever way the enemy faces.
void spawn_phase_enemy_ground_wave(Frames& frames) {
    using namespace phase_shots_cpp;
    struct Side {
        double direction;
        const char* wave;
        const char* companion;
    };
    constexpr Side kSides[] = {
        {1, "#Type,-332,#MoveDir,0,#MoveSpeed,200,Animation,Default2,AnimFrame,95,Back",
         "#Value2,1,#Value3,0,#Value4,800,#Value5,210,#Value9,0,#Value11,0.35"},
        {-1, "#Type,-332,#MoveDir,180,#MoveSpeed,200,Animation,Default2,AnimFrame,95,Back",
         "#Value2,1,#Value3,180,#Value4,800,#Value5,210,#Value9,180,#Value11,0.35"},
    };
    const double x = phase_body(frames).exact_x + kWaveReach * phase_facing(frames);
    for (const Side& side : kSides) {
        if (!some_phase_enemy_facing(frames, side.direction)) continue;
        call_spawn_effects_all_npc(frames, kFrontLayerName, x, kWaveY, side.wave);
        call_spawn_randoms_all_npc(frames, kFrontLayerName, x, kWaveY, side.companion);
    }
    call_spawn_effects_all_npc(frames, kFrontLayerName, x, kWaveY,
                               "#Resize,1600,#SubOpacity,1000,#Opacity,150,Animation,Default2,AnimFrame,122,Back,"
                               "Width*,0.5,Height*,0.5");
}

// The order matters: states are changed first, waves marked kBursting are destroyed next, and only
// those still at 0 after that get a hitbox. Struck-back waves are measured against the body before
// the wrench test, so one struck on this tick is measured on the next.
void update_phase_enemy_ground_waves(Frames& frames) {
    using namespace phase_shots_cpp;
    ObjectList& waves = frames.list(kEffectsList);
    // Struck back, it bursts on reaching its body.
    with_waves(frames, value_equals(kEffectsVariable6, kStruckBack), [&] {
        int k = 0;
        narrow_each(frames, kEffectsList,
                    [&](const Sprite& wave) {
                        // k rises for each wave tested, body or not, so the wave's place in the
                        // selection picks its partner; with one body all waves pair with it.
                        const Sprite* body = phase_body_partner(frames, k++);
                        return body != nullptr && std::abs(wave.exact_x - body->exact_x) <= kBurstNearBody;
                    },
                    [](Sprite& wave) { set_value(wave, kEffectsVariable6, kBursting); });
    });
    // A hostile wave meets the wrench.
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable6, 0), [&](Sprite& wave) {
        select_where(frames, kRandomsList, [&](const FrameObject& r) { return wave.overlaps(r); },
                     [&] { deflect_phase_enemy_ground_wave(frames, wave); });
    });
    with_waves(frames, [](const FrameObject& w) { return value(w, kEffectsVariable2) >= 0; }, [&] {
        each_selected(waves, [](Sprite& w) { add_value(w, kEffectsVariable2, -kDustCost); });
        const Sprite& wave = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
        // Half a turn from the wave's angle is behind it: angle 0 gives -48, angle 180 gives +48.
        // The puff's height varies from 80 under the wave's y to 79 above it.
        const double behind = cos_degrees(static_cast<double>(wave.get_angle()) + 180) * kDustBehind;
        const double y = wave.exact_y + kDustBelow - random(kDustSpread);
        call_spawn_effects_all_effects(frames, kFrontLayerName, wave.exact_x + behind, y, "AnimFrame,4,#Resize,-1000,Back");
    });
    with_waves(frames, [](const FrameObject& w) { return value(w, kEffectsVariable) >= 0; }, [&] {
        each_selected(waves, [](Sprite& w) { add_value(w, kEffectsVariable, -kTrailCost); });
        const Sprite& wave = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
        call_spawn_effects_all_effects(
            frames, kFrontLayerName, wave.exact_x, wave.exact_y,
            "Animation,Default2,AnimFrame,96,#SubOpacity,100,#Opacity,150,#Resize,-400,Back,Angle," +
                number_to_string(wave.get_angle()) + ",#FixWidth," + number_to_string(wave.get_scaled_width()) +
                ",Height," + number_to_string(wave.get_scaled_height()));
    });
    gather_pace(frames);
    // Passing an edge overrides whatever state the wave is in, so one struck back bursts here too
    // if it has not met its body.
    narrow_each(frames, kEffectsList, [](const Sprite& w) { return w.exact_x < kArenaLeft; },
                [](Sprite& w) { set_value(w, kEffectsVariable6, kBursting); });
    narrow_each(frames, kEffectsList, [](const Sprite& w) { return w.exact_x > kArenaRight; },
                [](Sprite& w) { set_value(w, kEffectsVariable6, kBursting); });
    with_waves(frames, value_equals(kEffectsVariable6, kBursting), [&] {
        each_selected(waves, [](Sprite& w) { w.destroy(); });
        shake_camera(frames, kBurstShake);
        const Sprite& wave = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
        call_spawn_randoms_all_effects(frames, kFrontLayerName, wave.exact_x, wave.exact_y, "#Value2,2,#Value5,250");
        call_play_sound_all_effects(frames, 73, 1.6, wave.exact_x, 0);
        call_play_sound_all_effects(frames, 55, 1.6, wave.exact_x, -2);
    });
    with_waves(frames, value_equals(kEffectsVariable6, 0), [&] {
        const Sprite& wave = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
        call_spawn_hitbox_all_effects(frames, kCollisionsLayerName, wave.exact_x, wave.exact_y,
                                      "HitPlayer,Damage,15,Width,32,Height,192");
    });
}
