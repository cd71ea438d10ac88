#include "render/d3d9/shader_translator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "render/d3d9/shader_bytecode.h"
#include "runtime/log.h"

namespace d3d9 {
namespace shader_translation {

using namespace bytecode;

constexpr unsigned kTempCount = 32;
constexpr unsigned kVertexConstCount = 256;
constexpr unsigned kPixelConstCount = 224;
constexpr unsigned kIntBoolCount = 16;
constexpr unsigned kSamplerCount = 16;
constexpr unsigned kTexcoordCount = 8;
constexpr unsigned kColorCount = 2;
constexpr std::size_t kMaxNesting = 64;
constexpr int kLoopCountLimit = 255;

struct Operand {
    std::uint32_t token = 0;
    std::uint32_t type = 0;
    unsigned index = 0;
    bool relative = false;
    std::uint32_t relative_token = 0;

    std::uint32_t write_mask() const { return (token & kWriteMaskMask) >> kWriteMaskShift; }
    std::uint32_t result_modifier() const { return (token & kResultModifierMask) >> kResultModifierShift; }
    std::uint32_t swizzle() const { return (token & kSwizzleMask) >> kSwizzleShift; }
    std::uint32_t source_modifier() const { return (token & kSourceModifierMask) >> kSourceModifierShift; }
};

struct Instruction {
    std::uint32_t opcode = 0;
    std::uint32_t controls = 0;
    bool has_dest = false;
    Operand dest;
    int source_count = 0;
    std::array<Operand, 3> source;
    std::array<std::uint32_t, 4> literal{};  // def values, or the dcl usage token in [0]
};

struct Declaration {
    std::uint32_t usage = 0;
    unsigned usage_index = 0;
};

// A failure while reading: the one diagnostic line of the shader.
struct Failure {
    std::string reason;
};

class Translator {
public:
    Translator(const std::uint32_t* tokens, std::size_t count) : tokens_(tokens), count_(count) {}

    bool run(TranslatedShader& out);

private:
    // Reading.
    bool parse();
    bool parse_instruction(std::uint32_t token, const std::uint32_t* params, std::size_t length);
    bool read_operand(const std::uint32_t* params, std::size_t length, std::size_t& at, bool source, Operand& op);
    bool fail(std::string reason);

    // Checking and recording what the program uses.
    bool check_instruction(const Instruction& ins);
    bool check_source(const Operand& op);
    bool check_dest(const Operand& op, std::uint32_t opcode);
    bool is_vertex() const { return stage_ == ShaderStage::Vertex; }

    // Writing.
    std::string emit();
    void emit_instruction(const Instruction& ins, std::string& body);
    std::string source(const Operand& op) const;
    std::string scalar_source(const Operand& op) const;
    std::string source_base(const Operand& op) const;
    std::string const_name(unsigned index) const;
    std::string int_name(unsigned index) const;
    std::string bool_name(unsigned index) const;
    std::string input_name(unsigned index) const;
    std::string dest_name(const Operand& op) const;
    void write_dest(const Operand& op, const std::string& value, std::uint32_t allowed_mask, std::string& body) const;
    void line(std::string& body, const std::string& text) const;

    const std::uint32_t* tokens_;
    std::size_t count_;
    ShaderStage stage_ = ShaderStage::Pixel;
    int major_ = 0;
    int minor_ = 0;
    bool unsupported_ = false;
    std::vector<Instruction> code_;

    std::map<unsigned, std::array<std::uint32_t, 4>> float_defs_;
    std::map<unsigned, std::array<std::uint32_t, 4>> int_defs_;
    std::map<unsigned, bool> bool_defs_;
    std::map<unsigned, Declaration> input_decls_;
    std::map<unsigned, Declaration> output_decls_;

    std::set<unsigned> temps_;
    std::set<unsigned> inputs_;
    std::set<unsigned> samplers_;
    bool uses_address_ = false;
    bool uses_loop_counter_ = false;
    bool uses_int_uniforms_ = false;
    bool uses_bool_uniforms_ = false;
    bool uses_relative_consts_ = false;
    bool writes_depth_ = false;

    int indent_ = 1;
    int next_label_ = 0;
    std::vector<std::uint32_t> blocks_;      // opcode opening each nested block
    std::vector<int> block_labels_;          // loop label of each nested block
};

const char* stage_prefix(ShaderStage stage) { return stage == ShaderStage::Vertex ? "vs" : "ps"; }

// Unsupported instructions are reported once per opcode for the whole process.
void log_unsupported_once(std::uint32_t opcode) {
    static std::mutex mutex;
    static std::set<std::uint32_t> seen;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!seen.insert(opcode).second) {
            return;
        }
    }
    std::string text = "Shader translator: unsupported instruction ";
    const char* name = opcode_name(opcode);
    text += *name ? name : "?";
    text += ", opcode ";
    log_line(text, static_cast<int>(opcode));
}

std::string float_literal(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "uintBitsToFloat(0x%08Xu)", bits);
        return hex;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

const char kComponents[] = "xyzw";

std::string mask_suffix(std::uint32_t mask) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (mask & (1u << i)) {
            text += kComponents[i];
        }
    }
    return text;
}

std::string swizzle_suffix(std::uint32_t swizzle) {
    if (swizzle == kSwizzleIdentity) {
        return "";
    }
    std::string text = ".";
    for (int i = 0; i < 4; ++i) {
        text += kComponents[(swizzle >> (2 * i)) & 3u];
    }
    return text;
}

const char* comparison_operator(std::uint32_t controls) {
    switch (controls) {
        case kCompareGt: return ">";
        case kCompareEq: return "==";
        case kCompareGe: return ">=";
        case kCompareLt: return "<";
        case kCompareNe: return "!=";
        case kCompareLe: return "<=";
        default: return nullptr;
    }
}

bool Translator::fail(std::string reason) {
    log_line("Shader translator: ", reason);
    return false;
}

bool Translator::run(TranslatedShader& out) {
    if (!parse()) {
        return false;
    }
    if (unsupported_) {
        return false;
    }
    out.stage = stage_;
    out.major = major_;
    out.minor = minor_;
    out.glsl = emit();
    return true;
}

bool Translator::parse() {
    if (tokens_ == nullptr || count_ == 0) {
        return fail("empty bytecode");
    }
    const std::uint32_t version = tokens_[0];
    const std::uint32_t tag = version & 0xFFFF0000u;
    if (tag == kVertexVersionTag) {
        stage_ = ShaderStage::Vertex;
    } else if (tag == kPixelVersionTag) {
        stage_ = ShaderStage::Pixel;
    } else {
        return fail("not a shader version token");
    }
    major_ = static_cast<int>((version >> 8) & 0xFFu);
    minor_ = static_cast<int>(version & 0xFFu);
    if (!((major_ == 2 && (minor_ == 0 || minor_ == 1)) || (major_ == 3 && minor_ == 0))) {
        return fail(std::string("unsupported shader model ") + stage_prefix(stage_) + "_" + std::to_string(major_) +
                    "_" + std::to_string(minor_));
    }

    std::size_t at = 1;
    while (at < count_) {
        const std::uint32_t token = tokens_[at++];
        if (token == kEndToken) {
            if (!blocks_.empty()) {
                return fail("flow control block left open");
            }
            return true;
        }
        const std::uint32_t opcode = token & kOpcodeMask;
        if (opcode == kCommentOpcode) {
            const std::size_t length = (token >> kCommentLengthShift) & kCommentLengthMax;
            if (length > count_ - at) {
                return fail("comment runs past the end of the bytecode");
            }
            at += length;
            continue;
        }
        if (token & (kParameterBit | kCoissueBit)) {
            return fail("malformed instruction token");
        }
        const std::size_t length = (token & kLengthMask) >> kLengthShift;
        if (length > count_ - at) {
            return fail("instruction runs past the end of the bytecode");
        }
        if (!parse_instruction(token, tokens_ + at, length)) {
            return false;
        }
        at += length;
    }
    return fail("bytecode ends without its end token");
}

bool Translator::read_operand(const std::uint32_t* params, std::size_t length, std::size_t& at, bool source,
                              Operand& op) {
    if (at >= length) {
        return fail("instruction has too few parameters");
    }
    op.token = params[at++];
    if (!(op.token & kParameterBit)) {
        return fail("malformed parameter token");
    }
    op.type = register_type(op.token);
    op.index = op.token & kRegisterNumberMask;
    op.relative = (op.token & kRelativeBit) != 0;
    if (op.relative) {
        if (!source) {
            return fail("relative addressing of a destination is not supported");
        }
        if (at >= length) {
            return fail("instruction has too few parameters");
        }
        op.relative_token = params[at++];
        if (!(op.relative_token & kParameterBit)) {
            return fail("malformed relative address token");
        }
    }
    return true;
}

bool Translator::parse_instruction(std::uint32_t token, const std::uint32_t* params, std::size_t length) {
    Instruction ins;
    ins.opcode = token & kOpcodeMask;
    ins.controls = (token & kControlMask) >> kControlShift;
    std::size_t at = 0;

    if (token & kPredicatedBit) {
        return fail("predicated instructions are not supported");
    }

    switch (ins.opcode) {
        case kDcl:
            if (length != 2) {
                return fail("dcl with a wrong parameter count");
            }
            ins.literal[0] = params[at++];
            ins.has_dest = true;
            if (!read_operand(params, length, at, false, ins.dest)) {
                return false;
            }
            break;
        case kDef:
        case kDefI:
        case kDefB: {
            const std::size_t values = ins.opcode == kDefB ? 1 : 4;
            if (length != 1 + values) {
                return fail("constant definition with a wrong parameter count");
            }
            ins.has_dest = true;
            if (!read_operand(params, length, at, false, ins.dest)) {
                return false;
            }
            for (std::size_t i = 0; i < values; ++i) {
                ins.literal[i] = params[at++];
            }
            break;
        }
        default: {
            const InstructionForm* form = find_instruction_form(ins.opcode);
            if (form == nullptr) {
                log_unsupported_once(ins.opcode);
                unsupported_ = true;
                return true;
            }
            ins.has_dest = form->dest;
            ins.source_count = form->sources;
            if (ins.opcode == kSinCos && major_ >= 3) {
                ins.source_count = 1;
            }
            if (ins.has_dest && !read_operand(params, length, at, false, ins.dest)) {
                return false;
            }
            for (int i = 0; i < ins.source_count; ++i) {
                if (!read_operand(params, length, at, true, ins.source[i])) {
                    return false;
                }
            }
            break;
        }
    }
    if (at != length) {
        return fail(std::string("wrong parameter count for ") + opcode_name(ins.opcode));
    }
    if (!check_instruction(ins)) {
        return false;
    }
    code_.push_back(ins);
    return true;
}

bool Translator::check_source(const Operand& op) {
    const std::uint32_t modifier = op.source_modifier();
    if (modifier != kModNone && modifier != kModNegate && modifier != kModAbs && modifier != kModAbsNegate) {
        return fail("unsupported source modifier " + std::to_string(modifier));
    }
    if (op.relative) {
        if (op.type != kRegConst) {
            return fail("relative addressing is supported on constant registers only");
        }
        const std::uint32_t address = register_type(op.relative_token);
        if (address == kRegAddress && is_vertex() && (op.relative_token & kRegisterNumberMask) == 0) {
            uses_address_ = true;
        } else if (address == kRegLoop && (op.relative_token & kRegisterNumberMask) == 0) {
            uses_loop_counter_ = true;
        } else {
            return fail("bad relative address register");
        }
        uses_relative_consts_ = true;
        return true;
    }
    const unsigned index = op.index;
    switch (op.type) {
        case kRegTemp:
            if (index >= kTempCount) {
                return fail("temporary register out of range");
            }
            temps_.insert(index);
            return true;
        case kRegInput:
            if (index >= (is_vertex() ? 16u : (major_ >= 3 ? 10u : kColorCount))) {
                return fail("input register out of range");
            }
            inputs_.insert(index);
            return true;
        case kRegConst:
            if (index >= (is_vertex() ? kVertexConstCount : kPixelConstCount)) {
                return fail("constant register out of range");
            }
            return true;
        case kRegAddress:
            if (is_vertex()) {
                if (index != 0) {
                    return fail("address register out of range");
                }
                uses_address_ = true;
                return true;
            }
            if (major_ >= 3 || index >= kTexcoordCount) {
                return fail("texture coordinate register out of range");
            }
            return true;
        default:
            return fail("unsupported source register type " + std::to_string(op.type));
    }
}

bool Translator::check_dest(const Operand& op, std::uint32_t opcode) {
    if ((op.token & kShiftScaleMask) != 0) {
        return fail("result shift is not allowed in this shader model");
    }
    if (op.write_mask() == 0) {
        return fail("empty write mask");
    }
    const unsigned index = op.index;
    if (opcode == kMova) {
        if (!is_vertex() || op.type != kRegAddress || index != 0) {
            return fail("mova must write a0");
        }
        uses_address_ = true;
        return true;
    }
    switch (op.type) {
        case kRegTemp:
            if (index >= kTempCount) {
                return fail("temporary register out of range");
            }
            temps_.insert(index);
            return true;
        case kRegRastOut:
            if (!is_vertex() || major_ >= 3 || index > 2) {
                return fail("bad rasteriser output register");
            }
            return true;
        case kRegAttrOut:
            if (!is_vertex() || major_ >= 3 || index >= kColorCount) {
                return fail("bad colour output register");
            }
            return true;
        case kRegOutput:
            if (!is_vertex() || index >= (major_ >= 3 ? 12u : kTexcoordCount)) {
                return fail("output register out of range");
            }
            return true;
        case kRegColorOut:
            if (is_vertex() || index >= 4) {
                return fail("colour output register out of range");
            }
            return true;
        case kRegDepthOut:
            if (is_vertex() || index != 0) {
                return fail("bad depth output register");
            }
            writes_depth_ = true;
            return true;
        default:
            return fail("unsupported destination register type " + std::to_string(op.type));
    }
}

bool Translator::check_instruction(const Instruction& ins) {
    switch (ins.opcode) {
        case kDcl: {
            const std::uint32_t usage_token = ins.literal[0];
            const Operand& reg = ins.dest;
            if (reg.type == kRegSampler) {
                const std::uint32_t type = (usage_token & kSamplerTypeMask) >> kSamplerTypeShift;
                if (reg.index >= kSamplerCount) {
                    return fail("sampler register out of range");
                }
                if (type != kSampler2D) {
                    return fail("only 2D samplers are supported");
                }
                samplers_.insert(reg.index);
                return true;
            }
            Declaration decl{usage_token & kUsageMask, (usage_token & kUsageIndexMask) >> kUsageIndexShift};
            if (reg.type == kRegInput) {
                if (reg.index >= (is_vertex() ? 16u : (major_ >= 3 ? 10u : kColorCount))) {
                    return fail("input register out of range");
                }
                input_decls_[reg.index] = decl;
                return true;
            }
            if (reg.type == kRegTexture && !is_vertex() && major_ < 3) {
                if (reg.index >= kTexcoordCount) {
                    return fail("texture coordinate register out of range");
                }
                return true;
            }
            if (reg.type == kRegOutput && is_vertex() && major_ >= 3) {
                if (reg.index >= 12) {
                    return fail("output register out of range");
                }
                output_decls_[reg.index] = decl;
                return true;
            }
            return fail("bad declaration");
        }
        case kDef:
            if (ins.dest.type != kRegConst || ins.dest.index >= (is_vertex() ? kVertexConstCount : kPixelConstCount)) {
                return fail("def must name a constant register");
            }
            float_defs_[ins.dest.index] = ins.literal;
            return true;
        case kDefI:
            if (ins.dest.type != kRegConstInt || ins.dest.index >= kIntBoolCount) {
                return fail("defi must name an integer register");
            }
            int_defs_[ins.dest.index] = ins.literal;
            return true;
        case kDefB:
            if (ins.dest.type != kRegConstBool || ins.dest.index >= kIntBoolCount) {
                return fail("defb must name a boolean register");
            }
            bool_defs_[ins.dest.index] = ins.literal[0] != 0;
            return true;
        case kIf: {
            const Operand& cond = ins.source[0];
            const std::uint32_t modifier = cond.source_modifier();
            if (cond.type != kRegConstBool || cond.index >= kIntBoolCount || cond.relative ||
                (modifier != kModNone && modifier != kModNot)) {
                return fail("if needs a boolean register");
            }
            if (!bool_defs_.count(cond.index)) {
                uses_bool_uniforms_ = true;
            }
            break;
        }
        case kRep:
        case kLoop: {
            const Operand& count = ins.source[ins.opcode == kLoop ? 1 : 0];
            if (count.type != kRegConstInt || count.index >= kIntBoolCount || count.relative) {
                return fail("loop count must be an integer register");
            }
            if (ins.opcode == kLoop) {
                const Operand& counter = ins.source[0];
                if (counter.type != kRegLoop || counter.index != 0 || counter.relative) {
                    return fail("loop must name aL");
                }
                uses_loop_counter_ = true;
            }
            if (!int_defs_.count(count.index)) {
                uses_int_uniforms_ = true;
            }
            break;
        }
        case kTexld:
        case kTexldl: {
            if (ins.opcode == kTexld && is_vertex()) {
                return fail("texld in a vertex shader");
            }
            if (ins.opcode == kTexldl && major_ < 3) {
                return fail("texldl needs shader model 3");
            }
            if (ins.opcode == kTexld && (ins.controls & ~(kTexldProject | kTexldBias)) != 0) {
                return fail("bad texld controls");
            }
            const Operand& sampler = ins.source[1];
            if (sampler.type != kRegSampler || sampler.index >= kSamplerCount || sampler.relative ||
                sampler.source_modifier() != kModNone) {
                return fail("texture sampling needs a sampler register");
            }
            samplers_.insert(sampler.index);
            break;
        }
        case kIfc:
        case kBreakc:
            if (comparison_operator(ins.controls) == nullptr) {
                return fail("bad comparison");
            }
            break;
        case kMova:
        case kCmp:
        case kCnd:
        case kDp2Add:
            if ((ins.opcode == kMova) != is_vertex()) {
                return fail(std::string(opcode_name(ins.opcode)) + " is not available in this stage");
            }
            break;
        default:
            break;
    }

    // Flow control structure: every block closes with its own kind.
    switch (ins.opcode) {
        case kIf:
        case kIfc:
        case kRep:
        case kLoop:
            if (blocks_.size() >= kMaxNesting) {
                return fail("flow control nested too deeply");
            }
            blocks_.push_back(ins.opcode == kIfc ? kIf : ins.opcode);
            break;
        case kElse:
            if (blocks_.empty() || blocks_.back() != kIf) {
                return fail("else outside an if");
            }
            blocks_.back() = kElse;
            break;
        case kEndIf:
            if (blocks_.empty() || (blocks_.back() != kIf && blocks_.back() != kElse)) {
                return fail("endif outside an if");
            }
            blocks_.pop_back();
            break;
        case kEndRep:
        case kEndLoop:
            if (blocks_.empty() || blocks_.back() != (ins.opcode == kEndRep ? kRep : kLoop)) {
                return fail("loop end without its loop");
            }
            blocks_.pop_back();
            break;
        case kBreak:
        case kBreakc: {
            bool in_loop = false;
            for (std::uint32_t block : blocks_) {
                in_loop = in_loop || block == kRep || block == kLoop;
            }
            if (!in_loop) {
                return fail("break outside a loop");
            }
            break;
        }
        default:
            break;
    }

    if (ins.opcode == kIf || ins.opcode == kLoop || ins.opcode == kRep) {
        return true;
    }
    const bool samples = ins.opcode == kTexld || ins.opcode == kTexldl;
    for (int i = 0; i < (samples ? 1 : ins.source_count); ++i) {
        if (!check_source(ins.source[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    if (ins.has_dest) {
        const std::uint32_t modifier = ins.dest.result_modifier();
        if (modifier & ~(kResultSaturate | kResultPartialPrecision | kResultCentroid)) {
            return fail("unsupported result modifier");
        }
        if (!check_dest(ins.dest, ins.opcode)) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writing GLSL.

std::string Translator::const_name(unsigned index) const {
    if (float_defs_.count(index)) {
        return std::string(stage_prefix(stage_)) + "_def_c" + std::to_string(index);
    }
    return std::string(stage_prefix(stage_)) + "_c[" + std::to_string(index) + "]";
}

std::string Translator::int_name(unsigned index) const {
    if (int_defs_.count(index)) {
        return std::string(stage_prefix(stage_)) + "_def_i" + std::to_string(index);
    }
    return std::string(stage_prefix(stage_)) + "_i[" + std::to_string(index) + "]";
}

std::string Translator::bool_name(unsigned index) const {
    auto def = bool_defs_.find(index);
    if (def != bool_defs_.end()) {
        return def->second ? "true" : "false";
    }
    return std::string(stage_prefix(stage_)) + "_b[" + std::to_string(index) + "]";
}

// The name an input register reads from: vertex attributes and varyings by
// declared usage, a local for everything the device does not feed.
std::string Translator::input_name(unsigned index) const {
    auto decl = input_decls_.find(index);
    if (is_vertex()) {
        if (decl != input_decls_.end()) {
            const Declaration& d = decl->second;
            if (d.usage == kUsagePosition && d.usage_index == 0) return "a_position";
            if (d.usage == kUsageColor && d.usage_index == 0) return "a_color";
            if (d.usage == kUsageTexcoord && d.usage_index == 0) return "a_texcoord0";
            if (d.usage == kUsageTexcoord && d.usage_index == 1) return "a_texcoord1";
        }
        return "vs_v" + std::to_string(index);
    }
    if (major_ < 3) {
        return "v_color" + std::to_string(index);
    }
    if (decl != input_decls_.end()) {
        const Declaration& d = decl->second;
        if (d.usage == kUsageColor && d.usage_index < kColorCount) return "v_color" + std::to_string(d.usage_index);
        if (d.usage == kUsageTexcoord && d.usage_index < kTexcoordCount) {
            return "v_texcoord" + std::to_string(d.usage_index);
        }
    }
    return "ps_v" + std::to_string(index);
}

std::string Translator::source_base(const Operand& op) const {
    if (op.relative) {
        std::string address;
        if (register_type(op.relative_token) == kRegLoop) {
            address = "aL";
        } else {
            address = std::string("a0.") + kComponents[(op.relative_token >> kSwizzleShift) & 3u];
        }
        return std::string(stage_prefix(stage_)) + "_const(" + address + " + " + std::to_string(op.index) + ")";
    }
    switch (op.type) {
        case kRegTemp: return "r" + std::to_string(op.index);
        case kRegInput: return input_name(op.index);
        case kRegConst: return const_name(op.index);
        case kRegAddress:
            if (is_vertex()) return "vec4(a0)";
            return "v_texcoord" + std::to_string(op.index);
        default: return "vec4(0.0)";
    }
}

namespace {

// The operand's negate and absolute-value modifiers around its text.
std::string with_source_modifier(const Operand& op, std::string text) {
    switch (op.source_modifier()) {
        case kModNegate: return "(-" + text + ")";
        case kModAbs: return "abs(" + text + ")";
        case kModAbsNegate: return "(-abs(" + text + "))";
        default: return text;
    }
}

}  // namespace

std::string Translator::source(const Operand& op) const {
    return with_source_modifier(op, source_base(op) + swizzle_suffix(op.swizzle()));
}

// Scalar operands read the component that the replicate swizzle selects.
std::string Translator::scalar_source(const Operand& op) const {
    return with_source_modifier(op, source_base(op) + "." + kComponents[(op.swizzle() >> 6) & 3u]);
}

std::string Translator::dest_name(const Operand& op) const {
    const unsigned index = op.index;
    switch (op.type) {
        case kRegTemp: return "r" + std::to_string(index);
        case kRegRastOut: return index == 0 ? "o_pos" : "o_misc" + std::to_string(100 + index);
        case kRegAttrOut: return "v_color" + std::to_string(index);
        case kRegOutput: {
            if (major_ < 3) {
                return "v_texcoord" + std::to_string(index);
            }
            auto decl = output_decls_.find(index);
            if (decl != output_decls_.end()) {
                const Declaration& d = decl->second;
                if (d.usage == kUsagePosition && d.usage_index == 0) return "o_pos";
                if (d.usage == kUsageColor && d.usage_index < kColorCount) return "v_color" + std::to_string(d.usage_index);
                if (d.usage == kUsageTexcoord && d.usage_index < kTexcoordCount) {
                    return "v_texcoord" + std::to_string(d.usage_index);
                }
            }
            return "o_misc" + std::to_string(index);
        }
        case kRegColorOut: return index == 0 ? "d3d9_color0" : "o_misc" + std::to_string(200 + index);
        default: return "r0";
    }
}

void Translator::line(std::string& body, const std::string& text) const {
    body.append(static_cast<std::size_t>(indent_) * 4, ' ');
    body += text;
    body += '\n';
}

// Writes a vec4 value through the destination's write mask and result modifier.
void Translator::write_dest(const Operand& op, const std::string& value, std::uint32_t allowed_mask,
                            std::string& body) const {
    const std::uint32_t mask = op.write_mask() & allowed_mask;
    if (mask == 0) {
        return;
    }
    std::string result = value;
    if (op.result_modifier() & kResultSaturate) {
        result = "clamp(" + result + ", 0.0, 1.0)";
    }
    if (op.type == kRegDepthOut) {
        if (mask & 1u) {
            line(body, "gl_FragDepth = (" + result + ").x;");
        }
        return;
    }
    const std::string name = dest_name(op);
    if (mask == 0xFu) {
        line(body, name + " = " + result + ";");
    } else {
        const std::string components = mask_suffix(mask);
        line(body, name + "." + components + " = (" + result + ")." + components + ";");
    }
}

void Translator::emit_instruction(const Instruction& ins, std::string& body) {
    const auto& s = ins.source;
    auto src = [&](int i) { return source(s[static_cast<std::size_t>(i)]); };
    auto scalar = [&](int i) { return scalar_source(s[static_cast<std::size_t>(i)]); };
    auto splat = [](const std::string& x) { return "vec4(" + x + ")"; };
    std::string value;
    std::uint32_t allowed = 0xFu;

    switch (ins.opcode) {
        case kNop:
        case kDcl:
        case kDef:
        case kDefI:
        case kDefB:
            return;
        case kMov: value = src(0); break;
        case kAdd: value = "(" + src(0) + " + " + src(1) + ")"; break;
        case kSub: value = "(" + src(0) + " - " + src(1) + ")"; break;
        case kMul: value = "(" + src(0) + " * " + src(1) + ")"; break;
        case kMad: value = "(" + src(0) + " * " + src(1) + " + " + src(2) + ")"; break;
        case kRcp: value = splat("1.0 / " + scalar(0)); break;
        case kRsq: value = splat("inversesqrt(abs(" + scalar(0) + "))"); break;
        case kExp: value = splat("exp2(" + scalar(0) + ")"); break;
        case kLog: value = splat("log2(abs(" + scalar(0) + "))"); break;
        case kPow: value = splat("pow(abs(" + scalar(0) + "), " + scalar(1) + ")"); break;
        case kDp3: value = splat("dot((" + src(0) + ").xyz, (" + src(1) + ").xyz)"); break;
        case kDp4: value = splat("dot(" + src(0) + ", " + src(1) + ")"); break;
        case kDp2Add: value = splat("dot((" + src(0) + ").xy, (" + src(1) + ").xy) + " + scalar(2)); break;
        case kMin: value = "min(" + src(0) + ", " + src(1) + ")"; break;
        case kMax: value = "max(" + src(0) + ", " + src(1) + ")"; break;
        case kSlt: value = "vec4(lessThan(" + src(0) + ", " + src(1) + "))"; break;
        case kSge: value = "vec4(greaterThanEqual(" + src(0) + ", " + src(1) + "))"; break;
        case kAbs: value = "abs(" + src(0) + ")"; break;
        case kFrc: value = "fract(" + src(0) + ")"; break;
        case kLrp: value = "(" + src(0) + " * (" + src(1) + " - " + src(2) + ") + " + src(2) + ")"; break;
        case kCmp:
            value = "mix(" + src(2) + ", " + src(1) + ", greaterThanEqual(" + src(0) + ", vec4(0.0)))";
            break;
        case kCnd: value = "mix(" + src(2) + ", " + src(1) + ", greaterThan(" + src(0) + ", vec4(0.5)))"; break;
        case kNrm: {
            const std::string v = src(0);
            value = "(" + v + " * inversesqrt(dot((" + v + ").xyz, (" + v + ").xyz)))";
            break;
        }
        case kSinCos: {
            const std::string angle = scalar(0);
            value = "vec4(cos(" + angle + "), sin(" + angle + "), 0.0, 0.0)";
            allowed = 0x3u;
            break;
        }
        case kCrs:
            value = "vec4(cross((" + src(0) + ").xyz, (" + src(1) + ").xyz), 0.0)";
            allowed = 0x7u;
            break;
        case kMova: {
            const std::uint32_t mask = ins.dest.write_mask();
            const std::string components = mask_suffix(mask);
            line(body, "a0." + components + " = ivec4(floor(" + src(0) + " + 0.5))." + components + ";");
            return;
        }
        case kTexld:
        case kTexldl: {
            const std::string sampler = "s" + std::to_string(s[1].index);
            const std::string coord = "(" + src(0) + ")";
            std::string sample;
            if (ins.opcode == kTexldl) {
                sample = "textureLod(" + sampler + ", " + coord + ".xy, " + coord + ".w)";
            } else if (ins.controls & kTexldProject) {
                sample = "textureProj(" + sampler + ", " + coord + ")";
            } else if (ins.controls & kTexldBias) {
                sample = "texture(" + sampler + ", " + coord + ".xy, " + coord + ".w)";
            } else {
                sample = "texture(" + sampler + ", " + coord + ".xy)";
            }
            value = sample + swizzle_suffix(s[1].swizzle());
            break;
        }
        case kIf: {
            const std::string cond = bool_name(s[0].index);
            line(body, std::string("if (") + (s[0].source_modifier() == kModNot ? "!" : "") + cond + ") {");
            ++indent_;
            return;
        }
        case kIfc:
            line(body, "if (" + scalar(0) + " " + comparison_operator(ins.controls) + " " + scalar(1) + ") {");
            ++indent_;
            return;
        case kElse:
            --indent_;
            line(body, "} else {");
            ++indent_;
            return;
        case kEndIf:
        case kEndRep:
            --indent_;
            line(body, "}");
            return;
        case kRep: {
            const int label = next_label_++;
            const std::string n = "rep" + std::to_string(label);
            line(body, "for (int " + n + " = 0; " + n + " < clamp(" + int_name(s[0].index) + ".x, 0, " +
                           std::to_string(kLoopCountLimit) + "); ++" + n + ") {");
            ++indent_;
            return;
        }
        case kLoop: {
            // aL belongs to the innermost loop; the enclosing loop's value comes back after it.
            const int label = next_label_++;
            const std::string n = "loop" + std::to_string(label);
            const std::string i = int_name(s[1].index);
            line(body, "{");
            ++indent_;
            line(body, "int " + n + "_outer = aL;");
            line(body, "aL = " + i + ".y;");
            line(body, "for (int " + n + " = 0; " + n + " < clamp(" + i + ".x, 0, " + std::to_string(kLoopCountLimit) +
                           "); ++" + n + ", aL += " + i + ".z) {");
            ++indent_;
            block_labels_.push_back(label);
            return;
        }
        case kEndLoop: {
            const int label = block_labels_.back();
            block_labels_.pop_back();
            --indent_;
            line(body, "}");
            line(body, "aL = loop" + std::to_string(label) + "_outer;");
            --indent_;
            line(body, "}");
            return;
        }
        case kBreak: line(body, "break;"); return;
        case kBreakc:
            line(body, "if (" + scalar(0) + " " + comparison_operator(ins.controls) + " " + scalar(1) + ") break;");
            return;
        default: return;
    }
    write_dest(ins.dest, value, allowed, body);
}

std::string Translator::emit() {
    const bool vertex = is_vertex();
    const std::string prefix = stage_prefix(stage_);
    std::string head = "#version 330 core\n";

    if (vertex) {
        std::set<std::string> attributes;
        for (unsigned index : inputs_) {
            attributes.insert(input_name(index));
        }
        for (const auto& [index, decl] : input_decls_) {
            attributes.insert(input_name(index));
        }
        const char* const known[] = {"a_position", "a_color", "a_texcoord0", "a_texcoord1"};
        for (int location = 0; location < 4; ++location) {
            if (attributes.count(known[location])) {
                head += "layout(location = " + std::to_string(location) + ") in vec4 " + known[location] + ";\n";
            }
        }
    }
    const char* qualifier = vertex ? "out" : "in";
    for (unsigned i = 0; i < kColorCount; ++i) {
        head += std::string(qualifier) + " vec4 v_color" + std::to_string(i) + ";\n";
    }
    for (unsigned i = 0; i < kTexcoordCount; ++i) {
        head += std::string(qualifier) + " vec4 v_texcoord" + std::to_string(i) + ";\n";
    }
    const unsigned const_count = vertex ? kVertexConstCount : kPixelConstCount;
    head += "uniform vec4 " + prefix + "_c[" + std::to_string(const_count) + "];\n";
    if (uses_bool_uniforms_) {
        head += "uniform bool " + prefix + "_b[16];\n";
    }
    if (uses_int_uniforms_) {
        head += "uniform ivec4 " + prefix + "_i[16];\n";
    }
    for (unsigned index : samplers_) {
        head += "uniform sampler2D s" + std::to_string(index) + ";\n";
    }
    if (vertex) {
        head += "uniform vec4 d3d9_fix;\n";
    } else {
        head += "layout(location = 0) out vec4 d3d9_color0;\n";
    }
    // Constants defined by the program take precedence over the register file.
    for (const auto& [index, bits] : float_defs_) {
        head += "const vec4 " + prefix + "_def_c" + std::to_string(index) + " = vec4(" + float_literal(bits[0]) + ", " +
                float_literal(bits[1]) + ", " + float_literal(bits[2]) + ", " + float_literal(bits[3]) + ");\n";
    }
    for (const auto& [index, values] : int_defs_) {
        head += "const ivec4 " + prefix + "_def_i" + std::to_string(index) + " = ivec4(";
        for (int i = 0; i < 4; ++i) {
            head += std::to_string(static_cast<std::int32_t>(values[static_cast<std::size_t>(i)]));
            head += i < 3 ? ", " : ");\n";
        }
    }
    if (uses_relative_consts_) {
        // Relative reads outside the register file give zero instead of undefined values.
        head += "vec4 " + prefix + "_const(int index) {\n";
        for (const auto& [index, bits] : float_defs_) {
            head += "    if (index == " + std::to_string(index) + ") return " + prefix + "_def_c" + std::to_string(index) +
                    ";\n";
        }
        head += "    if (index < 0 || index >= " + std::to_string(const_count) + ") return vec4(0.0);\n";
        head += "    return " + prefix + "_c[index];\n}\n";
    }

    std::string body;
    for (unsigned index : temps_) {
        line(body, "vec4 r" + std::to_string(index) + " = vec4(0.0);");
    }
    if (uses_address_) {
        line(body, "ivec4 a0 = ivec4(0);");
    }
    if (uses_loop_counter_) {
        line(body, "int aL = 0;");
    }
    for (unsigned index : inputs_) {
        const std::string name = input_name(index);
        if (name.rfind(prefix + "_v", 0) == 0) {
            line(body, "vec4 " + name + (vertex ? " = vec4(0.0, 0.0, 0.0, 1.0);" : " = vec4(0.0);"));
        }
    }
    // Outputs with no counterpart among the device's varyings are written to locals.
    std::set<std::string> other_outputs;
    for (const Instruction& ins : code_) {
        if (ins.has_dest && ins.opcode != kDcl && ins.opcode != kDef && ins.opcode != kDefI && ins.opcode != kDefB) {
            const std::string name = dest_name(ins.dest);
            if (name.rfind("o_misc", 0) == 0) {
                other_outputs.insert(name);
            }
        }
    }
    for (const std::string& name : other_outputs) {
        line(body, "vec4 " + name + " = vec4(0.0);");
    }
    if (vertex) {
        line(body, "vec4 o_pos = vec4(0.0);");
        for (unsigned i = 0; i < kColorCount; ++i) {
            line(body, "v_color" + std::to_string(i) + " = vec4(0.0);");
        }
        for (unsigned i = 0; i < kTexcoordCount; ++i) {
            line(body, "v_texcoord" + std::to_string(i) + " = vec4(0.0);");
        }
    } else {
        line(body, "d3d9_color0 = vec4(0.0);");
        if (writes_depth_) {
            line(body, "gl_FragDepth = gl_FragCoord.z;");
        }
    }
    for (const Instruction& ins : code_) {
        emit_instruction(ins, body);
    }
    if (vertex) {
        if (major_ < 3) {
            // Colour outputs before model 3 are saturated on their way to the rasteriser.
            for (unsigned i = 0; i < kColorCount; ++i) {
                line(body, "v_color" + std::to_string(i) + " = clamp(v_color" + std::to_string(i) + ", 0.0, 1.0);");
            }
        }
        line(body, "gl_Position = vec4(o_pos.x + d3d9_fix.x * o_pos.w,");
        line(body, "                   (o_pos.y + d3d9_fix.y * o_pos.w) * d3d9_fix.z,");
        line(body, "                   o_pos.z * 2.0 - o_pos.w, o_pos.w);");
    }
    return head + "void main() {\n" + body + "}\n";
}

}  // namespace shader_translation

bool translate_shader(const std::uint32_t* tokens, std::size_t token_count, TranslatedShader& out) {
    shader_translation::Translator translator(tokens, token_count);
    return translator.run(out);
}

}  // namespace d3d9
