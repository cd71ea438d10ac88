// The texture table, pixel upload, render targets and the background copy.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window_device.h"
#include "renderer_test_support.h"

namespace renderer_textures_test {

using namespace renderer_test;
using d3d9::D3DCOLOR;

// Returns a reference into the renderer's live table, so a call made after a release or a reset
// sees the current entry. The cast does no range check: a negative n would turn into a huge index.
TextureSlot& slot(int n) { return renderer.texture_table[static_cast<std::size_t>(n)]; }

class TextureTable : public RendererTest {};

// Slots 0, 1 and 2 are taken by init_renderer through start(), which is why the tests below expect
// their own first texture in slot 3. A new texture made at start-up would shift those numbers.
TEST_F(TextureTable, StartUpTakesWhiteGameTargetAndBackgroundSlotsInThatOrder) {
    start();
    EXPECT_EQ(renderer.white_slot, 0);
    ASSERT_NE(slot(0).texture, nullptr);
    EXPECT_EQ(slot(0).filter, kTextureFilterPoint);
    EXPECT_EQ(slot(0).address, kTextureAddressClamp);

    EXPECT_EQ(platform.game_target.texture_slot, 1);
    EXPECT_EQ(platform.game_target.registry_index, 0);
    EXPECT_EQ(renderer.target_registry[0], &platform.game_target);
    EXPECT_EQ(slot(1).filter, kTextureFilterPoint);

    EXPECT_EQ(renderer.background_slot, 2);
    ASSERT_NE(slot(2).texture, nullptr);
    EXPECT_EQ(slot(2).filter, kTextureFilterLinear);
    EXPECT_EQ(renderer.background_width, 1);
    EXPECT_EQ(renderer.background_height, 1);

    const auto pixels = solid_pixels(2, 2, Color{1, 2, 3, 4});
    EXPECT_EQ(create_texture(pixels.data(), 2, 2), 3);
    EXPECT_EQ(slot(3).address, kTextureAddressClamp);
}

TEST_F(TextureTable, FreedSlotIsHandedOutNext) {
    start();
    const auto pixels = solid_pixels(1, 1, Color::white());
    const int a = create_texture(pixels.data(), 1, 1);
    const int b = create_texture(pixels.data(), 1, 1);
    const int c = create_texture(pixels.data(), 1, 1);
    // Three slots in a row follow the three taken at start-up, so b is 4. Once freed, 4 is filled
    // again before the next unused slot, 6, is touched.
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{3, 4, 5}));
    release_texture(b);
    EXPECT_EQ(slot(b).texture, nullptr);
    EXPECT_EQ(create_texture(pixels.data(), 1, 1), b);
    EXPECT_EQ(create_texture(pixels.data(), 1, 1), 6);
}

// A size the device cannot make used to be locked anyway; now the call
// answers 0 and the slot stays free for the next texture.
TEST_F(TextureTable, TextureThatCannotBeMadeGivesZeroAndKeepsTheSlotFree) {
    start();
    d3d9::D3DCAPS9 caps{};
    renderer.device->GetDeviceCaps(&caps);
    const int too_wide = static_cast<int>(caps.MaxTextureWidth) + 1;
    const auto one = solid_pixels(1, 1, Color::white());
    // One full row of RGBA at the refused width, so the call has enough bytes to read and the size
    // is what makes it fail.
    const std::vector<std::uint8_t> wide(static_cast<std::size_t>(too_wide) * 4, 255);
    struct Case {
        const std::uint8_t* pixels;
        int width;
        int height;
    };
    for (const Case& c : {Case{one.data(), 0, 1}, Case{one.data(), 1, 0}, Case{wide.data(), too_wide, 1}}) {
        SCOPED_TRACE(c.width);
        // 0 is also the index of the white slot, so a caller cannot tell a failed texture from the
        // white one by the number.
        EXPECT_EQ(create_texture(c.pixels, c.width, c.height), 0);
        EXPECT_EQ(slot(3).texture, nullptr);
    }
    // Had one of the three failures kept its slot, this texture would land past 3.
    EXPECT_EQ(create_texture(one.data(), 1, 1), 3);
}

TEST_F(TextureTable, UploadedTextureHoldsThePixelsInDeviceOrder) {
    start();
    const std::vector<std::uint8_t> rgba = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    const int n = create_texture(rgba.data(), 3, 1);
    d3d9::IDirect3DSurface9* surface = nullptr;
    slot(n).texture->GetSurfaceLevel(0, &surface);
    // The input bytes are R, G, B, A and the result is 0xAARRGGBB: 10, 20, 30, 40 becomes 28
    // (alpha 40), 0a, 14, 1e in hex.
    EXPECT_EQ(read(surface, 0, 0, 3, 1), (std::vector<D3DCOLOR>{0x280a141e, 0x50323c46, 0x785a646e}));
    // GetSurfaceLevel added a reference, which must be given back or the surface outlives its
    // texture.
    surface->Release();
}

class RenderTargets : public RendererTest {};

TEST_F(RenderTargets, BindingIsAStack) {
    start();
    RenderTarget a;
    RenderTarget b;
    a.create(8, 8);
    b.create(8, 8);
    EXPECT_EQ(a.texture_slot, 3);
    EXPECT_EQ(b.texture_slot, 4);
    // Registry entry 0 belongs to the game target, so the first two created here get 1 and 2.
    EXPECT_EQ((std::vector<int>{a.registry_index, b.registry_index}), (std::vector<int>{1, 2}));

    d3d9::IDirect3DSurface9* current = nullptr;
    auto current_is = [&](d3d9::IDirect3DSurface9* expected) {
        // GetRenderTarget adds a reference too. It is dropped at once because the pointer is just
        // compared, not used.
        renderer.device->GetRenderTarget(0, &current);
        current->Release();
        return current == expected;
    };
    a.bind();
    b.bind();
    EXPECT_TRUE(current_is(b.surface));
    EXPECT_EQ(renderer.target_stack_top, &b);
    b.unbind();
    EXPECT_TRUE(current_is(a.surface));
    EXPECT_EQ(renderer.target_stack_top, &a);
    a.unbind();
    // With the stack empty, drawing goes back to the back buffer rather than to the game target.
    EXPECT_TRUE(current_is(renderer.back_buffer));
    EXPECT_EQ(renderer.target_stack_top, nullptr);

    a.release();
    b.release();
    // Releasing a target clears both its registry entry and its texture slot, so a reset has no
    // pointer left to this local object.
    EXPECT_EQ(renderer.target_registry[1], nullptr);
    EXPECT_EQ(slot(3).texture, nullptr);
}

TEST_F(RenderTargets, DeviceResetRecreatesTargetsInTheirSlots) {
    start();
    RenderTarget layer;
    layer.create(1280, 720);
    const int layer_slot = layer.texture_slot;
    testing::internal::CaptureStdout();
    // The size is the same as before; passing true forces the reset anyway, while false in the
    // next test leaves the device alone.
    reset_device(true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "Backbuffer size: 0 1280 720\nReset D3D device: 1280 720 0 1\n");
    // Slot numbers must survive a reset, since whoever stored one goes on using it for the
    // recreated texture.
    EXPECT_EQ(layer.texture_slot, layer_slot);
    EXPECT_EQ(platform.game_target.texture_slot, 1);
    ASSERT_NE(slot(layer_slot).texture, nullptr);
    EXPECT_NE(layer.surface, nullptr);
    EXPECT_NE(renderer.back_buffer, nullptr);
    EXPECT_NE(renderer.vertex_ring, nullptr);
    // The background copy comes back at 1x1 in its own slot.
    EXPECT_NE(slot(renderer.background_slot).texture, nullptr);
    EXPECT_EQ(renderer.background_width, 1);
    layer.release();
}

TEST_F(RenderTargets, ResetWithNothingChangedOnlyReportsTheSize) {
    start();
    reset_device(true);
    // Taken after the forced reset, which recreates the texture; the same pointer at the end shows
    // that the second call did not.
    d3d9::IDirect3DTexture9* game_texture = slot(1).texture;
    testing::internal::CaptureStdout();
    reset_device(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Backbuffer size: 0 1280 720\n");
    EXPECT_EQ(slot(1).texture, game_texture);
}

class BackgroundCopy : public RendererTest {
protected:
    // The game target painted with a gradient, bound as the main loop binds it.
    void paint() {
        begin();
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xff000000u, 0.0f, 0);
        // The last twenty columns get red values that name their column: x - 1200, so 1260 holds
        // 60 and 1279 holds 79. A copied pixel thus tells where it came from.
        for (int x = 1260; x < 1280; ++x) {
            draw_rect(x, 0, x + 1, 720, Color{static_cast<std::uint8_t>(x - 1200), 0, 0, 255}, 0);
        }
    }
    // Reads from the top-left corner of the copy, so w and h must not exceed the size last copied.
    std::vector<D3DCOLOR> copy_pixels(int w, int h) {
        d3d9::IDirect3DSurface9* surface = nullptr;
        slot(renderer.background_slot).texture->GetSurfaceLevel(0, &surface);
        std::vector<D3DCOLOR> pixels = read(surface, 0, 0, w, h);
        surface->Release();
        return pixels;
    }
};

TEST_F(BackgroundCopy, RegionPastTheRightEdgeIsFilledWithTransparentBlack) {
    start();
    paint();
    // Columns 1275 to 1279 exist and 1280 to 1284 do not: of the ten pixels in a row, five carry
    // red 75 to 79 and five are filled.
    EXPECT_EQ(copy_backbuffer_region(1275, 10, 1285, 12), renderer.background_slot);
    EXPECT_EQ(renderer.background_width, 10);
    EXPECT_EQ(renderer.background_height, 2);
    const std::vector<D3DCOLOR> row = copy_pixels(10, 1);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(row[static_cast<std::size_t>(x)], 0xff000000u | (static_cast<D3DCOLOR>(75 + x) << 16)) << x;
    }
    for (int x = 5; x < 10; ++x) {
        // The fill has alpha 0, which sets it apart from the opaque black that paint() clears to.
        EXPECT_EQ(row[static_cast<std::size_t>(x)], 0u) << x;
    }
    end();
}

// Empty and reversed rectangles used to make a texture of negative size and
// use it; both are empty now. A rectangle wholly outside gives a cleared copy.
TEST_F(BackgroundCopy, EmptyReversedAndOutsideRectangles) {
    start();
    paint();
    // In order: no width, no height, x reversed, y reversed, and both reversed while also outside
    // the target. Emptiness decides the last one, so it gives 0 and not a cleared copy.
    const struct {
        int x1, y1, x2, y2;
    } empty[] = {{5, 5, 5, 9}, {5, 5, 9, 5}, {10, 10, 4, 20}, {10, 10, 20, 4}, {2000, 900, 1990, 800}};
    for (const auto& r : empty) {
        EXPECT_EQ(copy_backbuffer_region(r.x1, r.y1, r.x2, r.y2), 0);
    }
    EXPECT_EQ(copy_backbuffer_region(2000, 800, 2004, 802), renderer.background_slot);
    EXPECT_EQ(copy_pixels(4, 2), std::vector<D3DCOLOR>(8, 0u));
    end();
}

// The capture is the copy of the rectangle cut down to the target widened by
// one pixel on every side; the texture coordinates say where the asked
// rectangle lies in it (outside 0..1 where it was cut).
TEST_F(BackgroundCopy, CaptureCutsToTheTargetPlusOnePixel) {
    start();
    paint();
    // The limits are -1 to 1281 across and -1 to 721 down, so x 1275..1290 becomes 1275..1281 (6
    // wide) and y -5..10 becomes -1..10 (11 high).
    EXPECT_EQ(capture_background(1275, -5, 1290, 10), renderer.background_slot);
    EXPECT_EQ(renderer.background_width, 6);
    EXPECT_EQ(renderer.background_height, 11);
    EXPECT_FLOAT_EQ(renderer.background_texcoords[0], 0.0f);
    // The asked top, -5, lies 4 rows above the copy's top at -1, hence -4/11. The asked right
    // edge, 1290, is 15 columns from 1275 in a copy 6 wide, hence 15/6.
    EXPECT_FLOAT_EQ(renderer.background_texcoords[1], -4.0f / 11.0f);
    EXPECT_FLOAT_EQ(renderer.background_texcoords[2], 15.0f / 6.0f);
    EXPECT_FLOAT_EQ(renderer.background_texcoords[3], 1.0f);
    const std::vector<D3DCOLOR> rows = copy_pixels(6, 2);
    EXPECT_EQ(rows[0], 0u);  // y = -1
    // Rows are 6 pixels long, so index 6 starts the row y = 0 at column 1275, and index 10 is
    // column 1279, the last one inside the target.
    EXPECT_EQ(rows[6], 0xff000000u | (75u << 16));
    EXPECT_EQ(rows[10], 0xff000000u | (79u << 16));
    EXPECT_EQ(rows[11], 0u);  // x = 1280

    // Inside the target nothing is cut.
    EXPECT_EQ(capture_background(100, 200, 110, 204), renderer.background_slot);
    EXPECT_EQ(renderer.background_texcoords, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
    end();
}

}  // namespace renderer_textures_test
