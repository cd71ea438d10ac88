// A test program started by hand from a copy of the game's folder, which
// holds a player's checkpoint and the music folder, leaves that folder as
// it found it: the tests that write the checkpoint and a slot file and the
// one that clears "data/music" do so in a folder of the program's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/scratch_files.h"

namespace started_elsewhere_test {

namespace fs = std::filesystem;

// Every folder ("<folder>") and file under `top`: a file's bytes, or its
// size when it is longer than a line (a save the tests wrote).
std::map<std::string, std::string> tree(const fs::path& top) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        const std::string bytes = entry.is_directory() ? "<folder>" : scratch::read_bytes(entry.path().string());
        found[fs::relative(entry.path(), top).string()] =
            bytes.size() <= 64 ? bytes : "<" + std::to_string(bytes.size()) + " bytes>";
    }
    return found;
}

TEST(StartedInTheGamesFolder, TheSaveAndTheMusicStayAsTheyWere) {
    const fs::path game = fs::absolute(scratch::fresh_folder("game_folder"));
    fs::create_directories(game / "data/music");
    const std::map<std::string, std::string> before = {
        {"data", "<folder>"},
        {"data/music", "<folder>"},
        {"data/music/01_te", "a track"},
        {"data/music/02_te", "another track"},
        {"data/point", "the player's checkpoint"},
    };
    for (const auto& [path, bytes] : before) {
        if (bytes != "<folder>") scratch::write_bytes((game / path).string(), bytes);
    }

    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string log = fs::absolute("started_elsewhere.log").string();
    const std::string command = "cd '" + game.string() + "' && '" + program +
                                "' --gtest_filter=MusicTableTest.SetUpMarksTheTableLocksTheMusicChannelsAndListsTheTracks"
                                ":DeveloperQuadKeysTest.F5AndF6ActOnlyInDeveloperMode"
                                ":SaveWriterTest.ANewGamePlusSaveStartsOverInTheHouseWithTheStackSlotItems"
                                " >'" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << scratch::read_bytes(log);
    EXPECT_NE(scratch::read_bytes(log).find("[  PASSED  ] 3 tests."), std::string::npos)
        << "the three writers ran\n" << scratch::read_bytes(log);
    EXPECT_EQ(tree(game), before);
}

}  // namespace started_elsewhere_test
