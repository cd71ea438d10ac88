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

    // Each channel is clamped to 0..255.
    void set(int red, int green, int blue, int alpha);
    // Opacity in percent: a = percent / 100 * 255 in single precision,
    // truncated, clamped to 0..255 (NaN gives 0); r, g and b stay.
    void set_opacity_percent(float percent);
    // A packed colour with red in the lowest byte; the top byte is ignored
    // and a stays.
    void set_rgb(int packed);

    constexpr std::uint32_t to_argb() const {
        return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};
