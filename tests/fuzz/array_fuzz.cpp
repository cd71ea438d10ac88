// "ARR1.0" files (dialogue tables, scene scripts, room files, area maps)
// through Array::load, then every cell read back; the head reader on the
// same file gives the head cells that the load keeps.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/array.h"
#include "runtime/array_head.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::write_bytes("input.arr", std::string_view(reinterpret_cast<const char*>(data), size));
    // Cells from before the load must go, whatever the file holds.
    Array array(0, 0, 1);
    array.x_size = 2;
    array.y_size = 3;
    array.z_size = 1;
    array.allocate_cells();
    array.set_string_2d(2, 3, "before");
    array.load("input.arr", size);  // the whole input, never refused
    // The first cells of each row and plane (a file may size the array up
    // to the load's cap; reading all of it would only slow the search).
    std::size_t length = 0;
    for (int z = 1; z <= std::min(array.z_size, 16); ++z) {
        for (int y = 1; y <= std::min(array.y_size, 64); ++y) {
            for (int x = 1; x <= std::min(array.x_size, 64); ++x) {
                length += array.get_3d(x, y, z).to_string().size();
            }
        }
    }
    // Numbers bit for bit: a file's NaN is the same NaN both ways.
    const ArrayHead head = read_array_head("input.arr", size);
    for (int x = 1; x <= ArrayHead::kCells; ++x) {
        const Value& loaded = array.get_3d(x, 1, 1);
        const Value& cell = head.cells[static_cast<std::size_t>(x - 1)];
        const bool same = cell.is_string() == loaded.is_string() && cell.text() == loaded.text() &&
                          std::bit_cast<std::uint64_t>(cell.get_raw_number()) ==
                              std::bit_cast<std::uint64_t>(loaded.get_raw_number());
        if (!same) std::abort();
    }
    return length == SIZE_MAX ? 1 : 0;
}
