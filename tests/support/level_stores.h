#pragma once
// The five named-value stores of a test's Frames, each a table of the
// object type the game keeps it as, made fresh for the test and disposed
// with it.
#include <array>

#include "runtime/frames.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"

namespace test_stores {

inline std::array<Hashtable**, 5> slots(Frames& frames) {
    return {&frames.working_store, &frames.progress_store, &frames.settings_store, &frames.slot_summary_store,
            &frames.keyed_counter_store};
}

// The arrays frame "START" makes and frame "Level" keeps, by type.
inline constexpr int kKeptArrays[] = {31, 37, 103, 154, 155, 217, 218, 228, 240};

inline void make_stores(Frames& frames) {
    constexpr std::array<int, 5> kTypes = {143, 54, 173, 7, 104};
    const std::array<Hashtable**, 5> stores = slots(frames);
    for (std::size_t i = 0; i < stores.size(); ++i) {
        *stores[i] = create_in_pool<Hashtable>(0, 0, kTypes[i]);
    }
}

inline void dispose_stores(Frames& frames) {
    for (Hashtable** store : slots(frames)) {
        (*store)->dispose();
    }
}

}  // namespace test_stores
