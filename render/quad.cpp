/*
 * Draws quads through one staging quad held in the renderer: setters fill in its positions,
 * texture coordinates and colour, and flush_quad copies it into the vertex ring and issues the
 * draw. The setters may run in any order before the flush, but what they leave stays until
 * overwritten, so a caller must set all three parts or inherit the last quad's. The viewport
 * mapping and draw origin are applied when the corners are set, so changing either later does not
 * move a staged quad.
 */
#include "render/quad.h"

#include <algorithm>
#include <cstring>

#include "render/renderer.h"
#include "render/texture.h"
#include "runtime/value.h"

namespace quad_detail {

using namespace d3d9;

// Corner (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) of each
// staging vertex: two triangles sharing the diagonal.
constexpr int kVertexCorner[6] = {0, 1, 2, 2, 3, 0};

// For a 1280-wide viewport and origin 0, px 640 maps to 0 before the bias and about -0.00086 after
// it.
inline float clip_x(float px) {
    return (px + renderer.draw_origin_fx) * renderer.pixel_scale_x - 1.0f + renderer.pixel_bias_x;
}

// Clip space grows upward while game pixels grow downward, hence the negation; it also covers the
// bias, which turns that shift upward.
inline float clip_y(float py) {
    return -((py + renderer.draw_origin_fy) * renderer.pixel_scale_y - 1.0f + renderer.pixel_bias_y);
}

}  // namespace quad_detail

// Width and height must not be 0, since the mapping divides by both.
void set_viewport(int x, int y, int width, int height) {
    const d3d9::D3DVIEWPORT9 viewport{static_cast<d3d9::DWORD>(x), static_cast<d3d9::DWORD>(y),
                                      static_cast<d3d9::DWORD>(width), static_cast<d3d9::DWORD>(height), 0.0f, 1.0f};
    renderer.device->SetViewport(&viewport);
    renderer.pixel_scale_x = 2.0f / static_cast<float>(width);
    renderer.pixel_scale_y = 2.0f / static_cast<float>(height);
    // One pixel spans 2 / width in clip space, so 1.1 / width is 0.55 of a pixel.
    renderer.pixel_bias_x = static_cast<float>(-1.1 / width);
    renderer.pixel_bias_y = static_cast<float>(-1.1 / height);
    renderer.draw_origin_fx = static_cast<float>(renderer.draw_origin_x);
    renderer.draw_origin_fy = static_cast<float>(renderer.draw_origin_y);
}

// The integers are the kept value, from which set_viewport renews the floats; the floats are what
// the corner mapping reads.
void set_draw_origin(int x, int y) {
    renderer.draw_origin_x = x;
    renderer.draw_origin_y = y;
    renderer.draw_origin_fx = static_cast<float>(x);
    renderer.draw_origin_fy = static_cast<float>(y);
}

// x2 and y2 are edges, not the last pixel: a 32-pixel-wide quad at 10 runs from 10 to 42.
void set_quad_rect(int x1, int y1, int x2, int y2) {
    const QuadPoint corners[4] = {{static_cast<float>(x1), static_cast<float>(y1)},
                                  {static_cast<float>(x2), static_cast<float>(y1)},
                                  {static_cast<float>(x2), static_cast<float>(y2)},
                                  {static_cast<float>(x1), static_cast<float>(y2)}};
    set_quad_corners(corners);
}

void set_quad_corners(const QuadPoint corners[4]) {
    using namespace quad_detail;
    // Corners 0 and 2 lie on the shared diagonal and are written twice, so the four corners fill
    // six vertices.
    for (std::size_t k = 0; k < 6; ++k) {
        const QuadPoint& p = corners[kVertexCorner[k]];
        renderer.staging_quad[k].x = clip_x(p.x);
        renderer.staging_quad[k].y = clip_y(p.y);
    }
}

void set_quad_full_texcoords() {
    constexpr QuadPoint kFull[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    set_quad_texcoords(kFull);
}

void set_quad_texcoords(const QuadPoint texcoords[4]) {
    using namespace quad_detail;
    for (std::size_t k = 0; k < 6; ++k) {
        const QuadPoint& t = texcoords[kVertexCorner[k]];
        renderer.staging_quad[k].u = t.x;
        renderer.staging_quad[k].v = t.y;
    }
}

void set_quad_color(Color color) {
    const d3d9::D3DCOLOR packed = to_d3d_color(color);
    for (QuadVertex& vertex : renderer.staging_quad) {
        vertex.color = packed;
    }
}

void flush_quad() {
    using namespace d3d9;
    // This flag promises the device that vertices it may still be reading are left alone, so the
    // lock need not wait. The promise holds because the position only moves forward until a
    // discard.
    DWORD flags = D3DLOCK_NOOVERWRITE;
    // Past the ring's end the frame starts over at the front: a discard lock
    // gives fresh storage while the quads already drawn keep the old.
    if (renderer.ring_position + 6 > Renderer::kRingVertices) {
        renderer.ring_position = 0;
        flags = D3DLOCK_DISCARD;
    }
    void* data = nullptr;
    // A failed lock skips the draw for this quad.
    if (FAILED(renderer.vertex_ring->Lock(renderer.ring_position * sizeof(QuadVertex), sizeof(renderer.staging_quad),
                                          &data, flags))) {
        return;
    }
    std::memcpy(data, renderer.staging_quad.data(), sizeof(renderer.staging_quad));
    renderer.vertex_ring->Unlock();
    renderer.device->DrawPrimitive(D3DPT_TRIANGLELIST, renderer.ring_position, 2);
    // Advanced only after the draw, which needs the position as its start vertex.
    renderer.ring_position += 6;
}

void draw_rect(int x1, int y1, int x2, int y2, Color color, int texture_slot) {
    bind_texture(texture_slot);
    set_quad_rect(x1, y1, x2, y2);
    set_quad_color(color);
    set_quad_full_texcoords();
    flush_quad();
}

void draw_textured_quad(int x1, int y1, int x2, int y2, Color color, int texture_slot, float left_u, float top_v,
                        float right_u, float bottom_v) {
    bind_texture(texture_slot);
    set_quad_rect(x1, y1, x2, y2);
    set_quad_color(color);
    const QuadPoint texcoords[4] = {{left_u, top_v}, {right_u, top_v}, {right_u, bottom_v}, {left_u, bottom_v}};
    set_quad_texcoords(texcoords);
    flush_quad();
}

void draw_rotated_quad(const QuadPoint corners[4], Color color, int texture_slot) {
    bind_texture(texture_slot);
    set_quad_color(color);
    set_quad_full_texcoords();
    set_quad_corners(corners);
    flush_quad();
}

// The draw origin applies here too, so it must be (0, 0) for the overlay to cover the picture.
void draw_fade_overlay(int kind, float value, Color color) {
    if (kind == 0) {
        // Replaces the colour's own alpha: value 0.2 gives 51, and values outside 0 to 1 are
        // clamped.
        color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(value * 255.0f), 0, 255));
        draw_rect(0, 0, 1280, 720, color, renderer.white_slot);
    } else if (kind == 1) {
        // Value 0.25 gives bars 160 wide, at 0 to 160 and 1120 to 1280; at 1 they meet at 640. The
        // colour's own alpha is kept.
        const int w = double_to_int(value * 640.0f);
        draw_rect(0, 0, w, 720, color, renderer.white_slot);
        draw_rect(1280 - w, 0, 1280, 720, color, renderer.white_slot);
    }
}
