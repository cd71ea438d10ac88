// Shaders, the program of each vertex/pixel pair, and drawing.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "render/d3d9/device.h"
#include "render/d3d9/device_state.h"
#include "render/d3d9/shader_translator.h"
#include "runtime/log.h"

namespace d3d9 {

namespace pipeline_detail {

// The stages that stand in when no shader is set or a shader could not be
// translated: the vertex passes through as the fixed pipeline would with
// identity transforms, the pixel is the texture times the vertex colour. Both
// keep the interface of translated stages, so either mixes with the other kind.
constexpr const char* kBuiltinVertexStage = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_texcoord0;
layout(location = 3) in vec4 a_texcoord1;
uniform vec4 d3d9_fix;
out vec4 v_color0;
out vec4 v_color1;
out vec4 v_texcoord0;
out vec4 v_texcoord1;
out vec4 v_texcoord2;
out vec4 v_texcoord3;
out vec4 v_texcoord4;
out vec4 v_texcoord5;
out vec4 v_texcoord6;
out vec4 v_texcoord7;
void main() {
    vec4 p = a_position;
    v_color0 = a_color;
    v_color1 = vec4(0.0);
    v_texcoord0 = a_texcoord0;
    v_texcoord1 = a_texcoord1;
    v_texcoord2 = vec4(0.0);
    v_texcoord3 = vec4(0.0);
    v_texcoord4 = vec4(0.0);
    v_texcoord5 = vec4(0.0);
    v_texcoord6 = vec4(0.0);
    v_texcoord7 = vec4(0.0);
    gl_Position = vec4(p.x + d3d9_fix.x * p.w, (p.y + d3d9_fix.y * p.w) * d3d9_fix.z,
                       p.z * 2.0 - p.w, p.w);
}
)";

// The name s0 is one that program_for ties to texture unit 0. The stage has no ps_c array, so a
// program built with it gets no pixel constants.
constexpr const char* kBuiltinPixelStage = R"(#version 330 core
in vec4 v_color0;
in vec4 v_texcoord0;
uniform sampler2D s0;
layout(location = 0) out vec4 d3d9_color0;
void main() {
    d3d9_color0 = texture(s0, v_texcoord0.xy) * v_color0;
}
)";

// Instruction, comment and end tokens share one stream, so this value means the end only where an
// instruction could start.
constexpr DWORD kEndToken = 0x0000FFFF;
// Callers pass a bare pointer without a length. This bound, 1,048,576 tokens, stops the walk when
// the end token never comes.
constexpr std::size_t kMaxShaderTokens = 1u << 20;

// The number of tokens up to and including the end token, walking instructions by
// their encoded length so that no operand is taken for the end; 0 when there is no
// end within reach.
std::size_t count_shader_tokens(const DWORD* tokens) {
    // The version token holds the major version in bits 8 to 15: 0xFFFE0200 gives 2 and 0xFFFF0300
    // gives 3. The walk then starts behind it, at token 1.
    const DWORD major = (tokens[0] >> 8) & 0xFF;
    std::size_t i = 1;
    while (i < kMaxShaderTokens) {
        const DWORD token = tokens[i];
        if (token == kEndToken) {
            return i + 1;
        }
        // A comment block carries its length in bits 16 to 30, not counting its own token:
        // 0x0003FFFE is skipped as 1 + 3 = 4 tokens. It must be tested before the instruction
        // length, which sits in other bits.
        if ((token & 0xFFFF) == 0xFFFE) {
            i += 1 + ((token >> 16) & 0x7FFF);
        } else if (major >= 2) {
            // From version 2 on, bits 24 to 27 count an instruction's operand tokens, so
            // 0x03000005 moves on by 4.
            i += 1 + ((token >> 24) & 0x0F);
        } else {
            // Older versions store no length in the instruction, so the walk goes token by token.
            i += 1;
        }
    }
    // create_shader turns this 0 into D3DERR_INVALIDCALL.
    return 0;
}

// One vertex input as a declaration names it. Its index in kAttributeSlots is the attribute
// location that prepare_draw feeds.
struct AttributeSlot {
    BYTE usage;
    BYTE usage_index;
};

// Vertex input locations of the shared stage interface.
constexpr AttributeSlot kAttributeSlots[] = {
    {D3DDECLUSAGE_POSITION, 0},
    {D3DDECLUSAGE_COLOR, 0},
    {D3DDECLUSAGE_TEXCOORD, 0},
    {D3DDECLUSAGE_TEXCOORD, 1},
};
// Runs parallel to kAttributeSlots: index 2 is a_texcoord0 here and TEXCOORD 0 there. A change to
// one array needs the same change in the other, and in the loops that count to 4.
constexpr const char* kAttributeNames[] = {"a_position", "a_color", "a_texcoord0",
                                           "a_texcoord1"};

// Bytes of one element. The float types FLOAT1 to FLOAT4 are numbered 0 to 3, so FLOAT3 gives 4 *
// (2 + 1) = 12; D3DCOLOR is four packed bytes.
std::size_t element_size(BYTE type) {
    return type == D3DDECLTYPE_D3DCOLOR ? 4 : 4 * (std::size_t{type} + 1);
}

// The vertex serial takes the upper 32 bits and the pixel serial the lower, so (2, 5) becomes
// 0x0000000200000005. forget_shader takes the key apart the same way.
std::uint64_t program_key(std::uint32_t vertex_serial, std::uint32_t pixel_serial) {
    return (std::uint64_t{vertex_serial} << 32) | pixel_serial;
}

}  // namespace pipeline_detail

// ---------------------------------------------------------------- shaders

ShaderResource::ShaderResource(DeviceState* device, bool pixel)
    : DeviceResource(device), pixel_(pixel) {}

// A serial is given out only together with a compiled stage, so a shader without a stage has no
// programs of its own to forget. With a null device_ no GL call is made.
ShaderResource::~ShaderResource() {
    if (device_ != nullptr && gl_shader_ != 0) {
        device_->forget_shader(serial_);
        gl.glDeleteShader(gl_shader_);
    }
}

// Compiles one stage and returns its GL name, or 0 with the driver's message in log. An empty
// source selects the built-in stage of that kind. The caller owns the returned stage.
GLuint DeviceState::compile_stage(bool pixel, const std::string& source, std::string& log) {
    const char* text = source.empty() ? (pixel ? pipeline_detail::kBuiltinPixelStage
                                               : pipeline_detail::kBuiltinVertexStage)
                                      : source.c_str();
    const GLuint stage = gl.glCreateShader(pixel ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER);
    gl.glShaderSource(stage, 1, &text, nullptr);
    gl.glCompileShader(stage);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return stage;
    }
    GLint length = 0;
    gl.glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the closing zero and may be 0 when there is no message. At least one
    // zero byte is kept so that strlen has an end to find, and the resize then trims the text to
    // its real length.
    log.assign(static_cast<std::size_t>(std::max(length, 1)), '\0');
    gl.glGetShaderInfoLog(stage, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    gl.glDeleteShader(stage);
    return 0;
}

// Refuses bytecode of the wrong kind or without an end token. A failed translation or compilation
// still returns D3D_OK and leaves the object without a GL stage, so the application keeps running.
HRESULT DeviceState::create_shader(const DWORD* function, bool pixel, ShaderResource* shader) {
    const DWORD kind = pixel ? 0xFFFF0000u : 0xFFFE0000u;
    if ((function[0] & 0xFFFF0000u) != kind) {
        return D3DERR_INVALIDCALL;
    }
    const std::size_t count = pipeline_detail::count_shader_tokens(function);
    if (count == 0) {
        return D3DERR_INVALIDCALL;
    }
    TranslatedShader translated;
    const ShaderStage stage = pixel ? ShaderStage::Pixel : ShaderStage::Vertex;
    // The translator reports its own failures; the shader then draws with the
    // built-in stage.
    if (!translate_shader(function, count, translated) || translated.stage != stage ||
        translated.glsl.empty()) {
        return D3D_OK;
    }
    flush_batch();
    std::string log;
    const GLuint compiled = compile_stage(pixel, translated.glsl, log);
    if (compiled == 0) {
        log_line(pixel ? "Pixel shader did not compile: " : "Vertex shader did not compile: ",
                 log);
        return D3D_OK;
    }
    shader->gl_shader_ = compiled;
    // Serials start at 1, which keeps 0 free to mean the built-in stage in program keys.
    shader->serial_ = next_shader_serial++;
    shader->varyings_ = std::move(translated.varyings);
    if (!pixel) {
        // The vertex source is kept because program_for may have to compile a variant of it with
        // extra outputs; pixel stages are never rebuilt.
        shader->glsl_ = std::move(translated.glsl);
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexShader(const DWORD* function,
                                             IDirect3DVertexShader9** shader) {
    if (function == nullptr || shader == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *shader = nullptr;
    // The object is made before its bytecode is checked, so a refusal has to release it; the
    // caller's pointer is already null by then.
    auto* created = new IDirect3DVertexShader9(state_.get());
    const HRESULT result = state_->create_shader(function, false, created);
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    *shader = created;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreatePixelShader(const DWORD* function,
                                            IDirect3DPixelShader9** shader) {
    if (function == nullptr || shader == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *shader = nullptr;
    auto* created = new IDirect3DPixelShader9(state_.get());
    const HRESULT result = state_->create_shader(function, true, created);
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    *shader = created;
    return D3D_OK;
}

// Keeps a reference to the bound shader. Setting the same one again returns early, which leaves
// the pending batch open for more triangles.
HRESULT IDirect3DDevice9::SetVertexShader(IDirect3DVertexShader9* shader) {
    DeviceState& s = *state_;
    if (s.vertex_shader == shader) {
        return D3D_OK;
    }
    // The batch must be drawn before the old shader is released: if that was the last reference,
    // its destructor deletes the programs built from it, the current one included.
    s.flush_batch();
    if (shader != nullptr) {
        shader->AddRef();
    }
    if (IDirect3DVertexShader9* old = std::exchange(s.vertex_shader, shader)) {
        old->Release();
    }
    s.program_dirty = true;
    return D3D_OK;
}

// Works as SetVertexShader does: flush, take the new reference, drop the old one, and leave the
// choice of program to the next prepare_draw.
HRESULT IDirect3DDevice9::SetPixelShader(IDirect3DPixelShader9* shader) {
    DeviceState& s = *state_;
    if (s.pixel_shader == shader) {
        return D3D_OK;
    }
    s.flush_batch();
    if (shader != nullptr) {
        shader->AddRef();
    }
    if (IDirect3DPixelShader9* old = std::exchange(s.pixel_shader, shader)) {
        old->Release();
    }
    s.program_dirty = true;
    return D3D_OK;
}

namespace pipeline_detail {

// Shared by both constant setters. A register is four floats, so start 10 with count 2 covers
// floats 40 to 47 of the file. Nothing reaches GL here; the raised version tells prepare_draw to
// upload.
HRESULT set_constants(DeviceState& s, std::vector<float>& file, std::uint64_t& version,
                      UINT start, const float* data, UINT count) {
    // A register past the file (the renderer's -1 for a missing name among them)
    // changes nothing.
    if (data == nullptr || std::uint64_t{start} + count > file.size() / 4) {
        return D3DERR_INVALIDCALL;
    }
    float* target = file.data() + std::size_t{start} * 4;
    const std::size_t bytes = std::size_t{count} * 4 * sizeof(float);
    // Writing the values already there changes no pixel, so it neither ends the batch nor causes
    // an upload.
    if (count == 0 || std::memcmp(target, data, bytes) == 0) {
        return D3D_OK;
    }
    // Ending the batch makes the next draw go through prepare_draw. Otherwise a draw that follows
    // on directly would join the batch and use the old constants.
    s.flush_batch();
    std::memcpy(target, data, bytes);
    ++version;
    return D3D_OK;
}

}  // namespace pipeline_detail

HRESULT IDirect3DDevice9::SetVertexShaderConstantF(UINT start_register, const float* data,
                                                   UINT count) {
    return pipeline_detail::set_constants(*state_, state_->vs_constants,
                                          state_->vs_constants_version, start_register, data,
                                          count);
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantF(UINT start_register, const float* data,
                                                  UINT count) {
    return pipeline_detail::set_constants(*state_, state_->ps_constants,
                                          state_->ps_constants_version, start_register, data,
                                          count);
}

// ---------------------------------------------------------------- programs

// The program of the bound shaders, whose serials these are (0: the built-in stage).
LinkedProgram* DeviceState::program_for(std::uint32_t vertex_serial,
                                        std::uint32_t pixel_serial) {
    // Failed pairs are stored too, so a pair that does not link is tried and logged once, not at
    // each draw.
    const std::uint64_t key = pipeline_detail::program_key(vertex_serial, pixel_serial);
    auto found = programs.find(key);
    if (found != programs.end()) {
        return &found->second;
    }
    // References to elements of an unordered_map survive later insertions, so the returned pointer
    // and current_program stay valid until forget_shader erases the entry.
    LinkedProgram& entry = programs[key];
    const ShaderResource* vertex = vertex_serial == 0 ? nullptr : vertex_shader;
    const ShaderResource* pixel = pixel_serial == 0 ? nullptr : pixel_shader;
    GLuint vertex_stage = vertex != nullptr ? vertex->gl_shader_ : builtin_vertex_stage;
    const GLuint pixel_stage = pixel != nullptr ? pixel->gl_shader_ : builtin_pixel_stage;
    // Varyings the pixel stage reads and the vertex stage never declares: a
    // variant of the vertex stage writes them as 0, so that the pair links.
    std::vector<std::string> missing;
    if (pixel != nullptr) {
        for (const std::string& name : pixel->varyings_) {
            if (vertex == nullptr || std::find(vertex->varyings_.begin(), vertex->varyings_.end(), name) ==
                                         vertex->varyings_.end()) {
                missing.push_back(name);
            }
        }
    }
    GLuint variant = 0;
    if (!missing.empty()) {
        std::string log;
        const std::string source = vertex != nullptr ? vertex->glsl_ : pipeline_detail::kBuiltinVertexStage;
        variant = compile_stage(false, add_vertex_outputs(source, missing), log);
        if (variant == 0) {
            log_line("Vertex shader did not compile: ", log);
            entry.failed = true;
            return &entry;
        }
        vertex_stage = variant;
    }
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex_stage);
    gl.glAttachShader(program, pixel_stage);
    if (variant != 0) {
        gl.glDeleteShader(variant);  // goes with the program
    }
    // Attribute locations take effect only at link time, so they must be bound before
    // glLinkProgram.
    for (GLuint location = 0; location < 4; ++location) {
        gl.glBindAttribLocation(program, location, pipeline_detail::kAttributeNames[location]);
    }
    gl.glBindFragDataLocation(program, 0, "d3d9_color0");
    gl.glLinkProgram(program);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        gl.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        gl.glGetProgramInfoLog(program, length, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        log_line("Shader pair did not link: ", log);
        gl.glDeleteProgram(program);
        entry.failed = true;
        return &entry;
    }
    entry.program = program;
    // glUniform1i writes to the program in use, so the new one has to be made current first. No
    // batch is pending here, because draw flushes before prepare_draw runs.
    gl.glUseProgram(program);
    for (GLint unit = 0; unit < static_cast<GLint>(kSamplerSlots); ++unit) {
        // Sampler names map to fixed units: s3 reads unit 3, and vs_s1 reads unit kSamplerCount +
        // 1. A sampler the program does not use has location -1 and is skipped.
        const std::string name = unit < static_cast<GLint>(kSamplerCount)
                                     ? "s" + std::to_string(unit)
                                     : "vs_s" + std::to_string(unit - static_cast<GLint>(kSamplerCount));
        const GLint location = gl.glGetUniformLocation(program, name.c_str());
        if (location >= 0) {
            gl.glUniform1i(location, unit);
        }
    }
    GLint uniforms = 0;
    gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        char name[64] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), &length, &size,
                              &type, name);
        const std::string_view text(name, static_cast<std::size_t>(length));
        // GL reports an array under a name such as vs_c[0], hence the prefix test. Its size may be
        // smaller than declared when the tail is unused; the upload takes that count, capped so
        // that it cannot read past the register file.
        if (text.starts_with("vs_c")) {
            entry.vs_constants = gl.glGetUniformLocation(program, "vs_c");
            entry.vs_constant_count = std::min<GLint>(size, kVertexShaderConstantCount);
        } else if (text.starts_with("ps_c")) {
            entry.ps_constants = gl.glGetUniformLocation(program, "ps_c");
            entry.ps_constant_count = std::min<GLint>(size, kPixelShaderConstantCount);
        }
    }
    entry.fix = gl.glGetUniformLocation(program, "d3d9_fix");
    // The program in use changed behind prepare_draw's back.
    current_program = nullptr;
    program_dirty = true;
    return &entry;
}

// Drops every program built with this shader, whatever it was paired with. The loop continues from
// the iterator that erase returns, since the erased one is no longer valid.
void DeviceState::forget_shader(std::uint32_t serial) {
    for (auto it = programs.begin(); it != programs.end();) {
        const std::uint32_t vertex_serial = static_cast<std::uint32_t>(it->first >> 32);
        const std::uint32_t pixel_serial = static_cast<std::uint32_t>(it->first);
        if (vertex_serial == serial || pixel_serial == serial) {
            // current_program points into the map, so it has to be cleared before the entry goes.
            if (&it->second == current_program) {
                current_program = nullptr;
                program_dirty = true;
            }
            if (it->second.program != 0) {
                gl.glDeleteProgram(it->second.program);
            }
            it = programs.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- drawing

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex,
                                        UINT primitive_count) {
    return state_->draw(type, start_vertex, primitive_count);
}

// Checks the request against the vertex buffer, then joins it to the pending batch or starts a new
// one. GL draws only when flush_batch runs, so success here means queued.
HRESULT DeviceState::draw(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) {
    if (type != D3DPT_TRIANGLELIST || declaration == nullptr || stream == nullptr ||
        stream_stride == 0) {
        return D3DERR_INVALIDCALL;
    }
    if (primitive_count == 0) {
        return D3D_OK;
    }
    const std::uint64_t vertices = std::uint64_t{primitive_count} * 3;
    // The last vertex needs only the bytes its elements cover, not a full stride. With stride 32,
    // extent 24, offset 0, start 6 and two triangles, the end is 11 * 32 + 24 = 376, not 384.
    std::uint64_t extent = 0;
    for (const D3DVERTEXELEMENT9& e : declaration->elements_) {
        extent = std::max<std::uint64_t>(extent, e.Offset + pipeline_detail::element_size(e.Type));
    }
    const std::uint64_t end =
        stream_offset + (std::uint64_t{start_vertex} + vertices - 1) * stream_stride + extent;
    // GL takes the first vertex and the count as signed ints. The limit on their sum also keeps a
    // joined batch in range, as its end is the end of the last draw added.
    if (end > stream->length_ || std::uint64_t{start_vertex} + vertices > INT_MAX) {
        return D3DERR_INVALIDCALL;
    }
    // A batch of 6 vertices from 0 takes in a draw that starts at 6. This path skips prepare_draw,
    // so it relies on each state change having flushed the batch first.
    if (batch_count > 0 && static_cast<std::uint64_t>(batch_first) + batch_count == start_vertex) {
        batch_count += static_cast<GLsizei>(vertices);
        return D3D_OK;
    }
    // The old batch must go out before prepare_draw changes the program, uniforms and vertex
    // inputs it was prepared with.
    flush_batch();
    if (!prepare_draw()) {
        return D3D_OK;
    }
    batch_first = static_cast<GLint>(start_vertex);
    batch_count = static_cast<GLsizei>(vertices);
    return D3D_OK;
}

// Waits for the fence of the previous check before placing a new one. At draw 512 it waits for the
// fence set after draw 256, so the latest 256 may still be queued; the first check has no fence to
// wait for.
void DeviceState::bound_queued_draws() {
    draws_since_check = 0;
    fence_passed(queue_fence, true);
    queue_fence = gl.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Brings the program, its uniforms and the vertex inputs up to date; false when
// nothing can be drawn (an empty viewport).
bool DeviceState::prepare_draw() {
    if (viewport.Width == 0 || viewport.Height == 0) {
        return false;
    }
    if (program_dirty || current_program == nullptr) {
        const std::uint32_t vertex_serial = vertex_shader != nullptr ? vertex_shader->serial_ : 0;
        const std::uint32_t pixel_serial = pixel_shader != nullptr ? pixel_shader->serial_ : 0;
        LinkedProgram* chosen = program_for(vertex_serial, pixel_serial);
        // A pair that failed is replaced as a whole by the built-in pair, even if one of its
        // stages compiled.
        if (chosen->failed) {
            chosen = program_for(0, 0);
        }
        gl.glUseProgram(chosen->program);
        current_program = chosen;
        program_dirty = false;
    }
    LinkedProgram& p = *current_program;
    // Uniform values belong to a program, so each one remembers the version it last received and
    // catches up when it is used again. Versions start at 1 and a new program at 0, which forces
    // its first upload.
    if (p.vs_constants >= 0 && p.vs_version != vs_constants_version) {
        gl.glUniform4fv(p.vs_constants, p.vs_constant_count, vs_constants.data());
        p.vs_version = vs_constants_version;
    }
    if (p.ps_constants >= 0 && p.ps_version != ps_constants_version) {
        gl.glUniform4fv(p.ps_constants, p.ps_constant_count, ps_constants.data());
        p.ps_version = ps_constants_version;
    }
    // Direct3D 9 puts pixel centres on integer coordinates, GL half a pixel
    // further: the vertex stage moves everything half a pixel right and down
    // (in the viewport's clip space), and draws texture targets upside down so
    // that their row 0 is the top. The back buffer's height turns GL's rows
    // into Direct3D's for vPos.
    const bool on_back_buffer = render_target == &back_buffer;
    // Clip space is 2 wide, so half a pixel of a 640 by 480 viewport is 1/640 across and 1/480
    // down, negative because clip y points up. The check for an empty viewport above keeps these
    // divisions from dividing by zero.
    const std::array<float, 4> fix = {1.0f / static_cast<float>(viewport.Width),
                                      -1.0f / static_cast<float>(viewport.Height),
                                      on_back_buffer ? 1.0f : -1.0f,
                                      on_back_buffer ? static_cast<float>(drawable_height()) : 0.0f};
    if (p.fix >= 0 && (!p.fix_uploaded || p.fix_values != fix)) {
        gl.glUniform4fv(p.fix, 1, fix.data());
        p.fix_values = fix;
        p.fix_uploaded = true;
    }
    // The locations are the same in all programs, so a change of program does not require this
    // setup again.
    if (attributes_dirty) {
        // glVertexAttribPointer records the buffer bound at the time of the call, so the bind has
        // to come first.
        gl.glBindBuffer(GL_ARRAY_BUFFER, stream->gl_buffer());
        for (GLuint location = 0; location < 4; ++location) {
            const pipeline_detail::AttributeSlot slot = pipeline_detail::kAttributeSlots[location];
            const auto found = std::find_if(
                declaration->elements_.begin(), declaration->elements_.end(),
                [&](const D3DVERTEXELEMENT9& e) {
                    return e.Usage == slot.usage && e.UsageIndex == slot.usage_index;
                });
            if (found == declaration->elements_.end()) {
                // With its array disabled, the input takes GL's constant attribute value, (0, 0,
                // 0, 1) by default, for all vertices.
                gl.glDisableVertexAttribArray(location);
                continue;
            }
            // With a buffer bound, GL reads the pointer as a byte offset: stream offset 96 and
            // element offset 12 give 108. The start vertex is not included, as glDrawArrays adds
            // it.
            const std::uintptr_t offset = std::uintptr_t{stream_offset} + found->Offset;
            const auto* pointer = reinterpret_cast<const void*>(offset);
            gl.glEnableVertexAttribArray(location);
            if (found->Type == D3DDECLTYPE_D3DCOLOR) {
                // B, G, R, A bytes arrive as R, G, B, A.
                gl.glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE,
                                         static_cast<GLsizei>(stream_stride), pointer);
            } else {
                // The type number plus one is the component count, so FLOAT3 (2) passes 3 floats;
                // GL fills in a missing w as 1.
                gl.glVertexAttribPointer(location, found->Type + 1, GL_FLOAT, GL_FALSE,
                                         static_cast<GLsizei>(stream_stride), pointer);
            }
        }
        attributes_dirty = false;
    }
    return true;
}

}  // namespace d3d9
