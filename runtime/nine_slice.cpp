/*
 * Works out the nine quads of a stretched image from a rectangle, an image pointer and four
 * margins. The setters store a size and then update the collision shape, whereas patches() only
 * reads the fields and computes the quads afresh at each call.
 */
#include "runtime/nine_slice.h"

#include <algorithm>

#include "runtime/image_data.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"

NineSlice::NineSlice(int x, int y, int type_id)
    : FrameObject(x, y, type_id), box_shape(this, CollisionShape::Form::kBox) {
    shape = &box_shape;
}

NineSlice::~NineSlice() = default;

// The block goes to the NineSlice pool, so it must have come from there.
void NineSlice::dispose() { dispose_to_pool<NineSlice>(this); }

void NineSlice::set_width(int w) {
    width = w;
    box_shape.update();
}

void NineSlice::set_height(int h) {
    height = h;
    box_shape.update();
}

// Only the pointer is copied; the destructor does not delete the image.
void NineSlice::copy_image_from(const Sprite& sprite) { image = sprite.image; }

bool NineSlice::patches(std::array<Patch, 9>& out) const {
    if (image == nullptr || image->width == 0 || image->height == 0) {
        return false;
    }
    const auto iw = static_cast<float>(image->width);
    const auto ih = static_cast<float>(image->height);
    // The cuts use the full margins even where corners are capped below, so a small rectangle
    // shrinks its corners rather than cropping them.
    const float u[4] = {0.0f, static_cast<float>(margin_left) / iw, static_cast<float>(image->width - margin_right) / iw,
                        1.0f};
    const float v[4] = {0.0f, static_cast<float>(margin_top) / ih,
                        static_cast<float>(image->height - margin_bottom) / ih, 1.0f};
    // Corners take at most half the rectangle each way.
    const int half_w = width / 2;
    const int half_h = height / 2;
    // With margins 20 and 30, width 100 gives columns of 20, 50 and 30, and width 31 gives 15, 1
    // and 15.
    const int lw = std::min(margin_left, half_w);
    const int rw = std::min(margin_right, half_w);
    const int th = std::min(margin_top, half_h);
    const int bh = std::min(margin_bottom, half_h);
    const int column_width[3] = {lw, width - lw - rw, rw};
    const int row_height[3] = {th, height - th - bh, bh};
    const int column_x[3] = {x, x + lw, x + lw + column_width[1]};
    const int row_y[3] = {y, y + th, y + th + row_height[1]};
    std::size_t k = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            out[k++] = Patch{column_x[c], row_y[r], column_x[c] + column_width[c], row_y[r] + row_height[r],
                             u[c], v[r], u[c + 1], v[r + 1]};
        }
    }
    return true;
}
