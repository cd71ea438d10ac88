/*
 * Carries out the Direct3D 9 calls on an OpenGL 3.3 core context. Calls that change state check
 * their arguments, flush the pending batch and then update the shared DeviceState, whose apply_
 * methods pass the result on to GL. That flush has to come before the change, since the batched
 * drawing belongs to the state it was made under. Creation and Reset both go through
 * apply_presentation and end in reset_state, so they leave the same defaults. Bound objects are
 * kept alive by references, which reset_state and shutdown give back.
 */
#include "render/d3d9/device.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "render/d3d9/device_state.h"

namespace d3d9 {

namespace device_detail {

// Translates by value and answers GL_ONE for a number without a case, so an unset factor of 0
// leaves its colour unscaled instead of raising a GL error.
GLenum blend_factor(DWORD factor) {
    switch (factor) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

GLenum blend_operation(DWORD operation) {
    switch (operation) {
        case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN: return GL_MIN;
        case D3DBLENDOP_MAX: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

// Sets the D3D surface size when the presentation parameters leave it to the window.
void fill_back_buffer_size(SDL_Window* window, D3DPRESENT_PARAMETERS& params) {
    if (params.BackBufferWidth != 0 && params.BackBufferHeight != 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // The two sides are filled independently: a request of 0 x 720 on a 1280 x 700 drawable
    // becomes 1280 x 720. The minimum of 1 keeps an empty drawable from giving a back buffer
    // without pixels.
    if (params.BackBufferWidth == 0) {
        params.BackBufferWidth = static_cast<UINT>(std::max(width, 1));
    }
    if (params.BackBufferHeight == 0) {
        params.BackBufferHeight = static_cast<UINT>(std::max(height, 1));
    }
}

// Mesa's software rasterizer runs in this process and bins every frame into
// memory it mallocs and frees. With glibc's default trim threshold the freed top
// of the heap goes back to the system after each frame and is faulted in again
// on the next: frames with a texture change per quad run about ten times slower.
void keep_freed_heap_for_software_rasterizer() {
    // The renderer name can be asked only with a current context and loaded GL functions, so
    // CreateDevice calls this after both.
    const auto* renderer = reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER));
    if (renderer != nullptr &&
        (std::strstr(renderer, "llvmpipe") != nullptr || std::strstr(renderer, "softpipe") != nullptr)) {
        // 64 << 20 is 67108864 bytes, or 64 MiB: free memory at the top of the heap goes back to
        // the system only once it exceeds that.
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }
}

}  // namespace device_detail

// ---------------------------------------------------------------- reference counts

ULONG RefCounted::AddRef() { return ++references_; }

// The count is copied first because `this` may be gone by the return. Deleting here means a
// counted object must come from new and must not be used after its last Release.
ULONG RefCounted::Release() {
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

DeviceResource::DeviceResource(DeviceState* device) : device_(device) {
    device_->resources.insert(this);
}

DeviceResource::~DeviceResource() {
    // shutdown sets the pointer to null in resources that outlive it; the device's set must not be
    // touched after that.
    if (device_ != nullptr) {
        device_->resources.erase(this);
    }
}

// A surface has no count of its own. Holding one holds its texture, or the device when it belongs
// to no texture, so the owner cannot vanish under the surface.
ULONG IDirect3DSurface9::AddRef() {
    return texture_ != nullptr ? texture_->AddRef() : device_owner_->AddRef();
}

ULONG IDirect3DSurface9::Release() {
    return texture_ != nullptr ? texture_->Release() : device_owner_->Release();
}

// ---------------------------------------------------------------- entry points

IDirect3D9* Direct3DCreate9(UINT sdk_version) {
    if (sdk_version != D3D_SDK_VERSION) {
        return nullptr;
    }
    return new IDirect3D9();
}

UINT adapter_index_for_display(int display_index) {
    return display_index < 0 ? 0u : static_cast<UINT>(display_index);
}

void prepare_gl_driver() {
    // The software rasterizer draws each frame's tiles on as many threads as the
    // process has cores, by default, and waits for all of them. The scheduler
    // often wakes two of them on one core while another core stays idle, so that
    // frame's drawing takes twice as long: on two cores some frames in a hundred
    // ran late. Tiles go to whichever thread asks next, so with two threads a
    // core an idle core finds one to run.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Counts the cores this process may run on, not those of the machine, and assumes one when the
    // query fails.
    const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    // On two cores this sets "4". The final 0 keeps a value already in the environment, and the
    // driver has to start after this call to see it.
    setenv("LP_NUM_THREADS", std::to_string(2 * std::max(count, 1)).c_str(), 0);
}

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    // SDL reports failure as a negative count. Clamped to 0 it rejects every adapter; cast
    // directly to unsigned it would become huge and admit them.
    if (mode == nullptr || adapter >= static_cast<UINT>(std::max(SDL_GetNumVideoDisplays(), 0))) {
        return D3DERR_INVALIDCALL;
    }
    SDL_DisplayMode current = {};
    if (SDL_GetCurrentDisplayMode(static_cast<int>(adapter), &current) != 0) {
        return D3DERR_NOTAVAILABLE;
    }
    mode->Width = static_cast<UINT>(current.w);
    mode->Height = static_cast<UINT>(current.h);
    mode->RefreshRate = static_cast<UINT>(current.refresh_rate);
    mode->Format = D3DFMT_X8R8G8B8;
    return D3D_OK;
}

// Cheap argument checks come first, then the GL context, then the device that takes it over. The
// behaviour flags are not consulted, so attempts that differ in them alone run the same steps.
// Once the two pointers have passed the first check, a failure leaves `*device` null.
HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus_window,
                                 DWORD behaviour, D3DPRESENT_PARAMETERS* params,
                                 IDirect3DDevice9** device) {
    if (device == nullptr || params == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *device = nullptr;
    if (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF) {
        return D3DERR_NOTAVAILABLE;
    }
    if (adapter >= static_cast<UINT>(std::max(SDL_GetNumVideoDisplays(), 0))) {
        return D3DERR_INVALIDCALL;
    }
    SDL_Window* window = params->hDeviceWindow != nullptr ? params->hDeviceWindow : focus_window;
    if (window == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (params->MultiSampleType != D3DMULTISAMPLE_NONE || params->EnableAutoDepthStencil) {
        return D3DERR_NOTAVAILABLE;
    }
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        return D3DERR_NOTAVAILABLE;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    // SDL has made the new context current, which the loader needs. Until the device takes the
    // context over, a failure has to delete it here.
    if (!gl.load()) {
        SDL_GL_DeleteContext(context);
        return D3DERR_NOTAVAILABLE;
    }
    GLint major = 0;
    GLint minor = 0;
    gl.glGetIntegerv(GL_MAJOR_VERSION, &major);
    gl.glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The driver's actual version decides: 3.2 is refused, while 3.3 and 4.1 pass.
    if (major < 3 || (major == 3 && minor < 3)) {
        SDL_GL_DeleteContext(context);
        return D3DERR_NOTAVAILABLE;
    }
    device_detail::keep_freed_heap_for_software_rasterizer();
    auto* created = new IDirect3DDevice9();
    const HRESULT result = created->state_->initialise(window, context, adapter, params);
    if (FAILED(result)) {
        // The device owns the context from initialise on. Release runs its destructor and through
        // it shutdown, so the context must not be deleted here a second time.
        created->Release();
        return result;
    }
    *device = created;
    return D3D_OK;
}

// ---------------------------------------------------------------- device life

IDirect3DDevice9::IDirect3DDevice9() : state_(std::make_unique<DeviceState>()) {
    state_->owner = this;
    // References taken on the back buffer are counted on the device, as this surface belongs to no
    // texture.
    state_->back_buffer.device_owner_ = this;
}

IDirect3DDevice9::~IDirect3DDevice9() { state_->shutdown(); }

HRESULT DeviceState::initialise(SDL_Window* new_window, SDL_GLContext new_context,
                                UINT new_adapter, D3DPRESENT_PARAMETERS* new_params) {
    // These are stored before anything can fail, because shutdown does its work only when
    // `context` is set.
    window = new_window;
    context = new_context;
    adapter = new_adapter;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
    gl.glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &max_cube_texture_size);
    gl.glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &max_volume_texture_size);

    // The default framebuffer is read where it is drawn, whether or not the
    // surface is double-buffered.
    GLint draw_buffer = GL_BACK;
    gl.glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
    gl.glReadBuffer(static_cast<GLenum>(draw_buffer));

    // A core profile draws only with a vertex array object bound, so one is made and bound here.
    gl.glGenVertexArrays(1, &vertex_array);
    gl.glBindVertexArray(vertex_array);
    // One sampler object per slot stays bound to its unit, so filter and address settings belong
    // to the slot, as in Direct3D, and do not travel with the texture.
    gl.glGenSamplers(static_cast<GLsizei>(gl_samplers.size()), gl_samplers.data());
    for (GLuint unit = 0; unit < kSamplerSlots; ++unit) {
        gl.glBindSampler(unit, gl_samplers[unit]);
    }
    // SetTexture and reset_state leave this unit only for their bindings and then return to it, so
    // it is the active one between those calls.
    gl.glActiveTexture(kScratchUnit);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_DITHER);  // Direct3D does not dither unless asked

    std::string log;
    // Both built-in stages are compiled and paired at once, so a driver that cannot run them fails
    // the creation instead of the first draw.
    builtin_vertex_stage = compile_stage(false, std::string(), log);
    builtin_pixel_stage = compile_stage(true, std::string(), log);
    if (builtin_vertex_stage == 0 || builtin_pixel_stage == 0 ||
        program_for(0, 0)->failed) {
        return D3DERR_NOTAVAILABLE;
    }
    return apply_presentation(new_params);
}

// The context has to stay alive until the end: the batch is drawn, then bindings are released,
// then surviving resources are cut loose. A cleared `context` makes a second call return at once.
void DeviceState::shutdown() {
    if (context == nullptr) {
        return;
    }
    flush_batch();
    if (queue_fence != nullptr) {
        gl.glDeleteSync(std::exchange(queue_fence, nullptr));
    }
    // Bindings hold references; dropping them may destroy resources, which then
    // leave `resources` themselves.
    for (auto& texture : textures) {
        if (texture != nullptr) {
            // The slot is emptied before Release, so a destructor that runs from here does not
            // find its texture still listed as bound.
            std::exchange(texture, nullptr)->Release();
        }
    }
    drop_surface(std::exchange(render_target, nullptr));
    if (declaration != nullptr) std::exchange(declaration, nullptr)->Release();
    if (stream != nullptr) std::exchange(stream, nullptr)->Release();
    if (vertex_shader != nullptr) std::exchange(vertex_shader, nullptr)->Release();
    if (pixel_shader != nullptr) std::exchange(pixel_shader, nullptr)->Release();

    // Whatever is left is still held elsewhere and may be released later. With `device_` null its
    // destructor skips the set.
    const std::vector<DeviceResource*> left(resources.begin(), resources.end());
    for (DeviceResource* resource : left) {
        resource->device_ = nullptr;
    }
    resources.clear();
    SDL_GL_DeleteContext(context);
    context = nullptr;
}

HRESULT DeviceState::apply_presentation(D3DPRESENT_PARAMETERS* new_params) {
    if (new_params->MultiSampleType != D3DMULTISAMPLE_NONE ||
        new_params->EnableAutoDepthStencil) {
        return D3DERR_NOTAVAILABLE;
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP consists of several bits, among them the plain fullscreen bit,
    // so the masked flags are compared with the whole value; a test for non-zero would also match
    // exclusive fullscreen.
    if (!new_params->Windowed &&
        (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) !=
            SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    device_detail::fill_back_buffer_size(window, *new_params);
    if (new_params->BackBufferFormat == D3DFMT_UNKNOWN) {
        new_params->BackBufferFormat = D3DFMT_X8R8G8B8;
    }
    // Copied after the blanks are filled in, so the device and the caller hold the same final size
    // and format.
    params = *new_params;
    // A failure only means the driver keeps its own choice.
    SDL_GL_SetSwapInterval(params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    reset_state();
    return D3D_OK;
}

// Direct3D 9's state after creation and after every reset.
void DeviceState::reset_state() {
    flush_batch();
    for (GLuint unit = 0; unit < kSamplerSlots; ++unit) {
        if (textures[unit] != nullptr) {
            gl.glActiveTexture(GL_TEXTURE0 + unit);
            // The GL target is read and unbound while the device's reference still keeps the
            // texture alive.
            gl.glBindTexture(textures[unit]->gl_target_, 0);
            std::exchange(textures[unit], nullptr)->Release();
        }
    }
    gl.glActiveTexture(kScratchUnit);
    IDirect3DSurface9* old_target = std::exchange(render_target, &back_buffer);
    drop_surface(old_target);
    if (declaration != nullptr) std::exchange(declaration, nullptr)->Release();
    if (stream != nullptr) std::exchange(stream, nullptr)->Release();
    if (vertex_shader != nullptr) std::exchange(vertex_shader, nullptr)->Release();
    if (pixel_shader != nullptr) std::exchange(pixel_shader, nullptr)->Release();
    stream_offset = 0;
    stream_stride = 0;

    // States not listed below start at 0. The array is written directly, so the matching GL calls
    // come at the end through apply_blend and apply_cull.
    render_states.fill(0);
    render_states[D3DRS_ZENABLE] = D3DZB_FALSE;
    render_states[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    render_states[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    render_states[D3DRS_CULLMODE] = D3DCULL_CCW;
    render_states[D3DRS_ALPHABLENDENABLE] = FALSE;
    render_states[D3DRS_LIGHTING] = TRUE;
    render_states[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    render_states[D3DRS_SEPARATEALPHABLENDENABLE] = FALSE;
    render_states[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    render_states[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    render_states[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
    for (DWORD slot = 0; slot < kSamplerSlots; ++slot) {
        samplers[slot] = SamplerSettings{};
        apply_sampler(slot);
    }
    std::fill(vs_constants.begin(), vs_constants.end(), 0.0f);
    std::fill(ps_constants.begin(), ps_constants.end(), 0.0f);
    // Changed versions and dirty marks keep values from before the reset from passing as current.
    ++vs_constants_version;
    ++ps_constants_version;
    program_dirty = true;
    attributes_dirty = true;
    in_scene = false;

    // The framebuffer is bound first, then the viewport is set to the whole back buffer. The
    // viewport and the winding are both worked out from `render_target`, so it must be settled by
    // now.
    bind_target_framebuffer();
    viewport = D3DVIEWPORT9{0, 0, params.BackBufferWidth, params.BackBufferHeight, 0.0f, 1.0f};
    apply_viewport();
    apply_blend();
    apply_cull();
}

// ---------------------------------------------------------------- device calls

HRESULT IDirect3DDevice9::TestCooperativeLevel() {
    // A GL context is never lost the way a Direct3D device is.
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* params) {
    if (params == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // Resources that are still held elsewhere survive this: bindings and states return to their
    // defaults, but the resources themselves are not released or refilled.
    return state_->apply_presentation(params);
}

HRESULT IDirect3DDevice9::Present(const RECT* source, const RECT* dest, HWND window,
                                  const void* dirty) {
    if (source != nullptr || dest != nullptr || window != nullptr || dirty != nullptr) {
        return D3DERR_INVALIDCALL;
    }
    state_->flush_batch();
    SDL_GL_SwapWindow(state_->window);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDeviceCaps(D3DCAPS9* caps) {
    if (caps == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *caps = D3DCAPS9{};
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->AdapterOrdinal = state_->adapter;
    caps->TextureCaps = 0;  // neither D3DPTEXTURECAPS_POW2 nor NONPOW2CONDITIONAL
    caps->MaxTextureWidth = static_cast<DWORD>(state_->max_texture_size);
    caps->MaxTextureHeight = static_cast<DWORD>(state_->max_texture_size);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene() {
    if (state_->in_scene) {
        return D3DERR_INVALIDCALL;
    }
    state_->in_scene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
    if (!state_->in_scene) {
        return D3DERR_INVALIDCALL;
    }
    state_->flush_batch();
    state_->in_scene = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color,
                                float z, DWORD stencil) {
    DeviceState& s = *state_;
    // Either both are empty, meaning the whole viewport, or both are given; a count without
    // rectangles and rectangles without a count are refused.
    if ((count == 0) != (rects == nullptr)) {
        return D3DERR_INVALIDCALL;
    }
    // There is no depth or stencil buffer to clear.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0) {
        return D3DERR_INVALIDCALL;
    }
    if ((flags & D3DCLEAR_TARGET) == 0) {
        return D3D_OK;
    }
    s.flush_batch();
    // The colour is split from 0xAARRGGBB: 0x80FF0000 gives red 1, green and blue 0 and alpha 128
    // / 255, about 0.5.
    gl.glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(color & 0xFF) / 255.0f,
                    static_cast<float>((color >> 24) & 0xFF) / 255.0f);
    const LONG view_left = static_cast<LONG>(s.viewport.X);
    const LONG view_top = static_cast<LONG>(s.viewport.Y);
    const LONG view_right = view_left + static_cast<LONG>(s.viewport.Width);
    const LONG view_bottom = view_top + static_cast<LONG>(s.viewport.Height);
    const RECT whole = {view_left, view_top, view_right, view_bottom};
    const DWORD pieces = count == 0 ? 1 : count;
    // glClear ignores the viewport but obeys the scissor box, so the box is what confines the
    // clear.
    gl.glEnable(GL_SCISSOR_TEST);
    for (DWORD i = 0; i < pieces; ++i) {
        const RECT& r = count == 0 ? whole : rects[i];
        // Each piece is cut to the viewport: with a 640 x 360 viewport at the origin, 600,300 to
        // 700,400 becomes 600,300 to 640,360.
        const LONG left = std::max(r.left, view_left);
        const LONG top = std::max(r.top, view_top);
        const LONG right = std::min(r.right, view_right);
        const LONG bottom = std::min(r.bottom, view_bottom);
        if (left >= right || top >= bottom) {
            continue;
        }
        const GlRect g = s.gl_rect(s.render_target, left, top, right, bottom);
        // The two y values may come in either order, as a texture target is drawn upside down in
        // GL's terms, so the smaller one is the origin and the difference is taken without sign.
        gl.glScissor(g.x0, std::min(g.y0, g.y1), g.x1 - g.x0, std::abs(g.y1 - g.y0));
        gl.glClear(GL_COLOR_BUFFER_BIT);
    }
    gl.glDisable(GL_SCISSOR_TEST);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport) {
    DeviceState& s = *state_;
    if (viewport == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The sums are made in 64 bits: X = 4294967295 with Width = 2 would wrap to 1 in 32 bits and
    // pass the check.
    const std::uint64_t right = std::uint64_t{viewport->X} + viewport->Width;
    const std::uint64_t bottom = std::uint64_t{viewport->Y} + viewport->Height;
    if (right > s.surface_width(s.render_target) || bottom > s.surface_height(s.render_target)) {
        return D3DERR_INVALIDCALL;
    }
    s.flush_batch();
    s.viewport = *viewport;
    s.apply_viewport();
    return D3D_OK;
}

// On success the caller receives its own reference and has to Release it; an index other than 0
// gives a null surface.
HRESULT IDirect3DDevice9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    if (surface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *surface = nullptr;
    if (index != 0) {
        return D3DERR_NOTFOUND;
    }
    *surface = state_->render_target;
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    DeviceState& s = *state_;
    if (index != 0 || surface == nullptr || !DeviceState::is_render_target(surface)) {
        return D3DERR_INVALIDCALL;
    }
    s.flush_batch();
    // The new surface is held before the old one is dropped, so setting the target that is already
    // bound cannot destroy it in between.
    s.hold_surface(surface);
    IDirect3DSurface9* old_target = std::exchange(s.render_target, surface);
    s.bind_target_framebuffer();
    // As in Direct3D 9, a new target gets a viewport covering all of it.
    s.viewport = D3DVIEWPORT9{0, 0, s.surface_width(surface), s.surface_height(surface), 0.0f,
                              1.0f};
    s.apply_viewport();
    // The front-face direction differs between the back buffer and textures, so a change of target
    // has to set it again.
    s.apply_cull();
    s.drop_surface(old_target);
    return D3D_OK;
}

// Maps the two ranges of sampler numbers onto one table: 0 to 15 stay as they are, 257 to 260
// become 16 to 19. Numbers between and beyond are refused and leave `slot` unwritten.
bool DeviceState::sampler_slot(DWORD sampler, DWORD& slot) {
    if (sampler < kSamplerCount) {
        slot = sampler;
        return true;
    }
    if (sampler >= D3DVERTEXTEXTURESAMPLER0 && sampler < D3DVERTEXTEXTURESAMPLER0 + kVertexSamplerCount) {
        slot = kSamplerCount + (sampler - D3DVERTEXTEXTURESAMPLER0);
        return true;
    }
    return false;
}

HRESULT IDirect3DDevice9::SetTexture(DWORD sampler, IDirect3DBaseTexture9* texture) {
    DeviceState& s = *state_;
    DWORD slot = 0;
    if (!DeviceState::sampler_slot(sampler, slot)) {
        return D3DERR_INVALIDCALL;
    }
    // A repeated binding returns before the flush, so it does not break up the pending batch.
    if (s.textures[slot] == texture) {
        return D3D_OK;
    }
    s.flush_batch();
    if (texture != nullptr) {
        texture->AddRef();
    }
    IDirect3DBaseTexture9* old = std::exchange(s.textures[slot], texture);
    gl.glActiveTexture(GL_TEXTURE0 + slot);
    // A unit holds one texture per target; the one no longer bound must not
    // linger under another target.
    if (old != nullptr && (texture == nullptr || old->gl_target_ != texture->gl_target_)) {
        gl.glBindTexture(old->gl_target_, 0);
    }
    if (texture != nullptr) {
        gl.glBindTexture(texture->gl_target_, texture->gl_texture_);
    }
    gl.glActiveTexture(DeviceState::kScratchUnit);
    if (old != nullptr) {
        old->Release();
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    DeviceState& s = *state_;
    if (state >= DeviceState::kRenderStateCount) {
        return D3DERR_INVALIDCALL;
    }
    if (s.render_states[state] == value) {
        return D3D_OK;
    }
    s.flush_batch();
    s.render_states[state] = value;
    switch (state) {
        case D3DRS_ALPHABLENDENABLE:
        case D3DRS_SEPARATEALPHABLENDENABLE:
        case D3DRS_SRCBLEND:
        case D3DRS_DESTBLEND:
        case D3DRS_BLENDOP:
        case D3DRS_SRCBLENDALPHA:
        case D3DRS_DESTBLENDALPHA:
        case D3DRS_BLENDOPALPHA:
            s.apply_blend();
            break;
        case D3DRS_CULLMODE:
            s.apply_cull();
            break;
        default:
            // ZENABLE: there is no depth buffer; LIGHTING: vertices carry their
            // colour. Both are kept as state only.
            break;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    DeviceState& s = *state_;
    DWORD slot = 0;
    if (!DeviceState::sampler_slot(sampler, slot)) {
        return D3DERR_INVALIDCALL;
    }
    SamplerSettings& settings = s.samplers[slot];
    DWORD* field = nullptr;
    switch (type) {
        case D3DSAMP_ADDRESSU: field = &settings.address_u; break;
        case D3DSAMP_ADDRESSV: field = &settings.address_v; break;
        case D3DSAMP_ADDRESSW: field = &settings.address_w; break;
        case D3DSAMP_MAGFILTER: field = &settings.mag_filter; break;
        case D3DSAMP_MINFILTER: field = &settings.min_filter; break;
        default: return D3DERR_INVALIDCALL;
    }
    if (*field == value) {
        return D3D_OK;
    }
    s.flush_batch();
    *field = value;
    s.apply_sampler(slot);
    return D3D_OK;
}

// ---------------------------------------------------------------- GL state

void DeviceState::apply_blend() {
    using device_detail::blend_factor;
    using device_detail::blend_operation;
    // Factors and operations are not sent while blending is off. They are kept in `render_states`,
    // and enabling blending comes through here again and sends them.
    if (!render_states[D3DRS_ALPHABLENDENABLE]) {
        gl.glDisable(GL_BLEND);
        return;
    }
    gl.glEnable(GL_BLEND);
    const DWORD source = render_states[D3DRS_SRCBLEND];
    const DWORD dest = render_states[D3DRS_DESTBLEND];
    const DWORD operation = render_states[D3DRS_BLENDOP];
    // Without separate alpha blending the alpha channel uses the colour factors.
    const bool separate = render_states[D3DRS_SEPARATEALPHABLENDENABLE] != FALSE;
    const DWORD source_alpha = separate ? render_states[D3DRS_SRCBLENDALPHA] : source;
    const DWORD dest_alpha = separate ? render_states[D3DRS_DESTBLENDALPHA] : dest;
    const DWORD operation_alpha = separate ? render_states[D3DRS_BLENDOPALPHA] : operation;
    gl.glBlendFuncSeparate(blend_factor(source), blend_factor(dest), blend_factor(source_alpha),
                           blend_factor(dest_alpha));
    gl.glBlendEquationSeparate(blend_operation(operation), blend_operation(operation_alpha));
}

void DeviceState::apply_cull() {
    // Direct3D's front faces turn clockwise on screen. A texture target is drawn
    // upside down in GL's terms, which reverses every turn. The front face holds
    // without culling too: vFace reads it.
    gl.glFrontFace(render_target == &back_buffer ? GL_CW : GL_CCW);
    const DWORD mode = render_states[D3DRS_CULLMODE];
    if (mode != D3DCULL_CW && mode != D3DCULL_CCW) {
        gl.glDisable(GL_CULL_FACE);
        return;
    }
    gl.glEnable(GL_CULL_FACE);
    // Front means clockwise on screen, so dropping counter-clockwise triangles is culling the
    // back: D3DCULL_CCW gives GL_BACK.
    gl.glCullFace(mode == D3DCULL_CCW ? GL_BACK : GL_FRONT);
}

void DeviceState::apply_viewport() {
    const GlRect g = gl_rect(render_target, static_cast<LONG>(viewport.X),
                             static_cast<LONG>(viewport.Y),
                             static_cast<LONG>(viewport.X + viewport.Width),
                             static_cast<LONG>(viewport.Y + viewport.Height));
    gl.glViewport(g.x0, std::min(g.y0, g.y1), g.x1 - g.x0, std::abs(g.y1 - g.y0));
    gl.glDepthRange(viewport.MinZ, viewport.MaxZ);
}

void DeviceState::apply_sampler(DWORD slot) {
    const SamplerSettings& settings = samplers[slot];
    const GLuint object = gl_samplers[slot];
    // Any address mode but wrap clamps: the renderer's slots may hold 0, which
    // must behave as clamp.
    auto address = [](DWORD mode) {
        return static_cast<GLint>(mode == D3DTADDRESS_WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    };
    auto filter = [](DWORD mode) {
        // Neither result has a mipmap stage, so minifying reads only a texture's base level.
        return static_cast<GLint>(mode == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    };
    gl.glSamplerParameteri(object, GL_TEXTURE_WRAP_S, address(settings.address_u));
    gl.glSamplerParameteri(object, GL_TEXTURE_WRAP_T, address(settings.address_v));
    gl.glSamplerParameteri(object, GL_TEXTURE_WRAP_R, address(settings.address_w));
    gl.glSamplerParameteri(object, GL_TEXTURE_MAG_FILTER, filter(settings.mag_filter));
    gl.glSamplerParameteri(object, GL_TEXTURE_MIN_FILTER, filter(settings.min_filter));
}

void DeviceState::bind_target_framebuffer() {
    // GL_FRAMEBUFFER sets the drawing and the reading framebuffer together, so a later read also
    // comes from this target.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, surface_framebuffer(render_target));
}

}  // namespace d3d9
