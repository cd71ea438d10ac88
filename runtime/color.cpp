/*
 * Turns int channels, an opacity percentage or a packed number into stored bytes, each kept within
 * 0 to 255.
 */
#include "runtime/color.h"

#include <algorithm>

void Color::set(int red, int green, int blue, int alpha) {
    auto channel = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    r = channel(red);
    g = channel(green);
    b = channel(blue);
    a = channel(alpha);
}

void Color::set_opacity_percent(float percent) {
    const float alpha = percent / 100.0f * 255.0f;
    // Compared before converting: a float outside the int range has no int.
    if (!(alpha > 0.0f)) {
        a = 0;
    } else if (alpha >= 255.0f) {
        a = 255;
    } else {
        // 50 percent arrives as 127.5 and is stored as 127.
        a = static_cast<std::uint8_t>(alpha);
    }
}

void Color::set_rgb(int packed) {
    // Unsigned, so a negative number is split by its bits alone; 0x0080FF gives r 255, g 128, b 0.
    const auto bits = static_cast<std::uint32_t>(packed);
    auto byte = [bits](int shift) { return static_cast<int>((bits >> shift) & 0xffu); };
    set(byte(0), byte(8), byte(16), a);
}
