#pragma once
// OverlapIndex: whether an instance overlaps any instance of one object
// list, answered from a grid of the list's collision boxes instead of a walk
// of the whole list. A room can hold thousands of instances of a list that
// every enemy tests several times a tick (the obstacles): walking them all
// for each test makes the tick grow with the square of the room.
//
// The grid is built from the boxes at the list's stamp and built again when
// the stamp moves on (an instance joined or left, or a box changed), so it
// answers exactly what the walk answers; a list too short for the grid to
// pay is walked as before.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/box.h"
#include "runtime/collision.h"
#include "runtime/frame_object.h"
#include "runtime/object_list.h"

class OverlapIndex {
public:
    // Below this many instances the list is walked.
    static constexpr int kIndexedFrom = 64;
    // Cells are this many pixels square.
    static constexpr int kCellSize = 128;
    // A box over more cells than this is tested by every question.
    static constexpr std::int64_t kMostCellsPerBox = 64;
    // A question over more cells than this walks the list instead.
    static constexpr std::int64_t kMostCellsPerQuestion = 256;

    // object.overlaps(instance) for some instance of the list.
    bool overlaps_any(const ObjectList& list, const FrameObject& object) {
        bool found = false;
        const bool indexed = each_candidate(list, object, [&](FrameObject& instance, int) {
            found = object.overlaps(instance);
            return found;
        });
        if (indexed) return found;
        for (int i = 1; i <= list.instance_count(); ++i) {
            if (object.overlaps(*list.instance(i))) return true;
        }
        return false;
    }

    // The first instance of the list, in list order, for which keep(instance)
    // and object.overlaps(instance) hold; null when none does. keep must not
    // change the list or ask this index.
    template <typename Keep>
    FrameObject* first_overlapping(const ObjectList& list, const FrameObject& object, Keep&& keep) {
        FrameObject* first = nullptr;
        int first_position = INT_MAX;
        const bool indexed = each_candidate(list, object, [&](FrameObject& instance, int position) {
            if (position < first_position && keep(instance) && object.overlaps(instance)) {
                first = &instance;
                first_position = position;
            }
            return false;
        });
        if (indexed) return first;
        for (int i = 1; i <= list.instance_count(); ++i) {
            FrameObject* instance = list.instance(i);
            if (keep(*instance) && object.overlaps(*instance)) return instance;
        }
        return nullptr;
    }

    // How many times the grid was built: for the tests of when it is.
    int builds() const { return builds_; }

private:
    struct Cell {
        std::uint64_t key;
        int position;  // in the list, from 1
        FrameObject* instance;
    };
    // The cells of a box with an inside, inclusive: each pixel of it lies in one.
    struct CellRange {
        std::int64_t x1, y1, x2, y2;
        std::int64_t count() const { return (x2 - x1 + 1) * (y2 - y1 + 1); }
    };

    static CellRange cells_of(const Box& box);
    static std::uint64_t key_of(std::int64_t cx, std::int64_t cy);
    // A box whose x2 or y2 is not past its x1 or y1 still passes the overlap
    // test against a box around it, but covers no pixel.
    static bool has_inside(const Box& box) { return box.x2 > box.x1 && box.y2 > box.y1; }
    // The entries of cells_ of one cell: [first, second).
    std::pair<std::size_t, std::size_t> entries_of(std::uint64_t key) const;

    // fn(instance, position) for every instance the object may overlap (some
    // more than once), until fn returns true; false, having called fn for
    // none, when the list is to be walked instead.
    template <typename Fn>
    bool each_candidate(const ObjectList& list, const FrameObject& object, Fn&& fn) {
        if (object.shape == nullptr || (object.flags & FrameObject::kCollisionsOff) != 0) {
            return true;  // it overlaps nothing
        }
        const Box box = object.shape->test_box();
        if (list.instance_count() < kIndexedFrom || !has_inside(box)) return false;
        const CellRange range = cells_of(box);
        if (range.count() > kMostCellsPerQuestion) return false;
        if (stamp_ != list.stamp()) build(list);
        for (const Cell& c : everywhere_) {
            if (fn(*c.instance, c.position)) return true;
        }
        for (std::int64_t cy = range.y1; cy <= range.y2; ++cy) {
            for (std::int64_t cx = range.x1; cx <= range.x2; ++cx) {
                const auto [from, to] = entries_of(key_of(cx, cy));
                for (std::size_t i = from; i < to; ++i) {
                    if (fn(*cells_[i].instance, cells_[i].position)) return true;
                }
            }
        }
        return true;
    }

    void build(const ObjectList& list);

    std::uint64_t stamp_ = 0;
    // Sorted by key: an instance once in each of its cells.
    std::vector<Cell> cells_;
    // Instances every question sees: those with no shape, a box over too
    // many cells, or a box with no inside (their key is unused).
    std::vector<Cell> everywhere_;
    int builds_ = 0;
};
