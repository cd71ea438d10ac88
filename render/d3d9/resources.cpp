// Textures, surfaces, vertex buffers and declarations, and the copies between surfaces.
#include <algorithm>
#include <cstring>
#include <utility>

#include "render/d3d9/device.h"
#include "render/d3d9/device_state.h"

namespace d3d9 {

// ---------------------------------------------------------------- surfaces

bool DeviceState::is_render_target(const IDirect3DSurface9* surface) {
    // The back buffer's surface has no texture behind it, so a null texture_ marks it, and it
    // counts as a target along with textures created for rendering. StretchRect and ColorFill use
    // this test to turn away managed textures, which get no framebuffer.
    return surface->texture_ == nullptr ||
           (surface->texture_->usage_ & D3DUSAGE_RENDERTARGET) != 0;
}

// The back buffer's size comes from the presentation parameters, since its surface has no texture
// to ask.
UINT DeviceState::surface_width(const IDirect3DSurface9* surface) const {
    return surface->texture_ != nullptr ? surface->texture_->width_ : params.BackBufferWidth;
}

UINT DeviceState::surface_height(const IDirect3DSurface9* surface) const {
    return surface->texture_ != nullptr ? surface->texture_->height_ : params.BackBufferHeight;
}

// 0 is GL's name for the window's own framebuffer, which is what the back buffer maps to.
GLuint DeviceState::surface_framebuffer(const IDirect3DSurface9* surface) const {
    return surface->texture_ != nullptr ? surface->texture_->gl_framebuffer_ : 0;
}

// Asks SDL for the size in pixels, which can differ from the window's size on high-DPI displays.
int DeviceState::drawable_height() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return height;
}

// Texture targets keep row 0 at the top, as Direct3D does, because the device
// draws into them upside down in GL's terms; the back buffer is GL's own
// framebuffer, whose rows count from the bottom of the window.
GlRect DeviceState::gl_rect(const IDirect3DSurface9* surface, LONG left, LONG top, LONG right,
                            LONG bottom) const {
    if (surface->texture_ != nullptr) {
        return GlRect{left, top, right, bottom};
    }
    // The back buffer's y values come out reversed, with y0 above y1. With a drawable 600 pixels
    // high, top 100 and bottom 200 become y0 = 500 and y1 = 400. A blit uses that order to flip
    // the image; callers that need an origin and a size must take the smaller y.
    const int height = drawable_height();
    return GlRect{left, height - top, right, height - bottom};
}

// A null rect means the whole surface. A given one must be non-empty, not inverted, and inside the
// surface; nothing is clipped to fit. Right and bottom are exclusive, so {0, 0, 64, 64} is
// accepted on a 64 by 64 surface. out is written only when the result is true.
bool DeviceState::resolve_rect(const IDirect3DSurface9* surface, const RECT* rect,
                               RECT& out) const {
    const LONG width = static_cast<LONG>(surface_width(surface));
    const LONG height = static_cast<LONG>(surface_height(surface));
    if (rect == nullptr) {
        out = RECT{0, 0, width, height};
        return true;
    }
    if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
        rect->top >= rect->bottom || rect->right > width || rect->bottom > height) {
        return false;
    }
    out = *rect;
    return true;
}

// A texture's surface has no lifetime of its own, so holding it means taking a reference on the
// texture. Each hold needs a matching drop_surface on the same surface.
void DeviceState::hold_surface(IDirect3DSurface9* surface) {
    // The back buffer's references are the device's own: holding one would keep
    // the device alive forever.
    if (surface != nullptr && surface->texture_ != nullptr) {
        surface->texture_->AddRef();
    }
}

void DeviceState::drop_surface(IDirect3DSurface9* surface) {
    if (surface != nullptr && surface->texture_ != nullptr) {
        surface->texture_->Release();
    }
}

// Copies between two render targets with a GL framebuffer blit, scaling when the rectangles differ
// in size. All checks come before the flush, so a rejected call leaves the GL state and the
// waiting draws alone.
HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* source, const RECT* source_rect,
                                      IDirect3DSurface9* dest, const RECT* dest_rect,
                                      D3DTEXTUREFILTERTYPE filter) {
    DeviceState& s = *state_;
    if (source == nullptr || dest == nullptr || !DeviceState::is_render_target(source) ||
        !DeviceState::is_render_target(dest)) {
        return D3DERR_INVALIDCALL;
    }
    if (filter != D3DTEXF_NONE && filter != D3DTEXF_POINT && filter != D3DTEXF_LINEAR) {
        return D3DERR_INVALIDCALL;
    }
    RECT from = {};
    RECT to = {};
    if (!s.resolve_rect(source, source_rect, from) || !s.resolve_rect(dest, dest_rect, to)) {
        return D3DERR_INVALIDCALL;
    }
    // GL leaves overlapping copies within one framebuffer undefined. The comparisons are strict
    // because the edges are exclusive: columns 0 to 32 and 32 to 64 only touch, as 32 < 32 is
    // false, and may be copied.
    if (source == dest && from.left < to.right && to.left < from.right && from.top < to.bottom &&
        to.top < from.bottom) {
        return D3DERR_INVALIDCALL;
    }
    // Waiting draws may still be due to land in the source or the destination, so they must reach
    // GL before the copy.
    s.flush_batch();
    const GlRect a = s.gl_rect(source, from.left, from.top, from.right, from.bottom);
    const GlRect b = s.gl_rect(dest, to.left, to.top, to.right, to.bottom);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, s.surface_framebuffer(source));
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.surface_framebuffer(dest));
    // Between a texture and the back buffer just one of the two rectangles has reversed y values,
    // and GL mirrors the image, which keeps it upright. Between two surfaces of the same kind the
    // directions agree and nothing is flipped. NONE and POINT both sample the nearest pixel.
    gl.glBlitFramebuffer(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0, b.x1, b.y1, GL_COLOR_BUFFER_BIT,
                         filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    // Both framebuffer bindings were changed for the copy, so later drawing needs the device's
    // target bound again.
    s.bind_target_framebuffer();
    return D3D_OK;
}

// Fills the rectangle with a scissored clear, so no shader, vertex or blend state is involved.
HRESULT IDirect3DDevice9::ColorFill(IDirect3DSurface9* surface, const RECT* rect,
                                    D3DCOLOR color) {
    DeviceState& s = *state_;
    RECT area = {};
    if (surface == nullptr || !DeviceState::is_render_target(surface) ||
        !s.resolve_rect(surface, rect, area)) {
        return D3DERR_INVALIDCALL;
    }
    s.flush_batch();
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.surface_framebuffer(surface));
    const GlRect g = s.gl_rect(surface, area.left, area.top, area.right, area.bottom);
    // glClear ignores the viewport but obeys the scissor, which is what confines the fill to the
    // rectangle.
    gl.glEnable(GL_SCISSOR_TEST);
    // The scissor wants its lowest y and a positive height, whichever way up the surface is. The
    // back buffer values y0 = 500 and y1 = 400 give an origin of 400 and a height of 100.
    gl.glScissor(g.x0, std::min(g.y0, g.y1), g.x1 - g.x0, std::abs(g.y1 - g.y0));
    // D3DCOLOR packs alpha, red, green and blue from the top byte down, while GL takes red first
    // and alpha last. 0x80FF0000 becomes red 1.0, green 0, blue 0 and alpha 128/255, about 0.5.
    gl.glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(color & 0xFF) / 255.0f,
                    static_cast<float>((color >> 24) & 0xFF) / 255.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    // Left enabled, the scissor would clip later draws and clears to this rectangle.
    gl.glDisable(GL_SCISSOR_TEST);
    s.bind_target_framebuffer();
    return D3D_OK;
}

HRESULT read_surface_pixels(IDirect3DSurface9* surface, const RECT* rect,
                            std::vector<D3DCOLOR>& pixels) {
    return DeviceState::read_surface(surface, rect, pixels);
}

// Finds the device through the surface itself, so callers need not pass one: a texture's surface
// goes through its texture, the back buffer's through its owning device. A texture whose device_
// is null can no longer be read and gives an error.
HRESULT DeviceState::read_surface(IDirect3DSurface9* surface, const RECT* rect,
                                  std::vector<D3DCOLOR>& pixels) {
    if (surface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (surface->texture_ != nullptr) {
        DeviceState* device = surface->texture_->device_;
        return device != nullptr ? device->read_pixels(surface, rect, pixels)
                                 : D3DERR_INVALIDCALL;
    }
    return surface->device_owner_->state_->read_pixels(surface, rect, pixels);
}

// Returns the rectangle as tightly packed colours, top row first, whatever the surface is. Managed
// textures are read from their CPU copy and targets from their framebuffer; both paths leave B, G,
// R, A bytes for the packing loop at the end.
HRESULT DeviceState::read_pixels(IDirect3DSurface9* surface, const RECT* rect,
                                 std::vector<D3DCOLOR>& pixels) {
    RECT area = {};
    if (!resolve_rect(surface, rect, area)) {
        return D3DERR_INVALIDCALL;
    }
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    IDirect3DTexture9* texture = surface->texture_;
    if (texture != nullptr && texture->pool_ == D3DPOOL_MANAGED) {
        // A texture created from RGBA pixels may not have its CPU copy yet, and the loop below
        // indexes straight into it.
        texture->fill_staging();
        const std::size_t pitch = std::size_t{texture->width_} * 4;
        // Rows go one at a time because the CPU copy is as wide as the texture while the result is
        // as wide as the rectangle. In a texture 256 wide the pitch is 1024, so a rectangle at
        // left 16, top 2 starts at byte 2 * 1024 + 64 = 2112.
        for (LONG row = 0; row < height; ++row) {
            std::memcpy(&bytes[static_cast<std::size_t>(row) * width * 4],
                        &texture->staging_[(area.top + row) * pitch + area.left * 4],
                        static_cast<std::size_t>(width) * 4);
        }
    } else {
        // The waiting draws may target this surface, and the pixels read must include them.
        flush_batch();
        const GlRect g = gl_rect(surface, area.left, area.top, area.right, area.bottom);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_framebuffer(surface));
        // Four bytes per pixel keep every row a multiple of GL's default pack alignment of 4, so
        // the rows arrive without padding.
        gl.glReadPixels(g.x0, std::min(g.y0, g.y1), width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                        bytes.data());
        // Only the read binding was changed, so only that one is pointed back at the current
        // render target.
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_framebuffer(render_target));
        if (texture == nullptr) {
            // GL returned the rows bottom first.
            const std::size_t pitch = static_cast<std::size_t>(width) * 4;
            // Swaps rows from the outside in. With 5 rows, 0 swaps with 4 and 1 with 3, and row 2
            // stays in the middle; a single row needs no swap.
            for (LONG row = 0; row < height / 2; ++row) {
                std::swap_ranges(bytes.begin() + row * pitch, bytes.begin() + (row + 1) * pitch,
                                 bytes.begin() + (height - 1 - row) * pitch);
            }
        }
    }
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Building the value with shifts gives the same colour on any byte order. Bytes 10 20 30
        // FF in hex become 0xFF302010.
        pixels[i] = D3DCOLOR{bytes[i * 4]} | (D3DCOLOR{bytes[i * 4 + 1]} << 8) |
                    (D3DCOLOR{bytes[i * 4 + 2]} << 16) | (D3DCOLOR{bytes[i * 4 + 3]} << 24);
    }
    return D3D_OK;
}

// ---------------------------------------------------------------- textures

IDirect3DBaseTexture9::IDirect3DBaseTexture9(DeviceState* device, unsigned gl_target)
    : DeviceResource(device), gl_target_(gl_target) {}

// Draws still waiting may sample this texture, so they are issued before its GL name is deleted.
// Without a device no GL call is made.
IDirect3DBaseTexture9::~IDirect3DBaseTexture9() {
    if (device_ != nullptr && gl_texture_ != 0) {
        device_->flush_batch();
        gl.glDeleteTextures(1, &gl_texture_);
    }
}

IDirect3DTexture9::IDirect3DTexture9(DeviceState* device, UINT width, UINT height, DWORD usage,
                                     D3DPOOL pool)
    : IDirect3DBaseTexture9(device, GL_TEXTURE_2D), width_(width), height_(height), usage_(usage),
      pool_(pool) {
    // The surface is a member of the texture and points back at it; the size, usage and
    // framebuffer lookups above all follow this pointer.
    surface_.texture_ = this;
}

// Runs before the base destructor, so the framebuffer goes before the texture attached to it.
IDirect3DTexture9::~IDirect3DTexture9() {
    if (device_ != nullptr && gl_framebuffer_ != 0) {
        device_->flush_batch();
        gl.glDeleteFramebuffers(1, &gl_framebuffer_);
    }
}

// Creates the GL storage for a 2D, cube or volume texture with a single level and reports whether
// GL accepted it. On failure the generated name stays in gl_texture_, so releasing the texture
// object cleans it up. The source is read as tightly packed rows, which relies on the unpack
// settings being at their defaults.
bool DeviceState::allocate_gl_texture(IDirect3DBaseTexture9* texture, UINT width, UINT height,
                                      UINT depth, const std::uint8_t* initial, GLenum order) {
    flush_batch();
    // GL keeps old errors until they are read. Draining them makes the check at the end speak for
    // this allocation alone.
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    const GLenum target = texture->gl_target_;
    gl.glGenTextures(1, &texture->gl_texture_);
    gl.glBindTexture(target, texture->gl_texture_);
    // By default GL expects a full mipmap chain when a mipmap filter is used. Limiting the range
    // to level 0 makes a single-level texture complete.
    gl.glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    gl.glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, 0);
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    if (target == GL_TEXTURE_3D) {
        gl.glTexImage3D(target, 0, GL_RGBA8, w, h, static_cast<GLsizei>(depth), 0, order,
                        GL_UNSIGNED_BYTE, initial);
    } else if (target == GL_TEXTURE_CUBE_MAP) {
        // The six faces lie one after another in the source. At an edge of 64 a face takes 16384
        // bytes, so face 2 starts at byte 32768. The pointer is offset for each face, so a cube
        // texture needs real initial data.
        const std::size_t face_bytes = std::size_t{width} * height * 4;
        for (GLenum face = 0; face < 6; ++face) {
            gl.glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, w, h, 0, order,
                            GL_UNSIGNED_BYTE, initial + face * face_bytes);
        }
    } else {
        // A null initial pointer is allowed here and reserves storage with undefined contents;
        // create_texture clears render targets afterwards for that reason.
        gl.glTexImage2D(target, 0, GL_RGBA8, w, h, 0, order, GL_UNSIGNED_BYTE, initial);
    }
    return gl.glGetError() == GL_NO_ERROR;
}

HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                        D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DTexture9** texture, HANDLE* shared) {
    if (texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    // Two kinds are supported: managed textures with no usage flags, and default-pool textures
    // that are render targets and nothing else.
    const bool managed = pool == D3DPOOL_MANAGED && usage == 0;
    const bool target = pool == D3DPOOL_DEFAULT && usage == D3DUSAGE_RENDERTARGET;
    // A level count of 0 passes as well as 1, and either way the texture gets just one level.
    if (shared != nullptr || format != D3DFMT_A8R8G8B8 || levels > 1 || (!managed && !target)) {
        return D3DERR_INVALIDCALL;
    }
    return state_->create_texture(width, height, usage, pool, texture);
}

// The pixels must be width * height * 4 bytes with no padding between rows. They are uploaded
// during the call, so the caller may free them afterwards.
HRESULT create_texture_from_rgba(IDirect3DDevice9* device, UINT width, UINT height,
                                 const std::uint8_t* rgba, IDirect3DTexture9** texture) {
    if (device == nullptr || rgba == nullptr || texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    return device->state_->create_texture(width, height, 0, D3DPOOL_MANAGED, texture, rgba);
}

// Shared by CreateTexture and create_texture_from_rgba. out is written only on success, which is
// why both callers clear it first.
HRESULT DeviceState::create_texture(UINT width, UINT height, DWORD usage, D3DPOOL pool,
                                    IDirect3DTexture9** out, const std::uint8_t* rgba) {
    const UINT limit = static_cast<UINT>(max_texture_size);
    if (width == 0 || height == 0 || width > limit || height > limit) {
        return D3DERR_INVALIDCALL;
    }
    auto* texture = new IDirect3DTexture9(this, width, height, usage, pool);
    // GL takes R, G, B, A bytes as they are: pixels given at creation go
    // straight to the texture, and the CPU copy waits until it is needed.
    const bool from_rgba = pool == D3DPOOL_MANAGED && rgba != nullptr;
    // Zeroed bytes serve both as the first upload and as the contents of the first lock, so the GL
    // texture and the CPU copy start out equal.
    if (pool == D3DPOOL_MANAGED && !from_rgba) {
        texture->staging_.assign(std::size_t{width} * height * 4, 0);
    }
    // The source is the caller's pixels, the zeroed CPU copy, or null for a render target, whose
    // CPU copy stays empty.
    const std::uint8_t* initial = from_rgba                   ? rgba
                                  : texture->staging_.empty() ? nullptr
                                                              : texture->staging_.data();
    // The order must match the source chosen above: R first for the caller's pixels, B first for
    // the CPU copy.
    if (!allocate_gl_texture(texture, width, height, 1, initial, from_rgba ? GL_RGBA : GL_BGRA)) {
        texture->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    if (usage & D3DUSAGE_RENDERTARGET) {
        gl.glGenFramebuffers(1, &texture->gl_framebuffer_);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, texture->gl_framebuffer_);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                  texture->gl_texture_, 0);
        const bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            // A new target starts transparent black rather than with whatever the
            // memory held.
            gl.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            gl.glClear(GL_COLOR_BUFFER_BIT);
        }
        // Comes before the failure check, so the device's target is bound again on both outcomes.
        bind_target_framebuffer();
        if (!complete) {
            texture->Release();
            return D3DERR_OUTOFVIDEOMEMORY;
        }
    }
    *out = texture;
    return D3D_OK;
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    if (surface == nullptr || level != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The surface lives inside the texture, so the caller's reference is counted on the texture
    // and keeps both alive.
    AddRef();
    *surface = &surface_;
    return D3D_OK;
}

// Hands out a pointer into the CPU copy; GL sees the changes when UnlockRect uploads them. One
// lock may be open at a time, and a second attempt fails until the first is unlocked.
HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                                    DWORD flags) {
    // Only managed textures have a CPU copy; default-pool targets cannot be locked.
    if (level != 0 || locked == nullptr || device_ == nullptr || pool_ != D3DPOOL_MANAGED ||
        locked_) {
        return D3DERR_INVALIDCALL;
    }
    RECT area = {};
    if (!device_->resolve_rect(&surface_, rect, area)) {
        return D3DERR_INVALIDCALL;
    }
    fill_staging();
    const std::size_t pitch = std::size_t{width_} * 4;
    locked->Pitch = static_cast<INT>(pitch);
    // Points at the rectangle's first pixel, while Pitch still spans a full texture row. In a
    // texture 256 wide, left 8 and top 4 give 4 * 1024 + 32 = byte 4128.
    locked->pBits = staging_.data() + area.top * pitch + area.left * 4;
    locked_ = true;
    // UnlockRect is not told the rectangle or the flags, so they are remembered here.
    lock_rect_ = area;
    lock_flags_ = flags;
    return D3D_OK;
}

// Reads the texture back from GL the first time its CPU copy is needed. An empty staging_ marks a
// texture made from RGBA pixels and not yet read; once filled, it is kept up to date by locks and
// later calls return at once.
void IDirect3DTexture9::fill_staging() {
    if (pool_ != D3DPOOL_MANAGED || !staging_.empty() || device_ == nullptr) {
        return;
    }
    device_->flush_batch();
    staging_.resize(std::size_t{width_} * height_ * 4);
    gl.glBindTexture(GL_TEXTURE_2D, gl_texture_);
    // Read back as B, G, R, A whatever order the pixels were uploaded in, because locks and
    // read_pixels expect that layout.
    gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, staging_.data());
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level) {
    if (level != 0 || !locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    // A read-only lock changed nothing and a texture without a device has nowhere to upload to;
    // both still end the lock successfully.
    if ((lock_flags_ & D3DLOCK_READONLY) != 0 || device_ == nullptr) {
        return D3D_OK;
    }
    // Quads waiting in the batch were submitted with the old pixels and must be drawn before these
    // are replaced.
    device_->flush_batch();
    const RECT& r = lock_rect_;
    const std::size_t pitch = std::size_t{width_} * 4;
    gl.glBindTexture(GL_TEXTURE_2D, gl_texture_);
    // Tells GL that source rows are a full texture width apart. For a rectangle 16 wide in a
    // texture 256 wide, it reads 64 bytes and then steps 1024 to the next row.
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(width_));
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       GL_BGRA, GL_UNSIGNED_BYTE, staging_.data() + r.top * pitch + r.left * 4);
    // Other uploads, such as those in allocate_gl_texture, pass tightly packed rows and would be
    // read wrongly with this row length left set.
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return D3D_OK;
}

// ---------------------------------------------------------------- cube and volume textures

namespace resources_detail {

// Only managed A8R8G8B8 textures of one level: what the shaders' cube and
// volume samplers need.
bool plain_managed(UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool, HANDLE* shared) {
    return levels <= 1 && usage == 0 && format == D3DFMT_A8R8G8B8 && pool == D3DPOOL_MANAGED &&
           shared == nullptr;
}

}  // namespace resources_detail

// The CPU copy holds all six faces from the start, so no read-back from GL is ever needed. An edge
// of 32 takes 32 * 32 * 4 * 6 = 24576 bytes.
IDirect3DCubeTexture9::IDirect3DCubeTexture9(DeviceState* device, UINT edge)
    : IDirect3DBaseTexture9(device, GL_TEXTURE_CUBE_MAP), edge_(edge),
      staging_(std::size_t{edge} * edge * 4 * 6, 0) {}

HRESULT IDirect3DDevice9::CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, IDirect3DCubeTexture9** texture,
                                            HANDLE* shared) {
    if (texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    if (!resources_detail::plain_managed(levels, usage, format, pool, shared) || edge == 0 ||
        edge > static_cast<UINT>(state_->max_cube_texture_size)) {
        return D3DERR_INVALIDCALL;
    }
    auto* created = new IDirect3DCubeTexture9(state_.get(), edge);
    if (!state_->allocate_gl_texture(created, edge, edge, 1, created->staging_.data())) {
        created->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = created;
    return D3D_OK;
}

// Works as the 2D lock does, on one face of the CPU copy. The lock state is shared by the whole
// cube, so two faces cannot be locked at once.
HRESULT IDirect3DCubeTexture9::LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked,
                                        const RECT* rect, DWORD flags) {
    if (face > D3DCUBEMAP_FACE_NEGATIVE_Z || level != 0 || locked == nullptr || device_ == nullptr ||
        locked_) {
        return D3DERR_INVALIDCALL;
    }
    const LONG edge = static_cast<LONG>(edge_);
    RECT area = rect != nullptr ? *rect : RECT{0, 0, edge, edge};
    if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
        area.right > edge || area.bottom > edge) {
        return D3DERR_INVALIDCALL;
    }
    const std::size_t pitch = std::size_t{edge_} * 4;
    locked->Pitch = static_cast<INT>(pitch);
    // Skips whole faces, then rows, then pixels. With an edge of 32 the pitch is 128 and a face
    // 4096 bytes, so face 2, top 1, left 3 is at 8192 + 128 + 12 = 8332.
    locked->pBits = staging_.data() + face * pitch * edge_ + area.top * pitch + area.left * 4;
    locked_ = true;
    lock_face_ = face;
    lock_rect_ = area;
    lock_flags_ = flags;
    return D3D_OK;
}

HRESULT IDirect3DCubeTexture9::UnlockRect(D3DCUBEMAP_FACES face, UINT level) {
    // The face must be the one that was locked, since the remembered rectangle belongs to it. A
    // mismatch leaves the lock open.
    if (level != 0 || !locked_ || face != lock_face_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    if ((lock_flags_ & D3DLOCK_READONLY) != 0 || device_ == nullptr) {
        return D3D_OK;
    }
    device_->flush_batch();
    const RECT& r = lock_rect_;
    const std::size_t pitch = std::size_t{edge_} * 4;
    gl.glBindTexture(GL_TEXTURE_CUBE_MAP, gl_texture_);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(edge_));
    // Direct3D and GL number the faces in the same order, +X, -X, +Y, -Y, +Z, -Z, so the face can
    // be added to GL's first target directly.
    gl.glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, GL_BGRA, GL_UNSIGNED_BYTE,
                       staging_.data() + face * pitch * edge_ + r.top * pitch + r.left * 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return D3D_OK;
}

IDirect3DVolumeTexture9::IDirect3DVolumeTexture9(DeviceState* device, UINT width, UINT height,
                                                 UINT depth)
    : IDirect3DBaseTexture9(device, GL_TEXTURE_3D), width_(width), height_(height), depth_(depth),
      staging_(std::size_t{width} * height * depth * 4, 0) {}

HRESULT IDirect3DDevice9::CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels,
                                              DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                              IDirect3DVolumeTexture9** texture, HANDLE* shared) {
    if (texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    const UINT limit = static_cast<UINT>(state_->max_volume_texture_size);
    if (!resources_detail::plain_managed(levels, usage, format, pool, shared) || width == 0 ||
        height == 0 || depth == 0 || width > limit || height > limit || depth > limit) {
        return D3DERR_INVALIDCALL;
    }
    auto* created = new IDirect3DVolumeTexture9(state_.get(), width, height, depth);
    if (!state_->allocate_gl_texture(created, width, height, depth, created->staging_.data())) {
        created->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = created;
    return D3D_OK;
}

// Locks a box of the CPU copy; a null box means the whole volume. Box coordinates are unsigned, so
// checking the order and the upper bounds is enough.
HRESULT IDirect3DVolumeTexture9::LockBox(UINT level, D3DLOCKED_BOX* locked, const D3DBOX* box,
                                         DWORD flags) {
    if (level != 0 || locked == nullptr || device_ == nullptr || locked_) {
        return D3DERR_INVALIDCALL;
    }
    const D3DBOX area = box != nullptr ? *box : D3DBOX{0, 0, width_, height_, 0, depth_};
    if (area.Left >= area.Right || area.Top >= area.Bottom || area.Front >= area.Back ||
        area.Right > width_ || area.Bottom > height_ || area.Back > depth_) {
        return D3DERR_INVALIDCALL;
    }
    const std::size_t row = std::size_t{width_} * 4;
    const std::size_t slice = row * height_;
    locked->RowPitch = static_cast<INT>(row);
    locked->SlicePitch = static_cast<INT>(slice);
    // Skips slices, then rows, then pixels. In a 16 by 16 by 16 volume a row is 64 bytes and a
    // slice 1024, so Front 2, Top 1, Left 3 is at 2048 + 64 + 12 = 2124.
    locked->pBits = staging_.data() + area.Front * slice + area.Top * row + area.Left * 4;
    locked_ = true;
    lock_box_ = area;
    lock_flags_ = flags;
    return D3D_OK;
}

HRESULT IDirect3DVolumeTexture9::UnlockBox(UINT level) {
    if (level != 0 || !locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    if ((lock_flags_ & D3DLOCK_READONLY) != 0 || device_ == nullptr) {
        return D3D_OK;
    }
    device_->flush_batch();
    const D3DBOX& b = lock_box_;
    const std::size_t row = std::size_t{width_} * 4;
    const std::size_t slice = row * height_;
    gl.glBindTexture(GL_TEXTURE_3D, gl_texture_);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(width_));
    // A volume needs the full slice height as well as the row length, or GL would take slices of a
    // partial box to be only as tall as the box.
    gl.glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, static_cast<GLint>(height_));
    gl.glTexSubImage3D(GL_TEXTURE_3D, 0, static_cast<GLint>(b.Left), static_cast<GLint>(b.Top),
                       static_cast<GLint>(b.Front), static_cast<GLsizei>(b.Right - b.Left),
                       static_cast<GLsizei>(b.Bottom - b.Top), static_cast<GLsizei>(b.Back - b.Front),
                       GL_BGRA, GL_UNSIGNED_BYTE,
                       staging_.data() + b.Front * slice + b.Top * row + b.Left * 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    return D3D_OK;
}

// ---------------------------------------------------------------- vertex buffers

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(DeviceState* device, UINT length, DWORD usage)
    : DeviceResource(device), length_(length), usage_(usage), shadow_(length, 0) {
    // A buffer starts with one store; rename_store adds more when discarding locks find the GPU
    // still busy.
    stores_.push_back(make_store());
}

// The waiting draws may read the current store, so they are issued first. Fences are GL objects of
// their own and must be deleted along with the buffers.
IDirect3DVertexBuffer9::~IDirect3DVertexBuffer9() {
    if (device_ != nullptr) {
        device_->flush_batch();
        for (const Store& store : stores_) {
            if (store.fence != nullptr) {
                gl.glDeleteSync(store.fence);
            }
            gl.glDeleteBuffers(1, &store.buffer);
        }
    }
}

// Reserves a GL buffer of the full length with undefined contents; the data arrives in Unlock. The
// new buffer is left bound to GL_ARRAY_BUFFER.
IDirect3DVertexBuffer9::Store IDirect3DVertexBuffer9::make_store() const {
    Store store;
    gl.glGenBuffers(1, &store.buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, store.buffer);
    gl.glBufferData(GL_ARRAY_BUFFER, length_, nullptr,
                    (usage_ & D3DUSAGE_DYNAMIC) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    return store;
}

// Tells whether the GPU has passed the fence, and deletes and clears it if so. A null fence counts
// as passed. Without wait this is a poll with no timeout; with wait it blocks until the fence is
// signalled or the wait fails.
bool fence_passed(__GLsync*& fence, bool wait) {
    if (fence == nullptr) {
        return true;
    }
    constexpr GLuint64 kWaitStep = 100'000'000;  // ns
    // The first blocking wait also flushes, because a fence still sitting in GL's command queue
    // might never be signalled. The loop then waits in steps of 0.1 s.
    GLenum status = gl.glClientWaitSync(fence, wait ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, wait ? kWaitStep : 0);
    while (wait && status == GL_TIMEOUT_EXPIRED) {
        status = gl.glClientWaitSync(fence, 0, kWaitStep);
    }
    if (status == GL_TIMEOUT_EXPIRED) {
        return false;
    }
    // Signalled, or the wait failed: nothing better can be known of the draws.
    gl.glDeleteSync(fence);
    fence = nullptr;
    return true;
}

// Moves the buffer to a store the GPU has finished with, so a discarding lock need not wait for
// earlier draws. The stores form a ring in which the one after the current is the longest unused,
// so its fence is the one most likely to have passed.
void IDirect3DVertexBuffer9::rename_store() {
    // The waiting quads read the store being left: they are drawn from it now,
    // and its fence follows them.
    device_->flush_batch();
    // This reference is valid only until the insert below, which may move the stores, so the fence
    // is placed first.
    Store& left = stores_[current_];
    if (left.fence != nullptr) {
        gl.glDeleteSync(left.fence);
    }
    left.fence = gl.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    std::size_t next = (current_ + 1) % stores_.size();
    if (!fence_passed(stores_[next].fence, false)) {
        if (stores_.size() < kMaxStores) {
            // Inserting right after the current store keeps the ring in order of age. With three
            // stores, store 1 current and store 2 busy, the new one becomes store 2 and the busy
            // one moves to 3, still next in line.
            next = current_ + 1;
            stores_.insert(stores_.begin() + static_cast<std::ptrdiff_t>(next), make_store());
        } else {
            // At the limit the memory stops growing, and the caller waits for the oldest store
            // instead.
            fence_passed(stores_[next].fence, true);
        }
    }
    current_ = next;
    // The vertex inputs name the store they read.
    if (device_->stream == this) {
        device_->attributes_dirty = true;
    }
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer9** buffer, HANDLE* shared) {
    if (buffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = nullptr;
    // Vertices are described by declarations only.
    if (length == 0 || fvf != 0 || shared != nullptr ||
        (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_MANAGED) ||
        (usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)) != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The constructor binds a new GL_ARRAY_BUFFER, so the waiting draws are issued before that
    // binding changes.
    state_->flush_batch();
    *buffer = new IDirect3DVertexBuffer9(state_.get(), length, usage);
    return D3D_OK;
}

// Returns a pointer into the CPU copy, so locking never waits for the GPU; flushing, renaming and
// uploading are left to Unlock.
HRESULT IDirect3DVertexBuffer9::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (data == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *data = nullptr;
    // Checking the offset first keeps the subtraction below from wrapping. An offset equal to the
    // length passes and, with size 0, gives an empty lock.
    if (device_ == nullptr || locked_ || offset > length_) {
        return D3DERR_INVALIDCALL;
    }
    if (size == 0) {
        size = length_ - offset;  // to the end, as Direct3D reads a size of 0
    }
    // Added in 64 bits because a 32-bit sum could wrap: offset 16 with size 0xFFFFFFF8 would come
    // to 8 and pass.
    if (std::uint64_t{offset} + size > length_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = true;
    lock_offset_ = offset;
    lock_size_ = size;
    lock_flags_ = flags;
    *data = shadow_.data() + offset;
    return D3D_OK;
}

// Sends the locked range to GL. The flags given to Lock decide how the draws already submitted are
// protected from the change.
HRESULT IDirect3DVertexBuffer9::Unlock() {
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    if (device_ == nullptr || (lock_flags_ & D3DLOCK_READONLY) != 0) {
        return D3D_OK;
    }
    // With NOOVERWRITE the caller promises not to touch vertices already drawn,
    // so the waiting draws may still be merged; any other lock must see them
    // drawn first.
    if ((lock_flags_ & D3DLOCK_NOOVERWRITE) == 0) {
        device_->flush_batch();
    }
    // Must come before the upload, so that the bytes go into the store just switched to and not
    // the one earlier draws read.
    if ((lock_flags_ & D3DLOCK_DISCARD) != 0) {
        rename_store();
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, gl_buffer());
    gl.glBufferSubData(GL_ARRAY_BUFFER, lock_offset_, lock_size_, shadow_.data() + lock_offset_);
    return D3D_OK;
}

// ---------------------------------------------------------------- declarations

IDirect3DVertexDeclaration9::IDirect3DVertexDeclaration9(DeviceState* device,
                                                         std::vector<D3DVERTEXELEMENT9> elements)
    : DeviceResource(device), elements_(std::move(elements)) {}

// Copies the elements up to the end marker, which is not kept, so the caller's array need not
// outlive the call.
HRESULT IDirect3DDevice9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                  IDirect3DVertexDeclaration9** declaration) {
    if (elements == nullptr || declaration == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *declaration = nullptr;
    constexpr std::size_t kMaxElements = 64;
    std::vector<D3DVERTEXELEMENT9> list;
    for (std::size_t i = 0;; ++i) {
        // Bounds the reading of an array without an end marker. The test precedes the read, so the
        // marker must be among the first 64 entries, leaving room for 63 elements.
        if (i == kMaxElements) {
            return D3DERR_INVALIDCALL;
        }
        const D3DVERTEXELEMENT9& e = elements[i];
        if (e.Stream == 0xFF) {
            break;
        }
        // One stream; float vectors and packed colours.
        if (e.Stream != 0 || e.Method != D3DDECLMETHOD_DEFAULT ||
            (e.Type > D3DDECLTYPE_FLOAT4 && e.Type != D3DDECLTYPE_D3DCOLOR)) {
            return D3DERR_INVALIDCALL;
        }
        list.push_back(e);
    }
    *declaration = new IDirect3DVertexDeclaration9(state_.get(), std::move(list));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    DeviceState& s = *state_;
    if (s.declaration == declaration) {
        return D3D_OK;
    }
    // The waiting vertices were submitted under the old declaration and must be drawn with it. The
    // early return above keeps repeated calls from breaking up a batch.
    s.flush_batch();
    if (declaration != nullptr) {
        declaration->AddRef();
    }
    // The device holds a reference on the declaration in use. Null is accepted and leaves none
    // set.
    if (IDirect3DVertexDeclaration9* old = std::exchange(s.declaration, declaration)) {
        old->Release();
    }
    // The GL vertex inputs are derived from the declaration, so they are marked to be set up
    // again.
    s.attributes_dirty = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer,
                                          UINT offset, UINT stride) {
    DeviceState& s = *state_;
    if (stream != 0) {
        return D3DERR_INVALIDCALL;
    }
    // Offset and stride count as changes too, since the vertex inputs depend on them as much as on
    // the buffer.
    if (s.stream == buffer && s.stream_offset == offset && s.stream_stride == stride) {
        return D3D_OK;
    }
    s.flush_batch();
    // The new reference is taken before the old one is dropped. When only the offset or stride
    // changes, both are the same buffer, and releasing first could destroy it.
    if (buffer != nullptr) {
        buffer->AddRef();
    }
    if (IDirect3DVertexBuffer9* old = std::exchange(s.stream, buffer)) {
        old->Release();
    }
    s.stream_offset = offset;
    s.stream_stride = stride;
    s.attributes_dirty = true;
    return D3D_OK;
}

}  // namespace d3d9
