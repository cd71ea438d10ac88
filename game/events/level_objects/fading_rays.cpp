// Short-lived ray graphics (Object221 of a negative kind): a stretching
// ray grows every tick while it stays pinned to the first enemy of "type"
// 43, and every ray fades out by its age and goes when it has faded.
#include <cmath>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object221.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace fading_rays_cpp {

using namespace level_objects;

constexpr double kRayOwnerType = 43;

// The kinds by their value 3: how fast a ray stretches (0 none), and its
// opacity as start less fade times its age.
struct RayKind {
    double kind;
    double stretch;  // pixels per second
    double start;
    double fade;
};
constexpr RayKind kKinds[] = {
    {-1, 500, 60, 4},   // slow ray
    {-2, 0, 100, 3},    // fading ray
    {-3, 2500, 60, 3},  // fast ray
};

// The width grows away from the ray's origin, the other way when mirrored;
// the height keeps the image's aspect.
void stretch(Frames& frames, Sprite& ray, double speed) {
    const double width = ray.get_scaled_width();
    set_width(ray, width + speed * frame_delta * sign_of(width));
    set_height(ray, ray.get_image_height() * std::abs(ray.get_scaled_width()) /
                        static_cast<double>(ray.get_image_width()));
    const Sprite* owner = first_instance_where(frames, kNpcList, value_equals(kNpcType, kRayOwnerType));
    if (owner != nullptr) {
        ray.set_position(round_half_up(value(*owner, kNpcX)), round_half_up(value(*owner, kNpcY)));
    }
}

}  // namespace fading_rays_cpp

void update_fading_rays(Frames& frames, Sprite& ray) {
    using namespace fading_rays_cpp;
    add_value(ray, kObject221Age, sixtieths());
    for (const RayKind& k : kKinds) {
        if (value(ray, kObject221State) != k.kind) continue;
        if (k.stretch > 0) stretch(frames, ray, k.stretch);
        set_value(ray, kObject221Opacity, k.start - k.fade * value(ray, kObject221Age));
        ray.blend_color.set_opacity_percent(static_cast<float>(value(ray, kObject221Opacity)));
    }
    if (value(ray, kObject221Opacity) <= 0.0) ray.destroy();
}
