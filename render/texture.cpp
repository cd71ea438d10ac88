/*
 * Manages the slots of the renderer's texture table and the background copy that is read back from
 * the current render target. `create_texture` fills a free slot, the setters record its sampling
 * modes, and `bind_texture` sends these to the device, leaving out states that have not changed.
 * `capture_background` clips a rectangle and passes it to `copy_backbuffer_region`, which resizes
 * the copy to fit and fills it. Both use the target on top of the stack, so they must run while
 * the wanted target is bound.
 */
#include "render/texture.h"

#include <algorithm>
#include <cstdint>

#include "assets/image.h"
#include "render/effects.h"
#include "render/renderer.h"

namespace texture_detail {

using namespace d3d9;

// The index is not checked here; callers must have it within the table.
TextureSlot& slot_at(int slot) { return renderer.texture_table[static_cast<std::size_t>(slot)]; }

// The surface of the render target on top of the stack, or the back buffer,
// with its size.
IDirect3DSurface9* current_target(int& width, int& height) {
    if (renderer.target_stack_top != nullptr) {
        width = renderer.target_stack_top->width;
        height = renderer.target_stack_top->height;
        return renderer.target_stack_top->surface;
    }
    width = static_cast<int>(renderer.present_params.BackBufferWidth);
    height = static_cast<int>(renderer.present_params.BackBufferHeight);
    return renderer.back_buffer;
}

}  // namespace texture_detail

int create_texture(const std::uint8_t* pixels, int width, int height, int first_slot) {
    using namespace texture_detail;
    int slot = std::max(first_slot, 0);
    while (slot < Renderer::kTextureSlots && slot_at(slot).texture != nullptr) {
        ++slot;
    }
    if (slot == Renderer::kTextureSlots || renderer.device == nullptr || width <= 0 || height <= 0) {
        return 0;
    }
    IDirect3DTexture9* texture = nullptr;
    // One upload straight from the pixels, which GL takes in their own byte
    // order; a size the device cannot make leaves the slot free.
    if (FAILED(create_texture_from_rgba(renderer.device, static_cast<UINT>(width), static_cast<UINT>(height),
                                        pixels, &texture))) {
        return 0;
    }
    TextureSlot& entry = slot_at(slot);
    entry.texture = texture;
    // The filter still has the value left by the slot's previous texture until
    // `set_texture_filter` is called.
    entry.address = kTextureAddressClamp;
    return slot;
}

void release_texture(int slot) {
    using namespace texture_detail;
    if (slot < 0 || slot >= Renderer::kTextureSlots) {
        return;
    }
    TextureSlot& entry = slot_at(slot);
    // Releasing a free slot does nothing, so a repeated call is harmless as long as the slot has
    // not been taken again.
    if (entry.texture != nullptr) {
        entry.texture->Release();
        entry.texture = nullptr;
    }
}

int max_texture_size() {
    if (renderer.device == nullptr) {
        return kTextureSizeWithoutDevice;
    }
    d3d9::D3DCAPS9 caps{};
    renderer.device->GetDeviceCaps(&caps);
    // The smaller limit holds for both sides: a device allowing 8192 by 4096 gives 4096.
    return static_cast<int>(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight));
}

void bind_texture(int slot) {
    using namespace texture_detail;
    if (effect_active == 0) {
        reset_effect();
    }
    const TextureSlot& entry = slot_at(slot);
    IDirect3DDevice9* device = renderer.device;
    device->SetTexture(static_cast<DWORD>(current_texture_register()), entry.texture);
    // The cache stands for sampler 0 whatever the slot, so two point-filtered textures in a row
    // send the filter once. Code that changes these sampler states elsewhere must set the cached
    // value to -1, or the next bind may wrongly skip them.
    if (entry.filter != renderer.cached_filter) {
        renderer.cached_filter = entry.filter;
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, static_cast<DWORD>(entry.filter));
        device->SetSamplerState(0, D3DSAMP_MINFILTER, static_cast<DWORD>(entry.filter));
    }
    if (entry.address != renderer.cached_address) {
        renderer.cached_address = entry.address;
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, static_cast<DWORD>(entry.address));
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, static_cast<DWORD>(entry.address));
    }
}

void set_texture_address(int slot, int mode) {
    if (slot >= 0 && slot < Renderer::kTextureSlots) {
        texture_detail::slot_at(slot).address = mode;
    }
}

void set_texture_filter(int slot, int filter) {
    if (slot >= 0 && slot < Renderer::kTextureSlots) {
        texture_detail::slot_at(slot).filter = filter;
    }
}

void resize_background_texture(int width, int height) {
    using namespace texture_detail;
    // An unchanged size keeps the texture and its old pixels, which `copy_backbuffer_region` has
    // to allow for.
    if (width == renderer.background_width && height == renderer.background_height) {
        return;
    }
    renderer.background_width = width;
    renderer.background_height = height;
    TextureSlot& entry = slot_at(renderer.background_slot);
    if (entry.texture != nullptr) {
        entry.texture->Release();
        entry.texture = nullptr;
    }
    renderer.device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &entry.texture, nullptr);
}

int copy_backbuffer_region(int x1, int y1, int x2, int y2) {
    using namespace texture_detail;
    const int w = x2 - x1;
    const int h = y2 - y1;
    // A reversed rectangle is as empty as a flat one: there is nothing to copy
    // and no texture of that size.
    if (w <= 0 || h <= 0) {
        return 0;
    }
    int target_width = 0;
    int target_height = 0;
    IDirect3DSurface9* source = current_target(target_width, target_height);
    const RECT clamped{std::max(x1, 0), std::max(y1, 0), std::min(x2, target_width), std::min(y2, target_height)};

    resize_background_texture(w, h);
    IDirect3DTexture9* copy = slot_at(renderer.background_slot).texture;
    // The copy is null when its creation failed, and the source is null when the bound target has
    // no surface.
    if (copy == nullptr || source == nullptr) {
        return 0;
    }
    IDirect3DSurface9* destination = nullptr;
    copy->GetSurfaceLevel(0, &destination);
    const LONG clamped_width = clamped.right - clamped.left;
    const LONG clamped_height = clamped.bottom - clamped.top;
    // Part of the rectangle lies outside the target, so those pixels would otherwise still show an
    // earlier capture.
    if (clamped_width < w || clamped_height < h) {
        renderer.device->ColorFill(destination, nullptr, 0);
    }
    // Wholly outside the target: the cleared copy is all there is.
    if (clamped_width > 0 && clamped_height > 0) {
        // Shifts the clipped rectangle into the copy's own coordinates. For x from -10 to 50, the
        // copy is 60 wide, source columns 0 to 50 are read, and they land at 10 to 60. Both
        // rectangles have the same size, so nothing is scaled.
        const RECT moved{clamped.left - x1, clamped.top - y1, clamped.right - x1, clamped.bottom - y1};
        renderer.device->StretchRect(source, &clamped, destination, &moved, D3DTEXF_NONE);
    }
    // Gives back the reference from `GetSurfaceLevel`; the texture itself stays in its slot.
    destination->Release();
    return renderer.background_slot;
}

int capture_background(int x1, int y1, int x2, int y2) {
    using namespace texture_detail;
    int target_width = 0;
    int target_height = 0;
    current_target(target_width, target_height);
    // Clips to one pixel beyond each edge of the target, so a huge rectangle needs no huge
    // texture, while an overhanging one keeps a transparent border pixel.
    const int ax1 = std::max(x1, -1);
    const int ay1 = std::max(y1, -1);
    const int ax2 = std::min(x2, target_width + 1);
    const int ay2 = std::min(y2, target_height + 1);
    const int slot = copy_backbuffer_region(ax1, ay1, ax2, ay2);
    if (slot == 0) {
        return 0;
    }
    // A non-zero slot means both sides were positive, so the divisions are sound. On a 640-wide
    // target, x from -50 to 100 is clipped to -1 to 100, giving w = 101, a left u of -49/101 and a
    // right u of 1; coordinates outside 0 to 1 stand for the clipped part.
    const auto w = static_cast<float>(ax2 - ax1);
    const auto h = static_cast<float>(ay2 - ay1);
    renderer.background_texcoords = {static_cast<float>(x1 - ax1) / w, static_cast<float>(y1 - ay1) / h,
                                      static_cast<float>(x2 - ax1) / w, static_cast<float>(y2 - ay1) / h};
    return slot;
}
