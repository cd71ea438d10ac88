// The start contents of the tweak table (what each tweak is called, what
// it costs to make, how many the player owns and wears) and of the stock
// the shops sell, written when a game starts without them and before a
// save's counts are put back.
#include <iterator>

#include "game/definitions/values/object228.h"
#include "game/definitions/values/object240.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"

namespace tweak_tables_cpp {

// A tweak: its name and description lines of the dialogue table and the
// three parts of its recipe.
struct Tweak {
    int name;
    int description;
    int recipe[3];
};
// Rows 1 to 17; row 1 is the empty tweak, which has no recipe.
constexpr Tweak kTweaks[] = {
    {3512, 3513, {}},           {3499, 3502, {1, 2, 0}}, {3500, 3503, {1, 3, 0}}, {3501, 3504, {1, 3, 4}},
    {3505, 3508, {2, 3, 0}},    {3506, 3509, {1, 3, 4}}, {3637, 3638, {1, 2, 4}}, {3639, 3640, {1, 2, 3}},
    {3507, 3510, {1, 3, 0}},    {3514, 3515, {1, 2, 0}}, {3641, 3642, {1, 4, 4}}, {3643, 3644, {1, 2, 2}},
    {3645, 3646, {1, 4, 4}},    {3647, 3648, {1, 3, 4}}, {3649, 3650, {1, 2, 3}}, {3651, 3652, {1, 3, 4}},
    {3653, 3654, {1, 1, 1}},
};
constexpr int kEmptyTweakOwned = 3;

// The stock: how many copies of each tweak, from tweak 2 on.
struct StockCopies {
    int tweak;
    int copies;
};
constexpr StockCopies kStock[] = {{2, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 1},  {7, 1},  {8, 1},  {9, 3},
                                  {10, 3}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}};
// Columns of a stock row.
// The first copies of tweaks 2 and 3 start in stock.
constexpr int kFirstTweak2Row = 1;
constexpr int kFirstTweak3Row = 4;

bool routines_on(const Frames& frames) { return flag(frames, LevelFlag::kSharedRoutines); }

void fill_tweak_table(Frames& frames) {
    Array& table = tweak_table(frames);
    for (int row = 1; row <= static_cast<int>(std::size(kTweaks)); ++row) {
        const Tweak& t = kTweaks[row - 1];
        table.set_int_2d(kTweakOwned, row, row == 1 ? kEmptyTweakOwned : 0);
        table.set_int_2d(kTweakName, row, t.name);
        table.set_int_2d(kTweakDescription, row, t.description);
        table.set_int_2d(kTweakEquipped, row, 0);
        table.set_int_2d(kTweakListPosition, row, 0);
        if (row == 1) continue;
        for (int i = 0; i < 3; ++i) table.set_int_2d(kTweakRecipe + i, row, t.recipe[i]);
        table.set_int_2d(kTweakRecipeEnd, row, 0);
    }
}

// One stock row of the tweak at the row in global value 0, which moves on.
void add_stock_row(Frames& frames, int tweak) {
    Array& stock = tweak_sales_table(frames);
    const int row = double_to_int(global(frames, kGlobalCounter));
    stock.set_int_2d(kStockTweak, row, tweak);
    stock.set_int_2d(kStockName, row, kTweaks[tweak - 1].name);
    stock.set_int_2d(kStockDescription, row, kTweaks[tweak - 1].description);
    stock.set_int_2d(kStockInStore, row, 0);
    add_global(frames, kGlobalCounter, 1);
}

void add_stock_copy(Frames& frames) { add_stock_row(frames, 2); }

void fill_tweak_stock(Frames& frames) {
    Array& stock = tweak_sales_table(frames);
    for (const StockCopies& s : kStock) {
        for (int i = 0; i < s.copies; ++i) {
            if (s.tweak == 2) {
                add_stock_copy(frames);
            } else {
                add_stock_row(frames, s.tweak);
            }
        }
        if (s.tweak == 2) stock.set_int_2d(kStockInStore, kFirstTweak2Row, 1);
        if (s.tweak == 3) stock.set_int_2d(kStockInStore, kFirstTweak3Row, 1);
    }
}

}  // namespace tweak_tables_cpp

void run_fill_table_array(Frames& frames) {
    if (tweak_tables_cpp::routines_on(frames)) tweak_tables_cpp::fill_tweak_table(frames);
}

void run_fill_tweak_table(Frames& frames) {
    if (!tweak_tables_cpp::routines_on(frames)) return;
    set_global(frames, kGlobalCounter, 1);
    tweak_tables_cpp::fill_tweak_stock(frames);
}
