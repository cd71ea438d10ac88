#pragma once
// A corner of a quad: a position in game pixels or a texture coordinate.
struct QuadPoint {
    float x = 0.0f;
    float y = 0.0f;
};
