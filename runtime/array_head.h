#pragma once
// The head of an "ARR1.0" file's first row, read without loading the file:
// a table's header row, enough to judge the file by before a load.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/array.h"
#include "runtime/value.h"

struct ArrayHead {
    static constexpr int kCells = 8;
    // What read_array_file answers for the path.
    ArrayFile file;
    // Cell (x, 1, 1) is cells[x - 1]; a cell the file does not hold reads 0.
    std::array<Value, kCells> cells{};
};
// read_array_file with the head cells, from the load cache when the path is
// in it, else from the file; no other cell is kept, and the only line logged
// is File::read_all's refusal of a file above max_bytes.
ArrayHead read_array_head(const std::string& path, std::uint64_t max_bytes);
