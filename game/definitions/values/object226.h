#pragma once
// Object226: help icons, told apart by their kind.
#include "game/definitions/object_type_table.h"

inline constexpr int kHelpIconList = type_list("Object226");

inline constexpr int kHelpIconKind = 0;  // kPromptIconGroup: the prompt and hint icons
inline constexpr int kHelpIconKey = 1;   // the key number of a prompt icon; a hint's creation index
inline constexpr int kHelpIconAge = 2;   // a hint's age in ticks
inline constexpr int kHelpIconRow = 4;   // the row from the top
