/*
 * Sorts a list's instances into square grid cells, so that an overlap question looks only at those
 * near the object. build writes one entry per cell a box touches and sorts them by key; entries_of
 * then finds one cell's run by binary search. Instances that no modest range of cells can stand
 * for go to everywhere_ instead.
 */
#include "runtime/overlap_index.h"

#include <algorithm>

OverlapIndex::CellRange OverlapIndex::cells_of(const Box& box) {
    const auto cell_of = [](int v) {
        const std::int64_t w = v;
        // Rounds down below 0 too: -1 gives (-1 - 127) / 128 = -1, where plain division would give
        // 0.
        return (w >= 0 ? w : w - (kCellSize - 1)) / kCellSize;
    };
    return CellRange{cell_of(box.x1), cell_of(box.y1), cell_of(box.x2 - 1), cell_of(box.y2 - 1)};
}

// The 32-bit casts keep a negative cx out of cy's half.
std::uint64_t OverlapIndex::key_of(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cy)) << 32) | static_cast<std::uint32_t>(cx);
}

std::pair<std::size_t, std::size_t> OverlapIndex::entries_of(std::uint64_t key) const {
    const auto [from, to] = std::equal_range(cells_.begin(), cells_.end(), Cell{key, 0, nullptr},
                                             [](const Cell& a, const Cell& b) { return a.key < b.key; });
    return {static_cast<std::size_t>(from - cells_.begin()), static_cast<std::size_t>(to - cells_.begin())};
}

void OverlapIndex::build(const ObjectList& list) {
    cells_.clear();
    everywhere_.clear();
    for (int i = 1; i <= list.instance_count(); ++i) {
        FrameObject* instance = list.instance(i);
        if (instance->shape == nullptr) {
            everywhere_.push_back(Cell{0, i, instance});
            continue;
        }
        const Box box = instance->shape->test_box();
        const CellRange range = cells_of(box);
        if (!has_inside(box) || range.count() > kMostCellsPerBox) {
            everywhere_.push_back(Cell{0, i, instance});
            continue;
        }
        for (std::int64_t cy = range.y1; cy <= range.y2; ++cy) {
            for (std::int64_t cx = range.x1; cx <= range.x2; ++cx) {
                cells_.push_back(Cell{key_of(cx, cy), i, instance});
            }
        }
    }
    // entries_of needs this order; positions within one cell stay unordered.
    std::sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
    stamp_ = list.stamp();
    ++builds_;
}
