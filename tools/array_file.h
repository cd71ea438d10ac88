#pragma once
// "ARR1.0" array files as the game's Array loader reads them: the six magic
// bytes, then (little-endian) u32 X, and for every x u32 Y, for every y
// u32 Z, for every z one cell: u32 type 1 and a double, or u32 type 2 and a
// text (u32 length + 1, the bytes, a 0 byte). Indices are 1-based as in the
// game; every column is written with the same Y and Z.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ArrayCell {
    bool is_text = false;
    double number = 0.0;
    std::string text;

    static ArrayCell of(double n) { return {false, n, {}}; }
    static ArrayCell of(std::string t) { return {true, 0.0, std::move(t)}; }
    bool operator==(const ArrayCell&) const = default;
};

// A block of X by Y by Z cells, all the number 0 at first.
class ArrayGrid {
public:
    ArrayGrid(int x_size, int y_size, int z_size);

    int x_size() const { return x_size_; }
    int y_size() const { return y_size_; }
    int z_size() const { return z_size_; }

    ArrayCell& at(int x, int y, int z = 1);
    const ArrayCell& at(int x, int y, int z = 1) const;

    std::vector<std::uint8_t> file_bytes() const;

private:
    int x_size_;
    int y_size_;
    int z_size_;
    std::vector<ArrayCell> cells_;
};

}  // namespace tools
