// Frames per second of the device layer drawing 16,384 textured 32x32 quads into a
// 1280x720 target, each quad submitted as the renderer submits it: texture bind,
// a 168-byte lock of the vertex ring, one DrawPrimitive. Runs on the offscreen video
// driver unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/d3d9/device.h"
#include "render/renderer.h"

namespace {

using namespace d3d9;

// Packs to 28 bytes with no padding: position at 0, colour at 8, the two texture coordinate pairs
// at 12 and 20. The element offsets in open() and the stream stride rely on this layout, so a
// changed field must be changed there too.
struct QuadVertex {
    float x, y;
    D3DCOLOR color;
    float u, v, u2, v2;
};

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kQuads = 16384;
constexpr int kQuadSize = 32;
constexpr int kTextures = 8;

// Holds the device objects for one run. open() may stop half way, so close() tests the handles for
// null and is the right call after a failed open() as well. close() does not reset the pointers,
// so call it once per open().
struct Scene {
    SDL_Window* window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* ring = nullptr;
    IDirect3DTexture9* target = nullptr;
    IDirect3DSurface9* target_surface = nullptr;
    IDirect3DSurface9* back_buffer = nullptr;
    IDirect3DTexture9* textures[kTextures] = {};

    bool open() {
        // A driver named by the user is kept. The variable must be set before SDL_InitSubSystem,
        // since SDL picks its video driver there.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, kDeviceWindowFlags);
        if (window == nullptr) {
            return false;
        }
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS params = {};
        params.BackBufferWidth = kWidth;
        params.BackBufferHeight = kHeight;
        params.BackBufferCount = 1;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.hDeviceWindow = window;
        params.Windowed = TRUE;
        params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0x52, &params, &device))) {
            return false;
        }
        const D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
            {0, 8, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
            {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
            {0, 20, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1},
            D3DDECL_END(),
        };
        device->CreateVertexDeclaration(elements, &declaration);
        device->SetVertexDeclaration(declaration);
        // Room for one whole frame: 16384 * 6 vertices of 28 bytes, 2,752,512 bytes. frame()
        // therefore never wraps inside the buffer. Raising the quads per frame without raising
        // this size would write past its end.
        device->CreateVertexBuffer(kQuads * 6 * sizeof(QuadVertex),
                                   D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                   &ring, nullptr);
        // The stream and the declaration are bound once here; frame() relies on both staying
        // bound.
        device->SetStreamSource(0, ring, 0, sizeof(QuadVertex));
        device->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                              D3DPOOL_DEFAULT, &target, nullptr);
        target->GetSurfaceLevel(0, &target_surface);
        // GetRenderTarget adds a reference, which close() releases. The surface is kept so that
        // frame() and close() can put it back as the target.
        device->GetRenderTarget(0, &back_buffer);
        for (int t = 0; t < kTextures; ++t) {
            device->CreateTexture(kQuadSize, kQuadSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                  &textures[t], nullptr);
            D3DLOCKED_RECT locked = {};
            textures[t]->LockRect(0, &locked, nullptr, 0);
            for (int y = 0; y < kQuadSize; ++y) {
                // Rows are stepped by Pitch, which may be larger than the 128 bytes of pixels in a
                // row.
                auto* row = static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch;
                for (int x = 0; x < kQuadSize * 4; ++x) {
                    // The sum wraps at 256, and t shifts the whole pattern, so the textures
                    // differ. For x = 127, y = 31, t = 7 it is 889 + 93 + 203 = 1185, stored as
                    // 161.
                    row[x] = static_cast<std::uint8_t>(x * 7 + y * 3 + t * 29);
                }
            }
            textures[t]->UnlockRect(0);
        }
        set_default_blend_states(device);
        return true;
    }

    void close() {
        for (IDirect3DTexture9* texture : textures) {
            if (texture != nullptr) texture->Release();
        }
        if (device != nullptr) {
            // The back buffer goes back in as target and the texture is unbound before the
            // releases, so that the device no longer uses what is being released.
            device->SetRenderTarget(0, back_buffer);
            device->SetTexture(0, nullptr);
            back_buffer->Release();
            target_surface->Release();
            target->Release();
            ring->Release();
            declaration->Release();
            device->Release();
        }
        if (d3d != nullptr) d3d->Release();
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    // One frame; the texture changes every `texture_run` quads. Ends with a read of
    // one pixel, so that the frame is finished when it returns.
    void frame(int texture_run) {
        device->BeginScene();
        void* data = nullptr;
        // Locking with DISCARD gives up the whole old content, even though only one byte is asked
        // for. That lets the NOOVERWRITE locks below start again at offset 0 without waiting for
        // draws of the previous frame.
        ring->Lock(0, 1, &data, D3DLOCK_DISCARD);
        ring->Unlock();
        device->SetRenderTarget(0, target_surface);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
        const float sx = 2.0f / kWidth;
        const float sy = 2.0f / kHeight;
        for (int i = 0; i < kQuads; ++i) {
            // With a run of 16, quads 0 to 15 take texture 0, 16 to 31 texture 1, and quad 128 is
            // back at texture 0. With a run of kQuads the division gives 0 throughout. texture_run
            // must not be 0.
            device->SetTexture(0, textures[(i / texture_run) % kTextures]);
            // The remainders keep the quad inside the target: px is at most 1247 and py at most
            // 687. Quad 34 has 34 * 37 = 1258, so px wraps to 10.
            const int px = (i * 37) % (kWidth - kQuadSize);
            const int py = (i * 53) % (kHeight - kQuadSize);
            // Pixels become clip coordinates from -1 to 1, with y negated because clip space
            // points up. For px = 0, x1 is about -1.00086 and x2 about -0.95086.
            const float x1 = (px - 0.55f) * sx - 1.0f;
            const float x2 = (px + kQuadSize - 0.55f) * sx - 1.0f;
            const float y1 = -((py - 0.55f) * sy - 1.0f);
            const float y2 = -((py + kQuadSize - 0.55f) * sy - 1.0f);
            const D3DCOLOR color = 0xC0FFFFFF;
            const QuadVertex quad[6] = {
                {x1, y1, color, 0, 0, 0, 0}, {x2, y1, color, 1, 0, 1, 0},
                {x2, y2, color, 1, 1, 1, 1}, {x2, y2, color, 1, 1, 1, 1},
                {x1, y2, color, 0, 1, 0, 1}, {x1, y1, color, 0, 0, 0, 0},
            };
            const UINT first = static_cast<UINT>(i) * 6;
            // NOOVERWRITE promises that no vertex in use by an earlier draw is touched. It holds
            // because each quad has its own range: quad 100 starts at vertex 600, byte 16,800.
            ring->Lock(first * sizeof(QuadVertex), sizeof(quad), &data, D3DLOCK_NOOVERWRITE);
            std::memcpy(data, quad, sizeof(quad));
            ring->Unlock();
            device->DrawPrimitive(D3DPT_TRIANGLELIST, first, 2);
        }
        device->SetRenderTarget(0, back_buffer);
        device->EndScene();
        std::vector<D3DCOLOR> pixel;
        const RECT one = {0, 0, 1, 1};
        read_surface_pixels(target_surface, &one, pixel);
    }
};

// Opening and closing the scene stay outside the timed loop. The fps counter is the iteration
// count as a rate, so one iteration must remain exactly one frame.
void quads(benchmark::State& state, int texture_run) {
    Scene scene;
    if (!scene.open()) {
        scene.close();
        state.SkipWithError("no GL 3.3 core device");
        return;
    }
    for (auto _ : state) {
        scene.frame(texture_run);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    scene.close();
}

// One texture for every quad: nothing changes between quads.
void BM_Quads16384_OneTexture(benchmark::State& state) { quads(state, kQuads); }
// A new texture for every quad: the worst case, one GL draw per quad.
void BM_Quads16384_TexturePerQuad(benchmark::State& state) { quads(state, 1); }
// Runs of 16 quads sharing a texture, as sprites of one kind drawn together.
void BM_Quads16384_TexturePer16Quads(benchmark::State& state) { quads(state, 16); }

// Wall-clock time is used, so waiting for the pixel read counts, and the fps rate is taken over
// that same time.
BENCHMARK(BM_Quads16384_OneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Quads16384_TexturePerQuad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Quads16384_TexturePer16Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
