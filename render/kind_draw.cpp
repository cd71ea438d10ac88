// How the runtime's kinds draw themselves: their `draw` operations and the
// instance's effect around an image, defined here with the renderer that
// frame drawing calls them from. The kinds keep their pictures as image data
// (runtime/image_data.h); every picture a kind shows is a record of the image
// table, so the image behind it is found by a cast. (The default instances'
// empty picture is the one that is not, and they are never drawn.)
#include <array>

#include "assets/image.h"
#include "render/effects.h"
#include "render/quad.h"
#include "render/texture.h"
#include "runtime/backdrop.h"
#include "runtime/effect_params.h"
#include "runtime/nine_slice.h"
#include "runtime/sprite.h"

namespace kind_draw_cpp {

Image& image_behind(ImageData& data) { return static_cast<Image&>(data); }

}  // namespace kind_draw_cpp

void FrameObject::set_effect_params_for(int image_width, int image_height) {
    if (effect_params == nullptr) {
        effect_params = alloc_effect_params();
    }
    const int mirrored = (width < 0 ? 0xff : 0) + (height < 0 ? 0xff00 : 0);
    effect_params->set(122, mirrored);
    effect_active = effect_id;
    set_effect(effect_id, this, image_width, image_height);
}

void FrameObject::draw_image_with_effect(Image& image, int draw_x, int draw_y, Color color, float angle,
                                         float scale_x, float scale_y) {
    if (effect_id == 0 || (flags & kEffectOff) != 0) {
        image.draw(draw_x, draw_y, color, angle, scale_x, scale_y);
        return;
    }
    set_effect_params_for(image.width, image.height);
    image.draw(draw_x, draw_y, color, angle, scale_x, scale_y);
    effect_active = 0;
}

void FrameObject::begin_effect() {
    if (effect_id == 0 || (flags & kEffectOff) != 0) {
        return;
    }
    set_effect_params_for(width, height);
}

void FrameObject::end_effect() {
    if (effect_id != 0 && (flags & kEffectOff) == 0) {
        effect_active = 0;
    }
}

void Sprite::draw() {
    // An image of size 0 has nothing to show.
    if (!has_drawable_image() || blend_color.a == 0) {
        return;
    }
    draw_image_with_effect(kind_draw_cpp::image_behind(*image), x, y, blend_color, sprite_shape.angle,
                           sprite_shape.scale_x, sprite_shape.scale_y);
}

void PatternBackdrop::draw() {
    std::array<QuadPoint, 4> texcoords;
    if (!pattern_texcoords(texcoords)) {
        return;
    }
    Image& picture = kind_draw_cpp::image_behind(*image);
    picture.upload();
    set_texture_address(picture.texture_slot, kTextureAddressWrap);
    const auto x1 = static_cast<float>(x);
    const auto y1 = static_cast<float>(y);
    const auto x2 = static_cast<float>(x + width);
    const auto y2 = static_cast<float>(y + height);
    const QuadPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    begin_effect();
    bind_texture(picture.texture_slot);
    set_quad_color(blend_color);
    set_quad_texcoords(texcoords.data());
    set_quad_corners(corners);
    flush_quad();
    end_effect();
}

void NineSlice::draw() {
    std::array<Patch, 9> nine;
    if (!patches(nine)) {
        return;
    }
    Image& picture = kind_draw_cpp::image_behind(*image);
    picture.upload();
    for (const Patch& p : nine) {
        draw_textured_quad(p.x1, p.y1, p.x2, p.y2, Color::white(), picture.texture_slot, p.left_u, p.top_v, p.right_u,
                           p.bottom_v);
    }
}
