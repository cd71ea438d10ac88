#pragma once
// Collision shapes, the per-layer broadphase grid and the overlap tests.
//
// Two instances collide pixel-exactly: a box test first, then, unless both
// shapes ask for a plain box test, a walk over the pixels of the boxes'
// intersection, reading each image's alpha directly (an unscaled,
// unrotated sprite) or through a fixed-point inverse transform (a scaled or
// rotated one). The grid serves one query: the visible instances of a
// layer inside a rectangle.
#include <cstdint>
#include <vector>

#include "runtime/box.h"

class FrameObject;
struct ImageData;

class CollisionShape {
public:
    // The sprite form follows its image, hotspot, rotation and scale; the
    // box form is its owner's rectangle (backdrops, nine-slices, the
    // default instances).
    enum class Form { kSprite, kBox };

    // Bits of `flags`.
    static constexpr std::uint32_t kBoxTest = 0x1;
    // The box used in tests is the 1x1 box at the owner's position.
    static constexpr std::uint32_t kPointTest = 0x8;

    // Values of `type`.
    static constexpr int kPlainSprite = 3;
    static constexpr int kTransformedSprite = 4;
    static constexpr int kPlainSpriteBoxTest = 5;
    static constexpr int kBoxShape = 6;

    CollisionShape(FrameObject* owner, Form form);
    // Removes the grid proxy when there is one.
    ~CollisionShape();
    CollisionShape(const CollisionShape&) = delete;
    CollisionShape& operator=(const CollisionShape&) = delete;

    // Recomputes the box from the owner and moves the grid proxy.
    void update();
    void remove_proxy();

    // Sprite form.
    void set_rotation(float degrees);
    void update_transform();
    void update_sprite_box();
    // Box form.
    void update_box_from_owner();

    // The box the overlap test uses: the shape's box, or with the point
    // test the 1x1 box at the owner's int position.
    Box test_box() const;

    static bool overlaps(const CollisionShape& a, const CollisionShape& b);

    // In layer coordinates (the owner's); x2 and y2 exclusive.
    Box box;
    std::uint32_t flags = 0;
    int type = kPlainSprite;
    FrameObject* owner = nullptr;
    int proxy = -1;
    const ImageData* image = nullptr;
    Form form = Form::kSprite;

    // Sprite form: rotation and scale, and what they give.
    float angle = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    int hotspot_x = 0;
    int hotspot_y = 0;
    float cos = 1.0f;
    float sin = 0.0f;
    // Inverse-transform terms in units of 1/32768.
    int t0 = 0;
    int t1 = 0;
    int t2 = 0;
    int t3 = 0;
    int left_offset = 0;
    int top_offset = 0;
    int transformed_width = 0;
    int transformed_height = 0;
    int transformed_hotspot_x = 0;
    int transformed_hotspot_y = 0;
};

// A uniform grid of 256-pixel cells over the frame, holding the proxy ids of
// a layer's shapes. Proxy records live in one process-wide pool whose ids
// are reused last freed, first.
class CollisionGrid {
public:
    static constexpr int kCellSize = 256;

    struct CellRange {
        int first_column = 0;
        int first_row = 0;
        int end_column = 0;
        int end_row = 0;
        friend constexpr bool operator==(const CellRange&, const CellRange&) = default;
    };

    CollisionGrid() = default;
    // Frees every proxy still registered in its cells.
    ~CollisionGrid();
    CollisionGrid(const CollisionGrid&) = delete;
    CollisionGrid& operator=(const CollisionGrid&) = delete;

    // Cells for a frame of this size; at least one cell.
    void init(int frame_width, int frame_height);
    int add_proxy(FrameObject* instance, const Box& box);
    // Re-registers a moved box; nothing happens while it stays in the same cells.
    void move_proxy(int id, const Box& box);
    void remove_proxy(int id);
    // Appends the visible instances whose boxes meet the rectangle, each once.
    bool query_visible(const Box& rectangle, std::vector<FrameObject*>& out);

    CellRange cell_range(const Box& box) const;
    const std::vector<int>& cell(int column, int row) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + column];
    }

    int columns = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;
    int query_stamp = 0;

private:
    void release_all();
    std::vector<int>& cell_at(int column, int row) {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + column];
    }
};

// The proxy record of an id (for tests and diagnostics): its instance, null
// when the id is free.
FrameObject* collision_proxy_instance(int id);
