#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "runtime/file.h"
#include "support/scratch_files.h"

namespace file_test {

namespace fs = std::filesystem;

struct NormalizeCase {
    const char* path;
    const char* normalized;
};

TEST(NormalizePath, TurnsSlashesIntoBackslashes) {
    const NormalizeCase cases[] = {
        {"data/lvl/a", "data\\lvl\\a"}, {"./\\data", ".\\data"},   {"data\\settings", "data\\settings"},
        {".//data", ".\\\\data"},       {"./\\", ".\\"},           {"", ""},
        {"abc", "abc"},                 {"x/./\\y", "x\\.\\\\y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_path(c.path), c.normalized) << "for " << c.path;
    }
}

TEST(FileTest, ReadsWritesSeeksAndClosesOnce) {
    scratch::fresh_folder("file_rw");
    {
        File out("file_rw\\data.bin", "w");
        ASSERT_FALSE(out.is_closed());
        EXPECT_EQ(out.flags(), File::kWriting);
        EXPECT_EQ(out.write("0123456789", 10), 10u);
    }
    File in("FILE_RW\\Data.bin", "r");
    ASSERT_FALSE(in.is_closed());
    EXPECT_EQ(in.flags(), 0u);
    char buffer[8] = {};
    EXPECT_TRUE(in.seek(3, 0));
    EXPECT_EQ(in.get_size(), 10);
    EXPECT_EQ(in.tell(), 3);  // get_size leaves the position alone
    EXPECT_EQ(in.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_TRUE(in.seek(-2, 2));
    EXPECT_EQ(in.read(buffer, 8), 2u);  // a short read returns what there was
    EXPECT_EQ(in.read(buffer, 8), 0u);
    std::string all;
    EXPECT_TRUE(in.read_all(all, 10));
    EXPECT_EQ(all, "0123456789");
    in.close();
    EXPECT_TRUE(in.is_closed());
    in.close();  // closing twice, then destroying, does nothing
    EXPECT_TRUE(in.is_closed());

    File missing("file_rw\\missing", "r");
    EXPECT_TRUE(missing.is_closed());
    File closed;
    EXPECT_TRUE(closed.is_closed());
}

TEST(ReadFile, ReadsEverythingOrLogsAndKeepsTheOutput) {
    scratch::fresh_folder("file_read");
    scratch::write_bytes("file_read/lang.cfg", std::string("Fran\xC3\xA7" "ais\r\n\0x", 11));
    scratch::write_bytes("file_read/empty", "");
    std::string out = "before";
    EXPECT_TRUE(read_file("file_read\\lang.cfg", out, true, 11));
    EXPECT_EQ(out, std::string("Fran\xC3\xA7" "ais\r\n\0x", 11));
    EXPECT_TRUE(read_file("file_read/empty", out, true, 0));
    EXPECT_EQ(out, "");

    out = "kept";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(read_file("file_read\\nothing", out, true, 11));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not load file file_read\\nothing\n");
    EXPECT_EQ(out, "kept");
}

// Every reader goes through File: a folder, or a pipe nobody writes to, where
// a data file should be reads as a missing file does, at once.
TEST(ReadFile, AFolderOrAPipeReadsAsMissing) {
    scratch::fresh_folder("file_odd");
    fs::create_directories("file_odd/bg.png");
    ASSERT_EQ(mkfifo("file_odd/pipe", 0600), 0);
    for (const char* path : {"file_odd\\bg.png", "file_odd\\PIPE"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(File(path, "r").is_closed());
        std::string out = "kept";
        testing::internal::CaptureStdout();
        EXPECT_FALSE(read_file(path, out, true, 1 << 20));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Could not load file ") + path + "\n");
        EXPECT_EQ(out, "kept");
    }
}

// The size a file reports is not trusted: this one says 0 and holds text.
TEST(ReadFile, ReadsToTheEndWhateverSizeIsReported) {
    File status("/proc/self/status", "r");
    ASSERT_FALSE(status.is_closed());
    ASSERT_EQ(status.get_size(), 0);
    std::string text;
    EXPECT_TRUE(status.read_all(text, 1 << 20));
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
    // Longer than one read: every byte arrives, in order.
    scratch::fresh_folder("file_big");
    std::string big(200 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
    scratch::write_bytes("file_big/data", big);
    std::string read;
    EXPECT_TRUE(File("file_big/data", "r").read_all(read, big.size()));
    EXPECT_EQ(read, big);
}

// A file above the reader's bound is refused by its size, with one line,
// before anything is read: a sparse file of 4 GiB costs nothing to refuse.
// A file whose reported size lies is held to the bound while it is read.
TEST(ReadFile, AFileAboveTheBoundIsRefusedWithOneLine) {
    scratch::fresh_folder("file_bound");
    scratch::write_bytes("file_bound/ten", "0123456789");
    scratch::write_sparse("file_bound/huge", (std::uint64_t{4} << 30) + 1, "MAP1.0");
    struct Case {
        const char* path;
        std::uint64_t bound;
        bool read;
    };
    const Case cases[] = {
        {"file_bound\\ten", 10, true},
        {"file_bound\\ten", 9, false},
        {"file_bound\\huge", std::uint64_t{1} << 20, false},
        {"/proc/self/status", 8, false},  // says 0 bytes, holds more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " bound " << c.bound);
        std::string out = "kept";
        testing::internal::CaptureStdout();
        EXPECT_EQ(read_file(c.path, out, true, c.bound), c.read);
        const std::string log = testing::internal::GetCapturedStdout();
        if (c.read) {
            EXPECT_EQ(out, "0123456789");
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(out, "kept");
            EXPECT_EQ(log, std::string("File too large, not read: ") + c.path + "\n");
        }
    }
    // The refusal leaves the reader's buffer empty, not a part of the file,
    // and reads no byte of a file whose size is above the bound; of one that
    // says it is smaller, one byte past the bound.
    File huge("file_bound/huge", "r");
    std::string bytes = "before";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(huge.read_all(bytes, 16));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File too large, not read: file_bound/huge\n");
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(huge.tell(), 0);
    File status("/proc/self/status", "r");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(status.read_all(bytes, 16));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status.tell(), 17);
}

TEST(FolderHelpers, FileExistsAndCountFiles) {
    scratch::fresh_folder("file_dir");
    fs::create_directories("file_dir/data/lvl/Forest/sub");
    for (const char* name : {"1+.lvl", "2+.lvl", "10+.lvl", ".hidden"}) {
        scratch::write_bytes(std::string("file_dir/data/lvl/Forest/") + name, "");
    }
    EXPECT_EQ(count_files("./file_dir/data\\lvl\\forest\\"), 3);
    EXPECT_EQ(count_files("file_dir\\data\\lvl\\Forest"), 3);
    EXPECT_EQ(count_files("file_dir\\data\\lvl\\missing\\"), 0);
    EXPECT_EQ(count_files(""), 0);
    EXPECT_TRUE(file_exists("file_dir\\data\\lvl\\forest\\1+.LVL"));
    EXPECT_FALSE(file_exists("file_dir\\data\\lvl\\forest\\sub"));
    EXPECT_FALSE(file_exists("file_dir\\data\\isjpn"));
}

TEST(SortFileList, OrdersByBytesShorterNameFirst) {
    std::vector<DirectoryEntry> entries = {{"2+.lvl", 1}, {"\xC3\xA9", 1}, {"ab", 0}, {"10+.lvl", 1},
                                           {"a", 1},      {"B", 1},        {"1+.lvl", 1}};
    sort_file_list(entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.name);
    }
    const std::vector<std::string> expected = {"1+.lvl", "10+.lvl", "2+.lvl", "B", "a", "ab", "\xC3\xA9"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(entries[5].is_file, 0);  // entries move whole
}

}  // namespace file_test
