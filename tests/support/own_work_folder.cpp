// Every test program works in a fresh folder of its own under the system's
// temporary folder, made when its tests start and removed when it ends: the
// files the tests write by relative paths ("data/point", "./lang.cfg") and
// the folders they clear ("data/music") are then the program's own, whoever
// started it from wherever (ctest from its work folder, a developer from a
// copy of the game's folder), and the folder it started in is left as it
// was found. What the tests read they find by absolute paths (build_paths.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace own_work_folder_cpp {

namespace fs = std::filesystem;

// The folder this process made. A child forked from the process (a crash
// report's child, a death test's) shares it but never removes it: only the
// process that made it does.
struct WorkFolder {
    fs::path folder;
    pid_t owner = 0;
};
WorkFolder work;

// At exit rather than when the last test ends, so that a failed run removes
// it too, so do a death test's child that ends by exit() and a test that
// ends the program by exit(). The program stays in the removed folder: what
// anything writes after this by a relative path fails instead of landing in
// the folder the program was started in.
void remove_work_folder() {
    if (work.folder.empty() || getpid() != work.owner) return;
    std::error_code error;
    fs::remove_all(work.folder, error);
    if (error) std::fprintf(stderr, "could not remove %s: %s\n", work.folder.c_str(), error.message().c_str());
}

class OwnWorkFolder : public testing::EmptyTestEventListener {
    // When the tests start, not when the program does: listing the tests
    // (as ctest's discovery does) makes no folder.
    void OnTestProgramStart(const testing::UnitTest&) override {
        std::error_code error;
        const fs::path temp = fs::temp_directory_path(error);
        std::string name = (temp / (std::string(program_invocation_short_name) + ".XXXXXX")).string();
        if (error || mkdtemp(name.data()) == nullptr || chdir(name.c_str()) != 0) {
            std::fprintf(stderr, "%s: no work folder of its own at %s: %s\n", program_invocation_short_name,
                         name.c_str(), error ? error.message().c_str() : std::strerror(errno));
            std::exit(1);
        }
        work.folder = name;
        work.owner = getpid();
        std::atexit(remove_work_folder);
    }
};

// Installed before main runs: every test program links this file.
const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new OwnWorkFolder);
    return true;
}();

}  // namespace own_work_folder_cpp
