#pragma once
// The block of global variables that both frames share.
#include <string>

#include "runtime/value.h"

struct GlobalStore {
    static constexpr int kSize = 256;

    double numbers[kSize] = {};  // global value k
    std::string strings[kSize];
    Value values[kSize];
};

// Writes the game's starting global values into a fresh store.
void set_initial_globals(GlobalStore* store);
