#include "render/quad.h"

// The device layer is not written yet: nothing is drawn.
void set_quad_corners(const QuadPoint[4]) {}
void set_quad_texcoords(const QuadPoint[4]) {}
void set_quad_color(Color) {}
void flush_quad() {}
void draw_textured_quad(int, int, int, int, Color, int, float, float, float, float) {}
