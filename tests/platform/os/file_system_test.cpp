/*
 * Checks the file functions that accept game-style paths, with backslashes and any letter case, on
 * a case-sensitive host file system. Each test builds its own scratch folder and reaches it by a
 * path relative to the working directory. host_path() is tested by its result; path_is_file(),
 * list_directory() and replace_file() are then given misspelt paths to show that they map names
 * the same way. The last test makes a write fail, to prove that the old file survives.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/os/file_system.h"
#include "support/scratch_files.h"

namespace file_system_test {

namespace fs = std::filesystem;

// top/Data/Levels/Room1.lvl, top/data/settings, top/Empty/
std::string make_tree(const std::string& name) {
    const std::string top = scratch::fresh_folder(name);
    fs::create_directories(top + "/Data/Levels");
    fs::create_directories(top + "/Empty");
    scratch::write_bytes(top + "/Data/Levels/Room1.lvl", "r");
    // Differs from "Data" in case only, so the tree needs a file system that keeps the two apart.
    fs::create_directories(top + "/data");
    scratch::write_bytes(top + "/data/settings", "s");
    return top;
}

struct HostCase {
    const char* game;
    const char* host;
};

TEST(HostPath, MapsBackslashesAndMatchesCaseComponentByComponent) {
    make_tree("hp");
    // "DATA" is neither folder as written but matches both without case. The rows expect "Data",
    // so the choice must not depend on the order in which the folder is read.
    const HostCase cases[] = {
        {"", ""},
        {"hp\\data\\settings", "hp/data/settings"},              // exact after the slash mapping
        {"hp/Data/Levels/Room1.lvl", "hp/Data/Levels/Room1.lvl"},
        {"HP\\DATA\\levels\\room1.LVL", "hp/Data/Levels/Room1.lvl"},
        {"./hp\\dATA\\levels\\", "./hp/Data/Levels/"},
        {".\\hp\\data\\SETTINGS", "./hp/data/settings"},          // "data" exists as written: no fallback to "Data"
        {"hp\\data\\new_file", "hp/data/new_file"},               // a file about to be created
        {"hp\\LEVELS\\x\\Y", "hp/LEVELS/x/Y"},                    // the rest is kept from the first miss
        {"HP\\empty\\..\\data\\settings", "hp/Empty/../data/settings"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host_path(c.game), c.host) << "for " << c.game;
    }
    const std::string absolute = fs::absolute("hp").string();
    // The leading slash and the folders above the scratch folder have to come through unchanged.
    EXPECT_EQ(host_path(absolute + "\\DATA\\Levels"), absolute + "/Data/Levels");
}

TEST(PathIsFile, TrueOnlyForEntriesThatAreNotFolders) {
    make_tree("pf");
    EXPECT_TRUE(path_is_file("pf\\Data\\Levels\\Room1.lvl"));
    EXPECT_TRUE(path_is_file("pf\\data\\settings"));
    EXPECT_TRUE(path_is_file("./PF/DATA/levels/room1.lvl"));
    EXPECT_FALSE(path_is_file("pf\\Data"));
    EXPECT_FALSE(path_is_file("pf\\data\\missing"));
    EXPECT_FALSE(path_is_file(""));
}

struct Collect : DirectoryVisitor {
    std::vector<std::pair<std::string, int>> seen;
    // Each name is copied into a string, so the list stays usable after the visit.
    void visit(const DirectoryEntry& entry) override { seen.emplace_back(entry.name, entry.is_file); }
};

TEST(ListDirectory, VisitsEveryEntryButDotNames) {
    const std::string top = scratch::fresh_folder("ld");
    fs::create_directories(top + "/Lvl/Sub");
    // Names that merely begin with a dot are left out too, files and folders alike, not just "."
    // and "..".
    fs::create_directories(top + "/Lvl/.git");
    scratch::write_bytes(top + "/Lvl/a.lvl", "");
    scratch::write_bytes(top + "/Lvl/.hidden", "");
    scratch::write_bytes(top + "/Lvl/B.lvl", "");
    for (const char* path : {"ld\\lvl\\", "ld\\LVL", "./ld/Lvl"}) {
        Collect collect;
        list_directory(path, collect);
        // Folders are read in no particular order. Sorting is by byte value, which puts "B" and
        // "Sub" before "a".
        std::sort(collect.seen.begin(), collect.seen.end());
        const std::vector<std::pair<std::string, int>> expected = {{"B.lvl", 1}, {"Sub", 0}, {"a.lvl", 1}};
        EXPECT_EQ(collect.seen, expected) << "for " << path;
    }
    // An empty path, a missing folder, an empty folder and a plain file all end without a single
    // visit.
    for (const char* path : {"", "ld\\missing", "ld\\Lvl\\Sub", "ld\\Lvl\\a.lvl"}) {
        Collect collect;
        list_directory(path, collect);
        EXPECT_TRUE(collect.seen.empty()) << "for " << path;
    }
}

TEST(ReplaceFile, WritesThroughATemporaryFileAndRenames) {
    const std::string top = scratch::fresh_folder("rf");
    fs::create_directories(top + "/Data");
    // The length of 9 keeps the zero byte and what follows; from the literal alone the string
    // would end after "new".
    EXPECT_TRUE(replace_file("rf\\data\\save1", std::string("new\0bytes", 9)));
    EXPECT_EQ(scratch::read_bytes(top + "/Data/save1"), std::string("new\0bytes", 9));
    // Has to overwrite save1; a new file named SAVE1 beside it would leave the old contents to be
    // read below.
    EXPECT_TRUE(replace_file("rf\\DATA\\SAVE1", "second"));
    EXPECT_EQ(scratch::read_bytes(top + "/Data/save1"), "second");
    EXPECT_FALSE(fs::exists(top + "/Data/save1.tmp"));
    EXPECT_FALSE(replace_file("rf\\missing\\save1", "x"));
    EXPECT_FALSE(fs::exists(top + "/missing"));
}

TEST(ReplaceFile, AFailedWriteKeepsTheOldFile) {
    const std::string top = scratch::fresh_folder("rf_full");
    scratch::write_bytes(top + "/save", "old contents");
    // A file size limit makes writes fail past 1 KiB, as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered: an unprivileged process can raise it again up to the hard
    // limit, but could not restore a lowered hard limit.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    // 4096 bytes do not fit under 1024. With SIGXFSZ ignored the write reports an error; the
    // signal's default action would end the process.
    const bool ok = replace_file(top + "/save", std::string(4096, 'x'));
    // The limit covers every file the process writes, test output included, so it is lifted before
    // any expectation can report.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(ok);
    EXPECT_EQ(scratch::read_bytes(top + "/save"), "old contents");
    EXPECT_FALSE(fs::exists(top + "/save.tmp"));
}

}  // namespace file_system_test
