/*
 * Drives tools::assemble_shader with Direct3D 9 shader assembly text and checks the token stream
 * or the error it gives back. Tests that expect success go through one helper, which turns source
 * into tokens. Single statements are compared with a hand-written table, and constant declarations
 * are checked by decoding the CTAB comment block from the tokens with a small reader. That reader
 * shares no code with the assembler, so a layout mistake can't cancel itself out. The failure test
 * calls the assembler directly, because it also inspects the error text and the output vector.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/shader_assembler.h"

namespace shader_assembler_test {

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void.
// A failed assembly is therefore recorded, with the error and the source, and the caller still
// gets whatever is in tokens. Callers must check the size before indexing.
std::vector<std::uint32_t> assemble_ok(const std::string& source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error << "\n" << source;
    return tokens;
}

// One statement assembled alone under a given version. The version matters to the encoding: sgn
// takes three sources under vs_2_0 and one under vs_3_0, so its length nibble is 4 in one row and
// 2 in the other.
struct EncodingCase {
    const char* version;
    const char* statement;
    // Excludes the version token and the end token. In an instruction token the low 16 bits are
    // the opcode and bits 24-27 count the tokens that follow, so 0x03000002 is add with three
    // operands. For "add_pp r0.xy, -r1.wzyx, c2.x" the destination 0x80230000 holds write mask 3
    // (xy) and the _pp bit in the 2, while the source 0x811B0001 holds negate in the 1, swizzle
    // 0x1B for wzyx and register 1. A relative index or a predicate adds a token of its own, which
    // the length includes.
    std::vector<std::uint32_t> tokens;  // the statement's tokens
};

// Encodings as Direct3D 9 defines them, written out by hand.
const EncodingCase kEncodings[] = {
    {"ps_2_0", "mov oC0, r0", {0x02000001, 0x800F0800, 0x80E40000}},
    {"ps_2_0", "texld r0, t0, s0", {0x03000042, 0x800F0000, 0xB0E40000, 0xA0E40800}},
    {"ps_2_0", "texldp r0, t0, s0", {0x03010042, 0x800F0000, 0xB0E40000, 0xA0E40800}},
    {"ps_2_0", "texldb r0, t0, s0", {0x03020042, 0x800F0000, 0xB0E40000, 0xA0E40800}},
    {"ps_2_0", "dcl_2d s0", {0x0200001F, 0x90000000, 0xA00F0800}},
    {"ps_2_0", "dcl t0.xy", {0x0200001F, 0x80000000, 0xB0030000}},
    {"ps_2_0", "dcl v1", {0x0200001F, 0x80000000, 0x900F0001}},
    {"ps_2_0", "def c3, 1.0, 0, -2, 0.5", {0x05000051, 0xA00F0003, 0x3F800000, 0x00000000, 0xC0000000, 0x3F000000}},
    {"ps_2_0", "mul_sat r0, r0, v0", {0x03000005, 0x801F0000, 0x80E40000, 0x90E40000}},
    {"ps_2_0", "add_pp r0.xy, -r1.wzyx, c2.x", {0x03000002, 0x80230000, 0x811B0001, 0xA0000002}},
    {"ps_2_0", "mad r0.w, r1.xy, c0.rgba, -r2", {0x04000004, 0x80080000, 0x80540001, 0xA0E40000, 0x81E40002}},
    {"ps_2_0", "sincos r0.xy, r1.x, c0, c1", {0x04000025, 0x80030000, 0x80000001, 0xA0E40000, 0xA0E40001}},
    {"ps_2_0", "cmp r0, -r1.w, c0, c1", {0x04000058, 0x800F0000, 0x81FF0001, 0xA0E40000, 0xA0E40001}},
    {"ps_2_0", "dp2add r0.x, r1, r2, c0.z", {0x0400005A, 0x80010000, 0x80E40001, 0x80E40002, 0xA0AA0000}},
    {"ps_3_0", "mov r0, r1_abs", {0x02000001, 0x800F0000, 0x8BE40001}},
    {"ps_3_0", "mov r0, -r1_abs.y", {0x02000001, 0x800F0000, 0x8C550001}},
    {"ps_3_0", "dcl_texcoord2_centroid v3.xy", {0x0200001F, 0x80020005, 0x90430003}},
    {"ps_3_0", "mov oDepth, r0.x", {0x02000001, 0x900F0800, 0x80000000}},
    {"ps_3_0", "defi i1, 3, 0, -1, 0", {0x05000030, 0xF00F0001, 3, 0, 0xFFFFFFFF, 0}},
    {"ps_3_0", "defb b2, true", {0x0200002F, 0xE00F0802, 1}},
    {"ps_3_0", "if b0", {0x01000028, 0xE0E40800}},
    {"ps_3_0", "if !b1", {0x01000028, 0xEDE40801}},
    {"ps_3_0", "if_gt r0.x, c0.x", {0x02010029, 0x80000000, 0xA0000000}},
    {"ps_3_0", "break_le r0.y, c1.y", {0x0206002D, 0x80550000, 0xA0550001}},
    {"ps_3_0", "rep i0", {0x01000026, 0xF0E40000}},
    {"ps_3_0", "loop aL, i1", {0x0200001B, 0xF0E40800, 0xF0E40001}},
    {"ps_3_0", "mov r0, c[aL + 2]", {0x03000001, 0x800F0000, 0xA0E42002, 0xF0000800}},
    {"ps_3_0", "texldl r0, v0, s1", {0x0300005F, 0x800F0000, 0x90E40000, 0xA0E40801}},
    {"ps_3_0", "else", {0x0000002A}},
    {"ps_3_0", "endif", {0x0000002B}},
    {"ps_3_0", "endrep", {0x00000027}},
    {"ps_3_0", "endloop", {0x0000001D}},
    {"ps_3_0", "break", {0x0000002C}},
    {"vs_2_0", "dcl_position v0", {0x0200001F, 0x80000000, 0x900F0000}},
    {"vs_2_0", "dcl_texcoord1 v3", {0x0200001F, 0x80010005, 0x900F0003}},
    {"vs_2_0", "mov oPos, v0", {0x02000001, 0xC00F0000, 0x90E40000}},
    {"vs_2_0", "mov oFog, v0.x", {0x02000001, 0xC00F0001, 0x90000000}},
    {"vs_2_0", "mov oD1, v1", {0x02000001, 0xD00F0001, 0x90E40001}},
    {"vs_2_0", "mov oT3.xy, v2", {0x02000001, 0xE0030003, 0x90E40002}},
    {"vs_2_0", "mova a0.x, c0.x", {0x0200002E, 0xB0010000, 0xA0000000}},
    {"vs_2_0", "mov r0, c[a0.x + 4]", {0x03000001, 0x800F0000, 0xA0E42004, 0xB0000000}},
    {"vs_2_0", "mov r0, c2[a0.w]", {0x03000001, 0x800F0000, 0xA0E42002, 0xB0FF0000}},
    {"vs_2_0", "dp4 r0.x, v0, c0", {0x03000009, 0x80010000, 0x90E40000, 0xA0E40000}},
    {"vs_3_0", "dcl_color1 o2", {0x0200001F, 0x8001000A, 0xE00F0002}},
    {"vs_3_0", "sincos r0.xy, r1.x", {0x02000025, 0x80030000, 0x80000001}},
    {"vs_3_0", "nop", {0x00000000}},
    {"ps_2_0", "dcl_cube s1", {0x0200001F, 0x98000000, 0xA00F0801}},
    {"ps_2_0", "dcl_volume s2", {0x0200001F, 0xA0000000, 0xA00F0802}},
    {"ps_2_0", "texkill r2", {0x01000041, 0x800F0002}},
    {"ps_2_0", "m3x2 r0.xy, t1, c4", {0x03000018, 0x80030000, 0xB0E40001, 0xA0E40004}},
    {"ps_2_x", "setp_gt p0, r0, c0", {0x0301005E, 0xB00F1000, 0x80E40000, 0xA0E40000}},
    {"ps_2_x", "(p0.x) add r0, r1, c0", {0x14000002, 0x800F0000, 0xB0001000, 0x80E40001, 0xA0E40000}},
    {"ps_2_x", "(!p0) texld r0, t0, s0", {0x14000042, 0x800F0000, 0xBDE41000, 0xB0E40000, 0xA0E40800}},
    {"ps_2_x", "breakp !p0.y", {0x01000060, 0xBD551000}},
    {"ps_2_x", "if p0.z", {0x01000028, 0xB0AA1000}},
    {"ps_2_x", "call l0", {0x01000019, 0xA0E41000}},
    {"ps_2_x", "callnz l2, !p0.w", {0x0200001A, 0xA0E41002, 0xBDFF1000}},
    {"ps_2_x", "label l2", {0x0100001E, 0xA0E41002}},
    {"ps_2_x", "ret", {0x0000001C}},
    {"ps_2_x", "dsy r0, r1", {0x0200005C, 0x800F0000, 0x80E40001}},
    {"ps_2_x", "texldd r0, t0, s0, c0, c1", {0x0500005D, 0x800F0000, 0xB0E40000, 0xA0E40800, 0xA0E40000, 0xA0E40001}},
    {"ps_3_0", "dcl vPos.xy", {0x0200001F, 0x80000000, 0x90031000}},
    {"ps_3_0", "dcl vFace", {0x0200001F, 0x80000000, 0x900F1001}},
    {"ps_3_0", "mov r0, v[aL + 1]", {0x03000001, 0x800F0000, 0x90E42001, 0xF0000800}},
    {"vs_2_0", "m4x4 oPos, v0, c4", {0x03000014, 0xC00F0000, 0x90E40000, 0xA0E40004}},
    {"vs_2_0", "sgn r0, r1, r2, r3", {0x04000022, 0x800F0000, 0x80E40001, 0x80E40002, 0x80E40003}},
    {"vs_2_0", "lit r0, r1", {0x02000010, 0x800F0000, 0x80E40001}},
    {"vs_2_0", "expp r0, r1.x", {0x0200004E, 0x800F0000, 0x80000001}},
    {"vs_3_0", "sgn r0, r1", {0x02000022, 0x800F0000, 0x80E40001}},
    {"vs_3_0", "mov o[aL + 2].xy, r0", {0x03000001, 0xE0032002, 0xF0000800, 0x80E40000}},
};

TEST(ShaderAssembler, EncodesEachStatementAsDirect3DDefinesIt) {
    for (const EncodingCase& c : kEncodings) {
        // Names the version and statement in each failure inside this iteration, including one
        // raised within assemble_ok; the token comparisons alone would not say which row failed.
        SCOPED_TRACE(std::string(c.version) + ": " + c.statement);
        const std::vector<std::uint32_t> tokens = assemble_ok(std::string(c.version) + "\n" + c.statement + "\n");
        // The two extra tokens are the version in front and the end marker behind. This has to be
        // fatal because the loop below indexes tokens by the expected count; a mismatch ends the
        // whole test, so later rows are not run.
        ASSERT_EQ(tokens.size(), c.tokens.size() + 2);
        for (std::size_t i = 0; i < c.tokens.size(); ++i) {
            // The offset of one skips the version token. The index is printed before std::hex
            // takes effect, so it stays decimal while the token value is in hex.
            EXPECT_EQ(tokens[i + 1], c.tokens[i]) << "token " << i << std::hex << ": 0x" << tokens[i + 1];
        }
        EXPECT_EQ(tokens.back(), 0x0000FFFFu);
    }
}

TEST(ShaderAssembler, VersionTokens) {
    // The upper half tells vertex (0xFFFE) from pixel (0xFFFF) shaders, and the lower half holds
    // major and minor version, with the _x profiles using minor 1. The VS_3_0 row also pins that
    // version names are matched without regard to case.
    const std::pair<const char*, std::uint32_t> versions[] = {
        {"vs_2_0", 0xFFFE0200}, {"vs_2_x", 0xFFFE0201}, {"VS_3_0", 0xFFFE0300},
        {"ps_2_0", 0xFFFF0200}, {"ps_2_x", 0xFFFF0201}, {"ps_3_0", 0xFFFF0300},
    };
    for (const auto& [name, token] : versions) {
        // Puts a // comment, a blank line and indentation before the version, a ; comment after
        // it, and no final newline. None of these may produce a token, so exactly the version and
        // end tokens remain.
        const std::vector<std::uint32_t> tokens = assemble_ok(std::string("// leading comment\n\n  ") + name + "  ; note");
        ASSERT_EQ(tokens.size(), 2u) << name;
        EXPECT_EQ(tokens[0], token) << name;
        EXPECT_EQ(tokens[1], 0x0000FFFFu);
    }
}

// The constant table read back the way the effect code reads it: walk the
// tokens after the version, find the "CTAB" comment, then the header and the
// 20-byte entries with their type descriptions.
struct TableEntry {
    // Entries are built by position, both in the reader and in the expected list, so reordering
    // these fields means changing both. The numeric fields are int to match what the reader's u16
    // returns, which avoids narrowing in the braces.
    std::string name;
    int register_set;
    int register_index;
    int register_count;
    int rows;
    int columns;
    int elements;
    int struct_members;
};

struct ReadTable {
    // Stays false when there is no CTAB comment, when the block is shorter than its header, or
    // when the header's size field is wrong; the other fields then keep their defaults.
    bool found = false;
    std::uint32_t version = 0;
    std::string creator;
    std::string target;
    std::vector<TableEntry> entries;
};

// The block pointer refers into the caller's vector, but strings and numbers are copied out, so
// the result may outlive the tokens. That lets a caller pass a temporary.
ReadTable read_constant_table(const std::vector<std::uint32_t>& tokens) {
    ReadTable table;
    std::size_t at = 1;
    const std::uint8_t* block = nullptr;
    std::size_t block_size = 0;
    while (at < tokens.size()) {
        const std::uint32_t t = tokens[at];
        if (t == 0x0000FFFF) return table;
        if ((t & 0xFFFF) == 0xFFFE) {
            // A comment token has 0xFFFE in its low half and its payload length, in tokens, in
            // bits 16-30. For example, 0x0003FFFE is followed by three tokens, so skipping it
            // moves the position by four.
            const std::size_t length = (t >> 16) & 0x7FFF;
            // The constant is "CTAB" read as a little-endian word. Requiring a length of at least
            // one also keeps the size computed below from wrapping under zero.
            if (length >= 1 && at + 1 < tokens.size() && tokens[at + 1] == 0x42415443) {
                block = reinterpret_cast<const std::uint8_t*>(&tokens[at + 2]);
                // Table offsets count from the byte after the CTAB tag, so the tag's four bytes
                // are left out of the size. A payload of eight tokens gives 28 bytes, just enough
                // for the header.
                block_size = length * 4 - 4;
                break;
            }
            at += 1 + length;
            continue;
        }
        ++at;
    }
    if (!block || block_size < 28) return table;
    // Assembles values from single bytes, so neither the host's byte order nor the alignment of an
    // offset matters for this step.
    auto u16 = [&](std::size_t offset) { return static_cast<int>(block[offset] | (block[offset + 1] << 8)); };
    auto u32 = [&](std::size_t offset) {
        return static_cast<std::uint32_t>(u16(offset)) | (static_cast<std::uint32_t>(u16(offset + 2)) << 16);
    };
    // Stops at the terminating zero or at the end of the block, whichever comes first; an offset
    // beyond the block gives an empty string.
    auto text = [&](std::size_t offset) {
        std::string s;
        while (offset < block_size && block[offset]) s += static_cast<char>(block[offset++]);
        return s;
    };
    // The header's first field is its own size, so a different value means the remaining offsets
    // can't be relied on.
    if (u32(0) != 28) return table;
    table.found = true;
    table.creator = text(u32(4));
    table.version = u32(8);
    table.target = text(u32(24));
    const std::uint32_t count = u32(12);
    const std::uint32_t info = u32(16);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries are packed one after another, so the third one (i = 2) starts 40 bytes past
        // info.
        const std::size_t e = info + 20 * i;
        // An entry stores the offset of its type description, not the description itself; rows,
        // columns, elements and members are read through this second step.
        const std::size_t type = u32(e + 12);
        table.entries.push_back({text(u32(e)), u16(e + 4), u16(e + 6), u16(e + 8), u16(type + 4), u16(type + 6),
                                 u16(type + 8), u16(type + 10)});
    }
    return table;
}

TEST(ShaderAssembler, ConstantTableReadsBackByName) {
    // Most of these constants are never used by the instructions, yet all nine must appear in the
    // table, in declaration order. The version sits on the raw string's opening line so that it is
    // the first line of the source.
    const std::vector<std::uint32_t> tokens = assemble_ok(R"(ps_3_0
const sampler2D texture : s0
const sampler2D background_texture : s1
const float4 color : c2
const float fCoeff : c3
const float4x4 world : c4
const float3x2 skew[2] : c8
const float2 offsets[3] : c12
const int4 counts : i1
const bool enabled : b3
dcl_texcoord0 v0
dcl_2d s0
texld r0, v0, s0
mul oC0, r0, c2
)");
    // Register counts depend on shape: float3x2 skew[2] takes one register per column, so 2
    // columns times 2 elements gives 4, while float2 offsets[3] takes one per element, giving 3.
    const ReadTable table = read_constant_table(tokens);
    ASSERT_TRUE(table.found);
    EXPECT_EQ(table.version, 0xFFFF0300u);
    EXPECT_EQ(table.target, "ps_3_0");
    EXPECT_FALSE(table.creator.empty());
    // name, register set (0 bool, 1 int4, 2 float4, 3 sampler), index, count, rows, columns, elements, members
    const TableEntry expected[] = {
        {"texture", 3, 0, 1, 1, 1, 1, 0},    {"background_texture", 3, 1, 1, 1, 1, 1, 0},
        {"color", 2, 2, 1, 1, 4, 1, 0},      {"fCoeff", 2, 3, 1, 1, 1, 1, 0},
        {"world", 2, 4, 4, 4, 4, 1, 0},      {"skew", 2, 8, 4, 3, 2, 2, 0},
        {"offsets", 2, 12, 3, 1, 2, 3, 0},   {"counts", 1, 1, 1, 1, 4, 1, 0},
        {"enabled", 0, 3, 1, 1, 1, 1, 0},
    };
    // Fatal because the loop indexes both lists by the expected count.
    ASSERT_EQ(table.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TableEntry& got = table.entries[i];
        const TableEntry& want = expected[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.register_set, want.register_set);
        EXPECT_EQ(got.register_index, want.register_index);
        EXPECT_EQ(got.register_count, want.register_count);
        EXPECT_EQ(got.rows, want.rows);
        EXPECT_EQ(got.columns, want.columns);
        EXPECT_EQ(got.elements, want.elements);
        EXPECT_EQ(got.struct_members, want.struct_members);
    }
    // The program itself follows the table unchanged.
    const std::vector<std::uint32_t> bare = assemble_ok(R"(ps_3_0
dcl_texcoord0 v0
dcl_2d s0
texld r0, v0, s0
mul oC0, r0, c2
)");
    // Keeps the iterator arithmetic on the next line inside tokens.
    ASSERT_GE(tokens.size(), bare.size());
    // Compares everything after the version token of the bare program with the same number of
    // tokens at the tail of the full one. Aligning from the end avoids having to know how long the
    // table is.
    EXPECT_TRUE(std::equal(bare.begin() + 1, bare.end(), tokens.end() - static_cast<std::ptrdiff_t>(bare.size() - 1)));
}

TEST(ShaderAssembler, ProgramWithoutConstantsHasNoTable) {
    // Reading c0 is not enough to create a table; only a const declaration adds an entry, and
    // without one the block must be absent.
    EXPECT_FALSE(read_constant_table(assemble_ok("ps_2_0\nmov oC0, c0\n")).found);
}

TEST(ShaderAssembler, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"mov r0, r1", "line 1:"},
        {"ps_1_4\n", "line 1:"},
        {"ps_2_0\nfoo r0, r1", "line 2:"},
        {"ps_2_0\nmov r0", "line 2:"},
        {"ps_2_0\nmov r0, r1, r2", "line 2:"},
        {"ps_2_0\n\nmov q0, r1", "line 3:"},
        {"ps_2_0\nmov r0.yx, r1", "line 2:"},
        {"ps_2_0\nmov r0, r1.xyzwx", "line 2:"},
        {"ps_2_0\nmov r0, r1.q", "line 2:"},
        {"ps_2_0\nmov r0, r4096", "line 2:"},
        {"ps_2_0\nmov r0, a0", "line 2:"},
        {"vs_2_0\nmov r0, t0", "line 2:"},
        {"vs_2_0\nmov r0, c[r0.x + 1]", "line 2:"},
        {"vs_2_0\nmov r0, c[4]", "line 2:"},
        {"ps_2_0\ndef c0, 1, 2, three, 4", "line 2:"},
        {"ps_2_0\ndefb b0, maybe", "line 2:"},
        {"ps_2_0\nif_xx r0.x, c0.x", "line 2:"},
        {"ps_2_0\ndcl_sideways v0", "line 2:"},
        {"ps_2_0\nendif_sat", "line 2:"},
        {"ps_2_0\nconst float4 color", "line 2:"},
        {"ps_2_0\nconst float4 color : s0", "line 2:"},
        {"ps_2_0\nconst sampler2D texture : c0", "line 2:"},
        {"ps_2_0\nconst float5 color : c0", "line 2:"},
        {"ps_2_0\nconst float4 a : c0\nconst float b : c1\nconst float4 a : c2", "line 4:"},
        {"ps_2_0\nconst float4 bad-name : c0", "line 2:"},
        {"ps_2_0\nconst float4 list[0] : c0", "line 2:"},
        {"ps_2_x\n(p0 add r0, r1, c0", "line 2:"},
        {"ps_2_x\n(c0) add r0, r1, c0", "line 2:"},
        {"ps_2_x\n(p0) dcl t0", "line 2:"},
        {"ps_2_x\nsetp p0, r0, c0", "line 2:"},
        {"vs_3_0\nsgn r0, r1, r2", "line 2:"},
        {"vs_3_0\nmov r0, o[aL + 1]", "line 2:"},
        {"vs_3_0\nmov r[aL + 1], r1", "line 2:"},
    };
    for (const auto& [source, prefix] : cases) {
        // Starts with leftover values so that the final check proves a failed call empties the
        // vector, rather than merely not adding to it.
        std::vector<std::uint32_t> tokens = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(tools::assemble_shader(source, tokens, error)) << source;
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << source << " -> " << error;
        EXPECT_TRUE(tokens.empty()) << source;
    }
}

}  // namespace shader_assembler_test
