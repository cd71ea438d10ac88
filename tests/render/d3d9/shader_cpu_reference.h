/*
 * Executes a shader's token stream on ordinary C++ values. The caller fills a Machine with
 * constants, textures and inputs; run or run_quad then builds an Interpreter for that one call,
 * with one Lane of registers per Machine. The tokens are decoded into a list of Ops, jumps between
 * them are resolved, registers are loaded, the list is walked, and the results are copied back to
 * the Machine. A vertex program leaves its varyings in the Machine, so it has to run before the
 * pixel program that reads them from there. Failures come back as false with a text in the error
 * argument.
 */
#pragma once
// A CPU interpreter of Direct3D 9 shader bytecode for the translator's tests:
// it runs the same tokens the translator reads, so a drawn pixel can be
// compared with what the program should compute. It decodes the tokens on its
// own (raw bit positions, not the translator's tables) and follows the
// instruction definitions of the models directly, one register and component
// at a time.
//
// Pixel programs with dsx/dsy run on a 2x2 quad of pixels in lock step, as a
// GPU runs them: a derivative is the difference between neighbours of the
// quad (right minus left, lower row minus upper row). Control flow must then
// take the same path on the four pixels.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shader_reference {

using Vec4 = std::array<float, 4>;

// A texture of one level: 2D (depth 1, one face), a volume (slices) or a cube
// (six faces, +x -x +y -y +z -z). Texels are R, G, B, A bytes, face by face,
// slice by slice, top row first.
struct Texture {
    int width = 0;
    int height = 0;
    int depth = 1;
    int faces = 1;
    std::vector<std::uint8_t> rgba;

    Vec4 texel(int face, int x, int y, int z) const {
        // Coordinates off the texture take the nearest edge texel. Width and height must be at
        // least 1, since std::clamp needs a low bound no higher than the high one. The face is not
        // clamped, so it must be one the data holds.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        z = std::clamp(z, 0, depth - 1);
        // With a 2x2 cube, face 1, x 1, y 0, z 0 gives ((1 * 1 + 0) * 2 + 0) * 2 + 1 = texel 5, so
        // its bytes start at 20.
        const std::size_t at =
            ((((static_cast<std::size_t>(face) * depth + z) * height + y) * width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
    }

    // Point sampling with clamped edges, as the tests set up their textures.
    Vec4 sample(float u, float v, float w = 0.0f, int face = 0) const {
        // On a width of 4, u = 0.5 gives column 2 and u = 1.0 gives column 4, which texel() pulls
        // back to 3. Floor, unlike a plain cast, sends -0.1 to column -1 before the clamp. The
        // default w and face pick slice 0 of face 0, which is all a 2D texture has.
        return texel(face, static_cast<int>(std::floor(u * static_cast<float>(width))),
                     static_cast<int>(std::floor(v * static_cast<float>(height))),
                     static_cast<int>(std::floor(w * static_cast<float>(depth))));
    }

    // A cube lookup: the face of the direction's largest component, and the
    // face coordinates the models give each face.
    Vec4 sample_cube(float x, float y, float z) const {
        const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
        int face;
        float sc, tc, ma;
        // On equal magnitudes x wins over y and z, and y wins over z, so a diagonal direction
        // still gets one definite face. The direction must not be zero, because ma divides below.
        if (ax >= ay && ax >= az) {
            face = x >= 0 ? 0 : 1;
            sc = x >= 0 ? -z : z;
            tc = -y;
            ma = ax;
        } else if (ay >= az) {
            face = y >= 0 ? 2 : 3;
            sc = x;
            tc = y >= 0 ? z : -z;
            ma = ay;
        } else {
            face = z >= 0 ? 4 : 5;
            sc = z >= 0 ? x : -x;
            tc = -y;
            ma = az;
        }
        // Dividing by the largest component puts sc and tc in -1 to 1, and this moves them to 0 to
        // 1. Direction (2, -1, 0.5) picks face 0 with sc = -0.5, tc = 1, ma = 2, so u = 0.375 and
        // v = 0.75.
        return sample((sc / ma + 1.0f) * 0.5f, (tc / ma + 1.0f) * 0.5f, 0.0f, face);
    }
};

// Usage values of declarations.
constexpr std::uint32_t kPosition = 0;
constexpr std::uint32_t kTexcoord = 5;
constexpr std::uint32_t kColor = 10;

using Semantic = std::pair<std::uint32_t, unsigned>;  // usage, index

// Everything a program exchanges with its caller. One Machine can carry a vertex run and then a
// pixel run; constants are read afresh at the start of each run, so they must be those of the
// stage about to run.
struct Machine {
    std::array<Vec4, 256> c{};
    std::array<std::array<int, 4>, 16> i{};
    std::array<bool, 16> b{};
    // Each unit a program samples must point at a texture that outlives the run; the pointer is
    // followed without a test. Vertex programs use the separate vertex_samplers array.
    std::array<const Texture*, 16> samplers{};
    std::array<const Texture*, 4> vertex_samplers{};
    // Vertex stage inputs by usage.
    Vec4 position{0, 0, 0, 1};
    Vec4 color{0, 0, 0, 1};
    std::array<Vec4, 2> texcoord{{{0, 0, 0, 1}, {0, 0, 0, 1}}};
    // Varyings by usage and index: written by the vertex stage, read by the
    // pixel stage; one never written reads 0.
    std::map<Semantic, Vec4> varyings;
    // Pixel stage: vPos and the sign of vFace.
    Vec4 vpos{};
    float face = 1.0f;
    // Results.
    Vec4 out_position{};
    Vec4 out_color0{};
    // Set by texkill and not reset by a run, so a Machine used again needs it cleared first.
    bool killed = false;
};

namespace detail {

// One decoded parameter. The token is kept whole because swizzle, modifier, write mask and
// saturate bits are picked out of it only when the parameter is used.
struct Param {
    std::uint32_t token = 0;
    std::uint32_t type = 0;
    unsigned index = 0;
    bool relative = false;
    std::uint32_t relative_token = 0;
};

// One instruction. It starts with only its header fields and raw tokens; link_blocks later fills
// dest, predicate, src and jump. The raw words stay because def, defi, defb and dcl carry plain
// data that is not in parameter form.
struct Op {
    std::uint32_t opcode = 0;
    std::uint32_t controls = 0;
    bool predicated = false;
    std::vector<std::uint32_t> raw;  // parameter tokens as stored
    bool has_dest = false;
    Param dest;
    Param predicate;
    std::vector<Param> src;
    std::size_t jump = 0;   // if/else: where to go when skipping; loops: their end
};

// The register type is split in the token: its low three bits sit at bits 28 to 30 and its high
// two at bits 11 and 12. For 0x30001000 that is 3 | 16 = 19, the predicate register.
inline std::uint32_t reg_type(std::uint32_t t) { return ((t >> 28) & 7u) | ((t >> 8) & 0x18u); }
// Two bits per position from bit 16 up, each naming a source component 0 to 3. A swizzle byte of
// 0xE4 is the identity x, y, z, w, and 0x55 reads y in all four positions.
inline unsigned swizzle_at(std::uint32_t token, int position) { return (token >> (16 + 2 * position)) & 3u; }

// A declared input or output register: which components of it (mask) belong to which usage and
// index. Two declarations may share a register with different masks.
struct Decl {
    unsigned reg = 0;
    std::uint32_t mask = 0;
    Semantic semantic{0xFF, 0};
};

// One pixel's (or the vertex's) registers.
struct Lane {
    Machine* m = nullptr;
    std::array<Vec4, 32> r{};
    std::array<Vec4, 16> v{};  // inputs
    std::array<Vec4, 3> rast{};
    std::array<Vec4, 2> attr{};
    std::array<Vec4, 12> out{};
    std::array<Vec4, 4> color_out{};
    std::array<int, 4> a0{};
    std::array<bool, 4> p0{};
    int aL = 0;
};

// Holds the decoded program and the lanes for a single run. Nothing resets ops_, labels_ or the
// declaration lists, so a second program needs a new object. At least one machine is required, and
// the machines must outlive the interpreter, which keeps only their pointers.
class Interpreter {
public:
    explicit Interpreter(std::vector<Machine*> machines) {
        for (Machine* m : machines) {
            Lane lane;
            lane.m = m;
            lanes_.push_back(lane);
        }
    }

    bool run(const std::vector<std::uint32_t>& tokens, std::string& error) {
        // The order matters: link_blocks needs the complete list because jumps are indices into
        // it, start needs the dest parameters that link_blocks decodes, and finish is skipped on
        // failure so that half-computed registers do not reach the Machine's results.
        if (!decode(tokens, error)) {
            return false;
        }
        link_blocks();
        start();
        if (!execute(error)) {
            return false;
        }
        finish();
        return true;
    }

private:
    bool decode(const std::vector<std::uint32_t>& tokens, std::string& error) {
        if (tokens.empty()) {
            error = "empty";
            return false;
        }
        // The first token is the version: 0xFFFE0300 is a vertex program of model 3, while other
        // high halves are taken as pixel programs. Stage and major version decide later which
        // registers exist and how inputs and results are mapped.
        vertex_ = (tokens[0] >> 16) == 0xFFFEu;
        major_ = static_cast<int>((tokens[0] >> 8) & 0xFF);
        std::size_t at = 1;
        while (at < tokens.size()) {
            const std::uint32_t t = tokens[at++];
            if (t == 0x0000FFFFu) {
                return true;
            }
            // A comment block keeps its length in bits 16 to 30, unlike an instruction, so it must
            // be recognised before the instruction fields are split. 0x0003FFFE skips three
            // tokens.
            if ((t & 0xFFFF) == 0xFFFE) {
                at += (t >> 16) & 0x7FFF;
                continue;
            }
            Op op;
            // 0x02000001 splits into opcode 1 with two parameter tokens. The controls byte holds
            // the comparison of ifc, breakc and setp, or the projection flag of texld. The
            // predicate flag is bit 28, just above the four length bits.
            op.opcode = t & 0xFFFF;
            op.controls = (t >> 16) & 0xFF;
            op.predicated = (t & 0x10000000u) != 0;
            const std::size_t length = (t >> 24) & 0xF;
            op.raw.assign(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                          tokens.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
            ops_.push_back(op);
        }
        error = "no end token";
        return false;
    }

    // Takes one parameter and moves the cursor past it. A relatively addressed one occupies two
    // tokens, the second naming the address register, so parameters cannot be found by counting
    // tokens.
    static Param param(const std::vector<std::uint32_t>& raw, std::size_t& at) {
        Param p;
        p.token = raw[at++];
        p.type = reg_type(p.token);
        p.index = p.token & 0x7FF;
        p.relative = (p.token & 0x2000) != 0;
        if (p.relative) {
            p.relative_token = raw[at++];
        }
        return p;
    }

    // Instructions that write no register.
    static bool writes_nothing(std::uint32_t opcode) {
        // Flow control and nop. For these opcodes all parameters become sources. Texkill (65) is
        // not listed: its only parameter is kept as dest although the register is read, and
        // compute relies on that.
        switch (opcode) {
            case 0: case 25: case 26: case 27: case 28: case 29: case 30: case 38: case 39:
            case 40: case 41: case 42: case 43: case 44: case 45: case 96:
                return true;
            default:
                return false;
        }
    }

    // Splits raw tokens into parameters and pairs block starts with their ends. The stack holds
    // the indices of blocks still open, so nested blocks close innermost first; the program must
    // be well nested, as the stack is used without a test for empty.
    void link_blocks() {
        std::vector<std::size_t> stack;
        for (std::size_t k = 0; k < ops_.size(); ++k) {
            Op& op = ops_[k];
            std::size_t at = 0;
            if (op.opcode == 31) {  // dcl: usage token, register
                at = 1;
                op.dest = param(op.raw, at);
                continue;
            }
            // Only the register is a parameter here. The words after it are constant data, and
            // parsing them could mistake a set bit for relative addressing.
            if (op.opcode == 81 || op.opcode == 48 || op.opcode == 47) {  // def, defi, defb
                op.dest = param(op.raw, at);
                continue;
            }
            op.has_dest = !writes_nothing(op.opcode);
            if (op.has_dest) {
                op.dest = param(op.raw, at);
            }
            // The predicate's token stands between the destination and the sources, so it has to
            // be taken at exactly this point.
            if (op.predicated) {
                op.predicate = param(op.raw, at);
            }
            while (at < op.raw.size()) {
                op.src.push_back(param(op.raw, at));
            }
            switch (op.opcode) {
                case 40: case 41: case 38: case 27:  // if, ifc, rep, loop
                    stack.push_back(k);
                    break;
                case 42:  // else
                    // The if now leads to this else, and the else takes its place on the stack so
                    // that endif fills in the else's own jump. With if at 3, else at 6 and endif
                    // at 9, op 3 jumps to 6 and op 6 to 9.
                    ops_[stack.back()].jump = k;
                    stack.back() = k;
                    break;
                case 43:  // endif
                    ops_[stack.back()].jump = k;
                    stack.pop_back();
                    break;
                case 39: case 29:  // endrep, endloop
                    ops_[stack.back()].jump = k;
                    op.jump = stack.back();
                    stack.pop_back();
                    break;
                case 30:  // label
                    labels_[op.src[0].index] = k;
                    break;
                default:
                    break;
            }
        }
    }

    // Declarations and definitions hold for the whole program; inputs are
    // read into each lane's v registers before the first instruction.
    void start() {
        Machine& first = *lanes_[0].m;
        // Constants come from the first lane alone, so the machines of a quad must agree on them.
        // They are copied because the definitions below overwrite entries, and those must win over
        // the caller's values without changing the Machine.
        c_ = first.c;
        i_ = first.i;
        b_ = first.b;
        for (const Op& op : ops_) {
            if (op.opcode == 31) {
                const std::uint32_t usage = op.raw[0];
                // The usage token holds the usage in its low five bits and the usage index in bits
                // 16 to 19; the write mask comes from the register token. Register type 1 is an
                // input, 6 an output and 10 a sampler, whose texture kind sits in bits 27 to 30.
                const Decl decl{op.dest.index, (op.dest.token >> 16) & 0xF, {usage & 0x1F, (usage >> 16) & 0xF}};
                if (op.dest.type == 1) inputs_.push_back(decl);
                if (op.dest.type == 6) outputs_.push_back(decl);
                if (op.dest.type == 10) sampler_types_[op.dest.index] = (usage >> 27) & 0xF;
            } else if (op.opcode == 81) {
                // The token is the bit pattern of a float, so it is copied rather than converted:
                // 0x3F800000 becomes 1.0.
                for (int k = 0; k < 4; ++k) std::memcpy(&c_[op.dest.index][k], &op.raw[1 + k], 4);
            } else if (op.opcode == 48) {
                for (int k = 0; k < 4; ++k) i_[op.dest.index][k] = static_cast<std::int32_t>(op.raw[1 + k]);
            } else if (op.opcode == 47) {
                b_[op.dest.index] = op.raw[1] != 0;
            }
        }
        for (Lane& lane : lanes_) {
            Machine& m = *lane.m;
            if (vertex_) {
                // An input without data from the Machine reads as (0, 0, 0, 1).
                lane.v.fill(Vec4{0, 0, 0, 1});
                for (const Decl& d : inputs_) {
                    if (d.semantic == Semantic{kPosition, 0}) lane.v[d.reg] = m.position;
                    if (d.semantic == Semantic{kColor, 0}) lane.v[d.reg] = m.color;
                    if (d.semantic.first == kTexcoord && d.semantic.second < 2) lane.v[d.reg] = m.texcoord[d.semantic.second];
                }
            } else if (major_ < 3) {
                // Before model 3 the two colour inputs are fixed registers. Looking up a missing
                // varying inserts a zeroed entry, which is how an unwritten one reads 0. Texture
                // coordinates are not loaded here; reg() fetches them when they are used.
                lane.v[0] = m.varyings[{kColor, 0}];
                lane.v[1] = m.varyings[{kColor, 1}];
            } else {
                for (const Decl& d : inputs_) {
                    const Vec4 value = m.varyings[d.semantic];
                    for (int k = 0; k < 4; ++k) {
                        // Only declared components are copied, so another declaration sharing the
                        // register keeps its own and undeclared ones stay 0.
                        if (d.mask & (1u << k)) lane.v[d.reg][k] = value[k];
                    }
                }
            }
        }
    }

    // The offset for relative addressing: the loop counter, or the component of a0 named by the
    // first swizzle position of the address token.
    int address(const Lane& lane, const Param& p) const {
        if (reg_type(p.relative_token) == 15) return lane.aL;
        return lane.a0[(p.relative_token >> 16) & 3];
    }

    // Fetches a register before swizzle and modifier. The offset steps through the rows of a
    // matrix operand and is added before any relative address. Inputs and float constants outside
    // their range read as 0, so with a0.x = 300 a vertex program's c[a0.x] is zero.
    Vec4 reg(const Lane& lane, const Param& p, unsigned offset = 0) const {
        int index = static_cast<int>(p.index + offset);
        if (p.relative) index += address(lane, p);
        switch (p.type) {
            case 0: return lane.r[static_cast<std::size_t>(index)];
            case 1: {
                const int count = vertex_ ? 16 : major_ >= 3 ? 10 : 2;
                return index >= 0 && index < count ? lane.v[static_cast<std::size_t>(index)] : Vec4{};
            }
            case 2: {
                const int count = vertex_ ? 256 : 224;
                return index >= 0 && index < count ? c_[static_cast<std::size_t>(index)] : Vec4{};
            }
            case 3:
                // Register type 3 means the address register in vertex programs but texture
                // coordinates in pixel programs.
                if (vertex_) {
                    return {static_cast<float>(lane.a0[0]), static_cast<float>(lane.a0[1]),
                            static_cast<float>(lane.a0[2]), static_cast<float>(lane.a0[3])};
                }
                return lane.m->varyings[{kTexcoord, static_cast<unsigned>(index)}];
            case 15: {
                const float a = static_cast<float>(lane.aL);
                return {a, a, a, a};
            }
            case 17: {
                if (index == 0) return lane.m->vpos;
                const float f = lane.m->face;
                return {f, f, f, f};
            }
            default: return Vec4{};
        }
    }

    Vec4 read(const Lane& lane, const Param& p, unsigned offset = 0) const {
        const Vec4 base = reg(lane, p, offset);
        const std::uint32_t mod = (p.token >> 24) & 0xF;
        Vec4 v;
        // The swizzle comes first, then the absolute value, then the sign; modifier 12 needs that
        // order to give -|x|, so both 3 and -3 become -3.
        for (int k = 0; k < 4; ++k) {
            v[k] = base[swizzle_at(p.token, k)];
            if (mod == 11 || mod == 12) v[k] = std::fabs(v[k]);
            if (mod == 1 || mod == 12) v[k] = -v[k];
        }
        return v;
    }

    // Scalar operands read the component of the last swizzle position.
    float scalar(const Lane& lane, const Param& p) const { return read(lane, p)[3]; }

    // A boolean register or p0, possibly negated; the scalar position of p0.
    bool condition(const Lane& lane, const Param& p) const {
        // Type 19 is the predicate register, which has a value per lane; a boolean constant is the
        // same for all lanes. Modifier 13 negates either one.
        const bool value = p.type == 19 ? lane.p0[swizzle_at(p.token, 3)] : b_[p.index];
        return ((p.token >> 24) & 0xF) == 13 ? !value : value;
    }

    // Tests the predicate component for one destination component, so a predicated write can
    // change x and leave y as it was. An instruction without a predicate passes in all positions.
    bool predicate_at(const Lane& lane, const Op& op, int position) const {
        if (!op.predicated) return true;
        const bool value = lane.p0[swizzle_at(op.predicate.token, position)];
        return ((op.predicate.token >> 24) & 0xF) == 13 ? !value : value;
    }

    // Stores a result through the instruction's own mask, the components it defines (allowed), and
    // the predicate. Components that fail any of them keep their old value. Register types without
    // a case below land in scratch and are dropped.
    void write(Lane& lane, const Op& op, const Vec4& value, std::uint32_t allowed) {
        const Param& d = op.dest;
        const std::uint32_t mask = ((d.token >> 16) & 0xF) & allowed;
        const bool saturate = ((d.token >> 20) & 1) != 0;
        Vec4 scratch{};
        Vec4* target = &scratch;
        switch (d.type) {
            case 0: target = &lane.r[d.index]; break;
            case 4: target = &lane.rast[d.index]; break;
            case 5: target = &lane.attr[d.index]; break;
            case 6: {
                const int index = static_cast<int>(d.index) + (d.relative ? address(lane, d) : 0);
                // A relative index can leave the output array; such a write is discarded.
                if (index < 0 || index >= 12) return;
                target = &lane.out[static_cast<std::size_t>(index)];
                break;
            }
            case 8: target = &lane.color_out[d.index]; break;
            default: break;
        }
        for (int k = 0; k < 4; ++k) {
            if ((mask & (1u << k)) && predicate_at(lane, op, k)) {
                (*target)[k] = saturate ? std::clamp(value[k], 0.0f, 1.0f) : value[k];
            }
        }
    }

    static Vec4 splat(float x) { return {x, x, x, x}; }

    // The codes for gt, eq, ge, lt, ne and le. With a NaN on either side only 5, not equal, holds.
    static bool compare(std::uint32_t controls, float a, float b) {
        switch (controls) {
            case 1: return a > b;
            case 2: return a == b;
            case 3: return a >= b;
            case 4: return a < b;
            case 5: return a != b;
            case 6: return a <= b;
            default: return false;
        }
    }

    Vec4 sample(const Lane& lane, const Op& op) const {
        const auto& s = op.src;
        const Vec4 t = read(lane, s[0]);
        const unsigned unit = s[1].index;
        const Texture* texture = vertex_ ? lane.m->vertex_samplers[unit] : lane.m->samplers[unit];
        // A sampler without a declaration counts as 2D (2); 3 is a cube and 4 a volume.
        const auto type = sampler_types_.find(unit);
        const std::uint32_t kind = type == sampler_types_.end() ? 2 : type->second;
        float x = t[0], y = t[1], z = t[2];
        // Only control bit 0 asks for projection; a biased texld uses the same opcode with that
        // bit clear and must keep its coordinates undivided.
        if (op.opcode == 66 && (op.controls & 1)) {  // texldp
            x /= t[3];
            y /= t[3];
            z /= t[3];
        }
        // Bias, level and gradients choose among mipmaps; the tests' textures have one.
        const Vec4 texel = kind == 3 ? texture->sample_cube(x, y, z)
                           : kind == 4 ? texture->sample(x, y, z)
                                       : texture->sample(x, y);
        Vec4 v;
        // The swizzle on the sampler parameter reorders the fetched channels.
        for (int k = 0; k < 4; ++k) v[k] = texel[swizzle_at(s[1].token, k)];
        return v;
    }

    // All lanes must agree on a branch.
    template <typename F>
    bool uniform(F decide, bool& result, std::string& error) const {
        // The first lane's decision becomes the result and the others are checked against it,
        // because execute has one program counter for all lanes. With a single lane this cannot
        // fail.
        result = decide(lanes_[0]);
        for (const Lane& lane : lanes_) {
            if (decide(lane) != result) {
                error = "control flow diverges inside a quad";
                return false;
            }
        }
        return true;
    }

    // One active rep or loop. The remaining count includes the pass under way, and saved_aL has
    // one entry per lane for a loop and none for a rep.
    struct LoopState {
        std::size_t start;
        int remaining;
        bool is_loop;
        std::vector<int> saved_aL;
        int step;
    };

    void leave_loop(LoopState& l) {
        // Gives an enclosing loop its own aL back. A rep never changed aL, so the body of a rep
        // inside a loop still sees the loop's counter.
        if (!l.is_loop) return;
        for (std::size_t k = 0; k < lanes_.size(); ++k) lanes_[k].aL = l.saved_aL[k];
    }

    bool execute(std::string& error) {
        std::vector<LoopState> loops;
        std::vector<std::size_t> calls;
        std::size_t pc = 0;
        std::size_t steps = 0;
        while (pc < ops_.size()) {
            // A bound on executed instructions, so that a program that never ends, for example one
            // calling itself without end, fails with a message instead of hanging the tests.
            if (++steps > 1000000) {
                error = "runaway program";
                return false;
            }
            const Op& op = ops_[pc];
            const auto& s = op.src;
            std::size_t next = pc + 1;
            bool flow = false;
            bool taken = false;
            // Instructions with a destination handle the predicate per component in write or
            // compute. One without a destination has no components to select, so it is skipped or
            // run as a whole.
            if (op.predicated && !op.has_dest) {
                // The whole instruction runs under the predicate's scalar position.
                Param p = op.predicate;
                if (!uniform([&](const Lane& lane) { return condition(lane, p); }, taken, error)) return false;
                if (!taken) {
                    pc = next;
                    continue;
                }
            }
            switch (op.opcode) {
                case 40:  // if b / if p0
                    if (!uniform([&](const Lane& lane) { return condition(lane, s[0]); }, taken, error)) return false;
                    // Jump is the else if there is one, otherwise the endif. Adding 1 enters the
                    // else body; landing on the else itself would skip that body.
                    if (!taken) next = op.jump + 1;
                    flow = true;
                    break;
                case 41:
                    if (!uniform([&](const Lane& lane) { return compare(op.controls, scalar(lane, s[0]), scalar(lane, s[1])); },
                                 taken, error)) return false;
                    if (!taken) next = op.jump + 1;
                    flow = true;
                    break;
                case 42:  // else reached from the taken branch: skip to endif
                    next = op.jump + 1;
                    flow = true;
                    break;
                case 43:
                    flow = true;
                    break;
                case 38: {
                    const int count = std::clamp(i_[s[0].index][0], 0, 255);
                    // A count of zero never opens a loop, so execution continues past the end
                    // instruction, which expects an entry on the loop stack.
                    if (count == 0) {
                        next = op.jump + 1;
                    } else {
                        loops.push_back({pc, count, false, {}, 0});
                    }
                    flow = true;
                    break;
                }
                case 27: {
                    // The integer register holds count, start value and step; source 0 is aL
                    // itself. With (3, 2, 5) the body runs three times with aL at 2, 7 and 12.
                    const auto& iv = i_[s[1].index];
                    const int count = std::clamp(iv[0], 0, 255);
                    if (count == 0) {
                        next = op.jump + 1;
                    } else {
                        LoopState l{pc, count, true, {}, iv[2]};
                        for (Lane& lane : lanes_) {
                            l.saved_aL.push_back(lane.aL);
                            lane.aL = iv[1];
                        }
                        loops.push_back(l);
                    }
                    flow = true;
                    break;
                }
                case 39:
                case 29: {
                    LoopState& l = loops.back();
                    if (l.is_loop) {
                        for (Lane& lane : lanes_) lane.aL += l.step;
                    }
                    // After the last pass the state is popped and aL restored, which also undoes
                    // the step just added. Otherwise control returns to the instruction after the
                    // loop's start, so the count is not loaded again.
                    if (--l.remaining > 0) {
                        next = l.start + 1;
                    } else {
                        leave_loop(l);
                        loops.pop_back();
                    }
                    flow = true;
                    break;
                }
                case 44:
                case 45:
                case 96: {
                    taken = true;
                    if (op.opcode == 45 &&
                        !uniform([&](const Lane& lane) { return compare(op.controls, scalar(lane, s[0]), scalar(lane, s[1])); },
                                 taken, error)) return false;
                    if (op.opcode == 96 && !uniform([&](const Lane& lane) { return condition(lane, s[0]); }, taken, error))
                        return false;
                    if (taken) {
                        // Copied before the pop, which destroys the stack entry. The target lies
                        // past the loop's end instruction, as running that would count down the
                        // enclosing loop instead.
                        LoopState l = loops.back();
                        loops.pop_back();
                        leave_loop(l);
                        next = ops_[l.start].jump + 1;
                    }
                    flow = true;
                    break;
                }
                case 25:
                case 26:
                    taken = true;
                    if (op.opcode == 26 && !uniform([&](const Lane& lane) { return condition(lane, s[1]); }, taken, error))
                        return false;
                    if (taken) {
                        calls.push_back(next);
                        // Execution starts behind the label because a label met while running acts
                        // as a return. The return address is the instruction after the call. A
                        // label the program lacks makes at() throw.
                        next = labels_.at(s[0].index) + 1;
                    }
                    flow = true;
                    break;
                case 28:  // ret
                case 30:  // running into a label ends the function too
                    // With no call open, this is the end of the main program; the functions behind
                    // it must not be run into.
                    if (calls.empty()) return true;
                    next = calls.back();
                    calls.pop_back();
                    flow = true;
                    break;
                default:
                    break;
            }
            // Declarations, definitions and nop also arrive here; compute has no case for them and
            // leaves the lanes unchanged.
            if (!flow && !step(op, error)) {
                return false;
            }
            pc = next;
        }
        return true;
    }

    // Runs a computing instruction on every lane.
    bool step(const Op& op, std::string& error) {
        const auto& s = op.src;
        if (op.opcode == 91 || op.opcode == 92) {  // dsx, dsy
            if (lanes_.size() != 4) {
                error = "derivatives need a quad";
                return false;
            }
            std::array<Vec4, 4> values;
            // All four sources are read before any lane is written, since the destination may be
            // the same register, as in dsx r0, r0.
            for (std::size_t k = 0; k < 4; ++k) values[k] = read(lanes_[k], s[0]);
            for (std::size_t k = 0; k < 4; ++k) {
                // Lanes: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
                const std::size_t a = op.opcode == 91 ? (k & 2) : (k & 1);
                // For dsx, lanes 0 and 1 both use 1 minus 0, and lanes 2 and 3 use 3 minus 2. For
                // dsy, lanes 0 and 2 use 2 minus 0, and lanes 1 and 3 use 3 minus 1. Each pair
                // thus shares one derivative.
                const std::size_t b = op.opcode == 91 ? (k & 2) + 1 : (k & 1) + 2;
                Vec4 v;
                for (int j = 0; j < 4; ++j) v[j] = values[b][j] - values[a][j];
                write(lanes_[k], op, v, 0xF);
            }
            return true;
        }
        for (Lane& lane : lanes_) {
            compute(lane, op);
        }
        return true;
    }

    // Runs one instruction on one lane. Sources are read into copies and the result is built in v,
    // so a destination that is also a source does no harm. Cases that break end in write; those
    // that return have stored their effect themselves or have none.
    void compute(Lane& lane, const Op& op) {
        const auto& s = op.src;
        auto rd = [&](int k) { return read(lane, s[static_cast<std::size_t>(k)]); };
        auto sc = [&](int k) { return scalar(lane, s[static_cast<std::size_t>(k)]); };
        Vec4 v{};
        std::uint32_t allowed = 0xF;
        switch (op.opcode) {
            case 1: v = rd(0); break;
            case 2: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = a[k] + b[k]; break; }
            case 3: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = a[k] - b[k]; break; }
            case 4: { Vec4 a = rd(0), b = rd(1), c = rd(2); for (int k = 0; k < 4; ++k) v[k] = a[k] * b[k] + c[k]; break; }
            case 5: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = a[k] * b[k]; break; }
            case 6: v = splat(1.0f / sc(0)); break;
            // The sign is dropped before the root, so -4 gives 0.5 just as 4 does; log and pow
            // treat their operand the same way.
            case 7: v = splat(1.0f / std::sqrt(std::fabs(sc(0)))); break;
            case 8: { Vec4 a = rd(0), b = rd(1); v = splat(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]); break; }
            case 9: { Vec4 a = rd(0), b = rd(1); v = splat(a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]); break; }
            case 10: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = std::min(a[k], b[k]); break; }
            case 11: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = std::max(a[k], b[k]); break; }
            case 12: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = a[k] < b[k] ? 1.0f : 0.0f; break; }
            case 13: { Vec4 a = rd(0), b = rd(1); for (int k = 0; k < 4; ++k) v[k] = a[k] >= b[k] ? 1.0f : 0.0f; break; }
            case 14: case 78: v = splat(std::exp2(sc(0))); break;   // exp, expp
            case 15: case 79: v = splat(std::log2(std::fabs(sc(0)))); break;  // log, logp
            case 16: {  // lit
                const Vec4 a = rd(0);
                // The exponent in w is held just inside -128 to 128. The specular term needs both
                // x and y above zero; otherwise z stays 0.
                const float power = std::clamp(a[3], -127.9961f, 127.9961f);
                v = {1.0f, 0.0f, 0.0f, 1.0f};
                if (a[0] > 0) {
                    v[1] = a[0];
                    if (a[1] > 0) v[2] = std::pow(a[1], power);
                }
                break;
            }
            case 17: { Vec4 a = rd(0), b = rd(1); v = {1.0f, a[1] * b[1], a[2], b[3]}; break; }  // dst
            // The first source is the weight of the second: weight 0.25 between 8 and 4 gives 0.25
            // * (8 - 4) + 4 = 5.
            case 18: { Vec4 a = rd(0), b = rd(1), c = rd(2); for (int k = 0; k < 4; ++k) v[k] = a[k] * (b[k] - c[k]) + c[k]; break; }
            // Floor rounds down for negative values too, so the result is not negative: -0.25
            // gives 0.75.
            case 19: { Vec4 a = rd(0); for (int k = 0; k < 4; ++k) v[k] = a[k] - std::floor(a[k]); break; }
            case 20: case 21: case 22: case 23: case 24: {  // m4x4 m4x3 m3x4 m3x3 m3x2
                // The first digit of the name is the length of each dot product and the second the
                // number of rows, held in consecutive registers from source 1. m3x2 therefore sums
                // three products for each of two rows and may write only x and y.
                const int width = op.opcode <= 21 ? 4 : 3;
                const int rows = op.opcode == 20 || op.opcode == 22 ? 4 : op.opcode == 24 ? 2 : 3;
                const Vec4 a = rd(0);
                for (int row = 0; row < rows; ++row) {
                    const Vec4 m = read(lane, s[1], static_cast<unsigned>(row));
                    float sum = 0;
                    for (int k = 0; k < width; ++k) sum += a[k] * m[k];
                    v[row] = sum;
                }
                allowed = (1u << rows) - 1;
                break;
            }
            case 32: v = splat(std::pow(std::fabs(sc(0)), sc(1))); break;
            case 33: {
                Vec4 a = rd(0), b = rd(1);
                v = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0};
                // A cross product defines x, y and z only, so w of the destination is kept even if
                // the mask names it.
                allowed = 7;
                break;
            }
            case 34: { Vec4 a = rd(0); for (int k = 0; k < 4; ++k) v[k] = a[k] < 0 ? -1.0f : a[k] == 0 ? 0.0f : 1.0f; break; }
            case 35: { Vec4 a = rd(0); for (int k = 0; k < 4; ++k) v[k] = std::fabs(a[k]); break; }
            case 36: {  // nrm: a zero vector scales by the largest float
                Vec4 a = rd(0);
                // The length is taken from x, y and z, but all four components are scaled by it:
                // (3, 0, 4, 10) becomes (0.6, 0, 0.8, 2).
                float f = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
                f = f != 0 ? 1.0f / std::sqrt(f) : FLT_MAX;
                for (int k = 0; k < 4; ++k) v[k] = a[k] * f;
                break;
            }
            // Cosine goes to x and sine to y; z and w are left alone.
            case 37: { const float x = sc(0); v = {std::cos(x), std::sin(x), 0, 0}; allowed = 3; break; }
            case 46: {  // mova rounds to nearest
                const Vec4 a = rd(0);
                const std::uint32_t mask = (op.dest.token >> 16) & 0xF;
                for (int k = 0; k < 4; ++k) {
                    if ((mask & (1u << k)) && predicate_at(lane, op, k)) {
                        // Halves go up: 2.5 becomes 3 and -1.5 becomes -1. The integers go
                        // straight into a0, which write() has no case for.
                        lane.a0[k] = static_cast<int>(std::floor(a[k] + 0.5f));
                    }
                }
                return;
            }
            case 65: {  // texkill: x, y or z below zero
                const Vec4 a = reg(lane, op.dest);
                for (int k = 0; k < 3; ++k) {
                    // The flag is only recorded; the lane keeps running, and its colour is still
                    // delivered, so a caller has to look at killed before using the colour.
                    if (a[k] < 0 && predicate_at(lane, op, k)) lane.m->killed = true;
                }
                return;
            }
            // This select tests for strictly above 0.5, while opcode 88 below takes its second
            // source from zero upward, zero included.
            case 80: { Vec4 a = rd(0), b = rd(1), c = rd(2); for (int k = 0; k < 4; ++k) v[k] = a[k] > 0.5f ? b[k] : c[k]; break; }
            case 88: { Vec4 a = rd(0), b = rd(1), c = rd(2); for (int k = 0; k < 4; ++k) v[k] = a[k] >= 0.0f ? b[k] : c[k]; break; }
            case 90: { Vec4 a = rd(0), b = rd(1); v = splat(a[0] * b[0] + a[1] * b[1] + sc(2)); break; }
            case 94: {  // setp
                const Vec4 a = rd(0), b = rd(1);
                const std::uint32_t mask = (op.dest.token >> 16) & 0xF;
                for (int k = 0; k < 4; ++k) {
                    // The mask and the old predicate are applied here because the result is a bool
                    // per component, not a float that write() could store.
                    if ((mask & (1u << k)) && predicate_at(lane, op, k)) lane.p0[k] = compare(op.controls, a[k], b[k]);
                }
                return;
            }
            case 66: case 93: case 95: v = sample(lane, op); break;  // texld(p/b), texldd, texldl
            default: return;
        }
        write(lane, op, v, allowed);
    }

    // Copies lane registers to the Machine. A pixel program delivers its first colour output; a
    // vertex program replaces position and varyings.
    void finish() {
        for (Lane& lane : lanes_) {
            Machine& m = *lane.m;
            if (!vertex_) {
                m.out_color0 = lane.color_out[0];
                continue;
            }
            // Varyings of an earlier vertex run must not show through where this program writes
            // none.
            m.varyings.clear();
            if (major_ < 3) {
                m.out_position = lane.rast[0];
                for (unsigned k = 0; k < 2; ++k) {
                    Vec4& colour = m.varyings[{kColor, k}];
                    // Colours of the older models are clamped to 0 to 1 on their way to the pixel
                    // stage; texture coordinates pass unclamped.
                    for (int j = 0; j < 4; ++j) colour[j] = std::clamp(lane.attr[k][j], 0.0f, 1.0f);
                }
                for (unsigned k = 0; k < 8; ++k) m.varyings[{kTexcoord, k}] = lane.out[k];
                continue;
            }
            m.out_position = Vec4{};
            for (const Decl& d : outputs_) {
                // In model 3 the declarations decide where an output goes. A new varying starts
                // zeroed, and components outside the mask remain 0.
                Vec4& target = d.semantic == Semantic{kPosition, 0} ? m.out_position : m.varyings[d.semantic];
                for (int k = 0; k < 4; ++k) {
                    if (d.mask & (1u << k)) target[k] = lane.out[d.reg][k];
                }
            }
        }
    }

    std::vector<Lane> lanes_;
    bool vertex_ = false;
    int major_ = 0;
    std::vector<Op> ops_;
    std::map<unsigned, std::size_t> labels_;
    std::vector<Decl> inputs_;
    std::vector<Decl> outputs_;
    std::map<unsigned, std::uint32_t> sampler_types_;
    // Working copies of the constants with the program's own definitions applied, shared by all
    // lanes.
    std::array<Vec4, 256> c_{};
    std::array<std::array<int, 4>, 16> i_{};
    std::array<bool, 16> b_{};
};

}  // namespace detail

// Runs one program on the machine: a vertex program reads the vertex inputs and
// writes out_position and the varyings, a pixel program reads the varyings and
// writes out_color0 (and killed).
inline bool run(const std::vector<std::uint32_t>& tokens, Machine& machine, std::string& error) {
    detail::Interpreter interpreter({&machine});
    return interpreter.run(tokens, error);
}

// Runs a pixel program on a 2x2 quad: upper left, upper right, lower left, lower right.
inline bool run_quad(const std::vector<std::uint32_t>& tokens, const std::array<Machine*, 4>& quad, std::string& error) {
    // The order is fixed by step(), which derives left, right, upper and lower neighbours from the
    // lane number.
    detail::Interpreter interpreter({quad[0], quad[1], quad[2], quad[3]});
    return interpreter.run(tokens, error);
}

// Whether a program takes derivatives (and so must run on quads).
inline bool uses_derivatives(const std::vector<std::uint32_t>& tokens) {
    // Walks the tokens with the same skipping rules as decode, starting behind the version token.
    // An empty list gives false.
    std::size_t at = 1;
    while (at < tokens.size() && tokens[at] != 0x0000FFFFu) {
        const std::uint32_t t = tokens[at++];
        const std::uint32_t opcode = t & 0xFFFF;
        if (opcode == 0xFFFE) {
            at += (t >> 16) & 0x7FFF;
            continue;
        }
        // The opcode's presence is enough, even in a branch that would not be taken, because a
        // lone lane reaching it would fail.
        if (opcode == 91 || opcode == 92) return true;
        at += (t >> 24) & 0xF;
    }
    return false;
}

}  // namespace shader_reference
