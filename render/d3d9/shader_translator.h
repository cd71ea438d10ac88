#pragma once
// Translation of Direct3D 9 shader bytecode (vs/ps 2.0, 2.x, 3.0) into GLSL 330
// core stages for the device layer. The translator owns this interface; the
// device compiles, links (one program per vertex/pixel pair) and feeds it.
//
// Conventions shared by the translated stages and the device:
// - Vertex inputs, by declared usage: position -> `in vec4 a_position` (location 0),
//   colour 0 -> `in vec4 a_color` (location 1, already R, G, B, A and normalised),
//   texcoord 0 -> `in vec4 a_texcoord0` (location 2), texcoord 1 -> `in vec4 a_texcoord1`
//   (location 3). Missing components, and inputs of any other usage, read as (0, 0, 0, 1).
// - Varyings, one per usage and index, all vec4: `v_color0`, `v_color1` and `v_texcoord0`
//   .. `v_texcoord7` in every stage (a varying the vertex stage does not write is left
//   at 0); any other usage as `v_<usage><index>` (`v_normal0`, `v_texcoord9`, named by
//   the usage names of the bytecode header), declared only by the stages that use it
//   and listed in `TranslatedShader::varyings`. Before model 3 oD# are colour 0/1 and
//   oT# texcoord 0..7; model 3 outputs and inputs are matched through their declared
//   usage and index, whatever their register numbers, component for component.
// - Constant registers: `uniform vec4 vs_c[256];` in the vertex stage and
//   `uniform vec4 ps_c[224];` in the pixel stage (device-wide register files uploaded
//   by the device). Boolean and integer registers, when used, are `vs_b`/`ps_b` (bool[16])
//   and `vs_i`/`ps_i` (ivec4[16]).
// - Samplers: pixel sampler N is `uniform sampler2D|samplerCube|sampler3D sN` (s0 .. s15,
//   of the type its declaration gives, 2D when undeclared); vertex sampler N is `vs_sN`
//   (vs_s0 .. vs_s3). The device binds pixel sampler N to texture unit N and vertex
//   sampler N to unit kSamplerCount + N.
// - Pixel output: `layout(location = 0) out vec4 d3d9_color0`.
// - `uniform vec4 d3d9_fix;`, set by the device, in both stages:
//   d3d9_fix = (1 / viewport width, -1 / viewport height, +1 for the back buffer or -1
//   for a render target texture, height of the GL framebuffer for the back buffer or 0
//   for a render target texture).
//   The vertex stage ends with (Direct3D pixel centres, target orientation, depth range)
//       gl_Position = vec4(p.x + d3d9_fix.x * p.w,
//                          (p.y + d3d9_fix.y * p.w) * d3d9_fix.z,
//                          p.z * 2.0 - p.w, p.w);
//   where p is the value written to the position output: everything moves half a pixel
//   right and down, because Direct3D 9 puts pixel centres on integer coordinates and
//   GL half a pixel further on. The pixel stage uses z and w to give vPos in the
//   target's own rows (row 0 at the top) and dsy in Direct3D's downward direction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace d3d9 {

enum class ShaderStage { Vertex, Pixel };

struct TranslatedShader {
    ShaderStage stage = ShaderStage::Pixel;
    int major = 0;
    int minor = 0;
    std::string glsl;  // complete GLSL 330 core source of the stage
    // The varyings of usages beyond colour 0/1 and texcoord 0..7 that the stage
    // writes (vertex) or reads (pixel), sorted.
    std::vector<std::string> varyings;
};

// Translates one shader of vs/ps 2.0, 2.x or 3.0. Returns false, with one
// diagnostic line, for bytecode that is not a valid program of those models
// (truncated, malformed, out-of-range registers, instructions of other models);
// the device then falls back to its plain textured program.
bool translate_shader(const std::uint32_t* tokens, std::size_t token_count, TranslatedShader& out);

// A vertex stage's source that also writes the given varyings, at 0: linked with
// a pixel stage reading varyings the vertex shader never declared, the pair then
// links, and those inputs read 0.
std::string add_vertex_outputs(const std::string& vertex_glsl, const std::vector<std::string>& varyings);

}  // namespace d3d9
