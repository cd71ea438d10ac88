#pragma once
// Files for tests: written in the test's scratch working directory, one
// folder per test so that tests running side by side never meet.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

// The smallest room file a room can be built from: "ARR1.0" holding only
// the header row's first cell, the row limit 3 (no object rows).
inline std::string bare_room_file() { return "ARR1.0" + u32(1) + u32(1) + u32(1) + u32(1) + f64(3); }

}  // namespace scratch
