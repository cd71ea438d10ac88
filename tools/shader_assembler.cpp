/*
 * Turns Direct3D 9 shader assembly text into bytecode tokens. assemble_shader cuts the source into
 * lines, strips comments and hands each line with content to one Assembler, which takes the first
 * as the version, "const" lines as constant table entries and the rest as instructions.
 * Instruction tokens gather in a buffer, and finish() writes the version, the table, the buffer
 * and the end token in that order, so it must run once, after the last statement. Errors travel as
 * an exception from the place that finds them up to assemble_shader, which adds the line number.
 */
#include "tools/shader_assembler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>

#include "render/d3d9/shader_bytecode.h"

namespace tools {
namespace shader_assembly {

using namespace d3d9::bytecode;

constexpr const char* kCreator = "Brasswright shader assembler";
// The length field of an instruction token is four bits wide, so 15 is the largest count it can
// hold; emit() refuses more.
constexpr std::size_t kMaxParameterTokens = 15;

// Carries the reason only. The code that throws does not know its line; assemble_shader catches
// this and puts "line N: " in front.
struct AssemblyError {
    std::string message;
};

// std::tolower is undefined for negative values, so each char passes through unsigned char first.
// The register, swizzle and type comparisons below are written in lower case and rely on their
// callers having used this.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Returns a view into the same storage, so the text behind it must outlive the result. As isspace
// counts '\r' as space, sources with CRLF line ends work too.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Returns at least one part: empty text gives one empty part, and "a,,b" gives "a", "" and "b".
// Empty parts are kept so that a missing operand is refused later instead of shifting the ones
// after it. The parts are views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(trim(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

[[noreturn]] void error(std::string message) { throw AssemblyError{std::move(message)}; }

// Succeeds only if the whole text is one decimal number that fits: "", "-1", "+1" and "4x" all
// return false. `value` may have been written even then ("4x" leaves 4), so use it only after
// true.
bool parse_unsigned(std::string_view text, unsigned& value) {
    if (text.empty()) {
        return false;
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

unsigned unsigned_or_error(std::string_view text, const char* what) {
    unsigned value = 0;
    if (!parse_unsigned(text, value)) {
        error(std::string("bad ") + what + " \"" + std::string(text) + "\"");
    }
    return value;
}

// Gives the IEEE bits of the number, as def stores them: "1.5" becomes 0x3FC00000. from_chars
// takes no leading '+', so that is skipped by hand, and a suffix as in "1.0f" is refused because
// text is left over.
std::uint32_t float_bits(std::string_view text) {
    float value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        error("bad number \"" + std::string(text) + "\"");
    }
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The signed value is kept as its two's complement bits, so "-1" becomes 0xFFFFFFFF. A value
// outside 32 bits is refused, not cut.
std::uint32_t int_bits(std::string_view text) {
    std::int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        error("bad integer \"" + std::string(text) + "\"");
    }
    return static_cast<std::uint32_t>(value);
}

// A register as parsed, before encoding: its bytecode type and its number within that type.
// Relative addressing adds its constant offset to the number.
struct Register {
    std::uint32_t type = 0;
    unsigned index = 0;
};

class Assembler {
public:
    // Keeps a reference to `out`, which must outlive the assembler. Nothing is written there
    // before finish().
    explicit Assembler(std::vector<std::uint32_t>& out) : out_(out) {}

    void statement(std::string_view text);
    void finish();

private:
    // One entry for the constant table: `index` is the first register and `count` the registers
    // taken by the whole array, while rows, columns and elements describe the type as declared.
    struct Constant {
        std::string name;
        ConstantRegisterSet set;
        unsigned index;
        unsigned count;
        std::uint16_t klass;
        std::uint16_t type;
        unsigned rows;
        unsigned columns;
        unsigned elements;
    };

    void version(std::string_view text);
    void constant(std::string_view text);
    void instruction(std::string_view mnemonic, std::string_view operands, std::string_view predicate);
    Register parse_register(std::string_view text) const;
    std::uint32_t relative_register(const std::string& text, Register& reg) const;
    // dest and source append to `params`, not to the body, because the instruction token comes
    // first and holds the number of parameter tokens, which is known only once all operands are
    // encoded.
    void dest(std::string_view text, std::uint32_t result_modifier, std::vector<std::uint32_t>& params) const;
    void source(std::string_view text, std::vector<std::uint32_t>& params) const;
    void emit(std::uint32_t opcode, std::uint32_t controls, const std::vector<std::uint32_t>& params);

    std::vector<std::uint32_t>& out_;
    // Instructions wait here because a "const" line may stand anywhere after the version, while
    // the table made from those lines must come before the first instruction.
    std::vector<std::uint32_t> body_;
    std::vector<Constant> constants_;
    bool have_version_ = false;
    bool vertex_ = false;
    int major_ = 0;
    std::uint32_t version_token_ = 0;
    std::string target_;
};

// Expects a trimmed line without comments. The first one must be the version, since the checks on
// t and a registers need to know the kind of shader. In "(p0) mul r0, r1, c0" the predicate is
// "p0", and the rest is read as if it stood alone.
void Assembler::statement(std::string_view text) {
    if (!have_version_) {
        version(text);
        return;
    }
    std::string_view predicate;
    if (!text.empty() && text.front() == '(') {
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos) {
            error("predicate without its closing parenthesis");
        }
        predicate = trim(text.substr(1, close - 1));
        text = trim(text.substr(close + 1));
    }
    const std::size_t space = text.find_first_of(" \t");
    const std::string_view mnemonic = text.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(text.substr(space));
    if (mnemonic == "const") {
        if (!predicate.empty()) {
            error("a constant cannot be predicated");
        }
        constant(rest);
        return;
    }
    instruction(mnemonic, rest, predicate);
}

// Builds the version token from the kind's tag in the high half, the major number in the second
// byte and the minor in the lowest: ps_2_x gets 0x0201 in its low 16 bits. The table's own
// spelling is kept as the target name, whatever the case in the source.
void Assembler::version(std::string_view text) {
    const std::string name = lower(text);
    struct Version {
        const char* name;
        bool vertex;
        int major;
        int minor;
    };
    static constexpr Version versions[] = {
        {"vs_2_0", true, 2, 0},  {"vs_2_x", true, 2, 1},  {"vs_3_0", true, 3, 0},
        {"ps_2_0", false, 2, 0}, {"ps_2_x", false, 2, 1}, {"ps_3_0", false, 3, 0},
    };
    for (const Version& v : versions) {
        if (name == v.name) {
            have_version_ = true;
            vertex_ = v.vertex;
            major_ = v.major;
            version_token_ = (v.vertex ? kVertexVersionTag : kPixelVersionTag) |
                             (static_cast<std::uint32_t>(v.major) << 8) | static_cast<std::uint32_t>(v.minor);
            target_ = v.name;
            return;
        }
    }
    error("the program must start with its version (vs_2_0 ... ps_3_0), not \"" + std::string(text) + "\"");
}

// "const <type> <name>[N] : <register>"
void Assembler::constant(std::string_view text) {
    // Worked example: "const float4x4 mvp[2] : c4" has 4 columns, so 4 registers per element and 4
    // * 2 = 8 in all, c4 to c11. The type and the register are read without regard to case, but
    // the name keeps its case, as programs look constants up by it.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error("constant needs \": register\"");
    }
    const std::string_view declaration = trim(text.substr(0, colon));
    const Register reg = parse_register(lower(trim(text.substr(colon + 1))));
    const std::size_t space = declaration.find_first_of(" \t");
    if (space == std::string_view::npos) {
        error("constant needs a type and a name");
    }
    const std::string type_name = lower(declaration.substr(0, space));
    std::string_view name = trim(declaration.substr(space));
    unsigned elements = 1;
    if (const std::size_t bracket = name.find('['); bracket != std::string_view::npos) {
        if (name.back() != ']') {
            error("bad array size");
        }
        // The text between the brackets must be a plain number, so "[]" is refused here. A
        // declaration without brackets counts as one element.
        elements = unsigned_or_error(name.substr(bracket + 1, name.size() - bracket - 2), "array size");
        if (elements == 0) {
            error("array size must be at least 1");
        }
        name = trim(name.substr(0, bracket));
    }
    if (name.empty()) {
        error("constant needs a name");
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            error("bad constant name \"" + std::string(name) + "\"");
        }
    }

    // Starts as one row by one column, which scalars and samplers keep; a vector changes only the
    // columns (float3 is 1 by 3). The register set and the count are filled in below.
    Constant c{std::string(name), ConstantRegisterSet::Float4, reg.index, 0, 0, 0, 1, 1, elements};
    enum : std::uint16_t { kScalar = 0, kVector = 1, kMatrixColumns = 3, kObject = 4 };
    // These numbers go into the table's type description as they are. kSampler2D and kSamplerCube
    // hide the bytecode constants of the same names, which instruction() uses for dcl, so the two
    // sets must not be mixed.
    enum : std::uint16_t { kBool = 1, kInt = 2, kFloat = 3, kSampler = 10, kSampler2D = 12, kSampler3D = 13,
                           kSamplerCube = 14 };
    unsigned registers_per_element = 1;
    if (type_name.rfind("sampler", 0) == 0) {
        const std::string kind = type_name.substr(7);
        c.klass = kObject;
        // 0 is none of the type numbers above and so marks an unknown kind: "sampler1d" leaves
        // "1d", gets 0 and is refused.
        c.type = kind.empty() ? kSampler : kind == "2d" ? kSampler2D : kind == "3d" ? kSampler3D
                                          : kind == "cube" ? kSamplerCube : 0;
        if (c.type == 0) {
            error("unknown type \"" + type_name + "\"");
        }
    } else {
        std::string_view base;
        std::string_view shape;
        // Splits the type into scalar and shape, so "float4x3" gives "float" and "4x3". No scalar
        // name begins another, so at most one matches. Both views point into static text or
        // `type_name`, which lives to the end of the method.
        for (const char* scalar : {"float", "int", "bool"}) {
            if (type_name.rfind(scalar, 0) == 0) {
                base = scalar;
                shape = std::string_view(type_name).substr(std::strlen(scalar));
            }
        }
        if (base.empty()) {
            error("unknown type \"" + type_name + "\"");
        }
        c.type = base == "float" ? kFloat : base == "int" ? kInt : kBool;
        if (shape.empty()) {
            c.klass = kScalar;
        } else if (shape.size() == 1 && shape[0] >= '1' && shape[0] <= '4') {
            c.klass = kVector;
            c.columns = static_cast<unsigned>(shape[0] - '0');
        } else if (shape.size() == 3 && shape[0] >= '1' && shape[0] <= '4' && shape[1] == 'x' && shape[2] >= '1' &&
                   shape[2] <= '4') {
            // Matrices are stored column by column, one register per column.
            c.klass = kMatrixColumns;
            c.rows = static_cast<unsigned>(shape[0] - '0');
            c.columns = static_cast<unsigned>(shape[2] - '0');
            registers_per_element = c.columns;
        } else {
            error("unknown type \"" + type_name + "\"");
        }
    }
    // parse_register accepts every kind of register, so temporaries, inputs and the like are
    // turned away here.
    switch (reg.type) {
        case kRegConst: c.set = ConstantRegisterSet::Float4; break;
        case kRegConstInt: c.set = ConstantRegisterSet::Int4; break;
        case kRegConstBool: c.set = ConstantRegisterSet::Bool; break;
        case kRegSampler: c.set = ConstantRegisterSet::Sampler; break;
        default: error("constants live in c, i, b or s registers");
    }
    // Only samplers are tied to their register file. The other scalar types are not compared with
    // it, so a bool may be declared in a c register.
    if ((c.set == ConstantRegisterSet::Sampler) != (c.klass == kObject)) {
        error("samplers and only samplers go in s registers");
    }
    c.count = registers_per_element * elements;
    for (const Constant& other : constants_) {
        if (other.name == c.name) {
            error("constant \"" + c.name + "\" declared twice");
        }
    }
    constants_.push_back(c);
}

// Expects lower case text without modifier, swizzle or brackets. A prefix counts only if the rest
// fits it, a whole number for numbered registers and nothing for the others; otherwise the search
// goes on. "v3" passes vpos and vface and ends as input 3.
Register Assembler::parse_register(std::string_view text) const {
    struct Prefix {
        const char* name;
        std::uint32_t type;
        bool numbered;
    };
    // Longest names first, so that "oc0" is not read as "o" and "c0".
    static constexpr Prefix prefixes[] = {
        {"odepth", kRegDepthOut, false}, {"opos", kRegRastOut, false}, {"ofog", kRegRastOut, false},
        {"opts", kRegRastOut, false},    {"oc", kRegColorOut, true},   {"od", kRegAttrOut, true},
        {"ot", kRegOutput, true},        {"al", kRegLoop, false},      {"a", kRegAddress, true},
        {"vpos", kRegMisc, false},       {"vface", kRegMisc, false},   {"o", kRegOutput, true},
        {"r", kRegTemp, true},           {"v", kRegInput, true},       {"c", kRegConst, true},
        {"t", kRegTexture, true},        {"s", kRegSampler, true},     {"b", kRegConstBool, true},
        {"i", kRegConstInt, true},       {"p", kRegPredicate, true},   {"l", kRegLabel, true},
    };
    for (const Prefix& p : prefixes) {
        const std::size_t length = std::strlen(p.name);
        if (text.substr(0, length) != p.name) {
            continue;
        }
        Register reg{p.type, 0};
        const std::string_view number = text.substr(length);
        if (p.numbered) {
            if (!parse_unsigned(number, reg.index)) {
                continue;
            }
        } else if (!number.empty()) {
            continue;
        }
        // Registers that share a type differ by number: oPos, oFog and oPts are 0, 1 and 2 of one
        // type, and vPos is 0 beside vFace in another. Names not listed here keep 0.
        if (std::string_view(p.name) == "ofog") reg.index = 1;
        if (std::string_view(p.name) == "opts") reg.index = 2;
        if (std::string_view(p.name) == "vface") reg.index = kMiscFace;
        // The number is later ORed into the parameter token, so a larger one would spill into the
        // neighbouring fields.
        if (reg.index > kRegisterNumberMask) {
            error("register number too large");
        }
        // Direct3D 9 bytecode gives t and a registers the same type number and tells them apart by
        // the kind of shader. Without these two checks a t register in a vertex shader would
        // silently become an address register, and the other way round.
        if (std::string_view(p.name) == "t" && vertex_) {
            error("t registers exist in pixel shaders only");
        }
        if (std::string_view(p.name) == "a" && !vertex_) {
            error("a0 exists in vertex shaders only");
        }
        return reg;
    }
    error("unknown register \"" + std::string(text) + "\"");
}

// Both spellings give the same numbers and may be mixed in one swizzle or mask. Expects lower
// case.
std::uint32_t component_index(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: error(std::string("bad component '") + c + "'");
    }
}

// "base[a0.x + n]", "base[aL + n]" or "baseN[a0.x]": the register (number and
// offset added up) and the relative address token. Constants, inputs and
// outputs are the registers that can be addressed.
std::uint32_t Assembler::relative_register(const std::string& text, Register& reg) const {
    // The bracket must end the text, so callers take off the write mask, swizzle and "_abs" before
    // coming here.
    if (text.back() != ']') {
        error("bad relative address \"" + text + "\"");
    }
    const std::size_t bracket = text.find('[');
    const std::string base = text.substr(0, bracket);
    const std::string inside = text.substr(bracket + 1, text.size() - bracket - 2);
    // A base without a number gets 0: "c[aL + 1]" reads "c0" and ends at index 1, while "c4[a0.x +
    // 2]" starts at 4 and ends at 6.
    const bool numbered = base.size() > 1 && std::isdigit(static_cast<unsigned char>(base.back()));
    reg = parse_register(numbered ? base : base + "0");
    if (reg.type != kRegConst && reg.type != kRegInput && reg.type != kRegOutput) {
        error("relative addressing works on c, v and o registers only");
    }
    std::uint32_t relative_token = 0;
    for (std::string_view part : split(inside, '+')) {
        unsigned offset = 0;
        if (parse_unsigned(part, offset)) {
            reg.index += offset;
        } else if (part == "al") {
            relative_token = kParameterBit | encode_register_type(kRegLoop);
        } else if (part.size() == 4 && part.substr(0, 3) == "a0.") {
            const std::uint32_t component = component_index(part[3]);
            // Multiplying by 0x55 copies the two-bit component into all four swizzle fields: y
            // gives 0x55 and w gives 0xFF.
            relative_token = kParameterBit | encode_register_type(kRegAddress) | ((component * 0x55u) << kSwizzleShift);
        } else {
            error("bad relative address \"" + text + "\"");
        }
    }
    // Both kinds of address token have the parameter bit set, so 0 can stand for "none" here and
    // in dest and source.
    if (relative_token == 0) {
        error("relative address without a0 or aL");
    }
    // parse_register checked only the base number; the offsets added since may have carried the
    // sum past the limit.
    if (reg.index > kRegisterNumberMask) {
        error("register number too large");
    }
    return relative_token;
}

void Assembler::dest(std::string_view text, std::uint32_t result_modifier, std::vector<std::uint32_t>& params) const {
    const std::string t = lower(text);
    // The search starts at the closing bracket, if there is one, so that in "o[a0.x + 1].xy" the
    // dot of "a0.x" is not taken for the start of the mask.
    const std::size_t dot = t.find('.', t.find(']') == std::string::npos ? 0 : t.find(']'));
    const std::string name = t.substr(0, dot);
    Register reg;
    std::uint32_t relative_token = 0;
    if (name.find('[') != std::string::npos) {
        relative_token = relative_register(name, reg);
    } else {
        reg = parse_register(name);
    }
    std::uint32_t mask = 0xF;
    if (dot != std::string::npos) {
        mask = 0;
        int last = -1;
        // Each component sets its own bit, so ".xz" gives 1 + 4 = 5; without a mask all four bits
        // stay set. Components must rise strictly, which refuses repeats such as ".xx" as well as
        // ".yx".
        for (char c : std::string_view(t).substr(dot + 1)) {
            const int component = static_cast<int>(component_index(c));
            if (component <= last) {
                error("write mask components must be in order: \"" + std::string(text) + "\"");
            }
            last = component;
            mask |= 1u << component;
        }
        if (mask == 0) {
            error("empty write mask");
        }
    }
    params.push_back(kParameterBit | encode_register_type(reg.type) | (mask << kWriteMaskShift) |
                     (result_modifier << kResultModifierShift) | (relative_token ? kRelativeBit : 0u) | reg.index);
    // The address token must directly follow the register it belongs to, whose relative bit
    // announces it. It counts as a parameter of its own.
    if (relative_token) {
        params.push_back(relative_token);
    }
}

// [-]reg[relative][_abs][.swizzle], or !bN.
void Assembler::source(std::string_view text, std::vector<std::uint32_t>& params) const {
    // Peels the operand from the outside in: sign, swizzle, "_abs", then the register. "-r1_abs.x"
    // gives negate, swizzle "x", the combined absolute and negate modifier, and last "r1".
    std::string t = lower(text);
    std::uint32_t modifier = kModNone;
    bool negate = false;
    if (!t.empty() && t[0] == '!') {
        modifier = kModNot;
        t.erase(0, 1);
    } else if (!t.empty() && t[0] == '-') {
        negate = true;
        t.erase(0, 1);
    }
    std::string swizzle_text;
    if (const std::size_t dot = t.find('.', t.find(']') == std::string::npos ? 0 : t.find(']'));
        dot != std::string::npos) {
        swizzle_text = t.substr(dot + 1);
        t.erase(dot);
    }
    // "_abs" can be tested only after the swizzle is gone, as it then stands at the end. The
    // modifier field holds a single code, so a minus sign and "_abs" together need their own
    // value.
    if (t.size() > 4 && t.compare(t.size() - 4, 4, "_abs") == 0) {
        modifier = negate ? kModAbsNegate : kModAbs;
        t.erase(t.size() - 4);
    } else if (negate) {
        modifier = kModNegate;
    }
    std::uint32_t swizzle = kSwizzleIdentity;
    if (!swizzle_text.empty()) {
        if (swizzle_text.size() > 4) {
            error("swizzle of more than four components");
        }
        swizzle = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // A short swizzle repeats its last component: ".xyz" is read as xyzz, giving 0 + (1 <<
            // 2) + (2 << 4) + (2 << 6) = 0xA4, and ".x" gives 0.
            const char c = swizzle_text[std::min(i, swizzle_text.size() - 1)];
            swizzle |= component_index(c) << (2 * i);
        }
    }

    std::uint32_t relative_token = 0;
    Register reg;
    if (t.find('[') != std::string::npos) {
        relative_token = relative_register(t, reg);
        if (reg.type == kRegOutput) {
            error("outputs cannot be read");
        }
    } else {
        reg = parse_register(t);
    }
    params.push_back(kParameterBit | encode_register_type(reg.type) | (swizzle << kSwizzleShift) |
                     (modifier << kSourceModifierShift) | (relative_token ? kRelativeBit : 0u) | reg.index);
    if (relative_token) {
        params.push_back(relative_token);
    }
}

// The length field counts the parameter tokens without the instruction token itself: an
// instruction on three plain registers has length 3, and each relative address adds one.
void Assembler::emit(std::uint32_t opcode, std::uint32_t controls, const std::vector<std::uint32_t>& params) {
    if (params.size() > kMaxParameterTokens) {
        error("too many parameters");
    }
    body_.push_back(opcode | (controls << kControlShift) |
                    (static_cast<std::uint32_t>(params.size()) << kLengthShift));
    body_.insert(body_.end(), params.begin(), params.end());
}

// Splits the mnemonic at underscores, takes off result modifiers, then handles declarations and
// definitions on their own, since their tokens have special layouts. The rest is checked against
// the instruction form table for its operand count.
void Assembler::instruction(std::string_view mnemonic_text, std::string_view operand_text,
                            std::string_view predicate) {
    const std::string mnemonic = lower(mnemonic_text);
    std::vector<std::string_view> operands;
    // split gives one empty part for empty text, so an instruction without operands must skip it
    // to be counted as having none.
    if (!operand_text.empty()) {
        operands = split(operand_text, ',');
    }
    std::vector<std::string> parts;
    for (std::string_view part : split(mnemonic, '_')) {
        parts.emplace_back(part);
    }
    const std::string& base = parts[0];
    std::vector<std::uint32_t> params;

    // Result modifiers are the trailing suffixes.
    std::uint32_t result_modifier = 0;
    // Works from the end and stops at the first suffix that is no modifier: "mul_sat_pp" leaves
    // "mul" with both bits set, while "if_gt" keeps "gt". The first part is never removed, so
    // `base` stays valid.
    while (parts.size() > 1) {
        const std::string& last = parts.back();
        if (last == "sat") result_modifier |= kResultSaturate;
        else if (last == "pp") result_modifier |= kResultPartialPrecision;
        else if (last == "centroid") result_modifier |= kResultCentroid;
        else break;
        parts.pop_back();
    }

    auto expect = [&](std::size_t count) {
        if (operands.size() != count) {
            error(mnemonic + " takes " + std::to_string(count) + " operands");
        }
    };

    if (base == "dcl") {
        expect(1);
        // A plain "dcl v0" is allowed and keeps only the parameter bit, with no usage or sampler
        // type.
        std::uint32_t usage_token = kParameterBit;
        if (parts.size() > 2) {
            error("bad declaration \"" + mnemonic + "\"");
        }
        if (parts.size() == 2) {
            const std::string& what = parts[1];
            static constexpr std::pair<const char*, std::uint32_t> samplers[] = {
                {"2d", kSampler2D}, {"cube", kSamplerCube}, {"volume", kSamplerVolume}};
            bool found = false;
            for (const auto& [name, type] : samplers) {
                if (what == name) {
                    usage_token |= type << kSamplerTypeShift;
                    found = true;
                }
            }
            // A usage name must be followed by nothing, meaning index 0, or by a whole number.
            // Matching a prefix alone is not enough: for "positiont" the name "position" leaves
            // "t", which is no number, and the search goes on.
            for (std::uint32_t usage = 0; usage <= kUsageSample && !found; ++usage) {
                const char* name = kUsageNames[usage];
                const std::size_t length = std::strlen(name);
                if (what.compare(0, length, name) != 0) {
                    continue;
                }
                unsigned index = 0;
                if (what.size() > length && !parse_unsigned(std::string_view(what).substr(length), index)) {
                    continue;
                }
                // The usage index has four bits in the token.
                if (index > 15) {
                    error("usage index above 15");
                }
                usage_token |= usage | (index << kUsageIndexShift);
                found = true;
            }
            if (!found) {
                error("unknown declaration \"" + mnemonic + "\"");
            }
        }
        if (!predicate.empty()) {
            error("a declaration cannot be predicated");
        }
        // The usage token comes before the declared register, and suffixes such as "_centroid" go
        // into that register's token.
        params.push_back(usage_token);
        dest(operands[0], result_modifier, params);
        emit(kDcl, 0, params);
        return;
    }
    // Suffixes other than comparisons must be refused before the definitions below, which look
    // only at `base` and would otherwise take "def_x" as "def".
    if (parts.size() > 1 && base != "if" && base != "break" && base != "setp") {
        error("unknown instruction \"" + mnemonic + "\"");
    }
    // The definition branches pass on neither modifiers nor predicate, so these would be lost
    // without a word.
    if ((result_modifier || !predicate.empty()) && (base == "def" || base == "defi" || base == "defb")) {
        error("definitions take no modifiers");
    }
    if (base == "def" || base == "defi") {
        expect(5);
        dest(operands[0], 0, params);
        // The four values follow the register as raw 32-bit tokens, floats for def and integers
        // for defi.
        for (std::size_t i = 1; i < 5; ++i) {
            params.push_back(base == "def" ? float_bits(operands[i]) : int_bits(operands[i]));
        }
        emit(base == "def" ? kDef : kDefI, 0, params);
        return;
    }
    if (base == "defb") {
        expect(2);
        dest(operands[0], 0, params);
        const std::string value = lower(operands[1]);
        if (value != "true" && value != "false") {
            error("defb takes true or false");
        }
        params.push_back(value == "true" ? 1u : 0u);
        emit(kDefB, 0, params);
        return;
    }

    std::uint32_t opcode = 0;
    std::uint32_t controls = 0;
    const InstructionForm* form = nullptr;
    if ((base == "if" || base == "break" || base == "setp") && parts.size() == 2) {
        static constexpr std::pair<const char*, std::uint32_t> comparisons[] = {
            {"gt", kCompareGt}, {"eq", kCompareEq}, {"ge", kCompareGe},
            {"lt", kCompareLt}, {"ne", kCompareNe}, {"le", kCompareLe}};
        for (const auto& [name, value] : comparisons) {
            if (parts[1] == name) {
                controls = value;
            }
        }
        // 0 means that no comparison name matched, so the comparison codes must all be nonzero.
        if (controls == 0) {
            error("unknown comparison \"" + parts[1] + "\"");
        }
        opcode = base == "if" ? kIfc : base == "break" ? kBreakc : kSetp;
    } else if (parts.size() > 1 || base == "setp") {
        error("unknown instruction \"" + mnemonic + "\"");
    } else if (base == "texldp" || base == "texldb") {
        // texldp and texldb have no opcode of their own; they are texld with a control value for
        // projection or bias.
        opcode = kTexld;
        controls = base == "texldp" ? kTexldProject : kTexldBias;
    } else {
        for (const InstructionForm& f : kInstructionForms) {
            // The comparing forms are left out, so a bare "if" or "break" never picks them; they
            // are reached only through the suffix branch above.
            if (base == f.name && f.opcode != kIfc && f.opcode != kBreakc && f.opcode != kSetp) {
                opcode = f.opcode;
            }
        }
        // Opcode 0 is both "not found" and the real code of nop, so nop has to be let through by
        // name.
        if (opcode == 0 && base != "nop") {
            error("unknown instruction \"" + mnemonic + "\"");
        }
    }
    form = find_instruction_form(opcode);
    const std::size_t dests = form->dest ? 1 : 0;
    const std::size_t sources = operands.size() >= dests ? operands.size() - dests : 0;
    // Some instructions accept a second operand count; a negative alternative means there is none.
    // The call to expect throws here, as the count is already known to differ, and its message
    // names the main form.
    if (sources != static_cast<std::size_t>(form->sources) &&
        (form->alternative_sources < 0 || sources != static_cast<std::size_t>(form->alternative_sources))) {
        expect(static_cast<std::size_t>(form->sources) + dests);
    }
    // Result modifiers are stored in the destination token, so an instruction without one has
    // nowhere to keep them.
    if (result_modifier && !form->dest) {
        error(mnemonic + " takes no modifiers");
    }
    std::size_t next = 0;
    if (form->dest) {
        dest(operands[next++], result_modifier, params);
    }
    if (!predicate.empty()) {
        // The predicate follows the destination.
        source(predicate, params);
        // source() accepts any readable register, so the type is checked on the token it left.
        // With a relative address the last token is the address, which fails the test too.
        if (register_type(params.back()) != kRegPredicate) {
            error("the predicate must be p0");
        }
    }
    while (next < operands.size()) {
        source(operands[next++], params);
    }
    emit(opcode | (predicate.empty() ? 0u : kPredicatedBit), controls, params);
}

// Replaces whatever the output held. Without constants the table is left out and the instructions
// follow the version directly.
void Assembler::finish() {
    if (!have_version_) {
        error("empty program");
    }
    out_.clear();
    out_.push_back(version_token_);
    if (!constants_.empty()) {
        // The constant table block, offsets from its start: header, entries,
        // type descriptions, then the strings.
        std::vector<std::uint8_t> block;
        // Values are written byte by byte, low byte first, so the table does not depend on the
        // machine's byte order. Positions are offsets, not pointers, because add_string may move
        // the block as it grows.
        auto put16 = [&](std::size_t at, std::uint32_t v) {
            block[at] = static_cast<std::uint8_t>(v);
            block[at + 1] = static_cast<std::uint8_t>(v >> 8);
        };
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            put16(at, v & 0xFFFFu);
            put16(at + 2, v >> 16);
        };
        const std::size_t n = constants_.size();
        const std::size_t info_at = 28;
        // The entries and type descriptions get their room first, so strings land behind them.
        // With two constants the entries fill 28 to 67, the types 68 to 99, and the first string
        // starts at 100.
        const std::size_t types_at = info_at + 20 * n;
        block.resize(types_at + 16 * n);
        auto add_string = [&](const std::string& s) {
            const std::size_t at = block.size();
            block.insert(block.end(), s.begin(), s.end());
            block.push_back(0);
            return static_cast<std::uint32_t>(at);
        };
        for (std::size_t i = 0; i < n; ++i) {
            const Constant& c = constants_[i];
            const std::size_t e = info_at + 20 * i;
            const std::size_t t = types_at + 16 * i;
            put32(e, add_string(c.name));
            put16(e + 4, static_cast<std::uint32_t>(c.set));
            put16(e + 6, c.index);
            put16(e + 8, c.count);
            put16(e + 10, 0);
            // Each constant points to its own type description, even where two have the same type.
            put32(e + 12, static_cast<std::uint32_t>(t));
            put32(e + 16, 0);
            put16(t, c.klass);
            put16(t + 2, c.type);
            put16(t + 4, c.rows);
            put16(t + 6, c.columns);
            put16(t + 8, c.elements);
            put16(t + 10, 0);
            put32(t + 12, 0);
        }
        const std::uint32_t creator = add_string(kCreator);
        const std::uint32_t target = add_string(target_);
        put32(0, 28);
        put32(4, creator);
        put32(8, version_token_);
        put32(12, static_cast<std::uint32_t>(n));
        put32(16, static_cast<std::uint32_t>(info_at));
        put32(20, 0);
        put32(24, target);
        // The stream is made of 32-bit tokens, so the block is padded with zeros to a multiple of
        // four: 101 bytes become 104.
        block.resize((block.size() + 3) & ~std::size_t{3}, 0);
        const std::size_t length = 1 + block.size() / 4;  // fourcc and block
        // The length shares its token with the comment opcode, so a larger value would not fit its
        // field.
        if (length > kCommentLengthMax) {
            error("constant table too large");
        }
        out_.push_back(kCommentOpcode | (static_cast<std::uint32_t>(length) << kCommentLengthShift));
        out_.push_back(kCtabFourcc);
        // Packs four bytes into a token, the first as the lowest, matching the order in which
        // put16 and put32 wrote them.
        for (std::size_t at = 0; at < block.size(); at += 4) {
            out_.push_back(static_cast<std::uint32_t>(block[at]) | (static_cast<std::uint32_t>(block[at + 1]) << 8) |
                           (static_cast<std::uint32_t>(block[at + 2]) << 16) |
                           (static_cast<std::uint32_t>(block[at + 3]) << 24));
        }
    }
    out_.insert(out_.end(), body_.begin(), body_.end());
    out_.push_back(kEndToken);
}

}  // namespace shader_assembly

// On failure `tokens` is empty and `error` holds the line and reason; on success `error` is left
// as it was. Only assembly errors are caught, so running out of memory still reaches the caller.
bool assemble_shader(std::string_view source, std::vector<std::uint32_t>& tokens, std::string& error) {
    shader_assembly::Assembler assembler(tokens);
    std::size_t line_number = 0;
    std::size_t start = 0;
    try {
        // The "<=" lets empty source make one pass and then fail in finish() as an empty program.
        // A last line without a newline sets `end` to the size and `start` one past it, which ends
        // the loop.
        while (start <= source.size()) {
            std::size_t end = source.find('\n', start);
            if (end == std::string_view::npos) {
                end = source.size();
            }
            ++line_number;
            std::string_view text = source.substr(start, end - start);
            // Either mark starts a comment and the earlier one wins. A mark that is missing gives
            // npos, the largest value, so min still picks the other.
            const std::size_t comment = std::min(text.find("//"), text.find(';'));
            if (comment != std::string_view::npos) {
                text = text.substr(0, comment);
            }
            text = shader_assembly::trim(text);
            if (!text.empty()) {
                assembler.statement(text);
            }
            start = end + 1;
        }
        // An error found only now, such as a table that is too large, is reported at the last line
        // of the source.
        assembler.finish();
    } catch (const shader_assembly::AssemblyError& e) {
        error = "line " + std::to_string(line_number) + ": " + e.message;
        // finish() may have written the version token before failing, and an earlier failure
        // leaves the caller's old content in place; clearing covers both.
        tokens.clear();
        return false;
    }
    return true;
}

}  // namespace tools
