/*
 * Keeps a pattern-filled rectangle's collision box in step with its size, and works out the
 * texture coordinates that shift, scale and turn the pattern. The setters store their values, a
 * size change also refreshing the box. pattern_texcoords reads the stored values anew on each
 * call.
 */
#include "runtime/backdrop.h"

#include <cmath>

#include "runtime/image_data.h"
#include "runtime/object_pool.h"

PatternBackdrop::PatternBackdrop(int x, int y, int type_id)
    : FrameObject(x, y, type_id), box_shape(this, CollisionShape::Form::kBox) {
    shape = &box_shape;
}

PatternBackdrop::~PatternBackdrop() = default;

void PatternBackdrop::dispose() { dispose_to_pool<PatternBackdrop>(this); }

void PatternBackdrop::set_width(int w) {
    width = w;
    box_shape.update();
}

void PatternBackdrop::set_height(int h) {
    height = h;
    box_shape.update();
}

void PatternBackdrop::set_pattern_offset(float offset_x, float offset_y) {
    // Without an image there is no period to reduce by.
    const int iw = image ? image->width : 0;
    const int ih = image ? image->height : 0;
    // With an image 32 wide, an offset of 70 is kept as 6 and -70 as -6.
    pattern_offset_x = iw == 0 ? offset_x : static_cast<float>(std::fmod(static_cast<double>(offset_x), iw));
    pattern_offset_y = ih == 0 ? offset_y : static_cast<float>(std::fmod(static_cast<double>(offset_y), ih));
}

void PatternBackdrop::set_pattern_scale(float scale_x, float scale_y) {
    pattern_scale_x = scale_x;
    pattern_scale_y = scale_y;
}

bool PatternBackdrop::pattern_texcoords(std::array<QuadPoint, 4>& out) const {
    if (image == nullptr || image->width == 0 || image->height == 0) {
        return false;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const auto iw = static_cast<float>(image->width);
    const auto ih = static_cast<float>(image->height);
    // Before the pattern transform the image repeats every iw x ih pixels.
    const QuadPoint plain[4] = {{0.0f, 0.0f}, {w / iw, 0.0f}, {w / iw, h / ih}, {0.0f, h / ih}};
    const float cu = w / iw * 0.5f;
    const float cv = h / ih * 0.5f;
    const float ou = pattern_scale_x / iw * pattern_offset_x;
    const float ov = pattern_scale_y / ih * pattern_offset_y;
    const float a = pattern_angle;
    const double radians = static_cast<double>(a) / 57.29577951308232;
    // The exact zeros keep quarter turns free of the tiny remainders that cos and sin leave there.
    const double c = (a == 90.0f || a == 270.0f) ? 0.0 : std::cos(radians);
    const double s = a == 180.0f ? 0.0 : std::sin(radians);
    for (int k = 0; k < 4; ++k) {
        const float p = plain[k].x - cu;
        const float q = plain[k].y - cv;
        const auto u = static_cast<float>(q * s + p * c);
        const auto v = static_cast<float>(q * c - p * s);
        // Scaling and turning are about the rectangle's centre (cu, cv). Width 100, image 50 and
        // scale 2 give u from -1 / 2 + 1 = 0.5 to 1.5, one image across the rectangle. The scale
        // inside ou cancels here, so the offset counts in unscaled image pixels.
        out[static_cast<std::size_t>(k)] = QuadPoint{(ou + u) / pattern_scale_x + cu, (v + ov) / pattern_scale_y + cv};
    }
    return true;
}
