#pragma once
// Headless drawing for tests: one offscreen SDL window (Mesa renders it without a
// display), a device on it, the renderer's vertex layout and vertex ring, and
// read-back of any surface. Include it as "render/d3d9/gl_harness.h".
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/d3d9/device.h"

namespace d3d9_harness {

using namespace d3d9;

// The renderer's vertex: clip-space position, colour, texture and background coordinates.
struct QuadVertex {
    float x, y;
    D3DCOLOR color;
    float u, v;
    float u2, v2;
};
static_assert(sizeof(QuadVertex) == 28);

inline const D3DVERTEXELEMENT9 kQuadVertexElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 8, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 20, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1},
    D3DDECL_END(),
};

// The renderer's ring: 16,384 quads of six vertices.
constexpr UINT kRingBytes = 0x2a0000;

// Size of the program's window. The offscreen driver's surface keeps the size the
// window was created with, so the window is made once, large enough for every
// back buffer the tests ask for, and never resized: a smaller back buffer is its
// top-left corner.
constexpr int kWindowSize = 128;

// The program's window, created on first use under the offscreen video driver
// unless another is asked for.
inline SDL_Window* offscreen_window() {
    static SDL_Window* window = nullptr;
    if (window == nullptr) {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return nullptr;
        }
        window = SDL_CreateWindow("test", 0, 0, kWindowSize, kWindowSize, kDeviceWindowFlags);
    }
    return window;
}

class Harness {
public:
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* ring = nullptr;
    IDirect3DSurface9* back_buffer = nullptr;
    D3DPRESENT_PARAMETERS params = {};
    UINT ring_position = 0;  // next free vertex
    // The renderer's mapping of game pixels to clip space shifts the picture this
    // far left and up; 0.5 puts pixel centres where texel centres fall.
    float pixel_shift = 0.55f;
    int view_width = 0;
    int view_height = 0;

    // A device with a back buffer of the given size (at most kWindowSize square),
    // the renderer's vertex layout bound and the back buffer current. False when no
    // device could be made.
    bool open(int width, int height, UINT interval = D3DPRESENT_INTERVAL_ONE) {
        SDL_Window* window = offscreen_window();
        if (window == nullptr) {
            return false;
        }
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        params = D3DPRESENT_PARAMETERS{};
        params.BackBufferWidth = static_cast<UINT>(width);
        params.BackBufferHeight = static_cast<UINT>(height);
        params.BackBufferCount = 1;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.hDeviceWindow = window;
        params.Windowed = TRUE;
        params.PresentationInterval = interval;
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0x52, &params, &device))) {
            return false;
        }
        device->CreateVertexDeclaration(kQuadVertexElements, &declaration);
        device->SetVertexDeclaration(declaration);
        device->CreateVertexBuffer(kRingBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                   D3DPOOL_DEFAULT, &ring, nullptr);
        device->SetStreamSource(0, ring, 0, sizeof(QuadVertex));
        device->GetRenderTarget(0, &back_buffer);
        view_width = width;
        view_height = height;
        return true;
    }

    void close() {
        if (device != nullptr) {
            // The device's bindings go with it; the harness's own references first.
            back_buffer->Release();
            ring->Release();
            declaration->Release();
            device->Release();
        }
        if (d3d != nullptr) {
            d3d->Release();
        }
        device = nullptr;
        d3d = nullptr;
    }

    // Makes a surface the target; quads are then mapped onto its size.
    HRESULT use_target(IDirect3DSurface9* surface, int width, int height) {
        view_width = width;
        view_height = height;
        return device->SetRenderTarget(0, surface);
    }

    // A managed texture holding the pixels (0xAARRGGBB, rows from the top).
    IDirect3DTexture9* texture(int width, int height, const std::vector<D3DCOLOR>& pixels) {
        IDirect3DTexture9* created = nullptr;
        if (FAILED(device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                         &created, nullptr))) {
            return nullptr;
        }
        D3DLOCKED_RECT locked = {};
        created->LockRect(0, &locked, nullptr, 0);
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch;
            for (int x = 0; x < width; ++x) {
                const D3DCOLOR c = pixels[y * width + x];
                row[x * 4 + 0] = static_cast<std::uint8_t>(c);
                row[x * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
                row[x * 4 + 2] = static_cast<std::uint8_t>(c >> 16);
                row[x * 4 + 3] = static_cast<std::uint8_t>(c >> 24);
            }
        }
        created->UnlockRect(0);
        return created;
    }

    IDirect3DTexture9* target(int width, int height) {
        IDirect3DTexture9* created = nullptr;
        device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                              D3DPOOL_DEFAULT, &created, nullptr);
        return created;
    }

    static IDirect3DSurface9* surface_of(IDirect3DTexture9* texture) {
        IDirect3DSurface9* surface = nullptr;
        texture->GetSurfaceLevel(0, &surface);
        surface->Release();  // the texture keeps it
        return surface;
    }

    // One quad from pixel (x1, y1) to (x2, y2) with texture coordinates from
    // (u1, v1) at the top left to (u2, v2) at the bottom right, appended to the
    // ring and drawn as the renderer draws it: corners top-left, top-right,
    // bottom-right, bottom-right, bottom-left, top-left.
    HRESULT quad(float x1, float y1, float x2, float y2, D3DCOLOR color = 0xFFFFFFFF,
                 float u1 = 0.0f, float v1 = 0.0f, float u2 = 1.0f, float v2 = 1.0f,
                 DWORD lock_flags = D3DLOCK_NOOVERWRITE) {
        auto cx = [&](float px) { return (px - pixel_shift) * 2.0f / view_width - 1.0f; };
        auto cy = [&](float py) { return -((py - pixel_shift) * 2.0f / view_height - 1.0f); };
        const QuadVertex corners[6] = {
            {cx(x1), cy(y1), color, u1, v1, 0, 0}, {cx(x2), cy(y1), color, u2, v1, 1, 0},
            {cx(x2), cy(y2), color, u2, v2, 1, 1}, {cx(x2), cy(y2), color, u2, v2, 1, 1},
            {cx(x1), cy(y2), color, u1, v2, 0, 1}, {cx(x1), cy(y1), color, u1, v1, 0, 0},
        };
        void* data = nullptr;
        HRESULT result = ring->Lock(ring_position * sizeof(QuadVertex), sizeof(corners), &data,
                                    lock_flags);
        if (FAILED(result)) {
            return result;
        }
        std::memcpy(data, corners, sizeof(corners));
        ring->Unlock();
        result = device->DrawPrimitive(D3DPT_TRIANGLELIST, ring_position, 2);
        ring_position += 6;
        return result;
    }

    std::vector<D3DCOLOR> pixels(IDirect3DSurface9* surface, const RECT* rect = nullptr) {
        std::vector<D3DCOLOR> result;
        read_surface_pixels(surface, rect, result);
        return result;
    }

    std::vector<D3DCOLOR> pixels(IDirect3DTexture9* texture, const RECT* rect = nullptr) {
        return pixels(surface_of(texture), rect);
    }
};

}  // namespace d3d9_harness
