#pragma once
// Token layout of Direct3D 9 shader bytecode, shared by the translator and the
// shader assembler of the asset tools. A program is a stream of little-endian
// 32-bit tokens: the version token, then instructions (an instruction token
// followed by its parameter tokens), comments, and the end token.
#include <cstdint>

namespace d3d9::bytecode {

// Version token: 0xFFFF0000 for pixel shaders, 0xFFFE0000 for vertex shaders,
// major version in bits 8-15, minor in bits 0-7 (2.x is stored as 2.1).
inline constexpr std::uint32_t kPixelVersionTag = 0xFFFF0000u;
inline constexpr std::uint32_t kVertexVersionTag = 0xFFFE0000u;
inline constexpr std::uint32_t kEndToken = 0x0000FFFFu;

// Instruction token fields.
inline constexpr std::uint32_t kOpcodeMask = 0x0000FFFFu;
inline constexpr int kControlShift = 16;  // 8 bits of opcode-specific controls
inline constexpr std::uint32_t kControlMask = 0x00FF0000u;
inline constexpr int kLengthShift = 24;  // parameter tokens that follow (4 bits)
inline constexpr std::uint32_t kLengthMask = 0x0F000000u;
inline constexpr std::uint32_t kPredicatedBit = 0x10000000u;
inline constexpr std::uint32_t kCoissueBit = 0x40000000u;

// Comment token: opcode 0xFFFE with the length in tokens in bits 16-30.
inline constexpr std::uint32_t kCommentOpcode = 0xFFFEu;
inline constexpr int kCommentLengthShift = 16;
inline constexpr std::uint32_t kCommentLengthMax = 0x7FFFu;
inline constexpr std::uint32_t kCtabFourcc = 0x42415443u;  // "CTAB"

enum Opcode : std::uint32_t {
    kNop = 0,
    kMov = 1,
    kAdd = 2,
    kSub = 3,
    kMad = 4,
    kMul = 5,
    kRcp = 6,
    kRsq = 7,
    kDp3 = 8,
    kDp4 = 9,
    kMin = 10,
    kMax = 11,
    kSlt = 12,
    kSge = 13,
    kExp = 14,
    kLog = 15,
    kLit = 16,
    kDst = 17,
    kLrp = 18,
    kFrc = 19,
    kM4x4 = 20,
    kM4x3 = 21,
    kM3x4 = 22,
    kM3x3 = 23,
    kM3x2 = 24,
    kCall = 25,
    kCallNz = 26,
    kLoop = 27,
    kRet = 28,
    kEndLoop = 29,
    kLabel = 30,
    kDcl = 31,
    kPow = 32,
    kCrs = 33,
    kSgn = 34,
    kAbs = 35,
    kNrm = 36,
    kSinCos = 37,
    kRep = 38,
    kEndRep = 39,
    kIf = 40,
    kIfc = 41,
    kElse = 42,
    kEndIf = 43,
    kBreak = 44,
    kBreakc = 45,
    kMova = 46,
    kDefB = 47,
    kDefI = 48,
    kTexKill = 65,
    kTexld = 66,
    kExpp = 78,
    kLogp = 79,
    kCnd = 80,
    kDef = 81,
    kCmp = 88,
    kDp2Add = 90,
    kDsx = 91,
    kDsy = 92,
    kTexldd = 93,
    kSetp = 94,
    kTexldl = 95,
    kBreakp = 96,
    kPhase = 0xFFFD,
    kComment = 0xFFFE,
    kEnd = 0xFFFF,
};

// Controls of texld (bits 16-17 of the instruction token).
inline constexpr std::uint32_t kTexldProject = 1;
inline constexpr std::uint32_t kTexldBias = 2;

// Comparison controls of ifc, breakc and setp (bits 16-18).
enum Comparison : std::uint32_t {
    kCompareGt = 1,
    kCompareEq = 2,
    kCompareGe = 3,
    kCompareLt = 4,
    kCompareNe = 5,
    kCompareLe = 6,
};

// Parameter token fields (bit 31 is always set).
inline constexpr std::uint32_t kParameterBit = 0x80000000u;
inline constexpr std::uint32_t kRegisterNumberMask = 0x000007FFu;
inline constexpr std::uint32_t kRelativeBit = 0x00002000u;
inline constexpr int kWriteMaskShift = 16;  // 4 bits: x, y, z, w
inline constexpr std::uint32_t kWriteMaskMask = 0x000F0000u;
inline constexpr int kResultModifierShift = 20;
inline constexpr std::uint32_t kResultModifierMask = 0x00F00000u;
inline constexpr std::uint32_t kResultSaturate = 1;
inline constexpr std::uint32_t kResultPartialPrecision = 2;
inline constexpr std::uint32_t kResultCentroid = 4;
inline constexpr int kShiftScaleShift = 24;
inline constexpr std::uint32_t kShiftScaleMask = 0x0F000000u;
inline constexpr int kSwizzleShift = 16;  // 2 bits per component, x first
inline constexpr std::uint32_t kSwizzleMask = 0x00FF0000u;
inline constexpr std::uint32_t kSwizzleIdentity = 0xE4u;
inline constexpr int kSourceModifierShift = 24;
inline constexpr std::uint32_t kSourceModifierMask = 0x0F000000u;

enum SourceModifier : std::uint32_t {
    kModNone = 0,
    kModNegate = 1,
    kModAbs = 11,
    kModAbsNegate = 12,
    kModNot = 13,  // boolean and predicate conditions
};

// Register type: bits 28-30 hold its low three bits, bits 11-12 the next two.
enum RegisterType : std::uint32_t {
    kRegTemp = 0,
    kRegInput = 1,
    kRegConst = 2,
    kRegAddress = 3,  // a0 in vertex shaders; t# (texture coordinate input) in pixel shaders
    kRegRastOut = 4,  // oPos, oFog, oPts
    kRegAttrOut = 5,  // oD0, oD1
    kRegOutput = 6,   // oT# before model 3, o# in vs_3_0
    kRegConstInt = 7,
    kRegColorOut = 8,
    kRegDepthOut = 9,
    kRegSampler = 10,
    kRegConstBool = 14,
    kRegLoop = 15,
    kRegMisc = 17,  // vPos (0) and vFace (1) of ps_3_0
    kRegLabel = 18,
    kRegPredicate = 19,
};
inline constexpr std::uint32_t kRegTexture = kRegAddress;
inline constexpr unsigned kMiscPosition = 0;
inline constexpr unsigned kMiscFace = 1;

inline constexpr std::uint32_t register_type(std::uint32_t token) {
    return ((token >> 28) & 0x7u) | ((token >> 8) & 0x18u);
}
inline constexpr std::uint32_t encode_register_type(std::uint32_t type) {
    return ((type & 0x7u) << 28) | ((type & 0x18u) << 8);
}

// dcl: the token after the instruction holds the usage (bits 0-4) and usage
// index (bits 16-19) of an input or output, or the texture type of a sampler
// (bits 27-30); the declared register follows as a destination parameter.
inline constexpr std::uint32_t kUsageMask = 0x1Fu;
inline constexpr int kUsageIndexShift = 16;
inline constexpr std::uint32_t kUsageIndexMask = 0x000F0000u;
inline constexpr int kSamplerTypeShift = 27;
inline constexpr std::uint32_t kSamplerTypeMask = 0x78000000u;

enum Usage : std::uint32_t {
    kUsagePosition = 0,
    kUsageBlendWeight = 1,
    kUsageBlendIndices = 2,
    kUsageNormal = 3,
    kUsagePointSize = 4,
    kUsageTexcoord = 5,
    kUsageTangent = 6,
    kUsageBinormal = 7,
    kUsageTessFactor = 8,
    kUsagePositionT = 9,
    kUsageColor = 10,
    kUsageFog = 11,
    kUsageDepth = 12,
    kUsageSample = 13,
};

// Names of the usages as declarations spell them (dcl_texcoord1), by value.
inline constexpr const char* kUsageNames[] = {
    "position", "blendweight", "blendindices", "normal", "psize", "texcoord", "tangent",
    "binormal", "tessfactor", "positiont", "color", "fog", "depth", "sample",
};
static_assert(sizeof kUsageNames / sizeof kUsageNames[0] == kUsageSample + 1);

enum SamplerType : std::uint32_t {
    kSampler2D = 2,
    kSamplerCube = 3,
    kSamplerVolume = 4,
};

// Operand counts of the instructions of models 2 and 3 (dcl, def, defi and defb
// have forms of their own). sincos and sgn take either one source or three (the
// last two being scratch registers of the older form): the instruction's length
// tells which. texkill's one operand is written as a destination token.
struct InstructionForm {
    std::uint32_t opcode;
    const char* name;
    bool dest;
    int sources;
    int alternative_sources = -1;
};

inline constexpr InstructionForm kInstructionForms[] = {
    {kNop, "nop", false, 0},          {kMov, "mov", true, 1},           {kAdd, "add", true, 2},
    {kSub, "sub", true, 2},           {kMad, "mad", true, 3},           {kMul, "mul", true, 2},
    {kRcp, "rcp", true, 1},           {kRsq, "rsq", true, 1},           {kDp3, "dp3", true, 2},
    {kDp4, "dp4", true, 2},           {kMin, "min", true, 2},           {kMax, "max", true, 2},
    {kSlt, "slt", true, 2},           {kSge, "sge", true, 2},           {kExp, "exp", true, 1},
    {kLog, "log", true, 1},           {kLit, "lit", true, 1},           {kDst, "dst", true, 2},
    {kLrp, "lrp", true, 3},           {kFrc, "frc", true, 1},           {kM4x4, "m4x4", true, 2},
    {kM4x3, "m4x3", true, 2},         {kM3x4, "m3x4", true, 2},         {kM3x3, "m3x3", true, 2},
    {kM3x2, "m3x2", true, 2},         {kCall, "call", false, 1},        {kCallNz, "callnz", false, 2},
    {kLoop, "loop", false, 2},        {kRet, "ret", false, 0},          {kEndLoop, "endloop", false, 0},
    {kLabel, "label", false, 1},      {kPow, "pow", true, 2},           {kCrs, "crs", true, 2},
    {kSgn, "sgn", true, 3, 1},        {kAbs, "abs", true, 1},           {kNrm, "nrm", true, 1},
    {kSinCos, "sincos", true, 3, 1},  {kRep, "rep", false, 1},          {kEndRep, "endrep", false, 0},
    {kIf, "if", false, 1},            {kIfc, "ifc", false, 2},          {kElse, "else", false, 0},
    {kEndIf, "endif", false, 0},      {kBreak, "break", false, 0},      {kBreakc, "breakc", false, 2},
    {kMova, "mova", true, 1},         {kTexKill, "texkill", true, 0},   {kTexld, "texld", true, 2},
    {kExpp, "expp", true, 1},         {kLogp, "logp", true, 1},         {kCnd, "cnd", true, 3},
    {kCmp, "cmp", true, 3},           {kDp2Add, "dp2add", true, 3},     {kDsx, "dsx", true, 1},
    {kDsy, "dsy", true, 1},           {kTexldd, "texldd", true, 4},     {kSetp, "setp", true, 2},
    {kTexldl, "texldl", true, 2},     {kBreakp, "breakp", false, 1},
};

inline constexpr const InstructionForm* find_instruction_form(std::uint32_t opcode) {
    for (const InstructionForm& form : kInstructionForms) {
        if (form.opcode == opcode) {
            return &form;
        }
    }
    return nullptr;
}

// Names of every opcode of models 1 to 3, for diagnostics ("" where none).
inline constexpr const char* kOpcodeNames[] = {
    "nop", "mov", "add", "sub", "mad", "mul", "rcp", "rsq", "dp3", "dp4", "min", "max", "slt",
    "sge", "exp", "log", "lit", "dst", "lrp", "frc", "m4x4", "m4x3", "m3x4", "m3x3", "m3x2",
    "call", "callnz", "loop", "ret", "endloop", "label", "dcl", "pow", "crs", "sgn", "abs",
    "nrm", "sincos", "rep", "endrep", "if", "ifc", "else", "endif", "break", "breakc", "mova",
    "defb", "defi", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "texcoord", "texkill", "texld", "texbem", "texbeml", "texreg2ar", "texreg2gb", "texm3x2pad",
    "texm3x2tex", "texm3x3pad", "texm3x3tex", "", "texm3x3spec", "texm3x3vspec", "expp", "logp",
    "cnd", "def", "texreg2rgb", "texdp3tex", "texm3x2depth", "texdp3", "texm3x3", "texdepth",
    "cmp", "bem", "dp2add", "dsx", "dsy", "texldd", "setp", "texldl", "breakp",
};

static_assert(sizeof kOpcodeNames / sizeof kOpcodeNames[0] == kTexldl + 2);
static_assert(kOpcodeNames[kDef][0] == 'd' && kOpcodeNames[kTexld][3] == 'l' && kOpcodeNames[kCmp][1] == 'm');

inline constexpr const char* opcode_name(std::uint32_t opcode) {
    if (opcode < sizeof kOpcodeNames / sizeof kOpcodeNames[0]) {
        return kOpcodeNames[opcode];
    }
    return opcode == kPhase ? "phase" : "";
}

}  // namespace d3d9::bytecode
