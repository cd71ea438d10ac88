// Quads, images and the fade overlay, read back from the game target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/image.h"
#include "renderer_test_support.h"

namespace renderer_quads_test {

using namespace renderer_test;
using d3d9::D3DCOLOR;

constexpr D3DCOLOR kBlack = 0xff000000u;
constexpr D3DCOLOR kRed = 0xffff0000u;
constexpr D3DCOLOR kGreen = 0xff00ff00u;
constexpr D3DCOLOR kBlue = 0xff0000ffu;

class Quads : public RendererTest {
protected:
    void SetUp() override {
        start();
        begin();
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, kBlack, 0.0f, 0);
    }
    void TearDown() override {
        end();
        RendererTest::TearDown();
    }

    // One character per pixel of (x1, y1) .. (x2, y2), a row per line:
    // R, G, B for those colours, '.' for black, '?' for anything else.
    std::string picture(int x1, int y1, int x2, int y2) {
        const std::vector<D3DCOLOR> pixels = read(game_surface(), x1, y1, x2, y2);
        std::string out;
        for (int y = 0; y < y2 - y1; ++y) {
            for (int x = 0; x < x2 - x1; ++x) {
                const D3DCOLOR c = pixels[static_cast<std::size_t>(y * (x2 - x1) + x)];
                out += c == kRed ? 'R' : c == kGreen ? 'G' : c == kBlue ? 'B' : c == kBlack ? '.' : '?';
            }
            out += '\n';
        }
        return out;
    }

    // An image of the given size whose left half is red and right half green,
    // with pixel (0, 0) blue when `mark_corner`.
    Image image(int w, int h, int hotspot_x, int hotspot_y, bool mark_corner = false) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool corner = mark_corner && x == 0 && y == 0;
                const bool left = x < w / 2;
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(!corner && left ? 255 : 0),
                                             static_cast<std::uint8_t>(!corner && !left ? 255 : 0),
                                             static_cast<std::uint8_t>(corner ? 255 : 0), 255});
            }
        }
        Image result(1);
        result.width = static_cast<std::int16_t>(w);
        result.height = static_cast<std::int16_t>(h);
        result.hotspot_x = static_cast<std::int16_t>(hotspot_x);
        result.hotspot_y = static_cast<std::int16_t>(hotspot_y);
        result.texture_slot = create_texture(pixels.data(), w, h);
        set_texture_filter(result.texture_slot, kTextureFilterPoint);
        return result;
    }
};

TEST_F(Quads, UnrotatedImageCoversItsRectangleFromTheHotspot) {
    Image im = image(6, 4, 1, 2);
    im.draw(10, 10, Color::white(), 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(picture(8, 7, 16, 13),
              "........\n"
              ".RRRGGG.\n"
              ".RRRGGG.\n"
              ".RRRGGG.\n"
              ".RRRGGG.\n"
              "........\n");
}

TEST_F(Quads, QuarterTurnIsCounterClockwiseAboutTheHotspot) {
    Image im = image(4, 2, 0, 0);
    im.draw(20, 20, Color::white(), 90.0f, 1.0f, 1.0f);
    EXPECT_EQ(picture(19, 15, 23, 21),
              "....\n"
              ".GG.\n"
              ".GG.\n"
              ".RR.\n"
              ".RR.\n"
              "....\n");
}

// Hotspot (10, 20) at (100, 100) turned by 90 degrees puts the image's
// top-left corner at (80, 110): its first pixel is the one above and right of it.
TEST_F(Quads, QuarterTurnMovesTheTopLeftCornerAsExpected) {
    Image im = image(30, 40, 10, 20, true);
    im.draw(100, 100, Color::white(), 90.0f, 1.0f, 1.0f);
    EXPECT_EQ(picture(79, 108, 82, 111),
              ".RR\n"
              ".BR\n"
              "...\n");
    EXPECT_EQ(picture(119, 79, 121, 81),
              "..\n"
              "G.\n");
}

TEST_F(Quads, NegativeScaleMirrorsAboutTheHotspotAndScaleStretches) {
    Image im = image(4, 2, 0, 0);
    im.draw(30, 30, Color::white(), 0.0f, -1.0f, 1.0f);
    EXPECT_EQ(picture(25, 29, 31, 33),
              "......\n"
              ".GGRR.\n"
              ".GGRR.\n"
              "......\n");
    Image small = image(2, 2, 1, 1);
    small.draw(50, 50, Color::white(), 0.0f, 2.0f, 2.0f);
    EXPECT_EQ(picture(47, 47, 53, 53),
              "......\n"
              ".RRGG.\n"
              ".RRGG.\n"
              ".RRGG.\n"
              ".RRGG.\n"
              "......\n");
}

// A picture stretched far ends where its scaled size says, also left of and
// above the target: one placed at -128 by its top-left corner and stretched
// to 128 pixels ends before column and row 0; one pixel further it covers them.
TEST_F(Quads, StretchedImageEndsOnItsScaledEdgeAtTheTargetsTopLeft) {
    Image im = image(8, 8, 0, 0);
    im.draw(-128, -128, Color::white(), 0.0f, 16.0f, 16.0f);
    EXPECT_EQ(picture(0, 0, 2, 2),
              "..\n"
              "..\n");
    im.draw(-127, -127, Color::white(), 0.0f, 16.0f, 16.0f);
    EXPECT_EQ(picture(0, 0, 2, 2),
              "G.\n"
              "..\n");
}

TEST_F(Quads, ImageWithoutATextureDrawsNothing) {
    Image im(1);
    im.width = 8;
    im.height = 8;
    im.draw(5, 5, Color::white(), 0.0f, 1.0f, 1.0f);
    std::string blank;
    for (int i = 0; i < 10; ++i) {
        blank += "..........\n";
    }
    EXPECT_EQ(picture(4, 4, 14, 14), blank);
}

TEST_F(Quads, TexturedQuadShowsTheSubRectangle) {
    const std::vector<std::uint8_t> strip = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255};
    const int slot = create_texture(strip.data(), 4, 1);
    set_texture_filter(slot, kTextureFilterPoint);
    draw_textured_quad(0, 0, 4, 1, Color::white(), slot, 0.5f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(picture(0, 0, 4, 1), "BBRR\n");
}

TEST_F(Quads, DrawOriginShiftsEveryCorner) {
    set_draw_origin(100, 50);
    draw_rect(0, 0, 2, 1, Color{255, 0, 0, 255}, 0);
    set_draw_origin(0, 0);
    EXPECT_EQ(picture(99, 49, 103, 51), "....\n.RR.\n");
}

// Past 16,384 quads the ring starts over instead of writing past its end,
// with a discarding lock: every quad of the frame is drawn with its own
// vertices, those drawn before the wrap too although their ring slots are
// written again at once. Two frames, so the second starts with the discard of
// begin_frame after a wrap.
TEST_F(Quads, FrameOfMoreQuadsThanTheRingHoldsDrawsThemAll) {
    constexpr int kQuads = 16384 + 3;
    constexpr int kRows = kQuads / 1280 + 1;
    auto colour = [](int frame, int i) {
        return Color{static_cast<std::uint8_t>(i & 255), static_cast<std::uint8_t>((i >> 8) + 100 * frame), 0x80,
                     255};
    };
    for (int frame = 0; frame < 2; ++frame) {
        if (frame > 0) {
            present_frame();
            begin();
            renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, kBlack, 0.0f, 0);
        }
        for (int i = 0; i < kQuads; ++i) {
            const int x = i % 1280;
            const int y = i / 1280;
            draw_rect(x, y, x + 1, y + 1, colour(frame, i), 0);
        }
        EXPECT_EQ(renderer.ring_position, 18u);
        const std::vector<D3DCOLOR> rows = read(game_surface(), 0, 0, 1280, kRows);
        int wrong = 0;
        for (int i = 0; i < 1280 * kRows; ++i) {
            const D3DCOLOR wanted = i < kQuads ? to_d3d_color(colour(frame, i)) : kBlack;
            if (rows[static_cast<std::size_t>(i)] != wanted && ++wrong <= 4) {
                ADD_FAILURE() << "frame " << frame << ", quad " << i << ": " << std::hex
                              << rows[static_cast<std::size_t>(i)] << ", not " << wanted;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
    }
}

class FadeOverlay : public Quads {
protected:
    void SetUp() override {
        Quads::SetUp();
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xffffffffu, 0.0f, 0);
    }
};

TEST_F(FadeOverlay, KindZeroCoversThePictureWithTheValueAsAlpha) {
    const Color blue{0, 0, 255, 200};
    struct Case {
        float value;
        D3DCOLOR at_origin;
    };
    // Each case on its own quarter: the overlay covers the picture, so each
    // is read right after it is drawn.
    for (const Case& c : {Case{1.5f, kBlue}, Case{-0.2f, 0xffffffffu}}) {
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xffffffffu, 0.0f, 0);
        draw_fade_overlay(0, c.value, blue);
        EXPECT_EQ(read_pixel(game_surface(), 0, 0), c.at_origin) << c.value;
        EXPECT_EQ(read_pixel(game_surface(), 1279, 719), c.at_origin) << c.value;
    }
    renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xffffffffu, 0.0f, 0);
    draw_fade_overlay(0, 0.5f, blue);  // alpha 127
    const D3DCOLOR half = read_pixel(game_surface(), 640, 360);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 255), 128, 1);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 255), 128, 1);
    EXPECT_EQ(half & 255, 255u);
}

TEST_F(FadeOverlay, KindOneClosesTwoBarsFromTheSides) {
    const Color red{255, 0, 0, 255};
    draw_fade_overlay(1, 0.5f, red);
    EXPECT_EQ(read_pixel(game_surface(), 319, 10), kRed);
    EXPECT_EQ(read_pixel(game_surface(), 320, 10), 0xffffffffu);
    EXPECT_EQ(read_pixel(game_surface(), 959, 700), 0xffffffffu);
    EXPECT_EQ(read_pixel(game_surface(), 960, 700), kRed);
    draw_fade_overlay(1, 1.0f, red);
    for (int x : {0, 639, 640, 1279}) {
        EXPECT_EQ(read_pixel(game_surface(), x, 360), kRed) << x;
    }
}

TEST_F(FadeOverlay, OtherKindsDrawNothing) {
    draw_fade_overlay(2, 1.0f, Color{255, 0, 0, 255});
    draw_fade_overlay(-1, 1.0f, Color{255, 0, 0, 255});
    EXPECT_EQ(read_pixel(game_surface(), 0, 0), 0xffffffffu);
    EXPECT_EQ(read_pixel(game_surface(), 640, 360), 0xffffffffu);
}

}  // namespace renderer_quads_test
