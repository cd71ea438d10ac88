#pragma once
// Object34: the digits of the number displays (Object35).
#include "game/definitions/object_type_table.h"

inline constexpr int kDigitList = type_list("Object34");

inline constexpr int kDigitCounterId = 0;  // the id of its display
inline constexpr int kDigitOffset = 1;
inline constexpr int kDigitMark = 2;
