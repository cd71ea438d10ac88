#pragma once
// The demo pack the build makes for the benchmarks that play it: beside the
// benchmarks' own folder, found from the program rather than compiled in,
// so that no object holds its checkout's folder and a checkout elsewhere
// takes the benchmarks from the compiler cache.
#include <filesystem>
#include <string>

namespace demo_pack {

inline std::string folder() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "demo").string();
}

}  // namespace demo_pack
