#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/d3d9/gl_harness.h"

namespace drawing_test {

using namespace d3d9;
using d3d9_harness::Harness;

std::string hex(D3DCOLOR c) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", c);
    return text;
}

// Every pixel of `actual` (width wide) against `expected`; reports the first few misses.
void expect_pixels(const std::vector<D3DCOLOR>& actual, const std::vector<D3DCOLOR>& expected,
                   int width) {
    ASSERT_EQ(actual.size(), expected.size());
    int misses = 0;
    for (std::size_t i = 0; i < actual.size() && misses < 8; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "pixel (" << i % width << ", " << i / width << "): " << hex(actual[i])
                          << ", expected " << hex(expected[i]);
            ++misses;
        }
    }
}

// Texels that differ in every channel, alpha included.
std::vector<D3DCOLOR> distinct_texels(int width, int height, bool opaque) {
    std::vector<D3DCOLOR> texels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const D3DCOLOR alpha = opaque ? 0xFF : static_cast<D3DCOLOR>(0x40 + 0x10 * (x + y * width));
            texels.push_back(alpha << 24 | static_cast<D3DCOLOR>(0x10 + 0x30 * x) << 16 |
                             static_cast<D3DCOLOR>(0x20 + 0x40 * y) << 8 |
                             static_cast<D3DCOLOR>(0x05 + 0x11 * (x + y * width)));
        }
    }
    return texels;
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.open(16, 12)); }
    void TearDown() override { h.close(); }
    Harness h;
};

// A texture drawn 1:1 with the renderer's mapping covers exactly its pixels, texel
// (i, j) on pixel (x + i, y + j), in a texture target and in the back buffer.
TEST_F(Drawing, OneToOneQuadLandsOnExactPixels) {
    for (bool into_back_buffer : {false, true}) {
        SCOPED_TRACE(into_back_buffer ? "back buffer" : "render target");
        IDirect3DTexture9* target = h.target(16, 12);
        IDirect3DSurface9* surface = into_back_buffer ? h.back_buffer : Harness::surface_of(target);
        ASSERT_EQ(h.use_target(surface, 16, 12), D3D_OK);
        // The back buffer has no alpha of its own: it reads as opaque.
        const std::vector<D3DCOLOR> texels = distinct_texels(4, 3, into_back_buffer);
        IDirect3DTexture9* texture = h.texture(4, 3, texels);
        ASSERT_EQ(h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF202020, 0, 0), D3D_OK);
        h.device->SetTexture(0, texture);
        ASSERT_EQ(h.quad(5, 6, 9, 9), D3D_OK);

        std::vector<D3DCOLOR> expected(16 * 12, 0xFF202020);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 4; ++i) {
                expected[(6 + j) * 16 + 5 + i] = texels[j * 4 + i];
            }
        }
        expect_pixels(h.pixels(surface), expected, 16);
        h.device->SetTexture(0, nullptr);
        h.use_target(h.back_buffer, 16, 12);
        texture->Release();
        target->Release();
    }
}

// Row 0 stays the top through a texture target, a second target and the back buffer.
TEST_F(Drawing, TargetsKeepRowZeroAtTheTopThroughAChain) {
    const D3DCOLOR red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    IDirect3DTexture9* picture = h.texture(2, 2, {red, green, blue, white});
    IDirect3DTexture9* first = h.target(8, 6);
    IDirect3DTexture9* second = h.target(8, 6);

    h.use_target(Harness::surface_of(first), 8, 6);
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
    h.device->SetTexture(0, picture);
    h.quad(1, 1, 3, 3);
    h.use_target(Harness::surface_of(second), 8, 6);
    h.device->SetTexture(0, first);
    h.quad(0, 0, 8, 6);
    h.use_target(h.back_buffer, 16, 12);
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
    h.device->SetTexture(0, second);
    h.quad(4, 2, 12, 8);

    const std::vector<D3DCOLOR> screen = h.pixels(h.back_buffer);
    EXPECT_EQ(hex(screen[3 * 16 + 5]), hex(red));
    EXPECT_EQ(hex(screen[3 * 16 + 6]), hex(green));
    EXPECT_EQ(hex(screen[4 * 16 + 5]), hex(blue));
    EXPECT_EQ(hex(screen[4 * 16 + 6]), hex(white));
    EXPECT_EQ(hex(screen[2 * 16 + 4]), hex(0xFF000000));
    EXPECT_EQ(hex(screen[5 * 16 + 7]), hex(0xFF000000));

    h.device->SetTexture(0, nullptr);
    picture->Release();
    first->Release();
    second->Release();
}

struct BlendCase {
    const char* name;
    DWORD separate;
    DWORD source, dest, source_alpha, dest_alpha;
    DWORD operation, operation_alpha;
    D3DCOLOR expected;
};

// Source 0x99FF5500 (alpha 0.6) over destination 0x555AA5FF (alpha 1/3), chosen so
// that every product is a whole number of 255ths: the results are exact.
TEST_F(Drawing, BlendPresetsMatchHandComputedValues) {
    constexpr D3DCOLOR kSource = 0x99FF5500;
    constexpr D3DCOLOR kDest = 0x555AA5FF;
    const BlendCase cases[] = {
        // R = 255*.6 + 90*.4 = 189, G = 85*.6 + 165*.4 = 117, B = 255*.4 = 102, A = 153 + 85
        {"default", TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE, D3DBLEND_ONE,
         D3DBLENDOP_ADD, D3DBLENDOP_ADD, 0xEEBD7566},
        // the same colour, A = 153 + 85*.4 = 187
        {"restored", TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE,
         D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLENDOP_ADD, 0xBBBD7566},
        // R = 153 + 90, G = 51 + 165, B = 0 + 255, A = 85
        {"add", TRUE, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE,
         D3DBLENDOP_ADD, D3DBLENDOP_ADD, 0x55F3D8FF},
        // R = 90*1, G = 165/3, B = 255*0, A = 85
        {"multiply", TRUE, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLEND_ZERO, D3DBLEND_ONE,
         D3DBLENDOP_ADD, D3DBLENDOP_ADD, 0x555A3700},
        // R = 255 + 36 (saturates), G = 85 + 66, B = 0 + 102, A = 153 + 34
        {"premultiplied", TRUE, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE,
         D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, D3DBLENDOP_ADD, 0xBBFF9766},
        // R = 90 - 153 (saturates), G = 165 - 51, B = 255 - 0, A = 85
        {"subtract", TRUE, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE,
         D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_ADD, 0x550072FF},
        // R = 90 - 255, G = 165 - 85, B = 255 - 0, A = 85
        {"subtract-one", TRUE, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE,
         D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_ADD, 0x550050FF},
        // R = 90 - 90, G = 165 - 55, B = 255 - 0, A = 85
        {"darken", TRUE, D3DBLEND_DESTCOLOR, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE,
         D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_ADD, 0x55006EFF},
        // separate operations: colour added, A = 85 - 153 (saturates)
        {"separate operations", TRUE, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLEND_ONE,
         D3DBLENDOP_ADD, D3DBLENDOP_REVSUBTRACT, 0x00FFFAFF},
        // without separate alpha the alpha factors are ignored: A = 153 + 85
        {"one-one, alpha not separate", FALSE, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLEND_ZERO,
         D3DBLEND_ZERO, D3DBLENDOP_ADD, D3DBLENDOP_REVSUBTRACT, 0xEEFFFAFF},
    };
    IDirect3DTexture9* white = h.texture(1, 1, {0xFFFFFFFF});
    IDirect3DTexture9* target = h.target(4, 4);
    IDirect3DSurface9* surface = Harness::surface_of(target);
    h.use_target(surface, 4, 4);
    h.device->SetTexture(0, white);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        h.device->Clear(0, nullptr, D3DCLEAR_TARGET, kDest, 0, 0);
        h.device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, c.separate);
        h.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        h.device->SetRenderState(D3DRS_SRCBLEND, c.source);
        h.device->SetRenderState(D3DRS_DESTBLEND, c.dest);
        h.device->SetRenderState(D3DRS_SRCBLENDALPHA, c.source_alpha);
        h.device->SetRenderState(D3DRS_DESTBLENDALPHA, c.dest_alpha);
        h.device->SetRenderState(D3DRS_BLENDOP, c.operation);
        h.device->SetRenderState(D3DRS_BLENDOPALPHA, c.operation_alpha);
        h.quad(1, 1, 3, 3, kSource);
        const std::vector<D3DCOLOR> result = h.pixels(surface);
        EXPECT_EQ(hex(result[1 * 4 + 1]), hex(c.expected));
        EXPECT_EQ(hex(result[2 * 4 + 2]), hex(c.expected));
        EXPECT_EQ(hex(result[0]), hex(kDest));
    }
    // Blending off: the source as it is (the picture's alpha never shows through).
    h.device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, kDest, 0, 0);
    h.quad(1, 1, 3, 3, kSource);
    EXPECT_EQ(hex(h.pixels(surface)[5]), hex(kSource));

    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 16, 12);
    white->Release();
    target->Release();
}

struct SamplingCase {
    const char* name;
    DWORD address_u, address_v, filter;
    float u_end, v_end;     // the quad's far texture coordinates
    int red[4], green[4];   // along the top row and down the left column
};

// A 2x2 texture whose red grows with x (0, 252) and green with y, drawn on a 4x4
// quad with pixel centres on texel quarters, so that every weight is exact.
TEST_F(Drawing, AddressModesAndFiltersSampleAsDirect3D) {
    const SamplingCase cases[] = {
        // texel coordinates of the pixel centres: -0.25, 0.25, 0.75, 1.25
        {"clamp point", D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP, D3DTEXF_POINT, 1, 1,
         {0, 0, 252, 252}, {0, 0, 252, 252}},
        {"clamp linear", D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP, D3DTEXF_LINEAR, 1, 1,
         {0, 63, 189, 252}, {0, 63, 189, 252}},
        {"wrap linear", D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTEXF_LINEAR, 1, 1,
         {63, 63, 189, 189}, {63, 63, 189, 189}},
        {"wrap u, clamp v", D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP, D3DTEXF_LINEAR, 1, 1,
         {63, 63, 189, 189}, {0, 63, 189, 252}},
        // over two repeats: texel coordinates 0.5, 1.5, 2.5, 3.5
        {"wrap point twice", D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTEXF_POINT, 2, 2,
         {0, 252, 0, 252}, {0, 252, 0, 252}},
        {"clamp point twice", D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP, D3DTEXF_POINT, 2, 2,
         {0, 252, 252, 252}, {0, 252, 252, 252}},
        // an address of 0 is no mode at all: it clamps
        {"address 0", 0, 0, D3DTEXF_POINT, 2, 2, {0, 252, 252, 252}, {0, 252, 252, 252}},
    };
    IDirect3DTexture9* texture = h.texture(2, 2, {0xFF000000, 0xFFFC0000, 0xFF00FC00, 0xFFFCFC00});
    IDirect3DTexture9* target = h.target(4, 4);
    IDirect3DSurface9* surface = Harness::surface_of(target);
    h.use_target(surface, 4, 4);
    h.pixel_shift = 0.5f;
    h.device->SetTexture(0, texture);
    // Sampler 1 is other state: it changes nothing of sampler 0.
    h.device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    h.device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    h.device->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    for (const SamplingCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.device->SetSamplerState(0, D3DSAMP_ADDRESSU, c.address_u);
        h.device->SetSamplerState(0, D3DSAMP_ADDRESSV, c.address_v);
        h.device->SetSamplerState(0, D3DSAMP_MAGFILTER, c.filter);
        h.device->SetSamplerState(0, D3DSAMP_MINFILTER, c.filter);
        h.quad(0, 0, 4, 4, 0xFFFFFFFF, 0, 0, c.u_end, c.v_end);
        const std::vector<D3DCOLOR> result = h.pixels(surface);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(static_cast<int>((result[i] >> 16) & 0xFF), c.red[i]) << "column " << i;
            EXPECT_EQ(static_cast<int>((result[i * 4] >> 8) & 0xFF), c.green[i]) << "row " << i;
        }
    }
    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 16, 12);
    texture->Release();
    target->Release();
}

// Direct3D culls counter-clockwise triangles by default; the renderer's quads turn
// clockwise on screen, in the back buffer and in texture targets alike.
TEST_F(Drawing, CullModesFollowTheWindingOnScreen) {
    IDirect3DTexture9* white = h.texture(1, 1, {0xFFFFFFFF});
    IDirect3DTexture9* target = h.target(16, 12);
    h.device->SetTexture(0, white);
    for (IDirect3DSurface9* surface : {h.back_buffer, Harness::surface_of(target)}) {
        h.use_target(surface, 16, 12);
        for (DWORD mode : {DWORD{D3DCULL_CCW}, DWORD{D3DCULL_NONE}, DWORD{D3DCULL_CW}}) {
            h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
            h.device->SetRenderState(D3DRS_CULLMODE, mode);
            h.quad(2, 2, 6, 6);
            const D3DCOLOR expected = mode == D3DCULL_CW ? 0xFF000000 : 0xFFFFFFFF;
            EXPECT_EQ(hex(h.pixels(surface)[3 * 16 + 3]), hex(expected))
                << (surface == h.back_buffer ? "back buffer" : "target") << ", mode " << mode;
        }
    }
    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 16, 12);
    white->Release();
    target->Release();
}

// Vertex colours arrive as B, G, R, A bytes and multiply the texture.
TEST_F(Drawing, PlainProgramMultipliesTextureByVertexColour) {
    IDirect3DTexture9* texture = h.texture(1, 1, {0xFFFF55AA});
    IDirect3DTexture9* target = h.target(4, 4);
    h.use_target(Harness::surface_of(target), 4, 4);
    h.device->SetTexture(0, texture);
    h.quad(0, 0, 4, 4, 0x99FF33FF);
    // R 255*255, G 85*51 / 255 = 17, B 170*255, A 255*153
    EXPECT_EQ(hex(h.pixels(target)[0]), hex(0x99FF11AA));
    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 16, 12);
    texture->Release();
    target->Release();
}

// Quads appended behind each other are merged into one draw while nothing
// changes between them; every change, and any lock that may overwrite vertices
// already drawn, must let the waiting quads be drawn first with what they had.
TEST_F(Drawing, MergedQuadsKeepTheirStateAndVertices) {
    IDirect3DTexture9* red = h.texture(1, 1, {0xFFFF0000});
    IDirect3DTexture9* blue = h.texture(1, 1, {0xFF0000FF});
    IDirect3DTexture9* target = h.target(8, 2);
    IDirect3DSurface9* surface = Harness::surface_of(target);
    h.use_target(surface, 8, 2);
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
    h.device->SetTexture(0, red);
    h.quad(0, 0, 1, 1, 0xFFFFFFFF, 0, 0, 1, 1, D3DLOCK_DISCARD);
    h.quad(1, 0, 2, 1);
    // The vertices of both quads rewritten in place by a plain lock.
    h.ring_position = 0;
    h.quad(2, 0, 3, 1, 0xFFFFFFFF, 0, 0, 1, 1, 0);
    h.device->SetTexture(0, blue);
    h.quad(3, 0, 4, 1);
    h.quad(4, 0, 5, 1, 0xFF00FF00);  // blue times green: black
    h.device->SetTexture(0, red);
    h.quad(5, 0, 6, 1);
    h.quad(6, 0, 7, 1, 0xFFFFFFFF, 0, 0, 1, 1, D3DLOCK_DISCARD);
    const D3DCOLOR expected[8] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF,
                                  0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFF000000};
    const std::vector<D3DCOLOR> row = h.pixels(surface);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(hex(row[x]), hex(expected[x])) << "x " << x;
    }
    // Waiting quads are drawn before a clear, not after it.
    h.quad(0, 1, 1, 2);
    h.quad(1, 1, 2, 2);
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
    h.quad(2, 1, 3, 2);
    const std::vector<D3DCOLOR> cleared = h.pixels(surface);
    EXPECT_EQ(hex(cleared[8]), hex(0xFF000000));
    EXPECT_EQ(hex(cleared[9]), hex(0xFF000000));
    EXPECT_EQ(hex(cleared[10]), hex(0xFFFF0000));

    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 16, 12);
    red->Release();
    blue->Release();
    target->Release();
}

// A discarding lock hands out storage no earlier draw reads: quads drawn
// before it keep the vertices they were given although the same ring slots are
// written again at once, as the renderer does at each frame's start (a one-byte
// discard) and when its ring wraps inside a frame. More frames than the buffer
// keeps stores, so stores come round again; each frame fills one row.
TEST_F(Drawing, DiscardLocksLeaveEarlierQuadsTheirVertices) {
    IDirect3DTexture9* white = h.texture(1, 1, {0xFFFFFFFF});
    IDirect3DTexture9* target = h.target(8, 8);
    IDirect3DSurface9* surface = Harness::surface_of(target);
    h.use_target(surface, 8, 8);
    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
    h.device->SetTexture(0, white);
    constexpr int kFrames = 8;
    constexpr int kQuadsPerFrame = 6;
    auto colour = [](int frame, int x) {
        return 0xFF000000u | static_cast<D3DCOLOR>(0x10 + 0x1C * frame) << 16 |
               static_cast<D3DCOLOR>(0x20 + 0x20 * x) << 8 | static_cast<D3DCOLOR>(0xF0 - 0x10 * frame - x);
    };
    std::vector<D3DCOLOR> expected(8 * 8, 0xFF000000);
    void* data = nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
        h.ring_position = 0;
        ASSERT_EQ(h.ring->Lock(0, 1, &data, D3DLOCK_DISCARD), D3D_OK);
        ASSERT_EQ(h.ring->Unlock(), D3D_OK);
        for (int x = 0; x < kQuadsPerFrame; ++x) {
            // The ring wraps after the fourth quad: the fifth starts it over.
            DWORD flags = D3DLOCK_NOOVERWRITE;
            if (x == 4) {
                h.ring_position = 0;
                flags = D3DLOCK_DISCARD;
            }
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(frame);
            ASSERT_EQ(h.quad(fx, fy, fx + 1, fy + 1, colour(frame, x), 0, 0, 1, 1, flags), D3D_OK);
            expected[frame * 8 + x] = colour(frame, x);
        }
        ASSERT_EQ(h.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    expect_pixels(h.pixels(surface), expected, 8);

    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 16, 12);
    white->Release();
    target->Release();
}

}  // namespace drawing_test
