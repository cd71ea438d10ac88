/*
 * Sets up the Direct3D 9 device for drawing quads, carries its resources across a device reset and
 * tears everything down at the end. `init_renderer` makes the vertex layout, the states, the
 * background copy and the white texture, in that order. Around a reset, `release_for_device_reset`
 * frees the default-pool resources and `restore_after_device_reset` makes them again, the targets
 * from the sizes and slots they kept. Start-up and reset share `set_default_render_states`, which
 * also forgets the cached sampler states.
 */
#include "render/renderer.h"

#include "assets/image.h"
#include "render/effects.h"
#include "render/texture.h"
#include "runtime/log.h"

Renderer renderer;

namespace renderer_detail {

using namespace d3d9;

// The second number is the byte offset into `QuadVertex` and must follow its layout: two floats
// put the colour at 8, its four bytes put u, v at 12, and two more floats put u2, v2 at 20, which
// ends at 28.
constexpr D3DVERTEXELEMENT9 kQuadVertexElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 8, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 20, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1},
    D3DDECL_END(),
};

template <typename T>
void release_object(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

// The background copy is a default-pool texture: it goes with every reset.
void release_background() {
    // Slot 0 means no background slot has been taken yet; that slot is the white texture's, which
    // must not be released here.
    if (renderer.background_slot > 0) {
        release_object(renderer.texture_table[static_cast<std::size_t>(renderer.background_slot)].texture);
    }
}

}  // namespace renderer_detail

void release_for_device_reset() {
    using namespace renderer_detail;
    for (RenderTarget* target : renderer.target_registry) {
        if (target != nullptr) {
            target->release_for_reset();
        }
    }
    release_object(renderer.back_buffer);
    release_background();
    release_object(renderer.vertex_ring);
}

void restore_after_device_reset() {
    for (RenderTarget* target : renderer.target_registry) {
        if (target != nullptr) {
            // The target still has its registry entry and slot, so `create` skips both searches
            // and textures named by slot number stay valid.
            target->create(target->width, target->height);
        }
    }
    renderer.device->GetRenderTarget(0, &renderer.back_buffer);
    set_default_render_states();
    // Zero sizes force the call below to create a texture. Had the copy been 1x1 before the reset,
    // the unchanged size would make it return early with no texture.
    renderer.background_width = 0;
    renderer.background_height = 0;
    resize_background_texture(1, 1);
}

void set_default_blend_states(d3d9::IDirect3DDevice9* device) {
    using namespace d3d9;
    device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Colour is mixed by source alpha, while alpha itself is added up: a source alpha of 0.5 drawn
    // over 0.25 leaves 0.75, so drawing into a target never lowers its alpha.
    device->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
}

void set_default_render_states() {
    using namespace d3d9;
    current_shader = nullptr;
    // The device may no longer hold what was last sent, so -1, which matches no slot's setting,
    // makes the next `bind_texture` send both states again.
    renderer.cached_filter = -1;
    renderer.cached_address = -1;
    IDirect3DDevice9* device = renderer.device;
    device->SetVertexDeclaration(renderer.vertex_declaration);
    set_default_blend_states(device);

    for (DWORD sampler = 0; sampler < 2; ++sampler) {
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    }

    // Null after a reset, but a call without one would otherwise lose the old buffer when its
    // pointer is overwritten.
    renderer_detail::release_object(renderer.vertex_ring);
    device->CreateVertexBuffer(Renderer::kRingBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                               &renderer.vertex_ring, nullptr);
    device->SetStreamSource(0, renderer.vertex_ring, 0, sizeof(QuadVertex));
    renderer.ring_position = 0;
}

void init_renderer() {
    using namespace renderer_detail;
    renderer.device->CreateVertexDeclaration(kQuadVertexElements, &renderer.vertex_declaration);
    set_default_render_states();

    // The search starts at 1 to leave slot 0 for the white texture, and `background_slot` must be
    // set before the resize, which creates the texture in that slot.
    int slot = 1;
    while (slot < Renderer::kTextureSlots && renderer.texture_table[static_cast<std::size_t>(slot)].texture != nullptr) {
        ++slot;
    }
    renderer.background_slot = slot;
    renderer.texture_table[static_cast<std::size_t>(slot)].filter = kTextureFilterLinear;
    resize_background_texture(1, 1);

    // Corners run top left, top right, bottom right, then bottom right, bottom left, top left: two
    // triangles sharing a diagonal. These coordinates cover the whole background copy.
    constexpr float kCornerU[6] = {0, 1, 1, 1, 0, 0};
    constexpr float kCornerV[6] = {0, 0, 1, 1, 1, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        renderer.staging_quad[k].u2 = kCornerU[k];
        renderer.staging_quad[k].v2 = kCornerV[k];
    }

    // Slot 0 is free until now: the white texture takes it.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    renderer.white_slot = create_texture(white, 1, 1);
    renderer.texture_table[static_cast<std::size_t>(renderer.white_slot)].filter = kTextureFilterPoint;

    // The plain shader is loaded now, so the first frame finds it ready and a
    // missing asset file is reported at start-up.
    reset_effect();

    // From now on images upload into the texture table, point-sampled.
    image_textures = ImageTextures{
        create_texture,
        [](int slot) { set_texture_filter(slot, kTextureFilterPoint); },
        release_texture,
        max_texture_size,
    };
}

void shutdown_renderer() {
    using namespace renderer_detail;
    // Shaders are device resources too: the next device loads them again.
    release_shaders();
    // Targets go before the table is swept, since each also holds a surface that the sweep does
    // not reach.
    for (RenderTarget* target : renderer.target_registry) {
        if (target != nullptr) {
            target->release();
        }
    }
    for (TextureSlot& slot : renderer.texture_table) {
        release_object(slot.texture);
        // Clears the filter and address too, which `release_texture` leaves in the slot.
        slot = TextureSlot{};
    }
    release_object(renderer.vertex_ring);
    release_object(renderer.vertex_declaration);
    release_object(renderer.back_buffer);
    // The device goes after the resources made from it, and the interface it came from goes last.
    release_object(renderer.device);
    release_object(renderer.d3d);

    renderer.present_params = d3d9::D3DPRESENT_PARAMETERS{};
    renderer.ring_position = 0;
    renderer.cached_filter = -1;
    renderer.cached_address = -1;
    renderer.white_slot = 0;
    renderer.background_slot = 0;
    renderer.background_width = 0;
    renderer.background_height = 0;
    renderer.background_texcoords = {};
    renderer.pixel_scale_x = renderer.pixel_scale_y = 0.0f;
    renderer.pixel_bias_x = renderer.pixel_bias_y = 0.0f;
    renderer.draw_origin_x = renderer.draw_origin_y = 0;
    renderer.draw_origin_fx = renderer.draw_origin_fy = 0.0f;
    renderer.staging_quad = {};
    renderer.layer_target_of.clear();
    renderer.visible_instances.clear();
    renderer.target_stack_top = nullptr;
    current_shader = nullptr;
}
