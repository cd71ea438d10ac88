// Bounded reading: truncated, corrupted and malformed bytecode is rejected
// with one diagnostic line and never read past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/d3d9/shader_translator.h"
#include "support/build_paths.h"
#include "tests/render/d3d9/bytecode_corruption.h"
#include "tools/shader_assembler.h"

namespace translator_bounds_test {

// Turns shader source into the token vector that translate_shader reads. The check is EXPECT_TRUE,
// because an ASSERT macro needs a void function, so a failed assembly marks the test as failed but
// still returns whatever tokens were produced. Tests that need a program therefore check for an
// empty vector themselves.
std::vector<std::uint32_t> assemble_text(const std::string& source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error;
    return tokens;
}

// Reads the whole fixture through the stream buffer and hands it to assemble_text. The stream
// state is not tested here, so a file that cannot be opened reaches the assembler as empty text.
std::vector<std::uint32_t> assemble_fixture(const char* name) {
    std::ifstream in(fixtures_dir() + "/shaders/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return assemble_text(text.str());
}

// Programs that reach every reading path: constant tables, definitions,
// declarations, relative addressing, flow control, texture forms.
std::vector<std::vector<std::uint32_t>> sweep_programs() {
    // Three programs come from the fixture directory and the rest are written inline to reach
    // forms such as predication, nested calls and relative outputs. Each entry must translate when
    // intact, because the truncation test asserts that before it cuts the program down. The list
    // is assembled again on each call, and both sweeping tests walk all of it.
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
        assemble_text(R"(ps_3_0
defi i0, 3, 0, 1, 0
defb b0, true
dcl_texcoord0 v0
dcl_texcoord1_centroid v1.xy
dcl_color v1.zw
dcl vPos.xy
dcl vFace
dcl_cube s1
dcl_volume s2
setp_gt p0, v0, c0
(p0.yxzw) add r0, v[aL + 1], c[aL + 2]
(!p0) texkill r0
texldd r1, v0, s1, c1, c2
m3x4 r2, v1, c3
dsy r3, vPos
if_lt vFace.x, c0.x
  callnz l2, !p0.z
endif
loop aL, i0
  breakp p0.w
  call l2
endloop
mov oC0, r1
ret
label l2
texldp r4, v0, s2
callnz l3, b0
ret
label l3
nrm r5, r4
ret
)"),
        assemble_text(R"(vs_3_0
defi i0, 2, 1, 1, 0
dcl_position v0
dcl_texcoord2 v1
dcl_2d s0
dcl_position o0
dcl_normal1 o1.xy
dcl_fog o1.z
m4x4 o0, v0, c[a0.w + 2]
loop aL, i0
  mov o[aL + 0].xy, v[aL]
  sgn r0, v1
  lit r1, r0
  dst r2, r1, v1
endloop
texldl r3, c0, s0
expp r4.x, r3.z
logp r4.y, r3.w
mova a0, r4
mov o1.z, r4.y
)"),
    };
}

// Feeds each program to the translator at each length from zero up to one token short of complete.
// A program of 5 tokens gives lengths 0 to 4, so the empty input is covered and the longest prefix
// lacks just the final token. Each prefix must fail and print exactly one line.
TEST(TranslatorBounds, EveryTruncationIsRejectedWithoutReadingPastTheEnd) {
    for (const std::vector<std::uint32_t>& program : sweep_programs()) {
        ASSERT_FALSE(program.empty());
        // One buffer with room for the full program serves all the prefixes. The translator gets
        // the pointer returned by place, not program.data(): inside the vector, a read beyond a
        // prefix would land on the valid tokens that follow and go unnoticed.
        bytecode_corruption::GuardedTokens buffer(program.size());
        ASSERT_TRUE(buffer.ok());
        d3d9::TranslatedShader whole;
        // The control for the loop below: if the intact program were refused, the refusal of its
        // prefixes would say nothing about truncation.
        ASSERT_TRUE(d3d9::translate_shader(buffer.place(program.data(), program.size()), program.size(), whole));
        for (std::size_t length = 0; length < program.size(); ++length) {
            d3d9::TranslatedShader out;
            // Capture starts and ends around a single call, so the newline count belongs to one
            // prefix. The result is kept in a variable and checked after the capture has ended,
            // which keeps the test's own failure messages out of the log and visible on the
            // console.
            testing::internal::CaptureStdout();
            const bool translated = d3d9::translate_shader(buffer.place(program.data(), length), length, out);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_FALSE(translated) << "prefix of " << length << " tokens";
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

// Runs damaged variants of each program through the translator. A single variant may be accepted
// or refused, so the callback tallies the outcome instead of demanding one, and the totals over
// all programs are compared at the end.
TEST(TranslatorBounds, CorruptedProgramsNeverReadPastTheEnd) {
    // Both counters are summed across programs and changed by the callback through its reference
    // capture. If the sweep produced no variants at all, both would stay at zero and the final
    // checks would fail.
    int rejected = 0;
    int accepted = 0;
    for (const std::vector<std::uint32_t>& program : sweep_programs()) {
        bytecode_corruption::GuardedTokens buffer(program.size());
        ASSERT_TRUE(buffer.ok());
        // The capture spans the whole sweep of one program, since diagnostics are expected here
        // and their text is discarded. Unlike the other tests, this one does not count lines.
        testing::internal::CaptureStdout();
        bytecode_corruption::sweep(program, [&](const std::vector<std::uint32_t>& damaged) {
            d3d9::TranslatedShader out;
            if (d3d9::translate_shader(buffer.place(damaged.data(), damaged.size()), damaged.size(), out)) {
                ++accepted;
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: 0 means the text begins with the version line, npos that it does
                // not. Accepted damage must still give output that opens as GLSL.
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
    // Raw tokens, since these streams are built by hand and bypass the assembler. The length
    // claims are meant to disagree with the data: 0x0003FFFE announces a comment of 3 tokens where
    // 2 remain, and 0x05000001 announces 5 parameter tokens where 3 remain. Clearing the top bit
    // turns the valid 0x800F0800 into 0x000F0800, which no longer counts as a parameter.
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
    {"unknown sampler type", {0xFFFF0200u, 0x0200001Fu, 0x88000000u, 0xA00F0800u, 0x0000FFFFu}},
    {"pixel model 1 instruction", {0xFFFF0200u, 0x02000043u, 0xB00F0000u, 0xB0E40001u, 0x0000FFFFu}},
    {"unknown opcode", {0xFFFF0200u, 0x0000003Cu, 0x0000FFFFu}},
    {"phase", {0xFFFF0200u, 0x0000FFFDu, 0x0000FFFFu}},
    {"predicated if", {0xFFFF0300u, 0x12000028u, 0xB0E41000u, 0xE0E40800u, 0x0000002Bu, 0x0000FFFFu}},
    {"predicate register before model 2.x", {0xFFFF0200u, 0x0301005Eu, 0xB00F1000u, 0xA0E40000u, 0xA0E40001u, 0x0000FFFFu}},
    {"setp writing a temporary", {0xFFFF0201u, 0x0301005Eu, 0x800F0000u, 0xA0E40000u, 0xA0E40001u, 0x0000FFFFu}},
    {"predicate token not p0", {0xFFFF0201u, 0x13000001u, 0x800F0000u, 0xA0E40000u, 0xA0E40000u, 0x0000FFFFu}},
    {"sincos with two sources", {0xFFFF0200u, 0x03000025u, 0x80030000u, 0xA0FF0000u, 0xA0E40001u, 0x0000FFFFu}},
    {"relative write to a temporary",
     {0xFFFE0300u, 0x03000001u, 0x800F2000u, 0xF0000800u, 0xA0E40000u, 0x0000FFFFu}},
    {"else without if", {0xFFFF0300u, 0x0000002Au, 0x0000FFFFu}},
    {"endif without if", {0xFFFF0300u, 0x0000002Bu, 0x0000FFFFu}},
    {"if left open", {0xFFFF0300u, 0x01000028u, 0xE0E40800u, 0x0000FFFFu}},
    {"break outside a loop", {0xFFFF0300u, 0x0000002Cu, 0x0000FFFFu}},
    {"endloop closing a rep", {0xFFFF0300u, 0x01000026u, 0xF0E40000u, 0x0000001Du, 0x0000FFFFu}},
    {"if on a float register", {0xFFFF0300u, 0x01000028u, 0xA0E40000u, 0x01000026u, 0x0000FFFFu}},
    {"co-issued instruction", {0xFFFF0200u, 0x42000001u, 0x800F0800u, 0xA0E40000u, 0x0000FFFFu}},
};

// Each table entry must fail with exactly one line that carries the translator's prefix.
// SCOPED_TRACE adds the case name to any failure, as the loop would otherwise not show which entry
// broke.
TEST(TranslatorBounds, MalformedProgramsAreRejectedWithOneLine) {
    for (const MalformedCase& c : kMalformedCases) {
        SCOPED_TRACE(c.name);
        // The extra token keeps the requested size above zero for the entry with no tokens. The
        // translator is still told the true count, so that entry arrives as a length of 0.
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
    // A null pointer with a count of 4 must be refused because of the pointer, as the count alone
    // looks plausible. This differs from the empty table entry, which passes a count of 0. The
    // output is captured to keep it off the console and is not checked.
    EXPECT_FALSE(d3d9::translate_shader(nullptr, 4, out));
    testing::internal::GetCapturedStdout();
}

// Programs the assembler writes but the models forbid, each rejected with one line.
struct InvalidProgram {
    // Besides labelling failures, the name selects a case: the test compares it with "setp with a
    // bad comparison" to decide whether to patch the tokens. Renaming that entry means changing
    // the comparison too.
    const char* name;
    // The text must assemble without error, because the refusal under test has to come from the
    // translator.
    const char* source;
};

// Several entries sit just past a limit or hide the error behind a step. The matrix case reads
// four consecutive constants from c221, that is c221 to c224, while c223 is the last pixel
// constant. The first recursion entry closes its cycle through two labels, l0 to l1 and back. In
// the break entry the caller's loop does not count for the subroutine.
const InvalidProgram kInvalidPrograms[] = {
    {"recursive subroutines", "ps_3_0\ncall l0\nmov oC0, c0\nret\nlabel l0\ncall l1\nret\nlabel l1\ncall l0\nret\n"},
    {"a subroutine calling itself", "vs_2_0\ncall l4\nret\nlabel l4\ncall l4\nret\n"},
    {"call of a missing label", "ps_2_x\ncall l3\nmov oC0, c0\n"},
    {"label inside a block", "ps_3_0\ndefb b0, true\nif b0\nlabel l0\nret\nendif\n"},
    {"label defined twice", "ps_2_x\nret\nlabel l1\nret\nlabel l1\nret\n"},
    {"instruction after the closing ret", "ps_2_x\nmov oC0, c0\nret\nmov oC0, c1\n"},
    {"break in a subroutine outside its own loop",
     "ps_3_0\ndefi i0, 2, 0, 1, 0\nloop aL, i0\ncall l0\nendloop\nmov oC0, c0\nret\nlabel l0\nbreak\nret\n"},
    {"breakp outside a loop", "ps_2_x\nsetp_gt p0, c0, c1\nbreakp p0.x\n"},
    {"predicated rep", "ps_2_x\ndefi i0, 2, 0, 0, 0\nsetp_gt p0, c0, c1\n(p0) rep i0\nendrep\n"},
    {"texkill in a vertex shader", "vs_2_0\ntexkill r0\n"},
    {"dsx in a vertex shader", "vs_3_0\ndsx r0, c0\n"},
    {"texldd in a vertex shader", "vs_3_0\ndcl_2d s0\ntexldd r0, c0, s0, c1, c2\n"},
    {"texldl before model 3", "ps_2_x\ndcl_2d s0\ntexldl r0, c0, s0\n"},
    {"vertex sampler before model 3", "vs_2_x\ndcl_2d s0\n"},
    {"vertex sampler 4", "vs_3_0\ndcl_cube s4\n"},
    {"relative input before model 3", "vs_2_0\ndefi i0, 2, 0, 1, 0\nloop aL, i0\nmov r0, v[aL + 0]\nendloop\n"},
    {"vPos before model 3", "ps_2_x\nmov oC0, vPos\n"},
    {"vFace in a vertex shader", "vs_3_0\nmov r0, vFace\n"},
    {"predicate before model 2.x", "vs_2_0\nsetp_gt p0, c0, c1\n"},
    {"if on an integer register", "ps_3_0\nif i0\nendif\n"},
    {"callnz on a float register", "ps_3_0\ncallnz l0, c0\nret\nlabel l0\nret\n"},
    {"matrix running past the register file", "ps_2_0\nm4x4 r0, c0, c221\n"},
    {"setp with a bad comparison", "ps_2_x\nsetp_gt p0, c0, c1\n"},
};

// Checks rules about meaning rather than length, so the tokens go straight from the vector to the
// translator without the buffer that the tests above use.
TEST(TranslatorBounds, ProgramsTheModelsForbidAreRejectedWithOneLine) {
    for (const InvalidProgram& c : kInvalidPrograms) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> tokens = assemble_text(c.source);
        ASSERT_FALSE(tokens.empty());
        if (std::string(c.name) == "setp with a bad comparison") {
            // Index 0 holds the version token, so index 1 is the setp instruction. Bits 16 to 23
            // are cleared and set to 7, outside the range 1 to 6 that names comparisons:
            // 0x0301005E would become 0x0307005E. The opcode and length bits stay as they were,
            // leaving the comparison as the one thing changed.
            tokens[1] = (tokens[1] & ~0x00FF0000u) | (7u << 16);
        }
        d3d9::TranslatedShader out;
        testing::internal::CaptureStdout();
        const bool translated = d3d9::translate_shader(tokens.data(), tokens.size(), out);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(translated);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

// The counterpart to the malformed table: the base program that many of its entries alter must
// itself translate, or their refusal could have another cause. The version token 0xFFFF0200 gives
// the pixel stage, major 2 and minor 0.
TEST(TranslatorBounds, ValidHandMadeProgramIsAccepted) {
    const std::uint32_t tokens[] = {0xFFFF0200u, 0x02000001u, 0x800F0800u, 0xA0E40000u, 0x0000FFFFu};
    d3d9::TranslatedShader out;
    ASSERT_TRUE(d3d9::translate_shader(tokens, 5, out));
    EXPECT_EQ(out.stage, d3d9::ShaderStage::Pixel);
    EXPECT_EQ(out.major, 2);
    EXPECT_EQ(out.minor, 0);
    // Follows one instruction through to the output: mov oC0, c0 becomes an assignment from
    // ps_c[0] to d3d9_color0.
    EXPECT_NE(out.glsl.find("d3d9_color0 = ps_c[0];"), std::string::npos) << out.glsl;
}

// An instruction of another model fails the translation with a line naming
// it, every time: nothing of models 2 and 3 is left unsupported, so there is no
// "known unsupported" case to report only once.
TEST(TranslatorBounds, InstructionsOfOtherModelsAreRejectedByName) {
    // ps_2_0: texbem t0, t1; mov oC0, c0
    const std::vector<std::uint32_t> texbem = {0xFFFF0200u, 0x02000043u, 0xB00F0000u, 0xB0E40001u,
                                               0x02000001u, 0x800F0800u, 0xA0E40000u, 0x0000FFFFu};
    d3d9::TranslatedShader out;
    // One capture covers both calls, so the log holds their output in order. Reporting the
    // instruction just once would leave a single line and fail the comparison.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(d3d9::translate_shader(texbem.data(), texbem.size(), out));
    EXPECT_FALSE(d3d9::translate_shader(texbem.data(), texbem.size(), out));
    const std::string log = testing::internal::GetCapturedStdout();
    // Exact equality also rules out any additional diagnostic, such as one for the valid mov that
    // follows texbem.
    EXPECT_EQ(log,
              "Shader translator: instruction texbem does not exist in ps_2_0\n"
              "Shader translator: instruction texbem does not exist in ps_2_0\n");
}

}  // namespace translator_bounds_test
