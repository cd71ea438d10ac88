#pragma once
// Translation of Direct3D 9 shader bytecode (vs/ps 2.0, 2.x, 3.0) into GLSL 330
// core stages for the device layer. The translator owns this interface; the
// device compiles, links (one program per vertex/pixel pair) and feeds it.
//
// Conventions shared by the translated stages and the device:
// - Vertex inputs, by declared usage: position -> `in vec4 a_position` (location 0),
//   colour 0 -> `in vec4 a_color` (location 1, already R, G, B, A and normalised),
//   texcoord 0 -> `in vec4 a_texcoord0` (location 2), texcoord 1 -> `in vec4 a_texcoord1`
//   (location 3). Missing components read as (0, 0, 0, 1).
// - Varyings: `v_color0`, `v_color1`, `v_texcoord0` .. `v_texcoord7`, all vec4; a varying
//   the vertex stage does not write is declared and left at 0.
// - Constant registers: `uniform vec4 vs_c[256];` in the vertex stage and
//   `uniform vec4 ps_c[224];` in the pixel stage (device-wide register files uploaded
//   by the device). Boolean and integer registers, when used, are `vs_b`/`ps_b` (bool[16])
//   and `vs_i`/`ps_i` (ivec4[16]).
// - Samplers: `uniform sampler2D s0` .. `s15`, named by register; the device binds
//   texture unit N to sN.
// - Pixel output: `layout(location = 0) out vec4 d3d9_color0`.
// - Vertex epilogue (Direct3D pixel centres, target orientation and depth range):
//   with `uniform vec4 d3d9_fix;` set by the device, the stage ends with
//       gl_Position = vec4(p.x + d3d9_fix.x * p.w,
//                          (p.y + d3d9_fix.y * p.w) * d3d9_fix.z,
//                          p.z * 2.0 - p.w, p.w);
//   where p is the value written to the position output. The device sets
//   d3d9_fix = (1 / target width, -1 / target height, +1 for the back buffer or -1 for
//   a render target texture, 0): half a pixel right and down, which moves Direct3D's
//   pixel centres (integer positions) onto GL's (half-integer positions).
#include <cstddef>
#include <cstdint>
#include <string>

namespace d3d9 {

enum class ShaderStage { Vertex, Pixel };

struct TranslatedShader {
    ShaderStage stage = ShaderStage::Pixel;
    int major = 0;
    int minor = 0;
    std::string glsl;  // complete GLSL 330 core source of the stage
};

// Translates one shader. Returns false for bytecode it cannot read (one
// diagnostic line) or that uses an instruction it does not support (logged
// once per opcode); the device then falls back to its plain textured program.
bool translate_shader(const std::uint32_t* tokens, std::size_t token_count, TranslatedShader& out);

}  // namespace d3d9
