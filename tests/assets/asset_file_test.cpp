/*
 * Checks index lookups, seeks and bounded reads on asset files built by the tests themselves. A
 * test fills an AssetPack, writes it to the working directory, sometimes after damaging its bytes,
 * and then queries it through the free lookup functions and AssetFile. The index is shared by the
 * whole process and loads on the first lookup or seek, so the fixture resets it on both sides of a
 * test. A pack must therefore be on disk before the first query, and expected offsets can be read
 * from the pack once it is built.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "assets/asset_file.h"
#include "tests/fixtures/asset_pack_writer.h"

namespace {

using test_assets::AssetPack;

// Each test works in a folder of its own: tests run in parallel and every one
// of them writes its own "./Assets.dat".
class AssetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Built from the absolute working directory, so dir_ stays valid after the change of
        // directory below.
        dir_ = std::filesystem::current_path() / (std::string(info->test_suite_name()) + "_" + info->name());
        // An earlier run may have left its files here, since TearDown does not delete the folder.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Must be saved before the directory changes, or TearDown would return to the test's own
        // folder.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        // Without this, an index loaded by an earlier test in the same process would answer for
        // this test's file.
        reset_asset_index();
    }
    void TearDown() override {
        reset_asset_index();
        std::filesystem::current_path(previous_);
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// Takes ints so that callers can list plain literals without casts; each value is narrowed to its
// low 8 bits.
std::vector<std::uint8_t> bytes_of(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

TEST_F(AssetFileTest, IndexReadsOffsetsAndSectionSizesPastTheSkippedBlock) {
    AssetPack pack;
    pack.block_fill = 0xAB;  // nothing in the block may be taken for the index
    pack.records[kAssetKindImage][0] = bytes_of({1, 2, 3});
    pack.records[kAssetKindImage][10369] = bytes_of({4, 5});
    pack.records[kAssetKindSound][0] = bytes_of({6});
    pack.records[kAssetKindSound][199] = bytes_of({7, 8, 9, 10});
    pack.records[kAssetKindShader][43] = bytes_of({11, 12});
    ASSERT_TRUE(pack.write());

    EXPECT_EQ(get_asset_offset(0, kAssetKindImage), kAssetIndexEnd);
    // The lookup just above loaded the index; nothing opened it explicitly.
    EXPECT_TRUE(asset_index_loaded);
    EXPECT_EQ(get_asset_offset(10369, kAssetKindImage), pack.offsets[0][10369]);
    EXPECT_EQ(get_asset_offset(0, kAssetKindSound), pack.offsets[1][0]);
    EXPECT_EQ(get_asset_offset(199, kAssetKindSound), pack.offsets[1][199]);
    EXPECT_EQ(get_asset_offset(43, kAssetKindShader), pack.offsets[3][43]);
    EXPECT_EQ(get_asset_offset(1, kAssetKindImage), 0u);
    // A section size is the sum of its records: images 3 + 2, sounds 1 + 4, shader 2, and 0 for
    // kind 2, which has none.
    EXPECT_EQ(get_asset_section_size(kAssetKindImage), 5u);
    EXPECT_EQ(get_asset_section_size(kAssetKindSound), 5u);
    EXPECT_EQ(get_asset_section_size(kAssetKindShader), 2u);
    EXPECT_EQ(get_asset_section_size(2), 0u);

    EXPECT_TRUE(asset_record_exists(199, kAssetKindSound));
    EXPECT_FALSE(asset_record_exists(1, kAssetKindSound));  // offset 0 lies in the index
    // Indexes and kinds out of range answer 0 rather than reading past a table.
    EXPECT_EQ(get_asset_offset(200, kAssetKindSound), 0u);
    EXPECT_EQ(get_asset_offset(-1, kAssetKindImage), 0u);
    EXPECT_EQ(get_asset_offset(0, 6), 0u);
    EXPECT_EQ(get_asset_section_size(-1), 0u);
}

TEST_F(AssetFileTest, SeekToAssetLoadsTheIndexFromItsOwnFileAndLandsOnTheRecord) {
    AssetPack pack;
    pack.records[kAssetKindSound][5] = bytes_of({0x11, 0x22, 0x33, 0x44, 0x55});
    pack.records[kAssetKindShader][2] = bytes_of({0x66});
    ASSERT_TRUE(pack.write());

    AssetFile file;
    ASSERT_TRUE(file.open_assets());
    ASSERT_TRUE(file.seek_to_asset(5, kAssetKindSound));
    EXPECT_TRUE(asset_index_loaded);
    std::uint32_t word = 0;
    ASSERT_TRUE(read_u32(file, word));
    // Little-endian: bytes 11 22 33 44 give 0x44332211. 0x55 stays unread, so the next seek must
    // not depend on the current position.
    EXPECT_EQ(word, 0x44332211u);
    ASSERT_TRUE(file.seek_to_asset(2, kAssetKindShader));
    std::uint8_t byte = 0;
    EXPECT_EQ(file.read(&byte, 1), 1u);
    EXPECT_EQ(byte, 0x66);
    // Sound 6 has no record, so its offset is 0; the seek must fail instead of landing at the
    // start of the file.
    EXPECT_FALSE(file.seek_to_asset(6, kAssetKindSound));
}

TEST_F(AssetFileTest, MissingFileLogsOneLineAndLeavesEveryRecordEmpty) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(get_asset_offset(0, kAssetKindImage), 0u);
    EXPECT_EQ(get_asset_section_size(kAssetKindImage), 0u);
    AssetFile file;
    EXPECT_FALSE(file.open_assets());
    EXPECT_FALSE(file.seek_to_asset(0, kAssetKindSound));
    EXPECT_FALSE(asset_record_exists(0, kAssetKindSound));
    // Five calls but one line: the failed index load is not reported again, and open_assets prints
    // nothing itself.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not open asset file ./Assets.dat\n");
}

TEST_F(AssetFileTest, FileShorterThanItsIndexLogsOneLineAndHasNoRecords) {
    AssetPack pack;
    pack.records[kAssetKindSound][0] = bytes_of({1, 2, 3, 4});
    auto bytes = pack.build();
    bytes.resize(kAssetIndexEnd - 1);  // the last section size is cut
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(get_asset_offset(0, kAssetKindSound), 0u);
    EXPECT_FALSE(asset_record_exists(0, kAssetKindSound));
    EXPECT_EQ(get_asset_section_size(kAssetKindSound), 0u);
    AssetFile file;
    // Opening still succeeds because the file exists; it is the index that is rejected as a whole,
    // even though sound 0's entry was not cut.
    ASSERT_TRUE(file.open_assets());
    EXPECT_FALSE(file.seek_to_asset(0, kAssetKindSound));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Asset file is shorter than its index: ./Assets.dat\n");
}

TEST_F(AssetFileTest, OffsetsAndSectionSizesAreBoundedByTheFile) {
    AssetPack pack;
    pack.records[kAssetKindImage][0] = std::vector<std::uint8_t>(100, 7);
    pack.records[kAssetKindSound][3] = bytes_of({1, 2, 3, 4});
    auto bytes = pack.build();
    // Read after build(), which fills in the offsets.
    const std::uint32_t image0 = pack.offsets[0][0];
    // Image section claims 4 GiB; sound 3 points past the end of the file.
    test_assets::set_u32(bytes, kAssetIndexEnd - 24, 0xFFFFFFF0u);
    // The sound offsets follow 10370 image offsets of 4 bytes, so entry 3 is at 4 * 10373 = 41492
    // bytes past the skipped block. The value written equals the file size, the first offset with
    // no byte behind it.
    test_assets::set_u32(bytes, kAssetSkippedBlockSize + 4 * (10370 + 3), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));

    // The claim is cut to the distance from image 0 to the end of the file.
    EXPECT_EQ(get_asset_section_size(kAssetKindImage), bytes.size() - image0);
    EXPECT_FALSE(asset_record_exists(3, kAssetKindSound));
    AssetFile file;
    ASSERT_TRUE(file.open_assets());
    EXPECT_FALSE(file.seek_to_asset(3, kAssetKindSound));
}

TEST_F(AssetFileTest, BoundedReadsStopAtTheEndOfTheFile) {
    ASSERT_TRUE(test_assets::write_file("small.bin", bytes_of({1, 0, 0, 0, 9, 8, 7})));
    AssetFile file;
    ASSERT_TRUE(file.open("small.bin"));
    EXPECT_EQ(file.get_size(), 7);
    std::uint32_t v = 0;
    ASSERT_TRUE(read_u32(file, v));
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(file.tell(), 4);  // get_size keeps the position
    // 7 bytes less the 4 already read leaves 3, whatever is asked for.
    EXPECT_EQ(clamp_to_remaining(file, 0xFFFFFFFFu), 3u);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(read_bounded(file, out, 0xFFFFFFFFu), 3u);
    EXPECT_EQ(out, bytes_of({9, 8, 7}));
    // Nothing is left to read, and the failed read must leave v at its earlier value.
    EXPECT_FALSE(read_u32(file, v));
    EXPECT_EQ(v, 1u);
    file.close();
    file.close();  // closing twice is harmless
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.read(&v, 4), 0u);
}

}  // namespace
