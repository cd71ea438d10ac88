#pragma once
// Little-endian fields read from a block of bytes in memory. A read that
// would run past the end fails, so a file cut short or claiming more than it
// holds is noticed before anything is taken from it.
#include <cstdint>
#include <cstring>
#include <string_view>

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    size_t left() const { return bytes_.size(); }

    bool bytes(size_t n, std::string_view& out) {
        if (n > bytes_.size()) {
            return false;
        }
        out = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return true;
    }

    bool u32(std::uint32_t& out) { return little_endian(out); }
    bool u64(std::uint64_t& out) { return little_endian(out); }

    bool f64(double& out) {
        std::uint64_t bits;
        if (!u64(bits)) {
            return false;
        }
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }

    // A text stored as u32 (length + 1), the bytes and one 0 byte. A stored
    // 0 reads as an empty text with nothing after it.
    bool text(std::string_view& out) {
        std::uint32_t stored;
        std::string_view all;
        if (!u32(stored) || !bytes(stored, all)) {
            return false;
        }
        out = all.substr(0, stored == 0 ? 0 : stored - 1);
        return true;
    }

private:
    template <typename T>
    bool little_endian(T& out) {
        std::string_view raw;
        if (!bytes(sizeof(T), raw)) {
            return false;
        }
        out = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            out |= static_cast<T>(static_cast<unsigned char>(raw[i])) << (8 * i);
        }
        return true;
    }

    std::string_view bytes_;
};
