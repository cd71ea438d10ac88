// Images uploaded on the Mesa device: the preload and the lazy load give the
// same textures and masks, copies share the source's texture, and a record
// from the pack draws through the renderer.
#include <gtest/gtest.h>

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
