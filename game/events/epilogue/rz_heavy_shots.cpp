// The attacker's heavy shots in the paired fight: launched with a spin that
// runs down, each waits, fires a cross of two beams through itself once
// and then bursts into drops.
#include <string>

#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

namespace rz_heavy_shots_cpp {

// The shot's stages, and its waiting clock's marks: the cross fires inside
// [kCrossFrom, kArmed) and pushes the clock to kArmed, so it fires once;
// the burst comes at kBurstAt.
constexpr double kNew = 0;
constexpr double kLaunched = 1;
constexpr double kWaiting = 2;
constexpr double kCrossFrom = 120;
constexpr double kArmed = 300;
constexpr double kBurstAt = 350;
constexpr double kLaunchSpin = 2800;    // its "angle" at launch
constexpr double kSpinRunDown = 2000;   // a second

void launch_heavy_shot(Frames& frames, Sprite& shot) {
    rz::sound(frames, 67, 1.5, shot, -4);
    rz::sound(frames, 80, 1.35, shot, -2);
    rz::sound(frames, 87, 1.35, shot, 0);
    shot.set_visible(true);
    set_value(shot, kHeavyShotStage, kLaunched);
    set_value(shot, kEffectsMoveSpeed, 1100 + random(400));
    set_value(shot, kEffectsMoveDir, random(81) - 40);
    set_value(shot, kEffectsSlowDown, 2300 + random(500));
    shot.set_angle(static_cast<float>(random(360)));
    set_value(shot, kEffectsAngle, kLaunchSpin);
    restart_animation(shot, "Bone Cross");
    rz::spawn_launch_sprays(frames, shot.exact_x, shot.exact_y);
}

// A beam through the shot at that angle, summed in single precision as the
// sprite's angle is.
std::string beam(float angle) {
    return "Animation,Default3,AnimFrame,46,Angle," + number_to_string(angle) + ",Filter,255,#Type," +
           number_to_string(kCrossBeamEffect) + ",Width,1280,Height,32";
}

void fire_heavy_shot_cross(Frames& frames, Sprite& shot) {
    const float a = shot.get_angle();
    set_value(shot, kHeavyShotWait, kArmed);
    shake_camera(frames, 10);
    rz::sound(frames, 100, 0.65, shot, -3);
    call_spawn_effects_all_effects(frames, kBackLayerName, shot.exact_x, shot.exact_y,
                                   "AnimFrame,7,#Resize,1500,Filter,255,#SubOpacity,500,#Opacity,120,Width*,0.5,"
                                   "Height*,0.5");
    call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y, beam(a + 45.0f));
    call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y, beam(a - 45.0f));
    shot.move_to_front();
}

void burst_heavy_shot(Frames& frames, const Sprite& shot) {
    rz::spawn_burst_shards(frames, shot.exact_x, shot.exact_y);
    call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y + 16,
                                   "Animation,Goop Blast,#AnimDestroy,1,Angle,180");
    call_spawn_effects_all_effects(frames, kSpritesLayerName, shot.exact_x, shot.exact_y - 16,
                                   "Animation,Goop Blast,#AnimDestroy,1");
    shake_camera(frames, 5);
}

// The launched shots selected: those whose spin has run out wait.
void settle_heavy_shot(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsAngle) <= 0; }, [](Sprite& s) {
        set_value(s, kHeavyShotStage, kWaiting);
        set_value(s, kEffectsAngle, 0);
    });
}

void run_heavy_shot_flight(Frames& frames) {
    ObjectList& shots = frames.list(kEffectsList);
    narrow(frames, kEffectsList, value_equals(kHeavyShotStage, kLaunched), [&] {
        each_selected(shots, [](Sprite& s) { add_value(s, kEffectsAngle, -frame_delta * kSpinRunDown); });
        settle_heavy_shot(frames);
    });
    narrow_each(frames, kEffectsList, value_equals(kHeavyShotStage, kWaiting),
                [](Sprite& s) { add_value(s, kHeavyShotWait, sixtieths()); });
    narrow_each_counted(
        frames, kEffectsList, [](const Sprite& s) { return value(s, kHeavyShotWait) >= kCrossFrom && value(s, kHeavyShotWait) < kArmed; },
        [&](Sprite& s) { fire_heavy_shot_cross(frames, s); });
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kHeavyShotWait) >= kBurstAt; },
                        [&](Sprite& s) {
                            // The instance keeps its place until the destroy pass.
                            s.destroy();
                            burst_heavy_shot(frames, s);
                        });
}

}  // namespace rz_heavy_shots_cpp

void run_heavy_shots(Frames& frames) {
    using namespace rz_heavy_shots_cpp;
    narrow_each_counted(frames, kEffectsList, value_equals(kHeavyShotStage, kNew),
                        [&](Sprite& s) { launch_heavy_shot(frames, s); });
    run_heavy_shot_flight(frames);
}
