/*
 * Decides for each light-sensitive NPC whether it stands in light, and keeps the answer in its
 * kNpcLight value. update_enemy_subtractive is the way in: it puts a lit enemy back to unlit,
 * lights it outright when the room is not dark, and otherwise narrows the effects selection to
 * shining light sources and hands the enemy to light_enemy. That function tests whatever effects
 * are selected, so it must run inside this narrowing.
 */
#include <cmath>

#include "game/definitions/values/effects.h"
#include "game/events/enemies/enemies.h"
#include "runtime/layer.h"

namespace enemy_lighting_cpp {

// "light" of a light-sensitive enemy.
constexpr double kUnlit = 1;
constexpr double kLit = 2;

// Above this the room is dark ("subtractive").
constexpr double kDarkRoom = 10;

// A light source shines only this opaque (percent) or more.
constexpr float kMinLightOpacity = 90;
constexpr double kLightOff = -2;  // its "movedir"

// The frames of a light's animation are its shapes.
constexpr int kNearLight = 1;
constexpr int kCoveringLight = 2;
constexpr int kCone = 3;
constexpr double kNearReach = 0.35;
constexpr double kConeHalfWidth = 0.5;
// A cone's half-angle grows with its height over twice its image's
// height: 10.25 degrees at scale 1.
constexpr double kConeHalfAngle = 20.5;

bool is_light_source(const Sprite& light) {
    // Alpha is turned from 0..255 into percent before the test: 230 gives about 90.2 and shines,
    // 229 gives about 89.8 and does not.
    const float opacity = static_cast<float>(light.blend_color.a) / 255.0f * 100.0f;
    return value(light, kEffectsType) == kLightEffect && value(light, kEffectsVariable8) == 0 && light.is_visible() &&
           light.layer != nullptr && light.layer->visible && opacity >= kMinLightOpacity &&
           value(light, kEffectsMoveDir) != kLightOff;
}

void light_enemy(Frames& frames, Sprite& enemy) {
    const double ex = enemy.exact_x;
    // The position lies at the feet, so half the scaled height is taken off to aim the tests at
    // the enemy's middle.
    const double ey = enemy.exact_y - enemy.get_scaled_height() / 2.0;
    ObjectList& lights = frames.list(kEffectsList);
    each_selected(lights, [&](Sprite& light) {
        const double w = light.get_scaled_width();
        const double h = light.get_scaled_height();
        const double dx = std::abs(ex - light.exact_x);
        const double dy = std::abs(ey - light.exact_y);
        if (light.get_frame() == kNearLight && dx <= kNearReach * w && dy <= kNearReach * h) {
            set_value(enemy, kNpcLight, kLit);
        }
    });
    each_selected(lights, [&](Sprite& light) {
        if (light.get_frame() != kCoveringLight) return;
        each_instance(frames, kNpcList, [&](Sprite& other) {
            if (other.overlaps(light)) set_value(other, kNpcLight, kLit);
        });
    });
    each_selected(lights, [&](Sprite& light) {
        const double w = light.get_scaled_width();
        const double h = light.get_scaled_height();
        if (light.get_frame() != kCone || std::abs(ex - light.exact_x) > kConeHalfWidth * w ||
            std::abs(ey - light.exact_y) > h) {
            return;
        }
        // Both points are cut to whole pixels before the angle is taken, so the edge of the cone
        // is decided on whole-pixel positions.
        const double toward =
            degrees_atan2(std::trunc(ey) - std::trunc(light.exact_y), std::trunc(ex) - std::trunc(light.exact_x));
        // An image 200 high drawn at scale 2 has h = 400, giving 20.5 * 400 / 400 = 20.5 degrees
        // to either side.
        const double half_angle = kConeHalfAngle * h / (2.0 * light.get_image_height());
        if (angle_between(light.get_angle(), static_cast<float>(toward)) <= half_angle) {
            set_value(enemy, kNpcLight, kLit);
        }
    });
}

}  // namespace enemy_lighting_cpp

void update_enemy_subtractive(Frames& frames) {
    using namespace enemy_lighting_cpp;
    const double darkness = progress(frames).number(kSubtractive);
    each_instance_counted(frames, kNpcList, [&](Sprite& enemy) {
        if (value(enemy, kNpcLight) <= 0) return;
        // The earlier answer must go first: nothing below sets unlit, so an enemy that left the
        // light would otherwise stay lit.
        if (value(enemy, kNpcLight) > kUnlit) set_value(enemy, kNpcLight, kUnlit);
        if (darkness <= kDarkRoom && value(enemy, kNpcLight) == kUnlit) set_value(enemy, kNpcLight, kLit);
        if (darkness > kDarkRoom) {
            // find_enemy_lights
            select_where(frames, kEffectsList, is_light_source, [&] { light_enemy(frames, enemy); });
        }
    });
}
