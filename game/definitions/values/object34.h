#pragma once
// Object34: the digits of the number displays (Object35).
#include "game/definitions/object_type_table.h"

inline constexpr int kDigitList = type_list("Object34");

inline constexpr int kDigitCounterId = 0;  // the id of its display
inline constexpr int kDigitOffset = 1;
inline constexpr int kDigitMark = 2;

// Marks (kDigitMark): a digit of mark 0 is never swept; the digit layout
// marks the others 1 and its display's pass marks its live ones 2.
inline constexpr double kDigitMarked = 1.0;
inline constexpr double kDigitKept = 2.0;
// The digits of the HUD's own displays (kDigitCounterId), hidden while a
// scene runs.
inline constexpr double kHudDigitCounterId = -1;
