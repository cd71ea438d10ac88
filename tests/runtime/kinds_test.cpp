/*
 * Checks the object kinds built on FrameObject: the tiled backdrop, the nine-part slice, the text
 * holder, the plain object, and the default instances that stand in for empty lists. Most of it is
 * geometry, worked out on small images so that the expected corners can be followed by hand.
 * Pooled objects come from create_in_pool and go back through dispose, which the two fixtures call
 * in their destructors.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "assets/image.h"
#include "runtime/backdrop.h"
#include "runtime/default_instances.h"
#include "runtime/frames.h"
#include "runtime/nine_slice.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"
#include "runtime/text_holder.h"
#include "runtime_test_support.h"

namespace kinds_test {

using Corners = std::array<QuadPoint, 4>;

// Corners run top left, top right, bottom right, bottom left of the rectangle. The tolerance
// absorbs float rounding; tests that need exact values compare them directly.
void expect_corners(const Corners& got, const Corners& want, const char* what) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(got[k].x, want[k].x, 1e-5) << what << " corner " << k;
        EXPECT_NEAR(got[k].y, want[k].y, 1e-5) << what << " corner " << k;
    }
}

// A 64 by 32 backdrop at (10, 20) with a 32 by 32 image, so the pattern repeats twice across and
// once down. The image belongs to the fixture and outlives the backdrop, which is disposed in the
// destructor body.
class BackdropFixture : public ::testing::Test {
protected:
    BackdropFixture() {
        image.width = 32;
        image.height = 32;
        backdrop = create_in_pool<PatternBackdrop>(10, 20, 7);
        backdrop->image = &image;
        backdrop->set_width(64);
        backdrop->set_height(32);
    }
    ~BackdropFixture() override { backdrop->dispose(); }

    Corners texcoords() {
        Corners c;
        EXPECT_TRUE(backdrop->pattern_texcoords(c));
        return c;
    }

    Image image;
    PatternBackdrop* backdrop = nullptr;
};

TEST_F(BackdropFixture, ThePatternRepeatsEveryImageSize) {
    expect_corners(texcoords(), Corners{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}, "plain");
    // Twice as large: half the texture span, around the centre.
    backdrop->set_pattern_scale(2.0f, 2.0f);
    // The unscaled span is 2 by 1 around (1, 0.5). Halved, it is 1 by 0.5 around the same centre:
    // 0.5 to 1.5 and 0.25 to 0.75.
    expect_corners(texcoords(), Corners{{{0.5f, 0.25f}, {1.5f, 0.25f}, {1.5f, 0.75f}, {0.5f, 0.75f}}}, "scaled");
}

TEST_F(BackdropFixture, OffsetsAreReducedByTheImageSize) {
    backdrop->set_pattern_offset(32.0f, 0.0f);
    EXPECT_EQ(backdrop->pattern_offset_x, 0.0f);
    expect_corners(texcoords(), Corners{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}, "offset by the width");
    // 48 leaves 16 and -40 leaves -8, so the remainder keeps its sign. Divided by 32, they shift
    // the corners by 0.5 and -0.25.
    backdrop->set_pattern_offset(48.0f, -40.0f);
    EXPECT_EQ(backdrop->pattern_offset_x, 16.0f);
    EXPECT_EQ(backdrop->pattern_offset_y, -8.0f);
    expect_corners(texcoords(), Corners{{{0.5f, -0.25f}, {2.5f, -0.25f}, {2.5f, 0.75f}, {0.5f, 0.75f}}}, "shifted");
}

TEST_F(BackdropFixture, RightAnglesUseExactZeros) {
    backdrop->set_width(32);  // a square, centred on (0.5, 0.5)
    backdrop->set_pattern_angle(90.0f);
    expect_corners(texcoords(), Corners{{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, "90");
    backdrop->set_pattern_angle(180.0f);
    expect_corners(texcoords(), Corners{{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}, "180");
    backdrop->set_pattern_angle(270.0f);
    expect_corners(texcoords(), Corners{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}, "270");
    // At exactly 90 the cosine is exactly 0: the corners are exact too.
    backdrop->set_pattern_angle(90.0f);
    const Corners c = texcoords();
    // Exact comparison on purpose: a cosine that was merely close to zero would pass the tolerant
    // check above but could fail here.
    EXPECT_EQ(c[0].x, 0.0f);
    EXPECT_EQ(c[1].y, 0.0f);

    backdrop->set_pattern_angle(45.0f);
    const Corners d = texcoords();
    // Half the diagonal of the unit square, about 0.707. Turned by 45 degrees, a corner lies that
    // far from (0.5, 0.5) along one axis, so the first is at about (-0.207, 0.5).
    const double r = std::sqrt(0.5);
    EXPECT_NEAR(d[0].x, 0.5 - r, 1e-6);
    EXPECT_NEAR(d[0].y, 0.5, 1e-6);
    EXPECT_NEAR(d[1].x, 0.5, 1e-6);
    EXPECT_NEAR(d[1].y, 0.5 - r, 1e-6);
}

TEST_F(BackdropFixture, TheShapeIsTheRectangle) {
    EXPECT_EQ(backdrop->box_shape.type, CollisionShape::kBoxShape);
    EXPECT_EQ(backdrop->box_shape.box, (Box{10, 20, 74, 52}));
    EXPECT_EQ(backdrop->get_width(), 64);
    backdrop->image = nullptr;
    Corners c;
    EXPECT_FALSE(backdrop->pattern_texcoords(c));
    backdrop->draw();  // nothing to draw, nothing to crash
    // Without an image there is no size to reduce by, so 40 is kept as given; with the 32-pixel
    // image it would become 8.
    backdrop->set_pattern_offset(40.0f, 0.0f);
    EXPECT_EQ(backdrop->pattern_offset_x, 40.0f);
}

// A slice at (5, 5) with a 30 by 30 image and margins of 10, so the cuts fall on exact thirds of
// the texture.
class NineSliceFixture : public ::testing::Test {
protected:
    NineSliceFixture() {
        image.width = 30;
        image.height = 30;
        slice = create_in_pool<NineSlice>(5, 5, 8);
        slice->image = &image;
        slice->margin_left = slice->margin_right = slice->margin_top = slice->margin_bottom = 10;
    }
    ~NineSliceFixture() override { slice->dispose(); }

    std::array<NineSlice::Patch, 9> patches() {
        std::array<NineSlice::Patch, 9> p;
        EXPECT_TRUE(slice->patches(p));
        return p;
    }

    Image image;
    NineSlice* slice = nullptr;
};

TEST_F(NineSliceFixture, CornersKeepTheirSizeAndTheMiddleStretches) {
    slice->set_width(100);
    slice->set_height(50);
    EXPECT_EQ(slice->box_shape.box, (Box{5, 5, 105, 55}));
    const auto p = patches();
    // Columns left to right, each top to bottom.
    const int xs[4] = {5, 15, 95, 105};
    const int ys[4] = {5, 15, 45, 55};
    const float us[4] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // Patches are stored column by column, so index 3 is the top of the middle column and
            // not the left of the second row.
            const NineSlice::Patch& q = p[static_cast<std::size_t>(c * 3 + r)];
            EXPECT_EQ(q.x1, xs[c]);
            EXPECT_EQ(q.x2, xs[c + 1]);
            EXPECT_EQ(q.y1, ys[r]);
            EXPECT_EQ(q.y2, ys[r + 1]);
            EXPECT_FLOAT_EQ(q.left_u, us[c]);
            EXPECT_FLOAT_EQ(q.right_u, us[c + 1]);
            EXPECT_FLOAT_EQ(q.top_v, us[r]);
            EXPECT_FLOAT_EQ(q.bottom_v, us[r + 1]);
        }
    }
}

TEST_F(NineSliceFixture, ANarrowSliceSharesItsWidthBetweenTheCorners) {
    slice->margin_left = slice->margin_right = 16;
    struct Case {
        int width;
        int middle;
    };
    // Two margins of 16 need 32 pixels. Width 21 has fewer, so each corner gets 21 / 2 = 10 and 1
    // is left for the middle; 20 splits into 10 and 10 with nothing left; 40 has room for both and
    // leaves 8.
    for (const Case c : {Case{21, 1}, Case{20, 0}, Case{40, 8}}) {
        slice->set_width(c.width);
        slice->set_height(40);
        const auto p = patches();
        const int corner = std::min(16, c.width / 2);
        EXPECT_EQ(p[0].x2 - p[0].x1, corner) << c.width;
        EXPECT_EQ(p[3].x2 - p[3].x1, c.middle) << c.width;
        EXPECT_EQ(p[6].x2 - p[6].x1, corner) << c.width;
        EXPECT_EQ(p[6].x2, 5 + c.width);
    }
}

TEST_F(NineSliceFixture, TheImageComesFromASprite) {
    Sprite* sprite = create_in_pool<Sprite>(0, 0, 9);
    Image other;
    other.width = 12;
    sprite->image = &other;
    slice->copy_image_from(*sprite);
    EXPECT_EQ(slice->image, &other);
    // Changed after the copy and still seen by the slice, since both point at the same Image. With
    // a height of 0 there are no patches, and draw has to cope with that.
    other.height = 0;
    std::array<NineSlice::Patch, 9> p;
    EXPECT_FALSE(slice->patches(p));
    slice->draw();
    sprite->dispose();
}

TEST(TextHolder, HoldsTheTextOfANumber) {
    auto* holder = create_in_pool<TextHolder>(0, 0, 50);
    EXPECT_EQ(holder->text, "");
    holder->set_number(2.5);
    EXPECT_EQ(holder->text, "2.5");
    holder->set_number(-3.0);
    EXPECT_EQ(holder->text, "-3");
    holder->dispose();
    // The pool hands out the block freed last, so the new holder has the same address as the
    // disposed one.
    EXPECT_EQ(create_in_pool<TextHolder>(0, 0, 50), holder);
}

TEST(PlainObject, ComesFromItsOwnPool) {
    auto* plain = create_in_pool<PlainObject>(1, 2, 16);
    EXPECT_EQ(plain->x, 1);
    plain->dispose();
    // The pool is reached through one shared instance, so this count also depends on other uses of
    // PlainObject in the same process.
    EXPECT_EQ(ObjectPool<PlainObject>::instance().free_count(), 32);
}

// Default instances are shared objects that code may read when a list has nothing placed in it.
// They therefore need a layer, a shape and, for the sprite, an image that are not null, with sizes
// of zero.
TEST(DefaultInstances, AreSafeToReadAndNeverCollide) {
    Sprite& sprite = default_sprite_instance();
    PatternBackdrop& backdrop = default_backdrop_instance();
    for (FrameObject* o : {static_cast<FrameObject*>(&sprite), static_cast<FrameObject*>(&backdrop)}) {
        EXPECT_EQ(o->layer, &placeholder_layer());
        EXPECT_EQ(o->width, 0);
        EXPECT_EQ(o->get_width(), 0);
        EXPECT_EQ(o->get_height(), 0);
        EXPECT_EQ(o->x, 0);
        EXPECT_EQ(o->type_id, 0);
        // ASSERT ends the test here, because the next line reads through the pointer.
        ASSERT_NE(o->shape, nullptr);
        EXPECT_EQ(o->shape->box, Box{});
    }
    EXPECT_EQ(sprite.image->width, 0);
    EXPECT_EQ(sprite.get_frame(), 1);
    EXPECT_EQ(sprite.scale_x, 1.0f);

    runtime_test::ShapedObject* box = runtime_test::make_box(100, 100, 20, 20);
    EXPECT_FALSE(box->overlaps(sprite));
    EXPECT_FALSE(sprite.overlaps(backdrop));
    box->dispose();

    Frames frames;
    frames.set_list_default(3, &sprite);
    // An empty list returns its default as the first instance. The cast below is valid because the
    // default registered for this list is a Sprite.
    EXPECT_EQ(frames.list(3).first_instance(), &sprite);
    EXPECT_EQ(static_cast<Sprite*>(frames.list(3).first_instance())->get_animation_name(), "");
}

}  // namespace kinds_test
