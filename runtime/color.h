#pragma once
#include <cstdint>

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // Each channel is clamped to 0..255.
    void set(int red, int green, int blue, int alpha);
};
