#include "assets/image.h"

// Quad drawing is not written yet: images draw nothing.
void Image::draw(int, int, Color, float, float, float) {}
