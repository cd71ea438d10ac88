#pragma once
// A rectangle in pixels; x2 and y2 are exclusive.
struct Box {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    friend constexpr bool operator==(const Box&, const Box&) = default;
};
