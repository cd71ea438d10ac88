#pragma once
// The device's state and its GL objects. Internal to render/d3d9.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/d3d9/device.h"
#include "render/d3d9/gl_api.h"

namespace d3d9 {

struct SamplerSettings {
    DWORD address_u = D3DTADDRESS_WRAP;
    DWORD address_v = D3DTADDRESS_WRAP;
    DWORD address_w = D3DTADDRESS_WRAP;
    DWORD mag_filter = D3DTEXF_POINT;
    DWORD min_filter = D3DTEXF_POINT;
};

// One linked vertex/pixel pair and what it last received.
struct LinkedProgram {
    GLuint program = 0;
    bool failed = false;  // did not link: the built-in pair draws instead
    GLint vs_constants = -1;
    GLint ps_constants = -1;
    GLint vs_constant_count = 0;
    GLint ps_constant_count = 0;
    GLint fix = -1;
    std::uint64_t vs_version = 0;  // version of the register file last uploaded
    std::uint64_t ps_version = 0;
    std::array<float, 4> fix_values = {0, 0, 0, 0};
    bool fix_uploaded = false;
};

// A rectangle in a GL framebuffer's coordinates: y0 is the row of the surface's top.
struct GlRect {
    GLint x0, y0, x1, y1;
};

// True once the draws before the fence are done (or there is none); the
// fence is then dropped. With `wait`, blocks until then.
bool fence_passed(__GLsync*& fence, bool wait);

struct DeviceState {
    // Texture units: the pixel samplers, then the vertex samplers, then one the
    // device binds to while it creates and uploads textures.
    static constexpr UINT kSamplerSlots = kSamplerCount + kVertexSamplerCount;
    static constexpr GLenum kScratchUnit = GL_TEXTURE0 + kSamplerSlots;
    static constexpr std::size_t kRenderStateCount = 256;

    IDirect3DDevice9* owner = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    UINT adapter = 0;
    D3DPRESENT_PARAMETERS params = {};
    IDirect3DSurface9 back_buffer;
    bool in_scene = false;
    GLint max_texture_size = 0;
    GLint max_cube_texture_size = 0;
    GLint max_volume_texture_size = 0;

    // Device state, as Direct3D 9 keeps it.
    std::array<DWORD, kRenderStateCount> render_states = {};
    std::array<SamplerSettings, kSamplerSlots> samplers = {};
    std::array<IDirect3DBaseTexture9*, kSamplerSlots> textures = {};
    IDirect3DSurface9* render_target = nullptr;
    D3DVIEWPORT9 viewport = {};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* stream = nullptr;
    UINT stream_offset = 0;
    UINT stream_stride = 0;
    IDirect3DVertexShader9* vertex_shader = nullptr;
    IDirect3DPixelShader9* pixel_shader = nullptr;
    std::vector<float> vs_constants = std::vector<float>(kVertexShaderConstantCount * 4, 0.0f);
    std::vector<float> ps_constants = std::vector<float>(kPixelShaderConstantCount * 4, 0.0f);
    std::uint64_t vs_constants_version = 1;
    std::uint64_t ps_constants_version = 1;

    // GL objects.
    GLuint vertex_array = 0;
    std::array<GLuint, kSamplerSlots> gl_samplers = {};
    GLuint builtin_vertex_stage = 0;
    GLuint builtin_pixel_stage = 0;
    std::unordered_map<std::uint64_t, LinkedProgram> programs;
    LinkedProgram* current_program = nullptr;
    bool program_dirty = true;
    bool attributes_dirty = true;
    std::uint32_t next_shader_serial = 1;

    // Consecutive triangle lists with nothing changed between them are drawn as one.
    GLint batch_first = 0;
    GLsizei batch_count = 0;

    std::unordered_set<DeviceResource*> resources;

    // Life.
    HRESULT initialise(SDL_Window* window, SDL_GLContext context, UINT adapter,
                       D3DPRESENT_PARAMETERS* params);
    void shutdown();
    HRESULT apply_presentation(D3DPRESENT_PARAMETERS* params);
    void reset_state();

    // Drawing.
    // The driver queues each draw for its own threads and frees the queue as
    // they catch up. A crowd of thousands of small draws between presents
    // (one per texture switch) queued faster than a busy machine drew it, and
    // the queue held hundreds of MB; so every kDrawsPerQueueCheck draws the
    // fence of the previous check is waited for, and no more than twice that
    // many draws wait at once. A frame of the game's own rooms makes a few
    // dozen draws, whose fence has long passed when it is checked.
    static constexpr int kDrawsPerQueueCheck = 256;
    int draws_since_check = 0;
    __GLsync* queue_fence = nullptr;
    void flush_batch() {
        if (batch_count > 0) {
            gl.glDrawArrays(GL_TRIANGLES, batch_first, batch_count);
            batch_count = 0;
            if (++draws_since_check == kDrawsPerQueueCheck) bound_queued_draws();
        }
    }
    void bound_queued_draws();
    HRESULT draw(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count);
    bool prepare_draw();
    void apply_blend();
    void apply_cull();
    void apply_viewport();
    void apply_sampler(DWORD slot);
    void bind_target_framebuffer();

    // Surfaces and targets.
    static bool is_render_target(const IDirect3DSurface9* surface);
    UINT surface_width(const IDirect3DSurface9* surface) const;
    UINT surface_height(const IDirect3DSurface9* surface) const;
    GLuint surface_framebuffer(const IDirect3DSurface9* surface) const;
    int drawable_height() const;
    GlRect gl_rect(const IDirect3DSurface9* surface, LONG left, LONG top, LONG right,
                   LONG bottom) const;
    bool resolve_rect(const IDirect3DSurface9* surface, const RECT* rect, RECT& out) const;
    void hold_surface(IDirect3DSurface9* surface);
    void drop_surface(IDirect3DSurface9* surface);
    HRESULT read_pixels(IDirect3DSurface9* surface, const RECT* rect,
                        std::vector<D3DCOLOR>& pixels);
    static HRESULT read_surface(IDirect3DSurface9* surface, const RECT* rect,
                                std::vector<D3DCOLOR>& pixels);

    // Resources.
    // Refuses a size the device cannot make. rgba: the first contents of a managed
    // texture as R, G, B, A rows; null for zeros.
    HRESULT create_texture(UINT width, UINT height, DWORD usage, D3DPOOL pool,
                           IDirect3DTexture9** out, const std::uint8_t* rgba = nullptr);
    // Makes the GL texture of a new texture object with its one level allocated;
    // false when GL could not. initial: its first contents (null: undefined), in
    // the byte order given (GL_BGRA, or GL_RGBA for R, G, B, A rows).
    bool allocate_gl_texture(IDirect3DBaseTexture9* texture, UINT width, UINT height, UINT depth,
                             const std::uint8_t* initial, GLenum order = GL_BGRA);

    // Shaders and programs.
    HRESULT create_shader(const DWORD* function, bool pixel, ShaderResource* shader);
    GLuint compile_stage(bool pixel, const std::string& source, std::string& log);
    LinkedProgram* program_for(std::uint32_t vertex_serial, std::uint32_t pixel_serial);
    // The texture unit of a sampler number (pixel 0..15, vertex
    // D3DVERTEXTEXTURESAMPLER0..3); false for any other number.
    static bool sampler_slot(DWORD sampler, DWORD& slot);
    void forget_shader(std::uint32_t serial);
};

}  // namespace d3d9
