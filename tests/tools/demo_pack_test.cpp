// The demo content pack built from content/demo/ into build/demo: every record
// of its "Assets.dat" read back with a reader of the file layout, its shader
// pairs through the translator and the device, its content definitions and
// its sounds through the game's own loaders, and its data files.
#include <stb_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/object249.h"
#include "game/events/rooms/rooms.h"
#include "input/language_screen.h"
#include "render/d3d9/gl_harness.h"
#include "render/d3d9/shader_translator.h"
#include "runtime/array.h"
#include "support/build_paths.h"
#include "support/scratch_files.h"
#include "tools/animation_uses.h"
#include "tools/asset_pack.h"
#include "tools/shader_assembler.h"

namespace demo_pack_test {

namespace fs = std::filesystem;

const std::string kPack = build_paths::path("BRASSWRIGHT_DEMO_PACK");
const std::string kWork = build_paths::path("BRASSWRIGHT_DEMO_WORK");

constexpr std::size_t kImageTable = 20740;
constexpr std::size_t kSoundTable = 62220;
constexpr std::size_t kShaderTable = 63020;
constexpr std::size_t kSizes = 63196;
constexpr std::size_t kRecords = 63220;
constexpr int kImages = 10370;
constexpr int kSounds = 200;
constexpr int kShaders = 44;

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::uint32_t u8(std::size_t at) const { return at < bytes.size() ? bytes[at] : 0u; }
    std::uint32_t u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    int i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    std::uint32_t image_offset(int id) const { return u32(kImageTable + 4 * static_cast<std::size_t>(id)); }
    std::uint32_t sound_offset(int index) const { return u32(kSoundTable + 4 * static_cast<std::size_t>(index)); }
    std::uint32_t shader_offset(int index) const { return u32(kShaderTable + 4 * static_cast<std::size_t>(index)); }
    std::uint32_t section(int kind) const { return u32(kSizes + 4 * static_cast<std::size_t>(kind)); }
};

struct ImageRecord {
    int width = 0;
    int height = 0;
    int hotspot_x = 0;
    int hotspot_y = 0;
    std::vector<std::pair<int, int>> points;
    std::vector<std::uint8_t> rgba;  // decompressed
    bool intact = false;             // inside its section, ends where the next begins, decompresses
};

ImageRecord read_image(const Reader& r, int id) {
    ImageRecord record;
    const std::size_t section_end = r.image_offset(0) + static_cast<std::size_t>(r.section(0));
    std::size_t at = r.image_offset(id);
    record.width = static_cast<int>(r.u16(at));
    record.height = static_cast<int>(r.u16(at + 2));
    record.hotspot_x = r.i16(at + 4);
    record.hotspot_y = r.i16(at + 6);
    const std::uint32_t count = r.u8(at + 8);
    if (count > 7) return record;
    for (std::uint32_t k = 0; k < count; ++k) {
        record.points.emplace_back(r.i16(at + 9 + 4 * k), r.i16(at + 11 + 4 * k));
    }
    at += 9 + 4 * count;
    const std::uint32_t compressed = r.u32(at);
    at += 4;
    const std::size_t next = id + 1 < kImages ? r.image_offset(id + 1) : section_end;
    if (at + compressed != next || next > section_end) return record;
    if (compressed > 0) {
        int size = 0;
        char* decoded =
            stbi_zlib_decode_malloc(reinterpret_cast<const char*>(&r.bytes[at]), static_cast<int>(compressed), &size);
        if (decoded == nullptr) return record;
        record.rgba.assign(decoded, decoded + size);
        std::free(decoded);
    }
    record.intact = record.rgba.size() == static_cast<std::size_t>(record.width) * record.height * 4;
    return record;
}

std::vector<std::uint32_t> tokens_of(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> tokens(bytes.size() / 4);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        tokens[k] = bytes[4 * k] | bytes[4 * k + 1] << 8 | bytes[4 * k + 2] << 16 | static_cast<std::uint32_t>(bytes[4 * k + 3]) << 24;
    }
    return tokens;
}

// The two programs of a shader record.
struct ShaderRecord {
    std::vector<std::uint32_t> vertex;
    std::vector<std::uint32_t> pixel;
};

ShaderRecord read_shader(const Reader& r, int index) {
    ShaderRecord record;
    std::size_t at = r.shader_offset(index);
    for (auto* program : {&record.vertex, &record.pixel}) {
        const std::uint32_t size = r.u32(at);
        if (at + 4 + size > r.bytes.size()) return {};
        *program = tokens_of(std::vector<std::uint8_t>(r.bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                                       r.bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + size)));
        at += 4 + size;
    }
    return record;
}

// The manifest the build wrote, read with the builder's own reader: what the
// pack must hold.
const tools::PackContents& manifest() {
    static tools::PackContents contents = [] {
        tools::PackContents c;
        std::vector<std::string> inputs;
        std::string error;
        EXPECT_TRUE(tools::read_manifest(kWork + "/Assets.manifest", c, inputs, error)) << error;
        return c;
    }();
    return contents;
}

const std::vector<std::uint8_t>& pack_bytes() {
    static const std::vector<std::uint8_t> bytes = read_file(kPack + "/Assets.dat");
    return bytes;
}

TEST(DemoPack, EveryImageRecordReadsBack) {
    const std::vector<std::uint8_t>& bytes = pack_bytes();
    ASSERT_GT(bytes.size(), kRecords);
    const Reader r{bytes};
    EXPECT_EQ(r.image_offset(0), kRecords);
    EXPECT_EQ(bytes.size(), kRecords + r.section(0) + r.section(1) + r.section(3));
    const tools::PackContents& expected = manifest();
    ASSERT_GT(expected.images.size(), 400u);
    for (int id = 0; id < kImages; ++id) {
        SCOPED_TRACE("image " + std::to_string(id));
        const ImageRecord record = read_image(r, id);
        ASSERT_TRUE(record.intact);
        auto found = expected.images.find(id);
        if (found == expected.images.end()) {
            EXPECT_EQ(record.width, 0);
            EXPECT_EQ(record.height, 0);
            continue;
        }
        const tools::PackImage& image = found->second;
        EXPECT_GT(record.width, 0);
        EXPECT_GT(record.height, 0);
        EXPECT_EQ(record.width, image.width);
        EXPECT_EQ(record.height, image.height);
        EXPECT_EQ(record.hotspot_x, image.hotspot_x);
        EXPECT_EQ(record.hotspot_y, image.hotspot_y);
        EXPECT_EQ(record.points, image.points);
        EXPECT_EQ(record.rgba, image.rgba);
    }
}

TEST(DemoPack, EverySoundAndShaderRecordReadsBack) {
    const std::vector<std::uint8_t>& bytes = pack_bytes();
    ASSERT_GT(bytes.size(), kRecords);
    const Reader r{bytes};
    const tools::PackContents& expected = manifest();
    bool wav = false;
    bool ogg = false;
    for (int index = 0; index < kSounds; ++index) {
        SCOPED_TRACE("sound " + std::to_string(index));
        const std::size_t at = r.sound_offset(index);
        const std::uint32_t size = r.u32(at + 4);
        const std::size_t end = r.sound_offset(0) + static_cast<std::size_t>(r.section(1));
        ASSERT_EQ(at + 8 + size, index + 1 < kSounds ? r.sound_offset(index + 1) : end);
        const std::vector<std::uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
        auto found = expected.sounds.find(index);
        if (found == expected.sounds.end()) {
            EXPECT_EQ(r.u32(at), 0u);
            EXPECT_TRUE(data.empty());
            continue;
        }
        EXPECT_EQ(r.u32(at), static_cast<std::uint32_t>(found->second.type));
        EXPECT_EQ(data, found->second.data);
        wav |= found->second.type == tools::SoundType::Wav;
        ogg |= found->second.type == tools::SoundType::OggVorbis;
    }
    EXPECT_TRUE(wav && ogg) << "the pack carries both sound formats";
    // All 44 shader pairs, as the manifest's sources assemble.
    ASSERT_EQ(expected.shaders.size(), static_cast<std::size_t>(kShaders));
    for (int index = 0; index < kShaders; ++index) {
        SCOPED_TRACE("shader " + std::to_string(index));
        const ShaderRecord record = read_shader(r, index);
        EXPECT_EQ(record.vertex, expected.shaders.at(index).vertex);
        EXPECT_EQ(record.pixel, expected.shaders.at(index).pixel);
    }
}

// The constant table of a pixel shader: name -> register set.
std::map<std::string, int> constant_table(const std::vector<std::uint32_t>& tokens) {
    std::map<std::string, int> names;
    for (std::size_t i = 1; i < tokens.size() && tokens[i] != 0x0000FFFFu;) {
        if ((tokens[i] & 0xFFFFu) != 0xFFFEu) {
            ++i;
            continue;
        }
        const std::size_t length = (tokens[i] >> 16) & 0x7FFFu;
        if (length >= 2 && i + 1 + length <= tokens.size() && tokens[i + 1] == 0x42415443u) {
            std::vector<std::uint8_t> block;
            for (std::size_t k = i + 2; k < i + 1 + length; ++k) {
                for (int b = 0; b < 4; ++b) block.push_back(static_cast<std::uint8_t>(tokens[k] >> (8 * b)));
            }
            const Reader t{block};
            const std::uint32_t count = t.u32(12);
            const std::uint32_t info = t.u32(16);
            for (std::uint32_t c = 0; c < count; ++c) {
                const std::size_t entry = info + 20 * c;
                std::string name;
                for (std::size_t at = t.u32(entry); at < block.size() && block[at] != 0; ++at) name += static_cast<char>(block[at]);
                names[name] = static_cast<int>(t.u16(entry + 4));
            }
            return names;
        }
        i += 1 + length;
    }
    return names;
}

// What the effects bind in each pixel shader by name: its parameters, and
// whether it reads the background copy (B) or receives "texture_size" (S).
struct ShaderNeeds {
    int index;
    std::vector<const char*> parameters;
    bool background;
    bool size;
};

const ShaderNeeds kShaderNeeds[] = {
    {0, {"width", "height", "xoff", "yoff"}, false, true},
    {1, {"color"}, false, true},
    {2, {"xScale", "yScale", "fArgb", "fAa", "fBrgb", "fBa", "fOffset"}, false, true},
    {3, {"coeff", "radius", "exponent"}, true, true},
    {4, {}, true, false},
    {5, {"r", "g", "b"}, false, false},
    {6, {"rr", "rg", "rb", "gr", "gg", "gb", "br", "bg", "bb", "fAngle", "fCoeff"}, true, false},
    {7, {}, false, false},
    {8, {"Brightness", "Saturation"}, true, false},
    {9, {}, false, false},
    {10, {"color"}, false, true},
    {11, {"fBlur", "fAmplitudeX", "fPeriodsX", "fFreqX", "fAmplitudeY", "fPeriodsY", "fFreqY"}, false, false},
    {12, {"fTintColor", "fTintPower", "fOriginalPower"}, false, false},
    {13, {"magnification", "offx", "offy"}, true, true},
    {14, {"vertical", "radius"}, false, false},
    {15, {"fArgb", "fAa", "fBrgb", "fBa", "fCoeff", "fOffset", "fFade", "iT", "iF", "iR", "iMask"}, false, false},
    {16, {"newr", "newg", "newb", "factor"}, false, false},
    {17, {"fC", "fFade"}, false, false},
    {18, {}, false, false},
    {19, {"x", "y", "width", "height", "alpha"}, false, true},
    {20, {"fX", "fY", "fWidth", "fHeight", "fZoomX", "fZoomY"}, false, false},
    {21, {"radius"}, false, true},
    {22, {"x_scale", "y_scale", "x_size", "y_size"}, false, false},
    {23, {"fX", "fY", "fA"}, true, true},
    {24, {"fHue"}, false, false},
    {25, {"magnification", "background_offset"}, true, false},
    {26, {"fA", "fX", "fY", "fSx", "fSy"}, false, false},
    {27, {"fCoeff", "iR", "iG", "iB", "iA"}, false, false},
    {28, {"magnification"}, true, false},
    {29, {"fCoeff", "fBase"}, true, false},
    {30, {"fRed_0", "fRed_1", "fGreen_0", "fGreen_1", "fBlue_0", "fBlue_1"}, false, false},
    {31, {"width", "height"}, true, true},
    {32, {}, true, false},
    {33, {}, true, false},
    {34, {}, false, false},
    {35, {}, true, false},
    {36, {"fPeriods", "fOffset", "fAmplitude"}, false, false},
    {37, {"bgA"}, true, false},
    {38, {"disable_filter", "disable_replace", "old_0", "new_0", "old_1", "new_1", "old_2", "new_2", "old_3", "new_3",
          "newr_4", "newg_4", "newb_4", "factor_4"}, false, false},
    {39, {"fStrength", "fSeed", "iInvert", "iR", "iG", "iB", "iA"}, false, false},
    {40, {}, true, false},
    {41, {"x", "y", "limit"}, false, true},
    {42, {}, false, false},
    {43, {"effect", "direction", "zoom", "offset", "sine_waves"}, false, true},
};
static_assert(std::size(kShaderNeeds) == kShaders);

constexpr int kFloat4 = static_cast<int>(tools::ConstantRegisterSet::Float4);
constexpr int kSampler = static_cast<int>(tools::ConstantRegisterSet::Sampler);

TEST(DemoPack, ShadersTranslateAndNameWhatTheirEffectsBind) {
    const Reader r{pack_bytes()};
    for (const ShaderNeeds& needs : kShaderNeeds) {
        SCOPED_TRACE("shader " + std::to_string(needs.index));
        const ShaderRecord record = read_shader(r, needs.index);
        d3d9::TranslatedShader vertex;
        d3d9::TranslatedShader pixel;
        ASSERT_TRUE(d3d9::translate_shader(record.vertex.data(), record.vertex.size(), vertex));
        ASSERT_TRUE(d3d9::translate_shader(record.pixel.data(), record.pixel.size(), pixel));
        EXPECT_EQ(vertex.stage, d3d9::ShaderStage::Vertex);
        EXPECT_EQ(pixel.stage, d3d9::ShaderStage::Pixel);

        const std::map<std::string, int> table = constant_table(record.pixel);
        std::map<std::string, int> wanted = {{"texture", kSampler}};
        for (const char* name : needs.parameters) wanted[name] = kFloat4;
        if (needs.index == 19) wanted["pattern"] = kSampler;
        if (needs.background) wanted["background_texture"] = kSampler;
        if (needs.size) wanted["texture_size"] = kFloat4;
        for (const auto& [name, set] : wanted) {
            auto found = table.find(name);
            ASSERT_TRUE(found != table.end()) << "no constant \"" << name << "\"";
            EXPECT_EQ(found->second, set) << name;
        }
        // Nothing the effects would not bind: a stray name is a typo.
        EXPECT_EQ(table.size(), wanted.size());
    }
}

// Every pair compiles, links and draws on the GL device without a word in the
// log (a shader the device cannot use logs why and falls back); the plain
// shader draws exactly the texture times the vertex colour.
TEST(DemoPack, ShaderPairsDrawOnTheDevice) {
    using d3d9_harness::Harness;
    using namespace d3d9;
    const Reader r{pack_bytes()};
    Harness h;
    ASSERT_TRUE(h.open(8, 8));
    IDirect3DTexture9* image = h.texture(2, 2, {0xFF204080, 0x80FFFFFF, 0xFF000000, 0x00FF0000});
    IDirect3DTexture9* background = h.texture(2, 2, {0xFF808080, 0xFF102030, 0xFFFFFFFF, 0xFF405060});
    IDirect3DTexture9* target = h.target(2, 2);
    h.use_target(Harness::surface_of(target), 2, 2);
    h.device->SetTexture(0, image);
    h.device->SetTexture(1, background);
    std::vector<float> constants(4 * 32, 0.5f);
    h.device->SetPixelShaderConstantF(0, constants.data(), 32);
    for (int index = 0; index < kShaders; ++index) {
        SCOPED_TRACE("shader " + std::to_string(index));
        const ShaderRecord record = read_shader(r, index);
        testing::internal::CaptureStdout();
        IDirect3DVertexShader9* vertex = nullptr;
        IDirect3DPixelShader9* pixel = nullptr;
        EXPECT_EQ(h.device->CreateVertexShader(reinterpret_cast<const DWORD*>(record.vertex.data()), &vertex), D3D_OK);
        EXPECT_EQ(h.device->CreatePixelShader(reinterpret_cast<const DWORD*>(record.pixel.data()), &pixel), D3D_OK);
        h.device->SetVertexShader(vertex);
        h.device->SetPixelShader(pixel);
        EXPECT_EQ(h.quad(0, 0, 2, 2, 0xFFFFFFFF), D3D_OK);
        const std::vector<D3DCOLOR> drawn = h.pixels(target);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(drawn.size(), 4u);
        if (index == 18) {
            // Opaque white vertices would hide a wrong product: draw once more tinted.
            h.quad(0, 0, 2, 2, 0x80FF8040);
            const std::vector<D3DCOLOR> tinted = h.pixels(target);
            const D3DCOLOR texels[] = {0xFF204080, 0x80FFFFFF, 0xFF000000, 0x00FF0000};
            const D3DCOLOR tint = 0x80FF8040;
            for (std::size_t k = 0; k < 4; ++k) {
                for (int shift = 0; shift < 32; shift += 8) {
                    const int want = static_cast<int>(((texels[k] >> shift) & 0xFF) * ((tint >> shift) & 0xFF) + 127) / 255;
                    const int got = static_cast<int>((tinted[k] >> shift) & 0xFF);
                    EXPECT_NEAR(got, want, 1) << "pixel " << k << " byte " << shift / 8;
                }
            }
        }
        h.device->SetVertexShader(nullptr);
        h.device->SetPixelShader(nullptr);
        if (vertex) vertex->Release();
        if (pixel) pixel->Release();
    }
    h.device->SetTexture(0, nullptr);
    h.device->SetTexture(1, nullptr);
    image->Release();
    background->Release();
    target->Release();
    h.close();
}

// The pack's files in a scratch folder made the working directory for the
// test's life, as the game sees them.
class InPackFolder {
public:
    explicit InPackFolder(const std::string& name) : previous_(fs::current_path()) {
        const std::string folder = scratch::fresh_folder(name);
        fs::copy(kPack, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::current_path(folder);
        reset_asset_index();
    }
    ~InPackFolder() {
        reset_asset_index();
        fs::current_path(previous_);
    }

private:
    fs::path previous_;
};

// Frame "START" and frame "Level" create these sprite types at start.
constexpr int kCreatedAtStart[] = {2, 46, 67, 68, 86, 89, 102, 116, 117, 118, 119, 120, 121, 140, 141,
                                   161, 162, 172, 175, 190, 219, 220, 229, 230, 231, 232, 233, 234, 257};

TEST(DemoPack, ContentLoadsCleanlyAndShowsImagesOfThePack) {
    InPackFolder folder("content_folder");
    testing::internal::CaptureStdout();
    load_object_content();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the loader had something to say";

    const Reader r{pack_bytes()};
    for (const ObjectType& type : kObjectTypes) {
        if (!takes_content(type.kind)) continue;
        SCOPED_TRACE(std::string(type.name));
        const ObjectContent& content = object_content(type.id);
        EXPECT_FALSE(content.placeholder);
        std::vector<int> images;
        if (type.kind == ObjectKind::PatternBackdrop) {
            images.push_back(content.image_id);
        }
        for (const Animation& animation : content.animations) {
            for (const AnimationDirection& direction : animation.directions) {
                for (const AnimationFrame& frame : direction.frames) images.push_back(frame.image_id);
            }
        }
        ASSERT_FALSE(images.empty());
        for (int id : std::set<int>(images.begin(), images.end())) {
            ASSERT_GE(id, 0);
            ASSERT_LT(id, kImages);
            const ImageRecord record = read_image(r, id);
            EXPECT_GT(record.width, 0) << id;
            EXPECT_GT(record.height, 0) << id;
        }
        // Instances are drawn unscaled: the size is the first picture's;
        // but the crawler's body, which the game draws at twice its picture,
        // starts at that size.
        if (type.kind == ObjectKind::Sprite && type.width == 0) {
            const ImageRecord first = read_image(r, content.animations.front().directions.front().frames.front().image_id);
            const int scale = type.id == kCrawlerBodyList ? 2 : 1;
            EXPECT_EQ(content.width, scale * first.width);
            EXPECT_EQ(content.height, scale * first.height);
        }
    }
    for (int id : kCreatedAtStart) {
        EXPECT_EQ(object_type(id).kind, ObjectKind::Sprite) << id;
        const ObjectContent& content = object_content(id);
        ASSERT_FALSE(content.animations.empty()) << id;
        // The animation the creator asks for, or the first, exists.
        EXPECT_EQ(content.animations.front().name,
                  object_type(id).first_animation.empty() ? "Default" : std::string(object_type(id).first_animation));
    }
}

// Every animation the game's code selects or names in a spawn string is in
// the pack, on the type it goes to (on each type the file makes or lists
// where the file does not show which): one missing is logged ("Sprite: type
// 220 has no animation Checkpoint2") and shows nothing where the player
// meets it. The scan must see the names that reach a selection through a
// list variable, a helper's parameters, a table, an array or a drawn number.
TEST(DemoPack, HoldsEveryAnimationTheCodeSelects) {
    InPackFolder folder("selected_folder");
    testing::internal::CaptureStdout();
    load_object_content();
    testing::internal::GetCapturedStdout();
    const tools::AnimationScan scan =
        tools::scan_animation_uses(fs::path(build_paths::path("BRASSWRIGHT_GAME_SOURCES")));
    std::set<std::string> seen;
    for (const tools::AnimationUse& use : scan.uses) {
        seen.insert(use.type + " " + use.animation);
        const auto type = std::find_if(std::begin(kObjectTypes), std::end(kObjectTypes),
                                       [&](const ObjectType& t) { return t.name == use.type; });
        ASSERT_NE(type, std::end(kObjectTypes)) << use.type;
        if (type->kind != ObjectKind::Sprite) continue;
        const std::vector<Animation>& animations = object_content(type->id).animations;
        EXPECT_TRUE(std::any_of(animations.begin(), animations.end(),
                                [&](const Animation& a) { return a.name == use.animation; }))
            << use.file << ":" << use.line << ": type " << type->id << " (" << use.type << ") has no animation \""
            << use.animation << "\"";
    }
    // Names only one way reaches: a spawn string (level/overkill_quads.cpp),
    // a list variable's lambda (hud/area_notices.cpp), a helper's
    // parameters (show_animation, called in tower_mountain/tower_crawlers.cpp)
    // and a drawn number (level_objects/falling_bombs.cpp).
    for (const char* expected : {"Effects Overstun", "Object220 Checkpoint2", "Object1 Walk", "Effects Goop 4"}) {
        EXPECT_TRUE(seen.contains(expected)) << "the scan missed " << expected;
    }
}

// The menus show their items and number displays at twice their pictures'
// size, at the places the game gives them in a 1280-pixel view.
TEST(DemoPack, MenuPicturesFitWhereTheMenusShowThem) {
    InPackFolder folder("menu_fit_folder");
    testing::internal::CaptureStdout();
    load_object_content();
    testing::internal::GetCapturedStdout();
    const Reader r{pack_bytes()};
    const auto picture = [&](int type, const std::string& animation, int frame) {
        for (const Animation& a : object_content(type).animations) {
            if (a.name == animation) return read_image(r, a.directions.front().frames.at(frame - 1).image_id);
        }
        ADD_FAILURE() << "type " << type << " has no animation " << animation;
        return ImageRecord{};
    };
    constexpr int kViewWidth = 1280;

    // The yes/no box stops 748 (save slots) or 758 (pause tabs) right of the
    // view's edge; its answers hang 174 and 248 right of its point, 46 below.
    const ImageRecord box = picture(220, "LastInterface", 24);
    for (int stop : {748, 758}) {
        SCOPED_TRACE(stop);
        const int left = stop - 2 * box.hotspot_x;
        const int right = left + 2 * box.width;
        EXPECT_LE(right, kViewWidth) << "the box is cut off";
        for (int answer : {174, 248}) {
            EXPECT_GT(stop + answer, left);
            EXPECT_LT(stop + answer, right);
        }
        EXPECT_LT(46, 2 * (box.height - box.hotspot_y));
    }
    // The quit question shows no box round its answers (it hides the yes/no
    // box): each answer, greyed or chosen, has a frame of its own, an opaque
    // ring round its edge.
    const std::pair<const char*, int> answers[] = {{"Default", 9}, {"Default", 10}, {"Nope", 1}, {"Yep", 1}};
    for (const auto& [animation, frame] : answers) {
        SCOPED_TRACE(std::string(animation) + " " + std::to_string(frame));
        const ImageRecord answer = picture(212, animation, frame);
        ASSERT_TRUE(answer.intact);
        int open = 0;
        for (int y = 0; y < answer.height; ++y) {
            for (int x = 0; x < answer.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == answer.width - 1 || y == answer.height - 1;
                if (edge && answer.rgba[(static_cast<std::size_t>(y) * answer.width + x) * 4 + 3] != 255) ++open;
            }
        }
        EXPECT_EQ(open, 0) << "pixels of the edge that are not opaque";
    }

    // The play time's hours, minutes and seconds: two digits each, their
    // rightmost digit at the display's x, the displays a step apart; each
    // digit advances by its shown width less the display's overlap. Between
    // two displays stays room for a colon.
    struct Layout {
        const char* font;
        int step;
        int overlap;
    };
    for (const Layout& l : {Layout{"7", 42, -4}, Layout{"6", 36, -2}}) {
        SCOPED_TRACE(l.font);
        int widest = 0;
        for (int frame = 1; frame <= 10; ++frame) widest = std::max(widest, 2 * picture(34, l.font, frame).width);
        const int advance = widest - l.overlap;
        const int gap = l.step - advance - widest;
        EXPECT_GE(gap, 4) << "two-digit displays run into each other";
    }
}

// The language screen draws glyph g of a caption as frame g - 1 of animation
// "2" of the letter sprites.
TEST(DemoPack, LanguageScreenHasItsBackgroundAndCaptionGlyphs) {
    InPackFolder folder("language_folder");
    load_object_content();
    const ObjectContent& letters = object_content(163);
    const Animation* font = nullptr;
    for (const Animation& animation : letters.animations) {
        if (animation.name == "2") font = &animation;
    }
    ASSERT_NE(font, nullptr);
    const std::vector<AnimationFrame>& frames = font->directions.front().frames;
    const std::vector<int> captions[] = {{38, 79, 72, 77, 74, 84, 73},
                                         {37, 70, 86, 85, 84, 68, 73},
                                         {39, 83, 66, 79, 151, 66, 74, 84},
                                         {38, 84, 81, 66, 139, 80, 77},
                                         {864, 902, 1364}};
    const Reader r{pack_bytes()};
    for (const std::vector<int>& caption : captions) {
        for (int glyph : caption) {
            ASSERT_LE(static_cast<std::size_t>(glyph), frames.size()) << glyph;
            const ImageRecord record = read_image(r, frames[static_cast<std::size_t>(glyph - 1)].image_id);
            EXPECT_GT(record.width, 0) << glyph;
        }
    }
    auto glyph_image = [&](int glyph) { return read_image(r, frames[static_cast<std::size_t>(glyph - 1)].image_id); };
    // English reads as its letters: glyph g is the character g + 31.
    EXPECT_NE(glyph_image(38).rgba, glyph_image(79).rgba);
    // The Japanese name has pictures of its own, not the box of the glyphs
    // the font does not draw.
    const ImageRecord box = glyph_image(156);
    for (int glyph : {864, 902, 1364}) {
        EXPECT_NE(glyph_image(glyph).rgba, box.rgba) << glyph;
    }
    EXPECT_NE(glyph_image(864).rgba, glyph_image(902).rgba);
    // The cedilla of "ç" hangs right under its "c", as a descender does.
    auto lowest_row = [](const ImageRecord& image) {
        int lowest = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3] != 0) lowest = y;
            }
        }
        return lowest;
    };
    const int c_bottom = lowest_row(glyph_image(68));
    const int cedilla_bottom = lowest_row(glyph_image(151));
    const int g_bottom = lowest_row(glyph_image(72));  // "g" descends
    EXPECT_GT(cedilla_bottom, c_bottom);
    EXPECT_LE(cedilla_bottom, g_bottom);

    int width = 0, height = 0, channels = 0;
    stbi_uc* background = stbi_load("data/lang/bg.png", &width, &height, &channels, 4);
    ASSERT_NE(background, nullptr);
    stbi_image_free(background);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

TEST(DemoPack, SoundBankDecodesEverySoundAndFindsTheMusicByName) {
    InPackFolder folder("sound_folder");
    testing::internal::CaptureStdout();
    read_sound_bank();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said.find("Could not"), std::string::npos) << said;
    EXPECT_EQ(said.find("WAV:"), std::string::npos) << said;
    EXPECT_EQ(said.find("stb_vorbis"), std::string::npos) << said;
    const tools::PackContents& expected = manifest();
    for (int index = 0; index < kSoundBankSize; ++index) {
        SCOPED_TRACE("sound " + std::to_string(index));
        Sound* sound = AudioManager::sounds[index];
        if (!expected.sounds.count(index)) {
            EXPECT_EQ(sound, nullptr);
            continue;
        }
        auto* memory = dynamic_cast<MemorySound*>(sound);
        ASSERT_NE(memory, nullptr) << "the demo's sounds are small enough to be held in memory";
        EXPECT_NE(memory->sample.samples, nullptr);
        EXPECT_GT(memory->sample.count, 0u);
        EXPECT_GT(memory->sample.sample_rate, 0u);
    }
    // Track t of the game's music table is the t-th name of the music
    // folder: the area tune for track 23 (area music entry 1, which the demo
    // area plays), the title tune for the others, among them the title's
    // tracks 61 and 62.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("data/music")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 62u);
    std::set<int> tunes;
    for (std::size_t track = 1; track <= names.size(); ++track) {
        const int music = get_music_index(names[track - 1]);
        SCOPED_TRACE(names[track - 1]);
        ASSERT_GE(music, 132);
        ASSERT_NE(AudioManager::sounds[music], nullptr);
        EXPECT_EQ(expected.sounds.at(music).type, tools::SoundType::OggVorbis);
        tunes.insert(music);
    }
    EXPECT_EQ(tunes.size(), 2u);
    EXPECT_NE(get_music_index(names[22]), get_music_index(names[60]));
    EXPECT_EQ(get_music_index(names[60]), get_music_index(names[61]));
    clear_sound_bank();
}

// The dialogue tables, one per language: one row per line id with the
// speaker, the text and the commands, every cell a text of glyph numbers.
// The menus' lines say what they do, in the table's language; the title
// menus name lines up to 4175.
TEST(DemoPack, DialogueTablesHoldTheMenuTextsInEveryLanguage) {
    struct Line {
        const char* table;
        int id;
        std::string glyphs;
    };
    const Line lines[] = {
        // "Load game": a character is its code minus 31, the space glyph 2.
        {"dia", 3817, "45|80|66|69|2|72|66|78|70"},
        {"dia", 3818, "47|70|88|2|72|66|78|70"},                // New game
        {"dia", 100, "45|74|79|70|2|18|17|17"},                 // Line 100
        {"diager", 3828, "59|86|83|148|68|76"},                 // Zurück
        {"diafra", 3833, "49|77|70|74|79|2|97|68|83|66|79"},     // Plein écran
        {"diaspa", 3828, "34|85|83|129|84"},                    // Atrás
        {"diaspa", 3841, "52|100"},                             // Sí
        {"diajap", 3818, "47|70|88|2|72|66|78|70"},
        // Shown over a paused game: every letter at once.
        {"dia", 3559, "{pace0.00}|50|86|74|85"},  // Quit
        // Two lines: the line feed is the typer's line break item.
        {"dia", 4153,
         "{pace0.00}|50|86|74|85|2|85|73|70|2|72|66|78|70|32|{new}|58|80|86|2|83|70|85|86|83|79|2|85|80|2|85|73|70|2|85|"
         "74|85|77|70|2|84|68|83|70|70|79|15"},  // Quit the game? / You return to the title screen.
    };
    for (const char* table : {"dia", "diager", "diafra", "diaspa", "diajap"}) {
        SCOPED_TRACE(table);
        Array rows(0, 0, 0);
        rows.load(kPack + "/data/" + table, kMaxDialogueTableBytes);
        ASSERT_GE(rows.x_size, 4175);
        ASSERT_EQ(rows.y_size, 3);
        for (int id = 1; id <= rows.x_size; ++id) {
            for (int column = 1; column <= 3; ++column) {
                ASSERT_TRUE(rows.get_2d(id, column).is_string()) << id << ", " << column;
            }
            ASSERT_FALSE(rows.get_2d(id, 2).text().empty()) << id;
        }
        for (const Line& line : lines) {
            if (std::string(line.table) == table) {
                EXPECT_EQ(rows.get_2d(line.id, 2).text(), line.glyphs) << line.id;
            }
        }
    }
}

// The demo area, as the build made it from content/demo/areas/: where a new
// game's cave leads (area "blocky", room "11+"), at least four rooms that
// join on the map or through doors, and what a new game meets in them. More
// rooms and enemies are welcome.
TEST(DemoPack, DemoAreaHoldsWhatANewGameNeeds) {
    const std::string folder = kPack + "/data/lvl/blocky/";
    std::map<std::string, std::unique_ptr<Array>> rooms;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "map.file") continue;
        ASSERT_EQ(entry.path().extension(), ".lvl") << name;
        auto room = std::make_unique<Array>(0, 0, 0);
        room->load(folder + name, kMaxRoomFileBytes);
        ASSERT_GT(room->y_size, 2) << name;
        rooms[entry.path().stem().string()] = std::move(room);
    }
    ASSERT_GE(rooms.size(), 4u);
    ASSERT_TRUE(rooms.count("11+"));

    // Rows by what they place: kind (column 10), sub-kind (9), code (8).
    struct Row {
        std::string room;
        double x, y, width, height;
        double kind;
        std::string sub;
        double code;
        std::string params;
    };
    std::vector<Row> rows;
    for (const auto& [id, room] : rooms) {
        for (int y = 3; y <= room->y_size; ++y) {
            auto number = [&room = room, y](int column) { return room->get_2d(column, y).get_number(); };
            rows.push_back({id, number(1), number(2), number(3), number(4), number(10), room->get_2d(9, y).text(),
                            number(8), room->get_2d(12, y).text()});
        }
    }
    auto count = [&rows](auto&& test) { return std::count_if(rows.begin(), rows.end(), test); };
    auto marker = [](const Row& r, const std::string& command) {
        return r.kind == 3 && r.code == 1 && r.params.rfind(command, 0) == 0;
    };
    EXPECT_EQ(count([&](const Row& r) { return r.room == "11+" && marker(r, "1") && r.params == "1"; }), 1)
        << "the player's start";
    EXPECT_EQ(count([&](const Row& r) { return r.room == "11+" && marker(r, "300,"); }), 1) << "the area music";
    EXPECT_GE(count([](const Row& r) { return r.kind == 3 && r.sub == "1" && r.code == 12; }), 1) << "a save statue";
    EXPECT_GE(count([](const Row& r) { return r.kind == 3 && r.sub == "1" && (r.code == 13 || r.code == 10); }), 1)
        << "a chest or a key";
    std::set<double> enemies;
    for (const Row& r : rows) {
        if (r.kind == 2) enemies.insert(r.code);
    }
    EXPECT_GE(enemies.size(), 2u);

    // Every room stands on solid ground; every door leads to a room of the
    // area whose door has the same number, so the player comes back out.
    for (const auto& [id, room] : rooms) {
        EXPECT_GE(count([&id = id](const Row& r) { return r.room == id && r.kind == 1 && r.sub == "a" && r.code == 1; }), 1)
            << id;
    }
    int doors = 0;
    for (const Row& door : rows) {
        if (door.kind != 3 || door.sub != "2") continue;
        ++doors;
        std::vector<std::string> tokens;
        std::stringstream transition(door.params);
        for (std::string token; std::getline(transition, token, ',');) tokens.push_back(token);
        ASSERT_GE(tokens.size(), 5u) << door.params;
        EXPECT_EQ(tokens[1], "blocky");
        ASSERT_TRUE(rooms.count(tokens[2])) << door.params;
        EXPECT_EQ(count([&](const Row& r) {
                      return r.room == tokens[2] && r.kind == 3 && r.sub == "2" && r.params.rfind(tokens[0] + ",", 0) == 0;
                  }),
                  1)
            << door.params;
    }
    EXPECT_GE(doors, 2);

    // Walking off a side leads into the room that holds the map cell beyond
    // it (cell c of a room lies at map x - 1 + c mod 15, map y + c / 15); a side
    // with no room beyond has a wall.
    std::map<std::pair<int, int>, std::string> cells;
    for (const auto& [id, room] : rooms) {
        std::stringstream list(room->get_2d(6, 1).text());
        for (std::string cell; std::getline(list, cell, ',');) {
            const int c = std::stoi(cell);
            cells[{c % 15 - 1 + static_cast<int>(room->get_2d(4, 1).get_number()),
                   c / 15 + static_cast<int>(room->get_2d(5, 1).get_number())}] = id;
        }
    }
    for (const auto& [id, room] : rooms) {
        const int map_x = static_cast<int>(room->get_2d(4, 1).get_number());
        const int map_y = static_cast<int>(room->get_2d(5, 1).get_number());
        const double width = room->get_2d(2, 1).get_number() * 1280;
        const bool left_open = cells.count({map_x - 1, map_y}) != 0;
        const bool right_open = cells.count({map_x + static_cast<int>(width / 1280), map_y}) != 0;
        auto walled = [&count, &id = id](double edge) {
            return count([&](const Row& r) {
                       return r.room == id && r.kind == 1 && r.sub == "a" && r.code == 1 && r.x <= edge &&
                              r.x + r.width >= edge && r.y <= 0 && r.height >= 600;
                   }) > 0;
        };
        EXPECT_TRUE(left_open || walled(0)) << id << " left";
        EXPECT_TRUE(right_open || walled(width)) << id << " right";
    }
}

// The maker run on game sources of a few lines: the player's sprite asked
// for an animation the pack draws makes a pack; asked for one it does not
// draw (or the type it also draws, the legs' overlay) fails the build with
// the file and line of the call.
TEST(DemoPackMaker, FailsOnAnAnimationTheCodeSelectsThatThePackDoesNotDraw) {
    struct Case {
        const char* code;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"void a(Frames& frames) { player_sprite(frames).set_animation(\"Wrench Spin\"); }\n", 0, ""},
        {"void a(Frames& frames) {\n    player_sprite(frames).set_animation(\"Juggle\");\n}\n", 1,
         "events/code.cpp:2: type 116 (Robin) selects animation \"Juggle\", which the demo pack does not draw"},
        {"void a(Frames& frames) { first_sprite(frames, kOverlay140List).set_animation(\"Cartwheel\"); }\n", 1,
         "events/code.cpp:1: type 140 (Object140) selects animation \"Cartwheel\", which the demo pack does not draw"},
    };
    for (const Case& c : cases) {
        const std::string folder = scratch::fresh_folder("demo_pack_maker_check");
        std::filesystem::create_directories(folder + "/game/events");
        scratch::write_bytes(folder + "/game/values.h", "inline constexpr int kOverlay140List = type_list(\"Object140\");\n");
        scratch::write_bytes(folder + "/game/events/code.cpp", c.code);
        const std::string said = folder + "/said.txt";
        const std::string command = build_paths::path("BRASSWRIGHT_DEMO_MAKER") + " " +
                                    build_paths::path("BRASSWRIGHT_DEMO_SHADERS") + " " + folder + "/work " + folder +
                                    "/pack " + folder + "/game 2>" + said;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.code;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.code << scratch::read_bytes(said);
        if (c.status != 0) {
            EXPECT_NE(scratch::read_bytes(said).find(c.said), std::string::npos) << scratch::read_bytes(said);
        }
    }
}

}  // namespace demo_pack_test
