#pragma once
// "./Assets.dat": the packed file that holds every image, sound and shader.
//
// Layout (little-endian): a 20,740-byte block no reader interprets, then the
// absolute record offsets of kind 0 (images, 10,370), kind 1 (sounds, 200)
// and kind 3 (shaders, 44), then six u32 section sizes, then the records.
// Kinds 2, 4 and 5 have no entries.
//
// The index is read once, on the first request, and kept for the process's
// life. Every read of a record is bounded by the end of the file: a missing
// or short file logs one line and leaves the records empty, so the game runs
// without its assets instead of reading or allocating blindly.
//
// Images (assets/image.h), sounds (audio/sound_bank.h) and shaders
// (render/effects.h) read their records through this index; this file knows
// only the index and raw, bounded reads.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr const char* kAssetFilePath = "./Assets.dat";
inline constexpr int kAssetKinds = 6;
inline constexpr int kAssetKindImage = 0;
inline constexpr int kAssetKindSound = 1;
inline constexpr int kAssetKindShader = 3;
inline constexpr std::uint32_t kAssetSkippedBlockSize = 20740;
// Entries per kind: images, sounds, (none), shaders, (none), (none).
inline constexpr int kAssetKindEntries[kAssetKinds] = {10370, 200, 0, 44, 0, 0};
// Bytes from the start of the file to the first record.
inline constexpr std::uint32_t kAssetIndexEnd = kAssetSkippedBlockSize + (10370 + 200 + 44) * 4 + kAssetKinds * 4;

// A read-only binary file. The asset index reads through it, and every
// streamed sound keeps one open on the asset file for its decoder.
class AssetFile {
public:
    AssetFile() = default;
    ~AssetFile() { close(); }
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    bool open(const std::string& path);
    // Opens "./Assets.dat" for binary reading.
    bool open_assets();
    // Seeks to the record (index, kind), loading the index from this file
    // first when nothing has loaded it yet. False when the file is closed,
    // the record does not exist or lies outside the file.
    bool seek_to_asset(int index, int kind);

    bool is_open() const { return stream_ != nullptr; }
    std::size_t read(void* buffer, std::size_t n);
    // Up to n bytes from the absolute offset, leaving the read position where
    // it is; several threads may read one file this way at once.
    std::size_t read_at(void* buffer, std::size_t n, std::int64_t offset) const;
    // origin: 0 start, 1 current, 2 end.
    bool seek(std::int64_t offset, int origin);
    std::int64_t tell() const;
    std::int64_t get_size() const;
    // Bytes from the current position to the end of the file.
    std::int64_t remaining() const;
    void close();

    // The open stream, for decoders that read from a file themselves.
    std::FILE* stream() const { return stream_; }

private:
    std::FILE* stream_ = nullptr;
};

// Reads a little-endian u32; false (and out untouched) on a short read.
bool read_u32(AssetFile& file, std::uint32_t& out);
// Reads up to size bytes into out, never more than the file still holds;
// out ends up with exactly the bytes read.
std::size_t read_bounded(AssetFile& file, std::vector<std::uint8_t>& out, std::uint32_t size);
// A size read from a record, clamped to what the file holds after the
// current position.
std::uint32_t clamp_to_remaining(const AssetFile& file, std::uint32_t size);

// The index.
extern bool asset_index_loaded;
extern std::vector<std::uint32_t> asset_offsets[kAssetKinds];
extern std::uint32_t asset_section_sizes[kAssetKinds];

// Reads the index from the file's current position.
void read_asset_index(AssetFile& file);
// Absolute offset of a record as the index stores it; 0 for an index or kind
// out of range. Whether the record is really there: asset_record_exists.
std::uint32_t get_asset_offset(int index, int kind);
// Section size of a kind, clamped to the part of the file the section can
// occupy.
std::uint32_t get_asset_section_size(int kind);
// Whether the record (index, kind) starts inside the file, after the index.
bool asset_record_exists(int index, int kind);
// Forgets the index so that the next request reads the file again (tests
// and tools that write a new asset file).
void reset_asset_index();
