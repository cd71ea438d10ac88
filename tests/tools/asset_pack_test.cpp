// The pack built at build time from tests/fixtures/packs/basic.manifest, read
// back record by record with a reader of its own that follows the file layout.
#include <stb_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "tools/asset_pack.h"
#include "tools/shader_assembler.h"

namespace asset_pack_test {

// The tests walk the finished pack through Reader and hold it against the tables of listed images,
// sounds and shaders, then run the pack library itself on the same manifest, on faulty manifests
// and on an empty pack. The index at the front gives each record's offset from the start of the
// file, and the walks check that a record ends where the index puts the next one, so a wrong
// length or a gap shows at the id that has it. Ids missing from the tables must hold empty
// records. Expected pixels, sounds and shader programs are made from the fixture files when a test
// runs.
const std::string kFixtures = fixtures_dir();
const std::string kBuiltPack = build_fixtures_dir() + "/basic/Assets.dat";

// The parts of the index adjoin, so each start follows from the counts before it: 20740 + 4 *
// 10370 image offsets = 62220, + 4 * 200 sound offsets = 63020, + 4 * 44 shader offsets = 63196, +
// 4 * 6 section sizes = 63220, where the records begin. A changed count moves every later part.
constexpr std::size_t kSkipped = 20740;
constexpr std::size_t kImageTable = 20740;
constexpr std::size_t kSoundTable = 62220;
constexpr std::size_t kShaderTable = 63020;
constexpr std::size_t kSizes = 63196;
constexpr std::size_t kRecords = 63220;

// A file that cannot be opened comes back empty without a failure here, so the tests check the
// pack's size before they index into it.
std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the text can be read back at once.
void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Puts little-endian fields together byte by byte, since records start at odd offsets too. A read
// past the end gives 0 instead of touching memory outside the vector, so a test may read a field
// first and assert its bounds afterwards. It only refers to the bytes, which must outlive it.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::uint32_t u8(std::size_t at) const { return at < bytes.size() ? bytes[at] : 0u; }
    std::uint32_t u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    // The cast brings the sign back: a hotspot of -4 is stored as 0xFFFC, which u16 reads as
    // 65532.
    int i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    std::uint32_t image_offset(int id) const { return u32(kImageTable + 4 * static_cast<std::size_t>(id)); }
    std::uint32_t sound_offset(int index) const { return u32(kSoundTable + 4 * static_cast<std::size_t>(index)); }
    std::uint32_t shader_offset(int index) const { return u32(kShaderTable + 4 * static_cast<std::size_t>(index)); }
    // The size in bytes of a whole section: kind 0 is the images, 1 the sounds and 3 the shaders,
    // whose size lies at 63196 + 12 = 63208.
    std::uint32_t section(int kind) const { return u32(kSizes + 4 * static_cast<std::size_t>(kind)); }
};

// One listed image. Points must match in number and order as well as in value.
struct ExpectedImage {
    int id;
    const char* file;  // nullptr: a record without pixels
    int width;
    int height;
    int hotspot_x;
    int hotspot_y;
    std::vector<std::pair<int, int>> points;
};

// What basic.manifest lists.
const ExpectedImage kImages[] = {
    {0, "checker_4x4.png", 4, 4, 2, 2, {}},
    {1, "gradient_8x2.png", 8, 2, -4, 300, {{0, 0}, {7, 1}, {-1, -2}, {3, 4}, {5, 6}, {100, -100}, {32767, -32768}}},
    {2, "rgb_3x3.png", 3, 3, 0, 0, {{1, 1}}},
    {5, nullptr, 16, 8, 8, 4, {}},
    {10369, "dot_1x1.png", 1, 1, 0, 0, {}},
};
// Index, file and the type number its record carries: 1 for the .wav, 2 for the .ogg. Indices 0
// and 199 are the two ends of the sound table.
const std::pair<int, std::pair<const char*, std::uint32_t>> kSounds[] = {
    {0, {"tone_short.wav", 1}},
    {199, {"tone.ogg", 2}},
};
// Index and pixel shader. The vertex shader is quad.vsh for all of them, so it is not repeated
// here.
const std::pair<int, const char*> kShaders[] = {
    {1, "outline.psh"}, {17, "tint.psh"}, {18, "plain.psh"}, {19, "pattern.psh"}, {32, "difference.psh"},
};

// The expected program comes from the tools' own assembler, so comparing with it shows that the
// pack carries the tokens whole and in place, not that the assembler is right. Each 32-bit token
// is laid out low byte first, as the pack holds it.
std::vector<std::uint8_t> assembled_bytes(const std::string& file) {
    const std::vector<std::uint8_t> text = read_file(kFixtures + "/shaders/" + file);
    std::vector<std::uint32_t> tokens;
    std::string error;
    EXPECT_TRUE(tools::assemble_shader(std::string(text.begin(), text.end()), tokens, error)) << file << ": " << error;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t t : tokens) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t >> (8 * i)));
    }
    return bytes;
}

TEST(AssetPack, BuiltPackHasTheIndexLayout) {
    const std::vector<std::uint8_t> bytes = read_file(kBuiltPack);
    ASSERT_GT(bytes.size(), kRecords) << kBuiltPack;
    const Reader r{bytes};
    // An assertion that stops at the first wrong byte, since one misplaced block could otherwise
    // report thousands of failures.
    for (std::size_t at = 0; at < kSkipped; ++at) {
        ASSERT_EQ(bytes[at], 0) << "skipped block byte " << at;
    }
    // Offsets count from the start of the file, not from the start of their section, so the first
    // one equals kRecords.
    EXPECT_EQ(r.image_offset(0), kRecords);
    EXPECT_EQ(r.section(2), 0u);
    EXPECT_EQ(r.section(4), 0u);
    EXPECT_EQ(r.section(5), 0u);
    // The three sections follow one another and end the file.
    EXPECT_EQ(r.sound_offset(0), r.image_offset(0) + r.section(0));
    EXPECT_EQ(r.shader_offset(0), r.sound_offset(0) + r.section(1));
    EXPECT_EQ(bytes.size(), kRecords + r.section(0) + r.section(1) + r.section(3));
}

TEST(AssetPack, EveryImageRecordReadsBack) {
    const std::vector<std::uint8_t> bytes = read_file(kBuiltPack);
    ASSERT_GT(bytes.size(), kRecords);
    const Reader r{bytes};
    // The sections' sizes are stored but not their ends; this end bounds the reads below and
    // closes the last record.
    const std::uint32_t section_end = r.image_offset(0) + r.section(0);
    std::size_t listed = 0;
    // Goes through every id, not just the listed ones, because the gaps between them have records
    // as well.
    for (int id = 0; id < 10370; ++id) {
        SCOPED_TRACE("image " + std::to_string(id));
        std::size_t at = r.image_offset(id);
        // The smallest record is 13 bytes: four 16-bit fields, the point count and the 32-bit
        // compressed size. The form with + 1 allows a record that ends exactly at the section's
        // end.
        ASSERT_LT(at + 13, section_end + 1u);
        const int width = static_cast<int>(r.u16(at));
        const int height = static_cast<int>(r.u16(at + 2));
        const int hotspot_x = r.i16(at + 4);
        const int hotspot_y = r.i16(at + 6);
        const std::uint32_t count = r.u8(at + 8);
        ASSERT_LE(count, 7u);
        std::vector<std::pair<int, int>> points;
        // Points follow the 9 fixed bytes, 4 bytes each: the third point of image 1, (-1, -2), has
        // its x at + 17 and its y at + 19.
        for (std::uint32_t k = 0; k < count; ++k) {
            points.emplace_back(r.i16(at + 9 + 4 * k), r.i16(at + 11 + 4 * k));
        }
        // The compressed size moves with the point count: with 7 points it lies at + 37 and the
        // pixels begin at + 41.
        at += 9 + 4 * count;
        const std::uint32_t compressed = r.u32(at);
        at += 4;
        // Must hold before the stream is decoded, as the decoder is given a bare pointer and this
        // length.
        ASSERT_LE(at + compressed, section_end);
        // Records lie in id order, each right after the previous one.
        EXPECT_EQ(at + compressed, id + 1 < 10370 ? r.image_offset(id + 1) : section_end);

        const ExpectedImage* expected = nullptr;
        for (const ExpectedImage& e : kImages) {
            if (e.id == id) expected = &e;
        }
        if (!expected) {
            EXPECT_EQ(width, 0);
            EXPECT_EQ(height, 0);
            EXPECT_EQ(hotspot_x, 0);
            EXPECT_EQ(hotspot_y, 0);
            EXPECT_EQ(count, 0u);
            EXPECT_EQ(compressed, 0u);
            continue;
        }
        // Counts the listed ids that were met, so that the check after the loop fails if a row of
        // kImages was never compared.
        ++listed;
        EXPECT_EQ(width, expected->width);
        EXPECT_EQ(height, expected->height);
        EXPECT_EQ(hotspot_x, expected->hotspot_x);
        EXPECT_EQ(hotspot_y, expected->hotspot_y);
        EXPECT_EQ(points, expected->points);
        // Image 5 keeps its size and hotspot but has no stream, unlike an unlisted id, whose
        // fields are all 0.
        if (!expected->file) {
            EXPECT_EQ(compressed, 0u);
            continue;
        }
        // A zlib stream (RFC 1950 header) of the PNG's pixels as RGBA, top row first.
        ASSERT_GE(compressed, 6u);
        // The low four bits name the method, 8 for deflate.
        EXPECT_EQ(bytes[at] & 0x0F, 8);
        // The first two bytes, read high byte first, must be a multiple of 31: 0x78 0x9C is 30876
        // = 31 * 996.
        EXPECT_EQ((bytes[at] * 256 + bytes[at + 1]) % 31, 0);
        int decoded_size = 0;
        char* decoded = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(&bytes[at]), static_cast<int>(compressed),
                                                &decoded_size);
        ASSERT_NE(decoded, nullptr);
        // Copied so that the decoder's buffer, which the caller must free, is released before any
        // check can leave the test.
        const std::vector<std::uint8_t> rgba(decoded, decoded + decoded_size);
        std::free(decoded);
        int w = 0, h = 0, channels = 0;
        // The 4 asks for RGBA whatever the file holds, so rgb_3x3.png gives 36 bytes with an
        // opaque alpha.
        stbi_uc* png = stbi_load((kFixtures + "/images/" + expected->file).c_str(), &w, &h, &channels, 4);
        ASSERT_NE(png, nullptr);
        const std::vector<std::uint8_t> source(png, png + w * h * 4);
        stbi_image_free(png);
        EXPECT_EQ(rgba, source);
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(width * height * 4));
    }
    EXPECT_EQ(listed, std::size(kImages));
}

TEST(AssetPack, EverySoundAndShaderRecordReadsBack) {
    const std::vector<std::uint8_t> bytes = read_file(kBuiltPack);
    ASSERT_GT(bytes.size(), kRecords);
    const Reader r{bytes};
    for (int index = 0; index < 200; ++index) {
        SCOPED_TRACE("sound " + std::to_string(index));
        const std::size_t at = r.sound_offset(index);
        const std::uint32_t type = r.u32(at);
        const std::uint32_t size = r.u32(at + 4);
        // Keeps the copy of the data below within the vector; iterators past its end would be
        // undefined behaviour.
        ASSERT_LE(at + 8 + size, r.sound_offset(0) + r.section(1));
        EXPECT_EQ(at + 8 + size, index + 1 < 200 ? r.sound_offset(index + 1) : r.sound_offset(0) + r.section(1));
        const char* file = nullptr;
        std::uint32_t expected_type = 0;
        for (const auto& [i, entry] : kSounds) {
            if (i == index) {
                file = entry.first;
                expected_type = entry.second;
            }
        }
        EXPECT_EQ(type, expected_type);
        const std::vector<std::uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
        EXPECT_EQ(data, file ? read_file(kFixtures + "/sounds/" + file) : std::vector<std::uint8_t>{});
    }
    const std::vector<std::uint8_t> quad = assembled_bytes("quad.vsh");
    for (int index = 0; index < 44; ++index) {
        SCOPED_TRACE("shader " + std::to_string(index));
        std::size_t at = r.shader_offset(index);
        const char* file = nullptr;
        for (const auto& [i, name] : kShaders) {
            if (i == index) file = name;
        }
        // A shader record is two programs, vertex then pixel, each led by its own 32-bit size. An
        // empty record is thus two zero sizes, 8 bytes.
        std::vector<std::uint8_t> programs[2];
        for (auto& program : programs) {
            const std::uint32_t size = r.u32(at);
            ASSERT_LE(at + 4 + size, bytes.size());
            program.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + size));
            at += 4 + size;
        }
        // Shaders are the last section, so the last record must end with the file itself.
        EXPECT_EQ(at, index + 1 < 44 ? r.shader_offset(index + 1) : bytes.size());
        EXPECT_EQ(programs[0], file ? quad : std::vector<std::uint8_t>{});
        EXPECT_EQ(programs[1], file ? assembled_bytes(file) : std::vector<std::uint8_t>{});
    }
}

// The library and the build-time tool write the same bytes, and the inputs
// reported for dependencies are the manifest and every file it names.
TEST(AssetPack, LibraryBuildMatchesTheBuiltFile) {
    tools::PackContents contents;
    std::vector<std::string> inputs;
    std::string error;
    const std::string manifest = kFixtures + "/packs/basic.manifest";
    ASSERT_TRUE(tools::read_manifest(manifest, contents, inputs, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(tools::encode_pack(contents, bytes, error)) << error;
    EXPECT_EQ(bytes, read_file(kBuiltPack));
    // The manifest, 4 images (the blank one names no file), 2 sounds and two files for each of 5
    // shaders: 17. The shared vertex shader counts once per entry.
    ASSERT_EQ(inputs.size(), 1u + 4u + 2u + 5u * 2u);
    EXPECT_EQ(inputs.front(), manifest);
    for (const std::string& input : inputs) {
        EXPECT_FALSE(read_file(input).empty()) << input;
    }
}

TEST(AssetPack, ManifestErrorsNameFileAndLine) {
    const std::string png = kFixtures + "/images/dot_1x1.png";
    const std::string wav = kFixtures + "/sounds/tone_short.wav";
    const std::string vsh = kFixtures + "/shaders/quad.vsh";
    // These files must exist before the loop, so that the cases fail on their contents and not on
    // a missing file.
    write_text("not_an_image.png", "hello");
    const std::vector<std::uint8_t> png_bytes = read_file(png);
    // The name passes the check of the ending, so this case reaches the check of the contents.
    write_text("really_a_png.wav", std::string(png_bytes.begin(), png_bytes.end()));
    write_text("broken.psh", "ps_2_0\nmov oC0, q0\n");
    struct Case {
        std::string manifest;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"image 0 " + png + "\n# again\nimage 0 " + png, 3, "twice"},
        {"image 10370 " + png, 1, "image id"},
        {"image -1 " + png, 1, "image id"},
        {"image x " + png, 1, "image id"},
        {"\n\nimage 0 " + png + " point 1 1 point 2 2 point 3 3 point 4 4 point 5 5 point 6 6 point 7 7 point 8 8", 3,
         "7 action points"},
        {"image 0 " + png + " hotspot 1", 1, "needs x and y"},
        {"image 0 " + png + " hotspot 40000 0", 1, "16 bits"},
        {"image 0 " + png + " wobble 1 2", 1, "wobble"},
        {"image 0 missing.png", 1, "cannot read"},
        {"image 0 not_an_image.png", 1, "cannot decode"},
        {"image 0 blank 40000 1", 1, "size"},
        {"image 0", 1, "needs"},
        {"picture 0 " + png, 1, "unknown entry"},
        {"sound 200 " + wav, 1, "sound index"},
        {"sound 0 " + png, 1, ".wav or .ogg"},
        {"sound 0 really_a_png.wav", 1, "RIFF"},
        {"sound 0", 1, "needs"},
        {"shader 44 " + vsh + " " + vsh, 1, "shader index"},
        {"shader 0 " + vsh + " broken.psh", 1, "broken.psh: line 2"},
        {"shader 0 " + vsh, 1, "needs"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "case" + std::to_string(n++) + ".manifest";
        write_text(path, c.manifest);
        tools::PackContents contents;
        std::vector<std::string> inputs;
        std::string error;
        EXPECT_FALSE(tools::read_manifest(path, contents, inputs, error)) << c.manifest;
        // A search from position 0 that must return 0 means that the message starts with the path
        // and line, not merely contains them.
        EXPECT_EQ(error.rfind(path + ":" + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    tools::PackContents contents;
    std::vector<std::string> inputs;
    std::string error;
    // With no manifest to read there is no line to name, so only some message is required.
    EXPECT_FALSE(tools::read_manifest("no_such.manifest", contents, inputs, error));
    EXPECT_FALSE(error.empty());
}

// A pack with nothing listed still has a record for every id.
TEST(AssetPack, EmptyPackHasEmptyRecordsEverywhere) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(tools::encode_pack(tools::PackContents{}, bytes, error)) << error;
    const Reader r{bytes};
    // Empty records still take their fixed bytes: 134810 for images, 1600 for sounds and 352 for
    // shaders, which makes a file of 199982 bytes.
    EXPECT_EQ(r.section(0), 10370u * 13u);
    EXPECT_EQ(r.section(1), 200u * 8u);
    EXPECT_EQ(r.section(3), 44u * 8u);
    EXPECT_EQ(bytes.size(), kRecords + 10370u * 13u + 200u * 8u + 44u * 8u);
    // Starts at the records because the index before them holds offsets and sizes that are not 0.
    for (std::size_t at = kRecords; at < bytes.size(); ++at) {
        ASSERT_EQ(bytes[at], 0) << at;
    }
}

}  // namespace asset_pack_test
