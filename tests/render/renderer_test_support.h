#pragma once
// The renderer started as the game starts it (platform, window, device,
// renderer) on the offscreen video driver, and read-back of what was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window.h"
#include "render/d3d9/device.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "runtime/collision.h"
#include "runtime/frame_object.h"
#include "runtime/object_pool.h"

namespace renderer_test {

using d3d9::D3DCOLOR;

// A solid colour texture of the given size, RGBA bytes.
inline std::vector<std::uint8_t> solid_pixels(int width, int height, Color c) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
    return pixels;
}

// The pixels of a surface inside (x1, y1) .. (x2, y2), rows from the top, 0xAARRGGBB.
inline std::vector<D3DCOLOR> read(d3d9::IDirect3DSurface9* surface, int x1, int y1, int x2, int y2) {
    std::vector<D3DCOLOR> pixels;
    const d3d9::RECT rect{x1, y1, x2, y2};
    EXPECT_EQ(d3d9::read_surface_pixels(surface, &rect, pixels), d3d9::D3D_OK);
    return pixels;
}

inline D3DCOLOR read_pixel(d3d9::IDirect3DSurface9* surface, int x, int y) {
    const std::vector<D3DCOLOR> pixels = read(surface, x, y, x + 1, y + 1);
    return pixels.empty() ? 0u : pixels[0];
}

// A box-shaped instance that draws itself as a rectangle of its colour.
class PaintedBox : public FrameObject {
public:
    PaintedBox(int x, int y, int w, int h, Color color) : FrameObject(x, y, 1), box_shape(this, CollisionShape::Form::kBox) {
        width = w;
        height = h;
        blend_color = color;
        shape = &box_shape;
    }
    void dispose() override { dispose_to_pool<PaintedBox>(this); }
    void draw() override { draw_rect(x, y, x + width, y + height, blend_color, 0); }

    CollisionShape box_shape;
};

// Starts the platform with a window of the given size and the renderer on
// it; stops it after the test.
class RendererTest : public ::testing::Test {
protected:
    void start(int width = 1280, int height = 720) {
        init_platform();
        create_window_sized(false, width, height);
        init_renderer();
    }
    void TearDown() override { shutdown_platform(); }

    // A frame's drawing into the game target, as the main loop begins it.
    void begin() { begin_frame(); set_viewport(0, 0, 1280, 720); }
    // Ends the scene without presenting, leaving the game target bound.
    void end() { renderer.device->EndScene(); }
    d3d9::IDirect3DSurface9* game_surface() { return platform.game_target.surface; }
};

}  // namespace renderer_test
