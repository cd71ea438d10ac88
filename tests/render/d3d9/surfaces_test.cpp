/*
 * Checks how a Direct3D 9 device clears, draws, copies and fills surfaces, by reading pixels back
 * and comparing them with pictures built on the CPU. The tests share a fixture that opens an 8x6
 * harness before a test and closes it afterwards. A typical test puts a known colour or pattern on
 * a surface, runs the call under test, then compares the pixels read back with the expected
 * picture. Because the patterns depend on position, a shifted or flipped result shows up as wrong
 * pixels. Refused calls are checked by their return code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/d3d9/gl_harness.h"

namespace surfaces_test {

using namespace d3d9;
using d3d9_harness::Harness;

// Eight hex digits and the terminator need 9 bytes, so the 16-byte buffer leaves room to spare.
std::string hex(D3DCOLOR c) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", c);
    return text;
}

// An opaque colour unique to pixel (x, y).
D3DCOLOR tag(int x, int y) {
    // Red encodes the column and green the row: tag(3, 2) gives red 0x58 and green 0x48, so
    // 0xFF58485A. The channels hold their values only for x up to 9 and y up to 7; at y = 8 green
    // would reach 0x108 and spill into red. An 8x6 surface stays within that.
    return 0xFF000000u | static_cast<D3DCOLOR>(0x10 + 0x18 * x) << 16 |
           static_cast<D3DCOLOR>(0x08 + 0x20 * y) << 8 | 0x5A;
}

// Fills a 8x6 map, row by row, with `fill` outside the rectangle and `inside(x, y)` in it.
template <typename Inside>
std::vector<D3DCOLOR> picture(int width, int height, RECT area, D3DCOLOR fill, Inside inside) {
    // Starting from `fill` everywhere means the loops below only have to overwrite the rectangle.
    std::vector<D3DCOLOR> result(static_cast<std::size_t>(width) * height, fill);
    // Right and bottom are exclusive, as in a D3D9 RECT. Nothing is clipped, so the area must lie
    // within the picture: in an 8-wide map {5, 3, 7, 4} writes indices 29 and 30.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            result[y * width + x] = inside(x, y);
        }
    }
    return result;
}

void expect_same(const std::vector<D3DCOLOR>& actual, const std::vector<D3DCOLOR>& expected,
                 int width) {
    // The loop indexes both vectors by the first one's size, so they must match. A failed ASSERT
    // returns from this helper only; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    int misses = 0;
    // Stops after eight mismatches, so a wholly wrong surface does not flood the log with 48
    // failures.
    for (std::size_t i = 0; i < actual.size() && misses < 8; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "pixel (" << i % width << ", " << i / width << "): " << hex(actual[i])
                          << ", expected " << hex(expected[i]);
            ++misses;
        }
    }
}

class Surfaces : public ::testing::Test {
protected:
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 6;

    // If opening fails, the fatal assertion makes googletest skip the test body, but TearDown
    // still runs, so close is called after a failed open too.
    void SetUp() override { ASSERT_TRUE(h.open(kWidth, kHeight)); }
    void TearDown() override { h.close(); }

    // Draws the tag pattern over the whole of a surface.
    void paint_tags(IDirect3DSurface9* surface) {
        // Pixels are pushed row by row from the top, so index y * kWidth + x holds tag(x, y).
        std::vector<D3DCOLOR> tags;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                tags.push_back(tag(x, y));
            }
        }
        IDirect3DTexture9* texture = h.texture(kWidth, kHeight, tags);
        // GetRenderTarget adds a reference to the surface it returns, which is why `previous` is
        // released after being put back as the target.
        IDirect3DSurface9* previous = nullptr;
        h.device->GetRenderTarget(0, &previous);
        h.use_target(surface, kWidth, kHeight);
        h.device->SetTexture(0, texture);
        h.quad(0, 0, kWidth, kHeight);
        // Unbound before the texture is released, so later draws in the test do not sample the
        // tags.
        h.device->SetTexture(0, nullptr);
        h.use_target(previous, kWidth, kHeight);
        previous->Release();
        texture->Release();
    }

    Harness h;
};

// Clear touches only the viewport; a new target gets a viewport over all of it.
TEST_F(Surfaces, ClearStaysInsideTheViewport) {
    IDirect3DTexture9* target = h.target(kWidth, kHeight);
    for (IDirect3DSurface9* surface : {Harness::surface_of(target), h.back_buffer}) {
        SCOPED_TRACE(surface == h.back_buffer ? "back buffer" : "render target");
        h.use_target(surface, kWidth, kHeight);
        ASSERT_EQ(h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0), D3D_OK);
        // X 2, Y 3, width 4 and height 2 correspond to the RECT {2, 3, 6, 5} expected below, so 8
        // of the 48 pixels turn red.
        const D3DVIEWPORT9 view = {2, 3, 4, 2, 0.0f, 1.0f};
        ASSERT_EQ(h.device->SetViewport(&view), D3D_OK);
        ASSERT_EQ(h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 0, 0), D3D_OK);
        expect_same(h.pixels(surface),
                    picture(kWidth, kHeight, {2, 3, 6, 5}, 0xFF000000,
                            [](int, int) { return 0xFFFF0000u; }),
                    kWidth);

        // Setting the same surface again must drop the small viewport; otherwise the blue clear
        // would leave the black border behind.
        h.use_target(surface, kWidth, kHeight);
        h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 0, 0);
        expect_same(h.pixels(surface), std::vector<D3DCOLOR>(kWidth * kHeight, 0xFF0000FF), kWidth);
    }
    // 4 + 5 = 9 passes the right edge of the 8-wide target, while the height fits exactly.
    const D3DVIEWPORT9 too_wide = {4, 0, 5, 6, 0.0f, 1.0f};
    EXPECT_EQ(h.device->SetViewport(&too_wide), D3DERR_INVALIDCALL);
    // Asking for depth as well must fail the call, even though the colour flag alone is accepted.
    // D3D9 answers this way when no depth surface is attached.
    EXPECT_EQ(h.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0),
              D3DERR_INVALIDCALL);
    target->Release();
}

// Clip space spans the viewport: a quad mapped onto a 4x3 viewport at (4, 2) lands
// inside it, in a target and in the back buffer.
TEST_F(Surfaces, QuadsAreMappedIntoTheViewport) {
    IDirect3DTexture9* white = h.texture(1, 1, {0xFFFFFFFF});
    IDirect3DTexture9* target = h.target(kWidth, kHeight);
    for (IDirect3DSurface9* surface : {Harness::surface_of(target), h.back_buffer}) {
        SCOPED_TRACE(surface == h.back_buffer ? "back buffer" : "render target");
        h.use_target(surface, kWidth, kHeight);
        h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
        const D3DVIEWPORT9 view = {4, 2, 4, 3, 0.0f, 1.0f};
        h.device->SetViewport(&view);
        // The quad's coordinates are now relative to the 4x3 viewport: corners (1, 1) and (3, 2)
        // plus its origin (4, 2) give {5, 3, 7, 4}.
        h.view_width = 4;
        h.view_height = 3;
        h.device->SetTexture(0, white);
        h.quad(1, 1, 3, 2);
        expect_same(h.pixels(surface),
                    picture(kWidth, kHeight, {5, 3, 7, 4}, 0xFF000000,
                            [](int, int) { return 0xFFFFFFFFu; }),
                    kWidth);
    }
    h.device->SetTexture(0, nullptr);
    white->Release();
    target->Release();
}

// Same-size copies land where asked, in every direction between targets and the
// back buffer, with row 0 at the top.
TEST_F(Surfaces, StretchRectCopiesRectangles) {
    IDirect3DTexture9* source_texture = h.target(kWidth, kHeight);
    IDirect3DTexture9* dest_texture = h.target(kWidth, kHeight);
    IDirect3DSurface9* target_a = Harness::surface_of(source_texture);
    IDirect3DSurface9* target_b = Harness::surface_of(dest_texture);
    struct Pair {
        const char* name;
        IDirect3DSurface9* from;
        IDirect3DSurface9* to;
    };
    const Pair pairs[] = {{"target to target", target_a, target_b},
                          {"target to back buffer", target_a, h.back_buffer},
                          {"back buffer to target", h.back_buffer, target_b}};
    // Both rectangles are 3x2, offset by (2, 1). Destination pixel (5, 3) must therefore hold
    // tag(3, 2), which is what the lambda below computes.
    const RECT from = {1, 1, 4, 3};
    const RECT to = {3, 2, 6, 4};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        paint_tags(p.from);
        // Blackening the destination wipes what an earlier pair left there, so tags found
        // afterwards come from this copy.
        ASSERT_EQ(h.device->ColorFill(p.to, nullptr, 0xFF000000), D3D_OK);
        ASSERT_EQ(h.device->StretchRect(p.from, &from, p.to, &to, D3DTEXF_NONE), D3D_OK);
        expect_same(h.pixels(p.to),
                    picture(kWidth, kHeight, to, 0xFF000000,
                            [](int x, int y) { return tag(x - 2, y - 1); }),
                    kWidth);
    }
    // Whole surfaces when no rectangles are given.
    paint_tags(target_a);
    // target_b still holds black around the last small copy, so it can match target_a only if the
    // whole surface is copied.
    ASSERT_EQ(h.device->StretchRect(target_a, nullptr, target_b, nullptr, D3DTEXF_NONE), D3D_OK);
    expect_same(h.pixels(target_b), h.pixels(target_a), kWidth);

    source_texture->Release();
    dest_texture->Release();
}

// Rectangles that are empty, inverted or reach past the surface are refused and
// nothing is copied; so are surfaces that are not targets, and overlapping copies
// within one surface.
TEST_F(Surfaces, StretchRectRefusesBadRectangles) {
    IDirect3DTexture9* source_texture = h.target(kWidth, kHeight);
    IDirect3DTexture9* dest_texture = h.target(kWidth, kHeight);
    // 48 is 8 * 6: the texture is as large as the targets, so its size cannot be the reason for a
    // refusal.
    IDirect3DTexture9* managed = h.texture(kWidth, kHeight, std::vector<D3DCOLOR>(48, 0xFFFFFFFF));
    IDirect3DSurface9* source = Harness::surface_of(source_texture);
    IDirect3DSurface9* dest = Harness::surface_of(dest_texture);
    IDirect3DSurface9* managed_surface = Harness::surface_of(managed);
    paint_tags(source);
    h.device->ColorFill(dest, nullptr, 0xFF000000);

    struct Refused {
        const char* name;
        IDirect3DSurface9* from;
        RECT from_rect;
        IDirect3DSurface9* to;
        RECT to_rect;
    };
    const RECT ok = {0, 0, 2, 2};
    // Source and destination sizes agree in each row, so no refusal can be put down to scaling.
    // The overlapping pair shares the pixels from (1, 1) to (2, 2).
    const Refused cases[] = {
        {"empty", source, {2, 2, 2, 4}, dest, {2, 2, 2, 4}},
        {"inverted", source, {4, 1, 2, 3}, dest, {4, 1, 2, 3}},
        {"past the right edge", source, {7, 0, 9, 2}, dest, ok},
        {"past the bottom", source, ok, dest, {0, 5, 2, 7}},
        {"negative", source, {-1, 0, 1, 2}, dest, ok},
        {"managed source", managed_surface, ok, dest, ok},
        {"managed destination", source, ok, managed_surface, ok},
        {"overlapping", dest, {0, 0, 3, 3}, dest, {1, 1, 4, 4}},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(h.device->StretchRect(c.from, &c.from_rect, c.to, &c.to_rect, D3DTEXF_NONE),
                  D3DERR_INVALIDCALL)
            << c.name;
    }
    EXPECT_EQ(h.device->StretchRect(nullptr, nullptr, dest, nullptr, D3DTEXF_NONE),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->StretchRect(source, nullptr, nullptr, nullptr, D3DTEXF_NONE),
              D3DERR_INVALIDCALL);
    // `dest` was black before the refused calls, while `source` holds tags and the managed texture
    // is white, so a copy from either would show here.
    expect_same(h.pixels(dest), std::vector<D3DCOLOR>(kWidth * kHeight, 0xFF000000), kWidth);
    source_texture->Release();
    dest_texture->Release();
    managed->Release();
}

// ColorFill colours a whole surface or a rectangle of it, leaving the current
// target and its viewport alone.
TEST_F(Surfaces, ColorFillFillsSurfacesAndRectangles) {
    IDirect3DTexture9* target = h.target(kWidth, kHeight);
    IDirect3DTexture9* managed = h.texture(2, 2, {0, 0, 0, 0});
    IDirect3DSurface9* surface = Harness::surface_of(target);
    // Turns the back buffer, the current target, green. That green is the expected surround when a
    // rectangle of it is filled later, which also shows that filling `surface` left it alone.
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 0, 0);

    ASSERT_EQ(h.device->ColorFill(surface, nullptr, 0x00000000), D3D_OK);
    expect_same(h.pixels(surface), std::vector<D3DCOLOR>(kWidth * kHeight, 0), kWidth);
    // Right equals the surface width, which is still valid because the edge is exclusive. Rows 1
    // to 3 are off centre, so a vertical flip would be noticed.
    const RECT area = {5, 1, 8, 4};
    // The half-set alpha must come back unchanged, so the fill has to store the colour as given,
    // without blending it.
    ASSERT_EQ(h.device->ColorFill(surface, &area, 0x80123456), D3D_OK);
    expect_same(h.pixels(surface),
                picture(kWidth, kHeight, area, 0, [](int, int) { return 0x80123456u; }), kWidth);
    ASSERT_EQ(h.device->ColorFill(h.back_buffer, &area, 0xFFFF0000), D3D_OK);
    expect_same(h.pixels(h.back_buffer),
                picture(kWidth, kHeight, area, 0xFF00FF00, [](int, int) { return 0xFFFF0000u; }),
                kWidth);

    const RECT outside = {6, 0, 9, 2};
    EXPECT_EQ(h.device->ColorFill(surface, &outside, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->ColorFill(Harness::surface_of(managed), nullptr, 0xFFFFFFFF),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(h.pixels(surface)[0], 0u);

    // The back buffer stayed the target, with its whole viewport.
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 0, 0);
    expect_same(h.pixels(h.back_buffer), std::vector<D3DCOLOR>(kWidth * kHeight, 0xFF0000FF),
                kWidth);
    target->Release();
    managed->Release();
}

}  // namespace surfaces_test
