#include "runtime/default_instances.h"

#include "runtime/backdrop.h"
#include "runtime/image_data.h"
#include "runtime/layer.h"
#include "runtime/sprite.h"

namespace default_instances_cpp {

// The instance with a box shape of its own instead of its kind's, reset to
// nothing: no size, an empty box, the placeholder layer.
template <typename Kind>
struct DefaultInstance {
    DefaultInstance() : instance(0, 0, 0), empty_box(&instance, CollisionShape::Form::kBox) {
        instance.shape = &empty_box;
        instance.layer = &placeholder_layer();
        instance.width = 0;
        instance.height = 0;
        empty_box.box = Box{};
    }

    Kind instance;
    CollisionShape empty_box;
};

}  // namespace default_instances_cpp

Sprite& default_sprite_instance() {
    static ImageData empty_image;
    static Sprite& sprite = []() -> Sprite& {
        static default_instances_cpp::DefaultInstance<Sprite> d;
        d.instance.image = &empty_image;
        return d.instance;
    }();
    return sprite;
}

PatternBackdrop& default_backdrop_instance() {
    static default_instances_cpp::DefaultInstance<PatternBackdrop> backdrop;
    return backdrop.instance;
}
