#pragma once
// NineSlice: an image drawn as a 3 x 3 grid of patches stretched over the
// object's rectangle, with corners of fixed size (at most half the
// rectangle each way). Its collision shape is the rectangle. It is drawn by
// the renderer (render/kind_draw.cpp), a quad per patch.
#include <array>

#include "runtime/collision.h"
#include "runtime/frame_object.h"

struct ImageData;
class Sprite;

class NineSlice : public FrameObject {
public:
    struct Patch {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        float left_u = 0.0f;
        float top_v = 0.0f;
        float right_u = 0.0f;
        float bottom_v = 0.0f;
    };

    NineSlice(int x, int y, int type_id);
    ~NineSlice() override;

    void dispose() override;
    void draw() override;

    void set_width(int w);
    void set_height(int h);
    void copy_image_from(const Sprite& sprite);

    // The nine patches, columns left to right, each top to bottom; false
    // when there is no image of nonzero size.
    bool patches(std::array<Patch, 9>& out) const;

    // Corner sizes in image pixels.
    int margin_left = 0;
    int margin_right = 0;
    int margin_top = 0;
    int margin_bottom = 0;
    CollisionShape box_shape;
    ImageData* image = nullptr;
};
