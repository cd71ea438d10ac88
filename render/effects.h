#pragma once
// Shader effects. An instance or a layer can carry an effect id (1 to 50);
// drawing it with the effect selects a shader pair from "./Assets.dat" and a
// blend preset, and uploads the instance's effect parameters (numbers,
// integers, colours or a texture) into the pixel shader's constants, which
// are found by name in the shader's "CTAB" constant table. Some effects also
// read the picture already drawn behind the instance (the background copy,
// render/texture.h).
//
// The effects, their shaders, blend presets and parameters are one table in
// effects.cpp; a shader is loaded on its first use and kept.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/effect_params.h"

class FrameObject;

namespace d3d9 {
class IDirect3DVertexShader9;
class IDirect3DPixelShader9;
}  // namespace d3d9

// The effect id of the draw in progress; 0 outside effect draws.
extern int effect_active;

enum class EffectParamKind : std::uint8_t { kNumber, kInteger, kColour, kTexture };

// One parameter of an effect: the shader constant's name, the key under
// which instances keep its value, and how it is uploaded.
struct EffectParameter {
    const char* name;
    int key;
    EffectParamKind kind;
};

// Flags of a shader.
inline constexpr int kShaderReadsBackground = 0x1;   // samples the background copy
inline constexpr int kShaderTakesTextureSize = 0x2;  // receives "texture_size"

inline constexpr int kShaderCount = 44;
inline constexpr int kPlainShader = 18;
inline constexpr int kEffectCount = 50;

// One shader pair of the asset file (kind 3) with the registers of the
// constants the renderer sets.
class Shader {
public:
    static constexpr int kMaxParameters = 14;

    Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Reads and creates the pair, parses the pixel shader's constant table
    // and finds every parameter's register.
    void load();
    // Background copy (flag 0x1), the pair when it is not current, and
    // "texture_size" (flag 0x2) for an image of width x height.
    void apply(FrameObject* object, int width, int height);
    // Gives the pair back; the next use loads it again.
    void release();

    int texture_register = 0;
    int background_register = -1;
    int extra_register = -1;
    int size_register = -1;
    d3d9::IDirect3DVertexShader9* vertex_shader = nullptr;
    d3d9::IDirect3DPixelShader9* pixel_shader = nullptr;
    bool loaded = false;
    int asset_index = 0;
    int flags = 0;
    const char* extra_name = nullptr;
    // The names its binding looks up, in order, and their registers (-1
    // when the shader lacks the name).
    std::span<const EffectParameter> parameters;
    std::array<int, kMaxParameters> parameter_registers{};
};

// The shader of an asset index (0 to 43).
Shader& shader_for_asset(int index);

// The shader whose programs are set on the device; none after the device's
// states were reset.
extern Shader* current_shader;

// One entry of a pixel shader's constant table.
struct ShaderConstant {
    std::string name;
    int register_set = 0;
    int register_index = 0;
    int register_count = 0;
    int rows = 0;
    int columns = 0;
    int elements = 0;
    int struct_members = 0;
    std::int64_t bytes = 0;  // rows x columns x elements x 4
};

class ConstantTable {
public:
    // Reads the "CTAB" comment of the bytecode (count tokens); every offset
    // and length in it is checked against the block. No table: no entries.
    void parse(const std::uint32_t* tokens, std::size_t count);
    // Register index of the first constant of that exact name, or -1.
    int find(std::string_view name) const;

    std::vector<ShaderConstant> entries;
};

// The constant table of the pixel shader loaded last.
extern ConstantTable shader_constants;

// The number of tokens of a shader program up to and including its end
// token, walking instructions by their encoded length as the device does;
// 0 when the end is not within the count tokens.
std::size_t shader_program_length(const std::uint32_t* tokens, std::size_t count);

enum class BlendPreset : std::uint8_t { kNone, kAdd, kMultiply, kPremultiplied, kSubtract, kSubtractOne, kDarken };

// One effect id: its shader (-1: none), blend preset, and whether it is
// applied "plain" (with no object: no background copy, no parameters).
struct EffectInfo {
    int shader;
    BlendPreset blend;
    bool plain;
};

// The effect of an id; ids outside 1 .. 50 have none.
const EffectInfo& effect_info(int effect_id);

// Which render states the last effect changed: 0 none, 1 the four blend
// factors, 2 those and the two blend operations. 2 at start-up.
extern int blend_mode;

// The effect's blend, shader and parameters (object may be null for a layer).
void apply_effect_by_id(int effect_id, FrameObject* object, int width, int height);
void set_effect(int effect_id, FrameObject* object, int width, int height);
// Default blending and the plain shader, for quads drawn outside an effect.
void reset_effect();
// Sampler register of the current shader's "texture" constant; 0 with none.
int current_texture_register();

// One constant from the table (null or an absent key: 0). A negative
// register is ignored.
void upload_effect_number(const EffectParams* params, int key, int register_index);
void upload_effect_int(const EffectParams* params, int key, int register_index);
void upload_effect_colour(const EffectParams* params, int key, int register_index);
// The texture of the slot the value names on the current shader's extra
// register; absent or out of range: the white texture.
void upload_effect_texture(const EffectParams* params, int key);

// Releases every shader and closes the asset file they load from; blending
// is taken as changed again. The renderer's shutdown runs it.
void release_shaders();
