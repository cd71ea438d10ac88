#pragma once
// ImageData: what the runtime reads of a picture: its id, size, hotspot and
// action points, and which of its pixels are solid for pixel-exact
// collisions. The asset layer's `Image` (assets/image.h) is this record with
// its loading, texture and drawing; the runtime's kinds point to the data
// and the renderer draws them from the image behind it.
#include <array>
#include <cstdint>
#include <vector>

struct ImagePoint {
    std::int16_t x = 0x7fff;
    std::int16_t y = 0x7fff;
};

struct ImageData {
    static constexpr int kActionPoints = 7;

    explicit ImageData(int id = 0) : id(static_cast<std::uint16_t>(id)) {}

    std::uint16_t id = 0;
    std::int16_t hotspot_x = 0;
    std::int16_t hotspot_y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // RGBA bytes, rows from the top; empty once uploaded.
    std::vector<std::uint8_t> pixels;
    // Bit (y * width + x) mod 32 of word (y * width + x) / 32, lowest bit first.
    std::vector<std::uint32_t> alpha_mask;
    // Unused entries hold (0x7fff, 0x7fff).
    std::array<ImagePoint, kActionPoints> action_points{};
};

// The image of an id, as the asset layer's image table keeps it (null for an
// id it has no record for).
using ImageLookup = ImageData* (*)(int image_id);
