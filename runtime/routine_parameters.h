#pragma once
// RoutineParameters: the block through which events pass numbers and
// strings to routines. Position k (1 to 16) is number k or string k, as the
// call's argument at k is a number or a text; the other slot of the
// position keeps what it held. The count is the number of positions the
// last call passed. Nothing clears the block between calls: it lives as
// long as the Frames object, across frame changes.
#include <array>
#include <cassert>
#include <string>

struct RoutineParameters {
    static constexpr int kPositions = 16;

    // Indexed 1 to 16; index 0 is unused.
    std::array<double, kPositions + 1> numbers{};
    std::array<std::string, kPositions + 1> strings;
    int count = 0;

    double number(int k) const { return numbers[checked(k)]; }
    const std::string& string(int k) const { return strings[checked(k)]; }
    void set_number(int k, double x) { numbers[checked(k)] = x; }
    void set_string(int k, const std::string& text) {
        std::string& slot = strings[checked(k)];
        // A routine may pass on a string of the block itself.
        if (&slot != &text) {
            slot = text;
        }
    }
    // A call that passes fewer positions than the routine reads: the number
    // positions after `last`, up to `width`, become 0. Strings stay.
    void zero_fill(int last, int width) {
        for (int k = last + 1; k <= width; ++k) {
            numbers[checked(k)] = 0.0;
        }
    }

private:
    static std::size_t checked(int k) {
        assert(k >= 1 && k <= kPositions);
        return static_cast<std::size_t>(k);
    }
};

// Kept by a routine around a nested routine call: the number positions of
// the routine's own width and the count are written back when the guard
// ends, so the routine reads its own parameters again, not the nested
// call's. String positions are not kept.
class NestedCallGuard {
public:
    NestedCallGuard(RoutineParameters& params, int width) : params_(params), width_(width), count_(params.count) {
        assert(width >= 0 && width <= RoutineParameters::kPositions);
        for (int k = 1; k <= width_; ++k) {
            saved_[static_cast<std::size_t>(k)] = params.numbers[static_cast<std::size_t>(k)];
        }
    }
    ~NestedCallGuard() {
        for (int k = 1; k <= width_; ++k) {
            params_.numbers[static_cast<std::size_t>(k)] = saved_[static_cast<std::size_t>(k)];
        }
        params_.count = count_;
    }
    NestedCallGuard(const NestedCallGuard&) = delete;
    NestedCallGuard& operator=(const NestedCallGuard&) = delete;

private:
    RoutineParameters& params_;
    int width_;
    int count_;
    std::array<double, RoutineParameters::kPositions + 1> saved_{};
};
