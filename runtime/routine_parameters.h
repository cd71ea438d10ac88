#pragma once
// RoutineParameters: the block through which events pass numbers and
// strings to routines. Position k (1 to 16) is number k or string k; the
// count is the number of positions the last call passed. The call helpers
// that fill it are not written yet.
#include <array>
#include <string>

struct RoutineParameters {
    static constexpr int kPositions = 16;

    // Indexed 1 to 16; index 0 is unused.
    std::array<double, kPositions + 1> numbers{};
    std::array<std::string, kPositions + 1> strings;
    int count = 0;
};
