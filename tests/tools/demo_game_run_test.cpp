// The game itself on the demo pack: started headless in a copy of the pack,
// with a "./lang.cfg" (so it goes straight to frame "START") and without one
// (so it waits on the language screen), left to run a few hundred ticks and
// ended with SIGTERM, which SDL turns into a quit request, so the game leaves
// through its own shutdown path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/scratch_files.h"

namespace demo_game_run_test {

namespace fs = std::filesystem;

// Waits up to `limit` for the process to end; true with its status when it did.
bool wait_for(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// What the log names as the pack's own files: each file of the pack by its
// path, with slashes and with backslashes as the game writes them.
std::vector<std::string> pack_file_names(const fs::path& pack) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pack)) {
        if (!entry.is_regular_file()) continue;
        std::string name = fs::relative(entry.path(), pack).generic_string();
        names.push_back(name);
        for (char& c : name) {
            if (c == '/') c = '\\';
        }
        names.push_back(name);
    }
    names.push_back("lang.cfg");
    names.push_back("sound");
    return names;
}

struct GameRun {
    fs::path folder;
    std::vector<std::string> pack_files;
    std::string log;
};

// Starts the game in a fresh copy of the pack (with "./lang.cfg" holding
// `language` unless it is null, and without the pack's file `left_out`
// unless that is null), lets it run at least five seconds (about 300 ticks
// at 60 per second) and until its log holds `ready` (a loaded machine can
// take longer to get there; at most a minute), ends it with SIGTERM and
// checks that it ended cleanly, without a crash, without complaining
// about the pack's own files and without asking for an animation the pack
// lacks.
GameRun run_demo_game(const std::string& name, const char* language, const char* left_out = nullptr,
                      const char* ready = "Frame set\n") {
    GameRun run;
    const std::string executable = build_paths::path("BRASSWRIGHT_GAME_EXECUTABLE");
    run.folder = fs::absolute(scratch::fresh_folder(name));
    fs::copy(build_paths::path("BRASSWRIGHT_DEMO_PACK"), run.folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (left_out != nullptr) {
        fs::remove(run.folder / left_out);
    }
    run.pack_files = pack_file_names(run.folder);
    if (language != nullptr) {
        scratch::write_bytes((run.folder / "lang.cfg").string(), language);
    }
    const std::string log = (run.folder / "game.log").string();

    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return run;
    }
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || chdir(run.folder.c_str()) != 0) _exit(126);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    int status = 0;
    bool ended_by_itself = wait_for(pid, std::chrono::seconds(5), status);
    for (int waited = 0; !ended_by_itself && waited < 55; ++waited) {
        if (scratch::read_bytes(log).find(ready) != std::string::npos) break;
        ended_by_itself = wait_for(pid, std::chrono::seconds(1), status);
    }
    bool ended = ended_by_itself;
    if (!ended_by_itself) {
        kill(pid, SIGTERM);
        ended = wait_for(pid, std::chrono::seconds(10), status);
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    run.log = scratch::read_bytes(log);
    const std::string& text = run.log;
    EXPECT_FALSE(ended_by_itself) << "the game ended before it was asked to:\n" << text;
    EXPECT_TRUE(ended) << "the game did not end within 10 s of SIGTERM:\n" << text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)))
        << ":\n" << text;
    EXPECT_NE(text.find("Setting frame: 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Frame set\n"), std::string::npos) << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The pack has every animation the game asks for.
        EXPECT_EQ(line.find(" has no animation "), std::string::npos) << line;
        if (line.find("Could not") == std::string::npos) continue;
        for (const std::string& file : run.pack_files) {
            EXPECT_EQ(line.find(file), std::string::npos) << "about the pack's own " << file << ": " << line;
        }
    }
    EXPECT_FALSE(fs::exists(run.folder / "crash.txt"));
    return run;
}

TEST(DemoGame, RunsHeadlessOnTheDemoPackAndEndsCleanlyOnSigterm) {
    const GameRun run = run_demo_game("game_run", "English");
    EXPECT_EQ(scratch::read_bytes((run.folder / "lang.cfg").string()), "English");
    // Frame "START" ticks: it reads the dialogue lines without a complaint
    // and a fresh start shows the studio logos, whose pictures the pack has.
    EXPECT_NE(run.log.find("Load ./data\\dia\n"), std::string::npos) << run.log;
    std::istringstream lines(run.log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Could not") != std::string::npos) {
            EXPECT_EQ(line.find("dia"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(run.log.find("show_studio_logos is not built yet\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Could not load image"), std::string::npos) << run.log;
}

// First start: without "./lang.cfg" the game shows the language screen and
// waits there for a choice. The screen's background and caption glyphs come
// from the pack without a complaint, frame 0 is entered but never ticked, and
// with no key pressed no language is chosen or written.
TEST(DemoGame, FirstStartWithoutLangCfgWaitsOnTheLanguageScreen) {
    const GameRun run = run_demo_game("game_first_start", nullptr);
    EXPECT_EQ(run.log.find("Could not load image"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Could not open image"), std::string::npos) << run.log;
    EXPECT_FALSE(fs::exists(run.folder / "lang.cfg"));

    // The screen is drawn in every frame: without its background it says so
    // once, not again in every frame, and the game still runs.
    const char* const complaint = "Could not open image \"./data/lang/bg.png\"\n";
    const GameRun bare = run_demo_game("game_first_start_bare", nullptr, "data/lang/bg.png", complaint);
    std::size_t complaints = 0;
    for (std::size_t at = bare.log.find(complaint); at != std::string::npos; at = bare.log.find(complaint, at + 1)) {
        ++complaints;
    }
    EXPECT_EQ(complaints, 1u) << bare.log;
    // With a language chosen the screen never shows.
    const GameRun chosen = run_demo_game("game_chosen_bare", "German", "data/lang/bg.png");
    EXPECT_EQ(chosen.log.find("data/lang/bg.png"), std::string::npos) << chosen.log;
}

}  // namespace demo_game_run_test
