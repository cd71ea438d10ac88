/*
 * Keeps a three-dimensional block of cells in one flat vector and serialises it to the bytes of an
 * array file. The mutable and const accessors share one bounds check and one index formula, and
 * the serialiser reads through the same accessor, walking x, then y, then z, which is also the
 * storage order.
 */
#include "tools/array_file.h"

#include <cstring>
#include <stdexcept>

namespace tools {

ArrayGrid::ArrayGrid(int x_size, int y_size, int z_size)
    : x_size_(x_size), y_size_(y_size), z_size_(z_size),
      cells_(static_cast<std::size_t>(x_size) * static_cast<std::size_t>(y_size) * static_cast<std::size_t>(z_size)) {}

ArrayCell& ArrayGrid::at(int x, int y, int z) {
    return const_cast<ArrayCell&>(static_cast<const ArrayGrid&>(*this).at(x, y, z));
}

const ArrayCell& ArrayGrid::at(int x, int y, int z) const {
    if (x < 1 || x > x_size_ || y < 1 || y > y_size_ || z < 1 || z > z_size_) {
        throw std::out_of_range("array cell (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                std::to_string(z) + ") outside the grid");
    }
    // z runs fastest, then y, then x. In a 2 by 3 by 4 grid, cell (2, 1, 3) is ((1 * 3) + 0) * 4 +
    // 2 = 14.
    const std::size_t index =
        (static_cast<std::size_t>(x - 1) * static_cast<std::size_t>(y_size_) + static_cast<std::size_t>(y - 1)) *
            static_cast<std::size_t>(z_size_) +
        static_cast<std::size_t>(z - 1);
    return cells_[index];
}

std::vector<std::uint8_t> ArrayGrid::file_bytes() const {
    std::vector<std::uint8_t> out{'A', 'R', 'R', '1', '.', '0'};
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto f64 = [&out](double d) {
        std::uint64_t bits;
        // Copies the bit pattern, so the shifts below put the low byte first on any host.
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    };
    u32(static_cast<std::uint32_t>(x_size_));
    for (int x = 1; x <= x_size_; ++x) {
        u32(static_cast<std::uint32_t>(y_size_));
        for (int y = 1; y <= y_size_; ++y) {
            u32(static_cast<std::uint32_t>(z_size_));
            for (int z = 1; z <= z_size_; ++z) {
                const ArrayCell& cell = at(x, y, z);
                if (cell.is_text) {
                    u32(2);
                    // The length counts the closing 0 byte: "abc" is written as 4.
                    u32(static_cast<std::uint32_t>(cell.text.size() + 1));
                    out.insert(out.end(), cell.text.begin(), cell.text.end());
                    out.push_back(0);
                } else {
                    u32(1);
                    f64(cell.number);
                }
            }
        }
    }
    return out;
}

}  // namespace tools
