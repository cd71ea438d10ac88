#pragma once
// Color: the four bytes an instance's picture, a layer or a fade is blended
// with. Packed colour numbers (effect parameters, the frame's background)
// keep red in the lowest byte; the device wants 0xAARRGGBB.
#include <cstdint>

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static constexpr Color white() { return Color{255, 255, 255, 255}; }

    // Each channel clamped to 0..255.
    static void set(Color& color, int r, int g, int b, int a) {
        color.r = clamp_channel(r);
        color.g = clamp_channel(g);
        color.b = clamp_channel(b);
        color.a = clamp_channel(a);
    }

    constexpr std::uint32_t to_argb() const {
        return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    static constexpr std::uint8_t clamp_channel(int v) {
        return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
};
