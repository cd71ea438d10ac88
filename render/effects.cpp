/*
 * Switches the Direct3D 9 device between per-object shader effects: an effect id selects a shader,
 * a blend preset and a list of parameters, and the shader's programs come from the asset file at
 * first use. Applying an effect first undoes the previous effect's blending, then sets the new
 * preset, binds the programs and uploads the object's parameter values. The upload registers come
 * from the constant table embedded in the pixel bytecode, so loading has to come before any
 * upload. The bound shader and the current blend state are remembered in globals to skip redundant
 * device calls, and code that changes either on the device must keep them in step.
 */
#include "render/effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/asset_file.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "runtime/box.h"
#include "runtime/frame_object.h"
#include "runtime/value.h"

int effect_active = 0;
// The shader whose programs are bound on the device. Null makes the next apply bind again, and
// makes the texture lookups below fall back to register 0 or to no extra texture.
Shader* current_shader = nullptr;
// Scratch table shared by the shaders: each load overwrites it with its own pixel program's
// constants, so registers are copied into the Shader before another one loads.
ConstantTable shader_constants;
// What restore_blend has to undo: 0 nothing, 1 the blend factors, 2 the factors and the blend
// operations. It starts at 2 so that the first restore writes the full state to a fresh device.
int blend_mode = 2;

namespace effects_detail {

using namespace d3d9;
using K = EffectParamKind;

// Parameters by shader asset. A key names the same parameter in every
// effect (106 is always "fCoeff").
constexpr EffectParameter kShader0[] = {
    {"width", 230, K::kNumber}, {"height", 146, K::kNumber}, {"xoff", 84, K::kNumber}, {"yoff", 89, K::kNumber}};
constexpr EffectParameter kShader1[] = {{"color", 75, K::kColour}};
constexpr EffectParameter kShader2[] = {{"xScale", 61, K::kNumber}, {"yScale", 66, K::kNumber},
                                        {"fArgb", 50, K::kColour},  {"fAa", 38, K::kNumber},
                                        {"fBrgb", 60, K::kColour},  {"fBa", 48, K::kNumber},
                                        {"fOffset", 112, K::kNumber}};
constexpr EffectParameter kShader3[] = {
    {"coeff", 95, K::kNumber}, {"radius", 76, K::kNumber}, {"exponent", 128, K::kNumber}};
// Each of the three is a packed colour, so each fills a whole four-component register and not a
// single number.
constexpr EffectParameter kShader5[] = {{"r", 11, K::kColour}, {"g", 1, K::kColour}, {"b", 41, K::kColour}};
constexpr EffectParameter kShader6[] = {
    {"rr", 17, K::kNumber}, {"rg", 7, K::kNumber},  {"rb", 47, K::kNumber},     {"gr", 12, K::kNumber},
    {"gg", 2, K::kNumber},  {"gb", 42, K::kNumber}, {"br", 32, K::kNumber},     {"bg", 22, K::kNumber},
    {"bb", 62, K::kNumber}, {"fAngle", 31, K::kNumber}, {"fCoeff", 106, K::kNumber}};
constexpr EffectParameter kShader8[] = {{"Brightness", 105, K::kNumber}, {"Saturation", 100, K::kNumber}};
constexpr EffectParameter kShader10[] = {{"color", 75, K::kColour}};
constexpr EffectParameter kShader11[] = {
    {"fBlur", 115, K::kNumber},       {"fAmplitudeX", 186, K::kNumber}, {"fPeriodsX", 129, K::kNumber},
    {"fFreqX", 126, K::kNumber},      {"fAmplitudeY", 191, K::kNumber}, {"fPeriodsY", 134, K::kNumber},
    {"fFreqY", 136, K::kNumber}};
constexpr EffectParameter kShader12[] = {
    {"fTintColor", 155, K::kColour}, {"fTintPower", 150, K::kNumber}, {"fOriginalPower", 149, K::kNumber}};
constexpr EffectParameter kShader13[] = {
    {"magnification", 43, K::kNumber}, {"offx", 114, K::kNumber}, {"offy", 124, K::kNumber}};
// Used by no effect: bound, never uploaded ("vertical" has no key).
constexpr EffectParameter kShader14[] = {{"vertical", -1, K::kNumber}, {"radius", 76, K::kNumber}};
constexpr EffectParameter kShader15[] = {
    {"fArgb", 50, K::kColour},    {"fAa", 38, K::kNumber},     {"fBrgb", 60, K::kColour},  {"fBa", 48, K::kNumber},
    {"fCoeff", 106, K::kNumber},  {"fOffset", 112, K::kNumber}, {"fFade", 45, K::kNumber}, {"iT", 197, K::kInteger},
    {"iF", 87, K::kInteger},      {"iR", 67, K::kInteger},     {"iMask", 65, K::kInteger}};
constexpr EffectParameter kShader16[] = {
    {"newr", 14, K::kNumber}, {"newg", 4, K::kNumber}, {"newb", 44, K::kNumber}, {"factor", 111, K::kNumber}};
constexpr EffectParameter kShader17[] = {{"fC", 127, K::kColour}, {"fFade", 45, K::kNumber}};
// "pattern" is also this shader's extra_name in kShaders. The texture upload uses the register
// found through that name, not the one stored for the parameter.
constexpr EffectParameter kShader19[] = {{"x", 91, K::kNumber},      {"y", 101, K::kNumber},
                                         {"width", 230, K::kNumber}, {"height", 146, K::kNumber},
                                         {"alpha", 25, K::kNumber},  {"pattern", 142, K::kTexture}};
constexpr EffectParameter kShader20[] = {{"fX", 107, K::kNumber},     {"fY", 117, K::kNumber},
                                         {"fWidth", 131, K::kNumber}, {"fHeight", 147, K::kNumber},
                                         {"fZoomX", 171, K::kNumber}, {"fZoomY", 181, K::kNumber}};
constexpr EffectParameter kShader21[] = {{"radius", 76, K::kNumber}};
// Effect 48 binds these and uploads nothing (it is applied plain); they
// have no keys.
constexpr EffectParameter kShader22[] = {{"x_scale", -1, K::kNumber},
                                         {"y_scale", -1, K::kNumber},
                                         {"x_size", -1, K::kNumber},
                                         {"y_size", -1, K::kNumber}};
constexpr EffectParameter kShader23[] = {{"fX", 107, K::kNumber}, {"fY", 117, K::kNumber}, {"fA", 37, K::kNumber}};
constexpr EffectParameter kShader24[] = {{"fHue", 19, K::kNumber}};
constexpr EffectParameter kShader25[] = {{"magnification", 43, K::kNumber}, {"background_offset", 122, K::kColour}};
constexpr EffectParameter kShader26[] = {{"fA", 37, K::kNumber},
                                         {"fX", 107, K::kNumber},
                                         {"fY", 117, K::kNumber},
                                         {"fSx", 63, K::kNumber},
                                         {"fSy", 68, K::kNumber}};
constexpr EffectParameter kShader27[] = {{"fCoeff", 106, K::kNumber},
                                         {"iR", 67, K::kInteger},
                                         {"iG", 57, K::kInteger},
                                         {"iB", 97, K::kInteger},
                                         {"iA", 77, K::kInteger}};
constexpr EffectParameter kShader28[] = {{"magnification", 43, K::kNumber}};
constexpr EffectParameter kShader29[] = {{"fCoeff", 106, K::kNumber}, {"fBase", 40, K::kNumber}};
constexpr EffectParameter kShader30[] = {{"fRed_0", 176, K::kNumber},   {"fRed_1", 96, K::kNumber},
                                         {"fGreen_0", 93, K::kNumber},  {"fGreen_1", 53, K::kNumber},
                                         {"fBlue_0", 227, K::kNumber},  {"fBlue_1", 187, K::kNumber}};
constexpr EffectParameter kShader31[] = {{"width", 230, K::kNumber}, {"height", 146, K::kNumber}};
constexpr EffectParameter kShader36[] = {
    {"fPeriods", 83, K::kNumber}, {"fOffset", 112, K::kNumber}, {"fAmplitude", 140, K::kNumber}};
constexpr EffectParameter kShader37[] = {{"bgA", 33, K::kNumber}};
// The longest list, with 14 entries. Shader::parameter_registers is indexed by position in the
// list with no bounds check, so it must have room for at least this many.
constexpr EffectParameter kShader38[] = {
    {"disable_filter", 94, K::kInteger}, {"disable_replace", 90, K::kInteger}, {"old_0", 125, K::kColour},
    {"new_0", 120, K::kColour},          {"old_1", 85, K::kColour},            {"new_1", 80, K::kColour},
    {"old_2", 175, K::kColour},          {"new_2", 170, K::kColour},           {"old_3", 135, K::kColour},
    {"new_3", 130, K::kColour},          {"newr_4", 21, K::kNumber},           {"newg_4", 16, K::kNumber},
    {"newb_4", 36, K::kNumber},          {"factor_4", 113, K::kNumber}};
constexpr EffectParameter kShader39[] = {
    {"fStrength", 29, K::kNumber}, {"fSeed", 30, K::kNumber}, {"iInvert", 192, K::kInteger}, {"iR", 67, K::kInteger},
    {"iG", 57, K::kInteger},       {"iB", 97, K::kInteger},   {"iA", 77, K::kInteger}};
constexpr EffectParameter kShader41[] = {{"x", 91, K::kNumber}, {"y", 101, K::kNumber}, {"limit", 185, K::kInteger}};
constexpr EffectParameter kShader43[] = {{"effect", 161, K::kInteger},
                                         {"direction", 144, K::kInteger},
                                         {"zoom", 74, K::kInteger},
                                         {"offset", 166, K::kInteger},
                                         {"sine_waves", 165, K::kInteger}};

// Short forms that keep the kShaders table readable; B | S marks a shader that needs both.
constexpr int B = kShaderReadsBackground;
constexpr int S = kShaderTakesTextureSize;

// The fixed description of a shader, copied once into its Shader object. Array position is the
// asset index, so inserting a row shifts the shader numbers that kEffects refers to.
struct ShaderInfo {
    int flags;
    // Name of a second sampler constant besides "texture" and "background_texture", or null when
    // the shader has none.
    const char* extra_name;
    std::span<const EffectParameter> parameters;
};

// By shader asset index.
constexpr ShaderInfo kShaders[kShaderCount] = {
    {S, nullptr, kShader0},     {S, nullptr, kShader1},  {S, nullptr, kShader2},  {B | S, nullptr, kShader3},
    {B, nullptr, {}},           {0, nullptr, kShader5},  {B, nullptr, kShader6},  {0, nullptr, {}},
    {B, nullptr, kShader8},     {0, nullptr, {}},        {S, nullptr, kShader10}, {0, nullptr, kShader11},
    {0, nullptr, kShader12},    {B | S, nullptr, kShader13}, {0, nullptr, kShader14}, {0, nullptr, kShader15},
    {0, nullptr, kShader16},    {0, nullptr, kShader17}, {0, nullptr, {}},        {S, "pattern", kShader19},
    {0, nullptr, kShader20},    {S, nullptr, kShader21}, {0, nullptr, kShader22}, {B | S, nullptr, kShader23},
    {0, nullptr, kShader24},    {B, nullptr, kShader25}, {0, nullptr, kShader26}, {0, nullptr, kShader27},
    {B, nullptr, kShader28},    {B, nullptr, kShader29}, {0, nullptr, kShader30}, {B | S, nullptr, kShader31},
    {B, nullptr, {}},           {B, nullptr, {}},        {0, nullptr, {}},        {B, nullptr, {}},
    {0, nullptr, kShader36},    {B, nullptr, kShader37}, {0, nullptr, kShader38}, {0, nullptr, kShader39},
    {B, nullptr, {}},           {S, nullptr, kShader41}, {0, nullptr, {}},        {S, nullptr, kShader43},
};

using P = BlendPreset;

// By effect id; entry 0 and effect 27 have no shader.
constexpr EffectInfo kEffects[kEffectCount + 1] = {
    {-1, P::kNone, false},                                                      // 0
    {7, P::kNone, false},   {20, P::kNone, false}, {1, P::kNone, false},        // 1-3
    {10, P::kNone, false},  {6, P::kNone, false},  {27, P::kNone, false},       // 4-6
    {27, P::kAdd, false},   {21, P::kNone, false}, {21, P::kAdd, false},        // 7-9
    {26, P::kNone, false},  {41, P::kNone, false}, {17, P::kNone, false},       // 10-12
    {32, P::kNone, false},  {8, P::kNone, false},  {2, P::kNone, false},        // 13-15
    {4, P::kNone, false},   {11, P::kNone, false}, {29, P::kNone, false},       // 16-18
    {34, P::kDarken, true}, {42, P::kNone, false}, {24, P::kNone, false},       // 19-21
    {12, P::kNone, false},  {37, P::kNone, false}, {39, P::kNone, false},       // 22-24
    {15, P::kNone, false},  {0, P::kNone, false},  {-1, P::kNone, false},       // 25-27
    {23, P::kNone, false},  {19, P::kNone, false}, {3, P::kNone, false},        // 28-30
    {18, P::kAdd, true},    {31, P::kNone, false}, {5, P::kNone, false},        // 31-33
    {36, P::kNone, false},  {35, P::kNone, false}, {40, P::kNone, false},       // 34-36
    {30, P::kNone, false},  {38, P::kNone, false}, {28, P::kNone, false},       // 37-39
    {16, P::kNone, false},  {25, P::kNone, false}, {33, P::kNone, false},       // 40-42
    {13, P::kNone, false},  {18, P::kSubtract, true}, {18, P::kSubtractOne, true},  // 43-45
    {18, P::kMultiply, true}, {43, P::kNone, false}, {22, P::kNone, true},      // 46-48
    {9, P::kNone, true},    {18, P::kPremultiplied, true},                      // 49-50
};

// Values for the six blend render states. Direct3D's blend operations are numbered from 1, which
// leaves 0 free to mean "do not touch".
struct BlendStates {
    DWORD source;
    DWORD destination;
    DWORD source_alpha;
    DWORD destination_alpha;
    DWORD operation;        // 0: left as it is
    DWORD operation_alpha;  // 0: left as it is
};

// By BlendPreset.
constexpr BlendStates kBlendStates[] = {
    {0, 0, 0, 0, 0, 0},
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE, 0, 0},
    {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLEND_ZERO, D3DBLEND_ONE, 0, 0},
    {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, 0, 0},
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_ADD},
    {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_ADD},
    {D3DBLEND_DESTCOLOR, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_ADD},
};

// Builds the shader objects on the first call and returns the same array afterwards. Only the
// description is filled in here; programs and registers wait for Shader::load, so this needs no
// device.
std::array<Shader, kShaderCount>& shaders() {
    static std::array<Shader, kShaderCount> all;
    static const bool described = [] {
        for (int i = 0; i < kShaderCount; ++i) {
            Shader& shader = all[static_cast<std::size_t>(i)];
            shader.asset_index = i;
            shader.flags = kShaders[i].flags;
            shader.extra_name = kShaders[i].extra_name;
            shader.parameters = kShaders[i].parameters;
            // -1 stands for "no such register", and set_pixel_constant skips it.
            shader.parameter_registers.fill(-1);
        }
        return true;
    }();
    (void)described;
    return all;
}

// Kept open on the asset file for the shaders loaded after the first.
AssetFile shader_file;

// Little-endian read at any alignment: bytes 34 12 give 0x1234.
std::uint32_t u16_at(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32_at(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted
    // left by 24 would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One program of a shader record: u32 size and that many bytes, never read
// past the file. Empty when the record is cut short or holds no complete
// program, so the device never walks past the bytes read.
std::vector<std::uint32_t> read_program(AssetFile& file) {
    std::uint32_t size = 0;
    if (!read_u32(file, size)) {
        return {};
    }
    std::vector<std::uint8_t> bytes;
    // A short read means the record runs past the file, and a size such as 10 cannot be whole
    // 32-bit tokens. Either way the stage counts as having no program.
    if (read_bounded(file, bytes, size) != size || size % 4 != 0) {
        return {};
    }
    std::vector<std::uint32_t> tokens(size / 4);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        tokens[i] = u32_at(bytes.data() + i * 4);
    }
    // Requires an end token within the tokens read, since Direct3D takes a bare pointer and finds
    // the end of the program by itself. A size of 0 is turned away here too.
    if (shader_program_length(tokens.data(), tokens.size()) == 0) {
        return {};
    }
    return tokens;
}

// Whether a texture-slot value names a slot of the table.
int texture_slot_of(double value) {
    // Returns the slot itself, or the white slot for anything outside the table. The range is
    // tested before the cast because converting an out-of-range double to int is undefined; NaN
    // fails the first comparison and so also gives white. 5.9 gives slot 5.
    return value >= 0.0 && value < static_cast<double>(Renderer::kTextureSlots) ? static_cast<int>(value)
                                                                              : renderer.white_slot;
}

void set_blend(const BlendStates& states) {
    IDirect3DDevice9* device = renderer.device;
    device->SetRenderState(D3DRS_SRCBLEND, states.source);
    device->SetRenderState(D3DRS_DESTBLEND, states.destination);
    device->SetRenderState(D3DRS_SRCBLENDALPHA, states.source_alpha);
    device->SetRenderState(D3DRS_DESTBLENDALPHA, states.destination_alpha);
    // Presets without an operation leave both operation states alone, and blend_mode 1 tells
    // restore_blend that it may do the same.
    if (states.operation != 0) {
        device->SetRenderState(D3DRS_BLENDOP, states.operation);
        device->SetRenderState(D3DRS_BLENDOPALPHA, states.operation_alpha);
    }
}

// What the last effect changed goes back to the game's usual blending.
void restore_blend() {
    // Mode 2 also puts both operations back to ADD; mode 1 passes 0 for them because the preset
    // never changed them. In mode 0 the usual blending is already in place and no device call is
    // made.
    if (blend_mode == 1 || blend_mode == 2) {
        set_blend(BlendStates{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA,
                              blend_mode == 2 ? DWORD{D3DBLENDOP_ADD} : 0, blend_mode == 2 ? DWORD{D3DBLENDOP_ADD} : 0});
    }
    blend_mode = 0;
}

// Writes one four-float register. A constant the pixel program does not list has register -1 and
// is skipped, so callers can upload without checking.
void set_pixel_constant(int register_index, const float (&values)[4]) {
    if (register_index >= 0) {
        renderer.device->SetPixelShaderConstantF(static_cast<UINT>(register_index), values, 1);
    }
}

// Takes the pointer by reference and nulls it, so releasing twice does nothing and a stale pointer
// cannot be bound later.
template <typename T>
void release_object(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace effects_detail

// The index is not checked: it must lie in 0 .. kShaderCount - 1. Effects without a shader carry
// -1 and have to be filtered out first, as apply_effect_by_id does.
Shader& shader_for_asset(int index) { return effects_detail::shaders()[static_cast<std::size_t>(index)]; }

// Ids outside 1 .. kEffectCount get entry 0, whose shader of -1 makes them behave as "no effect".
const EffectInfo& effect_info(int effect_id) {
    using namespace effects_detail;
    return effect_id >= 1 && effect_id <= kEffectCount ? kEffects[effect_id] : kEffects[0];
}

// Returns the length in tokens including the end token, or 0 when there is no end token within
// count. It steps from instruction to instruction, so an operand that happens to equal the end
// token is not mistaken for it in model 2 and later.
std::size_t shader_program_length(const std::uint32_t* tokens, std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // The version token holds the major version in bits 8 to 15: 0xffff0300 gives 3.
    const std::uint32_t major = (tokens[0] >> 8) & 0xff;
    std::size_t i = 1;
    while (i < count) {
        const std::uint32_t token = tokens[i];
        if (token == 0x0000ffffu) {
            return i + 1;
        }
        // A comment keeps its length in bits 16 to 30: 0x0002fffe is followed by 2 tokens, so i
        // moves on by 3. A length reaching past the buffer ends the loop and returns 0.
        if ((token & 0xffffu) == 0xfffeu) {
            i += 1 + ((token >> 16) & 0x7fffu);
        } else if (major >= 2) {
            // From model 2 on, bits 24 to 27 count the tokens after the instruction token:
            // 0x02000001 has 2 operands, so i moves on by 3.
            i += 1 + ((token >> 24) & 0x0fu);
        } else {
            // Model 1 instructions carry no length, so their operands are stepped over one token
            // at a time.
            i += 1;
        }
    }
    return 0;
}

// Copies the constant table out of the bytecode comment into a byte block and reads its entries
// through offsets relative to the start of that block. A damaged table keeps the entries read
// before the damage.
void ConstantTable::parse(const std::uint32_t* tokens, std::size_t count) {
    using effects_detail::u16_at;
    using effects_detail::u32_at;
    // Cleared before any early return, so a program without a table leaves no names from the
    // shader loaded before it.
    entries.clear();
    // Find the "CTAB" comment; the token after a comment's length is its first.
    std::size_t i = 1;
    std::size_t length = 0;
    for (;;) {
        // With a count of 0 this returns before any token is read, which lets load pass the data
        // of an empty vector.
        if (i >= count || tokens[i] == 0x0000ffffu) {
            return;
        }
        if ((tokens[i] & 0xffffu) == 0xfffeu) {
            length = (tokens[i] >> 16) & 0x7fffu;
            // The test on i + 1 guards the read of the fourcc and also keeps count - (i + 2) below
            // from wrapping around. A length of at least 1 does the same for length - 1.
            if (length >= 1 && i + 1 < count && tokens[i + 1] == 0x42415443u) {
                break;
            }
            i += 1 + length;
        } else {
            i += 1;
        }
    }
    // The block follows the fourcc and ends with the comment, or with the
    // program when the comment claims more than there is.
    const std::size_t block_tokens = std::min(length - 1, count - (i + 2));
    // For a comment at token 1 with length 10, the fourcc is token 2 and the block is tokens 3 to
    // 11: 9 tokens, 36 bytes.
    const std::size_t size = block_tokens * 4;
    std::vector<std::uint8_t> block(size);
    for (std::size_t k = 0; k < block_tokens; ++k) {
        const std::uint32_t t = tokens[i + 2 + k];
        for (std::size_t b = 0; b < 4; ++b) {
            // Low byte first, which restores the byte order of the bytecode whatever the host's
            // own order is.
            block[k * 4 + b] = static_cast<std::uint8_t>(t >> (8 * b));
        }
    }
    // The header is seven 32-bit fields and states its own size, 28. Checking it here covers the
    // reads at offsets 12 and 16.
    if (size < 28 || u32_at(block.data()) != 28) {
        return;
    }
    // Held in 64 bits so that info + 20 * k cannot wrap for any 32-bit count and offset; a wrapped
    // sum could slip through the bounds check below. An absurd count costs nothing, as the first
    // entry outside the block ends the loop.
    const std::uint64_t constants = u32_at(block.data() + 12);
    const std::uint64_t info = u32_at(block.data() + 16);
    for (std::uint64_t k = 0; k < constants; ++k) {
        // Every entry, its type description and its name must lie inside the
        // block; the first that does not ends the table.
        const std::uint64_t at = info + 20 * k;
        if (at + 20 > size) {
            return;
        }
        const std::uint8_t* entry = block.data() + at;
        const std::uint64_t name_at = u32_at(entry);
        const std::uint64_t type_at = u32_at(entry + 12);
        // The 12 bytes cover the type fields read below, the last of which is the 16-bit value at
        // offset 10.
        if (name_at >= size || type_at + 12 > size) {
            return;
        }
        const auto* name_start = reinterpret_cast<const char*>(block.data() + name_at);
        // The search stops at the end of the block, so a name without a terminator ends the table
        // and is not read past it.
        const void* name_end = std::memchr(name_start, 0, size - name_at);
        if (name_end == nullptr) {
            return;
        }
        const std::uint8_t* type = block.data() + type_at;
        ShaderConstant constant;
        constant.name.assign(name_start, static_cast<const char*>(name_end));
        constant.register_set = static_cast<int>(u16_at(entry + 4));
        constant.register_index = static_cast<int>(u16_at(entry + 6));
        constant.register_count = static_cast<int>(u16_at(entry + 8));
        constant.rows = static_cast<int>(u16_at(type + 4));
        constant.columns = static_cast<int>(u16_at(type + 6));
        constant.elements = static_cast<int>(u16_at(type + 8));
        constant.struct_members = static_cast<int>(u16_at(type + 10));
        // Widened first because three 16-bit factors can overflow an int. A single 4 x 4 matrix
        // gives 4 * 4 * 1 * 4 = 64 bytes.
        constant.bytes = std::int64_t{constant.rows} * constant.columns * constant.elements * 4;
        entries.push_back(std::move(constant));
    }
}

// Returns the first entry with this name, or -1. Only the index comes back, not the register set:
// sampler 1 and float constant 1 both give 1, so the caller must know which kind it asked for.
int ConstantTable::find(std::string_view name) const {
    for (const ShaderConstant& constant : entries) {
        if (constant.name == name) {
            return constant.register_index;
        }
    }
    return -1;
}

// Reads both programs, creates the device objects and resolves the registers by name. It runs from
// apply when the shader is not loaded, so the device must exist by then.
void Shader::load() {
    using namespace effects_detail;
    AssetFile& file = shader_file;
    if (!file.is_open()) {
        file.open_assets();
    }
    std::vector<std::uint32_t> vertex;
    std::vector<std::uint32_t> pixel;
    // The vertex program is stored before the pixel program, and both reads advance the same file
    // position, so their order matters. If the asset is not found both vectors stay empty.
    if (file.seek_to_asset(asset_index, kAssetKindShader)) {
        vertex = read_program(file);
        pixel = read_program(file);
    }
    // Without a program of its own a stage draws with the device's built-in one.
    IDirect3DDevice9* device = renderer.device;
    // Drops objects from an earlier load first, since the create calls overwrite the pointers.
    release_object(vertex_shader);
    release_object(pixel_shader);
    if (!vertex.empty()) {
        device->CreateVertexShader(vertex.data(), &vertex_shader);
    }
    if (!pixel.empty()) {
        device->CreatePixelShader(pixel.data(), &pixel_shader);
    }

    // Constants are looked up in the pixel program alone, because the uploads go to pixel shader
    // registers.
    shader_constants.parse(pixel.data(), pixel.size());
    // A program that does not name "texture" gets sampler 0.
    texture_register = std::max(shader_constants.find("texture"), 0);
    if ((flags & kShaderReadsBackground) != 0) {
        background_register = shader_constants.find("background_texture");
    }
    if ((flags & kShaderTakesTextureSize) != 0) {
        size_register = shader_constants.find("texture_size");
    }
    if (extra_name != nullptr) {
        extra_register = shader_constants.find(extra_name);
    }
    // The program objects have just been replaced, so apply must not take this shader for the one
    // already bound.
    current_shader = nullptr;
    parameter_registers.fill(-1);
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        // Names missing from the table, for instance constants the program does not use, stay at
        // -1 and their uploads are skipped.
        parameter_registers[k] = shader_constants.find(parameters[k].name);
    }
    loaded = true;
}

// Makes the shader current and refreshes its per-draw inputs. The background and texture size are
// redone on each call, even when the programs are already bound, because they depend on the object
// and on what has been drawn so far.
void Shader::apply(FrameObject* object, int width, int height) {
    using namespace effects_detail;
    if (!loaded) {
        load();
    }
    IDirect3DDevice9* device = renderer.device;
    if ((flags & kShaderReadsBackground) != 0) {
        Box box{0, 0, 0, 0};
        if (object != nullptr) {
            object->get_screen_box(box);
        } else {
            // A layer is composed as one quad over the whole picture.
            box = Box{0, 0, 1280, 720};
        }
        // Captures the picture behind the box; the resulting texture coordinates, two opposite
        // corners, are then read from the renderer.
        capture_background(box.x1, box.y1, box.x2, box.y2);
        const auto& t = renderer.background_texcoords;
        const QuadPoint corners[4] = {{t[0], t[1]}, {t[2], t[1]}, {t[2], t[3]}, {t[0], t[3]}};
        // Two triangles, corners 0 1 2 and 2 3 0. The second texture coordinates must follow the
        // same corner order as the positions in staging_quad, or the background appears skewed.
        constexpr int kVertexCorner[6] = {0, 1, 2, 2, 3, 0};
        for (std::size_t k = 0; k < 6; ++k) {
            renderer.staging_quad[k].u2 = corners[kVertexCorner[k]].x;
            renderer.staging_quad[k].v2 = corners[kVertexCorner[k]].y;
        }
        if (background_register >= 0) {
            device->SetTexture(static_cast<DWORD>(background_register),
                               renderer.texture_table[static_cast<std::size_t>(renderer.background_slot)].texture);
        }
    }
    // Skips both device calls when this shader is already bound. Code that binds other programs
    // must therefore reset current_shader.
    if (current_shader != this) {
        device->SetPixelShader(pixel_shader);
        device->SetVertexShader(vertex_shader);
        current_shader = this;
    }
    if ((flags & kShaderTakesTextureSize) != 0) {
        // The size of one texel: a 1280 x 720 texture gives about (0.00078, 0.00139). Callers must
        // pass a nonzero width and height for shaders with this flag.
        const float size[4] = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height), 0.0f, 0.0f};
        set_pixel_constant(size_register, size);
    }
}

// Puts the registers back to their defaults as well, because load assigns some of them only when
// the matching flag or name is present. The next apply loads the shader again.
void Shader::release() {
    using effects_detail::release_object;
    release_object(vertex_shader);
    release_object(pixel_shader);
    loaded = false;
    texture_register = 0;
    background_register = -1;
    extra_register = -1;
    size_register = -1;
    parameter_registers.fill(-1);
}

// The value goes into x and the other components are 0. An object without parameters uploads 0.
void upload_effect_number(const EffectParams* params, int key, int register_index) {
    const double value = params != nullptr ? params->get(key) : 0.0;
    const float v[4] = {static_cast<float>(value), 0.0f, 0.0f, 0.0f};
    effects_detail::set_pixel_constant(register_index, v);
}

void upload_effect_int(const EffectParams* params, int key, int register_index) {
    const double value = params != nullptr ? params->get(key) : 0.0;
    // Truncated towards zero but still sent as a float: 2.9 becomes 2.0 and -2.9 becomes -2.0.
    const float v[4] = {static_cast<float>(std::trunc(value)), 0.0f, 0.0f, 0.0f};
    effects_detail::set_pixel_constant(register_index, v);
}

void upload_effect_colour(const EffectParams* params, int key, int register_index) {
    const auto c = static_cast<std::uint32_t>(double_to_int(params != nullptr ? params->get(key) : 0.0));
    // The lowest byte goes to x and the highest to w: 0x804020ff gives about (1.0, 0.125, 0.251,
    // 0.502).
    const float v[4] = {static_cast<float>(c & 255) / 255.0f, static_cast<float>((c >> 8) & 255) / 255.0f,
                        static_cast<float>((c >> 16) & 255) / 255.0f, static_cast<float>((c >> 24) & 255) / 255.0f};
    effects_detail::set_pixel_constant(register_index, v);
}

void upload_effect_texture(const EffectParams* params, int key) {
    using namespace effects_detail;
    // Reads the register from the bound shader, so that shader has to be applied before this is
    // called.
    const int register_index = current_shader != nullptr ? current_shader->extra_register : -1;
    if (register_index < 0) {
        return;
    }
    const int slot = texture_slot_of(params != nullptr ? params->get(key) : 0.0);
    renderer.device->SetTexture(static_cast<DWORD>(register_index),
                                renderer.texture_table[static_cast<std::size_t>(slot)].texture);
}

// The order matters: old blending off, new preset on, shader applied, parameters uploaded.
// Applying may load the shader, which fills in the registers the upload loop uses.
void apply_effect_by_id(int effect_id, FrameObject* object, int width, int height) {
    using namespace effects_detail;
    // Without a device (before the window exists) there is nothing to set.
    if (renderer.device == nullptr) {
        return;
    }
    // Comes before the lookup, so an id without a shader still ends the previous effect's
    // blending. The bound programs stay as they are in that case.
    restore_blend();
    const EffectInfo& effect = effect_info(effect_id);
    if (effect.shader < 0) {
        return;
    }
    if (effect.blend != BlendPreset::kNone) {
        set_blend(kBlendStates[static_cast<std::size_t>(effect.blend)]);
        // The rows with REVSUBTRACT record 2, the others 1, so the next restore knows whether the
        // operations need resetting.
        blend_mode = kBlendStates[static_cast<std::size_t>(effect.blend)].operation != 0 ? 2 : 1;
    }
    Shader& shader = shader_for_asset(effect.shader);
    if (effect.plain) {
        // The shaders of the plain effects (9, 18, 22 and 34) have no flags in kShaders, so the
        // null object and zero size are not used. Giving one of them the texture size flag would
        // lead to 1 / 0 here.
        shader.apply(nullptr, 0, 0);
        return;
    }
    shader.apply(object, width, height);
    const EffectParams* params = object != nullptr ? object->effect_params : nullptr;
    // Uploaded on each call, even if the shader was already bound: values belong to the object,
    // and constant registers belong to the device, so another shader may have overwritten them.
    for (std::size_t k = 0; k < shader.parameters.size(); ++k) {
        const EffectParameter& parameter = shader.parameters[k];
        const int register_index = shader.parameter_registers[k];
        switch (parameter.kind) {
            case EffectParamKind::kNumber:
                upload_effect_number(params, parameter.key, register_index);
                break;
            case EffectParamKind::kInteger:
                upload_effect_int(params, parameter.key, register_index);
                break;
            case EffectParamKind::kColour:
                upload_effect_colour(params, parameter.key, register_index);
                break;
            case EffectParamKind::kTexture:
                upload_effect_texture(params, parameter.key);
                break;
        }
    }
}

void set_effect(int effect_id, FrameObject* object, int width, int height) {
    apply_effect_by_id(effect_id, object, width, height);
}

// Brings back both the usual blending and the plain programs. A repeated call changes no blend
// state, since blend_mode is 0 by then.
void reset_effect() {
    if (renderer.device == nullptr) {
        return;
    }
    effects_detail::restore_blend();
    shader_for_asset(kPlainShader).apply(nullptr, 0, 0);
}

// The sampler the picture's texture goes to for the bound shader, or 0 when none is bound.
int current_texture_register() { return current_shader != nullptr ? current_shader->texture_register : 0; }

// Releases the device objects but keeps the descriptions, so shaders load again when next applied.
void release_shaders() {
    for (Shader& shader : effects_detail::shaders()) {
        shader.release();
    }
    current_shader = nullptr;
    // Back to the starting value, so that the next restore writes the factors and operations in
    // full and assumes nothing about the device's state.
    blend_mode = 2;
    // The next load opens the file again.
    effects_detail::shader_file.close();
}
