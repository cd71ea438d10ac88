#include <gtest/gtest.h>

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/d3d9/gl_harness.h"

namespace device_test {

using namespace d3d9;
using d3d9_harness::Harness;
using d3d9_harness::kRingBytes;

std::string hex(D3DCOLOR c) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", c);
    return text;
}

TEST(DeviceCreation, FailsWithoutAGlWindowAndForAnotherSdkVersion) {
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    ASSERT_NE(d3d9_harness::offscreen_window(), nullptr);
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 16, 16, 0);
    ASSERT_NE(plain, nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = {};
    params.BackBufferWidth = 16;
    params.BackBufferHeight = 16;
    params.Windowed = TRUE;
    params.hDeviceWindow = plain;
    IDirect3DDevice9* device = reinterpret_cast<IDirect3DDevice9*>(&params);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, plain, 0x52, &params, &device),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
    d3d->Release();
    SDL_DestroyWindow(plain);
}

// In a child process, so that the environment and the cores of the tests stay as they were.
TEST(DeviceCreation, TheSoftwareRasterizerGetsTwoThreadsForEachCoreOfTheProcessUnlessTheUserSetsIt) {
    const auto threads_with_one_core = [](const char* users_setting) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        if (sched_getaffinity(0, sizeof cores, &cores) != 0) std::_Exit(3);
        int first = 0;
        while (!CPU_ISSET(first, &cores)) ++first;
        CPU_ZERO(&cores);
        CPU_SET(first, &cores);
        if (sched_setaffinity(0, sizeof cores, &cores) != 0) std::_Exit(3);
        if (users_setting != nullptr) {
            setenv("LP_NUM_THREADS", users_setting, 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        prepare_gl_driver();
        const char* given = std::getenv("LP_NUM_THREADS");
        std::fputs(given != nullptr ? given : "(none)", stderr);
        std::_Exit(0);
    };
    // The machine may have many cores; the process may run on one.
    EXPECT_EXIT(threads_with_one_core(nullptr), ::testing::ExitedWithCode(0), "^2$");
    EXPECT_EXIT(threads_with_one_core("7"), ::testing::ExitedWithCode(0), "^7$");
}

class Device : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.open(32, 24)); }
    void TearDown() override { h.close(); }
    Harness h;
};

TEST_F(Device, ReportsWhatTheRendererChecks) {
    D3DCAPS9 caps = {};
    ASSERT_EQ(h.device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL), 0u);
    EXPECT_GE(caps.MaxTextureWidth, 2048u);
    EXPECT_EQ(h.device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(h.params.BackBufferFormat, D3DFMT_X8R8G8B8);
    D3DDISPLAYMODE mode = {};
    EXPECT_EQ(h.d3d->GetAdapterDisplayMode(adapter_index_for_display(0), &mode), D3D_OK);
    EXPECT_GT(mode.Width, 0u);
    EXPECT_EQ(h.d3d->GetAdapterDisplayMode(99, &mode), D3DERR_INVALIDCALL);
    // Scenes do not nest.
    EXPECT_EQ(h.device->BeginScene(), D3D_OK);
    EXPECT_EQ(h.device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->EndScene(), D3D_OK);
    EXPECT_EQ(h.device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(Device, PresentationIntervalSetsTheSwapInterval) {
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);
    D3DPRESENT_PARAMETERS params = h.params;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(h.device->Reset(&params), D3D_OK);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    ASSERT_EQ(h.device->Reset(&params), D3D_OK);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);
}

// References as in COM: what is handed out is counted, and bindings hold their own.
TEST_F(Device, CountsReferencesOfWhatItHandsOut) {
    IDirect3DTexture9* texture = h.target(4, 4);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    EXPECT_EQ(texture->AddRef(), 3u);  // the caller's, the surface's, this one
    EXPECT_EQ(texture->Release(), 2u);
    EXPECT_EQ(h.device->SetRenderTarget(0, surface), D3D_OK);
    EXPECT_EQ(surface->Release(), 2u);  // the device holds the bound target
    IDirect3DSurface9* current = nullptr;
    ASSERT_EQ(h.device->GetRenderTarget(0, &current), D3D_OK);
    EXPECT_EQ(current, surface);
    EXPECT_EQ(current->Release(), 2u);
    EXPECT_EQ(h.device->SetRenderTarget(0, h.back_buffer), D3D_OK);
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);

    // The back buffer's references are the device's.
    const ULONG device_references = h.device->AddRef();
    h.device->Release();
    IDirect3DSurface9* back = nullptr;
    h.device->GetRenderTarget(0, &back);
    EXPECT_EQ(back, h.back_buffer);
    EXPECT_EQ(h.device->AddRef(), device_references + 1);
    h.device->Release();
    back->Release();

    h.device->SetTexture(0, texture);
    EXPECT_EQ(texture->Release(), 1u);  // kept by sampler 0
    h.device->SetTexture(0, nullptr);   // and now destroyed
}

TEST_F(Device, RefusesWhatItDoesNotSupport) {
    IDirect3DTexture9* texture = nullptr;
    struct Refused {
        const char* name;
        UINT width, height, levels;
        DWORD usage;
        D3DFORMAT format;
        D3DPOOL pool;
    };
    const Refused cases[] = {
        {"other format", 4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED},
        {"plain default pool", 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT},
        {"managed target", 4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
        {"system memory", 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM},
        {"mipmaps", 4, 4, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
        {"empty", 0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
        {"too wide", 1u << 20, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(h.device->CreateTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool,
                                          &texture, nullptr),
                  D3DERR_INVALIDCALL)
            << c.name;
        EXPECT_EQ(texture, nullptr) << c.name;
    }
    // Managed textures are not targets; sampler and stream numbers have limits.
    IDirect3DTexture9* managed = h.texture(2, 2, {0, 0, 0, 0});
    EXPECT_EQ(h.device->SetRenderTarget(0, Harness::surface_of(managed)), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetRenderTarget(1, h.back_buffer), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetRenderTarget(0, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetTexture(kSamplerCount, managed), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetTexture(static_cast<DWORD>(-1), managed), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetSamplerState(kSamplerCount, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetStreamSource(1, h.ring, 0, 28), D3DERR_INVALIDCALL);
    managed->Release();

    // Declarations read one stream of float vectors and packed colours.
    IDirect3DVertexDeclaration9* declaration = nullptr;
    const D3DVERTEXELEMENT9 second_stream[] = {
        {1, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        D3DDECL_END()};
    const D3DVERTEXELEMENT9 bytes[] = {
        {0, 0, 5, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    EXPECT_EQ(h.device->CreateVertexDeclaration(second_stream, &declaration), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->CreateVertexDeclaration(bytes, &declaration), D3DERR_INVALIDCALL);
    EXPECT_EQ(declaration, nullptr);
    // Nothing is drawn without a declaration.
    h.device->SetVertexDeclaration(nullptr);
    EXPECT_EQ(h.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
}

// Locks hand out the CPU copy: rows `Pitch` bytes apart, B, G, R, A per texel; a
// rectangle starts at its own first texel and only it is uploaded.
TEST_F(Device, TextureLocksUseDirect3DByteOrder) {
    IDirect3DTexture9* texture = h.texture(3, 2, std::vector<D3DCOLOR>(6, 0xFF000000));
    D3DLOCKED_RECT locked = {};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, 12);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);

    const RECT texel = {2, 1, 3, 2};
    ASSERT_EQ(texture->LockRect(0, &locked, &texel, 0), D3D_OK);
    const std::uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    std::memcpy(locked.pBits, bytes, 4);
    texture->UnlockRect(0);

    IDirect3DTexture9* target = h.target(3, 2);
    h.use_target(Harness::surface_of(target), 3, 2);
    h.device->SetTexture(0, texture);
    h.quad(0, 0, 3, 2);
    const std::vector<D3DCOLOR> drawn = h.pixels(target);
    EXPECT_EQ(hex(drawn[5]), hex(0x44332211));
    EXPECT_EQ(hex(drawn[2]), hex(0xFF000000));
    EXPECT_EQ(hex(drawn[4]), hex(0xFF000000));

    const RECT outside = {2, 0, 4, 1};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 32, 24);
    texture->Release();
    target->Release();
}

// A texture made from R, G, B, A rows holds them in Direct3D's terms, draws
// them, and locks like any managed texture: the lock reads back what the
// texture holds, and a rectangle written through it replaces only itself.
TEST_F(Device, TextureFromPixelsDrawsAndLocksLikeAManagedOne) {
    const std::vector<std::uint8_t> rgba = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                                            0x90, 0xA0, 0xB0, 0xC0, 0x01, 0x02, 0x03, 0x04,
                                            0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0xFF};
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(create_texture_from_rgba(h.device, 3, 2, rgba.data(), &texture), D3D_OK);
    D3DLOCKED_RECT locked = {};
    const RECT texel = {1, 1, 2, 2};
    ASSERT_EQ(texture->LockRect(0, &locked, &texel, 0), D3D_OK);
    const auto* read = static_cast<std::uint8_t*>(locked.pBits);
    EXPECT_EQ((std::vector<int>{read[0], read[1], read[2], read[3]}), (std::vector<int>{0x07, 0x06, 0x05, 0x08}));
    const std::uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    std::memcpy(locked.pBits, bytes, 4);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    const std::vector<D3DCOLOR> argb = {0x40102030, 0x80506070, 0xC090A0B0, 0x04010203, 0x44332211, 0xFF090A0B};
    EXPECT_EQ(h.pixels(texture), argb);

    IDirect3DTexture9* target = h.target(3, 2);
    h.use_target(Harness::surface_of(target), 3, 2);
    h.device->SetTexture(0, texture);
    h.quad(0, 0, 3, 2);
    EXPECT_EQ(h.pixels(target), argb);
    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 32, 24);
    target->Release();
    texture->Release();

    D3DCAPS9 caps = {};
    h.device->GetDeviceCaps(&caps);
    for (UINT side : {0u, static_cast<UINT>(caps.MaxTextureWidth) + 1}) {
        IDirect3DTexture9* none = reinterpret_cast<IDirect3DTexture9*>(&caps);
        EXPECT_EQ(create_texture_from_rgba(h.device, side, 1, rgba.data(), &none), D3DERR_INVALIDCALL);
        EXPECT_EQ(none, nullptr);
    }
}

// The renderer's ring holds 16,384 quads: a lock of the last one works, one more
// fails, and so does a draw reaching past the end.
TEST_F(Device, VertexRingLocksStopAtItsEnd) {
    constexpr UINT kQuadBytes = 168;
    void* data = nullptr;
    struct LockCase {
        UINT offset, size;
        HRESULT result;
    };
    const LockCase cases[] = {
        {16383 * kQuadBytes, kQuadBytes, D3D_OK},
        {16384 * kQuadBytes, kQuadBytes, D3DERR_INVALIDCALL},
        {kRingBytes - 8, 16, D3DERR_INVALIDCALL},
        {0, kRingBytes, D3D_OK},
        {0, kRingBytes + 1, D3DERR_INVALIDCALL},
        {kRingBytes + 4, 0, D3DERR_INVALIDCALL},
        {0xFFFFFFF0u, 0x20, D3DERR_INVALIDCALL},
        {0, 1, D3D_OK},  // the renderer's discarding lock at the start of a frame
    };
    for (const LockCase& c : cases) {
        const HRESULT result = h.ring->Lock(c.offset, c.size, &data, D3DLOCK_NOOVERWRITE);
        EXPECT_EQ(result, c.result) << "offset " << c.offset << ", size " << c.size;
        if (SUCCEEDED(result)) {
            EXPECT_NE(data, nullptr);
            EXPECT_EQ(h.ring->Unlock(), D3D_OK);
        } else {
            EXPECT_EQ(data, nullptr);
        }
    }
    // Size 0 locks from the offset to the end.
    ASSERT_EQ(h.ring->Lock(kRingBytes - 28, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(h.ring->Lock(0, 4, &data, 0), D3DERR_INVALIDCALL);  // still locked
    EXPECT_EQ(h.ring->Unlock(), D3D_OK);
    EXPECT_EQ(h.ring->Unlock(), D3DERR_INVALIDCALL);

    EXPECT_EQ(h.device->DrawPrimitive(D3DPT_TRIANGLELIST, 98304 - 6, 2), D3D_OK);
    EXPECT_EQ(h.device->DrawPrimitive(D3DPT_TRIANGLELIST, 98304 - 3, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0xFFFFFFF0u, 2), D3DERR_INVALIDCALL);
}

// Reset leaves managed textures as they were and everything else at Direct3D's
// defaults: the back buffer current with its new size, no textures bound, no
// blending.
TEST_F(Device, ResetKeepsManagedTexturesAndRestoresDefaults) {
    const std::vector<D3DCOLOR> texels = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    IDirect3DTexture9* texture = h.texture(2, 2, texels);
    IDirect3DTexture9* target = h.target(8, 8);
    h.use_target(Harness::surface_of(target), 8, 8);
    h.device->SetTexture(0, texture);
    h.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    h.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    h.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    h.device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);

    // The caller releases its default-pool resources around the reset.
    h.back_buffer->Release();
    target->Release();  // the device still holds it as the target until Reset
    D3DPRESENT_PARAMETERS params = h.params;
    params.BackBufferWidth = 40;
    params.BackBufferHeight = 30;
    ASSERT_EQ(h.device->TestCooperativeLevel(), D3D_OK);
    ASSERT_EQ(h.device->Reset(&params), D3D_OK);
    ASSERT_EQ(h.device->GetRenderTarget(0, &h.back_buffer), D3D_OK);
    h.device->SetVertexDeclaration(h.declaration);
    h.device->SetStreamSource(0, h.ring, 0, sizeof(d3d9_harness::QuadVertex));
    h.view_width = 40;
    h.view_height = 30;
    EXPECT_EQ(texture->AddRef(), 2u);  // sampler 0 let it go
    texture->Release();

    h.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0, 0);
    h.device->SetTexture(0, texture);
    h.ring_position = 0;
    h.quad(30, 20, 32, 22, 0xFFFFFFFF, 0, 0, 1, 1, D3DLOCK_DISCARD);
    const std::vector<D3DCOLOR> screen = h.pixels(h.back_buffer);
    ASSERT_EQ(screen.size(), 40u * 30u);
    EXPECT_EQ(hex(screen[20 * 40 + 30]), hex(texels[0]));
    EXPECT_EQ(hex(screen[20 * 40 + 31]), hex(texels[1]));
    EXPECT_EQ(hex(screen[21 * 40 + 30]), hex(texels[2]));
    EXPECT_EQ(hex(screen[21 * 40 + 31]), hex(texels[3]));
    EXPECT_EQ(hex(screen[19 * 40 + 30]), hex(0xFF000000));
    h.device->SetTexture(0, nullptr);
    texture->Release();
}

// Shaders come from bytecode of their own stage; one that cannot be translated
// draws as the plain textured program does.
TEST_F(Device, UntranslatableShadersDrawWithThePlainProgram) {
    // Both use an instruction their model does not have.
    // ps_2_0: texbem t0, t1 (pixel model 1 only); mov oC0, c0; end
    const DWORD pixel_code[] = {0xFFFF0200, 0x02000043, 0xB00F0000, 0xB0E40001, 0x02000001,
                                0x800F0800, 0xA0E40000, 0x0000FFFF};
    // vs_2_0: cmp oPos, v0, c0, c0 (pixel shaders only); end
    const DWORD vertex_code[] = {0xFFFE0200, 0x04000058, 0xC00F0000, 0x90E40000,
                                 0xA0E40000, 0xA0E40000, 0x0000FFFF};
    IDirect3DPixelShader9* pixel = nullptr;
    IDirect3DVertexShader9* vertex = nullptr;
    EXPECT_EQ(h.device->CreatePixelShader(vertex_code, &pixel), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->CreateVertexShader(pixel_code, &vertex), D3DERR_INVALIDCALL);
    // No end token anywhere near.
    const std::vector<DWORD> endless(1u << 21, 0);
    std::vector<DWORD> unterminated = endless;
    unterminated[0] = 0xFFFF0200;
    EXPECT_EQ(h.device->CreatePixelShader(unterminated.data(), &pixel), D3DERR_INVALIDCALL);
    ASSERT_EQ(h.device->CreatePixelShader(pixel_code, &pixel), D3D_OK);
    ASSERT_EQ(h.device->CreateVertexShader(vertex_code, &vertex), D3D_OK);

    IDirect3DTexture9* texture = h.texture(1, 1, {0xFF336699});
    IDirect3DTexture9* target = h.target(4, 4);
    h.use_target(Harness::surface_of(target), 4, 4);
    h.device->SetTexture(0, texture);
    h.device->SetPixelShader(pixel);
    h.device->SetVertexShader(vertex);
    const float red[4] = {1, 0, 0, 1};
    h.device->SetPixelShaderConstantF(0, red, 1);
    h.quad(0, 0, 2, 2);
    h.device->SetPixelShader(nullptr);
    h.device->SetVertexShader(nullptr);
    h.quad(2, 2, 4, 4, 0xFF00FFFF);
    const std::vector<D3DCOLOR> drawn = h.pixels(target);
    EXPECT_EQ(hex(drawn[0]), hex(0xFF336699));
    EXPECT_EQ(hex(drawn[15]), hex(0xFF006699));
    h.device->SetTexture(0, nullptr);
    h.use_target(h.back_buffer, 32, 24);
    texture->Release();
    target->Release();
    pixel->Release();
    vertex->Release();
}

// The register files are as large as shader model 3 makes them; a register past
// the end (the renderer's -1 for a missing constant) is refused.
TEST_F(Device, ShaderConstantsStayInsideTheRegisterFiles) {
    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(h.device->SetPixelShaderConstantF(223, values, 1), D3D_OK);
    EXPECT_EQ(h.device->SetPixelShaderConstantF(222, values, 2), D3D_OK);
    EXPECT_EQ(h.device->SetPixelShaderConstantF(224, values, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetPixelShaderConstantF(223, values, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetPixelShaderConstantF(static_cast<UINT>(-1), values, 1),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetPixelShaderConstantF(0, nullptr, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetVertexShaderConstantF(255, values, 1), D3D_OK);
    EXPECT_EQ(h.device->SetVertexShaderConstantF(256, values, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetVertexShaderConstantF(static_cast<UINT>(-1), values, 2),
              D3DERR_INVALIDCALL);
}

}  // namespace device_test
