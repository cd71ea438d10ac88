/*
 * Exercises the collision code from single shape pairs up to the grid that finds instances by
 * rectangle. The overlap tests build objects by hand, ask `overlaps` (often in both directions)
 * and dispose what they made. The grid tests add boxes to a frame, then check three views of the
 * same state against each other: the proxy id on the shape, the ids listed in the cells, and the
 * instances a query returns. The last test drives a bare grid through random adds, moves and
 * removals beside a simple model, comparing every cell, order included, after each phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "runtime/collision.h"
#include "runtime/frames.h"
#include "runtime_test_support.h"

namespace collision_test {

using runtime_test::make_box;
using runtime_test::make_masked_image;
using runtime_test::make_sprite_shape;
using runtime_test::set_up_frame;
using runtime_test::ShapedObject;

// Boxes are half-open: x2 and y2 lie just outside. A box starting at x = 150 therefore misses one
// that ends at 150, while one starting at (149, 149) shares exactly that pixel. Each case is asked
// both ways round, so the answer must not depend on which object is the caller.
TEST(BoxOverlap, TouchingBoxesDoNotOverlap) {
    struct Case {
        Box b;
        bool overlaps;
    };
    // A is (100, 100) .. (150, 150).
    const Case cases[] = {
        {{150, 100, 170, 150}, false},  // A.x2 = B.x1
        {{80, 100, 100, 150}, false},   // B.x2 = A.x1
        {{100, 150, 150, 160}, false},  // A.y2 = B.y1
        {{100, 90, 150, 100}, false},   // B.y2 = A.y1
        {{149, 149, 200, 200}, true},   // one pixel shared
        {{110, 110, 120, 120}, true},   // inside
        {{0, 0, 1000, 1000}, true},     // around
    };
    ShapedObject* a = make_box(100, 100, 50, 50);
    for (const Case& c : cases) {
        // `make_box` takes a position and a size, so the case's corners are turned into width and
        // height.
        ShapedObject* b = make_box(c.b.x1, c.b.y1, c.b.x2 - c.b.x1, c.b.y2 - c.b.y1);
        EXPECT_EQ(a->overlaps(*b), c.overlaps) << c.b.x1 << "," << c.b.y1;
        EXPECT_EQ(b->overlaps(*a), c.overlaps);
        b->dispose();
    }
    a->dispose();
}

TEST(BoxOverlap, CollisionsOffOverlapsNothingNotEvenItself) {
    ShapedObject* a = make_box(0, 0, 50, 50);
    ShapedObject* b = make_box(10, 10, 50, 50);
    // Even with collisions on, an object does not hit itself, so a caller may compare an object
    // with a list that contains it.
    EXPECT_FALSE(a->overlaps(*a));
    EXPECT_TRUE(a->overlaps(*b));
    // Setting the flag on one object is enough to stop hits in both directions; `b` keeps its own
    // flags unchanged.
    a->flags |= FrameObject::kCollisionsOff;
    EXPECT_FALSE(a->overlaps(*b));
    EXPECT_FALSE(b->overlaps(*a));
    EXPECT_FALSE(a->overlaps(*a));
    // Kinds without a shape are never hit.
    FrameObject* shapeless = runtime_test::make_object(10, 10);
    EXPECT_FALSE(b->overlaps(*shapeless));
    a->dispose();
    b->dispose();
    shapeless->dispose();
}

TEST(PixelOverlap, APlainSpriteHitsABoxOnlyWithASolidPixelInside) {
    // 20x20, solid only in the left half, hotspot (0, 0), at (100, 100).
    Image image = make_masked_image(20, 20, [](int x, int) { return x < 10; });
    ShapedObject* sprite = make_sprite_shape(&image, 100, 100);
    ASSERT_EQ(sprite->own_shape.type, CollisionShape::kPlainSprite);
    ASSERT_EQ(sprite->own_shape.box, (Box{100, 100, 120, 120}));

    ShapedObject* right_half = make_box(110, 100, 10, 20);
    // Covers x 109..113 and y 119..123, so it shares only row 119 with the sprite. The single
    // solid pixel in reach is (109, 119), which is image pixel (9, 19). An error of one in either
    // axis would lose the hit.
    ShapedObject* left_edge = make_box(109, 119, 5, 5);
    EXPECT_FALSE(sprite->overlaps(*right_half));
    EXPECT_FALSE(right_half->overlaps(*sprite));
    EXPECT_TRUE(sprite->overlaps(*left_edge));
    EXPECT_TRUE(left_edge->overlaps(*sprite));

    // With the box test the whole box counts.
    sprite->own_shape.flags = CollisionShape::kBoxTest;
    // `type` is derived from the flags and the transform, so after a direct write to `flags` it
    // stays stale until `update_transform` runs.
    sprite->own_shape.update_transform();
    EXPECT_EQ(sprite->own_shape.type, CollisionShape::kPlainSpriteBoxTest);
    EXPECT_TRUE(sprite->overlaps(*right_half));
    sprite->dispose();
    right_half->dispose();
    left_edge->dispose();
}

TEST(PixelOverlap, TwoPlainSpritesCompareTheSameScreenPixel) {
    // A: a vertical bar at x = 5; B: a horizontal bar at y = 5.
    Image bar_v = make_masked_image(10, 10, [](int x, int) { return x == 5; });
    Image bar_h = make_masked_image(10, 10, [](int, int y) { return y == 5; });
    ShapedObject* a = make_sprite_shape(&bar_v, 0, 0);
    ShapedObject* b = make_sprite_shape(&bar_h, 3, 3);  // its bar at y = 8, x 3..12
    // The bars cross at screen pixel (5, 8), which is (5, 8) in A's image but (2, 5) in B's. The
    // test passes only if each image is read relative to its own position.
    EXPECT_TRUE(a->overlaps(*b));
    // The bounding boxes still share x 6..9 and y 3..9, so the miss has to come from the pixels
    // and not from an early box rejection.
    b->set_position(6, 3);  // the bar now starts at x = 6: right of A's bar
    EXPECT_FALSE(a->overlaps(*b));
    EXPECT_FALSE(b->overlaps(*a));
    a->dispose();
    b->dispose();
}

TEST(PixelOverlap, ImagesWithoutMaskUseAlphaAndImagesWithNeitherAreEmpty) {
    Image pixels_only;
    pixels_only.width = 2;
    pixels_only.height = 1;
    // Four bytes per pixel with alpha last. An alpha of 1 already counts as solid, so only zero
    // alpha is clear.
    pixels_only.pixels = {0, 0, 0, 0, 255, 255, 255, 1};  // second pixel barely opaque
    ShapedObject* s = make_sprite_shape(&pixels_only, 0, 0);
    ShapedObject* left = make_box(0, 0, 1, 1);
    ShapedObject* right = make_box(1, 0, 1, 1);
    EXPECT_FALSE(s->overlaps(*left));
    EXPECT_TRUE(s->overlaps(*right));

    Image nothing;  // failed to load: no pixels, no mask
    nothing.width = 2;
    nothing.height = 1;
    ShapedObject* empty = make_sprite_shape(&nothing, 0, 0);
    // The 2x1 image area does cover the pixel of `right`, so the size alone must not produce a hit
    // when there is no pixel data.
    EXPECT_FALSE(empty->overlaps(*right));
    ShapedObject* no_image = make_sprite_shape(nullptr, 0, 0);
    EXPECT_FALSE(no_image->overlaps(*right));
    for (FrameObject* o : {static_cast<FrameObject*>(s), static_cast<FrameObject*>(left),
                           static_cast<FrameObject*>(right), static_cast<FrameObject*>(empty),
                           static_cast<FrameObject*>(no_image)}) {
        o->dispose();
    }
}

// With the hotspot at (20, 20) the image covers 180..219 on both axes, while the tested point is
// (200, 200). The box at 195..204 contains that point; the one at 185..194 lies wholly on solid
// image pixels and still misses.
TEST(PixelOverlap, ThePointTestUsesTheOwnersPosition) {
    Image solid = make_masked_image(40, 40, [](int, int) { return true; });
    solid.hotspot_x = 20;
    solid.hotspot_y = 20;
    ShapedObject* sprite = make_sprite_shape(&solid, 200, 200);
    sprite->own_shape.flags = CollisionShape::kBoxTest | CollisionShape::kPointTest;
    sprite->own_shape.update_transform();

    ShapedObject* around = make_box(195, 195, 10, 10);
    ShapedObject* beside = make_box(185, 185, 10, 10);  // meets the image, not the point
    EXPECT_TRUE(sprite->overlaps(*around));
    EXPECT_FALSE(sprite->overlaps(*beside));
    sprite->dispose();
    around->dispose();
    beside->dispose();
}

TEST(PixelOverlap, ARotatedBoxTestCountsOnlyTheRotatedRectangle) {
    Image solid = make_masked_image(40, 40, [](int, int) { return true; });
    solid.hotspot_x = 20;
    solid.hotspot_y = 20;
    ShapedObject* diamond = make_sprite_shape(&solid, 200, 200);
    diamond->own_shape.flags = CollisionShape::kBoxTest;
    // `set_rotation` refreshes the type and box itself, and picks up the flag written just before,
    // so no separate `update_transform` is needed.
    diamond->own_shape.set_rotation(45.0f);
    ASSERT_EQ(diamond->own_shape.type, CollisionShape::kTransformedSprite);
    // Half the diagonal of a 40x40 square is about 28.3, which puts the bounds around (200, 200)
    // at 172 and 228.
    ASSERT_EQ(diamond->own_shape.box, (Box{172, 172, 228, 228}));

    Image dot = make_masked_image(2, 2, [](int, int) { return true; });
    ShapedObject* probe = make_sprite_shape(&dot, 173, 173);  // a corner of the bounding box
    // A point is inside the diamond when its x and y distances from (200, 200) add up to less than
    // about 28.3. Here they add up to more than 50, although the probe is well inside the bounding
    // box. At x = 225, y = 199 they stay near 26, so that position hits.
    EXPECT_FALSE(diamond->overlaps(*probe));
    EXPECT_FALSE(probe->overlaps(*diamond));
    probe->set_position(199, 199);
    EXPECT_TRUE(diamond->overlaps(*probe));
    EXPECT_TRUE(probe->overlaps(*diamond));
    probe->set_position(225, 199);  // the right-hand vertex
    EXPECT_TRUE(diamond->overlaps(*probe));
    diamond->dispose();
    probe->dispose();
}

TEST(PixelOverlap, AScaledSpriteIsReadThroughItsInverseTransform) {
    // 10x10, solid on the right half; shown twice as large at (100, 100).
    Image half = make_masked_image(10, 10, [](int x, int) { return x >= 5; });
    ShapedObject* big = make_sprite_shape(&half, 100, 100);
    big->own_shape.scale_x = 2.0f;
    big->own_shape.scale_y = 2.0f;
    big->own_shape.update_transform();
    ASSERT_EQ(big->own_shape.type, CollisionShape::kTransformedSprite);
    ASSERT_EQ(big->own_shape.box, (Box{100, 100, 120, 120}));

    // The solid half starts at image x = 5, which is screen x = 100 + 5 * 2 = 110. The two boxes
    // stop at 108 and start at 111, leaving out the columns beside the edge, so rounding in the
    // inverse transform cannot change the result.
    ShapedObject* left = make_box(100, 100, 9, 20);
    ShapedObject* right = make_box(111, 100, 9, 20);
    EXPECT_FALSE(big->overlaps(*left));
    EXPECT_TRUE(big->overlaps(*right));

    // A copy turned half a turn shows its solid half on the left.
    ShapedObject* turned = make_sprite_shape(&half, 120, 120);
    turned->own_shape.scale_x = 2.0f;
    turned->own_shape.scale_y = 2.0f;
    // The turn is about the hotspot, so image x lands at 120 - 2x. The image therefore extends
    // left and up from (120, 120), and its solid half, x 5..10, covers 100..110. The scales must
    // be set first, because this call recomputes the box from them.
    turned->own_shape.set_rotation(180.0f);
    ASSERT_EQ(turned->own_shape.box, (Box{100, 100, 120, 120}));
    EXPECT_TRUE(turned->overlaps(*left));
    EXPECT_FALSE(turned->overlaps(*right));
    // Transformed against transformed.
    turned->set_position(110, 120);  // only its clear half meets the big one's box
    EXPECT_FALSE(big->overlaps(*turned));
    EXPECT_FALSE(turned->overlaps(*big));
    // Now the solid part covers 101..111 and the big sprite is solid from 110, leaving just column
    // 110 in common.
    turned->set_position(121, 120);  // its solid half now reaches x = 110
    EXPECT_TRUE(big->overlaps(*turned));
    EXPECT_TRUE(turned->overlaps(*big));
    big->dispose();
    left->dispose();
    right->dispose();
    turned->dispose();
}

// Gives each test a fresh frame whose layer 0 has a 4 x 4 grid of 256-pixel cells. Instances
// passed to `add_instance` are not disposed by the tests themselves.
class GridFixture : public ::testing::Test {
protected:
    GridFixture() { set_up_frame(frames, 1, 1024, 1024); }

    // Collects into a new vector on each call, so results never mix. Each call also advances the
    // grid's `query_stamp` by one.
    std::vector<FrameObject*> query(const Box& rect) {
        std::vector<FrameObject*> out;
        EXPECT_TRUE(frames.layer(0).grid.query_visible(rect, out));
        return out;
    }

    std::vector<int> cell(int column, int row) { return frames.layer(0).grid.cell(column, row); }

    Frames frames;
};

// The box 250..270 crosses the cell border at 256 on both axes, so its id sits in four cells and a
// query over the whole frame meets it four times. The repeated query matters as well: marks left
// by the first one must not hide the instance from the second.
TEST_F(GridFixture, AnInstanceSpanningCellsIsListedOnce) {
    ASSERT_EQ(frames.layer(0).grid.columns, 4);
    FrameObject* o = frames.add_instance(make_box(250, 250, 20, 20), 0);
    const int id = o->shape->proxy;
    ASSERT_GE(id, 0);
    EXPECT_EQ(collision_proxy_instance(id), o);
    for (auto [column, row] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        EXPECT_EQ(cell(column, row), std::vector<int>{id}) << column << "," << row;
    }
    EXPECT_TRUE(cell(2, 0).empty());
    const int stamp = frames.layer(0).grid.query_stamp;
    EXPECT_EQ(query(Box{0, 0, 1024, 1024}), std::vector<FrameObject*>{o});
    EXPECT_EQ(frames.layer(0).grid.query_stamp, stamp + 1);
    EXPECT_EQ(query(Box{0, 0, 1024, 1024}), std::vector<FrameObject*>{o});
    // A rectangle in the same cells that misses the box.
    EXPECT_TRUE(query(Box{0, 0, 100, 100}).empty());
}

TEST_F(GridFixture, SmallMovesLeaveTheCellsAloneAndLargeOnesMoveBetweenThem) {
    FrameObject* o = frames.add_instance(make_box(10, 10, 20, 20), 0);
    FrameObject* p = frames.add_instance(make_box(30, 10, 20, 20), 0);
    const int id = o->shape->proxy;
    // A copy, order included. Removing and re-adding the id on a small move would put it behind
    // the other one and fail the comparison, even though the same ids were listed.
    const std::vector<int> before = cell(0, 0);
    ASSERT_EQ(before.size(), 2u);
    o->set_position(14, 12);
    EXPECT_EQ(cell(0, 0), before);

    o->set_position(600, 12);  // cells (2, 0) only
    EXPECT_EQ(cell(0, 0), std::vector<int>{p->shape->proxy});
    EXPECT_EQ(cell(2, 0), std::vector<int>{id});
    o->set_position(500, 12);  // 500 .. 520: cells (1, 0) and (2, 0)
    EXPECT_EQ(cell(1, 0), std::vector<int>{id});
    EXPECT_EQ(cell(2, 0), std::vector<int>{id});
    EXPECT_EQ(query(Box{256, 0, 512, 256}), std::vector<FrameObject*>{o});

    // Far outside the frame: piled into the border cells.
    o->set_position(-5000, 5000);
    EXPECT_EQ(cell(0, 3), std::vector<int>{id});
    EXPECT_TRUE(cell(1, 0).empty());
}

// All four boxes are identical and share a cell, so only their state can tell them apart. `doomed`
// is merely marked at this point, since the destroy queue has not been processed, and the query
// must already leave it out.
TEST_F(GridFixture, TheQuerySkipsHiddenDestroyedAndHiddenLayerInstances) {
    FrameObject* shown = frames.add_instance(make_box(10, 10, 20, 20), 0);
    FrameObject* hidden = frames.add_instance(make_box(10, 10, 20, 20), 0);
    FrameObject* doomed = frames.add_instance(make_box(10, 10, 20, 20), 0);
    FrameObject* off_layer = frames.add_instance(make_box(10, 10, 20, 20), 0);
    hidden->set_visible(false);
    doomed->destroy();
    off_layer->flags &= ~FrameObject::kOnVisibleLayer;
    EXPECT_EQ(query(Box{0, 0, 256, 256}), std::vector<FrameObject*>{shown});
}

TEST_F(GridFixture, DisposingAndDestroyingTheLayerFreeTheProxies) {
    FrameObject* o = frames.add_instance(make_box(10, 10, 20, 20), 0);
    FrameObject* p = frames.add_instance(make_box(300, 10, 20, 20), 0);
    // The ids are read up front because the objects must not be touched once they have been
    // destroyed or their layer is gone.
    const int id_o = o->shape->proxy;
    const int id_p = p->shape->proxy;
    frames.commit_new_instances();
    o->destroy();
    frames.process_destroy_queue();
    EXPECT_EQ(collision_proxy_instance(id_o), nullptr);
    EXPECT_TRUE(cell(0, 0).empty());
    // The freed id is the next one handed out.
    FrameObject* q = frames.add_instance(make_box(10, 10, 20, 20), 0);
    EXPECT_EQ(q->shape->proxy, id_o);

    // `id_o` belongs to `q` by now, so both lookups check that clearing the layers releases
    // proxies of instances that were never destroyed one by one.
    frames.layers.clear();
    EXPECT_EQ(collision_proxy_instance(id_p), nullptr);
    EXPECT_EQ(collision_proxy_instance(id_o), nullptr);
}

// Every cell keeps its ids in the order a search for the id and a move of
// the cell's last id into its place give, through adds, moves across cells
// (partly overlapping ranges included) and removals in any order.
TEST(GridCells, RemovalsAndMovesKeepTheOrderOfASearchAndSwap) {
    CollisionGrid grid;
    grid.init(1024, 1024);  // 4 x 4 cells
    FrameObject* owner = runtime_test::make_object();
    // The last known cell range of each live id. The model needs it to know which cells to leave
    // on a move or removal, and it must be updated after every change.
    std::map<int, CollisionGrid::CellRange> range_of;
    std::vector<std::vector<int>> expected(16);
    const auto model_cell = [&](int column, int row) -> std::vector<int>& {
        // Row by row: cell (2, 1) is entry 1 * 4 + 2 = 6.
        return expected[static_cast<std::size_t>(row * 4 + column)];
    };
    const auto in = [](const CollisionGrid::CellRange& r, int column, int row) {
        return column >= r.first_column && column < r.end_column && row >= r.first_row && row < r.end_row;
    };
    const auto each_cell = [](const CollisionGrid::CellRange& r, auto&& fn) {
        for (int row = r.first_row; row < r.end_row; ++row) {
            for (int column = r.first_column; column < r.end_column; ++column) fn(column, row);
        }
    };
    // Mirrors removal in one cell: from {7, 3, 9}, taking out 7 gives {9, 3}. The assertion only
    // leaves this lambda, which is enough to keep the end iterator from being dereferenced.
    const auto search_and_swap = [](std::vector<int>& cell, int id) {
        const auto it = std::find(cell.begin(), cell.end(), id);
        ASSERT_NE(it, cell.end());
        *it = cell.back();
        cell.pop_back();
    };
    const auto add = [&](const Box& box) {
        const int id = grid.add_proxy(owner, box);
        range_of[id] = grid.cell_range(box);
        each_cell(range_of[id], [&](int column, int row) { model_cell(column, row).push_back(id); });
        return id;
    };
    // Cells in both the old and new range are left alone, so the id keeps its place there. It is
    // swapped out of cells only in the old range and appended to those only in the new one. As
    // each cell is in at most one of these groups, the order in which cells are visited does not
    // affect the result.
    const auto move = [&](int id, const Box& box) {
        grid.move_proxy(id, box);
        const CollisionGrid::CellRange old_range = range_of[id];
        const CollisionGrid::CellRange new_range = grid.cell_range(box);
        each_cell(old_range, [&](int column, int row) {
            if (!in(new_range, column, row)) search_and_swap(model_cell(column, row), id);
        });
        each_cell(new_range, [&](int column, int row) {
            if (!in(old_range, column, row)) model_cell(column, row).push_back(id);
        });
        range_of[id] = new_range;
    };
    const auto remove = [&](int id) {
        grid.remove_proxy(id);
        each_cell(range_of[id], [&](int column, int row) { search_and_swap(model_cell(column, row), id); });
        range_of.erase(id);
    };
    const auto same_cells = [&](const char* after) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(grid.cell(column, row), model_cell(column, row)) << after << ": " << column << "," << row;
            }
        }
    };

    // The fixed seed makes the engine yield the same sequence on each run, so a failure can be
    // repeated with the same library.
    std::mt19937 random(5);
    // Together with the sizes this lets boxes stick out past every side of the 1024-pixel area, so
    // clamped ranges are covered too.
    std::uniform_int_distribution<int> place(-100, 1000);
    std::uniform_int_distribution<int> size(1, 600);  // up to three cells wide
    const auto some_box = [&] {
        const int x = place(random);
        const int y = place(random);
        return Box{x, y, x + size(random), y + size(random)};
    };
    std::vector<int> ids;
    for (int i = 0; i < 60; ++i) ids.push_back(add(some_box()));
    same_cells("adding");
    for (int round = 0; round < 3; ++round) {
        for (int id : ids) move(id, some_box());
        same_cells("moving far");
        // Moves of a cell or so: ranges that keep some cells and gain others.
        for (int id : ids) {
            const CollisionGrid::CellRange r = range_of[id];
            // The shift is one column left, none, then one column right over the three rounds, and
            // always one row down. In round 0 a range of columns 1..2 gives x 10..502, so columns
            // 0..1: column 1 is kept, 0 gained and 2 left. The inset of 10 keeps the edges off the
            // cell borders.
            const int dx = (round - 1) * 256;
            move(id, Box{r.first_column * 256 + dx + 10, r.first_row * 256 + 256 + 10, r.end_column * 256 + dx - 10,
                         r.end_row * 256 + 256 - 10});
        }
        same_cells("moving near");
    }
    std::shuffle(ids.begin(), ids.end(), random);
    // Every second id of the shuffled list goes, so removals hit cells at the front, middle and
    // end. The even slots of `ids` are stale until the loop below refills them.
    for (std::size_t i = 0; i < ids.size(); i += 2) remove(ids[i]);
    same_cells("removing half");
    // Freed ids come back for new proxies, whose slots start afresh.
    for (std::size_t i = 0; i < ids.size(); i += 2) ids[i] = add(some_box());
    for (int id : ids) move(id, some_box());
    same_cells("adding and moving again");
    for (int id : ids) remove(id);
    // The model is empty here, so this also proves that no id was left behind in a cell.
    same_cells("removing all");
    owner->dispose();
}

}  // namespace collision_test
