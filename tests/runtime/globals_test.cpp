/*
 * Checks that set_initial_globals gives a new GlobalStore its starting state in its numbers,
 * strings and values arrays. The test lists the expected numbers, then walks every index, so a
 * stray write to an unlisted index fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/globals.h"

namespace globals_test {

TEST(SetInitialGlobals, WritesTheStartingValuesAndNothingElse) {
    auto store = std::make_unique<GlobalStore>();
    set_initial_globals(store.get());

    // Index -> expected number; every index not listed must stay 0.
    double expected[GlobalStore::kSize] = {};
    expected[4] = 1.0, expected[22] = -1.0, expected[25] = 1280.0, expected[26] = 720.0;
    expected[28] = 1.5, expected[33] = 100.0, expected[34] = 45.0, expected[45] = 1.0;
    expected[48] = 1280.0, expected[49] = 720.0, expected[53] = 1.0, expected[65] = 3.0;
    expected[68] = -1.0, expected[69] = 8.0, expected[73] = 1.0, expected[77] = 2.0;
    for (int i = 0; i < GlobalStore::kSize; ++i) {
        EXPECT_EQ(store->numbers[i], expected[i]) << "global value " << i;
        const bool zero_string = i == 36 || i == 54 || i == 59 || i == 60 || i == 63 || i == 66;
        EXPECT_EQ(store->strings[i], zero_string ? "0" : "") << "global string " << i;
        // These two Values hold the text "0", not the number 0. The others must be numeric as well
        // as zero, because a number check alone would not tell the two forms apart.
        if (i == 24 || i == 27) {
            EXPECT_TRUE(store->values[i].equals_string("0")) << "global Value " << i;
        } else {
            EXPECT_FALSE(store->values[i].is_string()) << "global Value " << i;
            EXPECT_EQ(store->values[i].get_raw_number(), 0.0) << "global Value " << i;
        }
    }
}

}  // namespace globals_test
