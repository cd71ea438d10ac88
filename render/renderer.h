#pragma once
// The renderer's process-wide state: the device, its vertex ring, the texture
// table through which the rest of the program names textures by an int slot,
// the pixel-to-clip mapping with its draw origin, the staging quad, the layer
// targets of frame drawing and the render-target registry and stack.
//
// Device life: the window (platform/window.h, platform/window_device.h) makes
// the device on itself and then runs `init_renderer` once, which also hands
// the images their textures (assets/image.h). Default-pool resources (the
// vertex ring, the background copy, render targets, the back buffer) are
// released before every device reset and made again after it; managed
// textures (images, the white texture) survive resets.
#include <array>
#include <cstdint>
#include <vector>

#include "render/d3d9/device.h"
#include "render/render_target.h"

class FrameObject;

// One vertex of a quad: clip-space position, colour, the quad's texture
// coordinates and the background copy's (read only by effects).
struct QuadVertex {
    float x = 0.0f;
    float y = 0.0f;
    d3d9::D3DCOLOR color = 0;
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
};
static_assert(sizeof(QuadVertex) == 28);

struct TextureSlot {
    d3d9::IDirect3DTexture9* texture = nullptr;  // null while the slot is free
    int filter = 0;   // D3DTEXF_POINT (1) or D3DTEXF_LINEAR (2), for both directions
    int address = 0;  // D3DTADDRESS_*, for U and V; 0 in a slot never given one
};

struct Renderer {
    static constexpr int kTextureSlots = 25000;
    static constexpr d3d9::UINT kRingBytes = 0x2a0000;
    static constexpr d3d9::UINT kRingVertices = kRingBytes / sizeof(QuadVertex);  // 16,384 quads
    static constexpr int kLayerTargets = 11;
    static constexpr int kRegistrySize = 512;

    d3d9::IDirect3D9* d3d = nullptr;
    d3d9::IDirect3DDevice9* device = nullptr;
    // What the device was made and last reset with: the back buffer's size
    // and format, windowed or not, the presentation interval, the window.
    d3d9::D3DPRESENT_PARAMETERS present_params{};
    // The device's own render target, fetched after creation and every reset.
    d3d9::IDirect3DSurface9* back_buffer = nullptr;
    d3d9::IDirect3DVertexDeclaration9* vertex_declaration = nullptr;
    d3d9::IDirect3DVertexBuffer9* vertex_ring = nullptr;
    d3d9::UINT ring_position = 0;  // next free vertex

    std::array<TextureSlot, kTextureSlots> texture_table{};
    int cached_filter = -1;  // -1: unknown
    int cached_address = -1;
    int white_slot = 0;
    int background_slot = 0;
    int background_width = 0;
    int background_height = 0;
    // Where the last captured rectangle lies inside the background copy:
    // left u, top v, right u, bottom v.
    std::array<float, 4> background_texcoords{};

    // Pixel-to-clip mapping of the current viewport, and the draw origin
    // added to every corner (the float copies are what the quad code reads).
    float pixel_scale_x = 0.0f;
    float pixel_scale_y = 0.0f;
    float pixel_bias_x = 0.0f;
    float pixel_bias_y = 0.0f;
    int draw_origin_x = 0;
    int draw_origin_y = 0;
    float draw_origin_fx = 0.0f;
    float draw_origin_fy = 0.0f;
    std::array<QuadVertex, 6> staging_quad{};

    std::array<RenderTarget, kLayerTargets> layer_targets{};
    // Layer index -> layer target, or -1; sized to the frame's layer count.
    std::vector<int> layer_target_of;
    std::vector<FrameObject*> visible_instances;

    std::array<RenderTarget*, kRegistrySize> target_registry{};
    RenderTarget* target_stack_top = nullptr;  // null: the back buffer is current
};

extern Renderer renderer;

// Around a device reset (platform/window_device.h): render targets, the back
// buffer, the background copy and the vertex ring go before it; after it they
// are made again, with the default states and a 1x1 background copy.
void release_for_device_reset();
void restore_after_device_reset();
// Once, right after the device exists: vertex layout, states, the background
// copy, the white texture and the plain shader.
void init_renderer();
// Render and sampler states and the vertex ring; after creation and every reset.
void set_default_render_states();
// The renderer's blending and the states it never changes, on any device.
void set_default_blend_states(d3d9::IDirect3DDevice9* device);
// Releases every shader, render target, texture and the device, and returns the
// renderer to its state at load. The GL context lives inside the window, so
// this runs before the window goes (platform shutdown).
void shutdown_renderer();
