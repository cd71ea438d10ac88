#pragma once
// Object240: the tweak sales (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kTweakSalesList = type_list("Object240");

// Columns, one row per copy on offer.
inline constexpr int kStockTweak = 1;
inline constexpr int kStockName = 2;
inline constexpr int kStockDescription = 3;
inline constexpr int kStockInStore = 4;  // 1 while in stock, 0 once made
// Not 0 once a schematic has taught the tweak of the row's number.
inline constexpr int kStockKnown = 5;
