/*
 * Keeps the boxes of frame objects up to date, tests pairs of them for overlap down to single
 * pixels, and finds the visible ones in a rectangle through a grid of cells. A change of position,
 * size, scale or angle reaches a shape through its update methods, which recompute the box and
 * then move the shape's proxy in the grid of the owner's layer. Proxies are numbered records in
 * one pool shared by the grids, and each cell lists the ids whose ranges hold it. An overlap test
 * compares boxes first and samples pixels only when the boxes cannot decide.
 */
#include "runtime/collision.h"

#include <algorithm>
#include <cmath>

#include "runtime/frame_object.h"
#include "runtime/image_data.h"
#include "runtime/layer.h"
#include "runtime/value.h"

namespace collision_cpp {

// One box registered in a grid. raw holds the cells of its corners before clamping, range the
// clamped cells it is listed in, and stamp the number of the last query that looked at it. slots
// has one entry per cell of range, so the two must change together.
struct ProxyRecord {
    FrameObject* instance = nullptr;
    int raw[4] = {0, 0, 0, 0};
    CollisionGrid::CellRange range;
    int stamp = 0;
    // Where the id sits in each cell of the range, row after row, so that
    // leaving a crowded cell costs one step, not a search through it.
    std::vector<int> slots;
};

// Ids are indexes into records and stay valid as the vector grows, but a reference to a record
// does not: take may reallocate, so fetch references after it.
struct ProxyPool {
    std::vector<ProxyRecord> records;
    std::vector<int> free_ids;
    // The slots a moving proxy is given, built beside its old ones.
    std::vector<int> next_slots;

    // The id freed last is reused first, with its old range, slots and stamp still in the record
    // until add_proxy overwrites them.
    int take() {
        if (!free_ids.empty()) {
            const int id = free_ids.back();
            free_ids.pop_back();
            return id;
        }
        records.emplace_back();
        return static_cast<int>(records.size()) - 1;
    }
    ProxyRecord& operator[](int id) { return records[static_cast<std::size_t>(id)]; }
    // A null instance marks the id as free, which release_all relies on to give each id back once.
    void give_back(int id) {
        records[static_cast<std::size_t>(id)].instance = nullptr;
        free_ids.push_back(id);
    }
};

ProxyPool& proxy_pool() {
    // Built on first use. Nothing locks it, so grids, even separate ones, must not be changed or
    // queried from two threads at once.
    static ProxyPool pool;
    return pool;
}

// Truncation toward zero of a single-precision result; NaN and values
// outside the int range give 0.
int trunc_float(float v) { return double_to_int(static_cast<double>(v)); }

void raw_cells_of(const Box& box, int out[4]) {
    // The division truncates toward zero, so coordinates just below 0 share cell 0 with those just
    // above it.
    out[0] = box.x1 / CollisionGrid::kCellSize;
    out[1] = box.y1 / CollisionGrid::kCellSize;
    out[2] = box.x2 / CollisionGrid::kCellSize;
    out[3] = box.y2 / CollisionGrid::kCellSize;
}

bool in_range(const CollisionGrid::CellRange& r, int column, int row) {
    return column >= r.first_column && column < r.end_column && row >= r.first_row && row < r.end_row;
}

// The place of cell (column, row) among the slots of a proxy whose range holds it.
std::size_t slot_of(const CollisionGrid::CellRange& r, int column, int row) {
    // With columns 2 to 4 and rows from 1 on, cell (3, 2) is at (2 - 1) * 3 + (3 - 2) = 4.
    return static_cast<std::size_t>((row - r.first_row) * (r.end_column - r.first_column) + (column - r.first_column));
}

// Takes the id out of the cell by moving the cell's last id into its slot,
// the id moved learning its new slot. An id that is not where its record
// says (a proxy freed with its grid) leaves the cell alone.
void erase_id(std::vector<int>& cell, int column, int row, int id) {
    // The cell must lie in the range still stored for the id, since its slot is looked up through
    // that range.
    ProxyPool& pool = proxy_pool();
    const auto slot = static_cast<std::size_t>(pool[id].slots[slot_of(pool[id].range, column, row)]);
    if (slot >= cell.size() || cell[slot] != id) {
        return;
    }
    // Taking 4 out of {4, 7, 9} leaves {9, 7}, and the record of 9 learns slot 0. When the id is
    // itself the last one, the pop is enough and no other record changes.
    const int moved = cell.back();
    cell[slot] = moved;
    cell.pop_back();
    if (moved != id) {
        ProxyRecord& record = pool[moved];
        record.slots[slot_of(record.range, column, row)] = static_cast<int>(slot);
    }
}

}  // namespace collision_cpp

FrameObject* collision_proxy_instance(int id) {
    auto& pool = collision_cpp::proxy_pool();
    // Numbers that were never handed out, -1 among them, give null, as does an id given back and
    // not yet reused.
    if (id < 0 || static_cast<std::size_t>(id) >= pool.records.size()) {
        return nullptr;
    }
    return pool[id].instance;
}

// Shapes.

CollisionShape::CollisionShape(FrameObject* owner_object, Form shape_form) : owner(owner_object), form(shape_form) {
    // A box form gets its type once, here, and is solid all over. A sprite form has its type
    // chosen by update_transform.
    if (form == Form::kBox) {
        flags = kBoxTest;
        type = kBoxShape;
    }
}

CollisionShape::~CollisionShape() { remove_proxy(); }

void CollisionShape::remove_proxy() {
    // The layer is read through the owner, so the owner's base part must still exist when the
    // shape is destroyed. This holds for a shape that is a member of a class derived from
    // FrameObject, since members are destroyed before the base.
    if (proxy >= 0 && owner != nullptr && owner->layer != nullptr) {
        owner->layer->grid.remove_proxy(proxy);
    }
    proxy = -1;
}

void CollisionShape::update() {
    if (form == Form::kBox) {
        update_box_from_owner();
    } else {
        update_transform();
    }
}

namespace collision_cpp {

// After every change of the box: the grid proxy follows it, and the owner's
// lists learn that the boxes they hold changed.
void move_proxy_of(CollisionShape& shape) {
    if (shape.owner == nullptr) {
        return;
    }
    // Told even when the shape has no proxy, because the owner's lists do not depend on the grid.
    shape.owner->note_box_change();
    if (shape.proxy >= 0 && shape.owner->layer != nullptr) {
        shape.owner->layer->grid.move_proxy(shape.proxy, shape.box);
    }
}

}  // namespace collision_cpp

void CollisionShape::update_box_from_owner() {
    box = Box{owner->x, owner->y, owner->x + owner->width, owner->y + owner->height};
    collision_cpp::move_proxy_of(*this);
}

// Quarter turns get exact sines and cosines, so that turned sizes are not cut a pixel short by
// rounding. The angle is not wrapped: 360 takes the last branch and counts as a transformed
// sprite. cos and sin must be set before update_transform reads them.
void CollisionShape::set_rotation(float degrees) {
    angle = degrees;
    if (degrees == 0.0f) {
        cos = 1.0f;
        sin = 0.0f;
    } else if (degrees == 90.0f) {
        cos = 0.0f;
        sin = 1.0f;
    } else if (degrees == 180.0f) {
        cos = -1.0f;
        sin = 0.0f;
    } else if (degrees == 270.0f) {
        cos = 0.0f;
        sin = -1.0f;
    } else {
        const float t = static_cast<float>(static_cast<double>(degrees) / 57.29577951308232);
        cos = static_cast<float>(std::cos(static_cast<double>(t)));
        sin = static_cast<float>(std::sin(static_cast<double>(t)));
    }
    update_transform();
}

// Works out the size, hotspot and type of the scaled and turned image, and the terms t0 to t3 that
// lead from a box pixel back to an image pixel. Call it after any change of image, hotspot, scale,
// angle or flags, as type and box are derived from them.
void CollisionShape::update_transform() {
    using collision_cpp::trunc_float;
    const int w = image ? image->width : 0;
    const int h = image ? image->height : 0;
    // An untouched image is sampled directly, so t0 to t3 are left as they were and must not be
    // read for these types.
    if (scale_x == 1.0f && scale_y == 1.0f && angle == 0.0f) {
        transformed_width = w;
        transformed_height = h;
        transformed_hotspot_x = hotspot_x;
        transformed_hotspot_y = hotspot_y;
        left_offset = top_offset = 0;
        type = (flags & kBoxTest) != 0 ? kPlainSpriteBoxTest : kPlainSprite;
    } else {
        type = kTransformedSprite;
        const float wp = static_cast<float>(w) * scale_x;
        const float hp = static_cast<float>(h) * scale_y;
        const float hx = static_cast<float>(hotspot_x);
        const float hy = static_cast<float>(hotspot_y);
        if (angle == 0.0f) {
            // The terms are inverse scales in fixed point, where 32768 stands for 1. Scale 2 gives
            // 16384, so box pixel 10 leads to 163840 / 32768 = image pixel 5. Scale 0 divides to
            // infinity, which trunc_float turns into 0.
            t0 = trunc_float(32768.0f / scale_x);
            t1 = 0;
            t2 = trunc_float(32768.0f / scale_y);
            t3 = 0;
            left_offset = top_offset = 0;
            transformed_width = trunc_float(wp);
            transformed_height = trunc_float(hp);
            transformed_hotspot_x = trunc_float(hx * scale_x);
            transformed_hotspot_y = trunc_float(hy * scale_y);
        } else {
            const float c = cos;
            const float s = sin;
            t0 = trunc_float(c / scale_x * 32768.0f);
            t1 = trunc_float(s / scale_x * 32768.0f);
            t2 = trunc_float(c / scale_y * 32768.0f);
            t3 = trunc_float(s / scale_y * 32768.0f);
            // A scaled image point (x, y) turns to (x * c + y * s, y * c - x * s). For scales
            // above 0 the signs of c and s tell which corners are outermost, and the side left at
            // 0 is the unmoved corner (0, 0). At 90 degrees a 40 x 20 image gets top -40, right 20
            // and bottom 0, a box 20 wide and 40 high.
            int left = 0;
            int top = 0;
            int right = 0;
            int bottom = 0;
            if (c >= 0.0f && s >= 0.0f) {
                top = trunc_float(-wp * s);
                right = trunc_float(wp * c + hp * s);
                bottom = trunc_float(hp * c);
            } else if (c >= 0.0f) {
                left = trunc_float(hp * s);
                right = trunc_float(wp * c);
                bottom = trunc_float(hp * c - wp * s);
            } else if (s >= 0.0f) {
                left = trunc_float(wp * c);
                top = trunc_float(hp * c - wp * s);
                right = trunc_float(hp * s);
            } else {
                left = trunc_float(wp * c + hp * s);
                top = trunc_float(hp * c);
                bottom = trunc_float(-wp * s);
            }
            left_offset = left;
            top_offset = top;
            transformed_width = right - left;
            transformed_height = bottom - top;
            // The hotspot turns like any other point and is then measured from the turned box's
            // top-left corner. In the 90 degree case, hotspot (0, 0) becomes (0, 40).
            transformed_hotspot_x = trunc_float(s * hy * scale_y + c * hx * scale_x) - left;
            transformed_hotspot_y = trunc_float(c * hy * scale_y - s * hx * scale_x) - top;
        }
    }
    update_sprite_box();
}

void CollisionShape::update_sprite_box() {
    const int ax = owner->x - transformed_hotspot_x;
    const int bx = ax + transformed_width;
    const int ay = owner->y - transformed_hotspot_y;
    const int by = ay + transformed_height;
    // A negative scale gives a negative size, so the corners are put in order: from 100 with width
    // -20 the box runs from 80 to 100.
    box = Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    collision_cpp::move_proxy_of(*this);
}

Box CollisionShape::test_box() const {
    // A point-tested shape counts as the one pixel at its owner's position. The stored box, which
    // the grid uses, keeps its full size.
    if ((flags & kPointTest) != 0) {
        return Box{owner->x, owner->y, owner->x + 1, owner->y + 1};
    }
    return box;
}

// Overlap tests.

namespace collision_cpp {

// Each sampler answers whether its shape is solid at intersection pixel (j, i).

struct SolidSampler {
    bool operator()(int, int) const { return true; }
};

// sx and sy are the place in the image of the intersection's top-left pixel.
struct PlainSampler {
    const ImageData* image;
    int sx;
    int sy;
    bool operator()(int j, int i) const { return image_pixel_solid(image, sx + j, sy + i); }

    static bool image_pixel_solid(const ImageData* image, int px, int py) {
        if (image == nullptr || px < 0 || py < 0 || px >= image->width || py >= image->height) {
            return false;
        }
        // Rows follow each other without padding. In an image 40 wide, pixel (3, 2) is bit 83,
        // which is bit 19 of mask word 2.
        const std::size_t bit = static_cast<std::size_t>(py) * static_cast<std::size_t>(image->width) +
                                static_cast<std::size_t>(px);
        if (!image->alpha_mask.empty()) {
            return bit / 32 < image->alpha_mask.size() && ((image->alpha_mask[bit / 32] >> (bit % 32)) & 1u) != 0;
        }
        // Before the mask exists the alpha bytes decide; an image with
        // neither has no solid pixel.
        return bit * 4 + 3 < image->pixels.size() && image->pixels[bit * 4 + 3] != 0;
    }
};

// Leads each intersection pixel back through the inverse transform. u0 and v0 are measured from
// the image's turned corner (0, 0), not from the box corner, which is why the left and top offsets
// are added.
struct TransformedSampler {
    const ImageData* image;
    int u0;
    int v0;
    std::int32_t t0, t1, t2, t3;
    // 64 bits, because an image 65536 wide already gives a limit beyond the 32-bit range.
    std::int64_t limit_x;
    std::int64_t limit_y;
    bool whole_box;

    TransformedSampler(const CollisionShape& shape, int sx, int sy)
        : image(shape.image),
          u0(sx + shape.left_offset),
          v0(sy + shape.top_offset),
          t0(shape.t0),
          t1(shape.t1),
          t2(shape.t2),
          t3(shape.t3),
          limit_x(std::int64_t{shape.image ? shape.image->width : 0} * 32768),
          limit_y(std::int64_t{shape.image ? shape.image->height : 0} * 32768),
          whole_box((shape.flags & CollisionShape::kBoxTest) != 0) {}

    static std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }

    bool operator()(int j, int i) const {
        // 32-bit products that wrap, as the fixed-point terms were made for.
        const auto u = static_cast<std::uint32_t>(u0 + j);
        const auto v = static_cast<std::uint32_t>(v0 + i);
        // For a 40 x 20 image at 90 degrees, box pixel (0, 1) has u = 0 and v = -39, so tx is 39 *
        // 32768 and ty is 0: image pixel (39, 0).
        const std::int32_t tx = wrap(u * static_cast<std::uint32_t>(t0) - v * static_cast<std::uint32_t>(t1));
        const std::int32_t ty = wrap(v * static_cast<std::uint32_t>(t2) + u * static_cast<std::uint32_t>(t3));
        if (tx < 0 || ty < 0 || tx >= limit_x || ty >= limit_y) {
            return false;
        }
        // With the box flag, each pixel inside the turned image's outline is solid, whatever its
        // alpha, while the corners of the enclosing box outside that outline are not.
        return whole_box || PlainSampler::image_pixel_solid(image, tx / 32768, ty / 32768);
    }
};

// Stops at the first pixel solid in both shapes. The samplers are template parameters so that the
// calls in the inner loop can be inlined. An empty intersection gives false.
template <typename A, typename B>
bool walk_intersection(const A& a, const B& b, int w, int h) {
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            if (a(j, i) && b(j, i)) {
                return true;
            }
        }
    }
    return false;
}

enum class Sampling { kPlain, kTransformed, kSolid };

// The default covers box shapes and untransformed sprites with the box flag, both solid over their
// whole box.
Sampling sampling_of(const CollisionShape& shape) {
    switch (shape.type) {
    case CollisionShape::kPlainSprite:
        return Sampling::kPlain;
    case CollisionShape::kTransformedSprite:
        return Sampling::kTransformed;
    default:
        return Sampling::kSolid;
    }
}

// Picks the sampler of the second shape once the first one's type is fixed, so two switches cover
// all nine pairs.
template <typename A>
bool walk_with(const A& a, const CollisionShape& shape_b, int bx, int by, int w, int h) {
    switch (sampling_of(shape_b)) {
    case Sampling::kPlain:
        return walk_intersection(a, PlainSampler{shape_b.image, bx, by}, w, h);
    case Sampling::kTransformed:
        return walk_intersection(a, TransformedSampler(shape_b, bx, by), w, h);
    case Sampling::kSolid:
        break;
    }
    return walk_intersection(a, SolidSampler{}, w, h);
}

}  // namespace collision_cpp

bool CollisionShape::overlaps(const CollisionShape& a, const CollisionShape& b) {
    using namespace collision_cpp;
    const Box ab = a.test_box();
    const Box bb = b.test_box();
    // Edges that only touch do not overlap, as x2 and y2 are exclusive: 0 to 10 and 10 to 20 are
    // apart.
    if (!(ab.x2 > bb.x1 && ab.y2 > bb.y1 && ab.x1 < bb.x2 && ab.y1 < bb.y2)) {
        return false;
    }
    // Two box-tested shapes meet as soon as their enclosing boxes do, even when one is a turned
    // sprite whose outline is smaller.
    if ((a.flags & kBoxTest) != 0 && (b.flags & kBoxTest) != 0) {
        return true;
    }
    // The intersection is walked in its own coordinates, with a start offset into each box. For x
    // ranges 0 to 10 and 6 to 20, ix is 6, w is 4, ax is 6 and bx is 0.
    const int ix = std::max(ab.x1, bb.x1);
    const int iy = std::max(ab.y1, bb.y1);
    const int w = std::min(ab.x2, bb.x2) - ix;
    const int h = std::min(ab.y2, bb.y2) - iy;
    const int ax = ix - ab.x1;
    const int ay = iy - ab.y1;
    const int bx = ix - bb.x1;
    const int by = iy - bb.y1;
    const Sampling sa = sampling_of(a);
    const Sampling sb = sampling_of(b);
    if (sa == Sampling::kSolid && sb == Sampling::kSolid) {
        return true;
    }
    switch (sa) {
    case Sampling::kPlain:
        return walk_with(PlainSampler{a.image, ax, ay}, b, bx, by, w, h);
    case Sampling::kTransformed:
        return walk_with(TransformedSampler(a, ax, ay), b, bx, by, w, h);
    case Sampling::kSolid:
        break;
    }
    return walk_with(SolidSampler{}, b, bx, by, w, h);
}

bool FrameObject::overlaps(const FrameObject& other) const {
    if (&other == this || (flags & kCollisionsOff) != 0 || (other.flags & kCollisionsOff) != 0) {
        return false;
    }
    if (shape == nullptr || other.shape == nullptr) {
        return false;
    }
    return CollisionShape::overlaps(*shape, *other.shape);
}

// Grid.

CollisionGrid::~CollisionGrid() { release_all(); }

void CollisionGrid::release_all() {
    auto& pool = collision_cpp::proxy_pool();
    for (const std::vector<int>& c : cells) {
        for (int id : c) {
            // An id is listed in each cell of its range. give_back clears the instance, so the
            // later cells skip it. Otherwise the id would be free twice and two proxies could end
            // up sharing one record.
            if (pool[id].instance != nullptr) {
                pool.give_back(id);
            }
        }
    }
    cells.clear();
}

void CollisionGrid::init(int frame_width, int frame_height) {
    // Proxies of the earlier grid are given back, not carried over, so objects must be added again
    // after a new init.
    release_all();
    // A frame of size 0 still gets one cell, so that every cell range of
    // a box names a real cell.
    columns = std::max(1, (frame_width + kCellSize - 1) / kCellSize);
    rows = std::max(1, (frame_height + kCellSize - 1) / kCellSize);
    cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), {});
}

CollisionGrid::CellRange CollisionGrid::cell_range(const Box& box) const {
    if (cells.empty()) {
        return CellRange{};
    }
    auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    // Boxes outside the frame are clamped into the border cells, so they stay registered and can
    // be found. The ends are exclusive, hence the + 1, and a box with x1 <= x2 and y1 <= y2 gets
    // at least one cell: corner columns -3 and -2 give first 0 and end 1.
    return CellRange{clamp(box.x1 / kCellSize, 0, columns - 1), clamp(box.y1 / kCellSize, 0, rows - 1),
                     clamp(box.x2 / kCellSize + 1, 1, columns), clamp(box.y2 / kCellSize + 1, 1, rows)};
}

int CollisionGrid::add_proxy(FrameObject* instance, const Box& box) {
    auto& pool = collision_cpp::proxy_pool();
    const int id = pool.take();
    collision_cpp::ProxyRecord& record = pool[id];
    record.instance = instance;
    // Replaces the stamp of the id's earlier use. A query counts up before it compares, so the
    // next one finds the new proxy unmarked.
    record.stamp = query_stamp;
    collision_cpp::raw_cells_of(box, record.raw);
    record.range = cell_range(box);
    record.slots.clear();
    for (int row = record.range.first_row; row < record.range.end_row; ++row) {
        for (int column = record.range.first_column; column < record.range.end_column; ++column) {
            std::vector<int>& cell = cell_at(column, row);
            record.slots.push_back(static_cast<int>(cell.size()));
            cell.push_back(id);
        }
    }
    return id;
}

void CollisionGrid::move_proxy(int id, const Box& box) {
    auto& pool = collision_cpp::proxy_pool();
    collision_cpp::ProxyRecord& record = pool[id];
    int raw[4];
    collision_cpp::raw_cells_of(box, raw);
    // Most small moves stay within the same cells and end here, before any list is touched.
    if (std::equal(raw, raw + 4, record.raw)) {
        return;
    }
    std::copy(raw, raw + 4, record.raw);
    const CellRange old_range = record.range;
    const CellRange new_range = cell_range(box);
    // Different raw cells can clamp to one range, as when an object moves about far outside the
    // frame. raw is stored before this return so that the next move compares with the latest box.
    if (new_range == old_range) {
        return;
    }
    // The cells left behind are cleared while the record still has its old range and slots, which
    // erase_id needs. Removing the id from one cell does not shift it in the others, so the slots
    // copied below remain right.
    for (int row = old_range.first_row; row < old_range.end_row; ++row) {
        for (int column = old_range.first_column; column < old_range.end_column; ++column) {
            if (!collision_cpp::in_range(new_range, column, row)) {
                collision_cpp::erase_id(cell_at(column, row), column, row, id);
            }
        }
    }
    // A cell in both ranges keeps the id where it is; a new cell gets it last.
    std::vector<int>& slots = pool.next_slots;
    slots.clear();
    for (int row = new_range.first_row; row < new_range.end_row; ++row) {
        for (int column = new_range.first_column; column < new_range.end_column; ++column) {
            if (collision_cpp::in_range(old_range, column, row)) {
                slots.push_back(record.slots[collision_cpp::slot_of(old_range, column, row)]);
            } else {
                std::vector<int>& cell = cell_at(column, row);
                slots.push_back(static_cast<int>(cell.size()));
                cell.push_back(id);
            }
        }
    }
    // Slots and range change together. The swap hands the old vector to the pool as the next
    // move's buffer, which saves an allocation per move.
    record.slots.swap(slots);
    record.range = new_range;
}

void CollisionGrid::remove_proxy(int id) {
    auto& pool = collision_cpp::proxy_pool();
    const CellRange range = pool[id].range;
    for (int row = range.first_row; row < range.end_row; ++row) {
        for (int column = range.first_column; column < range.end_column; ++column) {
            collision_cpp::erase_id(cell_at(column, row), column, row, id);
        }
    }
    // Freed last, so that no cell of the range still lists the id when add_proxy hands it out
    // again.
    pool.give_back(id);
}

// Appends to out without clearing it. The order follows the cells and their slots, not any drawing
// order, so a caller that needs one must sort.
bool CollisionGrid::query_visible(const Box& rectangle, std::vector<FrameObject*>& out) {
    auto& pool = collision_cpp::proxy_pool();
    const CellRange range = cell_range(rectangle);
    // One step of the counter makes the marks of earlier queries stale, with no pass over the
    // records to reset them.
    ++query_stamp;
    constexpr std::uint32_t kWanted = FrameObject::kVisible | FrameObject::kOnVisibleLayer;
    for (int row = range.first_row; row < range.end_row; ++row) {
        for (int column = range.first_column; column < range.end_column; ++column) {
            for (int id : cell_at(column, row)) {
                collision_cpp::ProxyRecord& record = pool[id];
                if (record.stamp == query_stamp) {
                    continue;
                }
                // Marked before the tests below, so that an instance in several cells is added
                // once and a rejected one is not tested again.
                record.stamp = query_stamp;
                FrameObject* instance = record.instance;
                if (instance == nullptr || (instance->flags & kWanted) != kWanted ||
                    (instance->flags & FrameObject::kDestroyed) != 0) {
                    continue;
                }
                // The current box is tested, since sharing a cell shows only that the instance is
                // near the rectangle. An object without a shape uses its position and size.
                const Box box = instance->shape
                                    ? instance->shape->box
                                    : Box{instance->x, instance->y, instance->x + instance->width,
                                          instance->y + instance->height};
                if (rectangle.x1 < box.x2 && rectangle.y1 < box.y2 && box.x1 < rectangle.x2 &&
                    box.y1 < rectangle.y2) {
                    out.push_back(instance);
                }
            }
        }
    }
    return true;
}
