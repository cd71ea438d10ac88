// Translate-then-draw: each program is assembled, translated, compiled and
// linked on the GL 3.3 core context of the test machine (Mesa, offscreen), drawn
// over a small float target and compared pixel by pixel with the CPU
// interpreter running the same bytecode. Samplers: s0 and s1 are 2D, s2 a cube,
// s3 a volume; the vertex sampler vs_s0 reads s0's texture.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/d3d9/shader_translator.h"
#include "support/build_paths.h"
#include "tests/render/d3d9/bytecode_corruption.h"
#include "tests/render/d3d9/shader_cpu_reference.h"
#include "tools/shader_assembler.h"

namespace translator_draw_test {

using shader_reference::Vec4;

// The target, the 2D sampler textures and the steps of the default texture coordinates all use
// this size, so one pixel step is one texel step. Keep both dimensions even: reference_pixel forms
// 2x2 quads from the top left while GL forms them from the bottom row, and the two groupings
// coincide on the back buffer only when the height is even.
constexpr int kWidth = 8;
constexpr int kHeight = 8;
// What the target holds before each draw.
constexpr float kClearValue = -7.0f;

// One list drives both the pointer members of Gl and the loading code in Harness, so a new GL call
// needs one entry here. The second argument is the GL name without its prefix, because the loader
// builds the lookup string from it. Entries written with decltype take the type of the header's
// declaration without evaluating it, so they do not refer to the function at link time.
#define TRANSLATOR_TEST_GL_FUNCTIONS(X)                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                          \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                          \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                        \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                  \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                        \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                          \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                        \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                              \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                              \
    X(PFNGLUNIFORM4IVPROC, Uniform4iv)                                              \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                                              \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                    \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                    \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                              \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                              \
    X(PFNGLBUFFERDATAPROC, BufferData)                                              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                            \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                    \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                    \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                        \
    X(PFNGLTEXIMAGE3DPROC, TexImage3D)                                              \
    X(decltype(&glGenTextures), GenTextures)                                        \
    X(decltype(&glBindTexture), BindTexture)                                        \
    X(decltype(&glTexImage2D), TexImage2D)                                          \
    X(decltype(&glFrontFace), FrontFace)                                            \
    X(decltype(&glTexParameteri), TexParameteri)                                    \
    X(decltype(&glViewport), Viewport)                                              \
    X(decltype(&glClearColor), ClearColor)                                          \
    X(decltype(&glClear), Clear)                                                    \
    X(decltype(&glDrawArrays), DrawArrays)                                          \
    X(decltype(&glReadPixels), ReadPixels)                                          \
    X(decltype(&glGetError), GetError)

// The members stay null until the Harness constructor fills them, which it can do only after its
// context exists.
struct Gl {
#define TRANSLATOR_TEST_GL_MEMBER(type, name) type name = nullptr;
    TRANSLATOR_TEST_GL_FUNCTIONS(TRANSLATOR_TEST_GL_MEMBER)
#undef TRANSLATOR_TEST_GL_MEMBER
};

// A value that changes linearly with the clip position: base at the centre of the target, plus dx
// per unit of x and dy per unit of y. Linear inputs let the rasteriser and the reference
// interpolate from the quad's corners to the same result, up to rounding. With base 0.5625 and dx
// 0.5, the leftmost pixel at x = -1 gets 0.0625, the centre of the first of 8 texels.
struct Affine {
    Vec4 base{};
    Vec4 dx{};
    Vec4 dy{};
    Vec4 at(float x, float y) const {
        Vec4 v;
        for (int k = 0; k < 4; ++k) v[k] = base[k] + dx[k] * x + dy[k] * y;
        return v;
    }
};

// The vertex stream of one draw: attributes are affine in the position.
struct Inputs {
    Affine color;
    Affine texcoord0;
    Affine texcoord1;
    // Pairs of register number and value. Registers that are not listed are uploaded as zero, and
    // if a register is listed twice the later pair wins, both in the upload and in the reference.
    // Numbers must stay inside the register file, since they index the arrays directly.
    std::vector<std::pair<int, Vec4>> vs_constants;
    std::vector<std::pair<int, Vec4>> ps_constants;
    // Integer registers of the pixel stage, used as the counts, starts and steps of rep and loop.
    // There are 16 of them, so the register number must be 0 to 15, as for ps_bools.
    std::vector<std::pair<int, std::array<int, 4>>> ps_ints;
    std::vector<std::pair<int, bool>> ps_bools;
    // Drawn as on the back buffer (rows from the bottom, d3d9_fix.z = +1)
    // rather than on a render target texture.
    bool back_buffer = false;
};

constexpr int kTextureUnits = 4;
// The unit number is also the sampler number, so a drawn program has to declare s2 as a cube and
// s3 as a volume. The constructor picks the kind of texture from these two constants alone.
constexpr int kCubeUnit = 2;
constexpr int kVolumeUnit = 3;

// Every texel of every face and slice tells where it is.
shader_reference::Texture make_texture(int seed, int size, int depth, int faces) {
    shader_reference::Texture t;
    t.width = size;
    t.height = size;
    t.depth = depth;
    t.faces = faces;
    // The nesting fixes the memory order: faces outermost, then slices, rows and texels. The
    // upload in the Harness constructor finds a face by a plain byte offset, so this order cannot
    // change on its own.
    for (int face = 0; face < faces; ++face) {
        for (int z = 0; z < depth; ++z) {
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // The casts wrap modulo 256 where a sum leaves the byte range: the last texel
                    // of the volume (seed 3, x = 3, z = 3) gives 90 + 5 + 51 + 120 = 266, stored
                    // as 10. That does no harm to the comparison, because the GL texture and the
                    // reference read the same bytes.
                    t.rgba.push_back(static_cast<std::uint8_t>(30 * x + 5 + seed * 17 + 40 * z));
                    t.rgba.push_back(static_cast<std::uint8_t>(29 * y + 7 + seed * 41 + 37 * face));
                    t.rgba.push_back(static_cast<std::uint8_t>((x * y * 9 + seed * 90 + 60 * z) & 255));
                    t.rgba.push_back(static_cast<std::uint8_t>(255 - 20 * (x + y) - seed * 3 - 21 * face));
                }
            }
        }
    }
    return t;
}

// Holds the one hidden window, its GL context and the state the draws rely on. The vertex array,
// the float framebuffer, the viewport and the four texture bindings are set once in the
// constructor and stay bound; draw sets only the front face, the program, its uniforms, the vertex
// data and the clear colour. Code that rebinds any of the former in this context has to restore
// it, or later draws go astray.
class Harness {
public:
    // The program's other tests make devices, each with a GL context of its
    // own that is current until it goes: this harness's context is made
    // current again on every use.
    static Harness& get() {
        // Built on the first call and shared by all the tests here. A failed set-up is not tried
        // again: later calls return the same object with the same error.
        static Harness harness;
        // After a failed set-up the window or the context may be null, so there is nothing to make
        // current.
        if (harness.ok()) SDL_GL_MakeCurrent(harness.window_, harness.context_);
        return harness;
    }

    // The error text doubles as the status: the constructor leaves it empty only when each of its
    // steps succeeded. Check this before calling link or draw, because after an early return the
    // function pointers may still be null.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The CPU copy of what was uploaded to that unit, for the reference to sample. unit must be 0
    // to kTextureUnits - 1. Pointers to the result stay valid as long as the harness, which lasts
    // until the program ends.
    const shader_reference::Texture& texture(int unit) const { return textures_[unit]; }

    // Compiles and links a translated pair; returns 0 with the log on failure.
    unsigned link(const std::string& vertex, const std::string& pixel, std::string& log) {
        const GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
        // The pixel stage is not compiled after a vertex failure, so log keeps the vertex message
        // and is not overwritten by a second one.
        const GLuint ps = vs ? compile(GL_FRAGMENT_SHADER, pixel, log) : 0;
        if (!vs || !ps) {
            if (vs) gl_.DeleteShader(vs);
            return 0;
        }
        const GLuint program = gl_.CreateProgram();
        gl_.AttachShader(program, vs);
        gl_.AttachShader(program, ps);
        gl_.LinkProgram(program);
        // Deleting an attached shader only marks it. GL frees it together with the program, so the
        // caller has just the program to release.
        gl_.DeleteShader(vs);
        gl_.DeleteShader(ps);
        GLint linked = 0;
        gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            char text[4096] = {};
            gl_.GetProgramInfoLog(program, sizeof text, nullptr, text);
            log = std::string("link: ") + text;
            gl_.DeleteProgram(program);
            return 0;
        }
        return program;
    }

    // Draws a quad covering the whole target and returns its float pixels,
    // bottom row of the GL framebuffer first. fix is the epilogue's d3d9_fix;
    // front faces turn as the device sets them for that kind of target.
    std::vector<float> draw(unsigned program, const std::vector<float>& vertices, const Inputs& in, const Vec4& fix) {
        // The winding that counts as front has to swap with the sign of fix[2], since the
        // reference expects a face value of -1 on both kinds of target. A fixed winding would give
        // vFace the wrong sign on one of them.
        gl_.FrontFace(fix[2] > 0 ? GL_CW : GL_CCW);
        // The uniform calls below act on the program in use, so this has to come before them.
        gl_.UseProgram(program);
        // Gives -1 for a uniform the program does not contain or that the GLSL compiler dropped as
        // unused. That is normal here, as few programs read each register file and sampler, so the
        // uploads below are skipped in that case.
        auto location = [&](const char* name) { return gl_.GetUniformLocation(program, name); };
        // 256 and 224 are the sizes of the float constant files in Direct3D 9, for the vertex
        // stage and for pixel shader model 3.
        upload_constants(location("vs_c"), in.vs_constants, 256);
        upload_constants(location("ps_c"), in.ps_constants, 224);
        if (GLint at = location("ps_i"); at >= 0) {
            // The file goes up whole, 16 registers of four integers, with zeros where the case
            // gives nothing. Register 2 fills elements 8 to 11.
            std::vector<GLint> ints(64, 0);
            for (const auto& [index, value] : in.ps_ints) {
                for (int k = 0; k < 4; ++k) ints[static_cast<std::size_t>(index * 4 + k)] = value[k];
            }
            gl_.Uniform4iv(at, 16, ints.data());
        }
        if (GLint at = location("ps_b"); at >= 0) {
            // GL has no call for boolean arrays: boolean uniforms are set through the integer
            // calls, where nonzero means true.
            std::vector<GLint> bools(16, 0);
            for (const auto& [index, value] : in.ps_bools) bools[static_cast<std::size_t>(index)] = value;
            gl_.Uniform1iv(at, 16, bools.data());
        }
        for (int unit = 0; unit < kTextureUnits; ++unit) {
            const std::string name = "s" + std::to_string(unit);
            if (GLint at = location(name.c_str()); at >= 0) gl_.Uniform1i(at, unit);
        }
        // The vertex sampler shares unit 0 with s0, matching the reference, which gives vertex
        // sampler 0 the texture of unit 0.
        if (GLint at = location("vs_s0"); at >= 0) gl_.Uniform1i(at, 0);
        if (GLint at = location("d3d9_fix"); at >= 0) gl_.Uniform4fv(at, 1, fix.data());

        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                       GL_STREAM_DRAW);
        // Each vertex is 16 floats: position, colour, texcoord 0 and texcoord 1, at locations 0 to
        // 3. The stride is 64 bytes and texcoord 0 starts at byte 32. The cases declare texcoord 0
        // as v1 in some programs and v2 in others, so a location stands for a usage and not for a
        // register number. quad_vertices and the epilogue test write this same layout.
        for (GLuint attribute = 0; attribute < 4; ++attribute) {
            gl_.VertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                    reinterpret_cast<const void*>(attribute * 4 * sizeof(float)));
            gl_.EnableVertexAttribArray(attribute);
        }
        // The clear colour shows where the program killed a pixel. It can be negative because the
        // target is a float texture, which neither the clear nor the read-back clamps.
        gl_.ClearColor(kClearValue, kClearValue, kClearValue, kClearValue);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        // Six vertices for the quad: 96 floats divided by 16.
        gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 16));
        std::vector<float> pixels(kWidth * kHeight * 4);
        // Waits for the draw to finish, then copies. Component k of the pixel in column i of a row
        // is at (row * kWidth + i) * 4 + k, counting rows from the bottom of the framebuffer.
        gl_.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_FLOAT, pixels.data());
        gl_.UseProgram(0);
        return pixels;
    }

    void release(unsigned program) { gl_.DeleteProgram(program); }

private:
    // Each step that fails writes error_ and returns, which leaves the later members at their
    // defaults. The order matters: video, context attributes, window, context, function pointers,
    // and only then GL objects.
    Harness() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // The window exists only because SDL needs one to create a context. It stays hidden, and
        // the draws go to the framebuffer object made below.
        window_ = SDL_CreateWindow("translator test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error_ = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
            return;
        }
// The return inside the macro leaves the constructor, so the first function that cannot be found
// ends the set-up and is named in the error.
#define TRANSLATOR_TEST_GL_LOAD(type, name)                                          \
    gl_.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));            \
    if (!gl_.name) {                                                                 \
        error_ = "missing gl" #name;                                                 \
        return;                                                                      \
    }
        TRANSLATOR_TEST_GL_FUNCTIONS(TRANSLATOR_TEST_GL_LOAD)
#undef TRANSLATOR_TEST_GL_LOAD

        GLuint vao = 0;
        // A core profile context refuses vertex attribute set-up and draws without a bound vertex
        // array object. This one stays bound for good.
        gl_.GenVertexArrays(1, &vao);
        gl_.BindVertexArray(vao);
        gl_.GenBuffers(1, &buffer_);

        // A float target, so that values outside [0, 1] survive for comparison.
        GLuint target = 0;
        gl_.GenTextures(1, &target);
        // This binds the target to texture unit 0, the unit active by default. The sampler loop
        // below later puts the texture of s0 in its place, so a draw does not sample the texture
        // it is writing to.
        gl_.BindTexture(GL_TEXTURE_2D, target);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, kHeight, 0, GL_RGBA, GL_FLOAT, nullptr);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GLuint framebuffer = 0;
        gl_.GenFramebuffers(1, &framebuffer);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error_ = "float framebuffer incomplete";
            return;
        }
        // Set explicitly because the initial viewport follows the window, whose real size need not
        // be the one asked for.
        gl_.Viewport(0, 0, kWidth, kHeight);

        // Sampler textures: rows uploaded top row first, faces and slices in
        // order, as the device does.
        for (int unit = 0; unit < kTextureUnits; ++unit) {
            const bool cube = unit == kCubeUnit;
            const bool volume = unit == kVolumeUnit;
            // The unit is also the seed, so the textures differ and a read through the wrong
            // sampler changes the result. The cube has six 4 x 4 faces, the volume four 4 x 4
            // slices, and the other two units hold 8 x 8 images.
            textures_[unit] = cube ? make_texture(unit, 4, 1, 6) : volume ? make_texture(unit, 4, 4, 1)
                                                                           : make_texture(unit, kWidth, 1, 1);
            const shader_reference::Texture& t = textures_[unit];
            // From here to the end of the loop body, target is the kind of texture to bind and
            // hides the framebuffer texture of the same name.
            const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : volume ? GL_TEXTURE_3D : GL_TEXTURE_2D;
            GLuint texture = 0;
            gl_.GenTextures(1, &texture);
            gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            gl_.BindTexture(target, texture);
            if (volume) {
                gl_.TexImage3D(target, 0, GL_RGBA8, t.width, t.height, t.depth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                               t.rgba.data());
            } else {
                // For the cube this is 4 * 4 * 4 = 64 bytes, so face 2 starts at byte 128. A 2D
                // texture has one face and uses offset 0.
                const std::size_t face_bytes = static_cast<std::size_t>(t.width) * t.height * 4;
                for (int face = 0; face < t.faces; ++face) {
                    // The six face constants of GL are consecutive, from positive X to negative Z,
                    // so adding the face number selects the face.
                    gl_.TexImage2D(cube ? static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target, 0,
                                   GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                   t.rgba.data() + face * face_bytes);
                }
            }
            // Needed as well as wanted: the default minifying filter uses mipmaps, and a texture
            // with only level 0 would then be incomplete and not return its texels. Point sampling
            // also makes each lookup return one exact texel, which the reference can reproduce.
            gl_.TexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl_.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl_.TexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl_.TexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl_.TexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        }
        // GL keeps an error flag until it is read, so one check at the end covers all the set-up
        // calls above.
        if (gl_.GetError() != GL_NO_ERROR) {
            error_ = "GL error during set-up";
        }
    }

    // Returns a shader the caller must delete, or 0 with the stage name and the compiler's message
    // in log. The message is cut at 4095 characters.
    GLuint compile(GLenum type, const std::string& source, std::string& log) {
        const GLuint shader = gl_.CreateShader(type);
        const char* text = source.c_str();
        gl_.ShaderSource(shader, 1, &text, nullptr);
        gl_.CompileShader(shader);
        GLint compiled = 0;
        gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            char info[4096] = {};
            gl_.GetShaderInfoLog(shader, sizeof info, nullptr, info);
            log = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + info;
            gl_.DeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // Writes count registers starting at c0. Registers missing from constants become zero, and
    // each index must be below count. With index 2, elements 8 to 11 are set.
    void upload_constants(GLint location, const std::vector<std::pair<int, Vec4>>& constants, int count) {
        if (location < 0) return;
        std::vector<float> values(static_cast<std::size_t>(count) * 4, 0.0f);
        for (const auto& [index, value] : constants) {
            for (int k = 0; k < 4; ++k) values[static_cast<std::size_t>(index * 4 + k)] = value[k];
        }
        gl_.Uniform4fv(location, count, values.data());
    }

    Gl gl_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // The one vertex buffer, given new contents by each draw.
    GLuint buffer_ = 0;
    // Filled once during set-up and not changed after, because the reference keeps pointers into
    // it while it runs.
    std::array<shader_reference::Texture, kTextureUnits> textures_;
    std::string error_;
};

// A failure is reported with the source text but does not stop the test, since a helper that
// returns a value cannot use the fatal assertions. The drawing test therefore checks that the
// tokens are not empty before it goes on.
std::vector<std::uint32_t> assemble(const std::string& source) {
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error << "\n" << source;
    return tokens;
}

// A file that cannot be opened gives an empty string, not an error of its own.
std::string read_fixture(const std::string& name) {
    std::ifstream in(fixtures_dir() + "/shaders/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two triangles well past the target's edges: the half-pixel shift of the
// epilogue must never uncover a pixel.
std::vector<float> quad_vertices(const Inputs& in) {
    // Clip space ends at -1 and 1, so corners at 2 leave a margin of a whole unit, while the shift
    // of half a pixel is only 1/8. The corner order and the diagonal from (-2, -2) to (2, 2) are
    // repeated in reference_vertex and have to change together with it.
    const float corners[6][2] = {{-2, -2}, {2, -2}, {2, 2}, {-2, -2}, {2, 2}, {-2, 2}};
    std::vector<float> out;
    for (const auto& c : corners) {
        // The order position, colour, texcoord 0, texcoord 1 is the one draw binds to locations 0
        // to 3.
        const Vec4 attributes[4] = {{c[0], c[1], 0.0f, 1.0f}, in.color.at(c[0], c[1]), in.texcoord0.at(c[0], c[1]),
                                    in.texcoord1.at(c[0], c[1])};
        for (const Vec4& a : attributes) out.insert(out.end(), a.begin(), a.end());
    }
    return out;
}

// What the reference gives a pixel: its colour, or that the program killed it.
struct Expected {
    Vec4 color{};
    bool killed = false;
};

// Sets up the machine for Direct3D pixel (i, j), counted from the top left,
// whose centre is at clip (-1 + 2i / W, 1 - 2j / H): the varyings are the
// vertex program's outputs at the corners of the quad's triangle that covers
// the centre, interpolated there as the rasteriser does.
bool reference_vertex(const std::vector<std::uint32_t>& vs, const Inputs& in, int i, int j,
                      shader_reference::Machine& m, std::string& error) {
    // Direct3D 9 puts pixel centres on whole coordinates, hence no added half: column 0 is at x =
    // -1, column 4 at 0 and column 7 at 0.75.
    const float x = -1.0f + 2.0f * static_cast<float>(i) / kWidth;
    const float y = 1.0f - 2.0f * static_cast<float>(j) / kHeight;
    // The triangles of quad_vertices; the diagonal between them is y = x.
    using Corner = std::array<float, 2>;
    // Pixels with i + j = 8 lie exactly on the diagonal. Either triangle would do for them, as the
    // corner off the shared edge then gets weight 0.
    const std::array<Corner, 3> triangle = y <= x ? std::array<Corner, 3>{{{-2, -2}, {2, -2}, {2, 2}}}
                                                  : std::array<Corner, 3>{{{-2, -2}, {2, 2}, {-2, 2}}};
    const auto& [a, b, c] = triangle;
    // Twice the signed area of the triangle, 16 for both. The weights are ratios of such areas.
    // For pixel (6, 4), at (0.5, 0), wb is (10 - 8) / 16 = 0.125 and wc is 8 / 16 = 0.5, which
    // leaves 0.375 for the first corner; weighting the corners by these gives (0.5, 0) again.
    const float area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    const float wb = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / area;
    const float wc = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / area;
    const std::array<float, 3> weights = {1.0f - wb - wc, wb, wc};
    m.varyings.clear();
    for (std::size_t k = 0; k < 3; ++k) {
        const float vx = triangle[k][0];
        const float vy = triangle[k][1];
        // A fresh machine per corner, so that no register value carries over from the corner
        // before. The weights come from the quad's own corners and not from the position the
        // program writes, so a case's vertex program has to pass the position through unchanged,
        // with w = 1. With another w, GL would interpolate with perspective and the plain sums
        // below would not match.
        shader_reference::Machine corner;
        for (const auto& [index, value] : in.vs_constants) corner.c[static_cast<std::size_t>(index)] = value;
        corner.position = {vx, vy, 0.0f, 1.0f};
        corner.color = in.color.at(vx, vy);
        corner.texcoord = {in.texcoord0.at(vx, vy), in.texcoord1.at(vx, vy)};
        corner.vertex_samplers[0] = &Harness::get().texture(0);
        if (!shader_reference::run(vs, corner, error)) return false;
        for (const auto& [semantic, value] : corner.varyings) {
            // The first corner to write a semantic creates its entry as zeros, so the three
            // weighted values simply add up.
            Vec4& sum = m.varyings[semantic];
            for (int n = 0; n < 4; ++n) sum[n] += weights[k] * value[n];
        }
    }
    for (const auto& [index, value] : in.ps_constants) m.c[static_cast<std::size_t>(index)] = value;
    for (const auto& [index, value] : in.ps_ints) m.i[static_cast<std::size_t>(index)] = value;
    for (const auto& [index, value] : in.ps_bools) m.b[static_cast<std::size_t>(index)] = value;
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        m.samplers[static_cast<std::size_t>(unit)] = &Harness::get().texture(unit);
    }
    // Whole pixel numbers counted from the top left, whichever way up the target is stored. The
    // translated program has to produce the same numbers on the back buffer, where GL counts from
    // the bottom.
    m.vpos = {static_cast<float>(i), static_cast<float>(j), 0.0f, 0.0f};
    // The test quad turns counter-clockwise on screen: Direct3D's back face.
    m.face = -1.0f;
    return true;
}

Expected reference_pixel(const std::vector<std::uint32_t>& vs, const std::vector<std::uint32_t>& ps, const Inputs& in,
                         int i, int j, std::string& error) {
    // A program without derivatives depends on its own pixel only, so one machine is enough.
    if (!shader_reference::uses_derivatives(ps)) {
        shader_reference::Machine m;
        // On failure the result is a default Expected and the reason is in error. The caller has
        // to look at error before it uses the colour.
        if (!reference_vertex(vs, in, i, j, m, error) || !shader_reference::run(ps, m, error)) return {};
        return {m.out_color0, m.killed};
    }
    // Derivatives: the 2x2 quad the pixel belongs to, in lock step.
    std::array<shader_reference::Machine, 4> quad;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k selects the column and bit 1 the row. For pixel (5, 2) the quad starts at (4,
        // 2) and k runs through (4, 2), (5, 2), (4, 3) and (5, 3).
        if (!reference_vertex(vs, in, (i & ~1) + (k & 1), (j & ~1) + (k >> 1), quad[static_cast<std::size_t>(k)], error)) {
            return {};
        }
    }
    if (!shader_reference::run_quad(ps, {&quad[0], &quad[1], &quad[2], &quad[3]}, error)) return {};
    // The same numbering picks the wanted pixel out of the quad: (5, 2) gives 1 + 2 * 0 = 1.
    const shader_reference::Machine& m = quad[static_cast<std::size_t>((i & 1) + 2 * (j & 1))];
    return {m.out_color0, m.killed};
}

Inputs default_inputs() {
    Inputs in;
    // Colours stay inside [0, 1] at the far corners, so the saturation of the
    // vertex colour output never bends the interpolation.
    in.color = {{0.5f, 0.4f, 0.6f, 0.8f}, {0.1f, -0.05f, 0.08f, 0.02f}, {0.05f, 0.1f, -0.04f, -0.03f}};
    // Texture coordinates land on texel centres of the 8 x 8 textures.
    in.texcoord0 = {{0.5f + 0.5f / kWidth, 0.5f + 0.5f / kHeight, 0.3f, 1.0f}, {0.5f, 0.0f, 0.2f, 0.0f},
                    {0.0f, -0.5f, 0.0f, 0.0f}};
    // Signed values: x and y change sign across the target, z stays positive and
    // w negative; none lands exactly on 0 or 0.5 at a pixel centre.
    in.texcoord1 = {{-0.49f, 0.26f, 1.55f, -2.0f}, {1.0f, -0.75f, 0.5f, 0.3f}, {0.5f, 1.0f, -0.5f, 0.7f}};
    // Some of these values sit on edges that the cases test: c2 holds 0 and -0 for the comparisons
    // with zero, and c3 holds exactly 0.5 for cnd. The components of c4 often serve as weights
    // when a program folds two results into one colour. A new value here affects the cases that
    // read that register and do not define it themselves.
    in.ps_constants = {{0, {0.1f, -0.3f, 1.2f, -1.7f}},
                       {1, {0.75f, 2.0f, -0.5f, 0.25f}},
                       {2, {0.0f, -0.0f, 0.5f, -1.0f}},
                       {3, {0.0f, 0.5f, 0.5f, -2.0f}},
                       {4, {3.0f, -4.0f, 0.125f, 10.0f}},
                       {5, {0.3f, 0.6f, 0.9f, 1.2f}},
                       {6, {-0.7f, 0.2f, 0.4f, 5.0f}}};
    return in;
}

struct DrawCase {
    // Also becomes the end of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    const char* vertex;  // nullptr: the quad vertex shader of the fixtures
    // When this is nullptr, the test uses plain.psh of the fixtures.
    const char* pixel;
    // Absolute up to a magnitude of 1 and relative above it: an expected 10 may be off by 2e-3 at
    // the default. Cases built on exponentials, logarithms, sines or powers ask for more.
    float tolerance = 2e-4f;
    // Changes the default inputs in place before the draw and the reference run, so both see the
    // same values. A plain function pointer: a lambda used here cannot capture.
    void (*adjust)(Inputs&) = nullptr;
};

// Passes the four attributes straight through for the model 3 pixel programs. Varyings pair up by
// usage, so a pixel program may declare just the ones it reads and under other register numbers.
constexpr const char* kVertex3 = R"(vs_3_0
dcl_position v0
dcl_color v1
dcl_texcoord0 v2
dcl_texcoord1 v3
dcl_position o0
dcl_color o1
dcl_texcoord0 o2
dcl_texcoord1 o3
mov o0, v0
mov o1, v1
mov o2, v2
mov o3, v3
)";

// The pixel stages of the vertex-instruction cases: what reaches texcoord 0
// (and a weighted texcoord 1).
constexpr const char* kPixelT0 = R"(ps_2_0
dcl t0
mov oC0, t0
)";
constexpr const char* kPixelT0T1 = R"(ps_2_0
def c10, 10, 0, 0, 0
dcl t0
dcl t1
mad r0, t1, c10.x, t0
mov oC0, r0
)";

// Vertex constants: the identity in c0..c3, then rows that tell apart which
// register a matrix instruction read.
void matrix_constants(Inputs& in) {
    // Assigning replaces the whole list. The identity has to stay in c0 to c3, because the matrix
    // case transforms the position with it and the reference relies on an unchanged position.
    in.vs_constants = {{0, {1, 0, 0, 0}}, {1, {0, 1, 0, 0}}, {2, {0, 0, 1, 0}}, {3, {0, 0, 0, 1}}};
    for (int k = 4; k < 20; ++k) {
        const float f = static_cast<float>(k);
        // Each row is different, so a matrix instruction that starts at the wrong register gives
        // another result. Register 4, for example, holds -0.6, 0.2, -0.02 and 0.12.
        in.vs_constants.push_back({k, {0.1f * f - 1.0f, 0.05f * f, 0.07f * f - 0.3f, 0.2f - 0.02f * f}});
    }
    // Copied into a register before the matrix forms that write fewer than four components, so a
    // component that should be left alone shows a known value.
    in.vs_constants.push_back({20, {9, 8, 7, 6}});
    // Loaded into a0.x, so that c[a0.x + 4] addresses the matrix that starts at c6.
    in.vs_constants.push_back({21, {2, 0, 0, 0}});
}

// Each component of texcoord 1 changes along one axis only, so a derivative is
// the same whether a GPU takes it per row and column or once per quad.
void separable_texcoord1(Inputs& in) {
    in.texcoord1 = {{0.3f, -0.2f, 0.4f, 0.1f}, {1.5f, 0.0f, 0.5f, 0.0f}, {0.0f, 0.8f, 0.0f, -1.2f}};
}

// Texcoord 1 as directions reaching all six cube faces (w changes sign across
// the target, for the projective form), texcoord 0 as volume coordinates that
// cover the four slices, doubled with w = 2 for the projective form.
void cube_and_volume_coordinates(Inputs& in) {
    in.texcoord1 = {{0.07f, -0.04f, 0.3f, 0.6f}, {2.3f, 0.0f, -1.7f, -1.3f}, {0.0f, 2.1f, 1.9f, 0.0f}};
    // After the division by w = 2, x runs from 0.0625 to 0.9375 in steps of 0.125, so no lookup
    // falls on a border between the volume's texels, which are 0.25 wide. The forms that do not
    // divide read 0.125 to 1.875, and beyond 1 they get the last texel through clamping.
    in.texcoord0 = {{1.125f, 1.125f, 1.125f, 2.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, -1.0f, 0.0f}};
}

// One row per program or pair of programs. There is a single colour output, so many cases add
// several results with different weights, which lets a fault in any one of them show in the sum.
// Rows that read a register not defined in the program depend on default_inputs or on their own
// adjust function.
const DrawCase kDrawCases[] = {
    {"mov_swizzles_and_write_masks", nullptr, R"(ps_2_0
dcl t1
mov r0, c0
mov r0.yw, t1.wzyx
mov r0.x, t1.y
mov oC0, r0
)"},
    {"add_sub_mul_mad_with_negate", nullptr, R"(ps_2_0
dcl t0
dcl t1
add r0, t1, -c0
sub r1, r0, t0.yxwz
mul r2, r1, c1.zzxy
mad r3, -r2, t1, c0.w
mov oC0, r3
)"},
    {"rcp_rsq_use_one_component_and_rsq_takes_abs", nullptr, R"(ps_2_0
dcl t1
rcp r0.x, t1.z
rsq r0.y, t1.w
rcp r0.z, -t1.w
rsq r0.w, t1.z
mov oC0, r0
)"},
    {"exp_log_pow_with_abs_rules", nullptr, R"(ps_2_0
dcl t1
exp r0.x, t1.x
log r0.y, t1.w
pow r0.z, t1.w, c1.x
log r0.w, t1.z
mov oC0, r0
)", 2e-3f},
    {"dp3_dp4_dp2add", nullptr, R"(ps_2_0
dcl t0
dcl t1
dp3 r0.x, t1, c0
dp4 r0.y, t1, c1
dp2add r0.zw, t1, t0.yxzw, c1.w
mov oC0, r0
)"},
    {"min_max_slt_sge", nullptr, R"(ps_2_0
def c7, 10, 100, 0, 0
dcl t1
min r0.xy, t1, c0
max r0.zw, t1, c0
slt r1, t1, c1
sge r2, c2, c3
mad r0, r1, c7.x, r0
mad r0, r2, c7.y, r0
mov oC0, r0
)"},
    {"frc_and_abs", nullptr, R"(ps_2_0
dcl t1
frc r0, t1
abs r1, t1
mad r0, r1, c4.w, r0
mov oC0, r0
)"},
    {"lrp_orders_its_operands", nullptr, R"(ps_2_0
dcl v0
dcl t1
lrp r0, v0, t1, c0
mov oC0, r0
)"},
    {"cmp_picks_by_sign_and_zero_counts_as_positive", nullptr, R"(ps_2_0
dcl t1
cmp r0, t1, c0, c1
cmp r1, c2, c4, c5
cmp r2, -c2.w, c4, c5
mad r0, r1, c1.y, r0
add r0, r0, r2
mov oC0, r0
)"},
    {"cnd_compares_with_one_half", nullptr, R"(ps_2_0
dcl t1
cnd r0, t1, c4, c5
cnd r1, c3, c4, c6
add r0, r0, r1
mov oC0, r0
)"},
    {"nrm_scales_all_four_components", nullptr, R"(ps_2_0
dcl t1
nrm r0, t1
mov oC0, r0
)"},
    {"sincos_model_2", nullptr, R"(ps_2_0
def c8, -1.5500992e-006, -2.1701389e-005, 0.0026041667, 0.00026041668
def c9, -0.020833334, -0.125, 1, 0.5
dcl t1
mov r0, c5
sincos r0.xy, t1.x, c8, c9
sincos r1.x, t1.y, c8, c9
sincos r1.y, t1.z, c8, c9
mov r0.zw, r1.xxxy
mov oC0, r0
)", 2e-3f},
    {"sincos_model_3_keeps_masked_out_components", kVertex3, R"(ps_3_0
dcl_texcoord1 v0
mov r0, c5
sincos r0.y, v0.x
sincos r1.xy, v0.y
mov r0.zw, r1.xxxy
mov oC0, r0
)", 2e-3f},
    {"crs_leaves_w", nullptr, R"(ps_2_0
dcl t1
mov r0, c6
crs r0.xyz, t1, c0
mov oC0, r0
)"},
    {"texld", nullptr, R"(ps_2_0
dcl t0.xy
dcl_2d s0
texld r0, t0, s0
mov oC0, r0
)"},
    {"texldp_divides_by_w", nullptr, R"(ps_2_0
dcl t0
dcl_2d s0
texldp r0, t0, s0
mov oC0, r0
)", 2e-4f, [](Inputs& in) {
         // The same texel centres, all scaled by w = 2.
         in.texcoord0 = {{1.0f + 1.0f / kWidth, 1.0f + 1.0f / kHeight, 0.6f, 2.0f}, {1.0f, 0, 0, 0}, {0, -1.0f, 0, 0}};
     }},
    {"texldb", nullptr, R"(ps_2_0
dcl t0
dcl_2d s0
texldb r0, t0, s0
mov oC0, r0
)"},
    {"dependent_read_from_a_second_sampler", nullptr, R"(ps_2_0
dcl t0.xy
dcl_2d s0
dcl_2d s1
texld r0, t0, s0
mov r1.xy, t0.yx
texld r1, r1, s1
mad r0, r1, c4.x, r0
mov oC0, r0
)"},
    {"saturate", nullptr, R"(ps_2_0
dcl t1
mul_sat r0, t1, c1
add_sat r1, t1, c0
mad r0, r1, c4.x, r0
mov oC0, r0
)"},
    {"def_overrides_the_uploaded_constant", nullptr, R"(ps_2_0
def c0, 0.5, -0.25, 2, 8
dcl t0
add r0, t0, c0
mul r0, r0, c1
mov oC0, r0
)"},
    {"plain_fixture_shader", nullptr, nullptr},
    {"model_3_abs_modifiers_and_texldl", kVertex3, R"(ps_3_0
dcl_texcoord0 v0
dcl_texcoord1 v1
dcl_color v2
dcl_2d s0
add r0, v1_abs, -v1_abs.yxwz
mul r1, -v1_abs, c1
texldl r2, v0, s0
mad r0, r1, c4.z, r0
mad r0, r2, v2, r0
mov oC0, r0
)"},
    {"if_else_on_boolean_registers", kVertex3, R"(ps_3_0
defb b1, true
dcl_texcoord1 v0
mov r0, c0
if b0
  add r0, r0, v0
else
  sub r0, r0, v0
endif
if !b1
  mov r0, c1
endif
if b2
  mul r0, r0, c1
else
  if b3
    mad r0, r0, c4.x, c5
  endif
endif
mov oC0, r0
)", 2e-4f, [](Inputs& in) { in.ps_bools = {{0, true}, {2, false}, {3, true}}; }},
    {"rep_and_loop_with_al_relative_constants", kVertex3, R"(ps_3_0
defi i0, 3, 0, 0, 0
defi i1, 4, 2, 1, 0
dcl_texcoord1 v0
mov r0, v0
rep i0
  add r0, r0, c0
endrep
mov r1, c1
loop aL, i1
  mad r1, r1, c4.z, c[aL + 1]
endloop
rep i2
  add r1, r1, c6
endrep
loop aL, i3
  loop aL, i1
    add r1, r1, c[aL]
  endloop
  mad r1, r1, c4.z, c[aL + 1]
endloop
add r0, r0, r1
mov oC0, r0
)", 2e-4f, [](Inputs& in) { in.ps_ints = {{2, {2, 0, 0, 0}}, {3, {2, 0, 3, 0}}}; }},
    {"ifc_and_breakc", kVertex3, R"(ps_3_0
defi i0, 8, 0, 0, 0
dcl_texcoord1 v0
mov r0, c2.x
rep i0
  add r0.x, r0.x, c3.y
  break_ge r0.x, v0.z
endrep
if_lt v0.x, c2.x
  mov r0.y, c1.x
else
  mov r0.y, c1.y
endif
mov r0.zw, v0
mov oC0, r0
)"},
    {"vertex_dp4_transform_and_scalar_ops", R"(vs_2_0
dcl_position v0
dcl_texcoord0 v2
dp4 r0.x, v0, c0
dp4 r0.y, v0, c1
dp4 r0.z, v0, c2
dp4 r0.w, v0, c3
mov oPos, r0
rcp r1.x, v2.x
rsq r1.y, v2.y
exp r1.z, v2.z
log r1.w, v2.w
mov oT0, r1
)", R"(ps_2_0
dcl t0
mov oC0, t0
)", 2e-3f, [](Inputs& in) {
         in.vs_constants = {{0, {1, 0, 0, 0}}, {1, {0, 1, 0, 0}}, {2, {0, 0, 1, 0}}, {3, {0, 0, 0, 1}}};
         // Constant over the quad, with signs that matter: the scalar results are 1 / -2.5 = -0.4,
         // 1 / sqrt(0.3) or about 1.826, 2^1.5 or about 2.828, and log2 of the absolute value 6,
         // about 2.585.
         in.texcoord0 = {{-2.5f, 0.3f, 1.5f, -6.0f}, {}, {}};
     }},
    {"vertex_mova_and_relative_constants", R"(vs_2_0
dcl_position v0
dcl_color v1
dcl_texcoord0 v2
mova a0.x, v1.x
mov oPos, v0
mov oT0, c[a0.x + 4]
mova a0.yw, v2
mov oT1, c[a0.y + 4]
mov oT2, c2[a0.w]
mov oT3, c[a0.x]
)", R"(ps_2_0
def c0, 10, 100, 1000, 0
dcl t0
dcl t1
dcl t2
dcl t3
mad r0, t1, c0.x, t0
mad r0, t2, c0.y, r0
mad r0, t3, c0.z, r0
mov oC0, r0
)", 2e-4f, [](Inputs& in) {
         // c5 is a decoy: it is what a0.y would reach if 1.5 were truncated to 1 and not rounded
         // to 2. With the right registers the x component is 0.1 + 10 * -1 + 100 * 0 + 1000 * 0.5
         // = 490.1, so each of the four reads leaves its own mark on the sum.
         in.vs_constants = {{3, {0.5f, 0.25f, 0.125f, 1.0f}}, {5, {1, 2, 3, 4}}, {6, {-1, -2, -3, -4}},
                            {7, {0.1f, 0.2f, 0.3f, 0.4f}}, {8, {9, 8, 7, 6}}};
         // a0.x = round(2.6) = 3 -> c7 and c3; a0.y = round(1.5) = 2 -> c6;
         // a0.w = round(400) -> past the register file, which reads as zero.
         in.color = {{2.6f, 0, 0, 1}, {}, {}};
         in.texcoord0 = {{0.2f, 1.5f, 0, 400.0f}, {}, {}};
     }},
    {"vertex_colour_outputs_saturate_before_model_3", R"(vs_2_0
dcl_position v0
mov oPos, v0
mov oD0, c4
mov oD1, -c4
mov oT0, c4
)", R"(ps_2_0
dcl v0
dcl v1
dcl t0
add r0, v0, v1
add r0, r0, t0
mov oC0, r0
)", 2e-4f, [](Inputs& in) { in.vs_constants = {{4, {1.5f, -0.5f, 0.25f, 2.0f}}}; }},
    {"vertex_colour_outputs_of_model_3_are_not_saturated", R"(vs_3_0
dcl_position v0
dcl_position o0
dcl_color o1
dcl_texcoord3 o2
mov o0, v0
mov o1, c4
mov o2, -c4
)", R"(ps_3_0
dcl_color v0
dcl_texcoord3 v1
mad r0, v1, c4.x, v0
mov oC0, r0
)", 2e-4f, [](Inputs& in) { in.vs_constants = {{4, {1.5f, -0.5f, 0.25f, 2.0f}}}; }},
    {"texkill_leaves_the_old_pixels", nullptr, R"(ps_2_0
dcl t1
texkill t1
mov oC0, c5
)"},
    {"texkill_tests_x_y_and_z_but_not_w", kVertex3, R"(ps_3_0
dcl_texcoord1 v0
mov r0, v0.zzzw
texkill r0
mov r0.x, v0.y
texkill r0
mov oC0, v0
)"},
    {"nrm_of_a_zero_vector_scales_by_the_largest_float", nullptr, R"(ps_2_0
dcl t1
nrm r0, c2.xyxw
nrm r1, t1
add r0, r0, r1
mov oC0, r0
)"},
    {"pixel_matrix_forms", nullptr, R"(ps_2_0
dcl t1
mov r0, c6
m3x3 r0.xyz, t1, c0
m3x2 r1.xy, t1, c3
m4x4 r2, t1, c1
mad r0, r2, c4.z, r0
add r0, r0, r1
mov oC0, r0
)"},
    {"vertex_matrix_forms_and_a_relative_matrix", R"(vs_2_0
dcl_position v0
dcl_texcoord0 v1
dcl_texcoord1 v2
m4x4 oPos, v0, c0
m4x4 oT0, v2, c4
mov r0, c20
m4x3 r0.xyz, v2, c8
mov oT1, r0
mov r1, c20
m3x4 r1, v1, c12
mov oT2, r1
mov r2, c20
m3x3 r2.xyz, v2, c16
mov oT3, r2
mov r3, c20
m3x2 r3.xy, v1, c5
mov oT4, r3
mova a0.x, c21.x
m4x4 oT5, v2, c[a0.x + 4]
)", R"(ps_2_0
def c10, 0.5, 0.25, 0.125, 0.0625
def c11, 0.03125, 0, 0, 0
dcl t0
dcl t1
dcl t2
dcl t3
dcl t4
dcl t5
mad r0, t1, c10.x, t0
mad r0, t2, c10.y, r0
mad r0, t3, c10.z, r0
mad r0, t4, c10.w, r0
mad r0, t5, c11.x, r0
mov oC0, r0
)", 2e-4f, matrix_constants},
    {"vertex_sgn_of_three_sources_and_of_zero", R"(vs_2_0
def c4, 0, -2, 3, -0
dcl_position v0
dcl_texcoord1 v2
mov oPos, v0
sgn r0, v2, r1, r2
mov oT0, r0
sgn oT1, c4, r1, r2
)", kPixelT0T1},
    {"vertex_sgn_of_one_source", R"(vs_3_0
dcl_position v0
dcl_texcoord1 v2
dcl_position o0
dcl_texcoord0 o1
mov o0, v0
sgn o1, -v2.yxzw
)", R"(ps_3_0
dcl_texcoord0 v0
mov oC0, v0
)"},
    {"vertex_lit_with_its_power_clamp_and_dst", R"(vs_2_0
def c4, 1, 0.5, 1, 1
def c5, 0, 0.2, 0, 3.5
def c6, 0.5, 0.9, 0, 200
def c7, 1, 1, 1000000, 1
dcl_position v0
dcl_texcoord0 v1
dcl_texcoord1 v2
mov oPos, v0
mad r0, v2, c4, c5
lit oT0, r0
lit r1, c6
mul r1, r1, c7
dst r2, v2, v1
mad oT1, r2, c4.y, r1
)", kPixelT0T1, 1e-3f},
    {"vertex_expp_and_logp", R"(vs_2_0
dcl_position v0
dcl_texcoord1 v2
mov oPos, v0
expp r0.x, v2.x
logp r0.y, v2.y
expp r0.zw, v2.z
mov oT0, r0
)", kPixelT0, 1e-3f},
    {"vertex_predication", R"(vs_2_x
def c4, 0, 0, 0, 0
def c5, 1, 2, 3, 4
dcl_position v0
dcl_texcoord1 v2
mov oPos, v0
setp_lt p0, v2, c4
mov r0, c5
(p0) mov r0, v2
(!p0.x) add r0.w, r0.w, c5.x
mov oT0, r0
)", kPixelT0},
    {"setp_and_predicated_writes_and_texld", nullptr, R"(ps_2_x
dcl t0
dcl t1
dcl_2d s0
setp_gt p0, t1, c2
mov r0, c5
(p0) add r0, r0, t1
(!p0.y) mul r0.x, r0.x, c4.x
mov r1, c6
(p0.x) texld r1, t0, s0
mad r0, r1, c4.z, r0
setp_lt p0.xy, t1.yxzw, c2
(p0) texkill t1
mov oC0, r0
)"},
    {"predicated_loop_with_breakp", kVertex3, R"(ps_3_0
defi i0, 12, 0, 1, 0
def c10, 0.25, 0, 0, 0
dcl_texcoord1 v0
mov r0, c10.y
mov r1, c10.y
loop aL, i0
  add r0, r0, c10.x
  setp_ge p0, r0, v0
  (!p0) add r1, r1, c[aL]
  breakp p0.z
endloop
mad r0, r0, c4.z, r1
mov oC0, r0
)"},
    {"if_and_callnz_on_the_predicate", kVertex3, R"(ps_3_0
def c10, 0, 0, 0, 0
dcl_texcoord1 v0
setp_lt p0, v0, c10
mov r0, c5
if p0.x
  add r0, r0, c0
else
  sub r0, r0, c1
endif
if !p0.y
  mul r0, r0, c4.z
endif
callnz l0, p0.w
callnz l1, !p0.w
callnz l1, p0.y
mov oC0, r0
ret
label l0
add r0.x, r0.x, c6.w
ret
label l1
mad r0, r0, c1, c3
ret
)"},
    {"subroutines_nest_and_read_the_loop_counter", kVertex3, R"(ps_3_0
defi i0, 3, 1, 2, 0
defb b1, true
dcl_texcoord1 v0
mov r0, v0
loop aL, i0
  call l0
endloop
callnz l1, b1
callnz l1, !b1
call l2
mov oC0, r0
ret
label l0
add r0, r0, c[aL]
ret
label l1
mul r0, r0, c4.z
call l2
ret
label l2
rep i1
  add r0.w, r0.w, c6.x
endrep
ret
)", 2e-4f, [](Inputs& in) { in.ps_ints = {{1, {2, 0, 0, 0}}}; }},
    {"vertex_subroutine_reads_the_callers_loop_counter", R"(vs_2_0
defi i0, 3, 4, 1, 0
dcl_position v0
dcl_texcoord0 v1
mov oPos, v0
mov r0, v1
loop aL, i0
  call l3
endloop
mov oT0, r0
ret
label l3
mad r0, r0, c[aL], c1
ret
)", kPixelT0, 2e-4f, matrix_constants},
    {"dsx_and_dsy_on_a_render_target", nullptr, R"(ps_2_x
dcl t1
mul r0, t1, t1
dsx r1, r0
dsy r2, r0
add r0, r1, r2
mov oC0, r0
)", 2e-4f, separable_texcoord1},
    {"dsx_and_dsy_on_the_back_buffer", nullptr, R"(ps_2_x
dcl t1
mul r0, t1, t1
dsx r1, r0
dsy r2.yw, -r0
mad r0, r2, c4.y, r1
mov oC0, r0
)", 2e-4f, [](Inputs& in) {
         separable_texcoord1(in);
         // GL rows run against Direct3D rows on the back buffer, so a plain GL derivative along y
         // would have the opposite sign. The render target case before this one covers the other
         // direction.
         in.back_buffer = true;
     }},
    {"texldd_on_2d_and_cube_samplers", nullptr, R"(ps_2_x
dcl t0
dcl t1
dcl_2d s0
dcl_cube s2
texldd r0, t0, s0, c0, c1
texldd r1, t1, s2, c0, c1
mad r0, r1, c4.z, r0
mov oC0, r0
)", 2e-4f, [](Inputs& in) {
         // This sets both texture coordinates, so the 2D coordinates have to be put back after it
         // and not before: s0 is read through texcoord 0 here, and only texcoord 1 should keep the
         // cube directions.
         cube_and_volume_coordinates(in);
         in.texcoord0 = default_inputs().texcoord0;
     }},
    {"cube_map_lookups", nullptr, R"(ps_2_0
dcl t1
dcl_cube s2
texld r0, t1, s2
texldp r1, t1, s2
texldb r2, t1, s2
mad r0, r1, c4.z, r0
mad r0, r2, c1.w, r0
mov oC0, r0
)", 2e-4f, cube_and_volume_coordinates},
    {"volume_lookups_and_texldl_on_cube_and_volume", kVertex3, R"(ps_3_0
dcl_texcoord0 v0
dcl_texcoord1 v1
dcl_cube s2
dcl_volume s3
texldl r0, v1, s2
texld r1, v0, s3
texldp r2, v0, s3
texldl r3, v0, s3
mad r0, r1, c4.z, r0
mad r0, r2, c1.w, r0
mad r0, r3, c0.x, r0
mov oC0, r0
)", 2e-4f, cube_and_volume_coordinates},
    {"vertex_texldl_reads_the_vertex_sampler", R"(vs_3_0
def c8, 0.3125, 0.6875, 0, 0
dcl_position v0
dcl_2d s0
dcl_position o0
dcl_texcoord0 o1
mov o0, v0
texldl r0, c8, s0
mov o1, r0.wzyx
)", R"(ps_3_0
dcl_texcoord0 v0
mov oC0, v0
)"},
    {"model_3_semantics_link_by_usage_in_any_order", R"(vs_3_0
dcl_position v0
dcl_color v1
dcl_texcoord0 v2
dcl_texcoord1 v3
dcl_texcoord5 o0.xy
dcl_texcoord2 o0.zw
dcl_position o1
dcl_normal o2
dcl_color1 o3
mov o1, v0
mov o0, v3
mov o2, v2.wzyx
mov o3, v1.yxzw
)", R"(ps_3_0
dcl_color1 v2
dcl_normal v1
dcl_texcoord2 v0.zw
dcl_texcoord5 v0.xy
mul r0, v1, c4.z
add r0, r0, v0
mad r0, v2, c1, r0
mov oC0, r0
)"},
    {"model_3_relative_inputs_and_outputs", R"(vs_3_0
defi i0, 3, 0, 1, 0
dcl_position v0
dcl_texcoord0 v1
dcl_texcoord1 v2
dcl_color v3
dcl_position o0
dcl_texcoord0 o1
dcl_texcoord1 o2
dcl_texcoord2 o3
mov o0, v0
loop aL, i0
  mov o[aL + 1], v[aL + 1]
endloop
)", R"(ps_3_0
defi i0, 3, 0, 1, 0
dcl_texcoord0 v0
dcl_texcoord1 v1
dcl_texcoord2 v2
mov r0, c2.x
loop aL, i0
  mad r0, r0, c4.z, v[aL]
endloop
mov oC0, r0
)"},
    {"model_3_vpos_and_vface_on_a_render_target", kVertex3, R"(ps_3_0
dcl vPos.xy
dcl vFace
mov r0.xy, vPos
if_lt vFace.x, c2.x
  mov r0.z, c1.x
else
  mov r0.z, c1.y
endif
mov r0.w, c5.w
mov oC0, r0
)"},
    {"model_3_vpos_and_vface_on_the_back_buffer", kVertex3, R"(ps_3_0
dcl vPos.xy
dcl vFace
mov r0.xy, vPos
setp_gt p0, vFace.x, c2.x
mov r0.zw, c1.xxxy
(p0) mov r0.zw, c3.w
mov oC0, r0
)", 2e-4f, [](Inputs& in) { in.back_buffer = true; }},
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter. Without
// it, a failure would print the raw bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class TranslateThenDraw : public ::testing::TestWithParam<DrawCase> {};

// Both sides start from the same token arrays and the same Inputs. The translator's GLSL runs on
// GL, the interpreter runs the tokens directly, and the two colours are compared per component.
TEST_P(TranslateThenDraw, MatchesTheCpuReference) {
    const DrawCase& c = GetParam();
    Harness& harness = Harness::get();
    ASSERT_TRUE(harness.ok()) << "no GL 3.3 core context: " << harness.error();

    const std::string vertex_source = c.vertex ? c.vertex : read_fixture("quad.vsh");
    const std::string pixel_source = c.pixel ? c.pixel : read_fixture("plain.psh");
    const std::vector<std::uint32_t> vs = assemble(vertex_source);
    const std::vector<std::uint32_t> ps = assemble(pixel_source);
    // assemble reports a failure without stopping the test, so this keeps an empty program away
    // from the translator.
    ASSERT_FALSE(vs.empty());
    ASSERT_FALSE(ps.empty());

    d3d9::TranslatedShader vertex;
    d3d9::TranslatedShader pixel;
    ASSERT_TRUE(d3d9::translate_shader(vs.data(), vs.size(), vertex));
    ASSERT_TRUE(d3d9::translate_shader(ps.data(), ps.size(), pixel));
    EXPECT_EQ(vertex.stage, d3d9::ShaderStage::Vertex);
    EXPECT_EQ(pixel.stage, d3d9::ShaderStage::Pixel);

    std::string log;
    const unsigned program = harness.link(vertex.glsl, pixel.glsl, log);
    ASSERT_NE(program, 0u) << log << "\n" << vertex.glsl << "\n" << pixel.glsl;

    Inputs in = default_inputs();
    // Has to run before fix is chosen, since it may set back_buffer, and before the vertices are
    // built, since it may change the attributes.
    if (c.adjust) c.adjust(in);
    // A render-target texture has its rows in Direct3D order, so GL row j is
    // Direct3D row j; the back buffer's first GL row is Direct3D's last.
    const Vec4 fix = in.back_buffer ? Vec4{1.0f / kWidth, -1.0f / kHeight, 1.0f, static_cast<float>(kHeight)}
                                    : Vec4{1.0f / kWidth, -1.0f / kHeight, -1.0f, 0.0f};
    // The first two parts of fix are half a pixel in clip space. A GL pixel centre is at -1 + (2i
    // + 1) / 8 and the Direct3D one at -1 + 2i / 8, which differ by 1/8 = 0.125.
    const std::vector<float> pixels = harness.draw(program, quad_vertices(in), in, fix);
    // The pixels are already copied, so the program can go now, before the fatal assertion in the
    // loop can end the test early.
    harness.release(program);

    int mismatches = 0;
    for (int row = 0; row < kHeight; ++row) {
        // On the back buffer, row 0 as read from GL is Direct3D row 7. The reference counts from
        // the top, while the index into pixels keeps the GL row.
        const int j = in.back_buffer ? kHeight - 1 - row : row;
        for (int i = 0; i < kWidth; ++i) {
            std::string error;
            const Expected expected = reference_pixel(vs, ps, in, i, j, error);
            ASSERT_TRUE(error.empty()) << error;
            for (int k = 0; k < 4; ++k) {
                const float got = pixels[static_cast<std::size_t>((row * kWidth + i) * 4 + k)];
                // A killed pixel keeps what the target held: the clear value.
                const float want = expected.killed ? kClearValue : expected.color[k];
                const float allowed = c.tolerance * std::max(1.0f, std::fabs(want));
                // Written as a negated comparison so that a NaN counts as a mismatch. An infinity
                // expected and drawn would also fail, as their difference is NaN, so cases have to
                // give finite results. The counter rises only on a mismatch, and the first eight
                // are reported one by one.
                if (!(std::fabs(got - want) <= allowed) && mismatches++ < 8) {
                    ADD_FAILURE() << "pixel (" << i << ", " << j << ") component " << k << ": drew " << got
                                  << ", expected " << want;
                }
            }
        }
    }
    // The total and both GLSL sources are printed once, after the single reports, so a broken
    // program does not repeat them for each pixel.
    if (mismatches) {
        ADD_FAILURE() << mismatches << " mismatching components\n" << vertex.glsl << "\n" << pixel.glsl;
    }
}

// The generator names each test after its case, for example
// Programs/TranslateThenDraw.MatchesTheCpuReference/texld, so one program can be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(Programs, TranslateThenDraw, ::testing::ValuesIn(kDrawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The renderer maps game pixels to clip space with a 0.55-pixel bias left and
// up, as Direct3D 9 needs for texel-exact quads. With the epilogue's half-pixel
// shift, a 1:1 point-sampled draw lands every texel on its own pixel, both on
// the back buffer and on a render target (flipped rows).
TEST(TranslatedEpilogue, OneToOneDrawLandsOnExactTexels) {
    Harness& harness = Harness::get();
    ASSERT_TRUE(harness.ok()) << harness.error();
    const std::vector<std::uint32_t> vs = assemble(read_fixture("quad.vsh"));
    const std::vector<std::uint32_t> ps = assemble(read_fixture("plain.psh"));
    d3d9::TranslatedShader vertex;
    d3d9::TranslatedShader pixel;
    ASSERT_TRUE(d3d9::translate_shader(vs.data(), vs.size(), vertex));
    ASSERT_TRUE(d3d9::translate_shader(ps.data(), ps.size(), pixel));
    std::string log;
    const unsigned program = harness.link(vertex.glsl, pixel.glsl, log);
    ASSERT_NE(program, 0u) << log;

    // The bias of -1.1 / 8 = -0.1375 is 0.55 pixels, as a pixel is 0.25 wide in clip space. The
    // epilogue's shift of 0.125 takes back half a pixel and leaves 0.05, so the centre of column i
    // reads the texture at (i + 0.55) / 8, which is still inside texel i.
    auto clip_x = [](float px) { return px * (2.0f / kWidth) - 1.0f + (-1.1f / kWidth); };
    // The outer minus turns the picture's downward y into clip space's upward one, and with it the
    // bias becomes a move up: py = 0 lands at 1.1375.
    auto clip_y = [](float py) { return -(py * (2.0f / kHeight) - 1.0f + (-1.1f / kHeight)); };
    // Pixel position followed by texture coordinate, so the 8 x 8 texture covers the 8 x 8 target
    // once.
    const float corners[6][4] = {{0, 0, 0, 0},           {kWidth, 0, 1, 0}, {kWidth, kHeight, 1, 1},
                                 {kWidth, kHeight, 1, 1}, {0, kHeight, 0, 1}, {0, 0, 0, 0}};
    std::vector<float> vertices;
    for (const auto& c : corners) {
        // The vertex layout that draw expects: position with w = 1, white as the colour, the
        // texture coordinate, and an unused texcoord 1.
        const float v[16] = {clip_x(c[0]), clip_y(c[1]), 0, 1, 1, 1, 1, 1, c[2], c[3], 0, 1, 0, 0, 0, 1};
        vertices.insert(vertices.end(), v, v + 16);
    }
    const shader_reference::Texture& texture = harness.texture(0);
    // Supplies no constants, so all registers are uploaded as zero. The kind of target comes from
    // flip through fix, because draw does not look at back_buffer.
    Inputs in;
    for (float flip : {1.0f, -1.0f}) {
        SCOPED_TRACE(flip > 0 ? "back buffer" : "render target");
        const std::vector<float> pixels =
            harness.draw(program, vertices, in, Vec4{1.0f / kWidth, -1.0f / kHeight, flip, 0.0f});
        for (int row = 0; row < kHeight; ++row) {
            // The back buffer's first GL row is the bottom of the picture.
            const int j = flip > 0 ? kHeight - 1 - row : row;
            for (int i = 0; i < kWidth; ++i) {
                // The reference samples exactly at the texel centre, so the drawn pixel has to hit
                // the same texel from its slightly different coordinate.
                const Vec4 want = texture.sample((i + 0.5f) / kWidth, (j + 0.5f) / kHeight);
                for (int k = 0; k < 4; ++k) {
                    // The tolerance covers rounding only. One step of an 8-bit channel is about
                    // 0.0039, so a neighbouring texel's colour cannot pass for the right one.
                    ASSERT_NEAR(pixels[static_cast<std::size_t>((row * kWidth + i) * 4 + k)], want[k], 1e-5f)
                        << "pixel (" << i << ", " << j << ")";
                }
            }
        }
    }
    harness.release(program);
}

// Every effect shader of the fixtures translates and links.
TEST(TranslatedFixtures, EveryFixtureShaderLinksWithTheQuadVertexShader) {
    Harness& harness = Harness::get();
    ASSERT_TRUE(harness.ok()) << harness.error();
    const std::vector<std::uint32_t> vs = assemble(read_fixture("quad.vsh"));
    d3d9::TranslatedShader vertex;
    ASSERT_TRUE(d3d9::translate_shader(vs.data(), vs.size(), vertex));
    // A non-fatal check on the link below lets the loop go on to the next shader after a link
    // failure, and SCOPED_TRACE names the shader in the report.
    for (const char* name : {"plain.psh", "outline.psh", "tint.psh", "difference.psh", "pattern.psh"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint32_t> ps = assemble(read_fixture(name));
        d3d9::TranslatedShader pixel;
        ASSERT_TRUE(d3d9::translate_shader(ps.data(), ps.size(), pixel));
        std::string log;
        const unsigned program = harness.link(vertex.glsl, pixel.glsl, log);
        EXPECT_NE(program, 0u) << log << "\n" << pixel.glsl;
        if (program) harness.release(program);
    }
}

// Damaged bytecode that the translator still accepts must give GLSL that
// compiles and links: the device never meets a program it cannot build. The
// programs between them reach every shape of GLSL the translator writes.
TEST(TranslatedFixtures, AcceptedCorruptionsStillLink) {
    Harness& harness = Harness::get();
    ASSERT_TRUE(harness.ok()) << harness.error();
    // This list and pixel_programs are used in pairs: the programs at the same index belong to the
    // same shader model and have to link with each other while intact. A program added here needs
    // a partner there, and the loops below count to 2.
    const std::vector<std::vector<std::uint32_t>> vertex_programs = {assemble(read_fixture("quad.vsh")), assemble(R"(vs_3_0
defi i0, 2, 1, 1, 0
dcl_position v0
dcl_texcoord1 v1
dcl_2d s0
dcl_position o0
dcl_normal o1.xy
dcl_texcoord3 o1.zw
m4x4 o0, v0, c[a0.w + 2]
setp_gt p0, v1, c0
loop aL, i0
  (p0) mov o[aL + 0].xy, v[aL]
  call l1
endloop
texldl r3, c0, s0
mova a0, r3
ret
label l1
sgn r0, v1
lit r1, r0
dst r2, r1, v1
expp r4.x, r2.z
m3x2 o1.zw, r4, c1
ret
)")};
    // These programs are only compiled and linked, never drawn. That is why the second one may
    // declare s1 as a cube and s2 as a volume, unlike the harness's textures, and why its results
    // need no reference.
    const std::vector<std::vector<std::uint32_t>> pixel_programs = {assemble(read_fixture("outline.psh")), assemble(R"(ps_3_0
defi i0, 3, 0, 1, 0
defb b0, true
dcl_normal v0
dcl_texcoord3 v1.zw
dcl vPos.xy
dcl vFace
dcl_cube s1
dcl_volume s2
setp_gt p0, v0, c0
(p0.yxzw) add r0, v[aL + 1], c[aL + 2]
(!p0) texkill r0
texldd r1, v0, s1, c1, c2
m3x4 r2, v1, c3
dsy r3, vPos
if_lt vFace.x, c0.x
  callnz l2, !p0.z
endif
loop aL, i0
  breakp p0.w
  call l2
endloop
mov oC0, r1
mov oDepth, r2.x
ret
label l2
texldp r4, v0, s2
callnz l3, b0
ret
label l3
nrm r5, r4
ret
)")};
    std::vector<d3d9::TranslatedShader> intact_vertex(2);
    std::vector<d3d9::TranslatedShader> intact_pixel(2);
    for (std::size_t k = 0; k < 2; ++k) {
        // The intact programs have to translate first. They are the fixed partner of each damaged
        // stage, so a failure here would make the link results below meaningless.
        ASSERT_TRUE(d3d9::translate_shader(vertex_programs[k].data(), vertex_programs[k].size(), intact_vertex[k]));
        ASSERT_TRUE(d3d9::translate_shader(pixel_programs[k].data(), pixel_programs[k].size(), intact_pixel[k]));
    }
    // Links a pair as the device does: the vertex stage also writes, as 0, the
    // varyings the pixel stage reads and it does not declare.
    auto link = [&](const d3d9::TranslatedShader& vertex, const d3d9::TranslatedShader& pixel) {
        // GLSL does not link when the pixel stage reads an input that the vertex stage does not
        // write. Damage to a declaration can cause just that in either stage, so the names found
        // only on the pixel side are collected and added to the vertex source.
        std::vector<std::string> missing;
        for (const std::string& name : pixel.varyings) {
            if (std::find(vertex.varyings.begin(), vertex.varyings.end(), name) == vertex.varyings.end()) {
                missing.push_back(name);
            }
        }
        std::string log;
        const unsigned program = harness.link(d3d9::add_vertex_outputs(vertex.glsl, missing), pixel.glsl, log);
        // Not fatal, so the remaining damaged programs are still tried and each failure prints its
        // own sources.
        EXPECT_NE(program, 0u) << log << "\n" << vertex.glsl << "\n" << pixel.glsl;
        if (program) harness.release(program);
    };
    // Each damaged stage links with the intact other stage of the same model.
    for (std::size_t k = 0; k < 2; ++k) {
        // Keyed by the GLSL text: different damage often leads to the same source, and emplace
        // keeps the first copy, so each distinct text is compiled and linked once.
        std::map<std::string, d3d9::TranslatedShader> damaged_vertex;
        std::map<std::string, d3d9::TranslatedShader> damaged_pixel;
        // Keeps whatever is printed during the two sweeps out of the test log. GoogleTest allows
        // one capture at a time, so the matching GetCapturedStdout has to be reached before the
        // next round; a fatal assertion in between would skip it.
        testing::internal::CaptureStdout();
        bytecode_corruption::sweep(vertex_programs[k], [&](const std::vector<std::uint32_t>& damaged) {
            d3d9::TranslatedShader out;
            // Damage to the version token can turn a vertex program into a valid pixel program.
            // Such a result cannot take the vertex side of a link, so it is left out here; the
            // sweep below does the same for the other stage.
            if (d3d9::translate_shader(damaged.data(), damaged.size(), out) && out.stage == d3d9::ShaderStage::Vertex) {
                damaged_vertex.emplace(out.glsl, out);
            }
        });
        bytecode_corruption::sweep(pixel_programs[k], [&](const std::vector<std::uint32_t>& damaged) {
            d3d9::TranslatedShader out;
            if (d3d9::translate_shader(damaged.data(), damaged.size(), out) && out.stage == d3d9::ShaderStage::Pixel) {
                damaged_pixel.emplace(out.glsl, out);
            }
        });
        testing::internal::GetCapturedStdout();
        // One text alone could be the undamaged one, so this asks for at least two. Otherwise the
        // loops below could pass without testing any damage that reaches the GLSL.
        EXPECT_GT(damaged_vertex.size(), 1u);
        EXPECT_GT(damaged_pixel.size(), 1u);
        // Only one side of each pair is damaged, so a failed link points to that stage.
        for (const auto& [glsl, vertex] : damaged_vertex) link(vertex, intact_pixel[k]);
        for (const auto& [glsl, pixel] : damaged_pixel) link(intact_vertex[k], pixel);
    }
}

}  // namespace translator_draw_test
