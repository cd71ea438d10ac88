// Effects drawn on Mesa with shaders from a pack (tests/fixtures/packs/
// effects.manifest) and compared pixel by pixel: the plain shader, parameter
// uploads shown by probe shaders, blend presets and their restore, the
// background copy, effects applied plain, effect 27, the texture parameter,
// and shader records that lie about their sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "render/effects.h"
#include "renderer_test_support.h"
#include "support/build_paths.h"
#include "support/scratch_files.h"
#include "tests/fixtures/image_records.h"
#include "tools/shader_assembler.h"

namespace effects_draw_test {

using d3d9::D3DCOLOR;
using renderer_test::read;
using renderer_test::read_pixel;

constexpr D3DCOLOR kBackground = 0xffc86432u;  // (200, 100, 50)

int channel(D3DCOLOR c, int shift) { return static_cast<int>((c >> shift) & 0xff); }

// Colours equal within one step per channel (rounding of the blend unit);
// alpha is not compared.
::testing::AssertionResult near_rgb(D3DCOLOR got, int r, int g, int b) {
    const int want[3] = {r, g, b};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(channel(got, 16 - 8 * k) - want[k]) > 1) {
            char text[96];
            std::snprintf(text, sizeof text, "got %08X, want rgb (%d, %d, %d)", got, r, g, b);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class Effects : public renderer_test::RendererTest {
protected:
    void SetUp() override {
        reset_asset_index();
        reset_images();
    }
    void TearDown() override {
        for (FrameObject* o : objects_) {
            o->dispose();
        }
        effect_active = 0;
        renderer_test::RendererTest::TearDown();
        reset_asset_index();
    }

    // The pack first: the renderer's start loads the plain shader from it.
    void start_with_pack(const char* pack = "effects") {
        test_images::copy_fixture_pack(pack);
        start_drawing();
    }
    void start_drawing() {
        start();
        begin();
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, kBackground, 0.0f, 0);
    }

    // An instance with a box at (x, y) of w x h and a parameter table.
    FrameObject* instance(int x, int y, int w, int h) {
        FrameObject* o = create_in_pool<FrameObject>(x, y, 1);
        o->width = w;
        o->height = h;
        o->effect_params = alloc_effect_params();
        objects_.push_back(o);
        return o;
    }

    // One quad over (x1, y1) .. (x2, y2) drawn with the effect, as an
    // instance's draw does it.
    void draw(int effect_id, FrameObject* object, int width, int height, int x1, int y1, int x2, int y2, Color color,
              int slot = 0) {
        effect_active = effect_id;
        set_effect(effect_id, object, width, height);
        draw_rect(x1, y1, x2, y2, color, slot);
        effect_active = 0;
    }

    D3DCOLOR pixel(int x, int y) {
        renderer.device->EndScene();
        const D3DCOLOR c = read_pixel(game_surface(), x, y);
        renderer.device->BeginScene();
        return c;
    }

    std::vector<FrameObject*> objects_;
    test_images::ScratchFolder folder;
};

// Outside effects every quad goes through the plain shader of the pack:
// texture times vertex colour, alpha blended.
TEST_F(Effects, PlainShaderFromThePackDrawsTextureTimesColour) {
    start_with_pack();
    const Shader& plain = shader_for_asset(kPlainShader);
    EXPECT_TRUE(plain.loaded);
    EXPECT_NE(plain.pixel_shader, nullptr);
    EXPECT_NE(plain.vertex_shader, nullptr);
    EXPECT_EQ(current_shader, &plain);
    const std::vector<std::uint8_t> rgba = {255, 128, 0, 255, 40, 80, 120, 255};
    const int slot = create_texture(rgba.data(), 2, 1);
    draw_rect(10, 10, 12, 11, Color{128, 255, 255, 255}, slot);
    EXPECT_TRUE(near_rgb(pixel(10, 10), 128, 128, 0));
    EXPECT_TRUE(near_rgb(pixel(11, 10), 20, 80, 120));
    draw_rect(20, 10, 21, 11, Color{0, 0, 255, 128}, 0);
    EXPECT_TRUE(near_rgb(pixel(20, 10), 100, 50, 153));
}

// Numbers go up as floats, integers truncated toward zero; the probe shows
// "fCoeff" in red and "iR", "iG" as value / 8 + 0.5 in green and blue.
TEST_F(Effects, NumberAndIntegerParametersAreUploadedByName) {
    start_with_pack();
    struct Case {
        bool set;
        double coeff, ir, ig;
        int r, g, b;
    };
    const Case cases[] = {
        {true, 0.2, 2.9, -2.9, 51, 191, 64},   // 2.9 -> 2, -2.9 -> -2
        {true, 1.0, -0.5, 0.99, 255, 128, 128},
        {false, 0, 0, 0, 0, 128, 128},          // never set: 0
    };
    int x = 10;
    for (const Case& c : cases) {
        FrameObject* o = instance(x, 10, 4, 4);
        if (c.set) {
            o->effect_params->set(106, c.coeff);
            o->effect_params->set(67, c.ir);
            o->effect_params->set(57, c.ig);
        }
        draw(6, o, 4, 4, x, 10, x + 4, 14, Color::white());
        EXPECT_TRUE(near_rgb(pixel(x + 1, 11), c.r, c.g, c.b)) << c.coeff;
        x += 10;
    }
    // A layer's effect has no object, so no table: everything uploads 0.
    draw(6, nullptr, 0, 0, x, 10, x + 4, 14, Color::white());
    EXPECT_TRUE(near_rgb(pixel(x + 1, 11), 0, 128, 128));
}

// A colour parameter is a packed colour (red in the lowest byte) kept as a
// number, uploaded as four channels over 255.
TEST_F(Effects, ColourParametersAreUnpackedRedFirst) {
    start_with_pack();
    struct Case {
        double value;
        int r, g, b;
    };
    const Case cases[] = {
        {8388863.0, 255, 0, 128},     // 0x8000FF
        {-16777206.0, 10, 0, 0},       // 0xff00000a, as colour channels are stored
        {0x00123456, 0x56, 0x34, 0x12},
    };
    int x = 10;
    for (const Case& c : cases) {
        FrameObject* o = instance(x, 30, 4, 4);
        o->effect_params->set(11, c.value);  // "r" of effect 33
        draw(33, o, 4, 4, x, 30, x + 4, 34, Color::white());
        EXPECT_TRUE(near_rgb(pixel(x + 1, 31), c.r, c.g, c.b)) << c.value;
        x += 10;
    }
    // Effect 4: the alpha of "color" in red; "texture_size" (1 / 4, 1 / 8)
    // in green and blue.
    FrameObject* o = instance(x, 30, 4, 8);
    o->effect_params->set(75, 1073741824.0);  // alpha 0x40
    draw(4, o, 4, 8, x, 30, x + 4, 38, Color::white());
    EXPECT_TRUE(near_rgb(pixel(x + 1, 31), 64, 64, 32));
}

// The presets of the plain effects, each over the background (200, 100, 50)
// with the colour (100, 50, 250) at alpha 128.
TEST_F(Effects, BlendPresetsCombineWithThePictureBehind) {
    start_with_pack();
    const double a = 128.0 / 255.0;
    const double src[3] = {100, 50, 250};
    const double dst[3] = {200, 100, 50};
    struct Case {
        int effect;
        const char* name;
    };
    const Case cases[] = {{31, "add"},           {44, "subtract"}, {45, "subtract one"},
                          {46, "multiply"},      {19, "darken"},   {50, "premultiplied"}};
    int x = 10;
    FrameObject* o = instance(0, 0, 4, 4);
    for (const Case& c : cases) {
        draw(c.effect, o, 4, 4, x, 50, x + 4, 54, Color{100, 50, 250, 128});
        int want[3];
        for (int k = 0; k < 3; ++k) {
            const double s = src[k] / 255.0;
            const double d = dst[k] / 255.0;
            double v = 0;
            switch (c.effect) {
                case 31: v = s * a + d; break;
                case 44: v = d - s * a; break;
                case 45: v = d - s; break;
                case 46: v = d * s; break;
                case 19: v = d - d * s; break;
                case 50: v = s + d * (1 - a); break;
            }
            want[k] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
        }
        EXPECT_TRUE(near_rgb(pixel(x + 1, 51), want[0], want[1], want[2])) << c.name;
        x += 10;
    }
    // The next quad outside an effect is blended as usual again.
    draw_rect(x, 50, x + 4, 54, Color{100, 50, 250, 128}, 0);
    EXPECT_TRUE(near_rgb(pixel(x + 1, 51), 150, 75, 150));
    EXPECT_EQ(blend_mode, 0);
}

// Effect 7 adds; effect 1 on the next instance blends as usual again.
TEST_F(Effects, NextEffectRestoresWhatTheLastOneChanged) {
    start_with_pack();
    FrameObject* o = instance(10, 70, 4, 4);
    o->effect_params->set(106, 0.2);  // the probe draws (51, 128, 128) opaque
    draw(7, o, 4, 4, 10, 70, 14, 74, Color::white());
    EXPECT_EQ(blend_mode, 1);
    EXPECT_TRUE(near_rgb(pixel(11, 71), 251, 228, 178));
    draw(1, o, 4, 4, 20, 70, 24, 74, Color{0, 0, 255, 128});
    EXPECT_EQ(blend_mode, 0);
    EXPECT_TRUE(near_rgb(pixel(21, 71), 100, 50, 153));
    // A subtracting preset changes the operations too; the restore puts them back.
    draw(44, o, 4, 4, 30, 70, 34, 74, Color::white());
    EXPECT_EQ(blend_mode, 2);
    draw(1, o, 4, 4, 40, 70, 44, 74, Color{0, 0, 255, 128});
    EXPECT_TRUE(near_rgb(pixel(41, 71), 100, 50, 153));
}

// Effect 13 reads the picture behind the instance's box: the difference
// shader shows |background - colour| in every pixel, so the copy must line
// up with the box exactly.
TEST_F(Effects, BackgroundCopyLinesUpWithTheInstanceBox) {
    start_with_pack();
    draw_rect(0, 100, 20, 120, Color{200, 0, 0, 255}, 0);
    draw_rect(20, 100, 40, 120, Color{0, 0, 200, 255}, 0);
    FrameObject* o = instance(10, 105, 20, 10);
    draw(13, o, 20, 10, 10, 105, 30, 115, Color{50, 100, 150, 255});
    renderer.device->EndScene();
    const std::vector<D3DCOLOR> got = read(game_surface(), 9, 104, 31, 116);
    for (int y = 104; y < 116; ++y) {
        for (int x = 9; x < 31; ++x) {
            const D3DCOLOR c = got[static_cast<std::size_t>((y - 104) * 22 + (x - 9))];
            const bool inside = x >= 10 && x < 30 && y >= 105 && y < 115;
            const bool left = x < 20;
            const int want_r = inside ? (left ? 150 : 50) : (left ? 200 : 0);
            const int want_b = inside ? (left ? 150 : 50) : (left ? 0 : 200);
            EXPECT_TRUE(near_rgb(c, want_r, inside ? 100 : 0, want_b)) << x << "," << y;
        }
    }
}

// Plain effects take no object: no background is captured and the
// instance's parameters are not read.
TEST_F(Effects, PlainEffectsIgnoreTheInstance) {
    start_with_pack();
    FrameObject* o = instance(-5, 130, 20, 10);
    for (int id : {19, 31, 44, 45, 46, 48, 49, 50}) {
        renderer.staging_quad[0].u2 = 0.25f;
        set_effect(id, o, 20, 10);
        EXPECT_EQ(renderer.background_width, 1) << id;
        EXPECT_EQ(renderer.background_height, 1) << id;
        EXPECT_EQ(renderer.staging_quad[0].u2, 0.25f) << id;
    }
    // An effect with the flag copies the box (cut to the picture widened by
    // a pixel) and points the second coordinates at the box inside the copy.
    set_effect(13, o, 20, 10);
    EXPECT_EQ(renderer.background_width, 16);
    EXPECT_EQ(renderer.background_height, 10);
    EXPECT_FLOAT_EQ(renderer.staging_quad[0].u2, -0.25f);
    EXPECT_FLOAT_EQ(renderer.staging_quad[2].u2, 1.0f);
    EXPECT_FLOAT_EQ(renderer.staging_quad[4].v2, 1.0f);
    // A layer's effect (no object) copies the whole picture.
    set_effect(13, nullptr, 0, 0);
    EXPECT_EQ(renderer.background_width, 1280);
    EXPECT_EQ(renderer.background_height, 720);
}

// Effect 27, 0 and ids outside 1..50 restore the blending and change nothing
// else: the last shader stays current and draws as before.
TEST_F(Effects, EffectTwentySevenKeepsTheCurrentShader) {
    start_with_pack();
    FrameObject* o = instance(10, 150, 4, 4);
    o->effect_params->set(127, 255.0);  // "fC" red
    o->effect_params->set(45, 1.0);     // "fFade": all tint
    draw(12, o, 4, 4, 10, 150, 14, 154, Color::white());
    const Shader* tint = current_shader;
    EXPECT_EQ(tint, &shader_for_asset(17));
    EXPECT_TRUE(near_rgb(pixel(11, 151), 255, 0, 0));
    int x = 20;
    for (int id : {27, 51, -4}) {
        draw(31, o, 4, 4, x, 150, x + 4, 154, Color::white());  // leaves blend_mode 1 and the plain shader
        draw(12, o, 4, 4, x, 150, x + 4, 154, Color::white());
        draw(id, o, 4, 4, x, 150, x + 4, 154, Color{0, 0, 255, 255});
        EXPECT_EQ(current_shader, tint) << id;
        EXPECT_EQ(blend_mode, 0) << id;
        EXPECT_TRUE(near_rgb(pixel(x + 1, 151), 255, 0, 0)) << id;
        x += 10;
    }
    // Id 0 alike (its draws go without an effect, so only the switch is seen).
    draw(31, o, 4, 4, x, 150, x + 4, 154, Color::white());
    draw(12, o, 4, 4, x, 150, x + 4, 154, Color::white());
    set_effect(0, o, 4, 4);
    EXPECT_EQ(current_shader, tint);
    EXPECT_EQ(blend_mode, 0);
}

// The texture parameter names a texture slot: the pattern multiplies the
// image. A slot outside the table (or never set) is the white texture.
TEST_F(Effects, TextureParameterOutsideTheTableDrawsWhite) {
    start_with_pack();
    const std::uint8_t pattern[4] = {0, 128, 255, 255};
    const int slot = create_texture(pattern, 1, 1);
    struct Case {
        bool set;
        double value;
        int r, g, b;
    };
    const Case cases[] = {
        {true, static_cast<double>(slot), 0, 100, 200},
        {true, 25000.0, 200, 200, 200},
        {true, 4294967295.0, 200, 200, 200},
        {true, -1.0, 200, 200, 200},
        {true, std::nan(""), 200, 200, 200},
        {false, 0, 200, 200, 200},
    };
    int x = 10;
    for (const Case& c : cases) {
        FrameObject* o = instance(x, 170, 4, 4);
        o->effect_params->set(230, 4.0);  // "width"
        o->effect_params->set(146, 4.0);  // "height"
        o->effect_params->set(25, 1.0);   // "alpha"
        if (c.set) {
            o->effect_params->set(142, c.value);
        }
        draw(29, o, 4, 4, x, 170, x + 4, 174, Color{200, 200, 200, 255});
        EXPECT_TRUE(near_rgb(pixel(x + 1, 171), c.r, c.g, c.b)) << c.value;
        x += 10;
    }
}

std::vector<std::uint32_t> assemble_file(const std::string& name) {
    const std::string source = scratch::read_bytes(fixtures_dir() + "/shaders/" + name);
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(source, tokens, error)) << error;
    return tokens;
}

// One program of a shader record: its declared size, then its tokens.
void put_program(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& tokens,
                 std::int64_t declared = -1) {
    test_assets::put_u32(out, declared >= 0 ? static_cast<std::uint32_t>(declared)
                                            : static_cast<std::uint32_t>(tokens.size() * 4));
    for (std::uint32_t t : tokens) {
        test_assets::put_u32(out, t);
    }
}

// Shader records are read within the file, and a program is created only
// when its end lies within the bytes read; otherwise the stage is the
// device's built-in one, which draws the texture times the colour too.
TEST_F(Effects, ShaderRecordsThatLieAboutTheirSizesAreReadWithinTheFile) {
    const auto vs = assemble_file("quad.vsh");
    const auto ps = assemble_file("plain.psh");
    auto ps_without_end = ps;
    ps_without_end.back() = 0;
    auto ps_bad_table = ps;
    ps_bad_table[3] = 27;  // the table's Size field
    struct Case {
        const char* what;
        std::vector<std::uint8_t> record;
        bool vertex;
        bool pixel;
        bool constants;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, bool vertex, bool pixel, bool constants, auto fill) {
        Case c{what, {}, vertex, pixel, constants};
        fill(c.record);
        cases.push_back(std::move(c));
    };
    add("whole", true, true, true, [&](auto& r) { put_program(r, vs); put_program(r, ps); });
    add("pixel program without its end", true, false, false,
        [&](auto& r) { put_program(r, vs); put_program(r, ps_without_end); });
    add("vertex size past the file", false, false, false,
        [&](auto& r) { put_program(r, vs, 0xfffffff0); put_program(r, ps); });
    add("vertex size not whole tokens", false, true, true, [&](auto& r) {
        put_program(r, vs, static_cast<std::int64_t>(vs.size() * 4 + 2));
        r.push_back(0);
        r.push_back(0);
        put_program(r, ps);
    });
    add("damaged constant table", true, true, false,
        [&](auto& r) { put_program(r, vs); put_program(r, ps_bad_table); });
    add("empty programs", false, false, false, [&](auto& r) { put_program(r, {}); put_program(r, {}); });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_assets::AssetPack pack;
        pack.records[kAssetKindShader][kPlainShader] = c.record;
        ASSERT_TRUE(pack.write());
        start_drawing();
        const Shader& plain = shader_for_asset(kPlainShader);
        EXPECT_EQ(plain.vertex_shader != nullptr, c.vertex);
        EXPECT_EQ(plain.pixel_shader != nullptr, c.pixel);
        EXPECT_EQ(shader_constants.find("texture"), c.constants ? 0 : -1);
        EXPECT_EQ(plain.texture_register, 0);
        const std::uint8_t rgba[4] = {255, 128, 0, 255};
        const int slot = create_texture(rgba, 1, 1);
        draw_rect(10, 10, 11, 11, Color{128, 255, 255, 255}, slot);
        EXPECT_TRUE(near_rgb(pixel(10, 10), 128, 128, 0));
        renderer.device->EndScene();
        shutdown_platform();
        reset_asset_index();
    }
}

}  // namespace effects_draw_test
