#pragma once
// The head of an "ARR1.0" file's first row, read without loading the file:
// a table's header row (a room's size, place on the map and cells), for
// listing many files at the cost of their heads alone.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/array.h"
#include "runtime/value.h"

struct ArrayHead {
    static constexpr int kCells = 8;
    // Cell (x, 1, 1) is cells[x - 1]; a cell the file does not hold reads 0.
    std::array<Value, kCells> cells{};
};
// The head cells as a whole read of the path gives them (read_array_file's
// rules): from the load cache when the path is in it, else from the file,
// which is read only as far as the last head cell, however much follows it.
// So it tells nothing of the rest: a file cut short after its head gives its
// head, and the load refuses the file. A file above max_bytes gives none,
// with File::read_all's refusal, the one line it logs.
ArrayHead read_array_head(const std::string& path, std::uint64_t max_bytes);
