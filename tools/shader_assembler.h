#pragma once
// Assembler for Direct3D 9 shader programs (vs/ps 2.0, 2.x, 3.0), used to make
// the shader bytecode of asset packs and test fixtures.
//
// Language, one statement per line; "//" and ";" start comments:
//   ps_2_0                         version first: vs_2_0 vs_2_x vs_3_0 ps_2_0 ps_2_x ps_3_0
//   const float4 color : c2        a constant-table entry: type, name, register
//   const float2x4 m[2] : c4       (float, floatN, floatRxC, int, intN, bool,
//   const sampler2D texture : s0    sampler, sampler2D, sampler3D, samplerCUBE; [N] for arrays)
//   dcl t0.xy / dcl v0             pixel-shader inputs before model 3
//   dcl_texcoord1 v2 / dcl_color o1  usage declarations (position, color, texcoordN, normal, ...)
//   dcl_2d s0                      samplers (also dcl_cube, dcl_volume)
//   def c0, 1.0, 0.5, 0, -2        defi i0, 4, 0, 1, 0        defb b0, true
//   mad_sat r0.xy, -r1.yzzw, c[a0.x + 3], r2_abs.x
// Instructions take the suffixes _sat, _pp and _centroid; texldp/texldb are the
// projective and bias forms of texld; if_gt/break_le/setp_lt ... compare (gt, eq,
// ge, lt, ne, le); "if !b0", "if !p0.x" negate a condition; "(p0.xy) add ..." or
// "(!p0) ..." predicates an instruction. sincos and sgn take one source or three.
// Registers: r v c t s a0 aL b i p0 l vPos vFace oC oPos oFog oPts oD oT o oDepth;
// relative forms c[a0.x + n], c[aL + n], cN[a0.x], and likewise v[aL + n] and (as
// destination) o[aL + n].
//
// The output starts with the version token, then a "CTAB" comment holding the
// constant table (names, register sets, indexes, counts and type sizes) when
// the source declares constants.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Assembles one program. On failure returns false and sets error to
// "line N: reason".
bool assemble_shader(std::string_view source, std::vector<std::uint32_t>& tokens, std::string& error);

// Register sets of constant-table entries.
enum class ConstantRegisterSet : std::uint16_t { Bool = 0, Int4 = 1, Float4 = 2, Sampler = 3 };

}  // namespace tools
