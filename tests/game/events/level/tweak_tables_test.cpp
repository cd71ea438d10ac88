/*
 * Runs the two routines that fill the tweak table and the sales table, and compares selected cells
 * with the expected contents. The fixture places the two list objects and sizes their arrays; each
 * test then runs the routines and reads the arrays back by column and row, both counted from 1. A
 * last test switches the shared routines off and expects no writes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object228.h"
#include "game/definitions/values/object240.h"
#include "game/events/vocabulary/room_accessors.h"
#include "level_frame_support.h"

namespace tweak_tables_test {

class TweakTablesTest : public ::testing::Test, public level_test::LevelFixture {
protected:
    TweakTablesTest() {
        frames.place_instance(create_object_by_id(kTweakList, 0, 0), frames.layer(0));
        frames.place_instance(create_object_by_id(kTweakSalesList, 0, 0), frames.layer(0));
        tweak_table(frames).resize(9, 17, 1);
        tweak_sales_table(frames).resize(4, 30, 1);
    }
};

TEST_F(TweakTablesTest, TheTweakTableGetsItsStartContents) {
    // Filling with -1 first tells a cell the routine skipped from one it set to 0; in row 1,
    // columns 6 to 9 must stay at -1.
    tweak_table(frames).fill_number(-1);
    run_fill_table_array(frames);
    const Array& t = tweak_table(frames);
    struct Row {
        int row;
        std::vector<double> columns;  // 1 to 9; -1 not written
    };
    const Row rows[] = {
        {1, {3, 3512, 3513, 0, 0, -1, -1, -1, -1}},
        {2, {0, 3499, 3502, 0, 0, 1, 2, 0, 0}},
        {11, {0, 3641, 3642, 0, 0, 1, 4, 4, 0}},
        {17, {0, 3653, 3654, 0, 0, 1, 1, 1, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        for (int x = 1; x <= 9; ++x) EXPECT_EQ(t.get_2d(x, r.row).get_number(), r.columns[x - 1]) << x;
    }
}

TEST_F(TweakTablesTest, TheStockHoldsItsCopiesWithTheFirstTwoInStore) {
    run_fill_tweak_table(frames);
    const Array& s = tweak_sales_table(frames);
    EXPECT_EQ(global(frames, kGlobalCounter), 29) << "28 rows from row 1";
    // The tweak number of each row: 2 to 5, 9 and 10 have three copies, the others one, so 6 * 3 +
    // 10 = 28 rows.
    const int tweaks[] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 7, 8, 9, 9, 9, 10, 10, 10, 11, 12, 13, 14, 15, 16, 17};
    for (int row = 1; row <= 28; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.get_2d(1, row).get_number(), tweaks[row - 1]);
        EXPECT_EQ(s.get_2d(4, row).get_number(), row == 1 || row == 4 ? 1 : 0);
    }
    EXPECT_EQ(s.get_2d(2, 4).get_number(), 3500);
    EXPECT_EQ(s.get_2d(3, 28).get_number(), 3654);
    EXPECT_EQ(s.get_2d(1, 29).get_number(), 0);
}

TEST_F(TweakTablesTest, NothingIsWrittenWhileTheRoutinesAreOff) {
    set_flag(frames, LevelFlag::kSharedRoutines, false);
    run_fill_table_array(frames);
    run_fill_tweak_table(frames);
    // Both cells get non-zero values when the routines run, 3512 here and 2 in the sales table, so
    // a 0 proves that nothing was written.
    EXPECT_EQ(tweak_table(frames).get_2d(2, 1).get_number(), 0);
    EXPECT_EQ(tweak_sales_table(frames).get_2d(1, 1).get_number(), 0);
}

}  // namespace tweak_tables_test
