// The fires of house room 5 while its helicopter scene plays: a puff of
// smoke, or a burst, near a point of the burning house.
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/events/level/level.h"

namespace house_fire_cpp {

constexpr double kBurst = 0;
constexpr double kHelicopterScene = 2;
constexpr float kAnimationSpeed = 7;

bool burning(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    return string(controller, kLevelControllerStrArea) == "house" &&
           string(controller, kLevelControllerStrRoom) == "5+" &&
           value(reference_object(frames), kReferenceRoomScene) == kHelicopterScene;
}

}  // namespace house_fire_cpp

void run_house_fire(Frames& frames) {
    using namespace house_fire_cpp;
    if (!burning(frames)) return;
    const RoutineParameters& p = frames.params;
    const double dy = random(24) - 12;
    const double dx = random(24) - 12;
    Sprite& fire = spawn_at(frames, create_Effects, p.number(1) + dx, p.number(2) + dy, kLayerSprites);
    fire.set_animation(p.number(3) == kBurst ? "Explosion 2" : "Smoke 2");
    set_value(fire, kEffectsMoveDir, random(12) - 80);
    set_value(fire, kEffectsMoveSpeed, random(101) + 100);
    fire.set_animation_speed(kAnimationSpeed);
    fire.move_to_back();
}
