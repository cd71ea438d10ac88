/*
 * Draws an image with its hotspot at the given position, as a plain rectangle when it is neither
 * turned nor scaled and as a free quad otherwise.
 */
#include <cmath>

#include "assets/image.h"
#include "render/quad.h"

void Image::draw(int x, int y, Color color, float angle, float scale_x, float scale_y) {
    // The texture is uploaded on the first draw; if the slot is still 0 afterwards, nothing is
    // drawn.
    if (texture_slot == 0) {
        upload();
        if (texture_slot == 0) {
            return;
        }
    }
    if (angle == 0.0f && scale_x == 1.0f && scale_y == 1.0f) {
        const int left = x - hotspot_x;
        const int top = y - hotspot_y;
        draw_rect(left, top, left + width, top + height, color, texture_slot);
        return;
    }
    // The divisor is 180 / pi, turning degrees into radians.
    const auto radians = static_cast<float>(static_cast<double>(angle) / 57.29577951308232);
    const auto c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(radians)));
    // Edges are measured from the hotspot, so scaling and turning leave it fixed: width 32,
    // hotspot 16 and scale 2 give -32 to 32.
    const float left = static_cast<float>(-hotspot_x) * scale_x;
    const float right = static_cast<float>(width - hotspot_x) * scale_x;
    const float top = static_cast<float>(-hotspot_y) * scale_y;
    const float bottom = static_cast<float>(height - hotspot_y) * scale_y;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    // y grows downward, so a positive angle turns the picture counter-clockwise on screen.
    auto place = [&](float dx, float dy) { return QuadPoint{fx + dx * c + dy * s, fy + dy * c - dx * s}; };
    // At 90 degrees c is 0 and s is 1, so an offset of (10, 0) lands 10 pixels above the hotspot.
    const QuadPoint corners[4] = {place(left, top), place(right, top), place(right, bottom), place(left, bottom)};
    draw_rotated_quad(corners, color, texture_slot);
}
