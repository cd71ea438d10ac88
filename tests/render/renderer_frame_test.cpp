// Frame drawing: background, layers in order, instances in z order, layers
// composed through layer targets.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window_device.h"
#include "render/frame_draw.h"
#include "renderer_test_support.h"
#include "runtime/frames.h"
#include "runtime/layer.h"
#include "runtime/runtime_test_support.h"

namespace renderer_frame_test {

using namespace renderer_test;
using d3d9::D3DCOLOR;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr D3DCOLOR kRedArgb = 0xffff0000u;
constexpr D3DCOLOR kGreenArgb = 0xff00ff00u;

class FrameDrawing : public RendererTest {
protected:
    void SetUp() override {
        start();
        frames.background_color = 0xffff0000u;  // packed: blue
    }
    void TearDown() override {
        frames.clear_frame();
        RendererTest::TearDown();
    }

    PaintedBox* box(int layer, int x, int y, int w, int h, Color color) {
        auto* b = create_in_pool<PaintedBox>(x, y, w, h, color);
        frames.place_instance(b, frames.layer(layer));
        return b;
    }

    void draw() {
        begin_frame();
        draw_frame(&frames);
    }
    D3DCOLOR at(int x, int y) { return read_pixel(game_surface(), x, y); }

    Frames frames;
};

TEST_F(FrameDrawing, BackgroundThenLayersInIndexOrderAndInstancesInZOrder) {
    runtime_test::set_up_frame(frames, 2);
    PaintedBox* back = box(0, 10, 10, 20, 20, kRed);
    box(0, 20, 20, 20, 20, kGreen);
    // Layer 1 is drawn after layer 0 whatever the z-keys.
    box(1, 100, 100, 10, 10, kRed);
    box(0, 95, 95, 10, 10, kGreen);
    draw();
    EXPECT_EQ(at(500, 500), 0xff0000ffu);
    EXPECT_EQ(at(15, 15), kRedArgb);
    EXPECT_EQ(at(25, 25), kGreenArgb);
    EXPECT_EQ(at(102, 102), kRedArgb);
    present_frame();

    back->move_to_front();
    draw();
    EXPECT_EQ(at(25, 25), kRedArgb);
    renderer.device->EndScene();
}

// A layer with partial alpha is drawn into a layer target and laid over the
// picture with its alpha; where it drew nothing the picture shows through.
TEST_F(FrameDrawing, LayerWithPartialAlphaIsComposedThroughATarget) {
    runtime_test::set_up_frame(frames, 2);
    box(0, 0, 0, 1280, 720, kGreen);
    box(1, 40, 40, 10, 10, kRed);
    frames.layer(1).color.a = 128;
    draw();
    EXPECT_EQ(renderer.layer_target_of, (std::vector<int>{-1, 0}));
    EXPECT_EQ(renderer.layer_targets[0].texture_slot, 3);
    const D3DCOLOR mixed = at(45, 45);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 255), 128, 1);
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 255), 127, 1);
    EXPECT_EQ(mixed & 255, 0u);
    EXPECT_EQ(at(60, 60), kGreenArgb);
    renderer.device->EndScene();
}

TEST_F(FrameDrawing, TargetsGoToLayersWithPartialAlphaOrAnEffectInLayerOrder) {
    runtime_test::set_up_frame(frames, 6);
    frames.layer(0).color.a = 200;
    frames.layer(1).color.a = 0;  // never drawn, even with an effect
    frames.layer(1).effect_id = 5;
    frames.layer(3).effect_id = 27;  // an effect that changes nothing, at full alpha
    frames.layer(4).color.a = 1;
    box(1, 0, 0, 50, 50, kRed);
    draw();
    EXPECT_EQ(renderer.layer_target_of, (std::vector<int>{0, -1, -1, 1, 2, -1}));
    EXPECT_EQ(at(10, 10), 0xff0000ffu);
    renderer.device->EndScene();
}

// Eleven layer targets exist; the layers that would need more are drawn
// straight into the picture instead of reaching past the table.
TEST_F(FrameDrawing, LayersBeyondTheElevenTargetsAreDrawnDirectly) {
    runtime_test::set_up_frame(frames, 13);
    for (int i = 0; i < 13; ++i) {
        frames.layer(i).color.a = 128;
        box(i, 20 * i, 0, 10, 10, kRed);
    }
    draw();
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(renderer.layer_target_of[static_cast<std::size_t>(i)], i < 11 ? i : -1) << i;
    }
    EXPECT_NE(at(20 * 10 + 5, 5), kRedArgb);  // composed at half alpha
    EXPECT_EQ(at(20 * 11 + 5, 5), kRedArgb);  // drawn directly
    EXPECT_EQ(at(20 * 12 + 5, 5), kRedArgb);
    renderer.device->EndScene();
}

TEST_F(FrameDrawing, ScrollMovesLayersByTheirParallax) {
    runtime_test::set_up_frame(frames, 3);
    frames.layer(1).parallax_x = 0.0;
    frames.layer(1).parallax_y = 0.0;
    frames.layer(2).visible = false;
    frames.scroll_x = 300;
    frames.scroll_y = 200;
    box(0, 310, 210, 5, 5, kRed);
    box(0, 10, 10, 5, 5, kRed);  // scrolled out of view
    box(1, 30, 30, 5, 5, kGreen);
    box(2, 50, 50, 5, 5, kGreen);
    draw();
    EXPECT_EQ(at(12, 12), kRedArgb);
    EXPECT_EQ(at(32, 32), kGreenArgb);
    EXPECT_EQ(at(52, 52), 0xff0000ffu);
    renderer.device->EndScene();

    draw_layer(&frames.layer(1), 300, 200);
    EXPECT_EQ(renderer.draw_origin_x, 0);
    EXPECT_EQ(renderer.draw_origin_y, 0);
    draw_layer(&frames.layer(0), 300, 200);
    EXPECT_EQ(renderer.draw_origin_x, -300);
    EXPECT_EQ(renderer.draw_origin_fy, -200.0f);
    EXPECT_EQ(renderer.visible_instances.size(), 1u);
}

// A device reset takes the default-pool resources (the game target, the layer
// targets, the vertex ring, the back buffer) and the renderer makes them
// again: the next frame, a picture drawn into the game target with a HUD layer
// composed over it through a layer target, comes out the same as before.
TEST_F(FrameDrawing, FrameDrawsTheSameAfterADeviceReset) {
    runtime_test::set_up_frame(frames, 2);
    box(0, 0, 0, 640, 360, kGreen);
    box(0, 100, 100, 50, 40, kRed);
    box(1, 20, 300, 200, 30, kRed);  // the HUD's bar, half over the picture
    box(1, 600, 20, 60, 60, Color{0, 0, 255, 255});
    frames.layer(1).color.a = 160;
    const d3d9::RECT whole{0, 0, 1280, 720};
    auto frame_pixels = [&] {
        draw();
        present_frame();
        std::vector<D3DCOLOR> pixels;
        EXPECT_EQ(d3d9::read_surface_pixels(renderer.back_buffer, &whole, pixels), d3d9::D3D_OK);
        return pixels;
    };
    const std::vector<D3DCOLOR> before = frame_pixels();
    ASSERT_EQ(before.size(), 1280u * 720u);
    EXPECT_EQ(before[120 * 1280 + 120], kRedArgb);
    EXPECT_EQ(before[10 * 1280 + 10], kGreenArgb);
    EXPECT_EQ(before[500 * 1280 + 500], 0xff0000ffu);  // the frame's background
    const D3DCOLOR hud = before[310 * 1280 + 100];
    EXPECT_NE(hud, kRedArgb);
    EXPECT_NE(hud, kGreenArgb);

    testing::internal::CaptureStdout();
    reset_device(true);
    testing::internal::GetCapturedStdout();
    const std::vector<D3DCOLOR> after = frame_pixels();
    ASSERT_EQ(after.size(), before.size());
    int differ = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i] && ++differ <= 4) {
            ADD_FAILURE() << "pixel (" << i % 1280 << ", " << i / 1280 << "): " << std::hex << after[i]
                          << ", before the reset " << before[i];
        }
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace renderer_frame_test
