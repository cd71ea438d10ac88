#include "runtime/color.h"

#include <algorithm>

void Color::set(int red, int green, int blue, int alpha) {
    auto channel = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    r = channel(red);
    g = channel(green);
    b = channel(blue);
    a = channel(alpha);
}
