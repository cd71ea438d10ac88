#pragma once
// Image: one picture of the asset file by id, with its size, hotspot,
// action points, pixels (until uploaded) and the 1-bit alpha mask that
// pixel-exact collisions read.
//
// So far only the record itself: loading from "./Assets.dat", decoding and
// uploading are not written yet (`Image::load` and `Image::upload` do
// nothing), so records are filled by whoever creates them.
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/color.h"

struct ImagePoint {
    std::int16_t x = 0x7fff;
    std::int16_t y = 0x7fff;
};

class Image {
public:
    static constexpr int kImageCount = 10370;
    static constexpr int kActionPoints = 7;

    explicit Image(int id = 0) : id(static_cast<std::uint16_t>(id)) {}

    void load();
    void upload();
    // Draws the image with its hotspot at (x, y), turned by angle degrees
    // (counter-clockwise on screen) and scaled.
    void draw(int x, int y, Color color, float angle, float scale_x, float scale_y);

    std::uint16_t id = 0;
    std::uint16_t flags = 0;
    std::int16_t hotspot_x = 0;
    std::int16_t hotspot_y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    int texture_slot = 0;
    // RGBA bytes, rows from the top; empty once uploaded.
    std::vector<std::uint8_t> pixels;
    // Bit (y * width + x) mod 32 of word (y * width + x) / 32, lowest bit first.
    std::vector<std::uint32_t> alpha_mask;
    std::array<ImagePoint, kActionPoints> action_points{};
};

// The image shown in place of one the asset file lacks: 32 by 32 opaque
// white pixels, solid for collisions, never read from the file. Its id
// follows the file's ids, so no content can name it by accident.
inline constexpr int kPlaceholderImageId = Image::kImageCount;
inline constexpr int kPlaceholderImageSize = 32;

// The record of the id, created on first use, then loaded; the placeholder
// for kPlaceholderImageId; null for any other id outside 0 .. 10369.
Image* get_image(int id);
// The same without loading.
Image* get_image_record(int id);

// At start-up: every image read, decoded and uploaded once.
void preload_images();
