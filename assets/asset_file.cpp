/*
 * Reads the packed asset file through a small stdio wrapper and keeps one process-wide index of
 * where its records start. A lookup loads the index on first need, from a temporary file or from
 * the caller's own stream in seek_to_asset, and later lookups use the shared tables. An offset
 * counts as a record only after it is checked against the file size noted at load time. Sizes
 * taken from the data are cut to what the file holds before memory is allocated.
 */
#include "assets/asset_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/os/file_system.h"
#include "runtime/log.h"

// True once a load has been tried, even a failed one, so a missing file is neither reopened nor
// logged on each lookup.
bool asset_index_loaded = false;
std::vector<std::uint32_t> asset_offsets[kAssetKinds];
std::uint32_t asset_section_sizes[kAssetKinds] = {};

namespace asset_file_detail {

// Size of the file the index was read from: every record must start and
// every section must end inside it.
std::int64_t indexed_file_size = 0;

std::uint32_t u32_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void ensure_index() {
    if (asset_index_loaded) {
        return;
    }
    // A fresh stream stands at offset 0, which read_asset_index needs because it skips the first
    // block relative to the current position.
    AssetFile file;
    file.open_assets();
    read_asset_index(file);
}

}  // namespace asset_file_detail

bool AssetFile::open(const std::string& path) {
    close();
    // Through the game's path mapping: a pack copied from a file system that
    // ignores case may be named "assets.dat".
    stream_ = open_file_for_reading(path);
    return stream_ != nullptr;
}

bool AssetFile::open_assets() { return open(kAssetFilePath); }

bool AssetFile::seek_to_asset(int index, int kind) {
    if (!asset_index_loaded) {
        read_asset_index(*this);
    }
    if (!is_open() || !asset_record_exists(index, kind)) {
        return false;
    }
    // The existence check has already proved kind and index in range, so the tables can be
    // subscripted directly.
    return seek(asset_offsets[kind][static_cast<std::size_t>(index)], 0);
}

std::size_t AssetFile::read(void* buffer, std::size_t n) {
    if (!stream_ || n == 0) {
        return 0;
    }
    return std::fread(buffer, 1, n, stream_);
}

std::size_t AssetFile::read_at(void* buffer, std::size_t n, std::int64_t offset) const {
    if (!stream_ || offset < 0) {
        return 0;
    }
    const int descriptor = fileno(stream_);
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        // pread may return fewer bytes than asked, so the loop continues after what it has; it
        // retries an interrupted call and stops at end of file or on another error.
        const ssize_t got = ::pread(descriptor, bytes + done, n - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return done;
}

bool AssetFile::seek(std::int64_t offset, int origin) {
    if (!stream_) {
        return false;
    }
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    return fseeko(stream_, static_cast<off_t>(offset), whence) == 0;
}

std::int64_t AssetFile::tell() const { return stream_ ? static_cast<std::int64_t>(ftello(stream_)) : 0; }

std::int64_t AssetFile::get_size() const {
    if (!stream_) {
        return 0;
    }
    // Measuring moves the shared stream position and then restores it, so no other thread may use
    // read or seek on this object meanwhile.
    const off_t here = ftello(stream_);
    fseeko(stream_, 0, SEEK_END);
    const off_t size = ftello(stream_);
    fseeko(stream_, here, SEEK_SET);
    return size < 0 ? 0 : static_cast<std::int64_t>(size);
}

std::int64_t AssetFile::remaining() const {
    if (!stream_) {
        return 0;
    }
    // A seek may land past the end, where the difference would be negative.
    return std::max<std::int64_t>(0, get_size() - tell());
}

void AssetFile::close() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
}

bool read_u32(AssetFile& file, std::uint32_t& out) {
    std::uint8_t bytes[4];
    if (file.read(bytes, 4) != 4) {
        return false;
    }
    out = asset_file_detail::u32_at(bytes);
    return true;
}

std::uint32_t clamp_to_remaining(const AssetFile& file, std::uint32_t size) {
    const std::int64_t left = file.remaining();
    return static_cast<std::uint32_t>(std::min<std::int64_t>(size, left));
}

std::size_t read_bounded(AssetFile& file, std::vector<std::uint8_t>& out, std::uint32_t size) {
    out.resize(clamp_to_remaining(file, size));
    const std::size_t got = file.read(out.data(), out.size());
    // Drops the zero-filled tail when the read comes back short.
    out.resize(got);
    return got;
}

void read_asset_index(AssetFile& file) {
    using namespace asset_file_detail;
    asset_index_loaded = true;
    indexed_file_size = 0;
    for (int kind = 0; kind < kAssetKinds; ++kind) {
        // Zeroed tables at full length keep every in-range lookup valid after a failed load;
        // offset 0 lies before kAssetIndexEnd, so it never passes as a record.
        asset_offsets[kind].assign(static_cast<std::size_t>(kAssetKindEntries[kind]), 0);
        asset_section_sizes[kind] = 0;
    }
    if (!file.is_open()) {
        log_line("Could not open asset file ", kAssetFilePath);
        return;
    }

    // The tables and sizes are read in one piece: a file too short to hold
    // them all has no usable index, and its records stay empty.
    constexpr std::size_t kTableBytes = kAssetIndexEnd - kAssetSkippedBlockSize;
    std::vector<std::uint8_t> table(kTableBytes);
    if (!file.seek(kAssetSkippedBlockSize, 1) || file.read(table.data(), table.size()) != table.size()) {
        log_line("Asset file is shorter than its index: ", kAssetFilePath);
        return;
    }
    indexed_file_size = file.get_size();

    const std::uint8_t* p = table.data();
    for (int kind = 0; kind < kAssetKinds; ++kind) {
        // Kinds without entries have empty vectors and consume nothing: kind 1 starts at table
        // byte 41480, kind 3 at 42280 and the section sizes at 42456.
        for (std::uint32_t& offset : asset_offsets[kind]) {
            offset = u32_at(p);
            p += 4;
        }
    }
    for (std::uint32_t& size : asset_section_sizes) {
        size = u32_at(p);
        p += 4;
    }
}

std::uint32_t get_asset_offset(int index, int kind) {
    asset_file_detail::ensure_index();
    if (kind < 0 || kind >= kAssetKinds || index < 0 || index >= kAssetKindEntries[kind]) {
        return 0;
    }
    return asset_offsets[kind][static_cast<std::size_t>(index)];
}

std::uint32_t get_asset_section_size(int kind) {
    using namespace asset_file_detail;
    ensure_index();
    if (kind < 0 || kind >= kAssetKinds) {
        return 0;
    }
    // A section starts at its first record (kinds without records: anywhere
    // in the file) and cannot run past the end of the file.
    const std::int64_t start = kAssetKindEntries[kind] > 0 ? asset_offsets[kind][0] : 0;
    // With a start of 63220 in a 100000-byte file, a stored size of 50000 is cut to 36780; a start
    // past the end gives 0.
    const std::int64_t room = std::max<std::int64_t>(0, indexed_file_size - start);
    return static_cast<std::uint32_t>(std::min<std::int64_t>(asset_section_sizes[kind], room));
}

bool asset_record_exists(int index, int kind) {
    const std::uint32_t offset = get_asset_offset(index, kind);
    return offset >= kAssetIndexEnd && static_cast<std::int64_t>(offset) < asset_file_detail::indexed_file_size;
}

void reset_asset_index() {
    asset_index_loaded = false;
    asset_file_detail::indexed_file_size = 0;
    for (int kind = 0; kind < kAssetKinds; ++kind) {
        asset_offsets[kind].clear();
        asset_section_sizes[kind] = 0;
    }
}
