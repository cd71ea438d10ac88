#pragma once
// RenderTarget: an off-screen colour surface that quads can be drawn into and
// whose texture slot can then be drawn like any other. Targets live in the
// device's default pool, so a device reset loses them; every target created
// is kept in a registry so that `reset_device` can re-create it in place,
// in the same texture slot. Binding is a stack: each target remembers the one
// that was current when it was bound, and unbinding must follow binding in
// reverse order.
namespace d3d9 {
class IDirect3DSurface9;
}

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Registers the target and takes a texture slot (both the first time
    // only), then creates its texture and keeps its surface.
    void create(int width, int height);
    // Makes the target render target 0, on top of the stack.
    void bind();
    // Makes the target below it (or the back buffer) current again.
    void unbind();
    // Leaves the registry and releases surface and texture.
    void release();
    // Releases surface and texture but keeps the registry entry and the slot,
    // for a device reset.
    void release_for_reset();

    int width = 0;
    int height = 0;
    int texture_slot = 0;  // 0: not created
    d3d9::IDirect3DSurface9* surface = nullptr;
    int registry_index = -1;
    RenderTarget* previous = nullptr;
};
