#pragma once
// Quad drawing: every picture element is one textured quad. Only the
// operations that object kinds call are declared so far; the device side is
// not written yet, so they draw nothing.
#include "runtime/color.h"

struct QuadPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The staging quad, filled corner by corner (top-left, top-right,
// bottom-right, bottom-left) and drawn by `flush_quad`.
void set_quad_corners(const QuadPoint corners[4]);
void set_quad_texcoords(const QuadPoint texcoords[4]);
void set_quad_color(Color color);
void flush_quad();

// A rectangle showing the texture sub-rectangle (left_u, top_v) .. (right_u, bottom_v).
void draw_textured_quad(int x1, int y1, int x2, int y2, Color color, int texture_slot, float left_u, float top_v,
                        float right_u, float bottom_v);
