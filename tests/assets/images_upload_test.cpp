// Images uploaded on the Mesa device: the preload and the lazy load give the
// same textures and masks, copies share the source's texture, and a record
// from the pack draws through the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "render/effects.h"
#include "render/renderer_test_support.h"
#include "tests/fixtures/image_records.h"

namespace images_upload_test {

using test_assets::AssetPack;
using test_images::image_record;
using test_images::RecordFields;

// The texture of a slot as RGBA rows, from its managed copy.
std::vector<std::uint8_t> texture_rgba(int slot, int width, int height) {
    std::vector<std::uint8_t> out;
    d3d9::IDirect3DTexture9* texture = renderer.texture_table[static_cast<std::size_t>(slot)].texture;
    if (texture == nullptr) {
        return out;
    }
    d3d9::D3DLOCKED_RECT locked{};
    if (d3d9::FAILED(texture->LockRect(0, &locked, nullptr, 0))) {
        return out;
    }
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch;
        for (int x = 0; x < width; ++x) {
            out.insert(out.end(), {row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]});
        }
    }
    texture->UnlockRect(0);
    return out;
}

struct Picture {
    int id;
    std::uint16_t width;
    std::uint16_t height;
    std::vector<std::uint8_t> rgba;
};

class ImageUploads : public renderer_test::RendererTest {
protected:
    // The renderer starts after the test has written its pack: its start
    // loads the plain shader, which reads the asset file's index.
    void SetUp() override {
        reset_asset_index();
        reset_images();
    }
    void TearDown() override {
        reset_images();
        renderer_test::RendererTest::TearDown();
        reset_asset_index();
    }

    // A pack of images of several sizes, some pixels transparent.
    std::vector<Picture> write_pictures() {
        std::vector<Picture> pictures;
        const int sizes[][3] = {{0, 5, 3}, {1, 33, 2}, {2, 1, 1}, {10369, 7, 4}};
        AssetPack pack;
        for (const auto& s : sizes) {
            Picture p{s[0], static_cast<std::uint16_t>(s[1]), static_cast<std::uint16_t>(s[2]), {}};
            p.rgba = test_images::pattern_pixels(s[1], s[2], [](int x, int y) { return (x * 3 + y) % 4 == 1; });
            RecordFields shape;
            shape.width = p.width;
            shape.height = p.height;
            shape.stream = test_images::zlib(p.rgba);
            pack.records[kAssetKindImage][p.id] = image_record(shape);
            pictures.push_back(std::move(p));
        }
        EXPECT_TRUE(pack.write());
        return pictures;
    }

    test_images::ScratchFolder folder;
};

TEST_F(ImageUploads, PreloadAndLazyLoadGiveTheSameTexturesAndMasks) {
    const std::vector<Picture> pictures = write_pictures();
    start();
    ::testing::internal::CaptureStdout();
    preload_images();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(log, std::regex("Image read took [0-9.e-]+\nImage preload took [0-9.e-]+\n"))) << log;

    std::vector<std::vector<std::uint32_t>> masks;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.id);
        Image* image = get_image_record(p.id);
        EXPECT_EQ(image->flags, Image::kLoadAttempted | Image::kInImageTable | Image::kUploadedEarly);
        EXPECT_FALSE(image->has_pixels());
        ASSERT_NE(image->texture_slot, 0);
        EXPECT_EQ(renderer.texture_table[static_cast<std::size_t>(image->texture_slot)].filter, kTextureFilterPoint);
        EXPECT_EQ(texture_rgba(image->texture_slot, p.width, p.height), p.rgba);
        masks.push_back(image->alpha_mask);
    }
    // Every other id went through the preload too, without pixels.
    EXPECT_EQ(get_image_record(3)->flags, Image::kLoadAttempted | Image::kInImageTable | Image::kUploadedEarly);
    EXPECT_EQ(get_image_record(3)->texture_slot, 0);

    reset_images();
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const Picture& p = pictures[k];
        SCOPED_TRACE(p.id);
        Image* image = get_image(p.id);
        EXPECT_EQ(image->pixels, p.rgba);
        image->upload();
        EXPECT_EQ(image->alpha_mask, masks[k]);
        EXPECT_EQ(texture_rgba(image->texture_slot, p.width, p.height), p.rgba);
    }
}

// Everything a record ends with after the preload, its texture's bytes
// included.
struct Snapshot {
    int id;
    std::uint16_t flags;
    std::uint16_t width;
    std::uint16_t height;
    std::int16_t hotspot_x;
    std::int16_t hotspot_y;
    std::vector<std::int16_t> points;
    int slot;
    std::vector<std::uint8_t> texture;
    std::vector<std::uint32_t> mask;
    std::vector<std::uint8_t> pixels;
    bool operator==(const Snapshot&) const = default;
};

std::vector<Snapshot> snapshot_all() {
    std::vector<Snapshot> out;
    for (int id = 0; id < Image::kImageCount; ++id) {
        const Image* image = get_image_record(id);
        Snapshot s{id, image->flags, image->width, image->height, image->hotspot_x, image->hotspot_y, {},
                   image->texture_slot, {}, image->alpha_mask, image->pixels};
        for (const ImagePoint& p : image->action_points) {
            s.points.insert(s.points.end(), {p.x, p.y});
        }
        if (image->texture_slot != 0) {
            s.texture = texture_rgba(image->texture_slot, image->width, image->height);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// The preload on worker threads gives every record, texture slot and log
// line that loading and uploading the records one by one gives, whatever the
// number of workers, the pixel budget and the size of the batches the section
// is read in, on a pack with broken records: a stream that does not decode,
// one that stops early, a size claim no stream fills, an empty record, an
// index entry pointing back at another record, a stream running past the end
// of the image section, and records loaded or uploaded before the preload.
TEST_F(ImageUploads, PreloadOnWorkersMatchesOneByOneLoading) {
    AssetPack pack;
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    constexpr int kCount = 300;
    std::size_t largest = 0;
    for (int id = 0; id < kCount; ++id) {
        RecordFields shape;
        shape.width = static_cast<std::uint16_t>(1 + next(70));
        shape.height = static_cast<std::uint16_t>(1 + next(70));
        shape.hotspot_x = static_cast<std::int16_t>(next(40)) - 20;
        shape.hotspot_y = static_cast<std::int16_t>(shape.height);
        for (std::uint32_t k = next(9); k > 0; --k) {
            shape.points.emplace_back(static_cast<std::int16_t>(next(100)), static_cast<std::int16_t>(k));
        }
        const std::uint32_t holes = 2 + next(5);
        shape.stream = test_images::zlib(test_images::pattern_pixels(
            shape.width, shape.height, [holes](int x, int y) { return (x * 7 + y * 3) % holes == 0; }));
        largest = std::max(largest, std::size_t{shape.width} * shape.height * 4);
        pack.records[kAssetKindImage][id] = image_record(shape);
    }
    RecordFields corrupt;
    corrupt.width = corrupt.height = 3;
    corrupt.stream = {1, 2, 3, 4, 5, 6};
    RecordFields short_stream;
    short_stream.width = short_stream.height = 8;
    short_stream.stream = test_images::zlib(std::vector<std::uint8_t>(100, 9));
    RecordFields huge = corrupt;
    huge.width = 16383;
    huge.height = 32767;
    RecordFields empty;
    empty.width = 5;
    empty.height = 2;
    pack.records[kAssetKindImage][40] = image_record(corrupt);
    pack.records[kAssetKindImage][41] = image_record(short_stream);
    pack.records[kAssetKindImage][42] = image_record(huge);
    pack.records[kAssetKindImage][43] = image_record(empty);
    // The section ends one byte before the last record's stream does.
    pack.records[kAssetKindSound][0] = test_assets::sound_record(0, std::vector<std::uint8_t>(64, 0));
    auto bytes = pack.build();
    test_assets::set_u32(bytes, kAssetIndexEnd - 24, pack.section_sizes[kAssetKindImage] - 1);
    // Image 250's entry names image 10's record, far behind it.
    test_assets::set_u32(bytes, kAssetSkippedBlockSize + 4 * 250, pack.offsets[kAssetKindImage][10]);
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));
    start();

    // Loaded, and loaded and uploaded, before the preload.
    auto load_some_first = [] {
        get_image(7);
        get_image(8)->upload();
    };
    reset_images();
    load_some_first();
    ::testing::internal::CaptureStdout();
    for (int id = 0; id < Image::kImageCount; ++id) {
        Image* image = get_image(id);
        image->upload();
        image->flags |= Image::kUploadedEarly;
    }
    const std::string lines = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines,
              "Could not load image 40\nbad zlib header\n"
              "Could not load image 41\ntoo short\n"
              "Could not load image 42\ntoo large\n"
              "Could not load image 299\n");
    const std::vector<Snapshot> expected = snapshot_all();
    EXPECT_NE(expected[7].slot, 0);
    EXPECT_EQ(expected[8].slot, 3);
    EXPECT_EQ(expected[250].mask, expected[10].mask);

    struct Run {
        int workers;
        std::size_t budget;
        std::size_t batch;
    };
    const PreloadOptions defaults;
    const Run runs[] = {{1, defaults.pixel_budget, defaults.batch_bytes},
                        {0, defaults.pixel_budget, defaults.batch_bytes},
                        {4, 20000, 4096},
                        {3, 1, 1}};
    const std::size_t section = pack.section_sizes[kAssetKindImage] - 1;
    for (const Run& run : runs) {
        SCOPED_TRACE(testing::Message() << run.workers << " workers, budget " << run.budget << ", batch "
                                        << run.batch);
        reset_images();
        load_some_first();
        PreloadOptions options;
        options.workers = run.workers;
        options.pixel_budget = run.budget;
        options.batch_bytes = run.batch;
        ::testing::internal::CaptureStdout();
        const PreloadReport report = preload_images(options);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(std::regex_match(
            log, std::regex("Image read took [0-9.e-]+\n" + lines + "Image preload took [0-9.e-]+\n")))
            << log;
        EXPECT_FALSE(report.stopped);
        if (run.workers != 0) {
            EXPECT_EQ(report.workers, run.workers);
        }
        EXPECT_GE(report.workers, 1);
        // Two slabs of half the budget, or of one larger image each.
        EXPECT_LE(report.peak_pixel_bytes, 2 * std::max(run.budget / 2, largest));
        EXPECT_GE(report.peak_pixel_bytes, largest);
        if (run.budget >= 2 * 300 * largest) {
            EXPECT_LE(report.peak_pixel_bytes, run.budget / 2);
        }
        // The section in batches of whole records, two held at once.
        if (run.batch >= section) {
            EXPECT_EQ(report.batches, 1);
            EXPECT_EQ(report.section_bytes, section);
        } else {
            EXPECT_GT(report.batches, 1);
            EXPECT_LT(report.section_bytes, section / 4);
        }
        const std::vector<Snapshot> got = snapshot_all();
        for (std::size_t id = 0; id < got.size(); ++id) {
            if (!(got[id] == expected[id])) {
                ADD_FAILURE() << "image " << id << " differs";
                break;
            }
        }
    }
}

// The language switch puts one image into another's record and back: the
// copy reports the source's id and shares its texture and mask.
TEST_F(ImageUploads, CopyFromUploadsTheSourceAndSharesItsTexture) {
    const std::vector<Picture> pictures = write_pictures();
    start();
    Image* source = get_image(1);
    Image* target = get_image(2);
    target->upload();
    ASSERT_TRUE(source->has_pixels());
    target->copy_from(source);
    EXPECT_FALSE(source->has_pixels());
    ASSERT_NE(source->texture_slot, 0);
    EXPECT_EQ(target->texture_slot, source->texture_slot);
    EXPECT_EQ(target->id, 1);
    EXPECT_EQ(target->flags, source->flags | Image::kUploadedEarly);
    EXPECT_EQ(target->width, 33);
    EXPECT_EQ(target->height, 2);
    EXPECT_EQ(target->alpha_mask, source->alpha_mask);
    EXPECT_EQ(texture_rgba(target->texture_slot, 33, 2), pictures[1].rgba);
}

// A record from the pack uploads on its first draw and lands at its hotspot.
TEST_F(ImageUploads, RecordFromThePackDrawsAtItsHotspot) {
    RecordFields shape;
    shape.width = 2;
    shape.height = 2;
    shape.hotspot_x = 1;
    shape.hotspot_y = -1;
    shape.stream = test_images::zlib({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    RecordFields empty;
    empty.width = 3;
    empty.height = 3;
    AssetPack pack;
    pack.records[kAssetKindImage][0] = image_record(shape);
    pack.records[kAssetKindImage][1] = image_record(empty);
    ASSERT_TRUE(pack.write());

    start();
    begin();
    renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xff000000u, 0.0f, 0);
    Image* image = get_image(0);
    image->draw(10, 10, Color::white(), 0.0f, 1.0f, 1.0f);
    EXPECT_NE(image->texture_slot, 0);
    EXPECT_FALSE(image->has_pixels());
    // An image without pixels draws nothing.
    get_image(1)->draw(20, 20, Color::white(), 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(get_image(1)->texture_slot, 0);
    get_image(kPlaceholderImageId)->draw(30, 30, Color::white(), 0.0f, 1.0f, 1.0f);
    end();
    EXPECT_EQ(renderer_test::read(game_surface(), 8, 10, 12, 13),
              (std::vector<d3d9::D3DCOLOR>{0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u,  //
                                           0xff000000u, 0xffff0000u, 0xff00ff00u, 0xff000000u,  //
                                           0xff000000u, 0xff0000ffu, 0xffffffffu, 0xff000000u}));
    EXPECT_EQ(renderer_test::read(game_surface(), 19, 19, 24, 24), std::vector<d3d9::D3DCOLOR>(25, 0xff000000u));
    EXPECT_EQ(renderer_test::read(game_surface(), 30, 30, 62, 62), std::vector<d3d9::D3DCOLOR>(32 * 32, 0xffffffffu));
    EXPECT_EQ(renderer_test::read_pixel(game_surface(), 62, 30), 0xff000000u);
}

}  // namespace images_upload_test
