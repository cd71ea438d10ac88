#pragma once
// PatternBackdrop: a rectangle filled with an image repeated as a pattern,
// which can be shifted, scaled and turned inside the rectangle. Its
// collision shape is the rectangle. It is drawn by the renderer
// (render/kind_draw.cpp) as one quad with these texture coordinates.
#include <array>

#include "runtime/collision.h"
#include "runtime/frame_object.h"
#include "runtime/quad_point.h"

struct ImageData;

class PatternBackdrop : public FrameObject {
public:
    PatternBackdrop(int x, int y, int type_id);
    ~PatternBackdrop() override;

    void dispose() override;
    void draw() override;

    void set_width(int w);
    void set_height(int h);
    // Reduced modulo the image size (the sign of the argument is kept).
    void set_pattern_offset(float offset_x, float offset_y);
    void set_pattern_scale(float scale_x, float scale_y);
    // Degrees, not wrapped.
    void set_pattern_angle(float degrees) { pattern_angle = degrees; }

    // The texture coordinates of the corners top-left, top-right,
    // bottom-right and bottom-left; false when there is no image of
    // nonzero size to repeat.
    bool pattern_texcoords(std::array<QuadPoint, 4>& out) const;

    CollisionShape box_shape;
    ImageData* image = nullptr;
    float pattern_offset_x = 0.0f;
    float pattern_offset_y = 0.0f;
    float pattern_scale_x = 1.0f;
    float pattern_scale_y = 1.0f;
    float pattern_angle = 0.0f;
};
