// Effect parameter tables and their pool, the constant table of a shader
// program, and the walk over a program's tokens. Programs sit at the very end
// of readable memory, before a page that cannot be read, so that any read
// past them fails the test instead of passing unnoticed.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "render/effects.h"
#include "runtime/object_pool.h"
#include "tools/shader_assembler.h"

namespace effects_params_test {

// Tokens copied to the end of a readable mapping; the next page is not readable.
class GuardedTokens {
public:
    explicit GuardedTokens(const std::vector<std::uint32_t>& tokens) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t bytes = tokens.size() * 4;
        pages_ = (bytes + page - 1) / page + 1;
        size_ = pages_ * page;
        base_ = static_cast<std::uint8_t*>(mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        std::uint8_t* guard = base_ + size_ - page;
        mprotect(guard, page, PROT_NONE);
        data_ = reinterpret_cast<std::uint32_t*>(guard - bytes);
        std::memcpy(data_, tokens.data(), bytes);
        count_ = tokens.size();
    }
    ~GuardedTokens() { munmap(base_, size_); }
    GuardedTokens(const GuardedTokens&) = delete;
    GuardedTokens& operator=(const GuardedTokens&) = delete;

    const std::uint32_t* data() const { return data_; }
    std::size_t count() const { return count_; }

private:
    std::uint8_t* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pages_ = 0;
    std::uint32_t* data_ = nullptr;
    std::size_t count_ = 0;
};

std::vector<std::uint32_t> assemble(const char* source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error;
    return tokens;
}

constexpr const char* kProgram = R"(ps_3_0
const sampler2D texture : s0
const sampler2D background_texture : s1
const float4 color : c2
const float3x2 skew[2] : c8
const float2 offsets[3] : c12
const bool enabled : b3
dcl_texcoord0 v0
dcl_2d s0
texld r0, v0, s0
mul oC0, r0, c2
)";

TEST(EffectParamsTable, ThirtyTwoKeysFillItAndTheThirtyThirdIsDropped) {
    EffectParams* params = alloc_effect_params();
    for (const auto& slot : params->slots) {
        EXPECT_EQ(slot.key, -1);
    }
    for (int key = 0; key < EffectParams::kSlots; ++key) {
        params->set(key * 7, key + 0.5);
    }
    params->set(1000, 9.0);
    EXPECT_FALSE(params->has(1000));
    EXPECT_EQ(params->get(1000), 0.0);
    params->set(31 * 7, -4.0);  // a key already there is still replaced
    EXPECT_EQ(params->get(31 * 7), -4.0);
    EXPECT_EQ(params->get(7), 1.5);
    free_effect_params(params);
    free_effect_params(nullptr);
}

// Lookups stop at the first free slot: slots are never freed one by one.
TEST(EffectParamsTable, LookupStopsAtTheFirstFreeSlot) {
    EffectParams params;
    params.slots[1] = {5, 2.0};
    EXPECT_FALSE(params.has(5));
    params.set(5, 3.0);  // lands in slot 0
    EXPECT_EQ(params.slots[0].key, 5);
    EXPECT_EQ(params.get(5), 3.0);
}

// Blocks come from batches of 32, then 64, ...; a block given back comes out
// again with every key free.
TEST(EffectParamsTable, PoolGrowsInDoublingBatchesAndClearsReusedBlocks) {
    ObjectPool<EffectParams>& pool = ObjectPool<EffectParams>::instance();
    std::vector<EffectParams*> taken;
    const int total = pool.total();
    const int first_batch = pool.next_chunk();
    for (int i = pool.free_count(); i >= 0; --i) {
        taken.push_back(alloc_effect_params());
    }
    EXPECT_EQ(pool.total(), total + first_batch);
    EXPECT_EQ(pool.next_chunk(), first_batch * 2);
    EffectParams* last = taken.back();
    last->set(3, 1.0);
    free_effect_params(last);
    EffectParams* again = alloc_effect_params();
    EXPECT_EQ(again, last);
    EXPECT_FALSE(again->has(3));
    EXPECT_EQ(again->slots[0].key, -1);
    taken.back() = again;
    for (EffectParams* p : taken) {
        free_effect_params(p);
    }
}

// A key names the same parameter in every effect, and every parameter of a
// shader has a register of its own.
TEST(EffectTable, KeysNameOneParameterEverywhere) {
    std::map<int, std::string> names;
    for (int asset = 0; asset < kShaderCount; ++asset) {
        const Shader& shader = shader_for_asset(asset);
        EXPECT_LE(shader.parameters.size(), static_cast<std::size_t>(Shader::kMaxParameters));
        for (const EffectParameter& p : shader.parameters) {
            if (p.key < 0) {
                continue;
            }
            auto [it, added] = names.emplace(p.key, p.name);
            EXPECT_EQ(it->second, p.name) << "key " << p.key;
        }
    }
    EXPECT_EQ(names[106], "fCoeff");
    EXPECT_EQ(names[43], "magnification");
    EXPECT_EQ(names[122], "background_offset");
    // Effects 6 and 7, 8 and 9 share their shader; 27 and ids outside 1..50 have none.
    EXPECT_EQ(effect_info(6).shader, effect_info(7).shader);
    EXPECT_EQ(effect_info(8).shader, effect_info(9).shader);
    for (int id : {-1, 0, 27, 51}) {
        EXPECT_EQ(effect_info(id).shader, -1) << id;
    }
}

TEST(ConstantTableParse, ReadsEveryEntryOfTheTable) {
    const auto tokens = assemble(kProgram);
    GuardedTokens guarded(tokens);
    ConstantTable table;
    table.parse(guarded.data(), guarded.count());
    struct Want {
        const char* name;
        int set, index, count, rows, columns, elements;
        std::int64_t bytes;
    };
    const Want want[] = {
        {"texture", 3, 0, 1, 1, 1, 1, 4},   {"background_texture", 3, 1, 1, 1, 1, 1, 4},
        {"color", 2, 2, 1, 1, 4, 1, 16},    {"skew", 2, 8, 4, 3, 2, 2, 48},
        {"offsets", 2, 12, 3, 1, 2, 3, 24}, {"enabled", 0, 3, 1, 1, 1, 1, 4},
    };
    ASSERT_EQ(table.entries.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const ShaderConstant& got = table.entries[i];
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(got.name, want[i].name);
        EXPECT_EQ(got.register_set, want[i].set);
        EXPECT_EQ(got.register_index, want[i].index);
        EXPECT_EQ(got.register_count, want[i].count);
        EXPECT_EQ(got.rows, want[i].rows);
        EXPECT_EQ(got.columns, want[i].columns);
        EXPECT_EQ(got.elements, want[i].elements);
        EXPECT_EQ(got.bytes, want[i].bytes);
        EXPECT_EQ(got.struct_members, 0);
    }
    // Names match exactly: same length, same bytes.
    EXPECT_EQ(table.find("offsets"), 12);
    EXPECT_EQ(table.find("texture"), 0);
    EXPECT_EQ(table.find("Color"), -1);
    EXPECT_EQ(table.find("colo"), -1);
    EXPECT_EQ(table.find("colors"), -1);
    // A new parse starts from an empty table.
    const auto plain = assemble("ps_2_0\nmov oC0, c0\n");
    table.parse(plain.data(), plain.size());
    EXPECT_TRUE(table.entries.empty());
    EXPECT_EQ(table.find("texture"), -1);
}

// Offsets and lengths inside the table are checked against the block and
// the program: a damaged table yields the entries before the damage, and
// nothing is read outside the program.
TEST(ConstantTableParse, DamagedTablesAreReadWithinTheirBounds) {
    const auto good = assemble(kProgram);
    // tokens[1] is the comment, [2] "CTAB", [3..] the block: Size [3],
    // Constants [6], ConstantInfo [7]; entry 0 at block offset 28 = [10]
    // (Name [10], TypeInfo [13]), entry 1 at [15].
    ASSERT_EQ(good[2], 0x42415443u);
    const std::uint32_t comment_length = (good[1] >> 16) & 0x7fff;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        std::size_t keep;  // tokens kept from the start; 0: all
        std::size_t entries;
    };
    const Case cases[] = {
        {"size field not 28", 3, 27, 0, 0},
        {"comment longer than the program", 1, 0xfffeu | (0x7fffu << 16), 0, 6},
        {"program ends inside the table", 0, 0, 3 + comment_length / 2, 0},
        {"program ends after the fourcc", 0, 0, 3, 0},
        {"constant count beyond the block", 6, 0xffffffffu, 0, 6},
        {"entries outside the block", 7, 0xfffffff0u, 0, 0},
        {"first name outside the block", 10, 0x00ffffffu, 0, 0},
        {"second type outside the block", 18, 0xfffffff8u, 0, 1},
        {"end token before the table", 1, 0x0000ffffu, 0, 0},
        {"comment that is not a table", 2, 0x12345678u, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> tokens = good;
        if (c.at != 0) {
            tokens[c.at] = c.value;
        }
        if (c.keep != 0) {
            tokens.resize(c.keep);
        }
        GuardedTokens guarded(tokens);
        ConstantTable table;
        table.parse(guarded.data(), guarded.count());
        EXPECT_GE(table.entries.size(), c.entries);
        if (c.entries == 0) {
            EXPECT_TRUE(table.entries.empty());
        }
        if (!table.entries.empty()) {
            EXPECT_EQ(table.entries[0].name, "texture");
        }
    }
}

TEST(ShaderProgramLength, FindsTheEndWithinTheTokensOnly) {
    const auto program = assemble(kProgram);
    {
        GuardedTokens guarded(program);
        EXPECT_EQ(shader_program_length(guarded.data(), guarded.count()), program.size());
    }
    // Without its end token, the walk stops at the end of what there is.
    std::vector<std::uint32_t> cut(program.begin(), program.end() - 1);
    GuardedTokens guarded_cut(cut);
    EXPECT_EQ(shader_program_length(guarded_cut.data(), guarded_cut.count()), 0u);
    // An instruction whose length runs past the end.
    std::vector<std::uint32_t> long_instruction = {0xffff0200u, 0x0f000001u, 0x0000ffffu};
    GuardedTokens guarded_long(long_instruction);
    EXPECT_EQ(shader_program_length(guarded_long.data(), guarded_long.count()), 0u);
    EXPECT_EQ(shader_program_length(nullptr, 0), 0u);
}

}  // namespace effects_params_test
