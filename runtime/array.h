#pragma once
// Array: the object kind holding a three-dimensional table of Values with
// 1-based indices, filled by event code or loaded from an "ARR1.0" file.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/frame_object.h"
#include "runtime/value.h"

class ByteReader;
struct ArrayHead;

// An "ARR1.0" file as Array::load reads it: how far the reading got, and
// the sizes its rows give (a file cut short gives the rows before the cut).
// A file above max_bytes is not read (kTooLarge; File::read_all logs the
// refusal).
struct ArrayFile {
    enum class Read { kWhole, kMissing, kNotAnArray, kCut, kTooLarge };
    Read read = Read::kMissing;
    int x_size = 0;
    int y_size = 0;
    int z_size = 0;
    // Cell (1, 1, 1) as read, where a file's header begins: the number 0
    // when the file holds no such cell.
    Value first_cell;
};
// What a shared array's load of `path` would give, without keeping cells or
// the load's own lines (a file above max_bytes is still refused with
// File::read_all's line): the load cache's answer when the path is in it,
// else the file's, read to its end; with the head cells (runtime/array_head.h)
// into `head` when given, as read_array_head gives them, from the one reading.
ArrayFile read_array_file(const std::string& path, std::uint64_t max_bytes, ArrayHead* head = nullptr);

class Array : public FrameObject {
public:
    // Shared arrays take part in the process-wide load cache: loading a path
    // that a shared array has loaded before takes the same cells, while the
    // cache keeps them (Keep).
    static constexpr int kShared = 1;
    // The most cells a file may ask for (64 MiB of Values).
    static constexpr std::uint64_t kMaxLoadedCells = std::uint64_t{1} << 22;

    Array(int x, int y, int type_id) : FrameObject(x, y, type_id) {}
    ~Array() override = default;
    // Instances come from the Array pool and go back to it.
    void dispose() override;

    // A block of x_size * y_size * z_size number-0 cells; a shared array gets
    // none and sizes 0.
    void allocate_cells();
    // Keeps every cell inside both the old and the new sizes; new cells are 0.
    void resize(unsigned x_count, unsigned y_count, unsigned z_count);

    // Out of range: a shared null Value.
    const Value& get_2d(int x, int y) const { return get_3d(x, y, 1); }
    const Value& get_3d(int x, int y, int z) const;

    // Out of range: nothing.
    void set_string_2d(int x, int y, const std::string& text);
    void set_value_2d(int x, int y, const Value& value) { set_value_3d(x, y, 1, value); }
    void set_int_2d(int x, int y, int n) { set_double_3d(x, y, 1, n); }
    void set_double_2d(int x, int y, double d) { set_double_3d(x, y, 1, d); }
    void set_value_3d(int x, int y, int z, const Value& value);
    void set_int_3d(int x, int y, int z, int n) { set_double_3d(x, y, z, n); }
    void set_double_3d(int x, int y, int z, double d);
    // x, y and the value are read with string_to_int.
    void set_int_3d_text(const std::string& x, const std::string& y, int z, const std::string& value);
    void set_int_3d_text_xy(const std::string& x, const std::string& y, int z, int n);

    // A shared array instead lets go of its cells (sizes 0).
    void fill_string(const std::string& text);
    void fill_number(int n);

    // How long the load cache keeps the cells a shared array read: to the
    // end of the process, or only while a shared array holds them, so that
    // a room's files leave memory with the room. A file cut short is cached
    // only for life: a room loader refuses it, and its next load reads the
    // file anew.
    enum class Keep { kForLife, kWhileHeld };

    // A file above max_bytes is refused as a missing one is (File::read_all
    // logs the refusal): the array is left empty. The answer is how far the
    // reading got; a shared array's cached load answers as its first did.
    ArrayFile::Read load(const std::string& path, std::uint64_t max_bytes, Keep keep = Keep::kForLife);

    int x_size = 0;
    int y_size = 0;
    int z_size = 0;
    int flags = 0;

private:
    bool is_shared() const { return (flags & kShared) != 0; }
    Value* cell(int x, int y, int z) const;
    void let_go_of_cells();
    bool read_rows(ByteReader& in);

    // cells_ is owned_, held_ (a block of the load cache, which this array
    // keeps alive for as long as it holds it), or null while there are no cells.
    Value* cells_ = nullptr;
    std::unique_ptr<Value[]> owned_;
    std::shared_ptr<Value[]> held_;
};
