#pragma once
// The Direct3D-9-shaped device the renderer draws through, implemented on OpenGL 3.3
// core in SDL's GL context.
//
// Creating a device:
//     d3d9::prepare_gl_driver();   // first, before other threads and the first window
//     SDL_Window* window = SDL_CreateWindow(..., flags | d3d9::kDeviceWindowFlags);
//     d3d9::IDirect3D9* d3d = d3d9::Direct3DCreate9(d3d9::D3D_SDK_VERSION);
//     d3d9::D3DPRESENT_PARAMETERS params = {};   // back-buffer size, Windowed, interval...
//     params.hDeviceWindow = window;
//     d3d9::IDirect3DDevice9* device = nullptr;
//     d3d->CreateDevice(d3d9::adapter_index_for_display(SDL_GetWindowDisplayIndex(window)),
//                       d3d9::D3DDEVTYPE_HAL, window, flags, &params, &device);
// Creation fails (D3DERR_NOTAVAILABLE) when no GL 3.3 core context can be had on the
// window. One device at a time, on the thread that created it.
//
// Conventions are Direct3D 9's: pixel centres on integer coordinates, the origin of
// textures and targets at the top left, clip-space depth 0..1, A8R8G8B8 bytes in B, G,
// R, A order. Objects are reference counted as in COM; a device's resources should be
// released before the device (one that outlives it becomes inert).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/d3d9/d3d9_types.h"

// A GL fence object, as GL's headers name it.
struct __GLsync;

namespace d3d9 {

// Window flags a device needs: SDL gives a GL context only on a GL window.
constexpr std::uint32_t kDeviceWindowFlags = SDL_WINDOW_OPENGL;

struct DeviceState;
class IDirect3DDevice9;
class IDirect3DBaseTexture9;
class IDirect3DTexture9;

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ULONG AddRef();
    virtual ULONG Release();

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    ULONG references_ = 1;
};

// Everything a device creates. The device forgets a resource when it is destroyed, and
// a resource forgets its device when the device goes first.
class DeviceResource : public RefCounted {
protected:
    explicit DeviceResource(DeviceState* device);
    ~DeviceResource() override;
    DeviceState* device_;
    friend struct DeviceState;
};

// What a sampler reads: a 2D, cube or volume texture, one GL texture object of
// the matching target.
class IDirect3DBaseTexture9 : public DeviceResource {
protected:
    IDirect3DBaseTexture9(DeviceState* device, unsigned gl_target);
    ~IDirect3DBaseTexture9() override;
    unsigned gl_target_;
    unsigned gl_texture_ = 0;
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

// A surface belongs to its container (a texture, or the device for the back buffer):
// its references are the container's.
class IDirect3DSurface9 {
public:
    IDirect3DSurface9(const IDirect3DSurface9&) = delete;
    IDirect3DSurface9& operator=(const IDirect3DSurface9&) = delete;
    ULONG AddRef();
    ULONG Release();

private:
    IDirect3DSurface9() = default;
    IDirect3DTexture9* texture_ = nullptr;     // null for the back buffer
    IDirect3DDevice9* device_owner_ = nullptr;  // set for the back buffer
    friend class IDirect3DTexture9;
    friend class IDirect3DDevice9;
    friend struct DeviceState;
};

// A one-level A8R8G8B8 texture: managed (a CPU copy, uploaded on unlock) or a render
// target in the default pool. A managed texture made from pixels
// (create_texture_from_rgba) has no CPU copy until it is first locked or read.
class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface);
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);

private:
    IDirect3DTexture9(DeviceState* device, UINT width, UINT height, DWORD usage, D3DPOOL pool);
    ~IDirect3DTexture9() override;
    // The CPU copy of a managed texture, read back from GL when there is none.
    void fill_staging();

    UINT width_;
    UINT height_;
    DWORD usage_;
    D3DPOOL pool_;
    unsigned gl_framebuffer_ = 0;  // render targets only
    std::vector<std::uint8_t> staging_;  // managed textures only, B, G, R, A rows
    bool locked_ = false;
    RECT lock_rect_ = {};
    DWORD lock_flags_ = 0;
    IDirect3DSurface9 surface_;
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

// A one-level A8R8G8B8 cube texture in the managed pool: six square faces
// (D3DCUBEMAP_FACES order), each row 0 at the top, kept on the CPU and uploaded
// on unlock.
class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
public:
    HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                     DWORD flags);
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level);

private:
    IDirect3DCubeTexture9(DeviceState* device, UINT edge);

    UINT edge_;
    std::vector<std::uint8_t> staging_;  // faces in order, B, G, R, A rows
    bool locked_ = false;
    D3DCUBEMAP_FACES lock_face_ = D3DCUBEMAP_FACE_POSITIVE_X;
    RECT lock_rect_ = {};
    DWORD lock_flags_ = 0;
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

// A one-level A8R8G8B8 volume texture in the managed pool: slices front to back,
// kept on the CPU and uploaded on unlock.
class IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9 {
public:
    HRESULT LockBox(UINT level, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags);
    HRESULT UnlockBox(UINT level);

private:
    IDirect3DVolumeTexture9(DeviceState* device, UINT width, UINT height, UINT depth);

    UINT width_;
    UINT height_;
    UINT depth_;
    std::vector<std::uint8_t> staging_;  // slices of B, G, R, A rows
    bool locked_ = false;
    D3DBOX lock_box_ = {};
    DWORD lock_flags_ = 0;
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

// A vertex buffer: the caller writes a CPU copy, uploaded on unlock into the
// buffer's current GL store. A DISCARD lock renames, as a Direct3D driver does:
// the draws made so far keep the store they read, and the lock goes on in a
// store that no waiting draw reads, taken from the few this buffer recycles.
// No store is made or cleared again for it while one is free.
class IDirect3DVertexBuffer9 : public DeviceResource {
public:
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

private:
    // A GL buffer of the full length, and the fence behind the last draws that
    // read it (null when none were made since it was last taken).
    struct Store {
        unsigned buffer = 0;
        __GLsync* fence = nullptr;
    };
    // Enough for the draws of the frames a driver queues; beyond them a
    // DISCARD waits for the oldest store.
    static constexpr std::size_t kMaxStores = 4;

    IDirect3DVertexBuffer9(DeviceState* device, UINT length, DWORD usage);
    ~IDirect3DVertexBuffer9() override;
    // A new GL buffer of the full length, its contents undefined.
    Store make_store() const;
    // The DISCARD step: draws the waiting quads, fences the store they read and
    // moves on to one whose draws are done.
    void rename_store();
    unsigned gl_buffer() const { return stores_[current_].buffer; }

    UINT length_;
    DWORD usage_;
    std::vector<Store> stores_;
    std::size_t current_ = 0;
    std::vector<std::uint8_t> shadow_;
    bool locked_ = false;
    UINT lock_offset_ = 0;
    UINT lock_size_ = 0;
    DWORD lock_flags_ = 0;
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

class IDirect3DVertexDeclaration9 : public DeviceResource {
private:
    IDirect3DVertexDeclaration9(DeviceState* device, std::vector<D3DVERTEXELEMENT9> elements);
    std::vector<D3DVERTEXELEMENT9> elements_;
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

// A shader stage: its GLSL translation compiled once, or the built-in stage when the
// bytecode could not be translated or compiled.
class ShaderResource : public DeviceResource {
protected:
    ShaderResource(DeviceState* device, bool pixel);
    ~ShaderResource() override;
    bool pixel_;
    std::uint32_t serial_ = 0;   // names the stage in the program cache; 0 = built-in
    unsigned gl_shader_ = 0;
    std::string glsl_;                   // vertex stages: the source, for linking variants
    std::vector<std::string> varyings_;  // see TranslatedShader::varyings
    friend struct DeviceState;
    friend class IDirect3DDevice9;
};

class IDirect3DVertexShader9 : public ShaderResource {
private:
    explicit IDirect3DVertexShader9(DeviceState* device) : ShaderResource(device, false) {}
    friend class IDirect3DDevice9;
};

class IDirect3DPixelShader9 : public ShaderResource {
private:
    explicit IDirect3DPixelShader9(DeviceState* device) : ShaderResource(device, true) {}
    friend class IDirect3DDevice9;
};

class IDirect3DDevice9 : public RefCounted {
public:
    // Always D3D_OK: a GL context is not lost the way a Direct3D device is.
    HRESULT TestCooperativeLevel();
    // Applies new presentation parameters (back-buffer size, 0 meaning the window's;
    // Windowed FALSE as desktop fullscreen; interval IMMEDIATE as swap interval 0,
    // any other as 1) and returns every state to Direct3D's defaults, releasing what
    // the device held. Resources survive: GL loses none of them.
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirty);
    HRESULT GetDeviceCaps(D3DCAPS9* caps);

    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface);
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface);

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* shared);
    // Cube and volume textures: managed, A8R8G8B8, one level.
    HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, HANDLE* shared);
    HRESULT CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels, DWORD usage,
                                D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture,
                                HANDLE* shared);
    // Samplers 0..15 are the pixel shader's, D3DVERTEXTEXTURESAMPLER0..3 the vertex
    // shader's.
    HRESULT SetTexture(DWORD sampler, IDirect3DBaseTexture9* texture);
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* source_rect,
                        IDirect3DSurface9* dest, const RECT* dest_rect,
                        D3DTEXTUREFILTERTYPE filter);
    HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color);

    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, HANDLE* shared);
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration);
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                            UINT stride);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count);

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);

    HRESULT CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader);
    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader);
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader);
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader);
    HRESULT SetVertexShaderConstantF(UINT start_register, const float* data, UINT count);
    HRESULT SetPixelShaderConstantF(UINT start_register, const float* data, UINT count);

private:
    IDirect3DDevice9();
    ~IDirect3DDevice9() override;
    std::unique_ptr<DeviceState> state_;
    friend class IDirect3D9;
    friend struct DeviceState;
    friend HRESULT create_texture_from_rgba(IDirect3DDevice9* device, UINT width, UINT height,
                                            const std::uint8_t* rgba, IDirect3DTexture9** texture);
};

class IDirect3D9 : public RefCounted {
public:
    // The device presents into params->hDeviceWindow (or the focus window when that
    // is null). HAL and REF both draw through GL; behaviour flags change nothing.
    // D3DERR_NOTAVAILABLE when no GL 3.3 core context can be had, or for a depth
    // buffer or multisampling, which this device does not have.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus_window, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);

private:
    IDirect3D9() = default;
    friend IDirect3D9* Direct3DCreate9(UINT sdk_version);
};

// The entry point; null for another SDK version.
IDirect3D9* Direct3DCreate9(UINT sdk_version);

// Adapters are SDL's displays, in SDL's order.
UINT adapter_index_for_display(int display_index);

// Settings the GL driver reads once, when SDL loads it for the first window made
// with `kDeviceWindowFlags`, through the environment (so call it before any other
// thread starts); a setting already there is kept. Mesa's software rasterizer gets
// two threads for each core the process may run on.
void prepare_gl_driver();

// Reads a surface's pixels (the whole surface when rect is null) as 0xAARRGGBB values,
// row 0 at the top: for tests and tools. A back buffer without alpha reads alpha 255.
HRESULT read_surface_pixels(IDirect3DSurface9* surface, const RECT* rect,
                            std::vector<D3DCOLOR>& pixels);

// A managed texture (as CreateTexture with 1 level, usage 0, D3DFMT_A8R8G8B8,
// D3DPOOL_MANAGED) holding the R, G, B, A rows (packed, row 0 at the top), uploaded
// as they are in one step: no CPU copy is made or kept, and no byte order is
// converted on the CPU. Fails as CreateTexture does for a size the device cannot make.
HRESULT create_texture_from_rgba(IDirect3DDevice9* device, UINT width, UINT height,
                                 const std::uint8_t* rgba, IDirect3DTexture9** texture);

}  // namespace d3d9
