#pragma once
// Alterables: the per-instance block of 64 strings, 64 numbers and 64
// Values that event code reads and writes by index (0 to 63).
#include <array>
#include <string>

#include "runtime/value.h"

struct Alterables {
    static constexpr int kCount = 64;

    std::array<std::string, kCount> strings;
    std::array<double, kCount> values{};
    std::array<Value, kCount> cells;
};

// A block from the alterables pool, constructed empty (strings "", numbers 0).
Alterables* allocate_alterables();
// Destroys the block's contents and returns it to the pool; null is ignored.
void release_alterables(Alterables* block);
