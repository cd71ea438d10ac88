#pragma once
// Alterables: the per-instance block of 64 numbers, 64 strings and 64
// Values that event code reads and writes by index (0 to 63).
//
// The numbers live in the block itself. The strings and Values, which most
// instances never write or write only one or two of, live in groups of
// eight made on the first write that needs one: an effect whose type
// starts it with one text then costs one small group, not the 3 KB of the
// whole set, which a room that spawns thousands of effects a second
// relies on.
#include <array>
#include <string>

#include "runtime/value.h"

struct Alterables {
    static constexpr int kCount = 64;
    static constexpr int kGroupSize = 8;
    static constexpr int kGroups = kCount / kGroupSize;

    struct Strings {
        std::array<std::string, kGroupSize> items;
    };
    struct Cells {
        std::array<Value, kGroupSize> items;
    };

    Alterables() = default;
    ~Alterables();
    Alterables(const Alterables&) = delete;
    Alterables& operator=(const Alterables&) = delete;

    // Slot k, its group made (empty) on first use.
    std::string& string_for_writing(int k);
    Value& cell_for_writing(int k);
    // Slot k; an unwritten group reads "" or 0 and makes nothing.
    const std::string& string_at(int k) const {
        const Strings* group = strings[static_cast<std::size_t>(k / kGroupSize)];
        return group ? group->items[static_cast<std::size_t>(k % kGroupSize)] : empty_string();
    }
    const Value& cell_at(int k) const {
        const Cells* group = cells[static_cast<std::size_t>(k / kGroupSize)];
        return group ? group->items[static_cast<std::size_t>(k % kGroupSize)] : empty_cell();
    }
    bool string_group_made(int k) const { return strings[static_cast<std::size_t>(k / kGroupSize)] != nullptr; }

    static const std::string& empty_string();
    static const Value& empty_cell();

    std::array<double, kCount> values{};
    std::array<Strings*, kGroups> strings{};
    std::array<Cells*, kGroups> cells{};
};

// A block from the alterables pool, constructed empty (strings "", numbers 0).
Alterables* allocate_alterables();
// Destroys the block's contents and returns it to the pool; null is ignored.
void release_alterables(Alterables* block);
