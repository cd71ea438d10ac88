// The tower boss's stab in stages 1 and 2: standing where he is, he winds
// up, thrusts (the camera shakes, particles fly, objects are released),
// holds the pose and recovers. Forced by a normal hit in stage 2, the
// thrust releases two shock waves instead of the burst under the player.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

void strike_silver_stab(Frames& frames);
void release_silver_stab(Frames& frames);
void spawn_silver_stab_randoms(Frames& frames);
void spawn_silver_stab_particle(Frames& frames);

namespace silver_stab_cpp {

constexpr double kStageTwo = 2;
// Phases of "silver_atk2": the wind-up to 40, the thrust from 50, the hit
// at 200 (on frame 6), the pose held until 310, the recovery from 600.
constexpr double kThrustFrom = 40;
constexpr double kThrusting = 50;
constexpr double kStruck = 200;
constexpr double kReleaseFrom = 310;
constexpr double kRecovering = 600;
constexpr int kSoundFrame = 4;
constexpr int kThrustFrame = 6;
constexpr int kPoseFrame = 8;
constexpr int kEndFrame = 10;

constexpr double kCameraShake = 25;
// The thrust's effects stand 22 pixels ahead of the boss's feet.
constexpr double kThrustReach = 22;
constexpr const char* kThrustLine = "AnimFrame,7,Width,128,Height,6,#Resize,800,#Opacity,300,#SubOpacity,800,Filter,16387838";
constexpr const char* kThrustRing = "AnimFrame,7,Width*,0.1,Height*,0.1,#Opacity,100,#SubOpacity,240,#Resize,1600,Back";
constexpr int kParticles = 8;

// With the mode switch on, two hidden grenades fly off 16 pixels above his
// feet, one each way.
constexpr double kGrenadeHeight = 16;
constexpr double kGrenadeFuse = -1200;
constexpr double kGrenadeThrow = 300;
constexpr Color kBurstTint{255, 206, 253, 255};
// The two shock waves of a forced stab, one each way.
constexpr double kShockWaveSpeed = 500;
constexpr double kShockWaveLife = 75;
constexpr double kShockWaveDamage = 10;

bool thrusting(const Sprite& p) { return p.is_animation("Stab"); }

void wind_up(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) { restart_animation(p, "Default"); });
    mark_silver_attack(frames);
}
void thrust(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) { restart_animation(p, "Stab"); });
    working(frames).set(kSilverAtk2, kThrusting);
    working(frames).set(kSilverNoHeadBlock, 1);
}
void strike_with_thrusting(Frames& frames) { narrow_pictures(frames, thrusting, [&] { strike_silver_stab(frames); }); }
void release_pose(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) { p.resume_animation(); });
    working(frames).set(kSilverAtk2, kRecovering);
}
// The pictures past the pose stand again; a forced stab's mark goes.
void end_stab(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Default"); });
    const Store w = working(frames);
    w.set(kSilverBehave, 0);
    w.remove(kSilverHitNormal);
    clear_silver_keys(frames, {kSilverNoHeadBlock, kSilverBlockable, kSilverAtk1, kSilverAtk2});
}

void sound_thrust(Frames& frames) { call_play_sound_all_npc_n_silver(frames, 80, 1.0, silver_boss(frames).exact_x, 2); }
void hit_with_thrust(Frames& frames) {
    working(frames).set(kSilverAtk2, kStruck);
    shake_camera(frames, kCameraShake);
    const Sprite& boss = silver_boss(frames);
    const double ahead = boss.exact_x + value(boss, kNpcDirection) * kThrustReach;
    call_spawn_effects_all_npc_n_silver(frames, "Front", ahead, boss.exact_y, kThrustLine);
    call_spawn_effects_all_npc_n_silver(frames, "Sprites", boss.exact_x, silver_middle(boss), kThrustRing);
    call_play_sound_all_npc_n_silver(frames, 23, 2.0, boss.exact_x, 2);
    call_play_sound_all_npc_n_silver(frames, 74, 0.6, boss.exact_x, 2);
    release_silver_stab(frames);
}
void hold_pose(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { p.force_frame(kPoseFrame); });
}

// The stab by "silver_atk2": 0 the wind-up, 40 the thrust's start, frame
// 6 the hit (200), the pose held on frame 8 until 310, the recovery from
// 600 until frame 10.
constexpr SilverPhase kStabPhases[] = {
    {.when = silver_stage_two, .act = face_silver_to_player},
    {.from = 0, .to = 0, .act = wind_up},
    {.act = grow_silver_atk2},
    {.from = kThrustFrom, .to = kThrusting, .act = thrust},
    {.act = strike_with_thrusting},
    {.from = kReleaseFrom, .to = kRecovering, .act = release_pose},
    {.from = kRecovering, .test = SilverFrameTest::kFrom, .frame = kEndFrame, .act = end_stab},
};
// With the pictures narrowed to those in "Stab".
constexpr SilverPhase kStabStrike[] = {
    {.test = SilverFrameTest::kFrom, .frame = kSoundFrame, .act = sound_thrust, .once_marker = LevelMarker::kSilverStabSound},
    {.to = kStruck, .test = SilverFrameTest::kFrom, .frame = kThrustFrame, .act = hit_with_thrust},
    {.to = kRecovering, .test = SilverFrameTest::kFrom, .frame = kPoseFrame, .act = hold_pose},
};

}  // namespace silver_stab_cpp

void run_silver_stab(Frames& frames) { run_silver_phases(frames, kSilverAtk2, silver_stab_cpp::kStabPhases); }

// With the pictures narrowed to those in "Stab".
void strike_silver_stab(Frames& frames) { run_silver_phases(frames, kSilverAtk2, silver_stab_cpp::kStabStrike); }

void release_silver_stab(Frames& frames) {
    using namespace silver_stab_cpp;
    const Sprite& boss = silver_boss(frames);
    if (global(frames, kGlobalDifficulty) >= 1) {
        for (double side : {1.0, -1.0}) {
            Sprite& grenade = spawn_at(frames, create_Effects, boss.exact_x, boss.exact_y - kGrenadeHeight, kLayerSprites);
            set_value(grenade, kEffectsType, kFusedGrenadeEffect);
            set_value(grenade, kEffectsVariable, kGrenadeFuse);
            set_value(grenade, kEffectsMoveDir, side * kGrenadeThrow);
            grenade.set_visible(false);
        }
    }
    if (!working(frames).has(kSilverHitNormal)) {
        Sprite& burst = spawn_at(frames, create_Effects, player_x(frames), boss.exact_y, kLayerFront);
        set_value(burst, kEffectsType, kGroundBurstEffect);
        burst.set_visible(false);
        tint_with(burst, kBurstTint);
    } else {
        spawn_silver_stab_randoms(frames);
    }
    for (int i = 0; i < kParticles; ++i) spawn_silver_stab_particle(frames);
}

void spawn_silver_stab_randoms(Frames& frames) {
    using namespace silver_stab_cpp;
    const Sprite& boss = silver_boss(frames);
    for (double side : {1.0, -1.0}) {
        spawn_ground_wave(frames, boss.exact_x, boss.exact_y, kLayerSprites, side * kShockWaveSpeed, kShockWaveLife,
                          kShockWaveDamage);
    }
}

// A spark thrown up ahead of the thrust, its draws in this order: its
// direction, its fall and its frame.
void spawn_silver_stab_particle(Frames& frames) {
    using namespace silver_stab_cpp;
    const int direction = random(1000);
    const int fall = random(1000);
    const int frame = random(2);
    const Sprite& boss = silver_boss(frames);
    const std::string text = "AnimFrame," + int_to_string(10 + frame) + ",#MoveSpeed,-2000,#Gravity," +
                             int_to_string(-400 - fall) + ",#Opacity,1000,#SubOpacity,1100,#Angle,700,#MoveDir," +
                             int_to_string(direction - 500);
    call_spawn_effects_all_npc_n_silver(frames, "Sprites", boss.exact_x + value(boss, kNpcDirection) * kThrustReach,
                                        boss.exact_y, text);
}
