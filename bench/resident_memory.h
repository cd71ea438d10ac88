#pragma once
// What the process holds in memory now, for the benchmarks that report
// what a load or a stretch of play adds.
#include <unistd.h>

#include <cstdio>

inline double resident_bytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
