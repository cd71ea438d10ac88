// Greenlights: lamps that a running generator of their group switches on,
// with a green flash and four rays flying out, and that other code marks
// done. A greenlight stays on after its generator stops.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace greenlights_cpp {

constexpr int kRays = 4;
constexpr double kFirstRay = 45;  // degrees, less one turn of kRayTurn
constexpr double kRayTurn = 90;
constexpr double kRayStart = 64;  // pixels from the lamp
constexpr double kRaySpeed = 1600;
constexpr double kRayDeath = 10;
constexpr Color kRayColour{134, 254, 14, 255};

// The animation, from its start, unless it is already shown.
void show(Sprite& lamp, const char* animation) {
    if (!lamp.is_animation(animation)) {
        lamp.set_animation(animation);
        lamp.restart_animation();
    }
}

void switch_on(Frames& frames, Sprite& lamp) {
    show(lamp, "Greenlight On");
    set_global(frames, kGlobalScratch7, kFirstRay);
    call_spawn_effects_all_object162(frames, kFrontLayerName, lamp.x, lamp.y,
                                     "AnimFrame,12,#Opacity,200,#SubOpacity,1000,Filter,982662");
    for (int i = 0; i < kRays; ++i) {
        add_global(frames, kGlobalScratch7, kRayTurn);
        const double g = global(frames, kGlobalScratch7);
        Sprite& ray = spawn_at(frames, create_Effects, lamp.x + cos_degrees(g) * kRayStart,
                               lamp.y + sin_degrees(g) * kRayStart, kLayerFront);
        ray.set_angle(static_cast<float>(g - 180));
        set_value(ray, kEffectsMoveSpeed, kRaySpeed);
        set_value(ray, kEffectsMoveDir, g);
        set_value(ray, kEffectsDeath, kRayDeath);
        tint_with(ray, kRayColour);
    }
}

}  // namespace greenlights_cpp

// The generator's group is token 1 of its string.
void power_greenlights(Frames& frames, Sprite& generator) {
    set_global(frames, kGlobalScratch3, token_int(generator, 1));
    call_light_greenlights_all_object162(frames);
}

void update_greenlight(Frames& frames, Sprite& lamp) {
    using namespace greenlights_cpp;
    const double powered = value(lamp, kObject162GreenlightPowered);
    const double done = value(lamp, kObject162GreenlightDone);
    if (powered == 0 && done == 0) {
        show(lamp, "Greenlight Off");
    }
    if (powered == 1 && done == 0 && !lamp.is_animation("Greenlight On")) {
        switch_on(frames, lamp);
    }
    if (powered == 1 && done == 1) {
        show(lamp, "Greenlight Done");
    }
}
