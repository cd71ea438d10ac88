// Bounded reading: truncated, corrupted and malformed bytecode is rejected
// with one diagnostic line and never read past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/d3d9/shader_translator.h"
#include "tests/render/d3d9/bytecode_corruption.h"
#include "tools/shader_assembler.h"

namespace translator_bounds_test {

std::vector<std::uint32_t> assemble_text(const std::string& source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error;
    return tokens;
}

std::vector<std::uint32_t> assemble_fixture(const char* name) {
    std::ifstream in(std::string(BRASSWRIGHT_FIXTURES) + "/shaders/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return assemble_text(text.str());
}

// Programs that reach every reading path: constant tables, definitions,
// declarations, relative addressing, flow control, texture forms.
std::vector<std::vector<std::uint32_t>> sweep_programs() {
    return {
        assemble_fixture("plain.psh"),
        assemble_fixture("outline.psh"),
        assemble_fixture("quad.vsh"),
        assemble_text(R"(vs_3_0
const float4x4 world : c0
const float4 table[4] : c4
defi i0, 3, 1, 1, 0
defb b0, true
dcl_position v0
dcl_texcoord0 v1
dcl_2d s0
dcl_position o0
dcl_texcoord0 o1
dp4 o0.x, v0, c0
dp4 o0.y, v0, c1
dp4 o0.zw, v0, c2
mova a0.x, v1.x
mov r0, c[a0.x + 4]
loop aL, i0
  add r0, r0, c[aL + 4]
endloop
if b0
  texldl r1, v1, s0
  sincos r2.xy, r1.x
  mad o1, r0, r1, r2
endif
)"),
        assemble_text(R"(ps_3_0
const float4 tint : c0
const sampler2D texture : s0
def c1, 0.5, -1, 2, 0
defi i0, 4, 0, 0, 0
dcl_texcoord0 v0
dcl_color v1
dcl_2d s0
texld r0, v0, s0
texldp r1, v0, s0
texldb r2, v0, s0
rep i0
  if_gt r0.x, c1.x
    break
  else
    add r0, r0, -c1_abs
  endif
  break_le r0.y, c1.y
endrep
cmp r0, r0, r1, r2
lrp_sat r0, v1.w, r0, c0
mov oC0, r0
mov oDepth, r0.x
)"),
    };
}

TEST(TranslatorBounds, EveryTruncationIsRejectedWithoutReadingPastTheEnd) {
    for (const std::vector<std::uint32_t>& program : sweep_programs()) {
        ASSERT_FALSE(program.empty());
        bytecode_corruption::GuardedTokens buffer(program.size());
        ASSERT_TRUE(buffer.ok());
        d3d9::TranslatedShader whole;
        ASSERT_TRUE(d3d9::translate_shader(buffer.place(program.data(), program.size()), program.size(), whole));
        for (std::size_t length = 0; length < program.size(); ++length) {
            d3d9::TranslatedShader out;
            testing::internal::CaptureStdout();
            const bool translated = d3d9::translate_shader(buffer.place(program.data(), length), length, out);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_FALSE(translated) << "prefix of " << length << " tokens";
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

TEST(TranslatorBounds, CorruptedProgramsNeverReadPastTheEnd) {
    int rejected = 0;
    int accepted = 0;
    for (const std::vector<std::uint32_t>& program : sweep_programs()) {
        bytecode_corruption::GuardedTokens buffer(program.size());
        ASSERT_TRUE(buffer.ok());
        testing::internal::CaptureStdout();
        bytecode_corruption::sweep(program, [&](const std::vector<std::uint32_t>& damaged) {
            d3d9::TranslatedShader out;
            if (d3d9::translate_shader(buffer.place(damaged.data(), damaged.size()), damaged.size(), out)) {
                ++accepted;
                EXPECT_EQ(out.glsl.rfind("#version 330 core\n", 0), 0u);
            } else {
                ++rejected;
            }
        });
        testing::internal::GetCapturedStdout();
    }
    // Both outcomes occur: damage in unused bits is harmless, damage in
    // structure is caught.
    EXPECT_GT(rejected, 0);
    EXPECT_GT(accepted, 0);
}

struct MalformedCase {
    const char* name;
    std::vector<std::uint32_t> tokens;
};

// Hand-made token streams, each wrong in one way; a valid ps_2_0 program is
//   FFFF0200 02000001 800F0800 A0E40000 0000FFFF  (mov oC0, c0).
const MalformedCase kMalformedCases[] = {
    {"no tokens", {}},
    {"not a version token", {0x12345678u, 0x0000FFFFu}},
    {"pixel model 1.4", {0xFFFF0104u, 0x0000FFFFu}},
    {"vertex model 1.1", {0xFFFE0101u, 0x0000FFFFu}},
    {"model 4", {0xFFFF0400u, 0x0000FFFFu}},
    {"no end token", {0xFFFF0200u, 0x02000001u, 0x800F0800u, 0xA0E40000u}},
    {"comment longer than the program", {0xFFFF0200u, 0x0003FFFEu, 0x42415443u, 0x0000FFFFu}},
    {"instruction longer than the program", {0xFFFF0200u, 0x05000001u, 0x800F0800u, 0xA0E40000u, 0x0000FFFFu}},
    {"parameter token without its marker bit", {0xFFFF0200u, 0x02000001u, 0x000F0800u, 0xA0E40000u, 0x0000FFFFu}},
    {"too many parameters", {0xFFFF0200u, 0x03000001u, 0x800F0800u, 0xA0E40000u, 0xA0E40000u, 0x0000FFFFu}},
    {"too few parameters", {0xFFFF0200u, 0x01000001u, 0x800F0800u, 0x0000FFFFu}},
    {"temporary register 32", {0xFFFF0200u, 0x02000001u, 0x800F0020u, 0xA0E40000u, 0x0000FFFFu}},
    {"pixel constant 224", {0xFFFF0300u, 0x02000001u, 0x800F0800u, 0xA0E400E0u, 0x0000FFFFu}},
    {"vertex constant 256", {0xFFFE0200u, 0x02000001u, 0xC00F0000u, 0xA0E40100u, 0x0000FFFFu}},
    {"texture coordinate 8", {0xFFFF0200u, 0x02000001u, 0x800F0800u, 0xB0E40008u, 0x0000FFFFu}},
    {"colour input 2 before model 3", {0xFFFF0200u, 0x02000001u, 0x800F0800u, 0x90E40002u, 0x0000FFFFu}},
    {"empty write mask", {0xFFFF0200u, 0x02000001u, 0x80000800u, 0xA0E40000u, 0x0000FFFFu}},
    {"result shift", {0xFFFF0200u, 0x02000001u, 0x810F0800u, 0xA0E40000u, 0x0000FFFFu}},
    {"bias source modifier", {0xFFFF0200u, 0x02000001u, 0x800F0800u, 0xA2E40000u, 0x0000FFFFu}},
    {"relative temporary", {0xFFFE0200u, 0x03000001u, 0xC00F0000u, 0x80E42000u, 0xB0000000u, 0x0000FFFFu}},
    {"relative address missing", {0xFFFE0200u, 0x02000001u, 0xC00F0000u, 0xA0E42000u, 0x0000FFFFu}},
    {"writing a constant", {0xFFFF0200u, 0x02000001u, 0xA00F0000u, 0xA0E40000u, 0x0000FFFFu}},
    {"texld from a constant", {0xFFFF0200u, 0x03000042u, 0x800F0000u, 0xB0E40000u, 0xA0E40000u, 0x0000FFFFu}},
    {"texld in a vertex shader", {0xFFFE0300u, 0x03000042u, 0x800F0000u, 0x90E40000u, 0xA0E40800u, 0x0000FFFFu}},
    {"cube sampler", {0xFFFF0200u, 0x0200001Fu, 0x98000000u, 0xA00F0800u, 0x0000FFFFu}},
    {"else without if", {0xFFFF0300u, 0x0000002Au, 0x0000FFFFu}},
    {"endif without if", {0xFFFF0300u, 0x0000002Bu, 0x0000FFFFu}},
    {"if left open", {0xFFFF0300u, 0x01000028u, 0xE0E40800u, 0x0000FFFFu}},
    {"break outside a loop", {0xFFFF0300u, 0x0000002Cu, 0x0000FFFFu}},
    {"endloop closing a rep", {0xFFFF0300u, 0x01000026u, 0xF0E40000u, 0x0000001Du, 0x0000FFFFu}},
    {"if on a float register", {0xFFFF0300u, 0x01000028u, 0xA0E40000u, 0x01000026u, 0x0000FFFFu}},
    {"co-issued instruction", {0xFFFF0200u, 0x42000001u, 0x800F0800u, 0xA0E40000u, 0x0000FFFFu}},
};

TEST(TranslatorBounds, MalformedProgramsAreRejectedWithOneLine) {
    for (const MalformedCase& c : kMalformedCases) {
        SCOPED_TRACE(c.name);
        bytecode_corruption::GuardedTokens buffer(c.tokens.size() + 1);
        ASSERT_TRUE(buffer.ok());
        d3d9::TranslatedShader out;
        testing::internal::CaptureStdout();
        const bool translated = d3d9::translate_shader(buffer.place(c.tokens.data(), c.tokens.size()), c.tokens.size(), out);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(translated);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.rfind("Shader translator: ", 0), 0u) << log;
    }
    d3d9::TranslatedShader out;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(d3d9::translate_shader(nullptr, 4, out));
    testing::internal::GetCapturedStdout();
}

TEST(TranslatorBounds, ValidHandMadeProgramIsAccepted) {
    const std::uint32_t tokens[] = {0xFFFF0200u, 0x02000001u, 0x800F0800u, 0xA0E40000u, 0x0000FFFFu};
    d3d9::TranslatedShader out;
    ASSERT_TRUE(d3d9::translate_shader(tokens, 5, out));
    EXPECT_EQ(out.stage, d3d9::ShaderStage::Pixel);
    EXPECT_EQ(out.major, 2);
    EXPECT_EQ(out.minor, 0);
    EXPECT_NE(out.glsl.find("d3d9_color0 = ps_c[0];"), std::string::npos) << out.glsl;
}

// An unsupported instruction fails the translation and is reported once per
// opcode for the whole process, however many shaders use it. It runs in a
// fresh process: other tests may already have met these opcodes.
void check_unsupported_logging() {
    // texkill r0 and m4x4 oPos, v0, c0: real instructions the translator does not take.
    const std::vector<std::uint32_t> texkill = {0xFFFF0200u, 0x01000041u, 0x800F0000u, 0x02000001u,
                                                0x800F0800u, 0xA0E40000u, 0x0000FFFFu};
    const std::vector<std::uint32_t> m4x4 = {0xFFFE0200u, 0x03000014u, 0xC00F0000u, 0x90E40000u,
                                             0xA0E40000u, 0x0000FFFFu};
    d3d9::TranslatedShader out;
    testing::internal::CaptureStdout();
    const bool any_translated = d3d9::translate_shader(texkill.data(), texkill.size(), out) ||
                                d3d9::translate_shader(texkill.data(), texkill.size(), out) ||
                                d3d9::translate_shader(m4x4.data(), m4x4.size(), out) ||
                                d3d9::translate_shader(m4x4.data(), m4x4.size(), out);
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string expected =
        "Shader translator: unsupported instruction texkill, opcode 65\n"
        "Shader translator: unsupported instruction m4x4, opcode 20\n";
    if (any_translated || log != expected) {
        std::fprintf(stderr, "translated: %d, log:\n%s", any_translated ? 1 : 0, log.c_str());
        std::exit(1);
    }
    std::exit(0);
}

TEST(TranslatorBoundsDeathTest, UnsupportedInstructionsAreLoggedOncePerOpcode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(check_unsupported_logging(), testing::ExitedWithCode(0), "");
}

}  // namespace translator_bounds_test
