/*
 * Turns a Direct3D 9 vertex or pixel shader of model 2.0, 2.x or 3.0 into GLSL 3.30 source.
 * parse() decodes and checks the token stream, stores the instructions by function and records
 * declarations, constants and uses_ flags; emit() then writes text from those records. Two passes
 * are needed because GLSL globals and helpers stand above the code that uses them, while the need
 * for them is known only after the last instruction. A failed check logs its reason and ends the
 * translation before any text is written. add_vertex_outputs() works afterwards, on finished GLSL.
 */
#include "render/d3d9/shader_translator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "render/d3d9/d3d9_types.h"
#include "render/d3d9/shader_bytecode.h"
#include "runtime/log.h"

namespace d3d9 {
namespace shader_translation {

using namespace bytecode;

// These counts bound the register numbers during parsing, and some also size arrays in the
// generated GLSL. A directly addressed register beyond its bound is rejected up front, so the
// writer can print names such as r31 without testing them again.
constexpr unsigned kTempCount = 32;
constexpr unsigned kIntBoolCount = 16;
constexpr unsigned kTexcoordCount = 8;
constexpr unsigned kColorCount = 2;
constexpr unsigned kVertexInputCount = 16;
constexpr unsigned kPixelInputCount = 10;    // v# of ps_3_0
constexpr unsigned kVertexOutputCount = 12;  // o# of vs_3_0
// Depth limit of blocks_: 64 open blocks are accepted, and the instruction that would open a 65th
// is rejected.
constexpr std::size_t kMaxNesting = 64;
// The generated loops clamp their iteration count to 0..255, because the count may come from a
// uniform: 300 runs 255 times and -1 does not run.
constexpr int kLoopCountLimit = 255;

// A decoded parameter token. The raw token is kept because bits 16-23 mean different things by
// role: a destination has a write mask and result modifier there, a source its swizzle. So
// 0x800F0000 writes xyzw as a destination, but reads .wwxx as a source. The reader must know the
// role before picking an accessor.
struct Operand {
    std::uint32_t token = 0;
    std::uint32_t type = 0;
    // Held apart from the token so that the matrix instructions can step to the next row by adding
    // to it; the naming code reads this field, not the token's register number.
    unsigned index = 0;
    bool relative = false;
    // Holds the address register's own token when relative is set, and stays 0 otherwise.
    std::uint32_t relative_token = 0;

    std::uint32_t write_mask() const { return (token & kWriteMaskMask) >> kWriteMaskShift; }
    std::uint32_t result_modifier() const { return (token & kResultModifierMask) >> kResultModifierShift; }
    std::uint32_t swizzle() const { return (token & kSwizzleMask) >> kSwizzleShift; }
    std::uint32_t source_modifier() const { return (token & kSourceModifierMask) >> kSourceModifierShift; }
    // The component a scalar operand reads: the last swizzle position (programs
    // use replicate swizzles, which make every position the same).
    unsigned scalar_component() const { return (swizzle() >> 6) & 3u; }
};

// One decoded instruction, complete in itself, so that writing needs no second look at the
// bytecode. The predicate counts only when predicated is set, and the source entries from
// source_count on keep their defaults. Four sources are the largest case, reached by texldd.
struct Instruction {
    std::uint32_t opcode = 0;
    std::uint32_t controls = 0;
    bool has_dest = false;
    Operand dest;
    bool predicated = false;
    Operand predicate;
    int source_count = 0;
    std::array<Operand, 4> source;
    std::array<std::uint32_t, 4> literal{};  // def values, or the dcl usage token in [0]
};

// What links a vertex output to a pixel input: the two stages are matched by usage and index
// through varying_name(), not by register number.
struct Semantic {
    std::uint32_t usage = 0;
    unsigned index = 0;
};

// A declared model 3 input or output: register, the components the declaration
// names, and the usage they carry.
struct RegisterDecl {
    // One register may appear in several entries with different masks, for instance v0.xy as one
    // usage and v0.zw as another, which is why these are kept in a vector and not keyed by
    // register.
    unsigned reg = 0;
    std::uint32_t mask = 0;
    Semantic semantic;
};

// The main program (label -1) or a subroutine.
struct Function {
    int label = -1;
    // Indices stay valid while code_ grows; pointers into it would not.
    std::vector<std::size_t> code;  // into Translator::code_
    // A set, so repeated calls of one subroutine count as a single edge when check_calls() looks
    // for recursion.
    std::set<unsigned> calls;       // labels it calls
};

// Holds the whole state of one translation. Parsing adds to the members and nothing resets them,
// so an object serves for a single run().
class Translator {
public:
    // Borrows the tokens without copying them, so they must outlive run(). The count is in 32-bit
    // tokens, not bytes.
    Translator(const std::uint32_t* tokens, std::size_t count) : tokens_(tokens), count_(count) {}

    bool run(TranslatedShader& out);

private:
    // Reading.
    bool parse();
    bool parse_instruction(std::uint32_t token, const std::uint32_t* params, std::size_t length);
    bool read_operand(const std::uint32_t* params, std::size_t length, std::size_t& at, bool source, Operand& op);
    bool fail(const std::string& reason);
    std::string model_name() const;
    bool model3() const { return major_ >= 3; }
    // True for 2.x, whose stored minor version is 1, and for model 3. It gates the predicate
    // register and predicated instructions.
    bool model2x() const { return major_ >= 3 || minor_ >= 1; }
    bool is_vertex() const { return stage_ == ShaderStage::Vertex; }

    // Checking, and recording what the program uses.
    bool check_instruction(const Instruction& ins);
    bool check_declaration(const Instruction& ins);
    bool check_definition(const Instruction& ins);
    bool check_operands(const Instruction& ins);
    bool check_value(const Operand& op);
    bool check_condition(const Operand& op);
    bool check_sampler(const Operand& op);
    bool check_dest(const Operand& op, std::uint32_t opcode);
    bool check_structure(const Instruction& ins);
    bool check_calls();

    // Writing.
    std::string emit();
    std::string emit_function(const Function& function);
    void emit_instruction(const Instruction& ins, std::string& body);
    void emit_texture_sample(const Instruction& ins, std::string& body);
    std::string source(const Operand& op) const;
    std::string scalar_source(const Operand& op) const;
    std::string source_base(const Operand& op) const;
    std::string address(const Operand& op) const;
    std::string condition(const Operand& op) const;
    std::string predicate_component(const Operand& predicate, unsigned position) const;
    std::string const_name(unsigned index) const;
    std::string int_name(unsigned index) const;
    std::string bool_name(unsigned index) const;
    std::string sampler_name(unsigned index) const;
    std::string dest_name(const Operand& op) const;
    void write_dest(const Instruction& ins, std::string value, std::uint32_t allowed, std::string& body);
    void line(std::string& body, const std::string& text) const;

    const std::uint32_t* tokens_;
    std::size_t count_;
    ShaderStage stage_ = ShaderStage::Pixel;
    int major_ = 0;
    int minor_ = 0;

    // Instructions of every function in program order. dcl, the def family, labels and the ret
    // that closes a function are absent: checking has already taken what they say into other
    // members.
    std::vector<Instruction> code_;
    // Entry 0 is the main program, added by parse() before it reads an instruction; the
    // subroutines follow in the order of their labels in the stream.
    std::vector<Function> functions_;
    int current_function_ = 0;  // -1 between a closing ret and the next label
    // Label number to index in functions_. Labels may be numbered in any order, so the two differ
    // in general.
    std::map<unsigned, std::size_t> label_functions_;

    // The definitions keep raw token bits, which emit() turns into float or signed integer text. A
    // second definition of the same register replaces the first.
    std::map<unsigned, std::array<std::uint32_t, 4>> float_defs_;
    std::map<unsigned, std::array<std::uint32_t, 4>> int_defs_;
    std::map<unsigned, bool> bool_defs_;
    std::map<unsigned, Semantic> vertex_inputs_;
    std::vector<RegisterDecl> pixel_inputs_;  // ps_3_0
    std::vector<RegisterDecl> outputs_;       // vs_3_0
    // Filled by declarations and by sampling instructions. emit() declares one sampler uniform for
    // each entry, and emit_texture_sample() relies on finding its register here.
    std::map<unsigned, std::uint32_t> samplers_;  // register -> sampler type

    // Temporaries that are read, written or tested by texkill; emit() declares globals for these
    // alone.
    std::set<unsigned> temps_;
    // The flags start false and are raised by the checks; emit() reads them to decide what to
    // declare. A new use of a0, aL, p0 or a helper must raise its flag, or the GLSL will name
    // something it does not declare.
    bool uses_inputs_ = false;
    bool uses_address_ = false;
    bool uses_loop_counter_ = false;
    bool uses_predicate_ = false;
    bool uses_int_uniforms_ = false;
    bool uses_bool_uniforms_ = false;
    bool uses_relative_consts_ = false;
    bool uses_relative_inputs_ = false;
    bool uses_position_ = false;  // vPos
    bool uses_face_ = false;      // vFace
    bool uses_fix_ = false;       // the pixel stage reads d3d9_fix
    bool uses_lit_ = false;
    bool uses_dst_ = false;
    bool uses_nrm_ = false;
    bool writes_depth_ = false;

    // Writing state for line(), in steps of four spaces. Instructions that open a block raise it
    // and those that close one lower it, so the two must stay paired.
    int indent_ = 1;
    // Numbers the generated loop variables. It runs on through nested loops and across functions,
    // so an inner loop cannot hide the counter of an outer one.
    int next_label_ = 0;
    std::vector<std::uint32_t> blocks_;  // opcode opening each nested block
    // Pushed by loop and popped by endloop while writing. rep has no aL to restore and leaves it
    // alone, so the top entry belongs to the loop being closed.
    std::vector<int> block_labels_;      // loop label of each nested loop
};

// Used in messages and as the prefix of register arrays and uniforms. Uniforms of one name are
// shared by the stages of a linked GL program, so vs_c and ps_c keep the two constant files apart.
const char* stage_prefix(ShaderStage stage) { return stage == ShaderStage::Vertex ? "vs" : "ps"; }

// Writes the bits of a float as a GLSL literal that reads back as the same value: to_chars without
// a precision gives the shortest text that round-trips.
std::string float_literal(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // GLSL has no literal for infinity or NaN, so their bits are passed on as an unsigned integer:
    // positive infinity becomes uintBitsToFloat(0x7F800000u).
    if (!std::isfinite(value)) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "uintBitsToFloat(0x%08Xu)", bits);
        return hex;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A bare "1" would be an integer in GLSL, so it becomes "1.0". Text with a point or an
    // exponent, such as 0.5 or 1e+10, is a float already.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

const char kComponents[] = "xyzw";

// Lists the components of a write mask in xyzw order and without the dot, which the callers add:
// 0x5 gives "xz".
std::string mask_suffix(std::uint32_t mask) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (mask & (1u << i)) {
            text += kComponents[i];
        }
    }
    return text;
}

// The result is empty for the identity swizzle and otherwise has four components, so a vec4 stays
// a vec4. The first component sits in the lowest two bits: 0x1B gives ".wzyx" and 0x00 gives
// ".xxxx".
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

// Returns null for control values outside 1 to 6. check_operands() uses that as its validity test,
// which lets the writer append the result directly.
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

// The component-wise form of a comparison, for setp.
const char* comparison_function(std::uint32_t controls) {
    switch (controls) {
        case kCompareGt: return "greaterThan";
        case kCompareEq: return "equal";
        case kCompareGe: return "greaterThanEqual";
        case kCompareLt: return "lessThan";
        case kCompareNe: return "notEqual";
        case kCompareLe: return "lessThanEqual";
        default: return nullptr;
    }
}

// The varying that carries a usage between the stages.
std::string varying_name(const Semantic& s) {
    if (s.usage == kUsageColor && s.index < kColorCount) {
        return "v_color" + std::to_string(s.index);
    }
    if (s.usage == kUsageTexcoord && s.index < kTexcoordCount) {
        return "v_texcoord" + std::to_string(s.index);
    }
    // Reads kUsageNames by the usage, so the usage must not exceed kUsageSample;
    // check_declaration() makes sure of that before it stores a semantic of a linked register.
    // Normal 0 gives v_normal0, and texcoord 9, beyond the standard eight, gives v_texcoord9.
    return std::string("v_") + kUsageNames[s.usage] + std::to_string(s.index);
}

// The two colours and eight texture coordinates that emit() declares in both stages whether used
// or not. Other usages must be matched between the stages by the caller, through
// TranslatedShader::varyings.
bool is_standard_varying(const Semantic& s) {
    return (s.usage == kUsageColor && s.index < kColorCount) || (s.usage == kUsageTexcoord && s.index < kTexcoordCount);
}

// Position 0 of a vertex shader feeds gl_Position and needs no varying. A position with another
// index is passed on like other usages, as v_position1 for instance.
bool is_clip_position(const Semantic& s) { return s.usage == kUsagePosition && s.index == 0; }

// Returns false so that a check can log and leave in one statement, "return fail(...)". Callers
// pass the false upward without logging again.
bool Translator::fail(const std::string& reason) {
    log_line("Shader translator: ", reason);
    return false;
}

std::string Translator::model_name() const {
    return std::string(stage_prefix(stage_)) + "_" + std::to_string(major_) + "_" +
           (minor_ == 1 ? std::string("x") : std::to_string(minor_));
}

// Leaves out untouched when parsing fails. emit() comes second because it relies on the checks and
// records of a complete parse.
bool Translator::run(TranslatedShader& out) {
    if (!parse()) {
        return false;
    }
    out.stage = stage_;
    out.major = major_;
    out.minor = minor_;
    out.glsl = emit();
    // The set sorts the names and merges repeats, as when two declarations split one usage by
    // mask. The filter is the same as in emit(), so the list matches the extra varyings the GLSL
    // declares.
    std::set<std::string> varyings;
    for (const RegisterDecl& decl : is_vertex() ? outputs_ : pixel_inputs_) {
        if (!is_standard_varying(decl.semantic) && !(is_vertex() && is_clip_position(decl.semantic))) {
            varyings.insert(varying_name(decl.semantic));
        }
    }
    out.varyings.assign(varyings.begin(), varyings.end());
    return true;
}

// Walks the stream token by token, using the length field of each instruction to find the next.
// Success needs an end token: a stream that merely runs out is an error.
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
    // For example 0xFFFE0201 is a vertex shader with major 2 and minor 1, which is 2.x, and
    // 0xFFFF0300 is ps_3_0.
    major_ = static_cast<int>((version >> 8) & 0xFFu);
    minor_ = static_cast<int>(version & 0xFFu);
    if (!((major_ == 2 && (minor_ == 0 || minor_ == 1)) || (major_ == 3 && minor_ == 0))) {
        return fail(std::string("unsupported shader model ") + stage_prefix(stage_) + "_" + std::to_string(major_) +
                    "_" + std::to_string(minor_));
    }
    // The main program has no label to open it, so its entry is made here; current_function_
    // starts at 0 to match.
    functions_.push_back(Function{});

    std::size_t at = 1;
    while (at < count_) {
        const std::uint32_t token = tokens_[at++];
        // Tokens after the end token are not read. The call check waits until here because a
        // subroutine may be called before its label has appeared.
        if (token == kEndToken) {
            if (!blocks_.empty()) {
                return fail("flow control block left open");
            }
            return check_calls();
        }
        const std::uint32_t opcode = token & kOpcodeMask;
        // Comments must be recognised before the malformed-token test below: their length fills
        // bits 16-30, so a long comment has the coissue bit set.
        if (opcode == kCommentOpcode) {
            const std::size_t length = (token >> kCommentLengthShift) & kCommentLengthMax;
            // Since at never exceeds count_, the subtraction cannot wrap. Token 0x0002FFFE, for
            // instance, needs two more tokens and skips them.
            if (length > count_ - at) {
                return fail("comment runs past the end of the bytecode");
            }
            at += length;
            continue;
        }
        // Bit 31 marks parameter tokens, so finding it here means the stream does not line up with
        // its instruction lengths. Coissue pairs belong to the 1.x pixel models, which the version
        // check has turned away.
        if (token & (kParameterBit | kCoissueBit)) {
            return fail("malformed instruction token");
        }
        const std::size_t length = (token & kLengthMask) >> kLengthShift;
        if (length > count_ - at) {
            return fail("instruction runs past the end of the bytecode");
        }
        // The instruction sees its own parameters and their number, so reading operands cannot run
        // on into the next instruction.
        if (!parse_instruction(token, tokens_ + at, length)) {
            return false;
        }
        at += length;
    }
    return fail("bytecode ends without its end token");
}

// Decodes one operand starting at params[at] and moves at past it. The same token layout serves
// both roles, so source affects nothing but the wording of an error.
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
    // A relatively addressed operand takes two tokens, the second naming the address register. For
    // c[a0.x + 5] the first holds register 5 and the second a0 with its swizzle.
    if (op.relative) {
        if (at >= length) {
            return fail("instruction has too few parameters");
        }
        op.relative_token = params[at++];
        if (!(op.relative_token & kParameterBit)) {
            return fail(source ? "malformed relative address token" : "malformed relative address token of a destination");
        }
    }
    return true;
}

// Decodes one instruction, has it checked, and appends it to the current function unless it is a
// declaration, a definition or a function boundary. Operands come in the order destination,
// predicate, sources.
bool Translator::parse_instruction(std::uint32_t token, const std::uint32_t* params, std::size_t length) {
    Instruction ins;
    ins.opcode = token & kOpcodeMask;
    ins.controls = (token & kControlMask) >> kControlShift;
    ins.predicated = (token & kPredicatedBit) != 0;
    std::size_t at = 0;

    switch (ins.opcode) {
        case kDcl:
            if (length != 2) {
                return fail("dcl with a wrong parameter count");
            }
            // The usage token is no register operand, so it is kept raw in literal[0] for
            // check_declaration() to split.
            ins.literal[0] = params[at++];
            ins.has_dest = true;
            if (!read_operand(params, length, at, false, ins.dest)) {
                return false;
            }
            break;
        case kDef:
        case kDefI:
        case kDefB: {
            // defb carries one value token and the other two carry four; with the destination
            // token that makes a length of 2 or 5.
            const std::size_t values = ins.opcode == kDefB ? 1 : 4;
            if (length != 1 + values) {
                return fail("constant definition with a wrong parameter count");
            }
            ins.has_dest = true;
            if (!read_operand(params, length, at, false, ins.dest)) {
                return false;
            }
            if (ins.dest.relative) {
                return fail("a definition cannot address relatively");
            }
            for (std::size_t i = 0; i < values; ++i) {
                ins.literal[i] = params[at++];
            }
            break;
        }
        default: {
            const InstructionForm* form = find_instruction_form(ins.opcode);
            // The form table covers models 2 and 3, while the name table also knows older opcodes.
            // That allows a message naming the instruction instead of giving a bare number.
            if (form == nullptr) {
                const char* name = opcode_name(ins.opcode);
                if (*name) {
                    return fail(std::string("instruction ") + name + " does not exist in " + model_name());
                }
                return fail("unknown opcode " + std::to_string(ins.opcode));
            }
            // texkill is marked as having a destination because its register is encoded as one,
            // although the instruction only reads it.
            ins.has_dest = form->dest;
            if (ins.has_dest && !read_operand(params, length, at, false, ins.dest)) {
                return false;
            }
            if (ins.predicated && !read_operand(params, length, at, true, ins.predicate)) {
                return false;
            }
            // The token length picks between the two forms of sincos and sgn. With length 2, one
            // source is read after the destination, then the break leaves the count at 1, the
            // alternative form. Length 4 gives three sources. Length 3 stops at two, which matches
            // neither form and is rejected below. Instructions with a single form keep reading
            // until their count is met, so a missing token makes read_operand() fail.
            const int most = std::max(form->sources, form->alternative_sources);
            while (ins.source_count < most && (at < length || ins.source_count < form->sources)) {
                if (form->alternative_sources >= 0 && at >= length) {
                    break;
                }
                if (!read_operand(params, length, at, true, ins.source[static_cast<std::size_t>(ins.source_count)])) {
                    return false;
                }
                ++ins.source_count;
            }
            if (ins.source_count != form->sources && ins.source_count != form->alternative_sources) {
                return fail(std::string("wrong parameter count for ") + form->name);
            }
            break;
        }
    }
    // Catches surplus tokens. Sources are read only up to the form's maximum, so an instruction
    // that is too long ends with at short of length.
    if (at != length) {
        return fail(std::string("wrong parameter count for ") + opcode_name(ins.opcode));
    }
    // Runs before the instruction is stored, since check_structure() may move current_function_,
    // and the tests below depend on its new value.
    if (!check_instruction(ins)) {
        return false;
    }
    if (ins.opcode == kDcl || ins.opcode == kDef || ins.opcode == kDefI || ins.opcode == kDefB) {
        return true;
    }
    // A ret that closes its function and a label that opens one shape the
    // functions; everything else runs inside the current one.
    if (ins.opcode == kLabel || (ins.opcode == kRet && blocks_.empty() && current_function_ < 0)) {
        // check_structure() has done the work of these two: the label has opened its function, and
        // the closing ret has set current_function_ to -1, where there is no function to append
        // to. Falling off the end of the GLSL function replaces that ret. A ret inside a block
        // goes on and becomes a return statement.
        return true;
    }
    code_.push_back(ins);
    functions_[static_cast<std::size_t>(current_function_)].code.push_back(code_.size() - 1);
    return true;
}

// ---------------------------------------------------------------------------
// Checking.

bool Translator::check_instruction(const Instruction& ins) {
    if (ins.predicated) {
        // These instructions declare things or shape blocks and functions, where per-component
        // writing has no meaning. break, breakc, breakp, call and callnz may be predicated and are
        // wrapped in an if by emit_instruction().
        switch (ins.opcode) {
            case kDcl: case kDef: case kDefI: case kDefB: case kIf: case kIfc: case kElse: case kEndIf:
            case kRep: case kEndRep: case kLoop: case kEndLoop: case kLabel: case kRet:
                return fail(std::string(opcode_name(ins.opcode)) + " cannot be predicated");
            default:
                break;
        }
        if (!model2x()) {
            return fail("predication needs shader model 2.x or 3");
        }
        if (ins.predicate.type != kRegPredicate) {
            return fail("an instruction's predicate must be p0");
        }
        if (!check_condition(ins.predicate)) {
            return false;
        }
    }
    switch (ins.opcode) {
        // Declarations and definitions skip the structure check, so they are accepted between a
        // closing ret and the next label too.
        case kDcl:
            return check_declaration(ins);
        case kDef:
        case kDefI:
        case kDefB:
            return check_definition(ins);
        default:
            break;
    }
    return check_operands(ins) && check_structure(ins);
}

// Sorts a dcl by register type and records what emit() needs from it. The usage token is read as a
// texture type for samplers and as a usage with its index for other registers.
bool Translator::check_declaration(const Instruction& ins) {
    const std::uint32_t usage_token = ins.literal[0];
    const Operand& reg = ins.dest;
    if (reg.relative) {
        return fail("bad declaration");
    }
    if (reg.type == kRegSampler) {
        const std::uint32_t type = (usage_token & kSamplerTypeMask) >> kSamplerTypeShift;
        if (is_vertex() && !model3()) {
            return fail("vertex samplers need shader model 3");
        }
        if (reg.index >= (is_vertex() ? kVertexSamplerCount : kSamplerCount)) {
            return fail("sampler register out of range");
        }
        if (type != kSampler2D && type != kSamplerCube && type != kSamplerVolume) {
            return fail("unknown sampler type " + std::to_string(type));
        }
        // Assignment, so a declaration replaces an earlier entry, including the 2D default that
        // check_sampler() gives to an undeclared sampler.
        samplers_[reg.index] = type;
        return true;
    }
    const Semantic semantic{usage_token & kUsageMask, (usage_token & kUsageIndexMask) >> kUsageIndexShift};
    // Pixel inputs before model 3 have their meaning fixed by the register itself, so their usage
    // is neither checked nor stored. The range check matters because varying_name() later uses the
    // usage as an array index.
    const bool semantics = is_vertex() || model3();
    if (semantics && reg.type != kRegMisc && semantic.usage > kUsageSample) {
        return fail("unknown usage " + std::to_string(semantic.usage));
    }
    if (reg.type == kRegInput) {
        if (is_vertex()) {
            if (reg.index >= kVertexInputCount) {
                return fail("input register out of range");
            }
            vertex_inputs_[reg.index] = semantic;
        } else if (model3()) {
            if (reg.index >= kPixelInputCount) {
                return fail("input register out of range");
            }
            pixel_inputs_.push_back(RegisterDecl{reg.index, reg.write_mask(), semantic});
        } else if (reg.index >= kColorCount) {
            return fail("input register out of range");
        }
        uses_inputs_ = true;
        return true;
    }
    // Nothing is recorded for t#: it reads v_texcoord#, which emit() declares for every pixel
    // shader.
    if (reg.type == kRegTexture && !is_vertex() && !model3()) {
        if (reg.index >= kTexcoordCount) {
            return fail("texture coordinate register out of range");
        }
        return true;
    }
    if (reg.type == kRegOutput && is_vertex() && model3()) {
        if (reg.index >= kVertexOutputCount) {
            return fail("output register out of range");
        }
        outputs_.push_back(RegisterDecl{reg.index, reg.write_mask(), semantic});
        return true;
    }
    if (reg.type == kRegMisc && !is_vertex() && model3() && reg.index <= kMiscFace) {
        (reg.index == kMiscPosition ? uses_position_ : uses_face_) = true;
        // vPos is computed from gl_FragCoord and d3d9_fix, so using it makes the pixel stage
        // declare that uniform; vFace needs no uniform.
        uses_fix_ = uses_fix_ || reg.index == kMiscPosition;
        return true;
    }
    return fail("bad declaration");
}

// Stores the value by register, after which const_name(), int_name() and bool_name() choose it
// over the uniform. The default case is defb, where a nonzero token means true.
bool Translator::check_definition(const Instruction& ins) {
    switch (ins.opcode) {
        case kDef:
            if (ins.dest.type != kRegConst || ins.dest.index >= (is_vertex() ? kVertexShaderConstantCount
                                                                             : kPixelShaderConstantCount)) {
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
        default:
            if (ins.dest.type != kRegConstBool || ins.dest.index >= kIntBoolCount) {
                return fail("defb must name a boolean register");
            }
            bool_defs_[ins.dest.index] = ins.literal[0] != 0;
            return true;
    }
}

// A register read as a value.
bool Translator::check_value(const Operand& op) {
    // Only these four modifiers are written out by with_source_modifier(), so others are refused
    // here instead of being dropped silently.
    const std::uint32_t modifier = op.source_modifier();
    if (modifier != kModNone && modifier != kModNegate && modifier != kModAbs && modifier != kModAbsNegate) {
        return fail("unsupported source modifier " + std::to_string(modifier));
    }
    // aL can serve as the address in either stage, a0 in vertex shaders alone, because the same
    // register type means t# in a pixel shader.
    if (op.relative) {
        const std::uint32_t address = register_type(op.relative_token);
        const unsigned address_index = op.relative_token & kRegisterNumberMask;
        if (address == kRegLoop && address_index == 0) {
            uses_loop_counter_ = true;
        } else if (address == kRegAddress && address_index == 0 && is_vertex()) {
            uses_address_ = true;
        } else {
            return fail("bad relative address register");
        }
        // The offset is not range-checked, because the final index is known only at run time. The
        // generated _const and _input helpers test it there.
        if (op.type == kRegConst) {
            uses_relative_consts_ = true;
            return true;
        }
        if (op.type == kRegInput && model3()) {
            uses_relative_inputs_ = true;
            uses_inputs_ = true;
            return true;
        }
        return fail("relative addressing of this register type is not allowed");
    }
    const unsigned index = op.index;
    switch (op.type) {
        case kRegTemp:
            if (index >= kTempCount) {
                return fail("temporary register out of range");
            }
            // Recording a read is enough to get the register declared, and emit() starts it at
            // zero, so reading a temporary that was never written is well defined.
            temps_.insert(index);
            return true;
        case kRegInput:
            if (index >= (is_vertex() ? kVertexInputCount : (model3() ? kPixelInputCount : kColorCount))) {
                return fail("input register out of range");
            }
            uses_inputs_ = true;
            return true;
        case kRegConst:
            if (index >= (is_vertex() ? kVertexShaderConstantCount : kPixelShaderConstantCount)) {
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
            if (model3() || index >= kTexcoordCount) {
                return fail("texture coordinate register out of range");
            }
            return true;
        case kRegLoop:
            if (index != 0) {
                return fail("loop counter register out of range");
            }
            uses_loop_counter_ = true;
            return true;
        case kRegMisc:
            if (is_vertex() || !model3() || index > kMiscFace) {
                return fail("bad vPos or vFace register");
            }
            (index == kMiscPosition ? uses_position_ : uses_face_) = true;
            uses_fix_ = uses_fix_ || index == kMiscPosition;
            return true;
        default:
            return fail("unsupported source register type " + std::to_string(op.type));
    }
}

// The condition of if, callnz and breakp, and an instruction's predicate: a
// boolean register or p0, possibly negated.
bool Translator::check_condition(const Operand& op) {
    // Conditions take no modifier but "not": negate and absolute value have no meaning for a
    // boolean.
    const std::uint32_t modifier = op.source_modifier();
    if (op.relative || (modifier != kModNone && modifier != kModNot)) {
        return fail("bad condition register");
    }
    if (op.type == kRegConstBool && op.index < kIntBoolCount) {
        // A boolean fixed by defb is written as true or false, so it does not call for the uniform
        // array.
        if (!bool_defs_.count(op.index)) {
            uses_bool_uniforms_ = true;
        }
        return true;
    }
    if (op.type == kRegPredicate && op.index == 0) {
        if (!model2x()) {
            return fail("the predicate register needs shader model 2.x or 3");
        }
        uses_predicate_ = true;
        return true;
    }
    return fail("a condition must be a boolean register or p0");
}

bool Translator::check_sampler(const Operand& op) {
    if (op.type != kRegSampler || op.relative || op.source_modifier() != kModNone ||
        op.index >= (is_vertex() ? kVertexSamplerCount : kSamplerCount)) {
        return fail("texture sampling needs a sampler register");
    }
    // emplace leaves an existing entry alone, so a declared cube or volume type survives.
    samplers_.emplace(op.index, kSampler2D);  // undeclared samplers are 2D
    return true;
}

// Checks the modifiers common to destinations, then the register. mova and setp come first because
// a0 and p0 may be written by them and by no other instruction; for the rest, those types end in
// the default error.
bool Translator::check_dest(const Operand& op, std::uint32_t opcode) {
    if ((op.token & kShiftScaleMask) != 0) {
        return fail("result shift is not allowed in this shader model");
    }
    if (op.write_mask() == 0) {
        return fail("empty write mask");
    }
    // Partial precision and centroid are accepted but change nothing in the output. Saturate is
    // the one write_dest() acts on.
    if (op.result_modifier() & ~(kResultSaturate | kResultPartialPrecision | kResultCentroid)) {
        return fail("unsupported result modifier");
    }
    const unsigned index = op.index;
    if (opcode == kMova) {
        if (!is_vertex() || op.type != kRegAddress || index != 0 || op.relative) {
            return fail("mova must write a0");
        }
        uses_address_ = true;
        return true;
    }
    if (opcode == kSetp) {
        if (op.type != kRegPredicate || index != 0 || op.relative) {
            return fail("setp must write p0");
        }
        if (!model2x()) {
            return fail("the predicate register needs shader model 2.x or 3");
        }
        uses_predicate_ = true;
        return true;
    }
    // As with sources, the index is left to run time: write_dest() puts a range test around the
    // write.
    if (op.relative) {
        // Only the outputs of vs_3_0 are written through an address.
        const std::uint32_t address = register_type(op.relative_token);
        if (!is_vertex() || !model3() || op.type != kRegOutput || (op.relative_token & kRegisterNumberMask) != 0 ||
            (address != kRegLoop && address != kRegAddress)) {
            return fail("relative addressing of a destination is not allowed here");
        }
        (address == kRegLoop ? uses_loop_counter_ : uses_address_) = true;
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
            // Numbers 0 to 2 are oPos, oFog and oPts. Model 3 replaces these registers with
            // declared o# outputs.
            if (!is_vertex() || model3() || index > 2) {
                return fail("bad rasteriser output register");
            }
            return true;
        case kRegAttrOut:
            if (!is_vertex() || model3() || index >= kColorCount) {
                return fail("bad colour output register");
            }
            return true;
        case kRegOutput:
            if (!is_vertex() || index >= (model3() ? kVertexOutputCount : kTexcoordCount)) {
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

// Checks operands by what the instruction expects in each place and raises the flags that go with
// them. Cases that break out of the switch share the ending, which checks the sources as plain
// values and then the destination; the others return their own result.
bool Translator::check_operands(const Instruction& ins) {
    const auto& s = ins.source;
    // The argument names the stage that has the instruction, true for pixel. is_vertex() being
    // equal to it therefore means the wrong stage.
    auto stage_only = [&](bool pixel) {
        if (is_vertex() == pixel) {
            return fail(std::string(opcode_name(ins.opcode)) + " is not available in this stage");
        }
        return true;
    };
    auto values = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            if (!check_value(s[static_cast<std::size_t>(i)])) {
                return false;
            }
        }
        return true;
    };
    auto dest = [&] { return check_dest(ins.dest, ins.opcode); };

    switch (ins.opcode) {
        case kIf:
            return check_condition(s[0]);
        case kIfc:
        case kBreakc:
            if (comparison_operator(ins.controls) == nullptr) {
                return fail("bad comparison");
            }
            return values(0, 1);
        case kBreakp:
            // check_condition() alone would also accept a boolean register, which breakp does not
            // take.
            if (s[0].type != kRegPredicate) {
                return fail("breakp needs p0");
            }
            return check_condition(s[0]);
        case kRep:
        case kLoop: {
            // rep has the count as its only source, while loop names aL first and the count
            // second.
            const Operand& count = s[ins.opcode == kLoop ? 1 : 0];
            if (count.type != kRegConstInt || count.index >= kIntBoolCount || count.relative) {
                return fail("loop count must be an integer register");
            }
            if (ins.opcode == kLoop) {
                const Operand& counter = s[0];
                if (counter.type != kRegLoop || counter.index != 0 || counter.relative) {
                    return fail("loop must name aL");
                }
                uses_loop_counter_ = true;
            }
            // As with booleans, a count fixed by defi is written as a constant and needs no
            // uniform.
            if (!int_defs_.count(count.index)) {
                uses_int_uniforms_ = true;
            }
            return true;
        }
        case kCall:
        case kCallNz:
        case kLabel:
            if (s[0].type != kRegLabel || s[0].relative || s[0].source_modifier() != kModNone) {
                return fail(std::string(opcode_name(ins.opcode)) + " needs a label register");
            }
            return ins.opcode != kCallNz || check_condition(s[1]);
        case kTexld:
        case kTexldl:
        case kTexldd:
            // The two controls exclude each other, since both use the w of the coordinate: 1
            // projects, 2 biases, and 3 or more is refused.
            if (ins.opcode == kTexld && (ins.controls == (kTexldProject | kTexldBias) ||
                                         (ins.controls & ~(kTexldProject | kTexldBias)) != 0)) {
                return fail("bad texld controls");
            }
            if (ins.opcode != kTexldl && !stage_only(true)) {
                return false;
            }
            if (ins.opcode == kTexldl && !model3()) {
                return fail("texldl needs shader model 3");
            }
            // The sampler is the second source and must not go through check_value(), which has no
            // case for sampler registers.
            return check_sampler(s[1]) && check_value(s[0]) &&
                   (ins.opcode != kTexldd || values(2, 3)) && dest();
        case kTexKill: {
            const Operand& reg = ins.dest;
            if (!stage_only(true)) {
                return false;
            }
            // texkill leaves before the shared ending, so its register is checked here: a
            // temporary, t# before model 3, or v# in model 3. The temporary is recorded below, as
            // it would otherwise go undeclared.
            const bool ok = !reg.relative && ((reg.type == kRegTemp && reg.index < kTempCount) ||
                                              (reg.type == kRegTexture && !model3() && reg.index < kTexcoordCount) ||
                                              (reg.type == kRegInput && model3() && reg.index < kPixelInputCount));
            if (!ok || (reg.token & kShiftScaleMask) != 0 || reg.result_modifier() != 0) {
                return fail("bad texkill register");
            }
            if (reg.type == kRegTemp) {
                temps_.insert(reg.index);
            }
            uses_inputs_ = uses_inputs_ || reg.type == kRegInput;
            return true;
        }
        case kSetp:
            if (comparison_function(ins.controls) == nullptr) {
                return fail("bad comparison");
            }
            break;
        case kMova:
            if (!stage_only(false)) {
                return false;
            }
            break;
        case kCmp:
        case kCnd:
        case kDp2Add:
        case kDsx:
        case kDsy:
            if (!stage_only(true)) {
                return false;
            }
            // dsy is multiplied by d3d9_fix.z when written, so it needs the uniform; dsx does not.
            uses_fix_ = uses_fix_ || ins.opcode == kDsy;
            break;
        case kM4x4:
        case kM4x3:
        case kM3x4:
        case kM3x3:
        case kM3x2: {
            // The matrix is the register named and the ones after it.
            const unsigned rows = ins.opcode == kM4x4 || ins.opcode == kM3x4 ? 4 : ins.opcode == kM3x2 ? 2 : 3;
            // m4x4 with c4 reads c4 to c7, and every row must be in range, not just the first.
            // Checking them as ordinary values also records temporaries used as rows.
            for (unsigned row = 0; row < rows; ++row) {
                Operand next = s[1];
                next.index += row;
                if (!check_value(next)) {
                    return false;
                }
            }
            return check_value(s[0]) && dest();
        }
        case kLit:
            uses_lit_ = true;
            break;
        case kDst:
            uses_dst_ = true;
            break;
        case kNrm:
            uses_nrm_ = true;
            break;
        default:
            break;
    }
    // sincos and sgn of the three-source form name two scratch registers,
    // which the translation never needs.
    const int read = (ins.opcode == kSinCos || ins.opcode == kSgn) ? 1 : ins.source_count;
    if (!values(0, read - 1)) {
        return false;
    }
    return !ins.has_dest || dest();
}

// Flow control blocks close with their own kind; subroutines start at a label
// and end with a ret outside any block.
bool Translator::check_structure(const Instruction& ins) {
    // A label starts a new function even if the previous one had no closing ret. Requiring blocks_
    // to be empty keeps the blocks balanced within each function, which the writer's indentation
    // and loop labels rely on.
    if (ins.opcode == kLabel) {
        if (!blocks_.empty()) {
            return fail("label inside a flow control block");
        }
        const unsigned label = ins.source[0].index;
        if (label_functions_.count(label)) {
            return fail("label l" + std::to_string(label) + " defined twice");
        }
        functions_.push_back(Function{static_cast<int>(label), {}, {}});
        current_function_ = static_cast<int>(functions_.size() - 1);
        label_functions_[label] = functions_.size() - 1;
        return true;
    }
    // After the closing ret there is no function to add to until the next label, so an ordinary
    // instruction there is an error.
    if (current_function_ < 0) {
        return fail(std::string(opcode_name(ins.opcode)) + " outside the program and its subroutines");
    }
    Function& function = functions_[static_cast<std::size_t>(current_function_)];
    switch (ins.opcode) {
        case kRet:
            // Outside a block ret ends the function. Inside one it is an early return, and the
            // function goes on.
            if (blocks_.empty()) {
                current_function_ = -1;
            }
            break;
        case kCall:
        case kCallNz:
            // Recorded without looking the label up, because it may be defined further on;
            // check_calls() does that at the end.
            function.calls.insert(ins.source[0].index);
            break;
        case kIf:
        case kIfc:
        case kRep:
        case kLoop:
            if (blocks_.size() >= kMaxNesting) {
                return fail("flow control nested too deeply");
            }
            // ifc is noted as a plain if, since else and endif close both in the same way.
            blocks_.push_back(ins.opcode == kIfc ? kIf : ins.opcode);
            break;
        case kElse:
            if (blocks_.empty() || blocks_.back() != kIf) {
                return fail("else outside an if");
            }
            // Replacing the entry, instead of pushing one, makes a second else fail while a single
            // endif still closes the block.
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
        case kBreakc:
        case kBreakp: {
            // All open blocks are searched, not just the innermost, because a break often stands
            // in an if within the loop.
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
    return true;
}

// Every call names a label of the program, and no subroutine reaches itself:
// the models allow no recursion.
bool Translator::check_calls() {
    // Has to come first: the search below looks labels up with at(), which throws for an unknown
    // one.
    for (const Function& function : functions_) {
        for (unsigned label : function.calls) {
            if (!label_functions_.count(label)) {
                return fail("call of label l" + std::to_string(label) + ", which is not defined");
            }
        }
    }
    // A depth-first search with its own stack, so long call chains do not deepen the C++ stack.
    // Open marks functions on the current path and Done those fully explored. If l0 calls l1 and
    // l1 calls l0, the second visit finds l0 Open and fails; two routines calling the same third
    // one find it Done, which is fine.
    enum class Mark { None, Open, Done };
    std::vector<Mark> marks(functions_.size(), Mark::None);
    std::vector<std::pair<std::size_t, std::vector<unsigned>>> stack;
    // Starting from each function in turn also covers subroutines that the main program does not
    // reach.
    for (std::size_t start = 0; start < functions_.size(); ++start) {
        if (marks[start] != Mark::None) {
            continue;
        }
        marks[start] = Mark::Open;
        stack.emplace_back(start, std::vector<unsigned>(functions_[start].calls.begin(), functions_[start].calls.end()));
        while (!stack.empty()) {
            // These names refer into the top of the stack, and emplace_back() below may move it.
            // So the pending label is taken off first, and the names are not used after the push.
            auto& [at, pending] = stack.back();
            if (pending.empty()) {
                marks[at] = Mark::Done;
                stack.pop_back();
                continue;
            }
            const std::size_t next = label_functions_.at(pending.back());
            pending.pop_back();
            if (marks[next] == Mark::Open) {
                return fail("recursive subroutine call");
            }
            if (marks[next] == Mark::None) {
                marks[next] = Mark::Open;
                stack.emplace_back(next,
                                   std::vector<unsigned>(functions_[next].calls.begin(), functions_[next].calls.end()));
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writing GLSL.

std::string Translator::const_name(unsigned index) const {
    // A constant set by def gets a name of its own, such as ps_def_c5, because its value must win
    // over whatever the application loads into ps_c[5].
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
    // Folding the value into the text means a condition on a defb register is written as if (true)
    // or if (!true).
    auto def = bool_defs_.find(index);
    if (def != bool_defs_.end()) {
        return def->second ? "true" : "false";
    }
    return std::string(stage_prefix(stage_)) + "_b[" + std::to_string(index) + "]";
}

std::string Translator::sampler_name(unsigned index) const {
    // The stages use different names because uniforms are matched by name across a program: vs_s0
    // and s0 stay separate samplers.
    return (is_vertex() ? "vs_s" : "s") + std::to_string(index);
}

// The register an operand's address and offset select.
std::string Translator::address(const Operand& op) const {
    // Takes the address component from the lowest swizzle bits of the second token, so c[a0.x + 5]
    // gives "a0.x + 5". aL is a single integer and needs no component.
    const std::string base = register_type(op.relative_token) == kRegLoop
                                 ? std::string("aL")
                                 : std::string("a0.") + kComponents[(op.relative_token >> kSwizzleShift) & 3u];
    return base + " + " + std::to_string(op.index);
}

std::string Translator::source_base(const Operand& op) const {
    const std::string prefix = stage_prefix(stage_);
    // check_value() lets relative reads through for constants and model 3 inputs alone, so two
    // helpers cover the case. Their range tests keep a bad index from reading outside the array.
    if (op.relative) {
        return prefix + (op.type == kRegConst ? "_const(" : "_input(") + address(op) + ")";
    }
    const std::string index = std::to_string(op.index);
    switch (op.type) {
        case kRegTemp: return "r" + index;
        case kRegInput:
            // Pixel shaders of model 2 read the colour varyings directly; the other cases use the
            // _v array that main() fills before the program runs.
            if (!is_vertex() && !model3()) return "v_color" + index;
            return prefix + "_v[" + index + "]";
        case kRegConst: return const_name(op.index);
        case kRegAddress:
            // a0 and aL are integers, so they are converted, and widened to a vec4 that a swizzle
            // can follow.
            if (is_vertex()) return "vec4(a0)";
            return "v_texcoord" + index;
        case kRegLoop: return "vec4(float(aL))";
        case kRegMisc: return op.index == kMiscPosition ? "d3d9_vpos" : "vec4(d3d9_vface)";
        default: return "vec4(0.0)";
    }
}

namespace {

// The operand's negate and absolute-value modifiers around its text.
std::string with_source_modifier(const Operand& op, std::string text) {
    // The parentheses around a negation let the text be followed by a swizzle or stand next to
    // another operator: "a - -b" becomes "(a - (-b))".
    switch (op.source_modifier()) {
        case kModNegate: return "(-" + text + ")";
        case kModAbs: return "abs(" + text + ")";
        case kModAbsNegate: return "(-abs(" + text + "))";
        default: return text;
    }
}

}  // namespace

std::string Translator::source(const Operand& op) const {
    // The swizzle goes inside the modifier, giving for example (-r0.xxxx) or abs(r1).
    return with_source_modifier(op, source_base(op) + swizzle_suffix(op.swizzle()));
}

std::string Translator::scalar_source(const Operand& op) const {
    return with_source_modifier(op, source_base(op) + "." + kComponents[op.scalar_component()]);
}

std::string Translator::condition(const Operand& op) const {
    // "Not" becomes a leading "!". For p0 the single component comes from the last swizzle
    // position, as with scalar operands.
    const std::string negate = op.source_modifier() == kModNot ? "!" : "";
    if (op.type == kRegPredicate) {
        return negate + "p0." + kComponents[op.scalar_component()];
    }
    return negate + bool_name(op.index);
}

// Whether a predicated instruction writes the component at a position of its
// destination: the predicate's swizzle picks p0's component for each.
std::string Translator::predicate_component(const Operand& predicate, unsigned position) const {
    // With the identity swizzle 0xE4, position 2 gives (0xE4 >> 4) & 3 = 2, so p0.z guards the z
    // write. A replicated swizzle makes one component guard them all.
    return std::string(predicate.source_modifier() == kModNot ? "!" : "") + "p0." +
           kComponents[(predicate.swizzle() >> (2 * position)) & 3u];
}

// Depth has no name here; write_dest() writes gl_FragDepth for it and ignores the default.
std::string Translator::dest_name(const Operand& op) const {
    const std::string index = std::to_string(op.index);
    switch (op.type) {
        case kRegTemp: return "r" + index;
        // Offsets of 100 here and 200 for the extra colours keep the two kinds apart: oFog is
        // o_misc101 and oC1 is o_misc201. emit() looks for the o_misc prefix to declare them as
        // plain globals.
        case kRegRastOut: return op.index == 0 ? "o_pos" : "o_misc" + std::to_string(100 + op.index);
        case kRegAttrOut: return "v_color" + index;
        case kRegOutput: return model3() ? "vs_o[" + index + "]" : "v_texcoord" + index;
        case kRegColorOut: return op.index == 0 ? "d3d9_color0" : "o_misc" + std::to_string(200 + op.index);
        case kRegAddress: return "a0";
        case kRegPredicate: return "p0";
        default: return "r0";
    }
}

void Translator::line(std::string& body, const std::string& text) const {
    body.append(static_cast<std::size_t>(indent_) * 4, ' ');
    body += text;
    body += '\n';
}

// Writes a value (vec4; ivec4 for a0, bvec4 for p0) through the destination's
// write mask, result modifier and the instruction's predicate.
void Translator::write_dest(const Instruction& ins, std::string value, std::uint32_t allowed, std::string& body) {
    const Operand& op = ins.dest;
    // allowed limits the write to the components the instruction defines, whatever mask the
    // program gave. If none is left, nothing is written at all.
    const std::uint32_t mask = op.write_mask() & allowed;
    if (mask == 0) {
        return;
    }
    // a0 and p0 hold integers and booleans, for which clamping to 0.0 and 1.0 would not compile.
    const bool floats = op.type != kRegAddress && op.type != kRegPredicate;
    if (floats && (op.result_modifier() & kResultSaturate)) {
        value = "clamp(" + value + ", 0.0, 1.0)";
    }
    int opened = 0;
    std::string target = dest_name(op);
    if (op.relative) {
        // The braces give d3d9_o a scope of its own, so several such writes can follow each other.
        // An index outside the outputs skips the write.
        line(body, "{");
        ++indent_;
        line(body, "int d3d9_o = " + address(op) + ";");
        line(body, "if (d3d9_o >= 0 && d3d9_o < " + std::to_string(kVertexOutputCount) + ") {");
        ++indent_;
        target = "vs_o[d3d9_o]";
        opened = 2;
    }
    const bool depth = op.type == kRegDepthOut;
    if (!ins.predicated) {
        if (depth) {
            if (mask & 1u) {
                line(body, "gl_FragDepth = (" + value + ").x;");
            }
        } else if (mask == 0xFu) {
            line(body, target + " = " + value + ";");
        } else {
            const std::string components = mask_suffix(mask);
            // Mask 0x5 gives "r0.xz = (value).xz;": the value is a full vector, and its components
            // are picked by position.
            line(body, target + "." + components + " = (" + value + ")." + components + ";");
        }
    } else {
        line(body, "{");
        ++indent_;
        // The value is computed once, before any component is stored. Otherwise an instruction
        // that reads its own destination, such as a swizzled mov of r0 to r0, would see components
        // already changed.
        line(body, std::string(floats ? "vec4" : op.type == kRegAddress ? "ivec4" : "bvec4") + " d3d9_t = " + value + ";");
        for (unsigned k = 0; k < 4; ++k) {
            // Depth is a single float, so of the mask only x counts.
            if ((mask & (1u << k)) && (!depth || k == 0)) {
                const std::string component(1, kComponents[k]);
                line(body, "if (" + predicate_component(ins.predicate, k) + ") " +
                               (depth ? std::string("gl_FragDepth") : target + "." + component) + " = d3d9_t." +
                               component + ";");
            }
        }
        --indent_;
        line(body, "}");
    }
    // Closes the two blocks opened for a relative destination; the count is 0 otherwise and the
    // loop does not run.
    while (opened-- > 0) {
        --indent_;
        line(body, "}");
    }
}

// Picks the GLSL sampling function from the opcode and, for texld, its controls. The swizzle on
// the sampler operand is applied to the sampled result.
void Translator::emit_texture_sample(const Instruction& ins, std::string& body) {
    const auto& s = ins.source;
    const std::string sampler = sampler_name(s[1].index);
    // at() finds an entry because check_sampler() has added one for each sampling instruction that
    // passed.
    const std::uint32_t type = samplers_.at(s[1].index);
    const std::string coord = "(" + source(s[0]) + ")";
    // 2D textures take two coordinates, cube and volume textures three. w stays free for the level
    // of detail, the bias or the divisor.
    const std::string point = coord + (type == kSampler2D ? ".xy" : ".xyz");
    std::string sample;
    if (ins.opcode == kTexldl) {
        sample = "textureLod(" + sampler + ", " + point + ", " + coord + ".w)";
    } else if (ins.opcode == kTexldd) {
        const char* part = type == kSampler2D ? ").xy" : ").xyz";
        sample = "textureGrad(" + sampler + ", " + point + ", (" + source(s[2]) + part + ", (" + source(s[3]) + part +
                 ")";
    } else if (ins.controls & kTexldProject) {
        // GLSL has no textureProj for cube samplers, so the division by w is written out. For 2D
        // and volume samplers textureProj on the vec4 divides by w itself.
        sample = type == kSamplerCube ? "texture(" + sampler + ", " + coord + ".xyz / " + coord + ".w)"
                                      : "textureProj(" + sampler + ", " + coord + ")";
    } else if (ins.controls & kTexldBias) {
        sample = "texture(" + sampler + ", " + point + ", " + coord + ".w)";
    } else {
        sample = "texture(" + sampler + ", " + point + ")";
    }
    write_dest(ins, sample + swizzle_suffix(s[1].swizzle()), 0xFu, body);
}

// Writes one instruction. Arithmetic cases leave a vector expression in value, which write_dest()
// stores at the end; flow control, sampling and texkill write their own lines and return.
void Translator::emit_instruction(const Instruction& ins, std::string& body) {
    const auto& s = ins.source;
    auto src = [&](int i) { return source(s[static_cast<std::size_t>(i)]); };
    auto scalar = [&](int i) { return scalar_source(s[static_cast<std::size_t>(i)]); };
    auto splat = [](const std::string& x) { return "vec4(" + x + ")"; };

    // A predicated instruction that writes no register runs under the predicate's
    // component as a whole.
    if (ins.predicated && !ins.has_dest) {
        line(body, "if (" + condition(ins.predicate) + ") {");
        ++indent_;
        // Clearing the flag on a copy makes the nested call take the normal path instead of coming
        // back here without end.
        Instruction plain = ins;
        plain.predicated = false;
        emit_instruction(plain, body);
        --indent_;
        line(body, "}");
        return;
    }

    std::string value;
    // Left at xyzw unless the instruction defines fewer components, as sincos, crs and the matrix
    // products do.
    std::uint32_t allowed = 0xFu;
    switch (ins.opcode) {
        case kNop:
            return;
        case kMov: value = src(0); break;
        case kAdd: value = "(" + src(0) + " + " + src(1) + ")"; break;
        case kSub: value = "(" + src(0) + " - " + src(1) + ")"; break;
        case kMul: value = "(" + src(0) + " * " + src(1) + ")"; break;
        case kMad: value = "(" + src(0) + " * " + src(1) + " + " + src(2) + ")"; break;
        // A scalar result is copied to four components, so the write mask may pick any of them.
        case kRcp: value = splat("1.0 / " + scalar(0)); break;
        // GLSL leaves inversesqrt undefined below zero. The absolute value is taken first, so -4
        // gives 0.5; the logarithms do the same.
        case kRsq: value = splat("inversesqrt(abs(" + scalar(0) + "))"); break;
        case kExp:
        case kExpp: value = splat("exp2(" + scalar(0) + ")"); break;
        case kLog:
        case kLogp: value = splat("log2(abs(" + scalar(0) + "))"); break;
        // GLSL leaves pow undefined for a negative base, hence the absolute value: a base of -2
        // with an exponent of 3 gives 8.
        case kPow: value = splat("pow(abs(" + scalar(0) + "), " + scalar(1) + ")"); break;
        case kDp3: value = splat("dot((" + src(0) + ").xyz, (" + src(1) + ").xyz)"); break;
        case kDp4: value = splat("dot(" + src(0) + ", " + src(1) + ")"); break;
        case kDp2Add: value = splat("dot((" + src(0) + ").xy, (" + src(1) + ").xy) + " + scalar(2)); break;
        case kMin: value = "min(" + src(0) + ", " + src(1) + ")"; break;
        case kMax: value = "max(" + src(0) + ", " + src(1) + ")"; break;
        // The comparison gives booleans, which the vec4 constructor turns into 1.0 and 0.0.
        case kSlt: value = "vec4(lessThan(" + src(0) + ", " + src(1) + "))"; break;
        case kSge: value = "vec4(greaterThanEqual(" + src(0) + ", " + src(1) + "))"; break;
        case kAbs: value = "abs(" + src(0) + ")"; break;
        case kSgn: value = "sign(" + src(0) + ")"; break;
        case kFrc: value = "fract(" + src(0) + ")"; break;
        case kLrp: value = "(" + src(0) + " * (" + src(1) + " - " + src(2) + ") + " + src(2) + ")"; break;
        case kCmp:
            // mix with a boolean vector takes its second argument where true. Each component
            // therefore gets source 1 where source 0 is at least zero and source 2 elsewhere,
            // which is why the sources appear in reverse order.
            value = "mix(" + src(2) + ", " + src(1) + ", greaterThanEqual(" + src(0) + ", vec4(0.0)))";
            break;
        case kCnd: value = "mix(" + src(2) + ", " + src(1) + ", greaterThan(" + src(0) + ", vec4(0.5)))"; break;
        case kNrm: value = "d3d9_nrm(" + src(0) + ")"; break;
        case kLit: value = "d3d9_lit(" + src(0) + ")"; break;
        case kDst: value = "d3d9_dst(" + src(0) + ", " + src(1) + ")"; break;
        case kSinCos: {
            const std::string angle = scalar(0);
            // Cosine goes to x and sine to y. The zeros merely fill the vector, as the mask below
            // keeps z and w of the destination unchanged.
            value = "vec4(cos(" + angle + "), sin(" + angle + "), 0.0, 0.0)";
            allowed = 0x3u;
            break;
        }
        case kCrs:
            value = "vec4(cross((" + src(0) + ").xyz, (" + src(1) + ").xyz), 0.0)";
            allowed = 0x7u;
            break;
        case kM4x4:
        case kM4x3:
        case kM3x4:
        case kM3x3:
        case kM3x2: {
            // The first digit of the name is the vector size and the second the row count: m4x3
            // takes three four-component dot products, and m3x4 takes four of three components.
            const bool four = ins.opcode == kM4x4 || ins.opcode == kM4x3;
            const unsigned rows = ins.opcode == kM4x4 || ins.opcode == kM3x4 ? 4 : ins.opcode == kM3x2 ? 2 : 3;
            const std::string vector = four ? src(0) : "(" + src(0) + ").xyz";
            value = "vec4(";
            for (unsigned row = 0; row < 4; ++row) {
                Operand next = s[1];
                // Stepping the index works for relative operands too, since address() prints it as
                // the offset: c[a0.x + 4] is followed by c[a0.x + 5].
                next.index += row;
                value += row < rows ? "dot(" + vector + ", " + (four ? source(next) : "(" + source(next) + ").xyz") + ")"
                                    : std::string("0.0");
                value += row < 3 ? ", " : ")";
            }
            // One bit per row, so m3x2 with two rows gives 0x3 and writes x and y at most.
            allowed = (1u << rows) - 1;
            break;
        }
        case kDsx: value = "dFdx(" + src(0) + ")"; break;
        // dFdy follows the GL window, where y grows upward, while vPos.y as computed in main()
        // changes by -d3d9_fix.z per GL row. The factor gives the derivative the same direction.
        case kDsy: value = "(dFdy(" + src(0) + ") * -d3d9_fix.z)"; break;
        // Rounds to the nearest integer, with halves going up: 2.5 gives 3 and -1.5 gives -1.
        case kMova: value = "ivec4(floor(" + src(0) + " + 0.5))"; break;
        case kSetp: value = std::string(comparison_function(ins.controls)) + "(" + src(0) + ", " + src(1) + ")"; break;
        case kTexKill: {
            // Discards when any of x, y and z is below zero.
            const std::string reg = source_base(ins.dest);
            std::string test;
            for (unsigned k = 0; k < 3; ++k) {
                std::string component = reg + "." + kComponents[k] + " < 0.0";
                // With a predicate, a component takes part in the test only if its own predicate
                // component holds.
                if (ins.predicated) {
                    component = "(" + predicate_component(ins.predicate, k) + " && " + component + ")";
                }
                test += (k ? " || " : "") + component;
            }
            line(body, "if (" + test + ") discard;");
            return;
        }
        case kTexld:
        case kTexldl:
        case kTexldd:
            emit_texture_sample(ins, body);
            return;
        case kIf:
            line(body, "if (" + condition(s[0]) + ") {");
            ++indent_;
            return;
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
            // Saves aL, runs the body and puts it back after the for statement. A break therefore
            // also passes the restoring line, since it leaves only the for. The outer braces keep
            // the saved copy local.
            line(body, "int " + n + "_outer = aL;");
            line(body, "aL = " + i + ".y;");
            // With i0 = (3, 2, 4, 0) the body runs three times, with aL at 2, 6 and 10. x is the
            // count, y the start and z the step.
            line(body, "for (int " + n + " = 0; " + n + " < clamp(" + i + ".x, 0, " + std::to_string(kLoopCountLimit) +
                           "); ++" + n + ", aL += " + i + ".z) {");
            ++indent_;
            block_labels_.push_back(label);
            return;
        }
        case kEndLoop: {
            // Not empty here: check_structure() has matched each endloop with an open loop in the
            // same function.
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
        case kBreakp: line(body, "if (" + condition(s[0]) + ") break;"); return;
        case kCall: line(body, "d3d9_l" + std::to_string(s[0].index) + "();"); return;
        case kCallNz:
            line(body, "if (" + condition(s[1]) + ") d3d9_l" + std::to_string(s[0].index) + "();");
            return;
        case kRet: line(body, "return;"); return;
        default: return;
    }
    write_dest(ins, value, allowed, body);
}

// Writes a function without parameters or result, since the registers are globals. Resetting the
// indentation gives each body the same start.
std::string Translator::emit_function(const Function& function) {
    std::string body;
    indent_ = 1;
    for (std::size_t at : function.code) {
        emit_instruction(code_[at], body);
    }
    const std::string name = function.label < 0 ? "d3d9_main" : "d3d9_l" + std::to_string(function.label);
    return "void " + name + "() {\n" + body + "}\n";
}

// Assembles the shader in the order GLSL needs: version, interface, uniforms, constants, register
// globals, helpers, prototypes, functions and finally main(). main() loads the inputs, clears the
// outputs, calls d3d9_main() and passes the results on.
std::string Translator::emit() {
    const bool vertex = is_vertex();
    const std::string prefix = stage_prefix(stage_);
    std::string head = "#version 330 core\n";

    if (vertex) {
        std::set<std::string> attributes;
        for (const auto& [index, semantic] : vertex_inputs_) {
            if (semantic.usage == kUsagePosition && semantic.index == 0) attributes.insert("a_position");
            if (semantic.usage == kUsageColor && semantic.index == 0) attributes.insert("a_color");
            if (semantic.usage == kUsageTexcoord && semantic.index == 0) attributes.insert("a_texcoord0");
            if (semantic.usage == kUsageTexcoord && semantic.index == 1) attributes.insert("a_texcoord1");
        }
        // The position in this list is the attribute location, so a_position is 0 and a_texcoord1
        // is 3. The order is a contract with the code that sets up the vertex arrays.
        const char* const known[] = {"a_position", "a_color", "a_texcoord0", "a_texcoord1"};
        for (int location = 0; location < 4; ++location) {
            if (attributes.count(known[location])) {
                head += "layout(location = " + std::to_string(location) + ") in vec4 " + known[location] + ";\n";
            }
        }
    }
    const std::string qualifier = vertex ? "out" : "in";
    // The ten standard varyings are declared even if unused, so any two translated stages agree on
    // them without being compared.
    for (unsigned i = 0; i < kColorCount; ++i) {
        head += qualifier + " vec4 v_color" + std::to_string(i) + ";\n";
    }
    for (unsigned i = 0; i < kTexcoordCount; ++i) {
        head += qualifier + " vec4 v_texcoord" + std::to_string(i) + ";\n";
    }
    std::set<std::string> other_varyings;
    for (const RegisterDecl& decl : vertex ? outputs_ : pixel_inputs_) {
        if (!is_standard_varying(decl.semantic) && !(vertex && is_clip_position(decl.semantic))) {
            other_varyings.insert(varying_name(decl.semantic));
        }
    }
    for (const std::string& name : other_varyings) {
        head += qualifier + " vec4 " + name + ";\n";
    }

    const unsigned const_count = vertex ? kVertexShaderConstantCount : kPixelShaderConstantCount;
    head += "uniform vec4 " + prefix + "_c[" + std::to_string(const_count) + "];\n";
    if (uses_bool_uniforms_) {
        head += "uniform bool " + prefix + "_b[16];\n";
    }
    if (uses_int_uniforms_) {
        head += "uniform ivec4 " + prefix + "_i[16];\n";
    }
    for (const auto& [index, type] : samplers_) {
        const char* kind = type == kSamplerCube ? "samplerCube" : type == kSamplerVolume ? "sampler3D" : "sampler2D";
        head += std::string("uniform ") + kind + " " + sampler_name(index) + ";\n";
    }
    // The vertex stage needs d3d9_fix for gl_Position in any case, the pixel stage only for vPos
    // and dsy.
    if (vertex || uses_fix_) {
        head += "uniform vec4 d3d9_fix;\n";
    }
    if (!vertex) {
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

    // The register file lives at file scope: subroutines share it with the program.
    for (unsigned index : temps_) {
        head += "vec4 r" + std::to_string(index) + " = vec4(0.0);\n";
    }
    if (uses_address_) {
        head += "ivec4 a0 = ivec4(0);\n";
    }
    if (uses_loop_counter_) {
        head += "int aL = 0;\n";
    }
    if (uses_predicate_) {
        head += "bvec4 p0 = bvec4(false);\n";
    }
    // Pixel shaders of model 2 read the varyings by name and so need no array.
    const bool input_array = uses_inputs_ && (vertex || model3());
    const unsigned input_count = vertex ? kVertexInputCount : kPixelInputCount;
    if (input_array) {
        head += "vec4 " + prefix + "_v[" + std::to_string(input_count) + "];\n";
    }
    if (vertex) {
        head += "vec4 o_pos = vec4(0.0);\n";
        if (model3()) {
            head += "vec4 vs_o[" + std::to_string(kVertexOutputCount) + "];\n";
        }
    }
    if (uses_position_) {
        head += "vec4 d3d9_vpos = vec4(0.0);\n";
    }
    if (uses_face_) {
        head += "float d3d9_vface = 1.0;\n";
    }
    // Outputs with no counterpart among the varyings (oFog, oPts, oC1..oC3).
    std::set<std::string> other_outputs;
    // Found by scanning the code, as no check records them. texkill is left out because its
    // register is read, not written.
    for (const Instruction& ins : code_) {
        if (ins.has_dest && ins.opcode != kTexKill) {
            const std::string name = dest_name(ins.dest);
            if (name.rfind("o_misc", 0) == 0) {
                other_outputs.insert(name);
            }
        }
    }
    for (const std::string& name : other_outputs) {
        head += "vec4 " + name + " = vec4(0.0);\n";
    }

    // Helpers.
    if (uses_relative_consts_) {
        // Relative reads outside the register file give zero instead of undefined values.
        head += "vec4 " + prefix + "_const(int index) {\n";
        // Defined constants are tested before the range and the uniform, so a relative read sees
        // the same value as a direct one.
        for (const auto& [index, bits] : float_defs_) {
            head += "    if (index == " + std::to_string(index) + ") return " + prefix + "_def_c" + std::to_string(index) +
                    ";\n";
        }
        head += "    if (index < 0 || index >= " + std::to_string(const_count) + ") return vec4(0.0);\n";
        head += "    return " + prefix + "_c[index];\n}\n";
    }
    if (uses_relative_inputs_) {
        head += "vec4 " + prefix + "_input(int index) {\n    return index >= 0 && index < " +
                std::to_string(input_count) + " ? " + prefix + "_v[index] : vec4(0.0);\n}\n";
    }
    if (uses_lit_) {
        head +=
            "vec4 d3d9_lit(vec4 s) {\n"
            "    float power = clamp(s.w, -127.9961, 127.9961);\n"
            "    return vec4(1.0, s.x > 0.0 ? s.x : 0.0, s.x > 0.0 && s.y > 0.0 ? pow(s.y, power) : 0.0, 1.0);\n"
            "}\n";
    }
    if (uses_dst_) {
        head += "vec4 d3d9_dst(vec4 a, vec4 b) {\n    return vec4(1.0, a.y * b.y, a.z, b.w);\n}\n";
    }
    if (uses_nrm_) {
        // A zero vector scales by the largest float, as the models define it.
        head +=
            "vec4 d3d9_nrm(vec4 v) {\n"
            "    float f = dot(v.xyz, v.xyz);\n"
            "    return v * (f != 0.0 ? inversesqrt(f) : 3.40282347e38);\n"
            "}\n";
    }

    std::string functions;
    for (const Function& function : functions_) {
        // The prototypes go into head, ahead of all bodies, because a subroutine may be called
        // before the place where it is defined. The bodies collect in a separate string for that
        // reason.
        if (function.label >= 0) {
            head += "void d3d9_l" + std::to_string(function.label) + "();\n";
        }
        functions += emit_function(function);
    }

    std::string body;
    indent_ = 1;
    if (uses_position_) {
        // GL puts pixel centres at .5 and vPos at whole numbers. With d3d9_fix.z = 1 and
        // d3d9_fix.w = 480, gl_FragCoord.y = 479.5 gives y = 0, so rows count from the top. With z
        // = -1 and w = 0, 0.5 gives 0.
        line(body, "d3d9_vpos = vec4(gl_FragCoord.x - 0.5, (d3d9_fix.w - gl_FragCoord.y) * d3d9_fix.z - 0.5, 0.0, 0.0);");
    }
    if (uses_face_) {
        line(body, "d3d9_vface = gl_FrontFacing ? 1.0 : -1.0;");
    }
    if (input_array) {
        // Inputs without a matching attribute keep this fill, so a vertex input of some other
        // usage reads (0, 0, 0, 1).
        const std::string fill = vertex ? "vec4(0.0, 0.0, 0.0, 1.0)" : "vec4(0.0)";
        line(body, "for (int i = 0; i < " + std::to_string(input_count) + "; ++i) " + prefix + "_v[i] = " + fill + ";");
        if (vertex) {
            for (const auto& [index, s] : vertex_inputs_) {
                const char* name = s.usage == kUsagePosition && s.index == 0   ? "a_position"
                                   : s.usage == kUsageColor && s.index == 0    ? "a_color"
                                   : s.usage == kUsageTexcoord && s.index == 0 ? "a_texcoord0"
                                   : s.usage == kUsageTexcoord && s.index == 1 ? "a_texcoord1"
                                                                               : nullptr;
                if (name) {
                    line(body, "vs_v[" + std::to_string(index) + "] = " + name + ";");
                }
            }
        } else {
            for (const RegisterDecl& decl : pixel_inputs_) {
                // Copies just the declared components, so two declarations can fill different
                // parts of one register from different varyings.
                const std::string components = mask_suffix(decl.mask);
                line(body, "ps_v[" + std::to_string(decl.reg) + "]." + components + " = " +
                               varying_name(decl.semantic) + "." + components + ";");
            }
        }
    }
    if (vertex) {
        for (unsigned i = 0; i < kColorCount; ++i) {
            // GLSL outputs start undefined. Clearing them gives the pixel stage zeros for whatever
            // the program leaves unwritten.
            line(body, "v_color" + std::to_string(i) + " = vec4(0.0);");
        }
        for (unsigned i = 0; i < kTexcoordCount; ++i) {
            line(body, "v_texcoord" + std::to_string(i) + " = vec4(0.0);");
        }
        for (const std::string& name : other_varyings) {
            line(body, name + " = vec4(0.0);");
        }
        if (model3()) {
            // Needed for the copy after d3d9_main(), which reads every declared output whether the
            // program wrote it or not.
            line(body, "for (int i = 0; i < " + std::to_string(kVertexOutputCount) + "; ++i) vs_o[i] = vec4(0.0);");
        }
    } else {
        line(body, "d3d9_color0 = vec4(0.0);");
        if (writes_depth_) {
            // Once a shader writes gl_FragDepth anywhere, paths that skip the write leave the
            // depth undefined. Starting from the fragment's own depth covers them.
            line(body, "gl_FragDepth = gl_FragCoord.z;");
        }
    }
    line(body, "d3d9_main();");
    if (vertex) {
        if (model3()) {
            // Outputs reach the varyings of their declared usage, component for component.
            for (const RegisterDecl& decl : outputs_) {
                // An output o1.xy declared as texcoord 3 gives "v_texcoord3.xy = vs_o[1].xy;".
                // Position 0 goes to o_pos instead, so this must come before gl_Position is
                // computed.
                const std::string components = mask_suffix(decl.mask);
                const std::string target = is_clip_position(decl.semantic) ? "o_pos" : varying_name(decl.semantic);
                line(body, target + "." + components + " = vs_o[" + std::to_string(decl.reg) + "]." + components + ";");
            }
        } else {
            // Colour outputs before model 3 are saturated on their way to the rasteriser.
            for (unsigned i = 0; i < kColorCount; ++i) {
                line(body, "v_color" + std::to_string(i) + " = clamp(v_color" + std::to_string(i) + ", 0.0, 1.0);");
            }
        }
        // x and y of d3d9_fix are shifts in clip space. Multiplying by w makes them constant on
        // screen after the perspective division.
        line(body, "gl_Position = vec4(o_pos.x + d3d9_fix.x * o_pos.w,");
        // Shift first, then scale: z of d3d9_fix multiplies the shifted y, so -1 turns the picture
        // over together with its offset.
        line(body, "                   (o_pos.y + d3d9_fix.y * o_pos.w) * d3d9_fix.z,");
        // Direct3D clips depth to 0..w and GL to -w..w. A z of 0 becomes -w and a z of w stays w.
        line(body, "                   o_pos.z * 2.0 - o_pos.w, o_pos.w);");
    }
    return head + functions + "void main() {\n" + body + "}\n";
}

}  // namespace shader_translation

// A fresh Translator for each call, because its state is good for one shader. Returns false, with
// the reason logged and out unchanged, when the bytecode is refused.
bool translate_shader(const std::uint32_t* tokens, std::size_t token_count, TranslatedShader& out) {
    shader_translation::Translator translator(tokens, token_count);
    return translator.run(out);
}

// Adds outputs to a finished vertex shader and sets them to zero, so it can be linked with a pixel
// shader that reads varyings it does not write. The names are not compared with the outputs
// already there, so the caller must pass only new ones, without repeats.
std::string add_vertex_outputs(const std::string& vertex_glsl, const std::vector<std::string>& varyings) {
    std::string declarations;
    std::string writes;
    for (const std::string& name : varyings) {
        declarations += "out vec4 " + name + ";\n";
        writes += "    " + name + " = vec4(0.0);\n";
    }
    std::string glsl = vertex_glsl;
    // Must match the text emit() writes for main(), to the character. d3d9_main() is not mistaken
    // for it, because the search includes "void " right before the name.
    const std::string main_start = "void main() {\n";
    const std::size_t main_at = glsl.find(main_start);
    if (main_at != std::string::npos) {
        // The zeros go to the very start of main(), ahead of anything else it does.
        glsl.insert(main_at + main_start.size(), writes);
    }
    // #version has to stay the first line, so the declarations go right after it. Without a line
    // break in the text they are appended at the end.
    const std::size_t first_line = glsl.find('\n');
    glsl.insert(first_line == std::string::npos ? glsl.size() : first_line + 1, declarations);
    return glsl;
}

}  // namespace d3d9
