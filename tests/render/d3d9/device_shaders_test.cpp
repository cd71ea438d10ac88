// Shaders through the device: assembled bytecode, translated by the layer,
// drawn 1:1 with its constant registers and sampler.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/d3d9/gl_harness.h"
#include "tools/shader_assembler.h"

namespace device_shaders_test {

using namespace d3d9;
using d3d9_harness::Harness;

std::vector<std::uint32_t> assemble(const std::string& source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error;
    return tokens;
}

std::string fixture_shader(const char* name) {
    std::ifstream in(std::string(BRASSWRIGHT_FIXTURES) + "/shaders/" + name);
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
    const float keep_red_and_blue[4] = {1, 0, 1, 1};
    h.device->SetPixelShaderConstantF(0, keep_red_and_blue, 1);
    ASSERT_EQ(h.quad(0, 0, 2, 2), D3D_OK);

    // Row 0 is the top in the target as in the texture, each texel on its pixel.
    const std::vector<D3DCOLOR> expected = {0xFF110033, 0xFF440066, 0xFF770099, 0xFFAA00CC};
    EXPECT_EQ(h.pixels(target), expected);

    h.device->SetVertexShader(nullptr);
    h.device->SetPixelShader(nullptr);
    h.device->SetTexture(0, nullptr);
    texture->Release();
    target->Release();
    vertex->Release();
    pixel->Release();
    h.close();
}

}  // namespace device_shaders_test
