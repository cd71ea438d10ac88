#pragma once
// What the process holds in memory now, and the new pages it has taken,
// for the benchmarks that report what a load or a stretch of play adds.
#include <unistd.h>

#include <cstdio>
#include <cstring>

inline double resident_bytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Minor page faults of the whole process so far (every thread, the GL
// driver's too): each is a page the process touched for the first time since
// it was mapped, most often memory just allocated.
inline double minor_faults() {
    char text[1024] = {};
    if (std::FILE* stat = std::fopen("/proc/self/stat", "r")) {
        const std::size_t read = std::fread(text, 1, sizeof(text) - 1, stat);
        text[read] = '\0';
        std::fclose(stat);
    }
    // Fields after the command's name, which ends at the last ')': state,
    // ppid, pgrp, session, tty, tpgid, flags, then minflt.
    const char* after_name = std::strrchr(text, ')');
    unsigned long long faults = 0;
    if (after_name == nullptr ||
        std::sscanf(after_name + 1, " %*c %*d %*d %*d %*d %*d %*u %llu", &faults) != 1) {
        return 0;
    }
    return static_cast<double>(faults);
}
