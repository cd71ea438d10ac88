#pragma once
// How many bytes this process has read from files so far, as the kernel
// counts them (from the page cache too): what a reading took of a file,
// told without timing it.
#include <cstdint>
#include <fstream>
#include <string>

namespace scratch {

inline std::uint64_t bytes_read_so_far() {
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t n = 0;
    while (io >> field >> n) {
        if (field == "rchar:") return n;
    }
    return 0;
}

}  // namespace scratch
