// Image records read from "./Assets.dat": the index of a builder-made pack,
// record headers, lazy and preloaded loads, the faults of records whose sizes
// lie, masks, file images with their colour key, and the placeholder image.
// No device here: uploads make no texture, but build the mask.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <sys/resource.h>

#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "allocation_probe.h"
#include "assets/asset_file.h"
#include "assets/image.h"
#include "render/texture.h"
#include "support/build_paths.h"
#include "tests/fixtures/image_records.h"
#include "tools/asset_pack.h"

namespace images_records_test {

using test_assets::AssetPack;
using test_images::image_record;
using test_images::RecordFields;
using test_images::zlib;

const std::string kFixtures = fixtures_dir();

std::vector<std::uint8_t> decode_png(const std::string& path) {
    int w = 0, h = 0, n = 0;
    stbi_uc* p = stbi_load(path.c_str(), &w, &h, &n, 4);
    std::vector<std::uint8_t> out(p, p + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(p);
    return out;
}

std::vector<std::uint8_t> opaque_pattern(int w, int h) {
    return test_images::pattern_pixels(w, h, [](int, int) { return false; });
}

RecordFields record_with_pixels(std::uint16_t w, std::uint16_t h, const std::vector<std::uint8_t>& rgba) {
    RecordFields shape;
    shape.width = w;
    shape.height = h;
    shape.stream = zlib(rgba);
    return shape;
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

class ImageRecords : public ::testing::Test {
protected:
    void SetUp() override {
        reset_asset_index();
        reset_images();
    }
    void TearDown() override {
        reset_images();
        reset_asset_index();
    }
    test_images::ScratchFolder folder;
};

// The builder's pack, with junk in the block no reader interprets, read back
// through the index; the file is found although its name differs in case.
TEST_F(ImageRecords, BuilderPackReadsBackThroughTheIndex) {
    tools::PackContents contents;
    std::vector<std::string> inputs;
    std::string error;
    ASSERT_TRUE(tools::read_manifest(kFixtures + "/packs/basic.manifest", contents, inputs, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(tools::encode_pack(contents, bytes, error)) << error;
    std::fill(bytes.begin(), bytes.begin() + kAssetSkippedBlockSize, 0xA5);
    ASSERT_TRUE(test_assets::write_file("assets.DAT", bytes));

    int mismatches = 0;
    std::size_t table = kAssetSkippedBlockSize;
    for (int kind = 0; kind < kAssetKinds; ++kind) {
        for (int i = 0; i < kAssetKindEntries[kind]; ++i) {
            mismatches += get_asset_offset(i, kind) != u32_at(bytes, table + 4 * static_cast<std::size_t>(i));
        }
        table += 4 * static_cast<std::size_t>(kAssetKindEntries[kind]);
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(get_asset_offset(0, kAssetKindImage), kAssetIndexEnd);
    for (int kind = 0; kind < kAssetKinds; ++kind) {
        EXPECT_EQ(get_asset_section_size(kind), u32_at(bytes, table + 4 * static_cast<std::size_t>(kind))) << kind;
    }
    EXPECT_EQ(get_asset_offset(0, kAssetKindSound), kAssetIndexEnd + get_asset_section_size(kAssetKindImage));

    // Records through the index: sizes, hotspots, points, pixels.
    const Image* checker = get_image(0);
    EXPECT_EQ(checker->width, 4);
    EXPECT_EQ(checker->height, 4);
    EXPECT_EQ(checker->hotspot_x, 2);
    EXPECT_EQ(checker->hotspot_y, 2);
    EXPECT_EQ(checker->pixels, decode_png(kFixtures + "/images/checker_4x4.png"));
    const Image* gradient = get_image(1);
    EXPECT_EQ(gradient->hotspot_x, -4);
    EXPECT_EQ(gradient->hotspot_y, 300);
    EXPECT_EQ(gradient->action_points[6].x, 32767);
    EXPECT_EQ(gradient->action_points[6].y, -32768);
    EXPECT_EQ(gradient->pixels, decode_png(kFixtures + "/images/gradient_8x2.png"));
    EXPECT_EQ(get_image(10369)->pixels, decode_png(kFixtures + "/images/dot_1x1.png"));
    const Image* blank = get_image(5);
    EXPECT_EQ(blank->width, 16);
    EXPECT_EQ(blank->hotspot_x, 8);
    EXPECT_FALSE(blank->has_pixels());
    // Ids the manifest leaves out have an empty record.
    EXPECT_EQ(get_image(3)->width, 0);
    EXPECT_FALSE(get_image(3)->has_pixels());
}

// Zero to seven points fill that many entries and leave the rest unused;
// more than seven are all read (the stream follows them) and seven are kept.
TEST_F(ImageRecords, ActionPointsAreReadInFullAndSevenKept) {
    const auto rgba = opaque_pattern(3, 2);
    struct Case {
        int id;
        int points;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 7}, {3, 9}, {4, 255}};
    AssetPack pack;
    for (const Case& c : cases) {
        RecordFields shape = record_with_pixels(3, 2, rgba);
        for (int k = 0; k < c.points; ++k) {
            shape.points.emplace_back(static_cast<std::int16_t>(k * 10 - 5), static_cast<std::int16_t>(-k));
        }
        pack.records[kAssetKindImage][c.id] = image_record(shape);
    }
    ASSERT_TRUE(pack.write());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // From the file, and from memory as the preload reads it.
        const Image* lazy = get_image(c.id);
        Image from_memory(c.id);
        const auto& bytes = pack.records[kAssetKindImage][c.id];
        ImageCursor cursor{bytes.data(), bytes.size(), 0};
        EXPECT_EQ(from_memory.read_header_from_memory(cursor), zlib(rgba).size());
        EXPECT_EQ(cursor.position, bytes.size() - zlib(rgba).size());
        for (const Image* image : {lazy, static_cast<const Image*>(&from_memory)}) {
            for (int k = 0; k < Image::kActionPoints; ++k) {
                const bool used = k < c.points;
                EXPECT_EQ(image->action_points[k].x, used ? k * 10 - 5 : 0x7fff) << k;
                EXPECT_EQ(image->action_points[k].y, used ? -k : 0x7fff) << k;
            }
        }
        EXPECT_EQ(lazy->pixels, rgba);
    }
}

// A header cut short reads its missing fields as 0.
TEST_F(ImageRecords, HeaderPastTheEndOfTheBlockReadsZero) {
    RecordFields shape = record_with_pixels(300, 2, opaque_pattern(300, 2));
    shape.hotspot_x = -7;
    shape.points = {{1, 2}, {3, 4}};
    const auto bytes = image_record(shape);
    Image image(9);
    ImageCursor cursor{bytes.data(), 12, 0};  // the first point's y is cut
    EXPECT_EQ(image.read_header_from_memory(cursor), 0u);
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.hotspot_x, -7);
    EXPECT_EQ(image.action_points[0].x, 1);
    EXPECT_EQ(image.action_points[0].y, 0);
    EXPECT_EQ(image.action_points[1].x, 0);
    EXPECT_EQ(image.action_points[2].x, 0x7fff);
    EXPECT_EQ(cursor.position, 12u);
}

TEST_F(ImageRecords, CompressedSizeZeroLoadsNoPixelsAndNoError) {
    RecordFields shape;
    shape.width = 4;
    shape.height = 4;
    shape.hotspot_y = 3;
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(shape);
    pack.records[kAssetKindImage][1] = image_record(record_with_pixels(1, 1, opaque_pattern(1, 1)));
    ASSERT_TRUE(pack.write());
    ::testing::internal::CaptureStdout();
    Image* image = get_image(0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(image->flags, Image::kLoadAttempted | Image::kInImageTable);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->hotspot_y, 3);
    EXPECT_FALSE(image->has_pixels());
    image->upload();
    EXPECT_TRUE(image->alpha_mask.empty());
    EXPECT_EQ(image->texture_slot, 0);
}

// A record is refused with its line unless its stream fills the image
// exactly: a side above the texture limit and a stream too short to fill the
// image are refused before anything of the claimed size is allocated, from
// the file and in the preload alike. Sizes read unsigned: 40,000 is not
// negative, only too large.
TEST_F(ImageRecords, RecordsThatCannotFillTheirImageAreRefusedBeforeAllocating) {
    const auto widest = opaque_pattern(kTextureSizeWithoutDevice, 1);
    const auto small = opaque_pattern(4, 4);
    RecordFields huge;  // 2 GB claimed by a stream of a few bytes
    huge.width = 16383;
    huge.height = 32767;
    huge.stream = zlib(std::vector<std::uint8_t>(64, 0));
    RecordFields square = huge;  // 1 GB, within the limit, from the same few bytes
    square.width = square.height = kTextureSizeWithoutDevice;
    RecordFields half;  // a stream that stops halfway through the image
    half.width = half.height = 4;
    half.stream = zlib(std::vector<std::uint8_t>(small.begin(), small.begin() + 32));
    struct Case {
        int id;
        RecordFields fields;
        const char* reason;  // null: loads
    };
    const Case cases[] = {
        {0, record_with_pixels(kTextureSizeWithoutDevice, 1, widest), nullptr},
        {1, record_with_pixels(40000, 1, opaque_pattern(40000, 1)), "too large"},
        {2, huge, "too large"},
        {3, square, "too short"},
        {4, half, "too short"},
    };
    AssetPack pack;
    for (const Case& c : cases) {
        pack.records[kAssetKindImage][c.id] = image_record(c.fields);
    }
    ASSERT_TRUE(pack.write());
    std::string lines;
    for (const Case& c : cases) {
        if (c.reason != nullptr) {
            lines += "Could not load image " + std::to_string(c.id) + "\n" + c.reason + "\n";
        }
    }

    for (bool preload : {false, true}) {
        SCOPED_TRACE(preload);
        reset_images();
        allocation_probe::Watch watch;
        ::testing::internal::CaptureStdout();
        if (preload) {
            PreloadOptions options;
            options.workers = 2;
            preload_images(options);
        } else {
            for (const Case& c : cases) {
                get_image(c.id);
            }
        }
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_LT(watch.largest(), std::size_t{16} << 20);  // the claims are 1 and 2 GB
        if (preload) {
            EXPECT_TRUE(std::regex_match(log, std::regex("Image read took [0-9.e-]+\n" + lines +
                                                         "Image preload took [0-9.e-]+\n")))
                << log;
        } else {
            EXPECT_EQ(log, lines);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const Image* image = get_image_record(c.id);
            EXPECT_EQ(image->width, c.fields.width);
            EXPECT_EQ(image->height, c.fields.height);
            EXPECT_FALSE(c.reason != nullptr && image->has_pixels());
            EXPECT_EQ(image->alpha_mask.empty(), !preload || c.reason != nullptr);
        }
        if (!preload) {
            EXPECT_EQ(get_image_record(0)->pixels, widest);
        }
    }
}

TEST_F(ImageRecords, StreamThatDoesNotDecodeLogsTheIdAndTheReason) {
    RecordFields bad;
    bad.width = 2;
    bad.height = 2;
    bad.stream = {1, 2, 3, 4, 5, 6};
    // A stream that would overflow the image.
    RecordFields too_long = record_with_pixels(2, 2, opaque_pattern(2, 3));
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(record_with_pixels(1, 1, opaque_pattern(1, 1)));
    pack.records[kAssetKindImage][3] = image_record(bad);
    pack.records[kAssetKindImage][4] = image_record(too_long);
    ASSERT_TRUE(pack.write());
    for (int id : {3, 4}) {
        ::testing::internal::CaptureStdout();
        const Image* image = get_image(id);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(std::regex_match(log, std::regex("Could not load image " + std::to_string(id) + "\n[^\n]+\n")))
            << log;
        EXPECT_FALSE(image->has_pixels());
    }
}

// Records whose stream runs past the image section or past the file are
// refused with one line, from the file and from the preloaded block alike,
// and never make the loader allocate what the record claims.
TEST_F(ImageRecords, StreamPastTheSectionOrTheFileIsRefused) {
    const auto rgba = opaque_pattern(2, 2);
    RecordFields shape = record_with_pixels(2, 2, rgba);
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(shape);
    pack.records[kAssetKindImage][1] = image_record(shape, 0xFFFFFFFFll);  // past the file
    pack.records[kAssetKindImage][3] = image_record(shape);
    // A sound after the images, so that image 3's stream lies inside the
    // file; the section ends 1 byte before image 3's stream does.
    pack.records[kAssetKindSound][0] = test_assets::sound_record(0, std::vector<std::uint8_t>(64, 0));
    auto bytes = pack.build();
    const std::uint32_t section = pack.section_sizes[kAssetKindImage] - 1;
    test_assets::set_u32(bytes, kAssetIndexEnd - 24, section);
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));

    for (bool preload : {false, true}) {
        SCOPED_TRACE(preload);
        reset_images();
        ::testing::internal::CaptureStdout();
        if (preload) {
            preload_images();
        } else {
            for (int id = 0; id < 4; ++id) {
                get_image(id);
            }
        }
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("Could not load image 1\nCould not load image 3\n"), std::string::npos) << log;
        for (int id : {1, 3}) {
            EXPECT_FALSE(get_image_record(id)->has_pixels()) << id;
            EXPECT_TRUE(get_image_record(id)->alpha_mask.empty()) << id;
        }
        // Image 0 is fine: pixels from the file, or its mask after the preload.
        EXPECT_TRUE(preload ? !get_image_record(0)->alpha_mask.empty() : get_image_record(0)->pixels == rgba);
    }
}

// Image 0 placed past the end of the file moves the section's end there
// too; a record whose stream claims 768 MB must still be refused by the
// file's own size, before anything is allocated for it (found by fuzzing).
TEST_F(ImageRecords, AStreamLongerThanTheFileIsRefusedWhereverImageZeroLies) {
    RecordFields shape = record_with_pixels(2, 2, opaque_pattern(2, 2));
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(shape);
    pack.records[kAssetKindImage][5] = image_record(shape, 768ll << 20);
    auto bytes = pack.build();
    test_assets::set_u32(bytes, kAssetSkippedBlockSize, 0xF0000000u);  // image 0's offset
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    ::testing::internal::CaptureStdout();
    get_image(5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not load image 5\n");
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kilobytes at the peak";
    EXPECT_FALSE(get_image_record(5)->has_pixels());
}

// A missing file, one shorter than its index, and one whose image section
// claims more than the file holds: one line from the index at most, and the
// preload runs through with what there is.
TEST_F(ImageRecords, PreloadCopesWithMissingShortAndOverstatedFiles) {
    const auto rgba = opaque_pattern(3, 3);
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(record_with_pixels(3, 3, rgba));
    pack.records[kAssetKindImage][7] = image_record(record_with_pixels(3, 3, rgba));
    auto overstated = pack.build();
    test_assets::set_u32(overstated, kAssetIndexEnd - 24, 0xFFFFFFF0u);
    auto short_file = overstated;
    short_file.resize(kAssetIndexEnd - 30);

    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* bytes;  // null: no file
        const char* index_line;
        bool images;
    };
    const Case cases[] = {
        {"missing", nullptr, "Could not open asset file ./Assets.dat\n", false},
        {"short", &short_file, "Asset file is shorter than its index: ./Assets.dat\n", false},
        {"overstated", &overstated, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_images();
        reset_asset_index();
        std::filesystem::remove("Assets.dat");
        if (c.bytes != nullptr) {
            ASSERT_TRUE(test_assets::write_file("Assets.dat", *c.bytes));
        }
        ::testing::internal::CaptureStdout();
        preload_images();
        get_image(7);  // and a load after the preload
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(std::regex_match(log, std::regex(std::string(c.index_line) +
                                                     "Image read took [0-9.e-]+\nImage preload took [0-9.e-]+\n")))
            << log;
        for (int id : {0, 7}) {
            EXPECT_EQ(get_image_record(id)->alpha_mask.empty(), !c.images) << id;
            EXPECT_EQ(get_image_record(id)->width, c.images ? 3 : 0) << id;
        }
    }
}

// A quit request, asked on the calling thread, ends the preload early: the
// same two lines, and the records it did not reach load from the file on
// first use as if there had been no preload.
TEST_F(ImageRecords, QuitRequestEndsThePreloadAndLeavesTheRestToFirstUse) {
    const auto rgba = opaque_pattern(5, 3);
    AssetPack pack;
    for (int id = 0; id < 8; ++id) {
        pack.records[kAssetKindImage][id] = image_record(record_with_pixels(5, 3, rgba));
    }
    ASSERT_TRUE(pack.write());
    int calls = 0;
    bool elsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    PreloadOptions options;
    options.workers = 3;
    options.quit_requested = [&] {
        ++calls;
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        return true;
    };
    ::testing::internal::CaptureStdout();
    const PreloadReport report = preload_images(options);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(log, std::regex("Image read took [0-9.e-]+\nImage preload took [0-9.e-]+\n"))) << log;
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.workers, 3);
    EXPECT_GE(calls, 1);
    EXPECT_FALSE(elsewhere);
    // The first record at most; the last is untouched.
    int preloaded = 0;
    for (int id = 0; id < 8; ++id) {
        preloaded += (get_image_record(id)->flags & Image::kUploadedEarly) != 0;
    }
    EXPECT_LE(preloaded, 1);
    Image* last = get_image_record(7);
    EXPECT_FALSE(last->has_pixels());
    EXPECT_TRUE(last->alpha_mask.empty());
    EXPECT_EQ(get_image(7)->pixels, rgba);
}

TEST_F(ImageRecords, RecordsAreMadeOnceAndLoadedOnce) {
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(record_with_pixels(2, 1, opaque_pattern(2, 1)));
    pack.records[kAssetKindImage][1] = image_record(record_with_pixels(2, 1, opaque_pattern(2, 1)));
    ASSERT_TRUE(pack.write());
    Image* first = get_image(0);
    const std::uint8_t* pixels = first->pixels.data();
    first->pixels[0] = 99;  // a second load would overwrite this
    EXPECT_EQ(get_image(0), first);
    EXPECT_EQ(first->pixels.data(), pixels);
    EXPECT_EQ(first->pixels[0], 99);

    Image* record = get_image_record(1);
    EXPECT_EQ(record->flags, Image::kInImageTable);
    EXPECT_FALSE(record->has_pixels());
    EXPECT_EQ(get_image(1), record);
    EXPECT_TRUE(record->has_pixels());

    EXPECT_EQ(get_image(-1), nullptr);
    EXPECT_EQ(get_image(kPlaceholderImageId + 1), nullptr);
}

// The placeholder is built in: 32 x 32 opaque white, solid, never read from
// the file and never touched by the preload.
TEST_F(ImageRecords, PlaceholderIsBuiltInWhiteAndSolid) {
    AssetPack pack;
    ASSERT_TRUE(pack.write());
    ::testing::internal::CaptureStdout();
    preload_images();
    ::testing::internal::GetCapturedStdout();
    Image* placeholder = get_image(kPlaceholderImageId);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(get_image_record(kPlaceholderImageId), placeholder);
    EXPECT_EQ(placeholder->id, kPlaceholderImageId);
    EXPECT_EQ(placeholder->width, kPlaceholderImageSize);
    EXPECT_EQ(placeholder->height, kPlaceholderImageSize);
    EXPECT_EQ(placeholder->pixels, std::vector<std::uint8_t>(32 * 32 * 4, 0xff));
    EXPECT_EQ(placeholder->alpha_mask, std::vector<std::uint32_t>(32, 0xffffffffu));
    EXPECT_EQ(placeholder->flags & Image::kUploadedEarly, 0);
}

// The mask has a bit per pixel, set where alpha is not 0, rounded up to
// whole words; the pixels go once uploaded.
TEST_F(ImageRecords, UploadBuildsTheMaskAndFreesThePixels) {
    auto transparent = [](int x, int y) { return (x + 2 * y) % 3 == 0; };
    const auto rgba = test_images::pattern_pixels(33, 2, transparent);
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(record_with_pixels(33, 2, rgba));
    ASSERT_TRUE(pack.write());
    Image* image = get_image(0);
    ASSERT_EQ(image->pixels, rgba);
    image->upload();
    EXPECT_FALSE(image->has_pixels());
    ASSERT_EQ(image->alpha_mask.size(), 3u);  // 66 bits
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 33; ++x) {
            const int bit = y * 33 + x;
            EXPECT_EQ((image->alpha_mask[bit / 32] >> (bit % 32)) & 1u, transparent(x, y) ? 0u : 1u) << x << "," << y;
        }
    }
    EXPECT_EQ(image->alpha_mask[2] >> 2, 0u);  // past the last pixel
}

class FileImages : public ImageRecords {
protected:
    static void write_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
        ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0);
    }
};

// The key compares at 5-6-5 bit precision: red and blue keep their top five
// bits, green its top six.
TEST_F(FileImages, ColourKeyClearsAlphaAtFiveSixFivePrecision) {
    const std::vector<std::uint8_t> rgba = {
        7,  255, 3, 255,   // matches green 0xff00ff00: low bits differ only
        8,  255, 0, 255,   // red differs in the top five bits
        0,  251, 0, 255,   // green differs in the top six bits
        0,  252, 7, 200,   // matches; alpha becomes 0 whatever it was
        0,  255, 8, 255,   // blue differs
    };
    write_png("key.png", 5, 1, rgba);
    struct Case {
        int key;
        std::vector<int> alpha;
    };
    const Case cases[] = {
        {static_cast<int>(0xff00ff00u), {0, 255, 255, 0, 255}},
        {static_cast<int>(0xfe00ff00u), {255, 255, 255, 200, 255}},  // top byte not 0xff: no key
    };
    for (const Case& c : cases) {
        // The path is matched ignoring case, as the game's data needs.
        FileImage image("KEY.png", 1, 2, 3, 4, c.key);
        static_cast<Image&>(image).load();  // a file image loads from its file
        EXPECT_EQ(image.flags & (Image::kFileImage | Image::kLoadAttempted),
                  Image::kFileImage | Image::kLoadAttempted);
        ASSERT_EQ(image.width, 5);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.hotspot_x, 1);
        EXPECT_EQ(image.hotspot_y, 2);
        EXPECT_EQ(image.action_x, 3);
        EXPECT_EQ(image.action_y, 4);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(image.pixels[static_cast<std::size_t>(i * 4 + 3)], c.alpha[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(image.pixels[static_cast<std::size_t>(i * 4)], rgba[static_cast<std::size_t>(i * 4)]);
        }
    }
}

TEST_F(FileImages, MissingAndUndecodableFilesPrintTheirLines) {
    test_assets::write_file("bad.png", {1, 2, 3});
    FileImage missing("none.png", 0, 0, 0, 0, 0);
    FileImage bad("bad.png", 0, 0, 0, 0, 0);
    ::testing::internal::CaptureStdout();
    missing.load();
    bad.load();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(log, std::regex("Could not open image \"none.png\"\n"
                                                 "Could not load image \"bad.png\": [^\n]+\n")))
        << log;
    EXPECT_FALSE(missing.has_pixels());
    EXPECT_FALSE(bad.has_pixels());
}

// An image file above the bound is refused by its size before a byte is
// read (a sparse file of 2,000,000,000 bytes costs nothing), with the
// reason; the same picture with the file at the bound decodes (the decoder
// stops at the picture's end).
TEST_F(FileImages, AFileAboveTheBoundIsRefusedByItsSize) {
    const std::vector<std::uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 255};
    struct Case {
        std::uint64_t size;
        bool loads;
    };
    const Case cases[] = {
        {FileImage::kMaxFileBytes, true},
        {FileImage::kMaxFileBytes + 1, false},
        {2'000'000'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        write_png("big.png", 2, 1, rgba);
        std::filesystem::resize_file("big.png", c.size);
        FileImage image("big.png", 0, 0, 0, 0, 0);
        ::testing::internal::CaptureStdout();
        image.load();
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(image.has_pixels(), c.loads);
        EXPECT_EQ(log, c.loads ? "" : "File too large, not read: big.png\nCould not load image \"big.png\": too large\n");
    }
}

}  // namespace images_records_test
