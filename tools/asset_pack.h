#pragma once
// The asset-pack builder: reads a manifest and writes an "Assets.dat".
//
// File layout (little-endian): a block of 20,740 zero bytes; 10,370 u32 image
// offsets; 200 u32 sound offsets; 44 u32 shader offsets; six u32 section sizes
// (images, sounds, 0, shaders, 0, 0); then the image, sound and shader sections.
// Every id gets a record: ids the manifest leaves out get an empty one (image
// 0 x 0 without pixels, sound of type 0, shader with two empty programs), so a
// reader never lands on another record's bytes.
//
// Manifest: one entry per line, '#' starts a comment, paths relative to the
// manifest's folder and free of spaces:
//   image <id> <file.png> [hotspot <x> <y>] [point <x> <y>]...   (at most 7 points)
//   image <id> blank <width> <height> [hotspot <x> <y>] [point <x> <y>]...
//   sound <index> <file.wav | file.ogg>
//   shader <index> <vertex source> <pixel source>            (assembler language)
// Image ids run 0 to 10,369, sound indexes 0 to 199 (sound number - 1), shader
// indexes 0 to 43.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tools {

inline constexpr int kPackImageCount = 10370;
inline constexpr int kPackSoundCount = 200;
inline constexpr int kPackShaderCount = 44;
inline constexpr std::uint32_t kPackSkippedBlockSize = 20740;
inline constexpr std::uint32_t kPackHeaderSize = 63220;
inline constexpr int kPackMaxActionPoints = 7;

enum class SoundType : std::uint32_t { None = 0, Wav = 1, OggVorbis = 2 };

struct PackImage {
    int width = 0;
    int height = 0;
    int hotspot_x = 0;
    int hotspot_y = 0;
    std::vector<std::pair<int, int>> points;
    std::vector<std::uint8_t> rgba;  // width x height x 4 bytes, top row first; empty: no pixels
};

struct PackSound {
    SoundType type = SoundType::None;
    std::vector<std::uint8_t> data;  // the whole file
};

struct PackShader {
    std::vector<std::uint32_t> vertex;
    std::vector<std::uint32_t> pixel;
};

struct PackContents {
    std::map<int, PackImage> images;
    std::map<int, PackSound> sounds;
    std::map<int, PackShader> shaders;
};

// Reads a manifest and the files it lists. inputs receives every file read
// (the manifest first), for build dependencies.
bool read_manifest(const std::string& path, PackContents& contents, std::vector<std::string>& inputs,
                   std::string& error);

// Lays out the pack in memory; images are compressed here.
bool encode_pack(const PackContents& contents, std::vector<std::uint8_t>& bytes, std::string& error);

bool read_binary_file(const std::string& path, std::vector<std::uint8_t>& bytes);
bool write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tools
