/*
 * Gives each target a place in the renderer's registry and texture table, builds its texture and
 * surface there, and switches the device between targets. The first `create` claims the registry
 * entry and the slot; a later one, such as that after a device reset, rebuilds in the same places.
 * `bind` and `unbind` form a stack linked through `previous`, with `renderer.target_stack_top` as
 * its head.
 */
#include "render/render_target.h"

#include "render/renderer.h"
#include "render/texture.h"

void RenderTarget::create(int new_width, int new_height) {
    using namespace d3d9;
    width = new_width;
    height = new_height;
    if (registry_index == -1) {
        int entry = 0;
        while (entry < Renderer::kRegistrySize && renderer.target_registry[static_cast<std::size_t>(entry)] != nullptr) {
            ++entry;
        }
        // Slot 0 is passed over: it belongs to the white texture, and in `texture_slot` it means
        // not created.
        int slot = 1;
        while (slot < Renderer::kTextureSlots && renderer.texture_table[static_cast<std::size_t>(slot)].texture != nullptr) {
            ++slot;
        }
        // The program makes twelve targets; a full registry or table leaves
        // this one uncreated, and binding it then changes nothing.
        if (entry == Renderer::kRegistrySize || slot == Renderer::kTextureSlots) {
            return;
        }
        registry_index = entry;
        renderer.target_registry[static_cast<std::size_t>(entry)] = this;
        texture_slot = slot;
    }
    // Drops what an earlier `create` made before the pointers are overwritten; on the first call
    // there is nothing to drop.
    release_for_reset();
    TextureSlot& entry = renderer.texture_table[static_cast<std::size_t>(texture_slot)];
    if (FAILED(renderer.device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1,
                                              D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                              &entry.texture, nullptr))) {
        return;
    }
    entry.filter = kTextureFilterPoint;
    // The surface comes with a reference of its own, so it is released separately from the
    // texture.
    entry.texture->GetSurfaceLevel(0, &surface);
}

void RenderTarget::bind() {
    previous = renderer.target_stack_top;
    renderer.target_stack_top = this;
    if (surface != nullptr) {
        renderer.device->SetRenderTarget(0, surface);
    }
}

void RenderTarget::unbind() {
    d3d9::IDirect3DSurface9* below = previous != nullptr ? previous->surface : renderer.back_buffer;
    if (below != nullptr) {
        renderer.device->SetRenderTarget(0, below);
    }
    renderer.target_stack_top = previous;
    previous = nullptr;
}

void RenderTarget::release_for_reset() {
    if (surface != nullptr) {
        surface->Release();
        surface = nullptr;
    }
    if (texture_slot != 0) {
        release_texture(texture_slot);
    }
}

void RenderTarget::release() {
    if (texture_slot == 0) {
        return;
    }
    renderer.target_registry[static_cast<std::size_t>(registry_index)] = nullptr;
    // Must come before `texture_slot` is cleared, because the texture is found through it.
    release_for_reset();
    registry_index = -1;
    texture_slot = 0;
    previous = nullptr;
}
