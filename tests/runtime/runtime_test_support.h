#pragma once
// Small instance kinds and frame set-ups shared by the runtime tests.
#include <string>

#include "assets/image.h"
#include "runtime/collision.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"

namespace runtime_test {

// A plain instance from the base pool.
inline FrameObject* make_object(int x = 0, int y = 0, int type_id = 1) {
    return create_in_pool<FrameObject>(x, y, type_id);
}

// An instance kind with its own collision shape and pool, standing in for
// the sprite and backdrop kinds.
class ShapedObject : public FrameObject {
public:
    ShapedObject(int x, int y, int type_id, CollisionShape::Form form)
        : FrameObject(x, y, type_id), own_shape(this, form) {
        shape = &own_shape;
    }
    void dispose() override { dispose_to_pool<ShapedObject>(this); }

    CollisionShape own_shape;
};

// A sprite-form instance showing the image (hotspot from the image).
inline ShapedObject* make_sprite_shape(Image* image, int x, int y, int type_id = 2) {
    auto* o = create_in_pool<ShapedObject>(x, y, type_id, CollisionShape::Form::kSprite);
    o->own_shape.image = image;
    o->own_shape.hotspot_x = image ? image->hotspot_x : 0;
    o->own_shape.hotspot_y = image ? image->hotspot_y : 0;
    o->own_shape.update_transform();
    return o;
}

// A box-form instance covering (x, y) .. (x + w, y + h).
inline ShapedObject* make_box(int x, int y, int w, int h, int type_id = 3) {
    auto* o = create_in_pool<ShapedObject>(x, y, type_id, CollisionShape::Form::kBox);
    o->width = w;
    o->height = h;
    o->own_shape.update_box_from_owner();
    return o;
}

// An image whose alpha mask is set where solid(x, y) is true.
template <typename Solid>
Image make_masked_image(int w, int h, Solid solid) {
    Image image;
    image.width = static_cast<std::int16_t>(w);
    image.height = static_cast<std::int16_t>(h);
    image.alpha_mask.assign(static_cast<std::size_t>((w * h + 31) / 32), 0u);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            if (solid(xx, yy)) {
                const auto bit = static_cast<std::size_t>(yy * w + xx);
                image.alpha_mask[bit / 32] |= 1u << (bit % 32);
            }
        }
    }
    return image;
}

// A frame of the given size with `layers` visible layers named "L0", "L1", ...
inline void set_up_frame(Frames& frames, int layers, int width = 2560, int height = 1440) {
    frames.frame_width = width;
    frames.frame_height = height;
    frames.resize_layers(layers);
    for (int i = 0; i < layers; ++i) {
        frames.setup_layer(i, 1.0, 1.0, true, 0, 0, "L" + std::to_string(i));
    }
}

}  // namespace runtime_test
