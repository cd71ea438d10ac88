#pragma once
// A CPU interpreter of Direct3D 9 shader bytecode for the translator's tests:
// it runs the same tokens the translator reads, so a drawn pixel can be
// compared with what the program should compute. It decodes the tokens on its
// own (raw bit positions, not the translator's tables) and follows the
// instruction definitions directly, one register and component at a time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace shader_reference {

using Vec4 = std::array<float, 4>;

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    // Point sampling with clamped edges, as the tests set up their textures.
    Vec4 sample(float u, float v) const {
        const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width))), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(height))), 0, height - 1);
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
    }
};

struct Machine {
    std::array<Vec4, 256> c{};
    std::array<std::array<int, 4>, 16> i{};
    std::array<bool, 16> b{};
    std::array<const Texture*, 16> samplers{};
    // Vertex stage inputs by usage.
    Vec4 position{0, 0, 0, 1};
    Vec4 color{0, 0, 0, 1};
    std::array<Vec4, 2> texcoord{{{0, 0, 0, 1}, {0, 0, 0, 1}}};
    // Varyings: written by the vertex stage, read by the pixel stage.
    std::array<Vec4, 2> v_color{};
    std::array<Vec4, 8> v_texcoord{};
    // Results.
    Vec4 out_position{};
    Vec4 out_color0{};
};

namespace detail {

struct Param {
    std::uint32_t token = 0;
    std::uint32_t type = 0;
    unsigned index = 0;
    bool relative = false;
    std::uint32_t relative_token = 0;
};

struct Op {
    std::uint32_t opcode = 0;
    std::uint32_t controls = 0;
    std::vector<std::uint32_t> raw;  // parameter tokens as stored
    Param dest;
    std::vector<Param> src;
    std::size_t jump = 0;   // if/else: where to go when skipping; loops: their end
    std::size_t start = 0;  // loop ends: their start
};

inline std::uint32_t reg_type(std::uint32_t t) { return ((t >> 28) & 7u) | ((t >> 8) & 0x18u); }

struct Decl {
    std::uint32_t usage = 0xFF;
    unsigned index = 0;
};

class Interpreter {
public:
    Interpreter(Machine& m) : m_(m) {}

    bool run(const std::vector<std::uint32_t>& tokens, std::string& error) {
        if (!decode(tokens, error)) {
            return false;
        }
        link_blocks();
        execute();
        finish();
        return true;
    }

private:
    bool decode(const std::vector<std::uint32_t>& tokens, std::string& error) {
        if (tokens.empty()) {
            error = "empty";
            return false;
        }
        vertex_ = (tokens[0] >> 16) == 0xFFFEu;
        major_ = static_cast<int>((tokens[0] >> 8) & 0xFF);
        std::size_t at = 1;
        while (at < tokens.size()) {
            const std::uint32_t t = tokens[at++];
            if (t == 0x0000FFFFu) {
                return true;
            }
            if ((t & 0xFFFF) == 0xFFFE) {
                at += (t >> 16) & 0x7FFF;
                continue;
            }
            Op op;
            op.opcode = t & 0xFFFF;
            op.controls = (t >> 16) & 0xFF;
            const std::size_t length = (t >> 24) & 0xF;
            op.raw.assign(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                          tokens.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
            ops_.push_back(op);
        }
        error = "no end token";
        return false;
    }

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

    void link_blocks() {
        std::vector<std::size_t> stack;
        for (std::size_t k = 0; k < ops_.size(); ++k) {
            Op& op = ops_[k];
            std::size_t at = 0;
            const bool has_dest = !(op.opcode == 27 || op.opcode == 29 || (op.opcode >= 38 && op.opcode <= 45) ||
                                    op.opcode == 0 || op.opcode == 31);
            if (op.opcode == 31) {  // dcl: usage token, register
                at = 1;
                op.dest = param(op.raw, at);
                continue;
            }
            if (op.opcode == 81 || op.opcode == 48 || op.opcode == 47) {  // def, defi, defb
                op.dest = param(op.raw, at);
                continue;
            }
            if (has_dest) {
                op.dest = param(op.raw, at);
            }
            while (at < op.raw.size()) {
                op.src.push_back(param(op.raw, at));
            }
            switch (op.opcode) {
                case 40: case 41: case 38: case 27:  // if, ifc, rep, loop
                    stack.push_back(k);
                    break;
                case 42:  // else
                    ops_[stack.back()].jump = k;
                    stack.back() = k;
                    break;
                case 43:  // endif
                    ops_[stack.back()].jump = k;
                    stack.pop_back();
                    break;
                case 39: case 29:  // endrep, endloop
                    ops_[stack.back()].jump = k;
                    op.start = stack.back();
                    stack.pop_back();
                    break;
                default:
                    break;
            }
        }
    }

    Vec4 reg(const Param& p) const {
        switch (p.type) {
            case 0: return r_[p.index];
            case 1: return input(p.index);
            case 2: {
                int index = static_cast<int>(p.index);
                if (p.relative) {
                    if (reg_type(p.relative_token) == 15) {
                        index += aL_;
                    } else {
                        index += a0_[(p.relative_token >> 16) & 3];
                    }
                    if (index < 0 || index >= 256) {
                        return Vec4{};
                    }
                }
                return c_[static_cast<std::size_t>(index)];
            }
            case 3:
                if (vertex_) {
                    return {static_cast<float>(a0_[0]), static_cast<float>(a0_[1]), static_cast<float>(a0_[2]),
                            static_cast<float>(a0_[3])};
                }
                return m_.v_texcoord[p.index];
            default: return Vec4{};
        }
    }

    Vec4 input(unsigned index) const {
        const Decl& d = inputs_[index];
        if (vertex_) {
            if (d.usage == 0 && d.index == 0) return m_.position;
            if (d.usage == 10 && d.index == 0) return m_.color;
            if (d.usage == 5 && d.index < 2) return m_.texcoord[d.index];
            return {0, 0, 0, 1};
        }
        if (major_ < 3) return m_.v_color[index];
        if (d.usage == 10 && d.index < 2) return m_.v_color[d.index];
        if (d.usage == 5 && d.index < 8) return m_.v_texcoord[d.index];
        return Vec4{};
    }

    Vec4 read(const Param& p) const {
        const Vec4 base = reg(p);
        Vec4 v;
        for (int k = 0; k < 4; ++k) {
            v[k] = base[(p.token >> (16 + 2 * k)) & 3];
            const std::uint32_t mod = (p.token >> 24) & 0xF;
            if (mod == 11 || mod == 12) v[k] = std::fabs(v[k]);
            if (mod == 1 || mod == 12) v[k] = -v[k];
        }
        return v;
    }

    // Scalar operands take the first swizzled component (programs use replicate swizzles).
    float scalar(const Param& p) const { return read(p)[0]; }

    void write(const Param& d, const Vec4& value, std::uint32_t allowed = 0xF) {
        const std::uint32_t mask = ((d.token >> 16) & 0xF) & allowed;
        const bool saturate = ((d.token >> 20) & 1) != 0;
        Vec4* target = nullptr;
        switch (d.type) {
            case 0: target = &r_[d.index]; break;
            case 4: target = &rast_[d.index]; break;
            case 5: target = &attr_[d.index]; break;
            case 6: target = &out_[d.index]; break;
            case 8: target = d.index == 0 ? &m_.out_color0 : &scratch_; break;
            default: target = &scratch_; break;
        }
        for (int k = 0; k < 4; ++k) {
            if (mask & (1u << k)) {
                (*target)[k] = saturate ? std::clamp(value[k], 0.0f, 1.0f) : value[k];
            }
        }
    }

    static Vec4 splat(float x) { return {x, x, x, x}; }

    bool compare(const Op& op) const {
        const float a = scalar(op.src[0]);
        const float b = scalar(op.src[1]);
        switch (op.controls) {
            case 1: return a > b;
            case 2: return a == b;
            case 3: return a >= b;
            case 4: return a < b;
            case 5: return a != b;
            case 6: return a <= b;
            default: return false;
        }
    }

    const std::array<int, 4>& int_reg(unsigned index) const { return i_[index]; }

    struct LoopState {
        std::size_t start;
        int remaining;
        bool is_loop;
        int saved_aL;
        int step;
    };

    void execute() {
        c_ = m_.c;
        i_ = m_.i;
        b_ = m_.b;
        // Declarations and definitions first: they hold for the whole program.
        for (const Op& op : ops_) {
            if (op.opcode == 31 && op.dest.type == 1) {
                inputs_[op.dest.index] = Decl{op.raw[0] & 0x1F, (op.raw[0] >> 16) & 0xF};
            } else if (op.opcode == 31 && op.dest.type == 6) {
                outputs_[op.dest.index] = Decl{op.raw[0] & 0x1F, (op.raw[0] >> 16) & 0xF};
            } else if (op.opcode == 81) {
                for (int k = 0; k < 4; ++k) std::memcpy(&c_[op.dest.index][k], &op.raw[1 + k], 4);
            } else if (op.opcode == 48) {
                for (int k = 0; k < 4; ++k) i_[op.dest.index][k] = static_cast<std::int32_t>(op.raw[1 + k]);
            } else if (op.opcode == 47) {
                b_[op.dest.index] = op.raw[1] != 0;
            }
        }
        std::vector<LoopState> loops;
        std::size_t pc = 0;
        while (pc < ops_.size()) {
            const Op& op = ops_[pc];
            const auto& s = op.src;
            std::size_t next = pc + 1;
            Vec4 v{};
            bool writes = op.dest.token != 0 && op.opcode != 31 && op.opcode != 81 && op.opcode != 48 &&
                          op.opcode != 47;
            std::uint32_t allowed = 0xF;
            switch (op.opcode) {
                case 1: v = read(s[0]); break;
                case 2: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = a[k] + b[k]; break; }
                case 3: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = a[k] - b[k]; break; }
                case 4: { Vec4 a = read(s[0]), b = read(s[1]), c = read(s[2]); for (int k = 0; k < 4; ++k) v[k] = a[k] * b[k] + c[k]; break; }
                case 5: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = a[k] * b[k]; break; }
                case 6: v = splat(1.0f / scalar(s[0])); break;
                case 7: v = splat(1.0f / std::sqrt(std::fabs(scalar(s[0])))); break;
                case 8: { Vec4 a = read(s[0]), b = read(s[1]); v = splat(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]); break; }
                case 9: { Vec4 a = read(s[0]), b = read(s[1]); v = splat(a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]); break; }
                case 10: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = std::min(a[k], b[k]); break; }
                case 11: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = std::max(a[k], b[k]); break; }
                case 12: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = a[k] < b[k] ? 1.0f : 0.0f; break; }
                case 13: { Vec4 a = read(s[0]), b = read(s[1]); for (int k = 0; k < 4; ++k) v[k] = a[k] >= b[k] ? 1.0f : 0.0f; break; }
                case 14: v = splat(std::exp2(scalar(s[0]))); break;
                case 15: v = splat(std::log2(std::fabs(scalar(s[0])))); break;
                case 18: { Vec4 a = read(s[0]), b = read(s[1]), c = read(s[2]); for (int k = 0; k < 4; ++k) v[k] = a[k] * (b[k] - c[k]) + c[k]; break; }
                case 19: { Vec4 a = read(s[0]); for (int k = 0; k < 4; ++k) v[k] = a[k] - std::floor(a[k]); break; }
                case 32: v = splat(std::pow(std::fabs(scalar(s[0])), scalar(s[1]))); break;
                case 33: {
                    Vec4 a = read(s[0]), b = read(s[1]);
                    v = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0};
                    allowed = 7;
                    break;
                }
                case 35: { Vec4 a = read(s[0]); for (int k = 0; k < 4; ++k) v[k] = std::fabs(a[k]); break; }
                case 36: {
                    Vec4 a = read(s[0]);
                    const float f = 1.0f / std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
                    for (int k = 0; k < 4; ++k) v[k] = a[k] * f;
                    break;
                }
                case 37: { const float x = scalar(s[0]); v = {std::cos(x), std::sin(x), 0, 0}; allowed = 3; break; }
                case 46: {  // mova
                    Vec4 a = read(s[0]);
                    const std::uint32_t mask = (op.dest.token >> 16) & 0xF;
                    for (int k = 0; k < 4; ++k) {
                        if (mask & (1u << k)) a0_[k] = static_cast<int>(std::floor(a[k] + 0.5f));
                    }
                    writes = false;
                    break;
                }
                case 80: { Vec4 a = read(s[0]), b = read(s[1]), c = read(s[2]); for (int k = 0; k < 4; ++k) v[k] = a[k] > 0.5f ? b[k] : c[k]; break; }
                case 88: { Vec4 a = read(s[0]), b = read(s[1]), c = read(s[2]); for (int k = 0; k < 4; ++k) v[k] = a[k] >= 0.0f ? b[k] : c[k]; break; }
                case 90: { Vec4 a = read(s[0]), b = read(s[1]); v = splat(a[0] * b[0] + a[1] * b[1] + scalar(s[2])); break; }
                case 66:
                case 95: {
                    const Vec4 t = read(s[0]);
                    float u = t[0], w = t[1];
                    if (op.opcode == 66 && (op.controls & 1)) {
                        u /= t[3];
                        w /= t[3];
                    }
                    const Vec4 texel = m_.samplers[s[1].index]->sample(u, w);
                    for (int k = 0; k < 4; ++k) v[k] = texel[(s[1].token >> (16 + 2 * k)) & 3];
                    break;
                }
                case 40: {  // if b
                    bool cond = b_[s[0].index];
                    if (((s[0].token >> 24) & 0xF) == 13) cond = !cond;
                    if (!cond) next = op.jump + 1;
                    break;
                }
                case 41:
                    if (!compare(op)) next = op.jump + 1;
                    break;
                case 42: {  // else reached from the taken branch: skip to endif
                    std::size_t k = pc;
                    next = ops_[k].jump + 1;
                    break;
                }
                case 38: {
                    const int count = std::clamp(int_reg(s[0].index)[0], 0, 255);
                    if (count == 0) {
                        next = op.jump + 1;
                    } else {
                        loops.push_back({pc, count, false, 0, 0});
                    }
                    break;
                }
                case 27: {
                    const auto& iv = int_reg(s[1].index);
                    const int count = std::clamp(iv[0], 0, 255);
                    if (count == 0) {
                        next = op.jump + 1;
                    } else {
                        loops.push_back({pc, count, true, aL_, iv[2]});
                        aL_ = iv[1];
                    }
                    break;
                }
                case 39:
                case 29: {
                    LoopState& l = loops.back();
                    if (l.is_loop) aL_ += l.step;
                    if (--l.remaining > 0) {
                        next = l.start + 1;
                    } else {
                        if (l.is_loop) aL_ = l.saved_aL;
                        loops.pop_back();
                    }
                    break;
                }
                case 44:
                case 45: {
                    if (op.opcode == 44 || compare(op)) {
                        LoopState l = loops.back();
                        loops.pop_back();
                        if (l.is_loop) aL_ = l.saved_aL;
                        next = ops_[l.start].jump + 1;
                    }
                    break;
                }
                default:
                    writes = false;
                    break;
            }
            if (writes) {
                write(op.dest, v, allowed);
            }
            pc = next;
        }
    }

    void finish() {
        if (!vertex_) {
            return;
        }
        if (major_ < 3) {
            m_.out_position = rast_[0];
            for (int k = 0; k < 2; ++k) {
                for (int j = 0; j < 4; ++j) m_.v_color[k][j] = std::clamp(attr_[k][j], 0.0f, 1.0f);
            }
            for (int k = 0; k < 8; ++k) m_.v_texcoord[k] = out_[k];
            return;
        }
        m_.out_position = Vec4{};
        m_.v_color = {};
        m_.v_texcoord = {};
        for (unsigned k = 0; k < 12; ++k) {
            const Decl& d = outputs_[k];
            if (d.usage == 0 && d.index == 0) m_.out_position = out_[k];
            if (d.usage == 10 && d.index < 2) m_.v_color[d.index] = out_[k];
            if (d.usage == 5 && d.index < 8) m_.v_texcoord[d.index] = out_[k];
        }
    }

    Machine& m_;
    bool vertex_ = false;
    int major_ = 0;
    std::vector<Op> ops_;
    std::array<Decl, 16> inputs_{};
    std::array<Decl, 12> outputs_{};
    std::array<Vec4, 32> r_{};
    std::array<Vec4, 3> rast_{};
    std::array<Vec4, 2> attr_{};
    std::array<Vec4, 12> out_{};
    Vec4 scratch_{};
    std::array<Vec4, 256> c_{};
    std::array<std::array<int, 4>, 16> i_{};
    std::array<bool, 16> b_{};
    std::array<int, 4> a0_{};
    int aL_ = 0;
};

}  // namespace detail

// Runs one program on the machine: a vertex program reads the vertex inputs and
// writes out_position and the varyings, a pixel program reads the varyings and
// writes out_color0.
inline bool run(const std::vector<std::uint32_t>& tokens, Machine& machine, std::string& error) {
    detail::Interpreter interpreter(machine);
    return interpreter.run(tokens, error);
}

}  // namespace shader_reference
