// Shaders through the device: assembled bytecode, translated by the layer,
// drawn 1:1 with its constant registers and sampler.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "render/d3d9/gl_harness.h"
#include "support/build_paths.h"
#include "tools/shader_assembler.h"

namespace device_shaders_test {

using namespace d3d9;
using d3d9_harness::Harness;

// A failed assembly is only recorded, because gtest's fatal assertions need a function returning
// void. The caller still gets whatever tokens were produced and passes them on to the device.
std::vector<std::uint32_t> assemble(const std::string& source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error;
    return tokens;
}

// A file that cannot be opened gives an empty string and no error here, so a wrong name shows up
// only in what the caller does with the text.
std::string fixture_shader(const char* name) {
    std::ifstream in(fixtures_dir() + "/shaders/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeviceShaders, TranslatedPairDrawsWithItsConstantsAndSampler) {
    Harness h;
    ASSERT_TRUE(h.open(32, 24));
    const auto vertex_code = assemble(fixture_shader("quad.vsh"));
    const auto pixel_code = assemble(R"(ps_2_0
const float4 tint : c0
dcl v0
dcl t0.xy
dcl_2d s0
texld r0, t0, s0
mul r0, r0, v0
mul r0, r0, c0
mov oC0, r0
)");
    IDirect3DVertexShader9* vertex = nullptr;
    IDirect3DPixelShader9* pixel = nullptr;
    ASSERT_EQ(h.device->CreateVertexShader(reinterpret_cast<const DWORD*>(vertex_code.data()), &vertex), D3D_OK);
    ASSERT_EQ(h.device->CreatePixelShader(reinterpret_cast<const DWORD*>(pixel_code.data()), &pixel), D3D_OK);

    IDirect3DTexture9* texture = h.texture(2, 2, {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC});
    IDirect3DTexture9* target = h.target(2, 2);
    h.use_target(Harness::surface_of(target), 2, 2);
    h.device->SetTexture(0, texture);
    h.device->SetVertexShader(vertex);
    h.device->SetPixelShader(pixel);
    // The factor for green is 0 and the others are 1, so texel 0xFF112233 must come out as
    // 0xFF110033. A shader that ignored c0 would leave the 22 in place.
    const float keep_red_and_blue[4] = {1, 0, 1, 1};
    h.device->SetPixelShaderConstantF(0, keep_red_and_blue, 1);
    ASSERT_EQ(h.quad(0, 0, 2, 2), D3D_OK);

    // Row 0 is the top in the target as in the texture, each texel on its pixel.
    const std::vector<D3DCOLOR> expected = {0xFF110033, 0xFF440066, 0xFF770099, 0xFFAA00CC};
    EXPECT_EQ(h.pixels(target), expected);

    // Everything is unbound before the releases, so that no binding on the device outlasts this
    // test's own references.
    h.device->SetVertexShader(nullptr);
    h.device->SetPixelShader(nullptr);
    h.device->SetTexture(0, nullptr);
    texture->Release();
    target->Release();
    vertex->Release();
    pixel->Release();
    h.close();
}

// A shader pair drawn into a fresh target of width x 1, one pixel per quad:
// each quad gets its own vertex constant c1.
class ShaderPixels {
public:
    // A constructor cannot use gtest's fatal assertions, so a failed creation is recorded and
    // construction goes on. The pointers start as null for that case, and the destructor checks
    // them.
    ShaderPixels(Harness& h, const std::string& vertex_source, const std::string& pixel_source) : h_(h) {
        const auto vertex_code = assemble(vertex_source);
        const auto pixel_code = assemble(pixel_source);
        EXPECT_EQ(h.device->CreateVertexShader(reinterpret_cast<const DWORD*>(vertex_code.data()), &vertex_), D3D_OK);
        EXPECT_EQ(h.device->CreatePixelShader(reinterpret_cast<const DWORD*>(pixel_code.data()), &pixel_), D3D_OK);
    }
    // This still calls the device, so a pair must go out of scope before the harness is closed.
    // The tests therefore keep each pair in an inner block or loop body and copy the drawn pixels
    // out of it.
    ~ShaderPixels() {
        h_.device->SetVertexShader(nullptr);
        h_.device->SetPixelShader(nullptr);
        if (vertex_) vertex_->Release();
        if (pixel_) pixel_->Release();
    }

    // Result pixel x belongs to constants[x], since quad x covers just the column from x to x + 1.
    // The pair is bound anew on each call, while textures and pixel shader constants are left as
    // the caller set them.
    std::vector<D3DCOLOR> draw(const std::vector<std::array<float, 4>>& constants) {
        const int width = static_cast<int>(constants.size());
        IDirect3DTexture9* target = h_.target(width, 1);
        h_.use_target(Harness::surface_of(target), width, 1);
        h_.device->SetVertexShader(vertex_);
        h_.device->SetPixelShader(pixel_);
        for (int x = 0; x < width; ++x) {
            // The constant has to be set before its quad is drawn: a draw uses the register values
            // of that moment, so one set afterwards would colour the next pixel instead.
            h_.device->SetVertexShaderConstantF(1, constants[static_cast<std::size_t>(x)].data(), 1);
            h_.quad(static_cast<float>(x), 0, static_cast<float>(x + 1), 1);
        }
        // The pixels are read while the target still exists; then the back buffer is made current
        // again so that the target is no longer bound when it is released. The 32 x 24 is the size
        // the callers open the harness with.
        std::vector<D3DCOLOR> drawn = h_.pixels(target);
        h_.use_target(h_.back_buffer, 32, 24);
        target->Release();
        return drawn;
    }

private:
    Harness& h_;
    IDirect3DVertexShader9* vertex_ = nullptr;
    IDirect3DPixelShader9* pixel_ = nullptr;
};

// Each vertex gets the same coordinate, c1, so interpolation changes nothing and the whole quad
// samples at exactly that point. Positions pass through untransformed.
constexpr const char* kConstantCoordinates = R"(vs_2_0
dcl_position v0
mov oPos, v0
mov oT0, c1
)";

// Every texel its own colour: face (or slice), row and column in the channels.
D3DCOLOR texel_colour(int face, int x, int y) {
    // Face 5, column 1, row 0 gives red 220, green 30 and blue 150, so 0xFFDC1E96. Each value must
    // fit its byte: faces up to 5 and rows and columns up to 2 do, while a larger one would spill
    // into the next channel.
    return 0xFF000000u | (static_cast<D3DCOLOR>(40 * face + 20) << 16) | (static_cast<D3DCOLOR>(100 * y + 30) << 8) |
           static_cast<D3DCOLOR>(100 * x + 50);
}

// Writes one square image, stepping rows by the pitch the lock reported instead of assuming size *
// 4. For a volume the caller passes the start of a slice and uses the slice number as the face.
void fill(std::uint8_t* bits, INT pitch, int face, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const D3DCOLOR c = texel_colour(face, x, y);
            std::memcpy(bits + y * pitch + x * 4, &c, 4);
        }
    }
}

// Cube faces come in D3DCUBEMAP_FACES order with row 0 at the top, and a
// direction picks the face of its largest component: +x has -z to the right
// and -y downwards, +y has +x to the right and +z downwards, and so on.
TEST(DeviceShaders, CubeTextureLookupsPickTheFaceAndTexelOfTheDirection) {
    Harness h;
    ASSERT_TRUE(h.open(32, 24));
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(h.device->CreateCubeTexture(2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    // Each face is locked, filled and unlocked by itself; the face number goes into red, so a
    // lookup that lands on the wrong face is told apart from one on the wrong texel.
    for (int face = 0; face < 6; ++face) {
        D3DLOCKED_RECT locked = {};
        ASSERT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0), D3D_OK);
        fill(static_cast<std::uint8_t*>(locked.pBits), locked.Pitch, face, 2);
        ASSERT_EQ(cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0), D3D_OK);
    }
    h.device->SetTexture(0, cube);
    struct Lookup {
        std::array<float, 4> direction;
        int face, x, y;
    };
    // Worked for the first entry: +x is largest, -z runs right and -y runs down, so both offsets
    // are -0.5 / 1, which maps to (-0.5 + 1) / 2 = 0.25, the centre of texel 0. The last entry is
    // the only one off the diagonal, at column 1 and row 0, so it alone would show rows and
    // columns swapped.
    const Lookup lookups[] = {
        {{1.0f, 0.5f, 0.5f, 1}, 0, 0, 0},   {{1.0f, -0.5f, -0.5f, 1}, 0, 1, 1},
        {{-1.0f, 0.5f, -0.5f, 1}, 1, 0, 0}, {{-1.0f, -0.5f, 0.5f, 1}, 1, 1, 1},
        {{-0.5f, 1.0f, -0.5f, 1}, 2, 0, 0}, {{0.5f, 1.0f, 0.5f, 1}, 2, 1, 1},
        {{-0.5f, -1.0f, 0.5f, 1}, 3, 0, 0}, {{0.5f, -1.0f, -0.5f, 1}, 3, 1, 1},
        {{-0.5f, 0.5f, 1.0f, 1}, 4, 0, 0},  {{0.5f, -0.5f, 1.0f, 1}, 4, 1, 1},
        {{0.5f, 0.5f, -1.0f, 1}, 5, 0, 0},  {{-0.5f, -0.5f, -1.0f, 1}, 5, 1, 1},
        {{0.5f, 0.7f, -1.0f, 1}, 5, 0, 0},  {{-0.5f, 0.5f, -1.0f, 1}, 5, 1, 0},
    };
    std::vector<std::array<float, 4>> directions;
    for (const Lookup& l : lookups) directions.push_back(l.direction);
    std::vector<D3DCOLOR> drawn;
    {
        ShaderPixels pair(h, kConstantCoordinates, "ps_2_0\ndcl t0\ndcl_cube s0\ntexld r0, t0, s0\nmov oC0, r0\n");
        drawn = pair.draw(directions);
    }
    for (std::size_t k = 0; k < std::size(lookups); ++k) {
        const Lookup& l = lookups[k];
        EXPECT_EQ(drawn[k], texel_colour(l.face, l.x, l.y)) << "lookup " << k;
    }
    h.device->SetTexture(0, nullptr);
    cube->Release();
    h.close();
}

TEST(DeviceShaders, VolumeTexturesAndTheVertexSamplerAreSampled) {
    Harness h;
    ASSERT_TRUE(h.open(32, 24));
    IDirect3DVolumeTexture9* volume = nullptr;
    ASSERT_EQ(h.device->CreateVolumeTexture(2, 2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume, nullptr),
              D3D_OK);
    D3DLOCKED_BOX box = {};
    ASSERT_EQ(volume->LockBox(0, &box, nullptr, 0), D3D_OK);
    for (int z = 0; z < 2; ++z) {
        // Slices lie SlicePitch bytes apart and rows within them RowPitch bytes apart, so the two
        // pitches must not be mixed up.
        fill(static_cast<std::uint8_t*>(box.pBits) + z * box.SlicePitch, box.RowPitch, z, 2);
    }
    ASSERT_EQ(volume->UnlockBox(0), D3D_OK);
    // A partial lock uploads just its box.
    const D3DBOX corner = {1, 1, 2, 2, 1, 2};
    // The box reads left, top, right, bottom, front, back with exclusive ends, so it holds the
    // single texel x = 1, y = 1, z = 1. The returned pointer is already at that texel, which is
    // why the copy below adds no offset.
    ASSERT_EQ(volume->LockBox(0, &box, &corner, 0), D3D_OK);
    const D3DCOLOR white = 0xFFFFFFFF;
    std::memcpy(box.pBits, &white, 4);
    ASSERT_EQ(volume->UnlockBox(0), D3D_OK);
    h.device->SetTexture(0, volume);
    std::vector<D3DCOLOR> drawn;
    {
        ShaderPixels pair(h, kConstantCoordinates, "ps_2_0\ndcl t0\ndcl_volume s0\ntexld r0, t0, s0\nmov oC0, r0\n");
        // With two texels along each axis, 0.25 and 0.75 are their centres. The last three points
        // all lie in slice 1: two neighbours that must keep their first colours, and the texel
        // overwritten with white.
        drawn = pair.draw({{0.25f, 0.25f, 0.25f, 1}, {0.75f, 0.25f, 0.75f, 1}, {0.25f, 0.75f, 0.75f, 1},
                           {0.75f, 0.75f, 0.75f, 1}});
    }
    // The arguments are slice, column, row, so the point (0.75, 0.25, 0.75) is texel_colour(1, 1,
    // 0).
    EXPECT_EQ(drawn, (std::vector<D3DCOLOR>{texel_colour(0, 0, 0), texel_colour(1, 1, 0), texel_colour(1, 0, 1),
                                            white}));

    // vs_3_0 reads its own sampler, which SetTexture names past the pixel samplers.
    IDirect3DTexture9* picture = h.texture(2, 1, {0xFF102030, 0xFF405060});
    // Both ranges are tested one past their last sampler: this number follows the vertex samplers,
    // the next one the pixel samplers.
    EXPECT_EQ(h.device->SetTexture(D3DVERTEXTEXTURESAMPLER0 + kVertexSamplerCount, picture), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->SetTexture(kSamplerCount, picture), D3DERR_INVALIDCALL);
    ASSERT_EQ(h.device->SetTexture(D3DVERTEXTEXTURESAMPLER0 + 1, picture), D3D_OK);
    {
        // The texture is read per vertex and only the resulting colour reaches the pixel shader. A
        // vertex shader has no screen derivatives to choose a mip level from, so texldl takes it
        // from the w of c1, which is 0 in both draws below.
        ShaderPixels pair(h, R"(vs_3_0
dcl_position v0
dcl_2d s1
dcl_position o0
dcl_color o1
mov o0, v0
texldl o1, c1, s1
)", "ps_3_0\ndcl_color v0\nmov oC0, v0\n");
        drawn = pair.draw({{0.25f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 0}});
    }
    EXPECT_EQ(drawn, (std::vector<D3DCOLOR>{0xFF102030, 0xFF405060}));
    h.device->SetTexture(D3DVERTEXTEXTURESAMPLER0 + 1, nullptr);
    h.device->SetTexture(0, nullptr);
    picture->Release();
    volume->Release();
    h.close();
}

TEST(DeviceShaders, CubeAndVolumeTexturesAreManagedOneLevelArgbOnly) {
    Harness h;
    ASSERT_TRUE(h.open(32, 24));
    IDirect3DCubeTexture9* cube = nullptr;
    IDirect3DVolumeTexture9* volume = nullptr;
    // The refused calls for cubes each depart from an accepted one: two levels, a render target in
    // the default pool, an edge of 0, and a format without alpha. The pointer must still be null
    // after them.
    EXPECT_EQ(h.device->CreateCubeTexture(4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->CreateCubeTexture(4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &cube, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->CreateCubeTexture(0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->CreateCubeTexture(4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(cube, nullptr);
    EXPECT_EQ(h.device->CreateVolumeTexture(4, 4, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(h.device->CreateVolumeTexture(4, 4, 1u << 20, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(volume, nullptr);

    // A level count of 0 is accepted here although 2 was refused above. The volume's sides all
    // differ, so the pitch checks below cannot pass with width, height and depth confused.
    ASSERT_EQ(h.device->CreateCubeTexture(4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    ASSERT_EQ(h.device->CreateVolumeTexture(4, 2, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume, nullptr), D3D_OK);
    D3DLOCKED_RECT rect = {};
    // The right edge of 5 lies past the face's width of 4, while the other edges are inside.
    const RECT outside = {2, 2, 5, 3};
    EXPECT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(6), 0, &rect, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(cube->LockRect(D3DCUBEMAP_FACE_NEGATIVE_Y, 0, &rect, &outside, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(cube->LockRect(D3DCUBEMAP_FACE_NEGATIVE_Y, 0, &rect, nullptr, 0), D3D_OK);
    EXPECT_EQ(rect.Pitch, 16);
    // A face that is locked cannot be locked again, and the lock belongs to that face alone:
    // unlocking +y is refused and leaves the lock on -y to be ended properly.
    EXPECT_EQ(cube->LockRect(D3DCUBEMAP_FACE_NEGATIVE_Y, 0, &rect, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(cube->UnlockRect(D3DCUBEMAP_FACE_POSITIVE_Y, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(cube->UnlockRect(D3DCUBEMAP_FACE_NEGATIVE_Y, 0), D3D_OK);
    D3DLOCKED_BOX box = {};
    // Only the back, 4, is out of range, as the volume is 3 deep. The refused lock must not leave
    // the volume locked, or the full lock after it would fail.
    const D3DBOX deep = {0, 0, 4, 2, 1, 4};
    EXPECT_EQ(volume->LockBox(0, &box, &deep, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(volume->LockBox(0, &box, nullptr, 0), D3D_OK);
    EXPECT_EQ(box.RowPitch, 16);
    // A row is 4 texels of 4 bytes, so 16, and a slice is 2 such rows, so 32, with no padding.
    EXPECT_EQ(box.SlicePitch, 32);
    EXPECT_EQ(volume->UnlockBox(0), D3D_OK);
    EXPECT_EQ(volume->UnlockBox(0), D3DERR_INVALIDCALL);

    // Binding holds a reference; a reset drops it.
    ASSERT_EQ(h.device->SetTexture(3, cube), D3D_OK);
    ASSERT_EQ(h.device->SetTexture(D3DVERTEXTEXTURESAMPLER0, volume), D3D_OK);
    // AddRef followed by Release reads the count without changing it. The 2 is this test's
    // reference plus the one of sampler 3; after the reset only the test's own is left.
    cube->AddRef();
    EXPECT_EQ(cube->Release(), 2u);
    ASSERT_EQ(h.device->Reset(&h.params), D3D_OK);
    cube->AddRef();
    EXPECT_EQ(cube->Release(), 1u);
    volume->AddRef();
    EXPECT_EQ(volume->Release(), 1u);
    cube->Release();
    volume->Release();
    // A Direct3D reset also returns the vertex declaration and the stream source to their
    // defaults, so both are bound again.
    h.device->SetVertexDeclaration(h.declaration);
    h.device->SetStreamSource(0, h.ring, 0, sizeof(d3d9_harness::QuadVertex));
    h.close();
}

// A model 3 pixel shader reading a usage the vertex shader never writes still
// links with it (the input reads 0) instead of falling back to the plain program.
TEST(DeviceShaders, InputsNoVertexShaderWritesReadZero) {
    Harness h;
    ASSERT_TRUE(h.open(32, 24));
    // The second vertex shader below writes normal1 to o3, while this one reads normal2 from v3.
    // The register numbers agree but the usages do not, so linking by number would wrongly feed c1
    // into the sum.
    const char* reads_a_normal = R"(ps_3_0
dcl_normal2 v3
dcl_tangent v4.xy
add r0, v3, c0
add r0.xy, r0, v4
mov oC0, r0
)";
    // With both inputs at 0 the sum is just this constant: 0.5, 0.25 and 0.75 become the bytes 80,
    // 40 and BF.
    const float grey[4] = {0.5f, 0.25f, 0.75f, 1.0f};
    for (const char* vertex : {kConstantCoordinates, R"(vs_3_0
dcl_position v0
dcl_position o0
dcl_normal1 o3
mov o0, v0
mov o3, c1
)"}) {
        SCOPED_TRACE(vertex);
        std::vector<D3DCOLOR> drawn;
        h.device->SetPixelShaderConstantF(0, grey, 1);
        ShaderPixels pair(h, vertex, reads_a_normal);
        // c1 is all ones, so if it leaked into an input, the channels it reached would saturate to
        // FF instead of showing the constant.
        drawn = pair.draw({{1, 1, 1, 1}});
        EXPECT_EQ(drawn, std::vector<D3DCOLOR>{0xFF8040BF});
    }
    h.close();
}

// vFace is positive on Direct3D's front faces (clockwise on screen) and
// negative on back faces, and vPos counts pixels of the target from its top
// left, on the back buffer as on a texture.
TEST(DeviceShaders, FaceAndPositionRegistersFollowTheTarget) {
    Harness h;
    ASSERT_TRUE(h.open(8, 4));
    // The mirrored quad is counter-clockwise, which Direct3D culls by default, so its half would
    // never be drawn.
    h.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const auto vertex_code = assemble(fixture_shader("quad.vsh"));
    // c0.y is 1/255, so a position is stored as its own number in an 8-bit channel: column 5 gives
    // red 5. Blue is 1 where vFace is positive and 0 elsewhere.
    const auto pixel_code = assemble(R"(ps_3_0
def c0, 0, 0.0039215689, 1, 0
dcl vPos.xy
dcl vFace
mul r0.xy, vPos, c0.y
mov r0.w, c0.z
if_gt vFace.x, c0.x
  mov r0.z, c0.z
else
  mov r0.z, c0.x
endif
mov oC0, r0
)");
    IDirect3DVertexShader9* vertex = nullptr;
    IDirect3DPixelShader9* pixel = nullptr;
    ASSERT_EQ(h.device->CreateVertexShader(reinterpret_cast<const DWORD*>(vertex_code.data()), &vertex), D3D_OK);
    ASSERT_EQ(h.device->CreatePixelShader(reinterpret_cast<const DWORD*>(pixel_code.data()), &pixel), D3D_OK);
    IDirect3DTexture9* target = h.target(8, 4);
    // Back buffer and texture have the same 8 x 4 size, so one set of expected pixels serves both.
    for (IDirect3DSurface9* surface : {h.back_buffer, Harness::surface_of(target)}) {
        SCOPED_TRACE(surface == h.back_buffer ? "back buffer" : "render target");
        h.use_target(surface, 8, 4);
        h.device->SetVertexShader(vertex);
        h.device->SetPixelShader(pixel);
        h.quad(0, 0, 4, 4);  // clockwise on screen
        h.quad(8, 0, 4, 4);  // mirrored: counter-clockwise
        const std::vector<D3DCOLOR> drawn = h.pixels(surface);
        // This must be fatal, because the loops below index all 32 pixels.
        ASSERT_EQ(drawn.size(), 32u);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The front face flag sits in blue: pixel (2, 1) is expected as 0xFF0201FF and
                // pixel (5, 2), on the mirrored quad, as 0xFF050200.
                const D3DCOLOR front = x < 4 ? 0xFFu : 0x00u;
                const D3DCOLOR want = 0xFF000000u | (static_cast<D3DCOLOR>(x) << 16) | (static_cast<D3DCOLOR>(y) << 8) | front;
                EXPECT_EQ(drawn[static_cast<std::size_t>(y * 8 + x)], want) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    h.device->SetVertexShader(nullptr);
    h.device->SetPixelShader(nullptr);
    // The loop ends with the texture as the current target, so the back buffer is put back before
    // the texture is released.
    h.use_target(h.back_buffer, 8, 4);
    target->Release();
    vertex->Release();
    pixel->Release();
    h.close();
}

}  // namespace device_shaders_test
