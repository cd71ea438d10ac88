#pragma once
// A working folder per test with an "./Assets.dat" that holds image records
// 0 to kFixtureImages - 1 (16 by 16 pixels, no pixel data), for the content
// definitions file of tests/fixtures. Tests run side by side, so each one
// works in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "game/definitions/object_content.h"
#include "support/build_paths.h"
#include "tests/fixtures/asset_pack_writer.h"

namespace definitions_test {

// The fixture content file names images 1 to 72.
inline constexpr int kFixtureImages = 80;
inline constexpr int kFixtureImageSize = 16;

inline const std::string kFixtureContent = fixtures_dir() + "/content.json";

// An image record: size, hotspot (0, 0), no action points, no pixels.
inline std::vector<std::uint8_t> image_record(int width, int height) {
    std::vector<std::uint8_t> out;
    test_assets::put_u16(out, static_cast<std::uint16_t>(width));
    test_assets::put_u16(out, static_cast<std::uint16_t>(height));
    test_assets::put_u16(out, 0);
    test_assets::put_u16(out, 0);
    out.push_back(0);
    test_assets::put_u32(out, 0);
    return out;
}

class ContentWorkspace : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::current_path() / (std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        test_assets::AssetPack pack;
        for (int id = 0; id < kFixtureImages; ++id) {
            pack.records[kAssetKindImage][id] = image_record(kFixtureImageSize, kFixtureImageSize);
            // Image loading reads only the index so far: give the records
            // their sizes as the file states them.
            Image* image = get_image_record(id);
            image->width = kFixtureImageSize;
            image->height = kFixtureImageSize;
            image->alpha_mask.assign((kFixtureImageSize * kFixtureImageSize + 31) / 32, 0xffffffffu);
        }
        ASSERT_TRUE(pack.write("Assets.dat"));
        reset_asset_index();
    }

    void TearDown() override {
        reset_asset_index();
        std::filesystem::current_path(previous_);
    }

    // Loads the content file, returning what it logged.
    static std::string load_content(const std::string& path = kFixtureContent) {
        ::testing::internal::CaptureStdout();
        load_object_content(path);
        return ::testing::internal::GetCapturedStdout();
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

}  // namespace definitions_test
