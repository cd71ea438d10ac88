#pragma once
// Quad drawing: every picture element is one textured quad of six vertices
// (two triangles), drawn with one DrawPrimitive from the vertex ring.
//
// Positions are game pixels; the draw origin is added to every corner and the
// viewport's mapping turns the result into clip space, shifted 0.55 pixels
// left and up so that a 1:1 point-sampled quad lands on whole pixels.
#include <cstdint>

#include "runtime/color.h"
#include "runtime/quad_point.h"

// 0xAARRGGBB of a colour.
constexpr std::uint32_t to_d3d_color(Color color) { return color.to_argb(); }

// The device viewport and the pixel-to-clip mapping for it; the float copies
// of the draw origin are refreshed.
void set_viewport(int x, int y, int width, int height);
// The pixel offset added to every quad corner, in ints and floats.
void set_draw_origin(int x, int y);

// The staging quad: its six vertices take the corners top-left, top-right,
// bottom-right, bottom-right, bottom-left, top-left.
void set_quad_rect(int x1, int y1, int x2, int y2);
// Corners top-left, top-right, bottom-right, bottom-left.
void set_quad_corners(const QuadPoint corners[4]);
// Texture coordinates (0, 0) to (1, 1).
void set_quad_full_texcoords();
// Texture coordinates of the corners top-left, top-right, bottom-right, bottom-left.
void set_quad_texcoords(const QuadPoint texcoords[4]);
void set_quad_color(Color color);
// Draws the staging quad from the next six vertices of the ring. A frame
// holds 16,384 quads; the ring starts over (discarding its content, which the
// device has already drawn) when a frame needs more.
void flush_quad();

// A rectangle showing the whole texture.
void draw_rect(int x1, int y1, int x2, int y2, Color color, int texture_slot);
// A rectangle showing the texture sub-rectangle (left_u, top_v) .. (right_u, bottom_v).
void draw_textured_quad(int x1, int y1, int x2, int y2, Color color, int texture_slot, float left_u, float top_v,
                        float right_u, float bottom_v);
// A free quad (corners top-left, top-right, bottom-right, bottom-left) showing the whole texture.
void draw_rotated_quad(const QuadPoint corners[4], Color color, int texture_slot);

// The fade over the whole 1280x720 picture: kind 0 the colour with alpha
// value x 255; kind 1 two bars of the colour closing in from the sides, each
// value x 640 wide; any other kind draws nothing.
void draw_fade_overlay(int kind, float value, Color color);
