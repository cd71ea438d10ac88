#pragma once
// Object35: the number displays; their digits are Object34.
#include "game/definitions/object_type_table.h"

inline constexpr int kCounterList = type_list("Object35");

// Alterable values.
inline constexpr int kCounterId = 2;
inline constexpr int kCounterDrawState = 4;  // kCounterDrawing (2) while its digits are drawn
inline constexpr int kCounterOffset = 5;     // x offset of the next digit
inline constexpr int kCounterFont = 6;
inline constexpr int kCounterDone = 9;       // 1 lets the display go
inline constexpr int kCounterOverlap = 11;   // how far the digits overlap
inline constexpr int kCounterSign = 14;      // -1: a sign left of the digits
// Alterable strings.
inline constexpr int kCounterStrText = 0;  // the number's text
