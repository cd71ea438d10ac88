#pragma once
// The folders and programs the tests read (the fixtures, the demo pack, the
// game and the tools), as the build names them in the file "test_paths"
// beside the test programs: one NAME=path a line. Read at run time rather
// than compiled in, so that no test object holds the folder of its checkout
// and a checkout in another folder takes its compiled tests from the
// compiler cache.
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace build_paths {

inline const std::map<std::string, std::string>& all() {
    static const std::map<std::string, std::string> paths = [] {
        std::map<std::string, std::string> read;
        const std::filesystem::path beside =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test_paths";
        std::ifstream in(beside);
        std::string line;
        while (std::getline(in, line)) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) read.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
        return read;
    }();
    return paths;
}

// The path the build gave `name`; a test asking for one the build did not
// write fails loudly instead of reading from a wrong folder.
inline std::string path(const std::string& name) {
    const auto found = all().find(name);
    if (found == all().end()) {
        throw std::runtime_error("the build wrote no " + name + " into test_paths beside the test program");
    }
    return found->second;
}

}  // namespace build_paths

// The tests' source fixtures (tests/fixtures) and the packs the build makes
// of them (<build>/fixtures).
inline std::string fixtures_dir() { return build_paths::path("BRASSWRIGHT_FIXTURES"); }
inline std::string build_fixtures_dir() { return build_paths::path("BRASSWRIGHT_BUILD_FIXTURES"); }
