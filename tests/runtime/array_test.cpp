#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/array.h"
#include "runtime/array_head.h"
#include "support/bytes_read.h"
#include "support/scratch_files.h"
#include "support/work_deadline.h"

namespace array_test {

// Far above every file these tests write.
constexpr std::uint64_t kBound = std::uint64_t{1} << 20;

using scratch::number_cell;
using scratch::text_cell;
using scratch::u32;

std::string int_cell(std::uint64_t n) { return u32(0) + scratch::u64(n); }

std::unique_ptr<Array> make_array(int x, int y, int z, bool shared = false) {
    auto array = std::make_unique<Array>(0, 0, 1);
    array->x_size = x;
    array->y_size = y;
    array->z_size = z;
    array->allocate_cells();
    if (shared) {
        array->flags |= Array::kShared;
    }
    return array;
}

std::string logged_load(Array& array, const std::string& path) {
    testing::internal::CaptureStdout();
    array.load(path, kBound);
    return testing::internal::GetCapturedStdout();
}

void expect_sizes(const Array& array, int x, int y, int z) {
    EXPECT_EQ(array.x_size, x);
    EXPECT_EQ(array.y_size, y);
    EXPECT_EQ(array.z_size, z);
}

TEST(ArrayTest, CellsAreAddressedFromOneAndGuarded) {
    auto array = make_array(2, 2, 1);
    array->set_int_2d(1, 1, 11);
    array->set_double_2d(2, 1, 2.5);
    array->set_string_2d(1, 2, "text");
    Value v;
    v.set_string("copied");
    array->set_value_3d(2, 2, 1, v);
    EXPECT_EQ(array->get_2d(1, 1).get_number(), 11);
    EXPECT_EQ(array->get_3d(2, 1, 1).get_number(), 2.5);
    EXPECT_TRUE(array->get_2d(1, 2).equals_string("text"));
    EXPECT_TRUE(array->get_2d(2, 2).equals_string("copied"));

    // Out of range reads give number 0, out of range writes do nothing.
    for (auto [x, y, z] : {std::tuple{0, 1, 1}, {3, 1, 1}, {1, 0, 1}, {1, 3, 1}, {1, 1, 0}, {1, 1, 2}, {-1, 1, 1}}) {
        array->set_int_3d(x, y, z, 99);
        EXPECT_EQ(array->get_3d(x, y, z).get_number(), 0) << x << "," << y << "," << z;
    }
    array->set_int_3d_text("0", "1", 1, "5");
    array->set_int_3d_text("abc", "1", 1, "5");
    EXPECT_EQ(array->get_2d(1, 1).get_number(), 11);
    array->set_int_3d_text(" 02", "1", 1, "-7x");
    EXPECT_EQ(array->get_2d(2, 1).get_number(), -7);
    array->set_int_3d_text_xy("1", "2", 1, 8);
    EXPECT_EQ(array->get_2d(1, 2).get_number(), 8);

    auto flat = make_array(3, 3, 0);
    EXPECT_EQ(flat->get_2d(1, 1).get_number(), 0);  // no z layer: nothing to read
}

TEST(ArrayTest, ResizeKeepsTheCellsInsideBothSizes) {
    auto array = make_array(2, 2, 1);
    array->set_int_2d(1, 1, 11);
    array->set_int_2d(2, 1, 21);
    array->set_int_2d(1, 2, 12);
    array->set_string_2d(2, 2, "22");
    array->resize(3, 1, 1);
    expect_sizes(*array, 3, 1, 1);
    EXPECT_EQ(array->get_2d(1, 1).get_number(), 11);
    EXPECT_EQ(array->get_2d(2, 1).get_number(), 21);
    EXPECT_EQ(array->get_2d(3, 1).get_number(), 0);
    EXPECT_EQ(array->get_2d(1, 2).get_number(), 0);
    array->resize(3, 2, 2);
    EXPECT_EQ(array->get_3d(2, 1, 1).get_number(), 21);
    EXPECT_EQ(array->get_3d(2, 2, 1).get_number(), 0);
    EXPECT_EQ(array->get_3d(3, 2, 2).get_number(), 0);
}

TEST(ArrayTest, FillsSetEveryCellButEmptyASharedArray) {
    auto array = make_array(2, 1, 2);
    array->fill_string("x");
    EXPECT_TRUE(array->get_3d(2, 1, 2).equals_string("x"));
    array->fill_number(4);
    EXPECT_TRUE(array->get_3d(1, 1, 1).equals_int(4));
    EXPECT_FALSE(array->get_3d(2, 1, 2).is_string());

    auto shared = make_array(2, 2, 1, true);
    shared->fill_number(0);
    expect_sizes(*shared, 0, 0, 0);
    shared->set_int_2d(1, 1, 5);
    EXPECT_EQ(shared->get_2d(1, 1).get_number(), 0);

    auto created_shared = std::make_unique<Array>(0, 0, 1);
    created_shared->flags = Array::kShared;
    created_shared->x_size = 4;
    created_shared->allocate_cells();
    expect_sizes(*created_shared, 0, 0, 0);
}

// Two x rows: the first has 2 y rows of 1 cell, the second 1 y row of 3 cells.
std::string ragged_file() {
    return "ARR1.0" + u32(2) +                                       //
           u32(2) + u32(1) + int_cell(0x1FFFFFFFFull) +                 // (1,1,1): low 32 bits, signed: -1
           u32(1) + text_cell("second row") +                           // (1,2,1), kept by the next resize
           u32(1) + u32(3) + number_cell(2.5) + u32(7) + text_cell("");  // (2,1,1..3); type 7 has no payload
}

TEST(ArrayLoad, ReadsRowsOfDifferentLengths) {
    scratch::fresh_folder("arr_ragged");
    scratch::write_bytes("arr_ragged/Dia", ragged_file());
    auto array = make_array(5, 5, 5);
    array->set_int_3d(5, 5, 5, 1);
    EXPECT_EQ(logged_load(*array, "arr_ragged\\dia"), "Array (Unspecified): Load arr_ragged\\dia\n");
    // The array grows to the largest counts of any row, (2, 2, 3): the
    // shorter second x row keeps the cell of y 2 that the first one read.
    expect_sizes(*array, 2, 2, 3);
    EXPECT_EQ(array->get_3d(1, 1, 1).get_number(), -1);
    EXPECT_TRUE(array->get_3d(1, 2, 1).equals_string("second row"));
    EXPECT_TRUE(array->get_3d(1, 1, 2).equals_int(0));
    EXPECT_TRUE(array->get_3d(2, 2, 1).equals_int(0));
    EXPECT_EQ(array->get_3d(2, 1, 1).get_number(), 2.5);
    EXPECT_TRUE(array->get_3d(2, 1, 2).equals_int(0));
    EXPECT_TRUE(array->get_3d(2, 1, 3).equals_string(""));
    EXPECT_EQ(array->get_3d(5, 5, 5).get_number(), 0);
}

TEST(ArrayLoad, FailuresLogAndLeaveTheArrayEmpty) {
    using Read = ArrayFile::Read;
    scratch::fresh_folder("arr_fail");
    scratch::write_bytes("arr_fail/wrong", "MAP1.0" + u32(0));
    scratch::write_bytes("arr_fail/short", "ARR");
    scratch::write_bytes("arr_fail/binary", std::string("\0\x01\xff\nA\\", 6) + u32(0));
    auto array = make_array(2, 2, 2);
    EXPECT_EQ(logged_load(*array, "arr_fail/none"),
              "Array (Unspecified): Load arr_fail/none\nCould not load data.array arr_fail/none\n");
    expect_sizes(*array, 0, 0, 0);
    array->resize(1, 1, 1);
    EXPECT_EQ(logged_load(*array, "arr_fail\\wrong"),
              "Array (Unspecified): Load arr_fail\\wrong\nInvalid ARRAY_MAGIC: arr_fail\\wrong\nMAP1.0 ARR1.0\n");
    expect_sizes(*array, 0, 0, 0);
    EXPECT_EQ(logged_load(*array, "arr_fail\\short"),
              "Array (Unspecified): Load arr_fail\\short\nInvalid ARRAY_MAGIC: arr_fail\\short\nARR ARR1.0\n");
    // A damaged file's first bytes go into the log escaped, never raw.
    EXPECT_EQ(logged_load(*array, "arr_fail\\binary"),
              "Array (Unspecified): Load arr_fail\\binary\nInvalid ARRAY_MAGIC: arr_fail\\binary\n"
              "\\x00\\x01\\xff\\x0aA\\\\ ARR1.0\n");
    // A whole file's start, then gigabytes: refused by its size alone, and
    // a shared array caches nothing for the path. The refusal names the
    // file as the load's line does, in the game's form of the path.
    scratch::write_sparse("arr_fail/huge", std::uint64_t{4} << 30, "ARR1.0" + u32(1) + u32(1) + u32(1) + text_cell("a"));
    for (bool shared : {false, true, true}) {
        auto big = make_array(2, 2, 2, shared);
        EXPECT_EQ(logged_load(*big, "./arr_fail\\huge"),
                  "Array (Unspecified): Load ./arr_fail\\huge\nFile too large, not read: ./arr_fail\\huge\n");
        expect_sizes(*big, 0, 0, 0);
    }
    // Each failure answers why, the load and the reader alike.
    const std::pair<const char*, Read> answers[] = {
        {"arr_fail/none", Read::kMissing}, {"arr_fail/wrong", Read::kNotAnArray},
        {"arr_fail/short", Read::kNotAnArray}, {"arr_fail/binary", Read::kNotAnArray},
        {"arr_fail/huge", Read::kTooLarge}};
    for (const auto& [path, read] : answers) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(make_array(1, 1, 1, true)->load(path, kBound), read);
        EXPECT_EQ(read_array_file(path, kBound).read, read);
        testing::internal::GetCapturedStdout();
    }
}

// A shared load answers from the cache as its first load did, and so does
// the reader: what a load of the path would give, not what the file holds now.
TEST(ArrayLoad, TheCacheKeepsTheAnswerOfTheFirstLoad) {
    using Read = ArrayFile::Read;
    scratch::fresh_folder("arr_answer");
    const std::string whole = "ARR1.0" + u32(1) + u32(2) + u32(1) + number_cell(1) + u32(1) + number_cell(2);
    scratch::write_bytes("arr_answer/cut", whole.substr(0, whole.size() - 3));
    scratch::write_bytes("arr_answer/whole", whole);
    for (const auto& [name, read] : {std::pair{"cut", Read::kCut}, std::pair{"whole", Read::kWhole}}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("arr_answer/") + name;
        testing::internal::CaptureStdout();
        EXPECT_EQ(make_array(1, 1, 1, true)->load(path, kBound), read);
        // The file changes: the cache does not.
        scratch::write_bytes(path, read == Read::kCut ? whole : "damaged");
        EXPECT_EQ(make_array(1, 1, 1, true)->load(path, kBound), read);
        const ArrayFile file = read_array_file(path, kBound);
        EXPECT_EQ(file.read, read);
        EXPECT_EQ(file.y_size, 2);
        EXPECT_EQ(file.first_cell.get_number(), 1);
        // A plain array reads the file as it is now.
        EXPECT_EQ(make_array(1, 1, 1)->load(path, kBound), read == Read::kCut ? Read::kWhole : Read::kNotAnArray);
        testing::internal::GetCapturedStdout();
    }
}

struct HostileCase {
    const char* what;
    std::string bytes;
    int x, y, z;           // sizes after the load
    double first_cell;     // (1, 1, 1) as a number
    bool whole = false;    // read to its end
};

// The head reader keeps the first cells of row 1 (a table's header), from
// the file and from the cache alike, and so does read_array_file when asked;
// no other row's cell and no cell past the kept ones lands there, and a cell
// the file lacks reads 0, as do all of a file that is missing, no array file
// or above the bound (refused with the file layer's line alone).
TEST(ArrayLoad, TheHeadReaderKeepsTheStartOfTheFirstRow) {
    scratch::fresh_folder("arr_head");
    constexpr int kColumns = ArrayHead::kCells + 1;
    // Column x holds x + 0.5 in row 1 and -x in row 2; column 2 a text and
    // column 3 a row 1 only.
    std::string file = "ARR1.0" + u32(kColumns);
    for (int x = 1; x <= kColumns; ++x) {
        const int rows = x == 3 ? 1 : 2;
        file += u32(rows) + u32(1) + (x == 2 ? text_cell("header") : number_cell(x + 0.5));
        if (rows == 2) file += u32(1) + number_cell(-x);
    }
    scratch::write_bytes("arr_head/table", file);
    testing::internal::CaptureStdout();
    ArrayHead from_file = read_array_head("arr_head/table", kBound);
    ArrayHead whole_from_file;
    EXPECT_EQ(read_array_file("arr_head/table", kBound, &whole_from_file).read, ArrayFile::Read::kWhole);
    make_array(1, 1, 1, true)->load("arr_head/table", kBound);
    scratch::write_bytes("arr_head/table", "damaged");
    ArrayHead from_cache = read_array_head("arr_head/table", kBound);
    ArrayHead whole_from_cache;
    EXPECT_EQ(read_array_file("arr_head/table", kBound, &whole_from_cache).first_cell.get_number(), 1.5);
    testing::internal::GetCapturedStdout();
    for (const ArrayHead* read : {&from_file, &whole_from_file, &from_cache, &whole_from_cache}) {
        for (int x = 1; x <= ArrayHead::kCells; ++x) {
            SCOPED_TRACE(x);
            const Value& cell = read->cells[static_cast<std::size_t>(x - 1)];
            if (x == 2) {
                EXPECT_TRUE(cell.equals_string("header"));
            } else {
                EXPECT_EQ(cell.get_number(), x + 0.5);
            }
        }
    }

    scratch::write_bytes("arr_head/nothing", "ARR1.0" + u32(0));
    scratch::write_bytes("arr_head/short", "ARR");
    scratch::write_bytes("arr_head/wrong", "MAP1.0" + u32(1) + u32(1) + u32(1) + number_cell(5));
    const std::string huge_head = "ARR1.0" + u32(1) + u32(1) + u32(1) + number_cell(5);
    scratch::write_sparse("arr_head/huge", kBound + 1, huge_head);
    const std::pair<const char*, const char*> refused[] = {
        {"arr_head/nothing", ""}, {"arr_head/none", ""}, {"arr_head/short", ""},
        {"arr_head/wrong", ""},   {"./arr_head\\huge", "File too large, not read: ./arr_head\\huge\n"},
    };
    for (const auto& [path, line] : refused) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        const ArrayHead head = read_array_head(path, kBound);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
        for (const Value& cell : head.cells) EXPECT_TRUE(cell.equals_int(0));
        ArrayHead whole;
        testing::internal::CaptureStdout();
        read_array_file(path, kBound, &whole);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
        for (const Value& cell : whole.cells) EXPECT_TRUE(cell.equals_int(0));
    }
}

// The head cells are all the head reader reads of a file: a text in a row
// it reads past is skipped unread, and it stops at the last head cell, so
// that neither a large body nor a cut or damaged one after the head changes
// what it gives or what it costs; the load still reads the whole file and
// refuses what is wrong with it.
TEST(ArrayLoad, TheHeadReaderReadsNoFurtherThanTheHead) {
    scratch::fresh_folder("arr_head_only");
    constexpr std::size_t kLarge = std::size_t{2} << 20;
    // Columns 1 to 8 each a row 1 of x and a row 2; column 2's row 2 is a
    // large text. Column 9, rows of a number each, and column 10 follow.
    std::string head = "ARR1.0" + u32(ArrayHead::kCells + 2);
    for (int x = 1; x <= ArrayHead::kCells; ++x) {
        head += u32(2) + u32(1) + number_cell(x) + u32(1) +
                (x == 2 ? text_cell(std::string(kLarge, 'w')) : number_cell(-x));
    }
    const std::string number_row = u32(1) + number_cell(9);
    const std::uint32_t rows = static_cast<std::uint32_t>(kLarge / number_row.size());
    std::string column9 = u32(rows);
    for (std::uint32_t y = 0; y < rows; ++y) column9 += number_row;
    const struct {
        const char* what;
        std::string body;
        bool whole = false;
    } cases[] = {
        {"whole", column9 + u32(1) + u32(1) + number_cell(10), true},
        {"cut inside column 9", column9.substr(0, column9.size() / 2)},
        {"a count the file cannot hold", column9 + u32(0xFFFFFFF0)},
        {"garbage", column9 + std::string(64, '\xff')},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "arr_head_only/" + std::to_string(n++);
        scratch::write_bytes(path, head + c.body);
        const std::uint64_t before = scratch::bytes_read_so_far();
        const ArrayHead read = read_array_head(path, std::uint64_t{64} << 20);
        const std::uint64_t head_bytes = scratch::bytes_read_so_far() - before;
        for (int x = 1; x <= ArrayHead::kCells; ++x) {
            EXPECT_TRUE(read.cells[static_cast<std::size_t>(x - 1)].equals_int(x)) << x;
        }
        EXPECT_LT(head_bytes, kLarge / 4) << "neither the text it passes nor column 9";

        auto array = make_array(1, 1, 1);
        testing::internal::CaptureStdout();
        const std::uint64_t load_before = scratch::bytes_read_so_far();
        const ArrayFile::Read loaded = array->load(path, std::uint64_t{64} << 20);
        const std::uint64_t load_bytes = scratch::bytes_read_so_far() - load_before;
        testing::internal::GetCapturedStdout();
        EXPECT_GE(load_bytes, head.size() + c.body.size()) << "the count sees what the load reads";
        EXPECT_EQ(loaded, c.whole ? ArrayFile::Read::kWhole : ArrayFile::Read::kCut);
        for (int x = 1; x <= ArrayHead::kCells; ++x) EXPECT_TRUE(array->get_2d(x, 1).equals_int(x)) << x;
    }
}

// What the head reader gives of a file, and read_array_file's head, is what
// a plain load of it keeps in cells (x, 1, 1).
void expect_head_as_loaded(const std::string& path) {
    auto array = make_array(1, 1, 1);
    testing::internal::CaptureStdout();
    array->load(path, kBound);
    const ArrayHead head = read_array_head(path, kBound);
    ArrayHead whole;
    read_array_file(path, kBound, &whole);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Array (Unspecified): Load " + path + "\n");
    for (int x = 1; x <= ArrayHead::kCells; ++x) {
        const Value& loaded = array->get_3d(x, 1, 1);
        EXPECT_TRUE(head.cells[static_cast<std::size_t>(x - 1)].equals(loaded)) << "head cell " << x;
        EXPECT_TRUE(whole.cells[static_cast<std::size_t>(x - 1)].equals(loaded)) << "whole reading's cell " << x;
    }
}

TEST(ArrayLoad, DamagedOrHostileFilesStopAtTheFirstBadField) {
    scratch::fresh_folder("arr_hostile");
    const std::string big = std::string(8000, '\0');
    const std::string one_row = "ARR1.0" + u32(1) + u32(1);  // x count 1, y count 1; the z count follows
    const HostileCase cases[] = {
        {"x count far beyond the file", "ARR1.0" + u32(0xFFFFFFFF), 0, 0, 0, 0},
        {"y count far beyond the file", "ARR1.0" + u32(1) + u32(0xFFFFFFFF), 0, 0, 0, 0},
        {"z count far beyond the file", one_row + u32(0xFFFFFFF0), 0, 0, 0, 0},
        {"sizes whose product overflows int", "ARR1.0" + u32(2000) + u32(2000) + u32(2000) + big, 0, 0, 0, 0},
        {"only the magic", "ARR1.0", 0, 0, 0, 0},
        {"cut inside a count", "ARR1.0" + u32(1) + u32(1).substr(0, 2), 0, 0, 0, 0},
        {"cut inside a double", one_row + u32(2) + number_cell(3) + number_cell(4).substr(0, 7), 1, 1, 2, 3},
        {"text longer than the file", one_row + u32(2) + int_cell(9) + u32(2) + u32(0xFFFFFFFF) + "ab", 1, 1, 2, 9},
        {"text length 0", one_row + u32(2) + u32(2) + u32(0) + number_cell(6), 1, 1, 2, 0, true},
        {"no rows", "ARR1.0" + u32(0), 0, 0, 0, 0, true},
        {"a row of no cells", "ARR1.0" + u32(1) + u32(1) + u32(0), 1, 1, 0, 0, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = "arr_hostile/" + std::to_string(n++);
        scratch::write_bytes(path, c.bytes);
        auto array = make_array(1, 1, 1);
        const ArrayFile::Read read = array->load(path, kBound);
        EXPECT_EQ(array->x_size, c.x) << c.what;
        EXPECT_EQ(array->y_size, c.y) << c.what;
        EXPECT_EQ(array->z_size, c.z) << c.what;
        EXPECT_EQ(array->get_3d(1, 1, 1).get_number(), c.first_cell) << c.what;
        const ArrayFile::Read expected = c.whole ? ArrayFile::Read::kWhole : ArrayFile::Read::kCut;
        EXPECT_EQ(read, expected) << c.what;
        // The reader without an array tells the same, quietly.
        testing::internal::CaptureStdout();
        const ArrayFile file = read_array_file(path, kBound);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(file.read, expected) << c.what;
        EXPECT_EQ(file.x_size, c.x) << c.what;
        EXPECT_EQ(file.y_size, c.y) << c.what;
        EXPECT_EQ(file.z_size, c.z) << c.what;
        EXPECT_EQ(file.first_cell.get_number(), c.first_cell) << c.what;
        SCOPED_TRACE(c.what);
        expect_head_as_loaded(path);
    }
    // A stored text length of 0 is an empty text, and the next cell still reads right.
    auto array = make_array(1, 1, 1);
    array->load("arr_hostile/8", kBound);
    EXPECT_TRUE(array->get_3d(1, 1, 1).equals_string(""));
    EXPECT_EQ(array->get_3d(1, 1, 2).get_number(), 6);
}

// Column 1 holds one row of one cell, column 2 a row of one and a row of
// two, column 3 three rows of one: the counts grow as the columns come.
// Each case cuts or damages the file at one field and tells, by hand, the
// sizes and cells read up to there; a cell that was begun but not finished
// reads 0.
TEST(ArrayLoad, GrowingRowsKeepEveryCellReadBeforeAStop) {
    scratch::fresh_folder("arr_growing");
    const std::string column1 = u32(1) + u32(1) + number_cell(11);
    const std::string column2_head = u32(2) + u32(1) + number_cell(21) + u32(2) + number_cell(22);
    const std::string column2 = column2_head + text_cell("22b");
    const std::string column3 = u32(3) + u32(1) + number_cell(31) + u32(1) + number_cell(32) + u32(1) + number_cell(33);
    const std::string start = "ARR1.0" + u32(3) + column1;
    struct Case {
        const char* what;
        std::string bytes;
        int x, y, z;
        std::vector<double> cells;  // (1,1,1) (2,1,1) (2,2,1) (3,1,1) (3,2,1) (3,3,1) as numbers
        bool second_text;           // (2,2,2) reads "22b"
        bool whole;
    };
    const Case cases[] = {
        {"whole", start + column2 + column3, 3, 3, 2, {11, 21, 22, 31, 32, 33}, true, true},
        {"cut inside (2,2,2)", start + column2_head + text_cell("22b").substr(0, 9), 3, 2, 2, {11, 21, 22, 0, 0, 0},
         false, false},
        {"cut before column 3's first z count", start + column2 + u32(3), 3, 2, 2, {11, 21, 22, 0, 0, 0}, true, false},
        {"cut inside (3,3,1)", start + column2 + column3.substr(0, column3.size() - 1), 3, 3, 2,
         {11, 21, 22, 31, 32, 0}, true, false},
        {"a z count the bytes left cannot hold", start + column2 + u32(3) + u32(1000) + number_cell(31), 3, 2, 2,
         {11, 21, 22, 0, 0, 0}, true, false},
        // 3 * 2000 * 2000 cells are above kMaxLoadedCells: the sizes stay
        // those before that row.
        {"more cells than a load may hold", start + column2 + u32(2000) + u32(2000) + std::string(16000, '\0'), 3, 2,
         2, {11, 21, 22, 0, 0, 0}, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "arr_growing/" + std::to_string(n++);
        scratch::write_bytes(path, c.bytes);
        for (bool shared : {false, true}) {
            auto array = make_array(4, 4, 4, shared);
            testing::internal::CaptureStdout();
            const ArrayFile::Read read = array->load(path, kBound);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(read, c.whole ? ArrayFile::Read::kWhole : ArrayFile::Read::kCut);
            expect_sizes(*array, c.x, c.y, c.z);
            const std::tuple<int, int, int> at[] = {{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}};
            for (std::size_t i = 0; i < c.cells.size(); ++i) {
                const auto [x, y, z] = at[i];
                EXPECT_TRUE(array->get_3d(x, y, z).equals_int(static_cast<int>(c.cells[i]))) << x << "," << y;
            }
            EXPECT_EQ(array->get_3d(2, 2, 2).equals_string("22b"), c.second_text);
            // No cell the file did not give: the rest of the block is 0.
            for (auto [x, y, z] : {std::tuple{1, 2, 1}, {1, 3, 1}, {1, 1, 2}, {2, 3, 1}, {3, 1, 2}, {3, 3, 2}}) {
                EXPECT_TRUE(array->get_3d(x, y, z).equals_int(0)) << x << "," << y << "," << z;
            }
        }
        const ArrayFile file = read_array_file(path, kBound);
        EXPECT_EQ(file.read, c.whole ? ArrayFile::Read::kWhole : ArrayFile::Read::kCut);
        EXPECT_EQ(std::tuple(file.x_size, file.y_size, file.z_size), std::tuple(c.x, c.y, c.z));
        expect_head_as_loaded(path);
    }
}

// Column x of kColumns holds x rows of one cell, the shape that made the
// reading copy the whole block at every column: 1.1 million cells here, read
// in well under a second (some 2 s under the sanitizers). The bound only
// catches a reading that grows faster than the file (half a minute at this
// size, more than 7 minutes at a room's).
TEST(ArrayLoad, ColumnsOfGrowingRowCountsReadInTimeLinearInTheFile) {
    scratch::fresh_folder("arr_linear");
    constexpr int kColumns = 1500;
    std::string bytes = "ARR1.0" + u32(kColumns);
    for (int x = 1; x <= kColumns; ++x) {
        bytes += u32(static_cast<std::uint32_t>(x));
        for (int y = 1; y <= x; ++y) bytes += u32(1) + int_cell(static_cast<std::uint64_t>(x * 10000 + y));
    }
    scratch::write_bytes("arr_linear/room", bytes);
    auto array = make_array(1, 1, 1);
    testing::internal::CaptureStdout();
    ArrayFile::Read read{};
    work_deadline::ends_in_time([&] { read = array->load("arr_linear/room", std::uint64_t{64} << 20); });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(read, ArrayFile::Read::kWhole);
    expect_sizes(*array, kColumns, kColumns, 1);
    for (auto [x, y] : {std::pair{1, 1}, {2, 2}, {750, 300}, {kColumns, kColumns}}) {
        EXPECT_TRUE(array->get_2d(x, y).equals_int(x * 10000 + y)) << x << "," << y;
    }
    EXPECT_TRUE(array->get_2d(1, 2).equals_int(0));
    EXPECT_TRUE(array->get_2d(kColumns - 1, kColumns).equals_int(0));
}

TEST(ArrayLoad, SharedArraysShareTheCellsOfOnePath) {
    scratch::fresh_folder("arr_shared");
    const std::string path = "arr_shared\\Scene";
    scratch::write_bytes("arr_shared/Scene", "ARR1.0" + u32(2) + u32(1) + u32(1) + text_cell("one") + u32(1) + u32(1) +
                                                 text_cell("two"));
    auto first = make_array(3, 3, 1, true);  // starts with cells of its own
    EXPECT_EQ(logged_load(*first, path), "Array (Unspecified): Load arr_shared\\Scene\n");
    std::filesystem::remove("arr_shared/Scene");  // later loads must not need the file

    auto second = make_array(1, 1, 1, true);
    EXPECT_EQ(logged_load(*second, path), "Array (Unspecified): Load cached arr_shared\\Scene\n");
    expect_sizes(*second, 2, 1, 1);
    second->set_string_2d(1, 1, "changed");
    EXPECT_TRUE(first->get_2d(1, 1).equals_string("changed"));

    // The path is the cache key exactly as given.
    auto other_spelling = make_array(1, 1, 1, true);
    EXPECT_EQ(logged_load(*other_spelling, "arr_shared/Scene"),
              "Array (Unspecified): Load arr_shared/Scene\nCould not load data.array arr_shared/Scene\n");

    // Neither a resize, a fill nor the end of an array frees the cache's cells.
    second->resize(4, 1, 1);
    second->set_string_2d(1, 1, "private");
    EXPECT_TRUE(first->get_2d(1, 1).equals_string("changed"));
    second.reset();
    first->fill_string("");
    expect_sizes(*first, 0, 0, 0);
    first.reset();

    auto third = make_array(0, 0, 0, true);
    third->load(path, kBound);
    expect_sizes(*third, 2, 1, 1);
    EXPECT_TRUE(third->get_2d(1, 1).equals_string("changed"));
    EXPECT_TRUE(third->get_2d(2, 1).equals_string("two"));

    // A plain array reads the file every time.
    auto plain = make_array(1, 1, 1);
    EXPECT_EQ(logged_load(*plain, path),
              "Array (Unspecified): Load arr_shared\\Scene\nCould not load data.array arr_shared\\Scene\n");
}

// Kept while held: the cache answers for a path while some shared array
// holds its cells (a second load takes the same cells, the head reader reads
// them), and forgets it once the last one has let go (a fill, a resize, its
// end), never leaving an array on freed cells. A load kept for life holds
// the cells itself, as every load did before; a file cut short is cached
// only that way.
TEST(ArrayLoad, CellsKeptWhileHeldLeaveTheCacheWithTheirLastHolder) {
    using Keep = Array::Keep;
    scratch::fresh_folder("arr_held");
    const std::string path = "arr_held/room";
    auto file_of = [](const std::string& text) { return "ARR1.0" + u32(1) + u32(1) + u32(1) + text_cell(text); };
    auto load = [](Array& array, const std::string& at, Keep keep) {
        testing::internal::CaptureStdout();
        array.load(at, kBound, keep);
        return testing::internal::GetCapturedStdout();
    };
    auto head_text = [](const std::string& at) { return read_array_head(at, kBound).cells[0].get_string(); };
    scratch::write_bytes(path, file_of("one"));

    auto first = make_array(2, 2, 1, true);
    EXPECT_EQ(load(*first, path, Keep::kWhileHeld), "Array (Unspecified): Load arr_held/room\n");
    auto second = make_array(1, 1, 1, true);
    EXPECT_EQ(load(*second, path, Keep::kWhileHeld), "Array (Unspecified): Load cached arr_held/room\n");
    second->set_string_2d(1, 1, "changed");
    scratch::write_bytes(path, file_of("two"));
    EXPECT_EQ(head_text(path), "changed");
    first->fill_number(0);
    EXPECT_TRUE(second->get_2d(1, 1).equals_string("changed")) << "one holder left";
    load(*second, path, Keep::kWhileHeld);  // the same path again: taken before letting go
    EXPECT_TRUE(second->get_2d(1, 1).equals_string("changed"));
    second->resize(1, 1, 1);  // a block of its own: the cache's cells have no holder now
    EXPECT_EQ(head_text(path), "two");
    auto third = make_array(1, 1, 1, true);
    EXPECT_EQ(load(*third, path, Keep::kWhileHeld), "Array (Unspecified): Load arr_held/room\n");
    EXPECT_TRUE(third->get_2d(1, 1).equals_string("two"));
    third.reset();
    scratch::write_bytes(path, file_of("three"));
    EXPECT_EQ(head_text(path), "three") << "its holder ended";

    // A load kept for life keeps a held entry after its holders go.
    auto held = make_array(1, 1, 1, true);
    load(*held, path, Keep::kWhileHeld);
    load(*make_array(1, 1, 1, true), path, Keep::kForLife);
    held.reset();
    scratch::write_bytes(path, file_of("four"));
    EXPECT_EQ(load(*make_array(1, 1, 1, true), path, Keep::kWhileHeld),
              "Array (Unspecified): Load cached arr_held/room\n");
    EXPECT_EQ(head_text(path), "three");

    // Cut short: the array has the rows before the cut, the cache nothing.
    const std::string cut_path = "arr_held/cut";
    const std::string whole = "ARR1.0" + u32(1) + u32(2) + u32(1) + number_cell(1) + u32(1) + number_cell(2);
    scratch::write_bytes(cut_path, whole.substr(0, whole.size() - 3));
    auto cut = make_array(1, 1, 1, true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cut->load(cut_path, kBound, Keep::kWhileHeld), ArrayFile::Read::kCut);
    testing::internal::GetCapturedStdout();
    expect_sizes(*cut, 1, 2, 1);
    EXPECT_EQ(cut->get_2d(1, 1).get_number(), 1);
    scratch::write_bytes(cut_path, whole);
    EXPECT_EQ(read_array_file(cut_path, kBound).read, ArrayFile::Read::kWhole);
    EXPECT_EQ(cut->get_2d(1, 1).get_number(), 1) << "its own cells";
}

}  // namespace array_test
