#pragma once
// Files for tests: written in the test's scratch working directory, one
// folder per test so that tests running side by side never meet.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/vocabulary/room_file.h"

namespace scratch {

// An empty folder of that name, replacing whatever was there.
inline std::string fresh_folder(const std::string& name) {
    std::filesystem::remove_all(name);
    std::filesystem::create_directories(name);
    return name;
}

// The test runs inside a fresh folder of that name, for code that reads and
// writes the game's paths relative to the working directory; the folder it
// came from is current again at the end.
class InFreshFolder {
public:
    explicit InFreshFolder(const std::string& name) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(fresh_folder(name));
    }
    ~InFreshFolder() { std::filesystem::current_path(previous_); }
    InFreshFolder(const InFreshFolder&) = delete;
    InFreshFolder& operator=(const InFreshFolder&) = delete;

private:
    std::filesystem::path previous_;
};

inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of `size` bytes that begin with `head`, the rest a hole: a file of
// gigabytes that takes no room on the disk.
inline void write_sparse(const std::string& path, std::uint64_t size, std::string_view head = {}) {
    write_bytes(path, head);
    std::filesystem::resize_file(path, size);
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian fields, to write file formats by hand.
inline std::string u32(std::uint32_t n) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(n >> (8 * i));
    }
    return out;
}

inline std::string u64(std::uint64_t n) {
    return u32(static_cast<std::uint32_t>(n)) + u32(static_cast<std::uint32_t>(n >> 32));
}

inline std::string f64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return u64(bits);
}

// u32 length + 1, the bytes, a 0 byte.
inline std::string text(std::string_view s) {
    return u32(static_cast<std::uint32_t>(s.size() + 1)) + std::string(s) + std::string(1, '\0');
}

// Cells as "ARR1.0" files hold them: u32 type 1 and a double, or u32
// type 2 and a text.
inline std::string number_cell(double d) { return u32(1) + f64(d); }
inline std::string text_cell(std::string_view s) { return u32(2) + text(s); }

// A room file of one column: the header's row limit `limit` (a cell), then
// `rows` - 1 rows of the number 0 (the unread row and the object rows).
inline std::string one_column_room(const std::string& limit, std::uint32_t rows) {
    std::string out = "ARR1.0" + u32(1) + u32(rows) + u32(1) + limit;
    for (std::uint32_t y = 2; y <= rows; ++y) out += u32(1) + number_cell(0);
    return out;
}

// The smallest room file a room can be built from: one column, the header's
// row limit and one object row that places nothing.
inline std::string bare_room_file() {
    constexpr int kRows = kRowBeforeObjectRows + 1;
    return one_column_room(number_cell(room_row_limit(kRows)), kRows);
}

// A room file of the object rows `first_rows` (each the cells of an object
// row, its columns) followed by `object_rows` rows of the cells
// `object_row`, under the header of a room of two screens by one at map
// (1, 1) and the unread row.
inline std::string room_file(const std::vector<std::vector<std::string>>& first_rows,
                             const std::vector<std::string>& object_row, std::uint32_t object_rows) {
    const std::uint32_t rows = kRowBeforeObjectRows + static_cast<std::uint32_t>(first_rows.size()) + object_rows;
    const std::vector<std::string> header = {number_cell(room_row_limit(static_cast<int>(rows))),
                                             number_cell(2), number_cell(1), number_cell(1), number_cell(1),
                                             text_cell("1,2,"), number_cell(0)};
    std::size_t columns = std::max(header.size(), object_row.size());
    for (const std::vector<std::string>& row : first_rows) columns = std::max(columns, row.size());
    std::string out = "ARR1.0" + u32(static_cast<std::uint32_t>(columns));
    for (std::size_t x = 0; x < columns; ++x) {
        out += u32(rows);
        out += u32(1) + (x < header.size() ? header[x] : number_cell(0));
        out += u32(1) + number_cell(0);
        for (const std::vector<std::string>& row : first_rows) out += u32(1) + (x < row.size() ? row[x] : number_cell(0));
        const std::string cell = u32(1) + (x < object_row.size() ? object_row[x] : number_cell(0));
        for (std::uint32_t y = 0; y < object_rows; ++y) out += cell;
    }
    return out;
}

// The same with `object_rows` rows of `object_row` alone.
inline std::string room_file(const std::vector<std::string>& object_row, std::uint32_t object_rows) {
    return room_file({}, object_row, object_rows);
}

// Room files that read whole but from which no room can be played, each as
// small as it can be: a row limit with which the row stage would not end
// within a second (NaN, an infinity, far above the rows, a text), no object
// rows, more object rows than a room may hold.
struct UnplayableRoom {
    std::string what;
    std::string bytes;
};
inline std::vector<UnplayableRoom> unplayable_room_files() {
    constexpr std::uint32_t kRows = kRowBeforeObjectRows + 1;
    const auto limit = [](double d) { return one_column_room(number_cell(d), kRows); };
    constexpr std::uint32_t kTooMany = kRowBeforeObjectRows + kMaxRoomObjectRows + 1;
    return {
        {"row limit NaN", limit(std::numeric_limits<double>::quiet_NaN())},
        {"row limit infinite", limit(std::numeric_limits<double>::infinity())},
        {"row limit -infinite", limit(-std::numeric_limits<double>::infinity())},
        {"row limit 1e9", limit(1e9)},
        {"row limit 2^31", limit(2147483648.0)},
        // Three rows, two a batch: the 59th batch would reach row 2 + 59 * 2.
        {"row limit 121, past 58 batches", limit(121)},
        {"row limit a text", one_column_room(text_cell("5"), kRows)},
        {"no object rows", one_column_room(number_cell(room_row_limit(kRowBeforeObjectRows)), kRowBeforeObjectRows)},
        {"too many object rows", one_column_room(number_cell(room_row_limit(kTooMany)), kTooMany)},
    };
}

// Row limits other than our rooms' own (the rows + 2) that a room plays
// with, for a room of kRowLimitRoomRows rows (the header and the unread row
// counted): 7 object rows, rows 3 to 9. The row stage places 5 rows a tick
// (half the rows, rounded up) and ends after the batch that reaches the
// limit's last row (the limit - 2): a limit up to 9 plays the first batch's
// 5 (rows 3 to 7), one above it up to 14 all 7 in two batches (rows 8 to
// 12, the last three past the file's and placing nothing), one up to 294
// all 7 within 58 batches.
inline constexpr std::uint32_t kRowLimitRoomRows = kRowBeforeObjectRows + 7;
struct PlayableRowLimit {
    std::string what;
    double limit;
    int placed;  // the object rows placed, from the first
};
inline std::vector<PlayableRowLimit> playable_row_limits() {
    return {
        {"rows + 2", 11, 7},
        {"rows + 1", 10, 7},
        {"rows + 3", 12, 7},
        {"rows + 5, the second batch's reach", 14, 7},
        {"rows + 6", 15, 7},
        {"rows + 0.5", 9.5, 7},
        {"rows", 9, 5},
        {"rows - 1", 8, 5},
        {"0", 0, 5},
        {"-1e308", -1e308, 5},
        {"294, the 58th batch's reach", 294, 7},
    };
}

}  // namespace scratch
