/*
 * Fills a store from three tables: plain numbers, and the strings and Values that start as the
 * text "0". Slots outside the tables are not written, so they keep the store's own defaults.
 */
#include "runtime/globals.h"

namespace globals_detail {

struct InitialNumber {
    int index;
    double value;
};

constexpr InitialNumber kInitialNumbers[] = {
    {4, 1.0},     {22, -1.0}, {25, 1280.0}, {26, 720.0}, {28, 1.5}, {33, 100.0}, {34, 45.0}, {45, 1.0},
    {48, 1280.0}, {49, 720.0}, {53, 1.0},   {65, 3.0},   {68, -1.0}, {69, 8.0},  {73, 1.0},  {77, 2.0},
};
// Positions in strings; the next table holds positions in values.
constexpr int kZeroStrings[] = {36, 54, 59, 60, 63, 66};
constexpr int kZeroStringValues[] = {24, 27};

}  // namespace globals_detail

void set_initial_globals(GlobalStore* store) {
    using namespace globals_detail;
    for (const auto& initial : kInitialNumbers) {
        store->numbers[initial.index] = initial.value;
    }
    for (int index : kZeroStrings) {
        store->strings[index].assign(1, '0');
    }
    for (int index : kZeroStringValues) {
        store->values[index].set_string("0");
    }
}
