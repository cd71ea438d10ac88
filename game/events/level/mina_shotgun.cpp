// Mina's shotgun shot: the blast of her companion agent's volley.
#include "game/definitions/creators.h"
#include "game/events/level/level.h"

namespace mina_shotgun_cpp {

constexpr double kShotSound = 52;
constexpr double kShotVolumeDb = -6.5;
// Subtracted from the agent's y, since y grows downward, so both the shot and the pellets start
// above its position.
constexpr double kMuzzleHeight = 48;
// Measured along the firing direction: at 0 degrees the pellets start 74 to the right of the shot,
// at 90 degrees 74 below it.
constexpr double kMuzzleReach = 74;

}  // namespace mina_shotgun_cpp

void run_fire_mina_shotgun(Frames& frames) {
    using namespace mina_shotgun_cpp;
    if (!flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay})) return;
    // The caller's selection decides which agents fire; other NPC types in it are passed over.
    each_selected(frames.list(kNpcList), [&](Sprite& agent) {
        if (value(agent, kNpcType) != kMinaAgent) return;
        const double direction = value(agent, kNpcVariable);
        const double x = agent.exact_x;
        const double y = agent.exact_y - kMuzzleHeight;
        // The factor varies per shot from 1.1 to about 1.25, in steps of 0.001.
        call_play_sound(frames, kShotSound, (1100 + random(151)) / 1000.0, x, kShotVolumeDb);
        Sprite& shot = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        set_value(shot, kEffectsType, kShotgunShotEffect);
        set_value(shot, kEffectsMoveDir, direction);
        shot.set_angle(static_cast<float>(direction));
        Sprite& pellets = spawn_at(frames, create_Randoms, x + cos_degrees(direction) * kMuzzleReach,
                                   y + sin_degrees(direction) * kMuzzleReach, kLayerSprites);
        set_value(pellets, kRandomsType, kEmitterType);
        set_value(pellets, kRandomsValue2, kBlastFanEmitter);
        set_value(pellets, kRandomsValue3, direction);
        Sprite& view = camera(frames);
        // Set, not added, so several agents firing together shake the view no harder than one.
        set_value(view, kScrollShake, 10);
        set_value(view, kScrollShakeVel, 15);
    });
}
