/*
 * Checks how instances are stacked on a layer and how moving them affects their keys, their layer
 * and their boxes. A layer links its instances from back to front in a circle through a sentinel,
 * and the z_key values must rise strictly along it. Typically a test adds instances to a
 * three-layer frame, may write z_key by hand to close or exhaust a gap, makes a move, and then
 * compares order() and the keys. The last tests need no fixture and cover layer setup and the
 * rounding of positions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "runtime/frames.h"
#include "runtime/layer.h"
#include "runtime_test_support.h"

namespace layer_test {

using runtime_test::make_box;
using runtime_test::make_object;
using runtime_test::set_up_frame;

class LayerFixture : public ::testing::Test {
protected:
    LayerFixture() { set_up_frame(frames, 3); }

    FrameObject* add(int layer = 0) { return frames.add_instance(make_object(0, 0, 1), layer); }

    // Instances from the back, with their keys.
    std::vector<FrameObject*> order(int layer = 0) {
        std::vector<FrameObject*> out;
        // This has to be a reference: both loops stop when they reach the address of the layer's
        // own sentinel, which a copy would not share.
        const Layer& l = frames.layer(layer);
        for (FrameObject* p = l.sentinel.next; p != &l.sentinel; p = p->next) {
            out.push_back(p);
        }
        // The links must agree both ways.
        std::vector<FrameObject*> backwards;
        for (FrameObject* p = l.sentinel.prev; p != &l.sentinel; p = p->prev) {
            backwards.insert(backwards.begin(), p);
        }
        EXPECT_EQ(out, backwards);
        EXPECT_EQ(static_cast<int>(out.size()), l.count);
        return out;
    }

    // The comparison is strict, so two equal keys count as a failure; an empty list or a single
    // instance passes.
    static bool keys_ascend(const std::vector<FrameObject*>& objects) {
        for (std::size_t i = 1; i < objects.size(); ++i) {
            if (!(objects[i - 1]->z_key < objects[i]->z_key)) {
                return false;
            }
        }
        return true;
    }

    Frames frames;
};

// The step is 100000 = 0x186a0, so 0x7fffffff is followed by 0x8001869f and then 0x80030d3f.
TEST_F(LayerFixture, AppendsStepKeysBy100000FromTheFirstKey) {
    FrameObject* a = add();
    FrameObject* b = add();
    FrameObject* c = add();
    EXPECT_EQ(a->z_key, 0x7fffffffu);
    EXPECT_EQ(b->z_key, 0x8001869fu);
    EXPECT_EQ(c->z_key, 0x80030d3fu);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, b, c}));
    EXPECT_EQ(a->get_index_in_layer(), 1);
    EXPECT_EQ(c->get_index_in_layer(), 3);
    // Indexes count from 1 at the back, which leaves 0 to mean an instance that was put on no
    // layer.
    EXPECT_EQ(make_object()->get_index_in_layer(), 0);
}

TEST_F(LayerFixture, AppendingPastTheLastKeyRenumbers) {
    FrameObject* a = add();
    // Only 255 keys remain above 0xffffff00, so adding 100000 would overflow 32 bits; the append
    // has to give the whole layer fresh keys from 0x7fffffff.
    a->z_key = 0xffffff00u;
    FrameObject* b = add();
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, b}));
    EXPECT_EQ(a->z_key, 0x7fffffffu);
    EXPECT_EQ(b->z_key, 0x8001869fu);
}

TEST_F(LayerFixture, MovesToTheBackAndFront) {
    FrameObject* only = add();
    only->move_to_back();
    EXPECT_EQ(only->z_key, 0x7fffffffu);

    FrameObject* b = add();
    FrameObject* c = add();
    c->move_to_back();
    EXPECT_EQ(order(), (std::vector<FrameObject*>{c, only, b}));
    EXPECT_EQ(c->z_key, 0x7fffffffu - 100000u);
    c->move_to_front();
    EXPECT_EQ(order(), (std::vector<FrameObject*>{only, b, c}));
    EXPECT_EQ(c->z_key, b->z_key + 100000u);
}

TEST_F(LayerFixture, MovingBehindABackMostInstanceWithASmallKeyRenumbers) {
    FrameObject* back = add();
    FrameObject* mover = add();
    // A step of 100000 down from 50000 would go below zero and wrap to a huge unsigned key, so the
    // layer is renumbered in the new order instead.
    back->z_key = 50000;
    mover->move_behind(*back);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{mover, back}));
    EXPECT_EQ(mover->z_key, 0x7fffffffu);
    EXPECT_EQ(back->z_key, 0x8001869fu);
}

TEST_F(LayerFixture, MovesBehindAndInFrontOfOthers) {
    FrameObject* a = add();
    FrameObject* b = add();
    FrameObject* c = add();
    FrameObject* d = add();

    d->move_behind(*b);  // between a and b: one above a's key
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, d, b, c}));
    EXPECT_EQ(d->z_key, a->z_key + 1);

    a->move_front(*c);  // c is front-most: 100000 above it
    EXPECT_EQ(order(), (std::vector<FrameObject*>{d, b, c, a}));
    EXPECT_EQ(a->z_key, c->z_key + 100000u);

    d->move_front(*b);  // between b and c: one below c's key
    EXPECT_EQ(order(), (std::vector<FrameObject*>{b, d, c, a}));
    EXPECT_EQ(d->z_key, c->z_key - 1);
    EXPECT_TRUE(keys_ascend(order()));
}

TEST_F(LayerFixture, ClosedGapsRenumberAndMoveFrontLogsTheFlush) {
    FrameObject* a = add();
    FrameObject* b = add();
    FrameObject* c = add();
    b->z_key = a->z_key + 1;  // no key left between a and b
    c->move_behind(*b);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, c, b}));
    EXPECT_EQ(a->z_key, 0x7fffffffu);
    EXPECT_EQ(c->z_key, 0x8001869fu);
    EXPECT_EQ(b->z_key, 0x80030d3fu);

    // Closes the gap again, this time in front of a: c gets 2147483648 and a has 2147483647, the
    // two numbers in the expected log line, c's first.
    c->z_key = a->z_key + 1;
    testing::internal::CaptureStdout();
    b->move_front(*a);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "move_front flush: 2147483648 2147483647\n");
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, b, c}));
    EXPECT_TRUE(keys_ascend(order()));
}

TEST_F(LayerFixture, MovingRelativeToItselfOrToWhereItIsChangesNothing) {
    FrameObject* a = add();
    FrameObject* b = add();
    FrameObject* c = add();
    const std::vector<FrameObject*> before = order();
    // Comparing the order alone would miss a needless renumbering, so the keys are saved too.
    const std::uint32_t keys[] = {a->z_key, b->z_key, c->z_key};

    for (FrameObject* o : {a, b, c}) {
        o->move_behind(*o);
        o->move_front(*o);
    }
    a->move_behind(*b);  // already just behind
    c->move_front(*b);   // already just in front
    EXPECT_EQ(order(), before);
    EXPECT_EQ(a->z_key, keys[0]);
    EXPECT_EQ(b->z_key, keys[1]);
    EXPECT_EQ(c->z_key, keys[2]);
}

TEST_F(LayerFixture, MovingNextToAnInstanceOnAnotherLayerChangesLayer) {
    FrameObject* target = add(2);
    FrameObject* other = add(2);
    // A box is used here instead of add() because query_visible must be able to report the
    // instance; the two others on layer 2 are not in the result.
    FrameObject* mover = frames.add_instance(make_box(10, 10, 20, 20), 0);
    mover->move_behind(*other);
    EXPECT_EQ(mover->layer, &frames.layer(2));
    EXPECT_EQ(frames.layer(0).count, 0);
    EXPECT_EQ(order(2), (std::vector<FrameObject*>{target, mover, other}));
    // The proxy went to the new layer's grid.
    std::vector<FrameObject*> found;
    frames.layer(2).grid.query_visible(Box{0, 0, 100, 100}, found);
    EXPECT_EQ(found, std::vector<FrameObject*>{mover});
    found.clear();
    frames.layer(0).grid.query_visible(Box{0, 0, 100, 100}, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(LayerFixture, DefaultInstancesAreNoAnchor) {
    FrameObject* a = add();
    FrameObject* b = add();
    FrameObject* shared_default = make_object();
    // An instance whose layer is the placeholder has no place among the frame's layers, so moving
    // next to it must leave b's order and layer alone.
    shared_default->layer = &placeholder_layer();
    b->move_behind(*shared_default);
    b->move_front(*shared_default);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, b}));
    EXPECT_EQ(b->layer, &frames.layer(0));
}

TEST_F(LayerFixture, BackgroundInstancesRefuseMoves) {
    FrameObject* a = add();
    FrameObject* bg = add();
    FrameObject* elsewhere = add(1);
    bg->flags |= FrameObject::kBackground;
    const std::uint32_t key = bg->z_key;
    bg->move_to_back();
    bg->move_behind(*a);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, bg}));

    testing::internal::CaptureStdout();
    bg->set_layer(2);
    bg->move_front(*elsewhere);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cannot move background object layer\nCannot move background object layer\n");
    EXPECT_EQ(bg->layer, &frames.layer(0));
    EXPECT_EQ(bg->z_key, key);
}

TEST_F(LayerFixture, SetLayerClampsAndRoundsThePosition) {
    FrameObject* o = add(0);
    o->set_position(10.4, 20.7);
    // The frame has layers 0 to 2, so 7 is clamped to 2. The change of layer also rounds the exact
    // position, 10.4 to 10 and 20.7 to 21, whereas set_position alone keeps the fraction.
    o->set_layer(7);
    EXPECT_EQ(o->layer, &frames.layer(2));
    EXPECT_EQ(o->exact_x, 10.0);
    EXPECT_EQ(o->exact_y, 21.0);
    EXPECT_EQ(frames.layer(2).front(), o);

    testing::internal::CaptureStdout();
    o->set_layer_by_name("L0");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set layer by name not implemented: L0\n");
    EXPECT_EQ(o->layer, &frames.layer(2));
}

TEST_F(LayerFixture, InsertingBetweenHalvesTheGap) {
    FrameObject* a = add();
    FrameObject* b = add();
    FrameObject* c = make_object();
    c->layer = &frames.layer(0);
    // The index counts the instances that stay behind the new one, so 1 puts c between a and b.
    // Its key is a's plus half of the 100000 gap. The layer pointer is set by hand beforehand, as
    // insert_instance_at is called directly rather than through add_instance.
    frames.layer(0).insert_instance_at(*c, 1);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, c, b}));
    EXPECT_EQ(c->z_key, a->z_key + 50000u);

    FrameObject* d = make_object();
    d->layer = &frames.layer(0);
    // Leaves no key between c and b, so d can only fit if keys are changed. The test fixes the
    // order and that the keys rise, not their values.
    b->z_key = c->z_key + 1;
    frames.layer(0).insert_instance_at(*d, 2);
    EXPECT_EQ(order(), (std::vector<FrameObject*>{a, c, d, b}));
    EXPECT_TRUE(keys_ascend(order()));
}

TEST_F(LayerFixture, TheLayerVisibilityIsMarkedOnJoining) {
    // Visibility must be set before add(1), because kOnVisibleLayer is settled when an instance
    // joins the layer.
    frames.layer(1).visible = false;
    FrameObject* hidden = add(1);
    FrameObject* shown = add(0);
    EXPECT_EQ(hidden->flags & FrameObject::kOnVisibleLayer, 0u);
    EXPECT_NE(shown->flags & FrameObject::kOnVisibleLayer, 0u);
    shown->set_visible(false);
    EXPECT_FALSE(shown->is_visible());
}

TEST_F(LayerFixture, FindLayerIgnoresCase) {
    frames.layer(1).name = "HUD";
    EXPECT_EQ(frames.find_layer("hud"), 1);
    EXPECT_EQ(frames.find_layer("L2"), 2);
    testing::internal::CaptureStdout();
    // The fallback 0 is also the index of a real layer, so only the log line tells a miss from a
    // hit on layer 0.
    EXPECT_EQ(frames.find_layer("Missing Layer"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find layer: Missing Layer\n");
}

TEST(LayerSetup, SetsParallaxFlagAndPosition) {
    Layer layer;
    EXPECT_EQ(layer.color, Color::white());
    EXPECT_TRUE(layer.empty());
    // One factor other than 1.0 is enough to turn has_parallax on; the second setup, with both at
    // 1.0, clears it.
    layer.setup(4, 0.5, 1.0, true, 1, 2, 600, 300);
    EXPECT_TRUE(layer.has_parallax);
    EXPECT_EQ(layer.index, 4);
    EXPECT_EQ(layer.grid.columns, 3);
    EXPECT_EQ(layer.grid.rows, 2);
    layer.scroll_x = 30;
    layer.origin_x = 5;
    layer.origin_y = -2;
    layer.update_position();
    EXPECT_EQ(layer.x, 35);
    EXPECT_EQ(layer.y, -2);
    layer.setup(4, 1.0, 1.0, true, 0, 0, 0, 0);
    EXPECT_FALSE(layer.has_parallax);
    EXPECT_EQ(layer.x, 0);
    // A frame of size 0 still has one cell.
    EXPECT_EQ(layer.grid.columns, 1);
    EXPECT_EQ(layer.grid.rows, 1);

    EXPECT_FALSE(placeholder_layer().visible);
    EXPECT_EQ(placeholder_layer().grid.columns, 0);
}

TEST(Position, RoundsHalfUpTowardZeroAndMovesTheBoxByWholePixels) {
    Frames frames;
    set_up_frame(frames, 1);
    FrameObject* o = frames.add_instance(make_box(10, 10, 20, 20), 0);
    const Box before = o->shape->box;

    o->set_position(10.4, 10.6);
    EXPECT_EQ(o->exact_x, 10.4);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->y, 11);
    EXPECT_EQ(o->shape->box, (Box{before.x1, before.y1 + 1, before.x2, before.y2 + 1}));

    // The rounded x stays 10 for 10.4 but becomes 11 for 10.6. The box moves by the change in the
    // rounded position, so only now does it shift one pixel across.
    o->set_position(10.6, 10.6);
    EXPECT_EQ(o->shape->box, (Box{before.x1 + 1, before.y1 + 1, before.x2 + 1, before.y2 + 1}));

    struct Case {
        double v;
        int rounded;
    };
    // Each result equals v + 0.5 cut off toward zero: -2.7 gives -2.2 and then -2, 2.5 gives 3,
    // -0.6 gives -0.1 and then 0, and -1.5 gives -1. A floor would turn -2.7 into -3.
    for (const Case c : {Case{-2.7, -2}, Case{2.5, 3}, Case{-0.6, 0}, Case{-1.5, -1}}) {
        o->set_x(c.v);
        EXPECT_EQ(o->x, c.rounded) << c.v;
    }
    o->set_y(300.2);
    EXPECT_EQ(o->y, 300);
    EXPECT_EQ(o->shape->box.y1, 300);
}

// "X,2147483647" in a parameter string: the box moves as far as the int
// range allows and never wraps to the other side, either way.
TEST(Position, PositionsAtTheIntLimitsKeepTheBoxInsideTheIntRange) {
    Frames frames;
    set_up_frame(frames, 1);
    FrameObject* o = frames.add_instance(make_box(-100, 10, 20, 20), 0);
    ASSERT_EQ(o->shape->box, (Box{-100, 10, -80, 30}));
    // The move is 2147483747 pixels, more than an int holds. The left edge lands on INT_MAX and
    // the right edge, 20 further, is held there as well, so the box loses its width, and the later
    // moves do not bring it back.
    o->set_x(2147483647.0);
    EXPECT_EQ(o->x, INT_MAX);
    EXPECT_EQ(o->shape->box, (Box{INT_MAX, 10, INT_MAX, 30}));
    o->set_position(-2147483648.0, 10);  // rounds half up: INT_MIN + 1
    EXPECT_EQ(o->x, INT_MIN + 1);
    EXPECT_EQ(o->shape->box, (Box{INT_MIN + 1, 10, INT_MIN + 1, 30}));
    o->set_y(2147483647.0);
    EXPECT_EQ(o->shape->box, (Box{INT_MIN + 1, INT_MAX, INT_MIN + 1, INT_MAX}));
}

}  // namespace layer_test
